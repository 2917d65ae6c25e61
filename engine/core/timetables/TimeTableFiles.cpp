/*
 * Moves time tables between memory and their files. A load takes the lock, reads the whole file
 * into lines and only then hands them to a reader, which clears and refills the table, so a failed
 * read leaves the old entries in place. The readers work on lines alone and take no lock
 * themselves. Saving exists for the objects' times only: the full text is built in memory and
 * handed over in one replacement.
 */
#include "engine/core/timetables/TimeTableFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/FileReplace.h"
#include "engine/core/program/KeyText.h"
#include "engine/core/timetables/EntryLines.h"

namespace engine::timetables {

namespace kt = keytext;

namespace {

// The file's lines without their line ends; nothing when it cannot be read.
std::optional<std::vector<std::string>> readLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Files with CR LF line ends leave a "\r" here, which would otherwise stay in the line's last
    // field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  // The loop ends the same way at the end of the file and on a read error; without this test a
  // half-read file would replace the table.
  if (in.bad()) return std::nullopt;
  return lines;
}

std::string ampersandsAsSemicolons(std::string line) {
  for (char& c : line)
    if (c == '&') c = ';';
  return line;
}

// The entry lines of "PSiTT.TCF" or "MacTT.TCF" behind the count of line 1,
// each split with its object's name in field nameField.
template <class Entry, class Make>
void readCountedLines(const std::vector<std::string>& lines, const ProgramTables& tables,
                      std::size_t nameField, std::vector<Entry>& table, Make make) {
  table.clear();
  const std::int32_t count = lines.empty() ? 0 : kt::toInt(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // The count is held against the entries taken, not the lines read, so a dropped line uses none
    // of it: with a count of 2 and three lines of which the first is dropped, the other two are
    // taken. A count of 0 or less, or an empty file, leaves the table empty.
    if (static_cast<std::int64_t>(table.size()) >= count) break;
    const std::string line = ampersandsAsSemicolons(lines[i]);
    const auto fields = kt::split(line, ';');
    // nameField counts from 1, so 4 reads fields[3]; a line too short to hold the name gives an
    // empty one.
    const std::string name(nameField <= fields.size() ? fields[nameField - 1] : std::string_view());
    if (auto e = make(tables, tables.findObject(name), fields)) table.push_back(std::move(*e));
  }
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

std::mutex& timeTableFileMutex() {
  // Created on the first call, which the language makes safe even when several threads arrive at
  // once.
  static std::mutex m;
  return m;
}

std::string filePath(const std::string& folder, const char* name) {
  return folder + name;
}

void readObjectTimeTables(ProgramTables& tables, const std::vector<std::string>& lines) {
  for (auto& o : tables.objects)
    if (o) o->timeTable.clear();
  ObjectRecord* current = nullptr;
  std::int64_t room = 0;  // entries the current block may still take
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == 'O') {
      // When the name leads to no object, current is null and the lines that follow are skipped up
      // to the next header.
      current = tables.object(tables.findObject(std::string(kt::field(line, 2, '&'))));
      room = 0;
      if (current) {
        // A later block for the same object replaces the earlier one instead of adding to it.
        current->timeTable.clear();
        // A negative count becomes 0, so such a block just empties the object's table. Lines
        // beyond the count are ignored until the next header, and blank lines use none of it.
        room = std::max<std::int64_t>(kt::toInt(kt::field(line, 3, '&')), 0);
      }
    } else if (current && !line.empty() && room > 0) {
      current->timeTable.push_back(parseTimeTableEntry(*current, line));
      --room;
    }
  }
}

void readPsiTimeTables(ProgramTables& tables, const std::vector<std::string>& lines) {
  readCountedLines(lines, tables, 4, tables.psiTable, makePsiEntry);
}

void readMacroTimeTables(ProgramTables& tables, const std::vector<std::string>& lines) {
  readCountedLines(lines, tables, 3, tables.macroTimeTable, makeMacroTimeEntry);
}

bool loadObjectTimeTables(ProgramTables& tables, const std::string& folder) {
  std::lock_guard lock(timeTableFileMutex());
  const auto lines = readLines(filePath(folder, kObjectTimesFile));
  if (lines) readObjectTimeTables(tables, *lines);
  return lines.has_value();
}

bool loadPsiTimeTables(ProgramTables& tables, const std::string& folder) {
  std::lock_guard lock(timeTableFileMutex());
  const auto lines = readLines(filePath(folder, kPsiFile));
  if (lines) readPsiTimeTables(tables, *lines);
  return lines.has_value();
}

bool loadMacroTimeTables(ProgramTables& tables, const std::string& folder) {
  std::lock_guard lock(timeTableFileMutex());
  const auto lines = readLines(filePath(folder, kMacroTimesFile));
  if (lines) readMacroTimeTables(tables, *lines);
  return lines.has_value();
}

void reloadTimeTables(ProgramTables& tables, const std::string& folder, std::uint32_t bits) {
  // Each load takes the lock itself. Holding it around these calls would lock a non-recursive
  // mutex twice in one thread.
  if (bits & kReloadObjectTimes) loadObjectTimeTables(tables, folder);
  if (bits & kReloadPsi) loadPsiTimeTables(tables, folder);
  if (bits & kReloadMacroTimes) loadMacroTimeTables(tables, folder);
}

bool saveObjectTimeTables(const ProgramTables& tables, const std::string& folder, char mode) {
  bool any = false;
  for (const auto& o : tables.objects)
    if (o && o->kind != 'M' && !o->timeTable.empty()) any = true;
  if (!any) return false;
  // Taken before the existence test, so that no other holder of this lock can create the file
  // between the test and the write.
  std::lock_guard lock(timeTableFileMutex());
  const std::string path = filePath(folder, kObjectTimesFile);
  if (mode != 'O' && exists(path)) return false;
  std::string text;
  for (const auto& o : tables.objects) {
    if (!o || o->timeTable.empty()) continue;
    text += "O&" + o->name.value_or(std::string()) + "&" + std::to_string(o->timeTable.size()) + "\n";
    for (const TimeTableEntry& e : o->timeTable) {
      if (e.mask == 0) continue;
      text += fileValueText(*o, e) + ";" + std::to_string(e.mask) + ";" + std::to_string(e.time) + ";" +
              std::to_string(e.duration) + "\n";
    }
  }
  return replaceFileContents(path, text);
}

}  // namespace engine::timetables
