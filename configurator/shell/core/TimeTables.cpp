/*
 * Finds and deletes the engine's time-table files, which lie beside the project file.
 */
#include "configurator/shell/core/TimeTables.h"

#include <filesystem>

#include "configurator/model/TextHelpers.h"

namespace shell {

// "/p/Haus.SPG" gives "/p/"; the slash is kept because callers append the file name directly.
std::string timeTableFolder(const model::Project& p) {
  const std::string& f = p.CurrentProjectFile;
  const auto slash = f.rfind('/');
  if (slash != std::string::npos) return f.substr(0, slash + 1);
  std::string d = model::TrimBlanks(p.DataFolder);
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

void DeletePCModeTT(const model::Project& p, const std::string& tt) {
  // With an error code, remove() reports failure without throwing, and the result is dropped.
  std::error_code ec;
  std::filesystem::remove(timeTableFolder(p) + tt, ec);
}

void DeleteAllPCModeTT(const model::Project& p) {
  for (const char* tt : {"ObjTT.TCF", "PSiTT.TCF", "MacTT.TCF"}) DeletePCModeTT(p, tt);
}

}  // namespace shell
