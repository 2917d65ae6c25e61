/*
 * Lists the paths the engine reads back itself and tests whether a given path names one of them. A
 * path is split into folder and name; the names are compared first, and the folders only when the
 * names agree, by their identity on disk.
 */
#include "engine/services/EngineFiles.h"

#include <sys/stat.h>

#include <filesystem>

#include "engine/core/LogMessages.h"
#include "engine/core/interp/SavedValues.h"
#include "engine/core/timetables/TimeTableFiles.h"

namespace engine::services {

namespace {

// The start configuration that names the program file.
constexpr char kStartConfigName[] = "TASKRN.CFG";

// Folds A to Z only, independent of the locale; other bytes must be equal.
bool sameLetters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A path's folder and name; the folder "." when it has none.
std::pair<std::string, std::string> split(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {".", path};
  // A slash at position 0 is the root: "/a.cfg" gives "/" and "a.cfg", not an empty folder.
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool sameFolder(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  // Device and inode also match through links. When either folder cannot be read, the normalised
  // absolute paths are compared as text instead.
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ec;
  const auto na = std::filesystem::absolute(a, ec).lexically_normal();
  const auto nb = std::filesystem::absolute(b, ec).lexically_normal();
  return na == nb;
}

}  // namespace

std::vector<std::string> engineOwnFiles(const EngineState& state) {
  const std::string& folder = state.programFolder;
  const std::string logs = state.log.historyFolder();
  return {state.programFileName,
          interp::savedValuesFileName(state.programFileName),
          folder + timetables::kObjectTimesFile,
          folder + timetables::kPsiFile,
          folder + timetables::kMacroTimesFile,
          kStartConfigName,
          kInfoFileName,
          kMessageFileName,
          logs + kSyslogName,
          logs + kHistoryName};
}

bool namesOneOf(const std::string& path, const std::vector<std::string>& files) {
  const auto [folder, name] = split(path);
  for (const std::string& file : files) {
    // An empty entry would split into "." and an empty name, and so match a path such as "./".
    if (file.empty()) continue;
    const auto [ownFolder, ownName] = split(file);
    if (sameLetters(name, ownName) && sameFolder(folder, ownFolder)) return true;
  }
  return false;
}

}  // namespace engine::services
