/*
 * Splits the program file's user texts into name, password and view entries, and answers log-on
 * and input-right questions from them. parseVisuUser feeds both the sign-on list and the log-on
 * check. The list hands out a nonce; findLogonUser recomputes the HMAC over it for each user and
 * compares it with the response, so the password itself is not part of the list. userMayInput then
 * compares the user's view entries with the views that show an object.
 */
#include "engine/services/VisuUsers.h"

#include <arpa/inet.h>

#include "format/FieldText.h"
#include "format/UserPassword.h"
#include "xmlrpc/HmacMd5.h"

namespace engine::services {

namespace {

std::string field(const std::string& text, int n) {
  return format::GetSemiField(n, text, format::QuoteRule::Always);
}

// Constant-time compare of two texts of equal length.
bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string viewNameOf(const std::string& line) {
  return line.substr(0, line.find(';'));
}

// The "&" put in front ties the match to the start of an entry: in "&Wohnen:1&" the view "Wohnen"
// is found, "hnen" is not.
bool hasInputRight(const std::string& views, const std::string& viewName) {
  if (viewName.empty()) return false;
  return ("&" + views).find("&" + viewName + ":1") != std::string::npos;
}

}  // namespace

VisuUser parseVisuUser(const std::string& text) {
  return {field(text, 1), format::unscrambleUserPassword(field(text, 2)), field(text, 3)};
}

std::string signOnUserList(const std::vector<std::string>& users, const std::string& nonce) {
  if (users.empty()) return std::string();
  std::string out = "@USR:" + std::to_string(users.size()) + "#";
  for (const std::string& text : users) {
    const VisuUser u = parseVisuUser(text);
    out += "User=" + u.name + ";;" + u.views + "#";
  }
  return out + "@NONCE:" + nonce;
}

std::string logonResponse(const std::string& password, const std::string& nonce) {
  return XmlRpc::HmacMd5Hex(password, nonce);
}

int findLogonUser(const std::vector<std::string>& users, const std::string& name, const std::string& response,
                  const std::string& nonce) {
  // Without a nonce no log-on succeeds, whatever the response.
  if (nonce.empty()) return -1;
  int found = -1;
  for (std::size_t i = 0; i < users.size(); ++i) {
    const VisuUser u = parseVisuUser(users[i]);
    // The loop goes on after a match, so of several matching users the last position is returned.
    if (u.name == name && sameText(logonResponse(u.password, nonce), response)) found = static_cast<int>(i);
  }
  return found;
}

bool userMayInput(const VisuUser& user, const ObjectRecord& object, const ProgramTables& tables) {
  if (user.views.empty()) return true;
  for (const std::string& plan : object.plans) {
    // An empty plan entry ends the list; entries behind it are not looked at.
    if (plan.empty()) break;
    if (hasInputRight(user.views, viewNameOf(plan))) return true;
  }
  for (const ViewRecord& view : tables.views)
    for (const ViewObjectEntry& row : view.listObjects)
      if (row.objectIndex == object.index && hasInputRight(user.views, viewNameOf(view.name))) return true;
  return false;
}

bool hostIsCaller(const std::string& host, std::uint32_t caller) {
  const bool callerLoopback = (caller >> 24) == 127;
  if (host == "localhost") return callerLoopback;
  in_addr parsed{};
  if (inet_pton(AF_INET, host.c_str(), &parsed) != 1) return false;
  const std::uint32_t h = ntohl(parsed.s_addr);
  if ((h >> 24) == 127) return callerLoopback;
  return h == caller && caller != 0;
}

}  // namespace engine::services
