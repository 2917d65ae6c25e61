#pragma once
// The project password window "Projekt-Kennwort" without its widgets.
#include <string>

#include "platform/UserPort.h"

namespace shell {

class ProjectPasswordForm {
 public:
  // projPassw: the project's stored password, changed in place.
  explicit ProjectPasswordForm(std::string& projPassw) : pw_(projPassw) {}

  // NewPasswBt: enabled while there is no password or the typed one matches.
  bool newPasswordEnabled(const std::string& typed) const;
  enum class SetResult { Deleted, TooShort, Mismatch, Accepted };
  // "&Übernehmen". panelOpen tells whether NewPAsswPn stays shown;
  // typed (PasswEd) is emptied on delete and shows the new one when set.
  SetResult setPassword(const std::string& newText, const std::string& confirm, std::string& typed,
                        bool& panelOpen, platform::UserPort& port);
  // OK: true when the trimmed text matches (then the window ends with OK).
  bool ok(std::string& typed, platform::UserPort& port) const;

 private:
  std::string& pw_;
};

}  // namespace shell
