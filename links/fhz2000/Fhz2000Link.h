#pragma once
// The FHZ 2000 interface program: units sign on over TCP and send text
// lines; the engine's "setValue" calls go back to them as text telegrams.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "links/core/LinkRuntime.h"
#include "links/core/SlotServer.h"
#include "links/fhz2000/DebugLog.h"
#include "links/fhz2000/FhzCommands.h"
#include "links/fhz2000/FhzLineAssembler.h"
#include "links/fhz2000/FhzLineParser.h"

namespace links::fhz {

LinkProfile fhz2000Profile();

struct Fhz2000Args {
  std::string engineUrl;
  bool learning = false;
  std::string learningTarget;
};
// Argument 1: the engine's host, ":" and port (127.0.0.1:2110 when empty);
// argument 2 "CFG": learning mode.
Fhz2000Args parseFhz2000Args(const std::vector<std::string>& args);

class Fhz2000Device : public DeviceSide, private SlotHandler {
 public:
  static constexpr int kSlots = 6;

  Fhz2000Device(LinkRuntime& runtime, DebugLog& log);
  ~Fhz2000Device() override;

  bool start() override;
  void turn(std::int64_t nowMs) override;
  void stop() override;
  int activeSlots() const override;

  // "setValue": the telegrams of the key to the addressed unit or units.
  void setValue(const std::string& address, const std::string& key, XmlRpc::XmlRpcValue& value);
  // Sends text (with its NUL) to the named unit, or to every signed-on unit
  // when the name is empty.
  void sendText(const std::string& unit, const std::string& text);

  int restarts() const { return restarts_.load(); }
  int devicePort() const { return server_.port(); }

 private:
  struct Unit {
    std::string name;
    bool signedOn = false;
  };

  void onConnect(int slot, const std::string& address) override;
  void onData(int slot, const char* bytes, int count) override;
  void onDisconnect(int slot) override;

  void dispatch(int slot, const std::string& line);
  void signOn(int slot, const std::string& name);
  void deliver(FhzEvents events);
  void minuteWork();
  bool openServer();
  void restartServer();
  std::string timeText() const;
  std::string stamp() const;

  LinkRuntime& runtime_;
  DebugLog& log_;
  SlotServer server_;
  std::thread thread_;
  FhzLineParser parser_;  // device thread only
  FhzLineAssembler assemblers_[kSlots];

  mutable std::mutex unitsMutex_;
  Unit units_[kSlots];
  std::atomic<int> connected_{0};
  std::mutex sendMutex_;  // one telegram at a time, spaced
  std::int64_t lastNamedSendMs_ = -1000000;

  std::int64_t startMinute_ = -1;
  std::int64_t lastMinute_ = -1;
  bool unitSeen_ = false;
  std::atomic<int> restarts_{0};
};

int runFhz2000Link(const std::vector<std::string>& args);

}  // namespace links::fhz
