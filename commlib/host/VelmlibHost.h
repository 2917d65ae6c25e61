#pragma once
// The host's side of libVELMLIB.so: found beside the program (else in the
// program folder's ../lib/), loaded with dlopen and every export bound by
// name. A missing export leaves its entry empty; callers never call an
// empty entry. No Qt: the configuration program and Panorel share it.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace commlib::host {

inline constexpr const char* kLibraryFile = "libVELMLIB.so";

struct VelmlibExports {
  int (*StartXMLServer)(int) = nullptr;
  void (*StopXMLServer)() = nullptr;
  std::intptr_t (*SetParentHandle)(std::intptr_t, unsigned) = nullptr;
  int (*GetInputList)(char*, int) = nullptr;
  int (*GetEventBuffer)(char*) = nullptr;
  int (*GetSysVal)(const char*, const char*, const char*, int) = nullptr;
  int (*DeviceList)(char*, int, int, const char*, int) = nullptr;
  int (*GetParamInfo)(char*, const char*, const char*, const char*, int) = nullptr;
  int (*SetValue)(const char*, const char*, const char*, int, const char*, int) = nullptr;
  int (*GetValue)(char*, const char*, const char*, int) = nullptr;
  int (*InitInterface)(const char*, const char*, const char*, int) = nullptr;
  int (*ReportValueUsage)(const char*, const char*, int, const char*, int) = nullptr;
  int (*ComTaskrunner)(char*, int, int, const char*, int) = nullptr;
  int (*TaskRSetObjValue)(int, int, const char*, const char*, int) = nullptr;
  int (*ReadSerialNumber)(int, char*, const char*, int) = nullptr;
  int (*Command)(const char*, const char*, int) = nullptr;
  int (*ExecScript)(const char*, const char*, int) = nullptr;
  int (*EnoGatewayConfig)(const char*, const char*, int) = nullptr;
};

// The export names in the order they are bound.
inline constexpr const char* kExportNames[] = {
    "GetSysVal",        "DeviceList",       "InitInterface",   "GetParamInfo",    "SetValue",
    "GetValue",         "StartXMLServer",   "StopXMLServer",   "SetParentHandle", "GetEventBuffer",
    "ReportValueUsage", "ReadSerialNumber", "ComTaskrunner",   "Command",         "ExecScript",
    "EnoGatewayConfig", "GetInputList",     "TaskRSetObjValue"};
inline constexpr int kExportCount = sizeof(kExportNames) / sizeof(kExportNames[0]);

// The library's path in programDir, else programDir + "../lib/"; empty
// when neither exists.
std::string FindVelmlib(const std::string& programDir);

class VelmlibLibrary {
 public:
  enum class Status { Loaded, NotFound, LoadFailed };
  VelmlibLibrary() = default;
  ~VelmlibLibrary();
  VelmlibLibrary(const VelmlibLibrary&) = delete;
  VelmlibLibrary& operator=(const VelmlibLibrary&) = delete;

  // Loads the file and binds every export it has. A name of required that
  // the library lacks counts as a failed load: nothing stays bound.
  Status load(const std::string& path, std::initializer_list<const char*> required = {});
  bool loaded() const { return handle_ != nullptr; }
  const VelmlibExports& exports() const { return exports_; }
  // The bound entry of an export by name; nullptr when missing.
  void* entry(const std::string& name) const;

 private:
  void* handle_ = nullptr;
  VelmlibExports exports_;
  void* entries_[kExportCount] = {};
};

}  // namespace commlib::host
