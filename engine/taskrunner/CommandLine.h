#pragma once
// The engine's command line and its fallback "TASKRN.CFG".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char kTaskrunConfigName[] = "TASKRN.CFG";
inline constexpr char kDefaultProgramFile[] = "STDKEX.KEX";
inline constexpr char kNoHardwareArg[] = "NOHDW";

struct CommandLine {
  std::string programFile;
  std::string programFolder;  // with its trailing separator; empty for none
  bool noHardware = false;
};

// args without the program name. Without arguments the program file comes
// from configPath ("AF=" lines, the last with a value wins), or is
// "STDKEX.KEX" when that file cannot be opened.
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::string& configPath = kTaskrunConfigName);

// The program file named by the "AF=" lines of "TASKRN.CFG" contents.
std::string programFileFromConfig(std::string_view contents);

// The folder part of a program file path, up to and including its last "\"
// or "/"; empty when the separator stands at index 0 or 1 or there is none.
std::string programFolderOf(std::string_view path);

}  // namespace engine
