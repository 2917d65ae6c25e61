#pragma once
// The FHZ 1000/1300/1350 interface program: one unit on a serial port, LAN
// units as TCP clients, binary telegrams both ways.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "links/core/LinkRuntime.h"
#include "links/core/SlotServer.h"
#include "links/fhz1xxx/FhtQueue.h"
#include "links/fhz1xxx/FhzTelegram.h"
#include "links/fhz1xxx/TelegramParser.h"
#include "platform/SerialPort.h"

namespace links::fhz {

LinkProfile fhz1xxxProfile();

struct Fhz1xxxArgs {
  std::string port;  // serial port name as given
  std::string engineUrl;
};
// Argument 1: the serial port; argument 2: the engine's host, ":" and port
// (127.0.0.1:2110 without it); argument 3 is ignored.
Fhz1xxxArgs parseFhz1xxxArgs(const std::vector<std::string>& args);

// A telegram address goes to the LAN when it begins with a digit or "*".
bool lanAddress(const std::string& address);

struct UnitInfo {
  std::uint32_t serial = 0;
  int fhtCode = 0;
  int firmware = 0;
};

class Fhz1xxxDevice : public DeviceSide, private SlotHandler {
 public:
  static constexpr int kLanEntries = 5;

  Fhz1xxxDevice(LinkRuntime& runtime, std::string portPath);
  ~Fhz1xxxDevice() override;

  // Opens the serial unit: register reads, status polls, unit command 0x96.
  bool openUsb();
  bool usbOpen() const { return usbOpen_; }

  bool start() override;
  void turn(std::int64_t nowMs) override;
  void stop() override;
  int activeSlots() const override;

  void setValue(const std::string& address, const std::string& key, XmlRpc::XmlRpcValue& value);
  // [found, value] of "getValue".
  std::pair<int, int> getValue(const std::string& address, const std::string& key);

  int lanPort() const { return server_.port(); }
  TelegramBuffer& buffer() { return buffer_; }

 private:
  struct LanEntry {
    std::string name;
    UnitInfo info;
    bool active = false;
    bool answered = false;
    std::int64_t lastPollMs = 0;
    std::int64_t registerReadAtMs = -1;
  };

  void onConnect(int slot, const std::string& address) override;
  void onData(int slot, const char* bytes, int count) override;
  void onDisconnect(int slot) override;
  void takeLanBlock(int slot, const std::uint8_t* bytes, std::size_t count);

  // The serial unit; callers hold usbMutex_.
  bool usbWrite(const Bytes& telegram);
  std::optional<Bytes> usbReadTelegram(int waitMs);
  std::optional<Bytes> usbAwait(int waitMs, const std::function<bool(const Bytes&)>& wanted);
  bool usbStatusPoll();
  bool setUpUsb();

  void sendTo(const std::string& interface, const Bytes& telegram);
  void sendLan(const std::string& interface, const Bytes& telegram);
  void processOne(std::int64_t nowMs);
  void deliver(FhzEvents events);
  void minuteWork();
  void lanPolls(std::int64_t nowMs);

  LinkRuntime& runtime_;
  std::string portPath_;
  platform::SerialPort port_;
  std::mutex usbMutex_;
  std::atomic<bool> usbOpen_{false};
  UnitInfo usb_;
  std::int64_t lastUsbWriteMs_ = -1000000;
  std::int64_t usbActivitySecond_ = 0;

  SlotServer server_;
  std::thread thread_;
  mutable std::mutex lanMutex_;
  LanEntry lan_[kLanEntries];
  std::atomic<bool> lanSeen_{false};
  std::int64_t lastLanSendMs_ = -1000000;
  std::mutex lanSendMutex_;

  TelegramBuffer buffer_;
  std::int64_t bufferSinceMs_ = -1;
  TelegramParser parser_;  // main thread
  std::mutex fhtMutex_;    // the queue: XML-RPC and main thread
  FhtQueue fht_;

  std::int64_t startMinute_ = -1, lastMinute_ = -1;
  bool unitSeen_ = false;
};

class xmlGetValue : public XmlRpc::XmlRpcServerMethod {
 public:
  xmlGetValue(XmlRpc::XmlRpcServer* server, Fhz1xxxDevice& device)
      : XmlRpcServerMethod("getValue", server), device_(device) {}
  void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;

 private:
  Fhz1xxxDevice& device_;
};

int runFhz1xxxLink(const std::vector<std::string>& args);

}  // namespace links::fhz
