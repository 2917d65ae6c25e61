#pragma once
// The three time-table files in the program file's folder, which replace
// the program file's tables whenever they exist: "ObjTT.TCF" (switching
// times of the objects), "PSiTT.TCF" (presence simulation) and "MacTT.TCF"
// (macro times). Every rewrite goes through a temporary file renamed over
// the old one; the operations of all threads on these files take one lock.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/program/ProgramTables.h"

namespace engine::timetables {

inline constexpr char kObjectTimesFile[] = "ObjTT.TCF";
inline constexpr char kPsiFile[] = "PSiTT.TCF";
inline constexpr char kMacroTimesFile[] = "MacTT.TCF";

// Reload marks of the engine state.
inline constexpr std::uint32_t kReloadObjectTimes = 1;
inline constexpr std::uint32_t kReloadPsi = 2;
inline constexpr std::uint32_t kReloadMacroTimes = 4;

// folder: the program folder with its trailing separator, or empty.
std::string filePath(const std::string& folder, const char* name);

// Each replaces its table by the file's entries; false, with the table
// unchanged, when the file cannot be opened. An entry naming an object
// that does not exist is dropped; a block or file takes at most the entry
// count it announces.
bool loadObjectTimeTables(ProgramTables& tables, const std::string& folder);
bool loadPsiTimeTables(ProgramTables& tables, const std::string& folder);
bool loadMacroTimeTables(ProgramTables& tables, const std::string& folder);
// The same from a file's lines.
void readObjectTimeTables(ProgramTables& tables, const std::vector<std::string>& lines);
void readPsiTimeTables(ProgramTables& tables, const std::vector<std::string>& lines);
void readMacroTimeTables(ProgramTables& tables, const std::vector<std::string>& lines);

// Loads the files the reload bits name.
void reloadTimeTables(ProgramTables& tables, const std::string& folder, std::uint32_t bits);

// Writes "ObjTT.TCF" from the objects' tables: mode 'O' always, any other
// mode only when the file does not exist yet; nothing when no object other
// than a macro has switching times. True when the file was written.
bool saveObjectTimeTables(const ProgramTables& tables, const std::string& folder, char mode);

// The lock the time-table operations take around their file access.
std::mutex& timeTableFileMutex();

}  // namespace engine::timetables
