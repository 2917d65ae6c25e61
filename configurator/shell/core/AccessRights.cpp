/*
 * Turns a typed password into the mask of locked areas and edits the stored passwords.
 * PasswordPrompt holds the first entry until it is repeated. SecurityAdmin works on a copy of one
 * slot's mask and text, which store writes back, so show must come after store when the slot
 * changes.
 */
#include "configurator/shell/core/AccessRights.h"

#include "configurator/shell/core/Passwords.h"

namespace shell {

std::int32_t StartAccessMask(const model::TEinstData& e) {
  return e.PW[0].empty() ? 0 : e.PWCode[0];
}

PasswordPrompt::Outcome PasswordPrompt::ok(model::TEinstData& e, std::int32_t& accessMask, std::string& text,
                                           platform::UserPort& port) {
  text = TrimPassword(text);
  if (text.empty()) return Outcome::Close;
  if (!e.PW[0].empty()) {
    if (PasswordMatches(e.PW[0], text)) return Outcome::OpenAdministration;
    accessMask = kAllLocked;
    bool any = false;
    // The loop does not stop at a match, so of two equal passwords the higher slot's mask counts.
    for (int s = 1; s <= 3; ++s) {
      if (PasswordMatches(e.PW[s], text)) {
        accessMask = e.PWCode[s];
        any = true;
      }
    }
    if (!any) port.error("Falsches Kennwort");
    return Outcome::Close;
  }
  if (first_.empty()) {
    first_ = text;
    return Outcome::AskAgain;
  }
  if (text == first_) e.PW[0] = StorePassword(TrimPassword(text.substr(0, kAccessPasswordMax)));
  first_.clear();
  return Outcome::OpenAdministration;
}

void SecurityAdmin::show(int slot) {
  slot_ = slot < 0 || slot > 3 ? 0 : slot;
  mask_ = e_.PWCode[slot_];
  typed_.clear();
  changed_ = false;
}

void SecurityAdmin::store() {
  e_.PWCode[slot_] = mask_;
  if (changed_) {
    // The cut to 10 characters can leave a new end to trim. An empty result clears the slot's
    // password.
    const std::string t = TrimPassword(TrimPassword(typed_).substr(0, kAccessPasswordMax));
    e_.PW[slot_] = t.empty() ? std::string() : StorePassword(t);
    changed_ = false;
  }
}

void SecurityAdmin::ok(std::int32_t& accessMask, bool& projectChanged) {
  store();
  accessMask = 0;
  projectChanged = true;
}

void SecurityAdmin::deleteAll(std::int32_t& accessMask, bool& projectChanged) {
  for (auto& pw : e_.PW) pw.clear();
  e_.PWCode = {};
  accessMask = 0;
  projectChanged = true;
}

}  // namespace shell
