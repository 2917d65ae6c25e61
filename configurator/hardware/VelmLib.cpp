#include "configurator/hardware/VelmLib.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace hardware {

VelmLib::~VelmLib() {
  if (handle_) ::dlclose(handle_);
}

bool VelmLib::load(const std::string& programFolder, platform::UserPort& port) {
  std::error_code ec;
  path_ = programFolder + kFileName;
  if (!std::filesystem::exists(path_, ec)) {
    const std::string alt = programFolder + "../lib/" + kFileName;
    if (std::filesystem::exists(alt, ec)) path_ = alt;
  }
  if (!std::filesystem::exists(path_, ec)) {
    port.error("Schwerer Fehler. DLL " + path_ + " nicht gefunden. Programm bitte beenden");
    return false;
  }
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    port.error("Schwerer Fehler. DLL " + path_ + " konnte nicht geladen werden. Programm bitte beenden");
    return false;
  }
  for (int i = 0; i < kExportCount; ++i) entries_[i] = ::dlsym(handle_, kExportNames[i]);
  comTaskrunner_ = reinterpret_cast<ComTaskrunnerFn>(entry("ComTaskrunner"));
  return true;
}

void* VelmLib::entry(const std::string& name) const {
  for (int i = 0; i < kExportCount; ++i)
    if (name == kExportNames[i]) return entries_[i];
  return nullptr;
}

int VelmLib::callComTaskrunner(int execCode, int maxSize, const std::string& ip, int port,
                               std::string& answer) const {
  answer.clear();
  if (!comTaskrunner_ || maxSize <= 0) return -1;
  std::vector<char> buffer(static_cast<std::size_t>(maxSize) + 1, '\0');
  const int r = comTaskrunner_(buffer.data(), execCode, maxSize, ip.c_str(), port);
  buffer[static_cast<std::size_t>(maxSize)] = '\0';
  if (r == 1 || r == -2) answer = buffer.data();
  return r;
}

}  // namespace hardware
