/*
 * Keeps FS20 addresses and house codes within the digits 1 to 4. init picks the mode and clears
 * the flags; change mends the first wrong character and raises a notice, which the next non-empty
 * change or maskEditExit withdraws. Other modes pass through unchecked.
 */
#include "configurator/hardware/core/ElvInputRule.h"

#include <algorithm>

namespace hardware {
namespace {

bool digit14(char16_t c) {
  return c >= u'1' && c <= u'4';
}

// The place of value index i in "dddd dddd - dddd".
int shownPlace(int i) {
  // Index 4 is shown at place 5, behind one blank; index 8 at place 12, as " - " adds three more.
  return i + (i >= 8 ? 4 : i >= 4 ? 1 : 0);
}

}  // namespace

std::u16string ElvInputRule::maskFor(int mode) {
  switch (mode) {
    case FS20Adr:
      return u"9999 9999 - 9999;0;_";
    case HMSAdr:
      return u"99999;0;_";
    case FHTAdr:
      return u"9999;0;_";
    case FS20Hauscode:
      return u"9999 9999;0;_";
    default:
      return u"";
  }
}

void ElvInputRule::init(int mode) {
  aktError_ = false;
  error_ = false;
  mode_ = mode >= FS20Adr && mode <= FS20Hauscode ? mode : None;
}

shell::EditResult ElvInputRule::change(std::u16string value) {
  shell::EditResult r;
  r.text = value;
  if (value.empty()) return r;
  if (aktError_) {
    aktError_ = false;
    r.notice(shell::kNoticeCleared);
  }
  if (mode_ != FS20Adr && mode_ != FS20Hauscode) return r;
  auto wrong = std::find_if(value.begin(), value.end(), [](char16_t c) { return !digit14(c); });
  if (wrong == value.end()) return r;
  // The first wrong character is mended to the nearer end of the range: "1293" becomes "1243" with
  // the cursor on index 2, and a "0" becomes "1".
  const int i = static_cast<int>(wrong - value.begin());
  *wrong = *wrong < u'1' ? u'1' : u'4';
  if (value.size() > 12) value.resize(12);
  r.text = value;
  r.changed = true;
  r.cursor = shownPlace(i);
  r.selLength = 1;
  r.beep(shell::BeepKind::Error);
  r.notice(shell::kNoticeRepaired);
  aktError_ = true;
  return r;
}

shell::EditResult ElvInputRule::maskEditExit(const std::u16string& value) {
  shell::EditResult r;
  r.text = value;
  error_ = false;
  if (aktError_) {
    aktError_ = false;
    r.notice(shell::kNoticeCleared);
  }
  // 0 stands for modes without a check on leaving. An empty field is no error.
  const std::size_t length = mode_ == FS20Adr ? 12 : mode_ == FS20Hauscode ? 8 : 0;
  if (length != 0 && !value.empty())
    error_ = value.size() < length || !std::all_of(value.begin(), value.end(), digit14);
  if (error_) r.notice(shell::kNoticeRepaired);
  return r;
}

int ElvInputRule::checkInp(const std::u16string& value) {
  return std::all_of(value.begin(), value.end(), [](char16_t c) { return digit14(c) || c == u'-'; }) ? 0 : -1;
}

}  // namespace hardware
