/*
 * Splits the engine's sign-on answer into program fields, users and a nonce, and applies them to
 * the log-on and to the rights on views. The nonce keys no state here: the caller hands it on to
 * LogonRequest. The names in the user list are matched by CheckSignon, the view entries stored
 * beside them are searched by RightOf.
 */
#include "visuclient/core/UserSignOn.h"

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/TextHelpers.h"
#include "xmlrpc/HmacMd5.h"

namespace visu {

SignOnAnswer ParseSignOnAnswer(const std::string& answer) {
  SignOnAnswer out;
  if (answer.size() > 1) {
    out.SlotText = GetSemiField(1, answer);
    out.PgmName = GetSemiField(3, answer);
    out.PgmDate = GetSemiField(4, answer);
  }
  // The nonce starts behind the seven characters of the marker and runs to the next '@', or to the
  // end of the answer.
  if (const std::size_t at = answer.find("@NONCE:"); at != std::string::npos) {
    out.Nonce = answer.substr(at + 7);
    if (const std::size_t end = out.Nonce.find('@'); end != std::string::npos) out.Nonce.erase(end);
  }
  const std::string list = GetKeyValueSep("USR:", answer, '@');
  if (list.size() <= 1) return out;
  out.HasUserList = true;
  const int count = StrToIntDefault(GetSepField(1, list, '#'), 0);
  std::string text = GetKeyValueSep("User=", list, '#');
  // Field 1 of the list is the count and field 2 the first user, so after user f the next one is
  // field f + 3. An entry of at most one character ends the loop before the count is reached.
  for (int f = 0; text.size() > 1 && f < count; ++f) {
    out.Users.push_back({GetSemiField(1, text), "&" + GetSemiField(3, text)});
    text = GetKeyValueSep("User=", GetSepField(f + 3, list, '#'), '#');
  }
  return out;
}

std::string LogonRequest(int slot, const std::string& name, const std::string& password,
                         const std::string& nonce) {
  return std::to_string(slot) + ";" + name + ";" + XmlRpc::HmacMd5Hex(password, nonce);
}

// With Views "&Keller:0&" the key "&Keller:" is found at 0 and the character at 8 is '0', so the
// view is ViewOnly. The "&" and ":" in the key stop a longer view name from matching.
ViewRight RightOf(const TUsers* user, const std::string& viewName) {
  if (user == nullptr || user->Views.size() <= 1) return ViewRight::Input;
  const std::string key = "&" + viewName + ":";
  const std::size_t at = user->Views.find(key);
  if (at == std::string::npos) return ViewRight::Hidden;
  const std::size_t right = at + key.size();
  return right < user->Views.size() && user->Views[right] == '0' ? ViewRight::ViewOnly : ViewRight::Input;
}

bool MaySeeAllViews(const TUsers* user) {
  return user == nullptr || user->Views.size() <= 1;
}

CheckSignon::CheckSignon(const std::vector<TUsers>& users, platform::UserPort& port, Logon logon)
    : users_(users), port_(port), logon_(std::move(logon)) {}

CheckSignon::Outcome CheckSignon::ok(const std::string& name, const std::string& password) {
  int found = -1;
  // The scan runs to the end, so of equal names the last one gives the index.
  for (std::size_t i = 0; i < users_.size(); ++i)
    if (users_[i].Name == name) found = static_cast<int>(i);
  // The engine counts the refusals of the slot as well: every try asks it.
  const bool accepted = logon_(name, password) == "1";
  if (accepted && found >= 0) {
    CurIdx = found;
    return Outcome::Accepted;
  }
  ++errorTry_;
  port_.error(kLogonRefused);
  return errorTry_ >= 3 ? Outcome::Refused : Outcome::TryAgain;
}

}  // namespace visu
