#pragma once
// The broker subset on the device side: one framer per connection, answers
// to CONNECT, SUBSCRIBE, UNSUBSCRIBE, PINGREQ and PUBLISH of every QoS (a
// QoS 2 publication is delivered once, on its first PUBLISH), and the
// events of every publication below "shellies/". Nothing is taken before an
// accepted CONNECT or after a DISCONNECT; a PUBLISH whose topic or text
// payload breaks the rules closes the connection; so does silence for one
// and a half times the keep-alive, or a CONNECT or packet that does not
// complete in time.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "links/core/SlotServer.h"
#include "links/shelly/MqttFramer.h"
#include "links/shelly/MqttPackets.h"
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
  // The time a connection has for its CONNECT, and a packet for its rest.
  std::int64_t packetTimeoutMs = 10000;
};

class ShellyBroker : public SlotHandler {
 public:
  using Send = std::function<bool(int slot, const std::string& bytes)>;
  using Drop = std::function<void(int slot)>;
  using EventSink = std::function<void(ShellyEvent event)>;
  using LogLine = std::function<void(const std::string& line)>;
  using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic

  // Without a clock the monotonic clock of the process counts.
  ShellyBroker(BrokerOptions options, Send send, Drop drop, EventSink sink, LogLine log = {},
               Clock clock = {});

  void onConnect(int slot, const std::string& address) override;
  void onData(int slot, const char* bytes, int count) override;
  void onDisconnect(int slot) override;
  // Closes the connections that outstayed their time.
  int onTick() override;

  // Slots whose active flag is set.
  int activeCount() const;

 private:
  struct Client {
    std::atomic<bool> active{false};  // read by "IFCOUNT" on the XML-RPC thread
    bool connected = false;           // CONNECT accepted
    bool dropped = false;             // refused; the rest of its bytes is ignored
    std::string address;
    MqttFramer framer;
    std::int64_t keepAliveMs = 0;       // 0: no keep-alive
    std::int64_t lastPacketMs = 0;      // the last whole packet (or the connect)
    std::int64_t packetStartMs = 0;     // the first byte of the packet under way
    std::vector<bool> awaitingRelease;  // QoS 2 identifiers delivered, PUBREL not yet seen
  };

  // When the client's time runs out, -1 for never.
  std::int64_t deadline(const Client& client) const;

  // False when the connection is to be dropped.
  bool handle(int slot, Client& client, const MqttPacket& packet);
  bool handleConnect(int slot, Client& client, const MqttPacket& packet);
  bool handlePublish(int slot, Client& client, const MqttPacket& packet);
  bool handlePubrel(int slot, Client& client, const MqttPacket& packet);
  void deliver(const PublishInfo& info);
  // Closes the connection with a line saying why; close() without one.
  void refuse(int slot, Client& client, const std::string& why);
  void close(int slot, Client& client);

  BrokerOptions options_;
  Send send_;
  Drop drop_;
  EventSink sink_;
  LogLine log_;
  Clock clock_;
  std::vector<Client> clients_;
  std::vector<MqttPacket> packets_;
};

}  // namespace links::shelly
