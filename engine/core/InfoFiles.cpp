/*
 * Builds the text of the information file and of the message file and replaces each as a whole.
 * The text is put together before the lock is taken, so a lock is held only for the replacement.
 */
#include "engine/core/InfoFiles.h"

#include <mutex>

#include "engine/core/FileReplace.h"
#include "engine/core/LogMessages.h"
#include "engine/core/ValueText.h"
#include "format/FieldText.h"

namespace engine {
namespace {

// Each file has its own mutex, so writers of one do not wait for writers of the other.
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
  const std::string_view pcVersion = format::PlainSemiField(versionText, 5);
  std::string out;
  out += "Projekt: ";
  out += format::PlainSemiField(versionText, 2);
  out += "\nerstellt am: ";
  out += format::PlainSemiField(versionText, 3);
  out += "\naktiv seit: ";
  out += formatTimestamp(clock.localNow(), '/');
  out += "\nVersion Taskrunner: ";
  out += kEngineVersion;
  out += "\nVersion PC-Programm: ";
  // Keeps the part before the first "-": "4.2-17" becomes "4.2". Without a "-", find gives npos
  // and the whole field is kept.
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
