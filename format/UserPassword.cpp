/*
 * Puts the key in front of the scrambled password, so unscrambling needs no other input.
 */
#include "format/UserPassword.h"

#include "format/ScrambleRule.h"

namespace format {

std::string scrambleUserPassword(std::string_view password, unsigned char key) {
  std::string out(1, static_cast<char>(key));
  out += scrambleLine(password, key);
  return out;
}

std::string scrambleUserPassword(std::string_view password, HeaderRandom& random) {
  return scrambleUserPassword(password, random.inRange(kPasswordKeyLow, kPasswordKeyHigh));
}

std::string unscrambleUserPassword(std::string_view text) {
  // The check comes first because text[0] and substr(1) both need at least one character.
  if (text.empty()) return {};
  return DescrambleLine(text.substr(1), static_cast<unsigned char>(text[0]));
}

}  // namespace format
