/*
 * Cuts a typed text back from its end until the number grammar accepts it. floatInpChange asks
 * isGermanNumber again after each removed character, so the longest prefix that reads as a number
 * survives.
 */
#include "configurator/shell/controls/core/FloatRule.h"

#include <string>

namespace shell {

namespace {

bool digit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

bool isGermanNumber(std::u16string_view t) {
  std::size_t i = 0, n = t.size();
  while (i < n && t[i] == u' ') ++i;
  while (n > i && t[n - 1] == u' ') --n;
  if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
  std::size_t digits = 0;
  while (i < n && digit(t[i])) ++i, ++digits;
  if (i < n && t[i] == u',') {
    ++i;
    while (i < n && digit(t[i])) ++i, ++digits;
  }
  // One count serves both sides of the comma, so "12," and ",5" pass while "," and "+" fail.
  if (digits == 0) return false;
  if (i < n && (t[i] == u'E' || t[i] == u'e')) {
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    std::size_t exp = 0;
    while (i < n && digit(t[i])) ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == n;
}

EditResult floatInpChange(std::u16string text) {
  EditResult e;
  e.text = text;
  // A lone minus is spared only as the whole input: "--" is cut past "-" down to the empty text.
  if (text == u"-" || isGermanNumber(text)) return e;
  while (!text.empty() && !isGermanNumber(text)) text.pop_back();
  e.text = std::move(text);
  e.changed = true;
  if (!e.text.empty()) e.cursor = static_cast<int>(e.text.size());
  return e;
}

}  // namespace shell
