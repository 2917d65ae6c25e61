/*
 * Reads a module table and reports its version, or why there is none.
 */
#include "updaters/core/ModuleTable.h"

#include "format/ScrambledFile.h"
#include "platform/AtomicFile.h"

namespace updaters {

ModuleTableVersion readModuleTableVersion(const std::string& path) {
  ModuleTableVersion v;
  std::string bytes;
  // Any read failure, not just an absent file, returns the defaults: Missing and "---".
  if (platform::readWholeFile(path, bytes) != platform::ReadStatus::Read) return v;
  format::ScrambledReadOptions options;
  options.requireHeader = true;
  const format::ScrambledText text = format::readScrambledText(bytes, options);
  if (!text.ok) {
    v.status = ModuleTableVersion::BadHeader;
    const std::vector<format::TextLine> lines = format::splitTextLines(bytes);
    v.firstLine = lines.empty() ? std::string() : lines.front().text;
    return v;
  }
  v.status = ModuleTableVersion::Read;
  // There is no break, so a later version line replaces an earlier one; "//V=6.01" gives "6.01",
  // cut at 255 characters.
  for (const format::TextLine& line : text.lines)
    if (line.text.rfind("//V=", 0) == 0) v.version = line.text.substr(4, 255);
  return v;
}

}  // namespace updaters
