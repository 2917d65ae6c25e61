#pragma once
// The configuration program's daily update check: a GET of the update
// server's page "/software/CheckUpdate.php" with the product and its
// release. Its answer only ever starts the updater, which checks the
// signature of what it downloads, so the check itself uses plain HTTP.
#include <string>
#include <string_view>

namespace shell {

inline constexpr const char* kProductTitle = "k-varenta";
inline constexpr const char* kProductVersion = "4.1";
inline constexpr const char* kProductRelease = "210616";
inline constexpr int kCheckUpdateTimeoutMs = 10000;

// "/software/CheckUpdate.php?VERS=k-varenta&REL=210616"
std::string checkUpdatePath();
// The body of an HTTP answer (status line and header as sent); false when
// the status is no success or the answer cannot be read.
bool httpAnswerBody(std::string_view answer, std::string& body);
// 0: no "OK=1"; 1: "OK=1" without "UPDATE=1" from its second character on;
// 2: both (an update is offered).
int updateAnswer(std::string_view reply);

// Asks server ("host[:port]"); -1 when the request fails in any way or
// takes longer than timeoutMs.
int CheckUpdate(const std::string& server, int timeoutMs = kCheckUpdateTimeoutMs);
// Asks the server of the updaters' setting UpdateServer (Updaters\SETTINGS).
int CheckUpdate();

}  // namespace shell
