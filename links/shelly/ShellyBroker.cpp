#include "links/shelly/ShellyBroker.h"

#include <cstdio>

#include "links/shelly/MqttPackets.h"

namespace links::shelly {

ShellyBroker::ShellyBroker(BrokerOptions options, Send send, Drop drop, EventSink sink, LogLine log)
    : options_(std::move(options)),
      send_(std::move(send)),
      drop_(std::move(drop)),
      sink_(std::move(sink)),
      log_(std::move(log)),
      clients_(static_cast<std::size_t>(options_.slots > 0 ? options_.slots : 1)) {
  if (!log_)
    log_ = [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    };
  for (Client& c : clients_) c.framer = MqttFramer(options_.maxPacket);
}

void ShellyBroker::onConnect(int slot, const std::string& address) {
  Client& c = clients_.at(slot);
  c.active = true;
  c.connected = false;
  c.dropped = false;
  c.address = address;
  c.framer.reset();
}

void ShellyBroker::onDisconnect(int slot) {
  Client& c = clients_.at(slot);
  c.active = false;
  c.connected = false;
  c.address.clear();
  c.framer.reset();
}

int ShellyBroker::activeCount() const {
  int n = 0;
  for (const Client& c : clients_) n += c.active;
  return n;
}

void ShellyBroker::refuse(int slot, Client& client, const std::string& why) {
  if (client.dropped) return;
  client.dropped = true;
  log_("Verbindung getrennt (" + why + "), IP " + client.address);
  drop_(slot);
}

void ShellyBroker::onData(int slot, const char* bytes, int count) {
  Client& c = clients_.at(slot);
  if (c.dropped) return;
  packets_.clear();
  const MqttFramer::Status status = c.framer.feed(bytes, static_cast<std::size_t>(count), packets_);
  // Packets completed before a fault still count.
  for (const MqttPacket& p : packets_) {
    if (!handle(slot, c, p)) refuse(slot, c, "fehlerhaftes Paket");
    if (c.dropped) return;
  }
  if (status == MqttFramer::Status::Malformed) refuse(slot, c, "fehlerhaftes Paket");
  if (status == MqttFramer::Status::TooLarge) refuse(slot, c, "Paket zu gross");
}

bool ShellyBroker::handle(int slot, Client& client, const MqttPacket& packet) {
  switch (packet.type) {
    case kConnect:
      return handleConnect(slot, client, packet);
    case kPublish:
      return handlePublish(slot, client, packet);
    case kSubscribe: {
      auto info = readSubscribe(packet);
      if (!info) return false;
      send_(slot, subackBytes(info->packetId, info->filters));
      return true;
    }
    case kPingreq:
      send_(slot, pingrespBytes());
      return true;
    default:
      return true;  // skipped by its length
  }
}

bool ShellyBroker::handleConnect(int slot, Client& client, const MqttPacket& packet) {
  auto info = readConnect(packet);
  if (!info) return false;
  if (options_.user && (info->user != options_.user || info->password != options_.password)) {
    send_(slot, connackBytes(4));  // bad user name or password
    refuse(slot, client, "Anmeldung abgelehnt");
    return true;
  }
  client.connected = true;
  send_(slot, connackBytes(0));
  return true;
}

bool ShellyBroker::handlePublish(int slot, Client& client, const MqttPacket& packet) {
  auto info = readPublish(packet);
  if (!info) return false;
  if (options_.user && !client.connected) return false;
  if (info->qos == 1) send_(slot, pubackBytes(info->packetId));
  if (info->qos == 2) return true;  // not taken: no exactly-once handshake
  const std::string text = shellyMessageText(info->topic, info->payload);
  if (text.empty()) return true;
  for (ShellyEvent& e : parseShellyMessage(text)) {
    if (!options_.devices.empty() && !options_.devices.count(e.event.address)) continue;
    sink_(std::move(e));
  }
  return true;
}

}  // namespace links::shelly
