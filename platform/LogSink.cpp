/*
 * Keeps one process-wide sink for errors and one for log lines, both guarded by a mutex, and an
 * atomic level that filters log lines before the lock is taken. An empty slot means stderr.
 */
#include "platform/LogSink.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace platform {
namespace {

void writeStderr(std::string_view line) {
  std::string out(line);
  if (out.empty() || out.back() != '\n') out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stderr);
}

struct Sinks {
  std::mutex mutex;
  LineSink error;
  LineSink log;
};

Sinks& sinks() {
  // Built on first use, so static constructors elsewhere can already log.
  static Sinks s;
  return s;
}

std::atomic<int> g_level{0};

LineSink swapSink(LineSink& slot, LineSink sink) {
  std::lock_guard lock(sinks().mutex);
  LineSink old = std::move(slot);
  slot = std::move(sink);
  return old;
}

void emit(LineSink& slot, std::string_view line) {
  // The sink is copied under the lock and called outside it, so a sink may itself log or swap
  // sinks without deadlock.
  LineSink sink;
  {
    std::lock_guard lock(sinks().mutex);
    sink = slot;
  }
  if (sink)
    sink(line);
  else
    writeStderr(line);
}

}  // namespace

LineSink setErrorSink(LineSink sink) {
  return swapSink(sinks().error, std::move(sink));
}
LineSink setLogSink(LineSink sink) {
  return swapSink(sinks().log, std::move(sink));
}

void setLogLevel(int level) {
  g_level.store(level);
}
int logLevel() {
  return g_level.load();
}

void errorLine(std::string_view line) {
  emit(sinks().error, line);
}

void logLine(int level, std::string_view line) {
  if (level <= g_level.load()) emit(sinks().log, line);
}

}  // namespace platform
