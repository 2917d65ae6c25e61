#pragma once
// One program file into a new set of tables. The read is
// all or nothing: a file that breaks its own counts, indexes or blocks is
// refused whole and the caller keeps what it had.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/program/ProgramTables.h"
#include "engine/core/state/EngineConfig.h"

namespace engine {

inline constexpr int kProgramRead = 1;
inline constexpr int kProgramRefused = 0;
inline constexpr int kProgramCannotOpen = -3;

struct ProgramLoad {
  int result = kProgramRefused;       // kProgramRead, kProgramRefused, kProgramCannotOpen
  std::string error;                  // why the file was refused or not opened
  std::vector<std::string> logLines;  // level-1 log lines of a successful read
  std::unique_ptr<ProgramTables> tables;
  EngineConfig config;  // the previous configuration with this file's values
  bool ok() const { return result == kProgramRead; }
};

// previous: the configuration before the read; its numeric, sun and mail
// values go back to their defaults, its texts stay unless the file sets
// them. localSecondsOfDay seeds the meter period variables.
ProgramLoad readProgramFile(const std::string& path, const EngineConfig& previous,
                            std::int64_t localSecondsOfDay);
ProgramLoad readProgramText(std::string_view bytes, const EngineConfig& previous,
                            std::int64_t localSecondsOfDay);

// The defaults that every read starts from.
void resetProgramDefaults(EngineConfig& config);

}  // namespace engine
