#pragma once
// The configuration program's view of the communication library: one call
// per export, texts and buffers as std::string. An export the library
// lacks is never called; its call answers kUnbound as a failed connection.
#include <cstdint>
#include <string>

#include "configurator/hardware/core/ListText.h"

namespace hardware {

class CommLib {
 public:
  static constexpr int kUnbound = -1;
  // Buffer sizes of the call sites.
  static constexpr int kSerialBuffer = 64;
  static constexpr int kEventBuffer = 32535;

  virtual ~CommLib() = default;
  // Whether the export name is bound.
  virtual bool bound(const char* name) const = 0;

  virtual int StartXMLServer(int port) = 0;
  virtual void StopXMLServer() = 0;
  virtual void SetParentHandle(std::intptr_t handle, unsigned message) = 0;
  // 1 with the event text in text, else 0 and text empty.
  virtual int GetEventBuffer(std::string& text) = 0;
  virtual int InitInterface(const std::string& url, const std::string& id, const std::string& host,
                            int port) = 0;
  virtual int ReportValueUsage(const std::string& address, const std::string& key, int count,
                               const std::string& host, int port) = 0;
  // list: the reply's text (or "ERROR: ..."); size the caller's buffer.
  virtual int DeviceList(ListText& list, int size, int flag, const std::string& host, int port) = 0;
  virtual int ReadSerialNumber(int number, std::string& buffer, const std::string& host, int port) = 0;
  virtual int Command(const std::string& word, const std::string& host, int port) = 0;
  virtual int EnoGatewayConfig(const std::string& gateway, const std::string& receiver, int flag) = 0;
  // "setValue" [address, key, value typed by type]: 0, or -1 / -2.
  virtual int SetValue(const std::string& /*address*/, const std::string& /*key*/,
                       const std::string& /*value*/, int /*type*/, const std::string& /*host*/,
                       int /*port*/) {
    return kUnbound;
  }
  // "getValue" [buffer's text, key]: 0 with the answer's text form in
  // buffer (at most 128 bytes), or -1 / -2.
  virtual int GetValue(std::string& /*buffer*/, const std::string& /*key*/, const std::string& /*host*/,
                       int /*port*/) {
    return kUnbound;
  }

  // The method named in method, [address, key]: 0 with the reply's text in
  // method (at most kParamInfoBuffer bytes), -1 no answer, -2 a fault, -3
  // the reply does not fit.
  static constexpr int kParamInfoBuffer = 8000;
  virtual int GetParamInfo(std::string& /*method*/, const std::string& /*address*/,
                           const std::string& /*key*/, const std::string& /*host*/, int /*port*/) {
    return kUnbound;
  }
};

}  // namespace hardware
