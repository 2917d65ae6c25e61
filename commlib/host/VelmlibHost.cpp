/*
 * Finds the shared library, loads it and turns its symbols into typed function pointers. Loading
 * works on a local handle and table and changes the members only once all required names are
 * found, so a failed load leaves an earlier library in use.
 */
#include "commlib/host/VelmlibHost.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace commlib::host {

namespace {

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// F comes from the slot, so nothing checks the signature: the fields of VelmlibExports must match
// the C declarations. A name outside kExportNames leaves the slot as it was.
template <typename F>
void bind(void* const* entries, const char* name, F& slot) {
  for (int i = 0; i < kExportCount; ++i)
    if (std::string(kExportNames[i]) == name) slot = reinterpret_cast<F>(entries[i]);
}

}  // namespace

std::string FindVelmlib(const std::string& programDir) {
  std::string dir = programDir;
  // "/opt/app" becomes "/opt/app/", tried before "/opt/app/../lib/". An empty folder stays empty
  // and searches relative to the working directory.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  for (const std::string& path : {dir + kLibraryFile, dir + "../lib/" + kLibraryFile})
    if (isFile(path)) return path;
  return std::string();
}

VelmlibLibrary::~VelmlibLibrary() {
  // Pointers taken from exports() or entry() must not be called after this.
  if (handle_ != nullptr) ::dlclose(handle_);
}

VelmlibLibrary::Status VelmlibLibrary::load(const std::string& path,
                                            std::initializer_list<const char*> required) {
  if (path.empty() || !isFile(path)) return Status::NotFound;
  // RTLD_NOW makes unresolved functions fail here rather than at a later call.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return Status::LoadFailed;
  void* entries[kExportCount] = {};
  for (int i = 0; i < kExportCount; ++i) entries[i] = ::dlsym(handle, kExportNames[i]);
  for (const char* name : required) {
    // Stays false for a name outside kExportNames too, so requiring such a name fails the load.
    bool found = false;
    for (int i = 0; i < kExportCount; ++i)
      if (std::string(kExportNames[i]) == name) found = entries[i] != nullptr;
    if (!found) {
      ::dlclose(handle);
      return Status::LoadFailed;
    }
  }
  VelmlibExports e;
  bind(entries, "StartXMLServer", e.StartXMLServer);
  bind(entries, "StopXMLServer", e.StopXMLServer);
  bind(entries, "SetParentHandle", e.SetParentHandle);
  bind(entries, "GetInputList", e.GetInputList);
  bind(entries, "GetEventBuffer", e.GetEventBuffer);
  bind(entries, "GetSysVal", e.GetSysVal);
  bind(entries, "DeviceList", e.DeviceList);
  bind(entries, "GetParamInfo", e.GetParamInfo);
  bind(entries, "SetValue", e.SetValue);
  bind(entries, "GetValue", e.GetValue);
  bind(entries, "InitInterface", e.InitInterface);
  bind(entries, "ReportValueUsage", e.ReportValueUsage);
  bind(entries, "ComTaskrunner", e.ComTaskrunner);
  bind(entries, "TaskRSetObjValue", e.TaskRSetObjValue);
  bind(entries, "ReadSerialNumber", e.ReadSerialNumber);
  bind(entries, "Command", e.Command);
  bind(entries, "ExecScript", e.ExecScript);
  bind(entries, "EnoGatewayConfig", e.EnoGatewayConfig);
  // The old handle is closed only after the new one is open, so reloading the same file does not
  // unload it in between. Pointers copied from the old exports may be dead afterwards.
  if (handle_ != nullptr) ::dlclose(handle_);
  handle_ = handle;
  exports_ = e;
  for (int i = 0; i < kExportCount; ++i) entries_[i] = entries[i];
  return Status::Loaded;
}

void* VelmlibLibrary::entry(const std::string& name) const {
  for (int i = 0; i < kExportCount; ++i)
    if (name == kExportNames[i]) return entries_[i];
  // Also the answer for a name outside the table.
  return nullptr;
}

}  // namespace commlib::host
