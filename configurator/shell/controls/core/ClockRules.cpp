/*
 * Corrects and checks times by fixed character positions. The free functions serve the simple
 * field and keep no state; ClockInpERule adds mode bits and an error state, set by a correcting
 * change and cleared by the next change or on leaving. Corrections look at single characters, so a
 * half-filled field passes while it is typed; the checks on the whole entry read two-digit
 * numbers.
 */
#include "configurator/shell/controls/core/ClockRules.h"

#include <optional>

namespace shell {

namespace {

// Positions past the end read as blanks, so callers can test a short text without checking its
// length.
char16_t at(const std::u16string& t, std::size_t i) {
  return i < t.size() ? t[i] : u' ';
}

// A field read as a decimal number: leading blanks skipped; all blank,
// a trailing blank or any other non-digit make it no number.
std::optional<int> field(const std::u16string& t, std::size_t from, std::size_t len) {
  std::size_t i = from;
  const std::size_t end = from + len;
  while (i < end && at(t, i) == u' ') ++i;
  if (i == end) return std::nullopt;
  int value = 0;
  for (; i < end; ++i) {
    char16_t c = at(t, i);
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// Replaces position i of text when it is greater than limit.
bool capAt(std::u16string& t, std::size_t i, char16_t limit, int& cursor) {
  // Compares character codes: a blank or a digit up to the limit passes, and a letter is replaced
  // as well. With limit '5', '7' becomes '5'.
  if (i >= t.size() || t[i] <= limit) return false;
  t[i] = limit;
  cursor = static_cast<int>(i);
  return true;
}

bool offGrid(std::u16string& t, int& cursor) {
  // The last digit may be blank, 0 or 5; anything else above a blank becomes 0, so "12:30:17"
  // turns into "12:30:10".
  if (t.size() < 8 || t[7] <= u' ' || t[7] == u'0' || t[7] == u'5') return false;
  t[7] = u'0';
  cursor = 7;
  return true;
}

}  // namespace

EditResult clockInpChange(std::u16string text) {
  EditResult e;
  e.text = text;
  if (text == kEmptyTime) return e;
  int cursor = -1;
  bool changed = false;
  if (!text.empty() && text[0] > u'2' && text[0] != u'S') {
    text[0] = u'2';
    cursor = 0;
    changed = true;
  }
  if (at(text, 0) == u'S' && text.size() > 1 && text[1] != u'A' && text[1] != u'U' && text[1] != u' ') {
    text[1] = u' ';
    cursor = 1;
    changed = true;
  }
  // Runs after position 0 is corrected: "37" first becomes "27" and then "23", while "17" stays.
  if (at(text, 0) == u'2') changed |= capAt(text, 1, u'3', cursor);
  changed |= capAt(text, 3, u'5', cursor);
  changed |= capAt(text, 6, u'5', cursor);
  changed |= offGrid(text, cursor);
  // Each correction overwrites cursor, so the last corrected character is the one selected, ready
  // to be typed over.
  if (changed) {
    e.text = std::move(text);
    e.changed = true;
    e.cursor = cursor;
    e.selLength = 1;
    e.beep(BeepKind::Default);
  }
  return e;
}

bool clockInpExitValid(const std::u16string& text) {
  if (text == kEmptyTime || text == u"SA:  :  " || text == u"SU:  :  ") return true;
  auto h = field(text, 0, 2), m = field(text, 3, 2), s = field(text, 6, 2);
  if (!h || !m || !s) return false;
  // The tens digit alone bounds the seconds: '5' allows up to 59, and a blank sorts below the
  // digits.
  return *h <= 23 && *m <= 59 && at(text, 6) <= u'5';
}

void ClockInpERule::init(int mode) {
  initialised_ = true;
  aktError_ = false;
  sec5_ = (mode & 1) != 0;
  onlyClock_ = (mode & 2) != 0;
  timeVal_ = (mode & 4) != 0;
}

EditResult ClockInpERule::change(std::u16string text) {
  EditResult e;
  e.text = text;
  if (!initialised_) return e;
  // Comes before the corrections, which may set the state anew: a second wrong entry gives notice
  // 0 and then 1.
  if (aktError_) {
    aktError_ = false;
    e.notice(kNoticeCleared);
  }
  if (text == kEmptyTime || (!text.empty() && text[0] == u'S')) return e;
  int cursor = -1;
  bool changed = false;
  if (onlyClock_) {
    changed |= capAt(text, 0, u'2', cursor);
    if (at(text, 0) == u'2') changed |= capAt(text, 1, u'3', cursor);
  }
  if (onlyClock_ || timeVal_) {
    changed |= capAt(text, 3, u'5', cursor);
    changed |= capAt(text, 6, u'5', cursor);
  }
  if (sec5_) changed |= offGrid(text, cursor);
  if (changed) {
    // The corrected text raises the change again; it finds nothing more.
    e.text = std::move(text);
    e.changed = true;
    e.cursor = cursor;
    e.selLength = 8;
    aktError_ = true;
    e.notice(kNoticeRepaired);
  }
  return e;
}

EditResult ClockInpERule::maskEditExit() {
  EditResult e;
  if (aktError_) {
    aktError_ = false;
    e.notice(kNoticeCleared);
  }
  return e;
}

// Changes neither text nor error state. With no mode bit set each text is accepted; with bit 2 or
// 4 blank minutes or seconds fail, though change lets them pass during typing.
int ClockInpERule::checkInp(const std::u16string& text) const {
  if (text == kEmptyTime) return 0;
  if (sec5_) {
    auto last = field(text, 7, 1);
    if (!last || *last > 5) return -1;
  }
  if (onlyClock_ || timeVal_) {
    auto minutes = field(text, 3, 2);
    if (!minutes || *minutes > 59) return -1;
    auto seconds = field(text, 6, 2);
    if (!seconds || *seconds > 55) return -1;
  }
  if (onlyClock_) {
    auto hours = field(text, 0, 2);
    if (!hours || *hours > 23) return -1;
  }
  return 0;
}

}  // namespace shell
