#pragma once
// The communication library libVELMLIB.so, loaded at run time from the
// program folder (else the program folder's "../lib/") with every export
// bound by name. An entry the library lacks stays empty; callers never
// call an empty entry.
#include <string>

#include "commlib/host/VelmlibHost.h"
#include "configurator/hardware/core/CommLib.h"
#include "platform/UserPort.h"

namespace hardware {

class VelmLib : public CommLib {
 public:
  using ComTaskrunnerFn = int (*)(char* viewList, int execCode, int maxSize, const char* ipTaskrun, int port);

  static constexpr const char* kFileName = commlib::host::kLibraryFile;

  VelmLib() = default;
  VelmLib(const VelmLib&) = delete;
  VelmLib& operator=(const VelmLib&) = delete;

  // Loads the library; on failure shows "Schwerer Fehler. DLL ... nicht
  // gefunden ..." (no such file) or "... konnte nicht geladen werden ..."
  // and leaves every entry empty. programFolder ends with '/'.
  bool load(const std::string& programFolder, platform::UserPort& port);
  bool loaded() const { return library_.loaded(); }
  // The path tried last (shown in the messages).
  const std::string& path() const { return path_; }
  // False when the file was missing: the hardware window then closes.
  bool found() const { return found_; }

  // The bound entry of an export by name; nullptr when missing.
  void* entry(const std::string& name) const { return library_.entry(name); }
  ComTaskrunnerFn comTaskrunner() const { return library_.exports().ComTaskrunner; }

  // ComTaskrunner with the answer text; -1 (a failed call) when the entry
  // is missing, and then no call is made.
  int callComTaskrunner(int execCode, int maxSize, const std::string& ip, int port,
                        std::string& answer) const;

  bool bound(const char* name) const override { return entry(name) != nullptr; }
  int StartXMLServer(int port) override;
  void StopXMLServer() override;
  void SetParentHandle(std::intptr_t handle, unsigned message) override;
  int GetEventBuffer(std::string& text) override;
  int InitInterface(const std::string& url, const std::string& id, const std::string& host,
                    int port) override;
  int ReportValueUsage(const std::string& address, const std::string& key, int count, const std::string& host,
                       int port) override;
  int DeviceList(ListText& list, int size, int flag, const std::string& host, int port) override;
  int ReadSerialNumber(int number, std::string& buffer, const std::string& host, int port) override;
  int Command(const std::string& word, const std::string& host, int port) override;
  int EnoGatewayConfig(const std::string& gateway, const std::string& receiver, int flag) override;
  int SetValue(const std::string& address, const std::string& key, const std::string& value, int type,
               const std::string& host, int port) override;
  int GetValue(std::string& buffer, const std::string& key, const std::string& host, int port) override;
  int GetParamInfo(std::string& method, const std::string& address, const std::string& key,
                   const std::string& host, int port) override;

 private:
  const commlib::host::VelmlibExports& e() const { return library_.exports(); }

  commlib::host::VelmlibLibrary library_;
  std::string path_;
  bool found_ = true;
};

}  // namespace hardware
