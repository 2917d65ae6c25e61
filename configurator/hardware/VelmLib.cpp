/*
 * Passes each call to the library entry bound under its name, turning strings into C strings on
 * the way in and filled char buffers into strings on the way out. load comes first, as the entries
 * stay empty until it succeeds. An empty entry is not called: the caller then gets -1, 0 or
 * kUnbound, depending on the method. Output buffers start zero-filled, so a text the library
 * leaves unterminated still ends at the first untouched byte.
 */
#include "configurator/hardware/VelmLib.h"

#include <cstring>
#include <vector>

#include "commlib/Velmlib.h"
#include "platform/PageBlock.h"

namespace hardware {

// GetParamInfo hands the library a buffer of kParamInfoBuffer bytes; if the two constants drift
// apart, the build stops here.
static_assert(CommLib::kParamInfoBuffer == VELM_PARAMINFO_BUFFER);

namespace {

// The text in a buffer the library filled, up to its zero byte.
std::string textOf(const std::vector<char>& buffer) {
  // strnlen stops at the buffer's end, so a buffer filled without a zero byte is not read past.
  return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

}  // namespace

bool VelmLib::load(const std::string& programFolder, platform::UserPort& port) {
  std::string found = commlib::host::FindVelmlib(programFolder);
  // With nothing found, path_ still names the place in the program folder, so the message can show
  // a full path.
  path_ = found.empty() ? programFolder + kFileName : found;
  switch (library_.load(found)) {
    case commlib::host::VelmlibLibrary::Status::NotFound:
      // Only a missing file clears found_. A file that exists but does not load leaves it true,
      // which keeps the two failures apart for the caller.
      found_ = false;
      port.error("Schwerer Fehler. DLL " + path_ + " nicht gefunden. Programm bitte beenden");
      return false;
    case commlib::host::VelmlibLibrary::Status::LoadFailed:
      port.error("Schwerer Fehler. DLL " + path_ + " konnte nicht geladen werden. Programm bitte beenden");
      return false;
    case commlib::host::VelmlibLibrary::Status::Loaded:
      break;
  }
  return true;
}

int VelmLib::callComTaskrunner(int execCode, int maxSize, const std::string& ip, int port,
                               std::string& answer) const {
  answer.clear();
  // The size check comes before the buffer is made, as a negative size would turn into a huge one
  // in the cast.
  if (!e().ComTaskrunner || maxSize <= 0) return -1;
  // One byte more than the library is told of: for maxSize 100 the buffer has 101 bytes, and the
  // closing zero at index 100 costs no answer text.
  std::vector<char> buffer(static_cast<std::size_t>(maxSize) + 1, '\0');
  const int r = e().ComTaskrunner(buffer.data(), execCode, maxSize, ip.c_str(), port);
  buffer[static_cast<std::size_t>(maxSize)] = '\0';
  // Only results 1 and -2 hand over a text; for others the answer stays empty and the caller has
  // just the code.
  if (r == 1 || r == -2) answer = buffer.data();
  return r;
}

int VelmLib::StartXMLServer(int port) {
  return e().StartXMLServer ? e().StartXMLServer(port) : 0;
}

void VelmLib::StopXMLServer() {
  if (e().StopXMLServer) e().StopXMLServer();
}

void VelmLib::SetParentHandle(std::intptr_t handle, unsigned message) {
  if (e().SetParentHandle) e().SetParentHandle(handle, message);
}

int VelmLib::GetEventBuffer(std::string& text) {
  text.clear();
  if (!e().GetEventBuffer) return 0;
  std::vector<char> buffer(kEventBuffer, '\0');
  const int r = e().GetEventBuffer(buffer.data());
  // The buffer counts only when the result is positive; with 0 or less the text stays empty.
  if (r > 0) text = textOf(buffer);
  return r;
}

int VelmLib::InitInterface(const std::string& url, const std::string& id, const std::string& host, int port) {
  if (!e().InitInterface) return kUnbound;
  return e().InitInterface(url.c_str(), id.c_str(), host.c_str(), port);
}

int VelmLib::ReportValueUsage(const std::string& address, const std::string& key, int count,
                              const std::string& host, int port) {
  if (!e().ReportValueUsage) return kUnbound;
  return e().ReportValueUsage(address.c_str(), key.c_str(), count, host.c_str(), port);
}

int VelmLib::DeviceList(ListText& list, int size, int flag, const std::string& host, int port) {
  // Cleared before the checks, so a kUnbound result does not leave an earlier list behind.
  list.clear();
  if (!e().DeviceList || size <= 0) return kUnbound;
  // The caller's size is a bound (up to 32 MB): the library writes only the
  // list's text into it, and only the pages written are ever touched.
  if (!list.makeRoom(static_cast<std::size_t>(size))) return kUnbound;
  const int r = e().DeviceList(list.room(), size, flag, host.c_str(), port);
  // Taken whatever r is, so a failed call can still leave text in the list; callers go by the
  // result.
  list.takeWritten();
  return r;
}

int VelmLib::ReadSerialNumber(int number, std::string& buffer, const std::string& host, int port) {
  buffer.clear();
  if (!e().ReadSerialNumber) return kUnbound;
  std::vector<char> b(kSerialBuffer, '\0');
  const int r = e().ReadSerialNumber(number, b.data(), host.c_str(), port);
  // Also taken whatever r is, unlike GetParamInfo, which drops the text on failure.
  buffer = textOf(b);
  return r;
}

int VelmLib::Command(const std::string& word, const std::string& host, int port) {
  if (!e().Command) return kUnbound;
  return e().Command(word.c_str(), host.c_str(), port);
}

int VelmLib::EnoGatewayConfig(const std::string& gateway, const std::string& receiver, int flag) {
  if (!e().EnoGatewayConfig) return kUnbound;
  return e().EnoGatewayConfig(gateway.c_str(), receiver.c_str(), flag);
}

int VelmLib::SetValue(const std::string& address, const std::string& key, const std::string& value, int type,
                      const std::string& host, int port) {
  if (!e().SetValue) return kUnbound;
  return e().SetValue(address.c_str(), key.c_str(), value.c_str(), type, host.c_str(), port);
}

// buffer is both input and output: its text goes to the library and is replaced by what comes
// back. With the entry missing it keeps its old text.
int VelmLib::GetValue(std::string& buffer, const std::string& key, const std::string& host, int port) {
  if (!e().GetValue) return kUnbound;
  std::vector<char> b(128, '\0');
  // string::copy adds no zero byte. Copying at most 127 of the 128 bytes leaves the last one zero
  // as the end; longer input is cut there.
  buffer.copy(b.data(), b.size() - 1);
  const int r = e().GetValue(b.data(), key.c_str(), host.c_str(), port);
  buffer = textOf(b);
  return r;
}

int VelmLib::GetParamInfo(std::string& method, const std::string& address, const std::string& key,
                          const std::string& host, int port) {
  // method is input and output too, but a text that does not fit with its zero byte is refused
  // instead of cut, and method is then left as it was.
  if (!e().GetParamInfo || method.size() >= static_cast<std::size_t>(kParamInfoBuffer)) return kUnbound;
  std::vector<char> b(kParamInfoBuffer, '\0');
  method.copy(b.data(), method.size());
  const int r = e().GetParamInfo(b.data(), address.c_str(), key.c_str(), host.c_str(), port);
  // After a call that was made, any result but 0 empties method, so the input is not mistaken for
  // an answer.
  method = r == 0 ? textOf(b) : std::string();
  return r;
}

}  // namespace hardware
