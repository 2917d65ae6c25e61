#include "engine/core/InfoFiles.h"

#include <mutex>

#include "engine/core/FileReplace.h"
#include "engine/core/LogMessages.h"
#include "engine/core/ValueText.h"

namespace engine {
namespace {

// Field n (from 1) of a ";"-separated text; empty when missing.
std::string_view field(std::string_view text, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const std::size_t semi = text.find(';', start);
    if (semi == std::string_view::npos) return {};
    start = semi + 1;
  }
  const std::size_t end = text.find(';', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::mutex& infoFileMutex() {
  static std::mutex m;
  return m;
}

std::mutex& messageFileMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

bool writeInfoFile(const std::string& folder, std::string_view versionText, const EngineClock& clock) {
  const std::string_view pcVersion = field(versionText, 5);
  std::string out;
  out += "Projekt: ";
  out += field(versionText, 2);
  out += "\nerstellt am: ";
  out += field(versionText, 3);
  out += "\naktiv seit: ";
  out += formatTimestamp(clock.localNow(), '/');
  out += "\nVersion Taskrunner: ";
  out += kEngineVersion;
  out += "\nVersion PC-Programm: ";
  out += pcVersion.substr(0, pcVersion.find('-'));
  out += '\n';
  std::lock_guard lock(infoFileMutex());
  return replaceFileContents(folder + kInfoFileName, out);
}

bool writeMessageFile(const std::string& folder, std::string_view text, bool withTime,
                      const EngineClock& clock) {
  std::string out;
  if (withTime) {
    out += formatTimestamp(clock.localNow(), '/');
    out += ": ";
  }
  out += text;
  out += '\n';
  std::lock_guard lock(messageFileMutex());
  return replaceFileContents(folder + kMessageFileName, out);
}

}  // namespace engine
