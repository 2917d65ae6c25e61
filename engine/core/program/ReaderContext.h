#pragma once
// State of one program-file read, shared by the section parsers. A parser
// that meets a fault calls fail(); the read then ends and nothing is kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/program/ProgramTables.h"
#include "engine/core/state/EngineConfig.h"
#include "format/CodeLines.h"

namespace engine::program {

enum class Block { Keys, Code, Groups, TimeTable, Plans, VisuForms, SignalInfos, Device };

struct ReaderContext {
  ReaderContext(ProgramTables& t, EngineConfig& c) : tables(t), config(c) {}
  ProgramTables& tables;
  EngineConfig& config;
  std::int64_t localSecondsOfDay = 0;

  std::size_t lineNumber = 0;  // physical line of the file, for messages
  std::string error;
  std::vector<std::string> notices;  // log lines of the read

  // Elements that counts may allocate in all; bounded by the file's size so
  // that a damaged count cannot ask for more memory than the file could fill.
  std::int64_t budget = 0;

  ObjectRecord* object = nullptr;
  VariableRecord* variable = nullptr;
  ViewRecord* view = nullptr;
  Block block = Block::Keys;
  std::int32_t blockDeclared = 0;  // count of the open block
  std::int32_t blockLines = 0;     // lines the open block has taken
  std::optional<format::CodeLineDecoder> code;
  std::uint32_t blocksSeen = 0;  // bit per Block opened in the current object
  std::int32_t deviceFill = -1;
  std::uint32_t countsSeen = 0;  // bit per "@INIT" count key already read

  bool failed() const { return !error.empty(); }
  // Records the first fault with the line it was found on; returns 0.
  int fail(std::string_view what);
  // Takes n elements from the budget; fails the read when it is spent.
  bool allocate(std::int64_t n, std::string_view what);
};

// "@INIT", "@CONFIG" (with "HIC=" and "HIF="), "@SUN" and "&MD" lines.
int parseInitLine(ReaderContext& ctx, std::string_view line);
void parseConfigLine(ReaderContext& ctx, std::string_view line);
void parseInterfaceCount(ReaderContext& ctx, std::string_view value);
void parseInterfaceLine(ReaderContext& ctx, std::string_view value);
void parseSunLine(ReaderContext& ctx, std::string_view line);
void parseMailLine(ReaderContext& ctx, std::string_view line);

// "@VAR=", "@TYPES=", "@VIEWS=", "@VALKEYS=".
void openVariableSection(ReaderContext& ctx, std::int32_t n);
void parseVariableLine(ReaderContext& ctx, std::string_view line);
void openTypeSection(ReaderContext& ctx, std::int32_t n);
void parseTypeLine(ReaderContext& ctx, std::string_view line);
void openViewSection(ReaderContext& ctx, std::int32_t n);
void parseViewLine(ReaderContext& ctx, std::string_view line);
void openValueKeySection(ReaderContext& ctx, std::int32_t n);
void parseValueKeyLine(ReaderContext& ctx, std::string_view line);

// "@OBJECT=" and its blocks.
void openObjectSection(ReaderContext& ctx, std::int32_t n);
int parseObjectKeyLine(ReaderContext& ctx, std::string_view line);
// Opens "&CODE", "&G", "&TT", "&PL", "&VI" or "&SI"; false for other words.
bool openObjectBlock(ReaderContext& ctx, std::string_view word, std::int32_t n);
void parseObjectBlockLine(ReaderContext& ctx, std::string_view line);
// Checks that the open block got what its opener declared.
void closeObjectBlock(ReaderContext& ctx);

// "&DEV" block.
void openDeviceBlock(ReaderContext& ctx);
int parseDeviceLine(ReaderContext& ctx, std::string_view line);

// "@MOD=".
void openModuleSection(ReaderContext& ctx, std::string_view name);
void parseModuleLine(ReaderContext& ctx, std::string_view line);

}  // namespace engine::program
