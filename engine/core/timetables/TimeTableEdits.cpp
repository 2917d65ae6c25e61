#include "engine/core/timetables/TimeTableEdits.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <vector>

#include "engine/core/FileReplace.h"
#include "engine/core/program/KeyText.h"
#include "engine/core/timetables/TimeTableFiles.h"

namespace engine::timetables {

namespace kt = keytext;

namespace {

// Entries are fields 2 to 999 of the request, up to the first empty one.
constexpr std::size_t kLastEntryField = 999;

// A line break inside a request would add lines of its own to the file.
bool breaksLines(std::string_view request) {
  return request.find_first_of("\r\n") != std::string_view::npos;
}

std::vector<std::string> entryLines(std::string_view request) {
  const auto fields = kt::split(request, ';');
  std::vector<std::string> lines;
  for (std::size_t k = 2; k <= kLastEntryField && k <= fields.size(); ++k) {
    if (fields[k - 1].empty()) break;
    std::string line(fields[k - 1]);
    std::replace(line.begin(), line.end(), '&', ';');
    lines.push_back(std::move(line));
  }
  return lines;
}

// The count written is never below the lines that follow it.
std::string countText(std::int32_t n, std::size_t lines) {
  return std::to_string(std::max<std::int64_t>(n, static_cast<std::int64_t>(lines)));
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool editCountedFile(const std::string& path, std::string_view request) {
  if (breaksLines(request)) return false;
  const std::int32_t n = request.size() >= 2 ? kt::toInt(kt::field(request, 1)) : 0;
  std::lock_guard lock(timeTableFileMutex());
  if (n < 1) return ::unlink(path.c_str()) == 0;
  const std::vector<std::string> lines = entryLines(request);
  std::string text = countText(n, lines.size()) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return replaceFileContents(path, text);
}

}  // namespace

ObjectEdit editObjectTimeTable(const std::string& folder, std::string_view request) {
  ObjectEdit edit;
  if (breaksLines(request)) return edit;
  std::int32_t n = 0;
  if (request.size() > 1) {
    const std::string_view header = kt::field(request, 1);
    edit.name = std::string(kt::field(header, 2, '&'));
    n = kt::toInt(kt::field(header, 3, '&'));
  }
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
  } else if (n <= 0) {
    edit.clearInMemory = true;
    return edit;
  }
  if (n > 0) {
    const std::vector<std::string> lines = entryLines(request);
    text += "O&" + edit.name + "&" + countText(n, lines.size()) + "\n";
    for (const std::string& line : lines) text += line + "\n";
  }
  edit.written = replaceFileContents(path, text);
  return edit;
}

bool editPsiTimeTable(const std::string& folder, std::string_view request) {
  return editCountedFile(filePath(folder, kPsiFile), request);
}

bool editMacroTimeTable(const std::string& folder, std::string_view request) {
  return editCountedFile(filePath(folder, kMacroTimesFile), request);
}

}  // namespace engine::timetables
