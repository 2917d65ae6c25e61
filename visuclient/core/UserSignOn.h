#pragma once
// Visualisation users: the user list of the sign-on answer (names and view
// entries, no passwords), the log-on with an HMAC-MD5 response to the
// slot's nonce, and the rights rule for the view list.
#include <functional>
#include <string>
#include <vector>

#include "platform/UserPort.h"

namespace visu {

inline constexpr const char* kLogonRefused = "Benutzer oder Kennwort falsch";

struct TUsers {
  std::string Name;
  std::string Views;  // "&" + the view entries "name:1&" / "name:0&"
};

// The program fields and the user list of a sign-on answer.
struct SignOnAnswer {
  std::string SlotText;  // field 1, as the engine wrote it
  std::string PgmName;
  std::string PgmDate;
  bool HasUserList = false;  // the text behind "USR:" is longer than one character
  std::vector<TUsers> Users;
  std::string Nonce;
};
SignOnAnswer ParseSignOnAnswer(const std::string& answer);

// The request text of code 1003.
std::string LogonRequest(int slot, const std::string& name, const std::string& password,
                         const std::string& nonce);

enum class ViewRight { Hidden, ViewOnly, Input };
// The rule for one view; user null: no user list, every view with input.
ViewRight RightOf(const TUsers* user, const std::string& viewName);
// The all-objects view may be listed for this user.
bool MaySeeAllViews(const TUsers* user);

// The login dialog without its widgets: every OK asks the engine (1003)
// through logon, which answers the engine's text.
class CheckSignon {
 public:
  using Logon = std::function<std::string(const std::string& name, const std::string& password)>;
  CheckSignon(const std::vector<TUsers>& users, platform::UserPort& port, Logon logon);
  enum class Outcome { Accepted, TryAgain, Refused };
  // OK: Accepted (CurIdx set), TryAgain after the box, Refused after the
  // third failed attempt (CurIdx -1).
  Outcome ok(const std::string& name, const std::string& password);
  int CurIdx = -1;
  int errorTry() const { return errorTry_; }

 private:
  const std::vector<TUsers>& users_;
  platform::UserPort& port_;
  Logon logon_;
  int errorTry_ = 0;
};

}  // namespace visu
