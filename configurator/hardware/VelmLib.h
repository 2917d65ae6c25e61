#pragma once
// The communication library libVELMLIB.so, loaded at run time from the
// program folder (else the program folder's "../lib/") with every export
// bound by name. An entry the library lacks stays empty; callers never
// call an empty entry.
#include <string>

#include "platform/UserPort.h"

namespace hardware {

class VelmLib {
 public:
  using ComTaskrunnerFn = int (*)(char* viewList, int execCode, int maxSize, const char* ipTaskrun, int port);
  using TaskRSetObjValueFn = int (*)(int source, int objIdx, const char* value, const char* ipTaskrun,
                                     int port);

  static constexpr const char* kFileName = "libVELMLIB.so";
  static constexpr const char* kExportNames[] = {
      "StartXMLServer",   "StopXMLServer",   "GetSysVal",       "DeviceList",       "GetParamInfo",
      "SetValue",         "GetValue",        "InitInterface",   "ReportValueUsage", "ComTaskrunner",
      "TaskRSetObjValue", "SetParentHandle", "GetInputList",    "GetEventBuffer",   "ReadSerialNumber",
      "Command",          "ExecScript",      "EnoGatewayConfig"};
  static constexpr int kExportCount = sizeof(kExportNames) / sizeof(kExportNames[0]);

  VelmLib() = default;
  ~VelmLib();
  VelmLib(const VelmLib&) = delete;
  VelmLib& operator=(const VelmLib&) = delete;

  // Loads the library; on failure shows "Schwerer Fehler. DLL ... nicht
  // gefunden ..." (no such file) or "... konnte nicht geladen werden ..."
  // and leaves every entry empty. programFolder ends with '/'.
  bool load(const std::string& programFolder, platform::UserPort& port);
  bool loaded() const { return handle_ != nullptr; }
  const std::string& path() const { return path_; }

  // The bound entry of an export by name; nullptr when missing.
  void* entry(const std::string& name) const;
  ComTaskrunnerFn comTaskrunner() const { return comTaskrunner_; }

  // ComTaskrunner with the answer text; -1 (a failed call) when the entry
  // is missing, and then no call is made.
  int callComTaskrunner(int execCode, int maxSize, const std::string& ip, int port,
                        std::string& answer) const;

 private:
  void* handle_ = nullptr;
  std::string path_;
  void* entries_[kExportCount] = {};
  ComTaskrunnerFn comTaskrunner_ = nullptr;
};

}  // namespace hardware
