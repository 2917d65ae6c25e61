/*
 * Asks the update server over HTTP whether a newer release is offered and reduces the reply to a
 * number. The request runs beside a watchdog thread that cancels it when the time is up.
 * httpAnswerBody then strips the header and any chunking, and updateAnswer searches the body for
 * its marks.
 */
#include "configurator/shell/core/CheckUpdate.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/SettingsStore.h"
#include "xmlrpc/ChttpsRequest.h"

namespace shell {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// A chunked body without its chunk lines; false when it is malformed.
bool dechunk(std::string_view data, std::string& out) {
  out.clear();
  std::size_t at = 0;
  while (true) {
    std::size_t eol = data.find("\r\n", at);
    if (eol == std::string_view::npos) return false;
    std::size_t size = 0;
    std::size_t i = at;
    // Reading stops at the first character that is no hex digit, so "1A;x" gives 26 and an
    // extension is ignored.
    for (; i < eol && std::isxdigit(static_cast<unsigned char>(data[i])); ++i) {
      if (size > (std::size_t(1) << 28)) return false;
      size = size * 16 + std::stoul(std::string(1, data[i]), nullptr, 16);
    }
    if (i == at) return false;
    if (size == 0) return true;
    at = eol + 2;
    // Subtracting cannot wrap, since at is never beyond the end here, whereas at + size could
    // overflow.
    if (data.size() - at < size) return false;
    out.append(data.substr(at, size));
    at += size;
    if (data.substr(at, 2) != "\r\n") return false;
    at += 2;
  }
}

}  // namespace

std::string checkUpdatePath() {
  return std::string("/software/CheckUpdate.php?VERS=") + kProductTitle + "&REL=" + kProductRelease;
}

bool httpAnswerBody(std::string_view answer, std::string& body) {
  // "HTTP/1.x 2xx ..."
  if (!startsWithNoCase(answer, "HTTP/")) return false;
  std::size_t space = answer.find(' ');
  if (space == std::string_view::npos || space + 4 > answer.size()) return false;
  std::string_view code = answer.substr(space + 1, 3);
  if (code[0] != '2' || !std::isdigit(static_cast<unsigned char>(code[1])) ||
      !std::isdigit(static_cast<unsigned char>(code[2])))
    return false;
  std::size_t end = answer.find("\r\n\r\n");
  if (end == std::string_view::npos) return false;
  // Keeping one line end closes the last header line too, so each value can be cut at its "\r\n".
  std::string_view header = answer.substr(0, end + 2);
  std::string_view data = answer.substr(end + 4);
  bool chunked = false;
  // Starting at the first line end skips the status line.
  for (std::size_t line = header.find("\r\n"); line != std::string_view::npos && line + 2 < header.size();
       line = header.find("\r\n", line + 2)) {
    std::string_view rest = header.substr(line + 2);
    if (startsWithNoCase(rest, "transfer-encoding:")) {
      // 18 is the length of "transfer-encoding:".
      std::string_view value = rest.substr(18, rest.find("\r\n") - 18);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      chunked = startsWithNoCase(value, "chunked");
    }
  }
  if (chunked) return dechunk(data, body);
  body.assign(data);
  return true;
}

int updateAnswer(std::string_view reply) {
  if (reply.find("OK=1") == std::string_view::npos) return 0;
  // The search begins at the second character, so "UPDATE=1 OK=1" gives 1 and "OK=1 UPDATE=1"
  // gives 2.
  return reply.find("UPDATE=1", 1) == std::string_view::npos ? 1 : 2;
}

int CheckUpdate(const std::string& server, int timeoutMs) {
  if (server.empty()) return -1;
  try {
    std::atomic<bool> cancel{false};
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    // Ends the request's waits once the time is up.
    std::thread watchdog([&] {
      std::unique_lock<std::mutex> lock(m);
      // The predicate covers early wake-ups and a request that finished before the wait began.
      if (!cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return done; })) cancel = true;
    });
    ChttpsRequest request;
    request.setCancel(&cancel);
    std::optional<std::string> answer = request.Fetch("http://" + server + checkUpdatePath(), 0);
    {
      std::lock_guard<std::mutex> lock(m);
      // Set under the lock, so the watchdog cannot miss it between its test and its sleep.
      done = true;
    }
    cv.notify_one();
    watchdog.join();
    std::string body;
    // After the join cancel no longer changes. An answer that came in just as the time ran out
    // counts as failed too.
    if (cancel || !answer || answer->rfind("*ERROR - ", 0) == 0 || !httpAnswerBody(*answer, body)) return -1;
    return updateAnswer(body);
  } catch (...) {
    return -1;
  }
}

int CheckUpdate() {
  platform::SettingsStore settings("Updaters\\SETTINGS");
  return CheckUpdate(settings.readString("UpdateServer", "update.velmorandi.de"));
}

}  // namespace shell
