#include "engine/core/FileReplace.h"

#include <filesystem>

#include "platform/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The name of one of replaceFileAtomically's temporary files for target.
bool isTempName(const std::string& name, const std::string& target) {
  const std::string prefix = target + ".tmp";
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

bool replaceFileContents(const std::string& path, std::string_view contents) {
  return platform::replaceFileAtomically(path, contents, 0644);
}

int removeLeftoverTempFiles(const std::string& path) {
  const fs::path target(path);
  const std::string name = target.filename().string();
  if (name.empty()) return 0;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  int removed = 0;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!isTempName(entry, name)) continue;
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

}  // namespace engine
