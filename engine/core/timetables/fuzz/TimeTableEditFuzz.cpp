// Feeds arbitrary bytes as a client's edit request for each of the three
// time-table files: a refused request leaves the file as it was; a taken
// one leaves a file whose every count matches the entry lines behind it.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/program/KeyText.h"
#include "engine/core/timetables/TimeTableEdits.h"
#include "engine/core/timetables/TimeTableFiles.h"

namespace {

namespace tt = engine::timetables;

// A folder of its own, removed when the run ends.
struct Folder {
  Folder() {
    char tmpl[] = "/tmp/orv-timetable-edit-XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    path = std::string(tmpl) + "/";
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

const std::string& folder() {
  static const Folder f;
  return f.path;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// A taken edit with entries ends the file with the object's block: its
// header and exactly the entries it counts.
void checkObjectFile(const std::string& text, const std::string& name) {
  const auto ls = lines(text);
  std::size_t header = ls.size();
  for (std::size_t i = 0; i < ls.size(); ++i)
    if (ls[i].rfind("O&", 0) == 0) header = i;
  if (header == ls.size() || engine::keytext::field(ls[header], 2, '&') != name) std::abort();
  const auto n = engine::keytext::toInt(engine::keytext::field(ls[header], 3, '&'));
  if (static_cast<std::int64_t>(ls.size() - header - 1) != n) std::abort();
}

void checkCountedFile(const std::string& text) {
  const auto ls = lines(text);
  if (ls.empty() || engine::keytext::toInt(ls[0]) != static_cast<std::int32_t>(ls.size() - 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string request(reinterpret_cast<const char*>(data), size);
  const std::string objects = folder() + tt::kObjectTimesFile;
  const std::string base = "O&LICHT&1\n1;62;25200;0\nO&ROLLO&1\n2;65;28800;0\n";
  write(objects, base);
  const tt::ObjectEdit edit = tt::editObjectTimeTable(folder(), request);
  const std::string after = readAll(objects);
  if (!edit.accepted && after != base) std::abort();
  if (edit.accepted) {
    namespace kt = engine::keytext;
    if (kt::toInt(kt::field(kt::field(request, 1), 3, '&')) > 0) {
      checkObjectFile(after, edit.name);
    } else {
      for (const std::string& l : lines(after))
        if (l.rfind("O&" + edit.name + "&", 0) == 0) std::abort();
    }
  }

  for (const char* name : {tt::kPsiFile, tt::kMacroTimesFile}) {
    const std::string path = folder() + name;
    const std::string old = name == tt::kPsiFile ? "1\n127;1;2;LICHT;1;0;0\n" : "1\n127;3600;MAKRO\n";
    write(path, old);
    const bool changed = name == tt::kPsiFile ? tt::editPsiTimeTable(folder(), request)
                                              : tt::editMacroTimeTable(folder(), request);
    if (::access(path.c_str(), F_OK) != 0) continue;  // deleted by a count below 1
    const std::string now = readAll(path);
    if (!changed && now != old) std::abort();
    checkCountedFile(now);
  }
  return 0;
}
