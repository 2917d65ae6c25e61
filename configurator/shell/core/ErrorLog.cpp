// Unhandled exceptions and the error log.
#include <cstdio>
#include <fstream>

#include "configurator/shell/core/Shell.h"

namespace shell {

// Only builds the text, with a fixed module name; AppException uses CurrentModuleName and also
// shows and logs its text.
std::string Shell::exceptionText(const std::string& className, const std::string& message) {
  return "Laufzeitfehler in Modul Definitions \r\n Klasse:" + className + "->\r\n" + message;
}

void Shell::AppException(const std::string& className, const std::string& message) {
  WriteErrorLog("Laufzeitfehler in Modul " + CurrentModuleName + " \r\n Klasse:" + className + "->\r\n" +
                message);
}

std::string Shell::stamp() const {
  const platform::CivilTime t = x_.clock->localTimeOf(x_.clock->utcNow());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                t.second);
  return buf;
}

// The user sees the text first, so a log file that cannot be opened loses only the file, not the
// message.
void Shell::WriteErrorLog(const std::string& text) {
  x_.port->information(text);
  const std::string now = stamp();
  std::string fileStamp = now;
  // Makes the stamp fit for a file name: "07:09:02" becomes "07_09_02". The line inside the file
  // keeps the colons.
  for (char& c : fileStamp)
    if (c == ':' || c == '/') c = '_';
  std::ofstream out(p_.DataFolder + "/MsgError_" + fileStamp + ".log", std::ios::binary | std::ios::trunc);
  if (!out) return;
  const auto& list = p_.SysMsgList;
  // Puts the last five messages before the error: with 8 entries it starts at index 3, with five
  // or fewer at 0.
  for (std::size_t i = list.size() > 5 ? list.size() - 5 : 0; i < list.size(); ++i) out << list[i] << "\r\n";
  out << now << " >" << text << "\r\n";
  out.flush();
}

}  // namespace shell
