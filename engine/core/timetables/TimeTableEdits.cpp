#include "engine/core/timetables/TimeTableEdits.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/FileReplace.h"
#include "engine/core/program/KeyText.h"
#include "engine/core/timetables/TableTextChecks.h"
#include "engine/core/timetables/TimeTableFiles.h"

namespace engine::timetables {

namespace kt = keytext;

namespace {

// Entries are fields 2 to 999 of the request.
constexpr std::size_t kLastEntryField = 999;

// A line break inside a request would add lines of its own to the file.
bool breaksLines(std::string_view request) {
  return request.find_first_of("\r\n") != std::string_view::npos;
}

// The entries behind the request's first field, each with its "&" turned
// into ";"; the request's closing ";" may follow the last. Nothing when an
// entry is empty or fails the check, or there are more than the file takes.
std::optional<std::vector<std::string>> entryLines(std::string_view request,
                                                   bool (*check)(std::string_view)) {
  auto fields = kt::split(request, ';');
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  if (fields.size() > kLastEntryField) return std::nullopt;
  std::vector<std::string> lines;
  for (std::size_t k = 1; k < fields.size(); ++k) {
    if (fields[k].empty() || !check(fields[k])) return std::nullopt;
    std::string line(fields[k]);
    std::replace(line.begin(), line.end(), '&', ';');
    lines.push_back(std::move(line));
  }
  return lines;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// n ";" and n entries; a count below 1 deletes the file.
bool editCountedFile(const std::string& path, std::string_view request, bool (*check)(std::string_view)) {
  if (breaksLines(request)) return false;
  std::int32_t n = 0;
  if (request.size() >= 2) {
    const auto count = wholeNumber(kt::field(request, 1));
    if (!count) return false;
    n = *count;
  }
  std::lock_guard lock(timeTableFileMutex());
  if (n < 1) return ::unlink(path.c_str()) == 0;
  const auto lines = entryLines(request, check);
  if (!lines || lines->size() != static_cast<std::size_t>(n)) return false;
  std::string text = std::to_string(n) + "\n";
  for (const std::string& line : *lines) text += line + "\n";
  return replaceFileContents(path, text);
}

}  // namespace

ObjectEdit editObjectTimeTable(const std::string& folder, std::string_view request,
                               const std::function<ValueType(const std::string&)>& typeOf) {
  ObjectEdit edit;
  if (request.size() <= 1 || breaksLines(request)) return edit;
  const auto header = kt::split(kt::field(request, 1), '&');
  // A count only for a header of three fields.
  const auto n = header.size() == 3 ? wholeNumber(header[2]) : std::nullopt;
  if (!n || *n < 0 || header[0] != "O" || header[1].empty()) return edit;
  const auto lines = entryLines(request, isObjectEntry);
  if (!lines || lines->size() != static_cast<std::size_t>(*n)) return edit;
  const std::string name(header[1]);
  const ValueType type = typeOf ? typeOf(name) : ValueType::None;
  for (const std::string& line : *lines)
    if (!isEntryValue(type, kt::field(line, 1))) return edit;
  edit.name = name;
  edit.accepted = true;
  std::lock_guard lock(timeTableFileMutex());
  const std::string path = filePath(folder, kObjectTimesFile);
  std::string text;
  if (fileExists(path)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return edit;
    bool copying = true;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] == 'O') copying = kt::field(line, 2, '&') != edit.name;
      if (copying) text += line + "\n";
    }
    if (in.bad()) return edit;
  } else if (*n == 0) {
    edit.clearInMemory = true;
    return edit;
  }
  if (*n > 0) {
    text += "O&" + edit.name + "&" + std::to_string(*n) + "\n";
    for (const std::string& line : *lines) text += line + "\n";
  }
  edit.written = replaceFileContents(path, text);
  return edit;
}

bool editPsiTimeTable(const std::string& folder, std::string_view request) {
  return editCountedFile(filePath(folder, kPsiFile), request, isPsiEntry);
}

bool editMacroTimeTable(const std::string& folder, std::string_view request) {
  return editCountedFile(filePath(folder, kMacroTimesFile), request, isMacroEntry);
}

}  // namespace engine::timetables
