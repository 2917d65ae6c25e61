/*
 * Turns the arguments into program file, folder and hardware flag; without arguments the file name
 * comes from the configuration file and the folder stays empty.
 */
#include "engine/taskrunner/CommandLine.h"

#include "engine/core/program/KeyText.h"
#include "format/TextLines.h"

namespace engine {
namespace {
constexpr std::size_t kConfigLineMax = 1023;
}

std::string programFileFromConfig(std::string_view contents) {
  std::string name;
  for (const format::TextLine& line : format::splitTextLines(contents)) {
    const std::string_view text = std::string_view(line.text).substr(0, kConfigLineMax);
    if (auto v = keytext::keyValue(text, "AF=", ';')) name = *v;
  }
  return name;
}

std::string programFolderOf(std::string_view path) {
  const std::size_t at = path.find_last_of("\\/");
  // In "C:\a.kex" the separator is at index 2, which gives "C:\", while "/a.kex" gives no folder.
  if (at == std::string_view::npos || at < 2) return {};
  return std::string(path.substr(0, at + 1));
}

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& configPath) {
  CommandLine cl;
  if (!args.empty()) {
    cl.programFile = args[0];
    cl.programFolder = programFolderOf(cl.programFile);
    // Only the second argument counts, and it must match exactly, case included.
    cl.noHardware = args.size() >= 2 && args[1] == kNoHardwareArg;
    return cl;
  }
  std::string contents;
  // A readable file without a usable "AF=" line leaves the name empty; the default is not used
  // then.
  if (format::readFileBytes(configPath, contents))
    cl.programFile = programFileFromConfig(contents);
  else
    cl.programFile = kDefaultProgramFile;
  return cl;
}

}  // namespace engine
