#pragma once
// The files the control program puts on the central beside the program
// file: the engine's start file "TASKRN.CFG", the connection configuration
// "CTLTASKRN.CFG", the pages of a web project, and the console's script.
#include <string>
#include <vector>

namespace centralctl {

inline constexpr const char* kRemoteProgramFolder = "/usr/local/Orvantium/";
inline constexpr const char* kRemoteWebFolder = "/usr/local/tkwebserver/";

// A file or page name that may go into a remote path or a shell command on
// the central: letters (also 8-bit ones), digits, ".", "_" and "-", not
// beginning with "." or "-". Everything else (blanks, "/", "\", quotes,
// ";", "$", "*" …) is refused before anything is sent.
bool isSafeRemoteName(const std::string& name);

std::string startFileLine(const std::string& programFile);

struct ConnectionConfig {
  bool localHost = false;
  std::string address, port;
  bool obj = true, psim = true, macro = true;
};
// Two lines, and the "T" line when a box is checked.
std::vector<std::string> controlConfigLines(const ConnectionConfig& c);

struct WebUpload {
  std::string localPath, remoteName;
};
struct WebProject {
  std::vector<WebUpload> files;           // project, user list (when present), pages
  std::vector<std::string> refusedPages;  // page names that are not safe
  bool readable = false;
};
// project: the ".KWS" file's path; its pages are its "*Site=" lines.
WebProject readWebProject(const std::string& project);

// One line as it is; several joined, each after a "#".
std::string consoleScript(const std::vector<std::string>& lines);

}  // namespace centralctl
