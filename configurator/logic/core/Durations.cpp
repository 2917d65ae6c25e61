/*
 * Converts a clock text into the words used in statements and back. DurationWords picks the
 * shortest form that fits, and ClockFromDuration undoes it by trying seconds, then minutes, then a
 * quoted time.
 */
#include "configurator/logic/core/Durations.h"

#include <cstdio>

#include "configurator/model/TextHelpers.h"

namespace logic {

namespace {

std::string two(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// A whole number of at most 9 digits, else -1.
int smallNumber(std::string_view t) {
  // Nine digits at most keep the result within an int.
  if (t.empty() || t.size() > 9) return -1;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string clockOfSeconds(long long s) {
  // Hours wrap at 100 to stay at two digits.
  return two(static_cast<int>(s / 3600 % 100)) + ":" + two(static_cast<int>(s / 60 % 60)) + ":" +
         two(static_cast<int>(s % 60));
}

}  // namespace

bool ClockIsBlank(std::string_view clock) {
  for (char c : clock)
    if (c != ' ' && c != ':' && c != '_') return false;
  return true;
}

std::string DurationWords(std::string_view clock) {
  if (ClockIsBlank(clock)) return {};
  std::string t(clock.substr(0, 32));
  for (char& c : t)
    if (c == ' ' || c == '_') c = '0';
  // Has to come before the seconds case, which would also match and give "0 Sekunden".
  if (t == "00:00:00") return {};
  if (t.size() == 8 && t.compare(0, 5, "00:00") == 0)
    return std::to_string(smallNumber(t.substr(6, 2))) + " Sekunden";
  if (t.size() == 8 && t.compare(0, 2, "00") == 0 && t.compare(6, 2, "00") == 0)
    return std::to_string(smallNumber(t.substr(3, 2))) + " Minuten";
  return "\"" + t + "\"";
}

std::string ClockFromDuration(std::string_view words) {
  std::string t = model::TrimBlanks(words);
  // Gives the number in front of the unit, or -1 so that the next form is tried.
  auto numberBefore = [&](std::string_view unit) -> int {
    if (t.size() <= unit.size() || t.compare(t.size() - unit.size(), unit.size(), unit) != 0) return -1;
    return smallNumber(model::TrimBlanks(std::string_view(t).substr(0, t.size() - unit.size())));
  };
  // "90 Sekunden" gives "00:01:30".
  if (int n = numberBefore(" Sekunden"); n >= 0) return clockOfSeconds(n);
  if (int n = numberBefore(" Minuten"); n >= 0) return clockOfSeconds(static_cast<long long>(n) * 60);
  std::string q = t;
  // Brackets are dropped only for a quoted time; otherwise the trimmed text is returned with them.
  if (q.size() >= 2 && q.front() == '(' && q.back() == ')') q = model::TrimBlanks(q.substr(1, q.size() - 2));
  if (q.size() >= 2 && q.front() == '"' && q.back() == '"') return q.substr(1, q.size() - 2);
  return t;
}

}  // namespace logic
