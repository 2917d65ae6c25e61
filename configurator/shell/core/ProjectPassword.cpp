/*
 * Checks and changes a project password through a reference, so a new or deleted one reaches the
 * caller's string at once. An empty stored string means that there is no password. setPassword
 * edits it, while ok decides whether the window may end.
 */
#include "configurator/shell/core/ProjectPassword.h"

#include "configurator/shell/core/Passwords.h"

namespace shell {

bool ProjectPasswordForm::newPasswordEnabled(const std::string& typed) const {
  return pw_.empty() || PasswordMatches(pw_, typed);
}

ProjectPasswordForm::SetResult ProjectPasswordForm::setPassword(const std::string& newText,
                                                                const std::string& confirm,
                                                                std::string& typed, bool& panelOpen,
                                                                platform::UserPort& port) {
  // Text that trims to nothing deletes the password, without looking at confirm.
  const std::string trimmed = TrimPassword(newText);
  if (trimmed.empty()) {
    pw_.clear();
    if (!typed.empty()) port.information("Kennwort gel\xF6scht.");
    typed.clear();
    panelOpen = false;
    return SetResult::Deleted;
  }
  if (trimmed.size() <= 3) {
    port.warning("Ung\xFCltiges Kennwort, das Kennwort muss mindestens 4 Zeichen haben.");
    panelOpen = true;
    return SetResult::TooShort;
  }
  // The untrimmed texts are compared, so a difference in blanks counts as a mismatch.
  if (newText != confirm) {
    port.warning(
        "Die Kennw\xF6rter stimmen nicht \xFC"
        "berein, Kennwort nicht angelegt oder ge\xE4ndert");
    panelOpen = false;
    return SetResult::Mismatch;
  }
  pw_ = StorePassword(trimmed);
  panelOpen = false;
  port.warning(
      "Neues Kennwort akzeptiert, das Projekt muss gespeichert werden damit das Kennwort aktiviert wird.");
  // Shows what was stored, so a following ok matches it.
  typed = trimmed;
  return SetResult::Accepted;
}

bool ProjectPasswordForm::ok(std::string& typed, platform::UserPort& port) const {
  typed = TrimPassword(typed);
  // Without a stored password, just an empty entry passes.
  if (pw_.empty() ? !typed.empty() : !PasswordMatches(pw_, typed)) {
    port.warning("Falsches Kennwort");
    return false;
  }
  return true;
}

}  // namespace shell
