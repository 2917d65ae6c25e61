// The line-by-line upload of EngineControl.
#include <cstdio>
#include <memory>

#include "centralctl/core/EngineControl.h"

namespace centralctl {

using XmlRpc::XmlRpcValue;

namespace {

constexpr const char* kSevere = "Schwerer Fehler bei der Dateiübertragung.";

// Unlike integerOf, this does not parse text: an answer that is not an integer gives 0 and so
// counts as accepted.
int integerAnswer(const XmlRpcValue& v) {
  return v.getType() == XmlRpcValue::TypeInt ? static_cast<const int&>(v) : 0;
}

}  // namespace

int EngineControl::rcvfile(const XmlRpcValue& params, bool boxOnRefusal) {
  XmlRpcValue answer;
  switch (call(at_.controlPort, "rcvfile", params, answer)) {
    case Outcome::NoConnection:
      error("Keine Verbindung zur Zentrale");
      return -2;
    case Outcome::Fault:
      error(kSevere);
      return -2;
    case Outcome::Answer:
      break;
  }
  if (integerAnswer(answer) < 0) {
    // Only the box for a refusal can be suppressed; connection failures and faults are shown
    // regardless.
    if (boxOnRefusal) error(kSevere);
    return -1;
  }
  return 1;
}

int EngineControl::RcvFileStart(const std::string& remotePath) {
  XmlRpcValue params;
  params[0] = 0;
  params[1] = "N";
  params[2] = remotePath;
  return rcvfile(params, !quietStartFailure);
}

int EngineControl::RcvFileLines(int lastIndex) {
  XmlRpcValue params;
  // The count goes first: lastIndex 10 sends 11 followed by lineBuffer[0] to lineBuffer[10].
  // lineBuffer must hold at least that many entries.
  params[0] = lastIndex + 1;
  for (int i = 0; i <= lastIndex; ++i) params[i + 1] = lineBuffer[static_cast<std::size_t>(i)];
  return rcvfile(params, true);
}

int EngineControl::RcvFileEnd() {
  XmlRpcValue params;
  params[0] = 0;
  params[1] = "E";
  return rcvfile(params, true);
}

int EngineControl::SendFileByRpc(const std::string& localPath, const std::string& remoteName,
                                 const std::string& remoteFolder) {
  // "/tmp" and "/tmp/" lead to the same path, and an empty folder gives "/" plus the name.
  const std::string remotePath =
      remoteFolder + (!remoteFolder.empty() && remoteFolder.back() == '/' ? "" : "/") + remoteName;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(localPath.c_str(), "rb"), &std::fclose);
  if (!file) {
    error(("Fehler beim Öffnen der Datei " + localPath).c_str());
    return -2;
  }
  char buf[4096];
  // An empty file ends here as a success, before any call to the central.
  if (!std::fgets(buf, sizeof buf, file.get())) return 1;
  int r = RcvFileStart(remotePath);
  if (r < 0) return r;
  lineBuffer.assign(32, std::string());
  int index = -1;
  int failed = 0;
  bool more = true;
  while (more && r >= 0) {
    // A line of 5000 bytes arrives in two pieces and is sent as two lines of 4095 and 905 bytes.
    std::string line(buf);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lineBuffer[static_cast<std::size_t>(++index)] = line;
    // Eleven lines fill a batch: 25 lines go out as 11, 11 and, after the loop, 3.
    if (index > 9) {
      r = RcvFileLines(index);
      if (r < 0 && !failed) failed = r;
      index = -1;
    }
    more = std::fgets(buf, sizeof buf, file.get()) != nullptr;
  }
  if (index >= 0 && r >= 0) {
    r = RcvFileLines(index);
    if (r < 0 && !failed) failed = r;
  }
  // The end call is sent even after a failed batch, but the batch's failure takes precedence in
  // the result.
  const int e = RcvFileEnd();
  return failed ? failed : e;
}

int EngineControl::SendLines(const std::string& remoteName, const std::vector<std::string>& lines) {
  const int r = RcvFileStart(remoteName);
  if (r < 0) return r;
  lineBuffer = lines;
  // All lines go in one batch, without the splitting of SendFileByRpc.
  const int result = RcvFileLines(static_cast<int>(lines.size()) - 1);
  RcvFileEnd();
  return result;
}

}  // namespace centralctl
