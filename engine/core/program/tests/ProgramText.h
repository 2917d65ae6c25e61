#pragma once
// Small program files for the loader tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/program/ProgramReader.h"

namespace engine::testing {

inline constexpr std::string_view kVersionLine = "; 2.1 R201026  / 01.02.2026-10:00:00";

// Plain program file: the version line, the lines, and "@END" when end.
inline std::string programText(const std::vector<std::string>& lines, bool end = true) {
  std::string text(kVersionLine);
  text += "\r\n";
  for (const std::string& l : lines) text += l + "\r\n";
  if (end) text += "@END\r\n";
  return text;
}

inline ProgramLoad load(const std::vector<std::string>& lines, bool end = true) {
  return readProgramText(programText(lines, end), EngineConfig{}, 3600);
}

// A file of one object (index 0) with these lines in its section, and
// variables 0 .. vars - 1 without keys.
inline std::vector<std::string> oneObject(const std::vector<std::string>& objectLines, int vars = 0) {
  std::vector<std::string> out{"@INIT", "VARCNT=" + std::to_string(vars), "OBJCNT=1", "DEVCNT=1", "OBJTIC=1"};
  for (int i = 0; i < vars; ++i) out.push_back("@VAR=" + std::to_string(i));
  out.push_back("@OBJECT=0");
  out.insert(out.end(), objectLines.begin(), objectLines.end());
  out.push_back("@ENDOBJ");
  return out;
}

}  // namespace engine::testing
