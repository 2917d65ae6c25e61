/*
 * Turns settings and a web project into the names and text lines that the transfer code sends to
 * the central. Nothing is sent from here: the functions return lines or lists, and the caller
 * reports what was refused.
 */
#include "centralctl/core/CentralFiles.h"

#include <filesystem>

#include "format/TextLines.h"
#include "platform/AtomicFile.h"

namespace centralctl {

bool isSafeRemoteName(const std::string& name) {
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  // Unsigned on purpose: with a signed char, bytes from 0xC0 up would be negative and never pass
  // the last test.
  for (unsigned char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-' || c >= 0xC0;
    if (!ok) return false;
  }
  return true;
}

std::string startFileLine(const std::string& programFile) {
  return std::string("AF=") + kRemoteProgramFolder + programFile;
}

std::vector<std::string> controlConfigLines(const ConnectionConfig& c) {
  std::vector<std::string> lines = {c.localHost ? std::string("I127.0.0.1") : "I" + c.address, "P" + c.port};
  // With obj and macro set but not psim the line is "TO.M"; with none set it is left out.
  if (c.obj || c.psim || c.macro)
    lines.push_back(std::string("T") + (c.obj ? 'O' : '.') + (c.psim ? 'P' : '.') + (c.macro ? 'M' : '.'));
  return lines;
}

WebProject readWebProject(const std::string& project) {
  WebProject w;
  std::string bytes;
  if (platform::readWholeFile(project, bytes) != platform::ReadStatus::Read) return w;
  w.readable = true;
  const std::filesystem::path path(project);
  const std::string folder = path.parent_path().string() + "/";
  const std::string name = path.filename().string();
  const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  // The project goes in first and the user list second; TransferWebSites relies on files[0] being
  // the project.
  w.files.push_back({project, name});
  const std::string users = stem + "_WEBUSERS.USR";
  if (std::filesystem::exists(folder + users)) w.files.push_back({folder + users, users});
  for (const format::TextLine& line : format::splitTextLines(bytes)) {
    if (line.text.rfind("*Site=", 0) != 0) continue;
    // In "Haus.KWS" the line "*Site=Start" gives "Haus_Start.SHT".
    const std::string page = stem + "_" + line.text.substr(6) + ".SHT";
    if (isSafeRemoteName(page))
      w.files.push_back({folder + page, page});
    else
      w.refusedPages.push_back(line.text.substr(6));
  }
  return w;
}

std::string consoleScript(const std::vector<std::string>& lines) {
  if (lines.size() == 1) return lines.front();
  std::string script;
  for (const std::string& l : lines) script += "#" + l;
  return script;
}

}  // namespace centralctl
