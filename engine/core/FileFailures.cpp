#include "engine/core/FileFailures.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "platform/LineThrottle.h"

namespace engine {

namespace {

struct Reporter {
  std::mutex mutex;
  EngineLog* log = nullptr;
  std::set<std::string> files;  // throttled apart
  platform::LineThrottle throttle{[this](const std::string& line) { tell(line); }};

  void tell(const std::string& line) {
    std::fprintf(stderr, "Taskrunner: %s\n", line.c_str());
    // Level 0 and forced: whatever the log level, as long as the log has a
    // file and room.
    if (log) log->writeLog(0, line, {}, true);
  }
};

// A failed write of the system log while its own failure is told is not
// told again.
thread_local bool telling = false;

Reporter& reporter() {
  static Reporter r;
  return r;
}

}  // namespace

void setFileFailureLog(EngineLog* log) {
  Reporter& r = reporter();
  std::lock_guard lock(r.mutex);
  r.log = log;
}

void reportFileFailure(const std::string& kind, const std::string& line) {
  if (telling) return;
  Reporter& r = reporter();
  std::lock_guard lock(r.mutex);
  telling = true;
  r.throttle.write(kind, line);
  telling = false;
}

void reportWriteFailure(const std::string& path, const std::string& reason) {
  // Each file is throttled on its own, so one that fails again and again
  // does not hide another; past a bound, names that callers chose share one.
  constexpr std::size_t kFilesApart = 64;
  std::string kind = "write";
  {
    Reporter& r = reporter();
    std::lock_guard lock(r.mutex);
    if (r.files.count(path) || r.files.size() < kFilesApart) {
      r.files.insert(path);
      kind += " " + path;
    }
  }
  reportFileFailure(kind, "Error writing " + path + (reason.empty() ? std::string() : ": " + reason));
}

void flushFileFailures() {
  if (telling) return;
  Reporter& r = reporter();
  std::lock_guard lock(r.mutex);
  telling = true;
  r.throttle.flush();
  telling = false;
}

}  // namespace engine
