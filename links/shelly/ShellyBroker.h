#pragma once
// The broker subset on the device side: one framer per connection, answers
// to CONNECT, SUBSCRIBE, PINGREQ and QoS 1 PUBLISH, and the events of every
// publication below "shellies/".
#include <atomic>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "links/core/SlotServer.h"
#include "links/shelly/MqttFramer.h"
#include "links/shelly/ShellyMessage.h"

namespace links::shelly {

struct BrokerOptions {
  int slots = 128;
  std::size_t maxPacket = 64 * 1024;
  // When set, CONNECT must carry this user and password.
  std::optional<std::string> user;
  std::optional<std::string> password;
  // Device ids whose events are taken; empty takes every device.
  std::set<std::string> devices;
};

class ShellyBroker : public SlotHandler {
 public:
  using Send = std::function<bool(int slot, const std::string& bytes)>;
  using Drop = std::function<void(int slot)>;
  using EventSink = std::function<void(ShellyEvent event)>;
  using LogLine = std::function<void(const std::string& line)>;

  ShellyBroker(BrokerOptions options, Send send, Drop drop, EventSink sink, LogLine log = {});

  void onConnect(int slot, const std::string& address) override;
  void onData(int slot, const char* bytes, int count) override;
  void onDisconnect(int slot) override;

  // Slots whose active flag is set.
  int activeCount() const;

 private:
  struct Client {
    std::atomic<bool> active{false};  // read by "IFCOUNT" on the XML-RPC thread
    bool connected = false;           // CONNECT accepted
    bool dropped = false;             // refused; the rest of its bytes is ignored
    std::string address;
    MqttFramer framer;
  };

  // False when the connection is to be dropped.
  bool handle(int slot, Client& client, const MqttPacket& packet);
  bool handleConnect(int slot, Client& client, const MqttPacket& packet);
  bool handlePublish(int slot, Client& client, const MqttPacket& packet);
  void refuse(int slot, Client& client, const std::string& why);

  BrokerOptions options_;
  Send send_;
  Drop drop_;
  EventSink sink_;
  LogLine log_;
  std::vector<Client> clients_;
  std::vector<MqttPacket> packets_;
};

}  // namespace links::shelly
