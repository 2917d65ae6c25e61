/*
 * Serves MQTT clients in numbered slots and turns their PUBLISH packets into events for the sink.
 * The transport reports through onConnect, onData and onDisconnect, and the broker answers through
 * the send and drop callbacks. Bytes pass through the slot's framer, then handle picks the
 * reaction by packet type; except for CONNECT itself, that requires an accepted CONNECT. onTick
 * enforces the time limits and says when it is next needed. Once a slot is dropped, its data is
 * ignored until onConnect starts it afresh.
 */
#include "links/shelly/ShellyBroker.h"

#include <algorithm>
#include <cstdio>

#include "platform/SystemClock.h"

namespace links::shelly {

namespace {

// Shelly payloads are text: a NUL or a control character other than
// JSON's blanks would vanish from the message text and join its
// neighbours ("on\0off" would read "onoff").
bool textPayload(const std::string& payload) {
  for (const char ch : payload) {
    // Without the unsigned conversion, bytes from 0x80 up could be negative where char is signed,
    // and UTF-8 text would be refused as control characters.
    const auto b = static_cast<unsigned char>(ch);
    if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) return false;
  }
  return true;
}

}  // namespace

ShellyBroker::ShellyBroker(BrokerOptions options, Send send, Drop drop, EventSink sink, LogLine log,
                           Clock clock)
    : options_(std::move(options)),
      send_(std::move(send)),
      drop_(std::move(drop)),
      sink_(std::move(sink)),
      log_(std::move(log)),
      clock_(std::move(clock)),
      clients_(static_cast<std::size_t>(options_.slots > 0 ? options_.slots : 1)) {
  // An empty log or clock callback gets a default here, so the other methods call both without
  // checking.
  if (!log_)
    log_ = [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    };
  if (!clock_) clock_ = [] { return platform::monotonicMilliseconds(); };
  // The framers were built with the default limit; this gives them the configured one, which their
  // reset keeps.
  for (Client& c : clients_) c.framer = MqttFramer(options_.maxPacket);
}

void ShellyBroker::onConnect(int slot, const std::string& address) {
  Client& c = clients_.at(slot);
  c.active = true;
  c.connected = false;
  c.dropped = false;
  c.address = address;
  c.framer.reset();
  c.keepAliveMs = 0;
  // Both times start now: the packet time bounds the wait for CONNECT, the other serves the
  // keep-alive later.
  c.lastPacketMs = c.packetStartMs = clock_();
  c.awaitingRelease.clear();
}

void ShellyBroker::onDisconnect(int slot) {
  Client& c = clients_.at(slot);
  c.active = false;
  c.connected = false;
  c.address.clear();
  c.framer.reset();
  // The swap releases the 65536 flags of a QoS 2 client; clear alone would keep the memory for an
  // idle slot.
  std::vector<bool>().swap(c.awaitingRelease);
}

// A dropped client still counts until onDisconnect reports its end.
int ShellyBroker::activeCount() const {
  int n = 0;
  for (const Client& c : clients_) n += c.active;
  return n;
}

// Gives the absolute time at which the client is to be cut off, or -1 if nothing limits it.
std::int64_t ShellyBroker::deadline(const Client& c) const {
  if (!c.active || c.dropped) return -1;
  // Before CONNECT and inside a packet the packet's bound counts.
  if (!c.connected || c.framer.midPacket()) return c.packetStartMs + options_.packetTimeoutMs;
  // One and a half times the keep-alive, as MQTT prescribes: 60 s allow 90 s of silence.
  if (c.keepAliveMs > 0) return c.lastPacketMs + c.keepAliveMs + c.keepAliveMs / 2;
  return -1;
}

// Cuts off overdue clients and returns the milliseconds until the nearest remaining deadline, or
// -1 if there is none.
int ShellyBroker::onTick() {
  const std::int64_t now = clock_();
  std::int64_t next = -1;
  for (int slot = 0; slot < static_cast<int>(clients_.size()); ++slot) {
    Client& c = clients_[slot];
    const std::int64_t due = deadline(c);
    if (due < 0) continue;
    if (due <= now) {
      refuse(slot, c,
             !c.connected           ? "kein CONNECT"
             : c.framer.midPacket() ? "Paket unvollstaendig"
                                    : "Keep-Alive abgelaufen");
      continue;
    }
    if (next < 0 || due - now < next) next = due - now;
  }
  // Capped before narrowing, so a distant deadline cannot overflow the int; the caller merely
  // ticks earlier.
  return next < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(next, 1 << 30));
}

// Logs the reason and closes. The check keeps a slot that is already dropped from being logged
// again.
void ShellyBroker::refuse(int slot, Client& client, const std::string& why) {
  if (client.dropped) return;
  log_("Verbindung getrennt (" + why + "), IP " + client.address);
  close(slot, client);
}

void ShellyBroker::close(int slot, Client& client) {
  if (client.dropped) return;
  // Set before the callback, so a nested close for this slot returns at once.
  client.dropped = true;
  drop_(slot);
}

void ShellyBroker::onData(int slot, const char* bytes, int count) {
  Client& c = clients_.at(slot);
  if (c.dropped) return;
  // The list is a member shared by all slots and is walked below, so the callbacks must not call
  // onData from inside.
  packets_.clear();
  // Must be read before feed changes it. Only a packet begun in this block restarts the packet
  // time; further pieces of an older one do not, so a slow trickle cannot extend its bound.
  const bool wasMidPacket = c.framer.midPacket();
  const MqttFramer::Status status = c.framer.feed(bytes, static_cast<std::size_t>(count), packets_);
  const std::int64_t now = clock_();
  // Only complete packets count as a sign of life for the keep-alive.
  if (!packets_.empty()) c.lastPacketMs = now;
  // Packets completed before a fault still count.
  for (const MqttPacket& p : packets_) {
    // False means a malformed body, refused here; refusals with a reason of their own happen
    // inside handle, which then returns true.
    if (!handle(slot, c, p)) refuse(slot, c, "fehlerhaftes Paket");
    // Packets after a refusal or a DISCONNECT in the same block are left unhandled.
    if (c.dropped) return;
  }
  if (status == MqttFramer::Status::Malformed) refuse(slot, c, "fehlerhaftes Paket");
  if (status == MqttFramer::Status::TooLarge) refuse(slot, c, "Paket zu gross");
  // A packet begun in this block has its whole bound (before CONNECT the
  // bound runs from the connect).
  if (c.connected && c.framer.midPacket() && (!wasMidPacket || !packets_.empty())) c.packetStartMs = now;
}

// CONNECT goes first because it alone is allowed while the client is not yet connected.
bool ShellyBroker::handle(int slot, Client& client, const MqttPacket& packet) {
  if (packet.type == kConnect) return handleConnect(slot, client, packet);
  // Nothing counts before an accepted CONNECT.
  if (!client.connected) {
    refuse(slot, client, "kein CONNECT");
    return true;
  }
  switch (packet.type) {
    case kPublish:
      return handlePublish(slot, client, packet);
    case kPubrel:
      return handlePubrel(slot, client, packet);
    case kSubscribe: {
      auto info = readSubscribe(packet);
      if (!info) return false;
      send_(slot, subackBytes(info->packetId, info->filters));
      return true;
    }
    case kUnsubscribe: {
      auto id = readUnsubscribe(packet);
      if (!id) return false;
      send_(slot, unsubackBytes(*id));
      return true;
    }
    case kPingreq:
      send_(slot, pingrespBytes());
      return true;
    case kDisconnect:
      // The client's last packet: the connection ends here, and whatever
      // follows it is not read.
      close(slot, client);
      return true;
    default:
      return true;  // skipped by its length
  }
}

bool ShellyBroker::handleConnect(int slot, Client& client, const MqttPacket& packet) {
  if (client.connected) {
    refuse(slot, client, "zweites CONNECT");
    return true;
  }
  auto info = readConnect(packet);
  if (!info) return false;
  if (!knownProtocolName(*info)) {
    // No MQTT client: closed unanswered.
    refuse(slot, client, "unbekannter Protokollname");
    return true;
  }
  if (!servedProtocol(*info)) {
    // The return code is sent before the drop, so that the client can learn why it was turned
    // away.
    send_(slot, connackBytes(kConnackBadVersion));
    refuse(slot, client, "MQTT-Version " + std::to_string(info->level) + " nicht unterstuetzt");
    return true;
  }
  // Without a configured user no login is checked. With one, a CONNECT that carries no user name
  // compares unequal and is refused.
  if (options_.user && (info->user != options_.user || info->password != options_.password)) {
    send_(slot, connackBytes(kConnackBadLogin));
    refuse(slot, client, "Anmeldung abgelehnt");
    return true;
  }
  client.connected = true;
  // A keep-alive of 0 leaves the client without a silence limit.
  client.keepAliveMs = static_cast<std::int64_t>(info->keepAliveSeconds) * 1000;
  send_(slot, connackBytes(kConnackAccepted));
  return true;
}

bool ShellyBroker::handlePublish(int slot, Client& client, const MqttPacket& packet) {
  auto info = readPublish(packet);
  if (!info) return false;
  if (!validTopicName(info->topic)) {
    refuse(slot, client, "ungueltiger Topic");
    return true;
  }
  if (!textPayload(info->payload)) {
    refuse(slot, client, "ungueltige Nutzdaten");
    return true;
  }
  // QoS 1 keeps no record of identifiers, so a repeated PUBLISH is delivered again.
  if (info->qos == 1) send_(slot, pubackBytes(info->packetId));
  if (info->qos == 2) {
    // Delivered on the first PUBLISH of its identifier; a repeat before the
    // PUBREL is only acknowledged again.
    if (client.awaitingRelease.empty()) client.awaitingRelease.resize(1 << 16);
    // One flag for each of the 65536 possible identifiers, so any 16-bit value is a valid index.
    // The table is allocated only on the first QoS 2 message.
    const bool repeated = client.awaitingRelease[info->packetId];
    client.awaitingRelease[info->packetId] = true;
    send_(slot, pubrecBytes(info->packetId));
    if (repeated) return true;
  }
  deliver(*info);
  return true;
}

bool ShellyBroker::handlePubrel(int slot, Client& client, const MqttPacket& packet) {
  auto id = readPubrel(packet);
  if (!id) return false;
  // Frees the identifier for a new message. An unknown identifier is answered with PUBCOMP as
  // well, so a client repeating its PUBREL can finish.
  if (!client.awaitingRelease.empty()) client.awaitingRelease[*id] = false;
  send_(slot, pubcompBytes(*id));
  return true;
}

void ShellyBroker::deliver(const PublishInfo& info) {
  const std::string text = shellyMessageText(info.topic, info.payload);
  // An empty text means there is nothing to parse for this topic and payload.
  if (text.empty()) return;
  for (ShellyEvent& e : parseShellyMessage(text)) {
    // An empty device list lets every address through; otherwise only listed ones reach the sink.
    if (!options_.devices.empty() && !options_.devices.count(e.event.address)) continue;
    sink_(std::move(e));
  }
}

}  // namespace links::shelly
