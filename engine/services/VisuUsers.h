#pragma once
// The visualisation users of the program file as the engine checks them:
// the user list of the sign-on answer (without passwords), the log-on
// response and the input right of a user for an object.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/program/ProgramTables.h"

namespace engine::services {

// One "User=" text: name ";" scrambled password ";" view entries
// (view name ":" 1 or 0 "&" ...).
struct VisuUser {
  std::string name;
  std::string password;  // unscrambled
  std::string views;
};
VisuUser parseVisuUser(const std::string& text);

// "@USR:" count "#", then "User=" name ";;" views "#" per user, and
// "@NONCE:" nonce; empty when there are no users.
std::string signOnUserList(const std::vector<std::string>& users, const std::string& nonce);

// Lowercase hex HMAC-MD5 of the nonce with the password as key.
std::string logonResponse(const std::string& password, const std::string& nonce);
// The position of the user whose name and response match, -1 when none.
int findLogonUser(const std::vector<std::string>& users, const std::string& name, const std::string& response,
                  const std::string& nonce);

// True when the user has input right (":1") on a view that shows the
// object (a plan line or a list-view row); a user without view entries has
// every right.
bool userMayInput(const VisuUser& user, const ObjectRecord& object, const ProgramTables& tables);

// A slot's host against the caller's IPv4 address (host byte order):
// "localhost" and 127.x stand for loopback; other hosts must be the
// caller's dotted address.
bool hostIsCaller(const std::string& host, std::uint32_t caller);

}  // namespace engine::services
