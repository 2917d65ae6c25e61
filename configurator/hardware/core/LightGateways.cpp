/*
 * Talks to Hue bridges and Lightify gateways over one TCP client and turns their light lists into
 * modules. Each exchange sets the host, connects, sends one request, collects the reply and
 * disconnects; pairing, testing and importing differ in what they do with the reply. Hue replies
 * are HTTP with a JSON body, Lightify replies are binary with a length in front. The import picks
 * a device-type file per light, keeps the last one read, and passes its text to the builder.
 */
#include "configurator/hardware/core/LightGateways.h"

#include <fstream>

#include "configurator/hardware/core/HardwareCodes.h"
#include "configurator/model/TextHelpers.h"

namespace hardware {

namespace {

constexpr int kConnectTimeoutMs = 3000;
constexpr const char* kBridgeNotFound =
    "Philips Hue Bridge nicht gefunden, bitte \xFC"
    "berpr\xFC"
    "fen Sie die angegebene IP-Adresse.";
constexpr const char* kConnectFailed =
    "Fehler bei Verbindungsaufbau, bitte \xFC"
    "berpr\xFC"
    "fen Sie die IP-Adresse";
constexpr const char* kGatewayConnectFailed =
    "Fehler bei Verbindungsaufbau, bitte \xFC"
    "berpr\xFC"
    "fen Sie die IP-Adresse des Gateways.";

// A match at the very start does not count; in a Hue error reply the brackets of the array and
// object come before the key.
bool hasErrorKey(const std::string& body) {
  const std::size_t at = body.find("\"error\":");
  return at != std::string::npos && at > 0;
}

std::string gatewayOk(const model::THdwInterface& gw) {
  return "Verbindung zum Gateway " + gw.Name + " ist ok.";
}

// Connects as pairing and the Hue test do; false after the message.
bool connectBridge(GatewayClient& client, platform::UserPort& port) {
  // An open connection is used again; setHost has already dropped one that led to another host or
  // port.
  if (!client.connected() && !client.connect()) {
    port.error(kBridgeNotFound);
    return false;
  }
  if (!client.connected()) {
    port.error(kConnectFailed);
    return false;
  }
  return true;
}

// The Hue light list exchange; false when nothing came back or no
// connection was made.
bool hueExchange(GatewayClient& client, platform::UserPort& port, const model::THdwInterface& gw,
                 std::string& body) {
  if (gw.IPAdr.size() < 7)
    port.error(
        "Die IP-Adresse der Philips-Hue-Bridge ist nicht korrekt. Bitte pr\xFC"
        "fen Sie die Einstellungen im Reiter Gateway des Hardwarefensters.");
  if (gw.HdwAddr.size() < 32)
    port.error(
        "Keine Zugriffsschl\xFCssel f\xFCr die Philips-Hue-Bridge vorhanden. Die Philips-Hue-Bridge muss im "
        "Reiter "
        "Gateway des Hardwarefensters angemeldet werden.");
  client.setHost(gw.IPAdr, kHuePort, kConnectTimeoutMs);
  const std::string request = HueLightListRequest(gw.HdwAddr, gw.IPAdr);
  if (!connectBridge(client, port)) return false;
  port.wait(100);
  client.send(request);
  const std::string reply = client.ReadTextReply(5000);
  client.disconnect();
  // Fails when the reply has no end of header, as an empty reply after a time-out does.
  return HttpBody(reply, body);
}

// The Lightify exchange: the reply bytes when at least a header came back
// whose length lies within them; false after the message.
bool lightifyExchange(GatewayClient& client, platform::UserPort& port, const model::THdwInterface& gw,
                      std::string& reply) {
  if (gw.IPAdr.size() < 7)
    port.error(
        "Die IP-Adresse des Osram-Lightify-Gateways ist nicht korrekt. Bitte pr\xFC"
        "fen Sie die Einstellungen im Reiter Gateway des Hardwarefensters.");
  client.setHost(gw.IPAdr, kLightifyPort, kConnectTimeoutMs);
  // The second attempt is made only when the first one fails, and the message appears only after
  // both.
  if (!client.connect() && !client.connect()) {
    port.error(kGatewayConnectFailed);
    return false;
  }
  port.wait(100);
  client.send(LightifyRequest());
  reply.assign(LightifyRequest());
  // ReadByteReply returns the count plus one. The buffer still holds the 9 request bytes, so the
  // resize below cuts what the reply did not overwrite: a reply of 4 bytes returns 5, got is 4,
  // and 4 bytes remain.
  const int got = client.ReadByteReply(reply, 2000) - 1;
  client.disconnect();
  reply.resize(static_cast<std::size_t>(got));
  // The low byte comes first: bytes 3D 00 give 61. With fewer than two bytes received there is
  // nothing to read, so the length is 0.
  const int length =
      got >= 2 ? static_cast<unsigned char>(reply[0]) | static_cast<unsigned char>(reply[1]) << 8 : 0;
  // The first light record starts at byte 11, so anything shorter lacks a full header; a length
  // beyond the received bytes means the reply is incomplete.
  if (got < 11 || length > got) {
    port.error("Keine Antwort vom Gateway " + gw.Name);
    return false;
  }
  return true;
}

// Ties a type code from the gateway's reply to its device-type file and the kind text given to the
// builder. Codes without an entry are counted as unknown during the import.
struct LightifyKind {
  int code;
  const char* file;
  const char* kind;
};
const LightifyKind kLightifyKinds[] = {
    {1, "S5000-Osram-On-Off-plug-in-unit.dev", "On/Off plug-in unit"},
    {16, "S5000-Osram-On-Off-plug-in-unit.dev", "On/Off plug-in unit"},
    {2, "S5000-Osram-Color-temperature-light.dev", "Color temperature light"},
    {4, "S5000-Osram-Dimmable-light.dev", "Dimmable light"},
    {10, "S5000-Osram-Extended-color-light.dev", "Extended color light"},
};

// A Hue type name fit to be part of a file name.
bool safeTypeName(const std::string& type) {
  // The name comes from the bridge and goes into a path, so separators and ".." are refused. The
  // unsigned loop variable keeps isalnum within its defined range for bytes above 127.
  if (type.empty() || type.find("..") != std::string::npos) return false;
  for (unsigned char c : type)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

}  // namespace

void GatewayClient::setHost(const std::string& host, int tcpPort, int connectTimeoutMs) {
  // Only a new host or port closes the connection; a changed time-out takes effect at the next
  // connect.
  if (host != host_ || tcpPort != port_number_) disconnect();
  host_ = host;
  port_number_ = tcpPort;
  connectTimeoutMs_ = connectTimeoutMs;
}

bool GatewayClient::connect() {
  connection_ = std::make_unique<XmlRpc::net::Connection>();
  if (connection_->connect(host_, static_cast<std::uint16_t>(port_number_), connectTimeoutMs_) ==
      XmlRpc::net::Status::Ok)
    return true;
  // A failed attempt leaves no connection object behind, so later calls do not work on a dead one.
  connection_.reset();
  return false;
}

void GatewayClient::disconnect() {
  if (connection_) connection_->close();
  connection_.reset();
}

bool GatewayClient::send(const std::string& bytes) {
  return connected() && connection_->sendAll(bytes, 3000) == XmlRpc::net::Status::Ok;
}

std::string GatewayClient::takeAll() {
  std::string all;
  while (connected()) {
    const std::size_t before = all.size();
    // Reads with no waiting time. Progress is judged by the size of the text, not by the status,
    // so the loop ends as soon as a pass adds nothing.
    connection_->receive(all, 65536, 0);
    if (all.size() == before) break;
  }
  return all;
}

// Waits for the first bytes, then gives the sender settleMs to finish before draining the rest, so
// a reply that arrives in pieces comes back as one text. Empty when the time runs out or the
// connection ends without data.
std::string GatewayClient::awaitInput(int firstWaitMs, int settleMs, int timeoutMs) {
  // Taken before the first wait, so that wait counts towards the time-out: of 5000 ms, a text
  // reply has about 4500 left for polling.
  const std::int64_t start = clock_.monotonicMs();
  port_.wait(firstWaitMs);
  while (connected()) {
    std::string got;
    if (connection_->receive(got, 65536, 10) != XmlRpc::net::Status::Ok) port_.wait(10);
    if (!got.empty()) {
      port_.wait(settleMs);
      return got + takeAll();
    }
    if (clock_.monotonicMs() - start > timeoutMs) break;
  }
  return std::string();
}

std::string GatewayClient::ReadTextReply(int timeoutMs) {
  return awaitInput(500, 1000, timeoutMs);
}

// Writes the reply over the front of the buffer, which grows when needed but does not shrink. The
// result is the count plus one, so 1 means nothing arrived.
int GatewayClient::ReadByteReply(std::string& buffer, int timeoutMs) {
  const std::string got = awaitInput(200, 100, timeoutMs);
  if (buffer.size() < got.size()) buffer.resize(got.size());
  buffer.replace(0, got.size(), got);
  return static_cast<int>(got.size()) + 1;
}

std::string HuePairingRequest(const std::string& bridgeAddress) {
  // The Content-Length of 35 in the header below is the exact length of this text and must change
  // with it; the closing line break is not counted.
  const std::string body = "{\"devicetype\":\"TKtrelvik#TKQuenta\"}";
  return "POST /api HTTP/1.1\r\nHost:" + bridgeAddress + "\r\nContent-Length: 35\r\n\r\n" + body + "\r\n";
}

std::string HueLightListRequest(const std::string& userKey, const std::string& bridgeAddress) {
  return "GET /api/" + userKey + "/lights HTTP/1.1 \r\nHost: " + bridgeAddress + "\r\n\r\n";
}

std::string LightifyRequest() {
  // The explicit length is needed because the second byte is zero and would end a plain C string
  // after one byte.
  return std::string("\x07\x00\x01\x13\x01\x02\x03\x04\x01", 9);
}

std::string QuotedKeyValue(const std::string& body, const std::string& key) {
  const std::string quoted = "\"" + key + "\":";
  const std::size_t at = body.find(quoted);
  if (at == std::string::npos) return std::string();
  const std::size_t from = at + quoted.size();
  // The value runs to the next closing brace, not to a comma, so the key has to be the last one of
  // its object. From "username":"abc"} this yields abc; without a brace the rest of the text is
  // taken.
  const std::size_t end = body.find('}', from);
  std::string value = body.substr(from, end == std::string::npos ? std::string::npos : end - from);
  if (!value.empty() && value.front() == '"') value.erase(0, 1);
  if (!value.empty() && value.back() == '"') value.pop_back();
  return value;
}

bool HttpBody(const std::string& reply, std::string& body, std::size_t limit) {
  const std::size_t at = reply.find("\r\n\r\n");
  if (at == std::string::npos || at < 1) return false;
  // Skips the four characters of the blank line. An empty body still counts as success.
  body = reply.substr(at + 4, limit);
  return true;
}

std::vector<LightifyLight> LightifyLights(const std::string& reply) {
  std::vector<LightifyLight> lights;
  if (reply.size() < 2) return lights;
  const std::size_t length = static_cast<unsigned char>(reply[0]) | static_cast<unsigned char>(reply[1]) << 8;
  // Neither the stated length nor the received size is exceeded, whichever is smaller.
  const std::size_t limit = std::min(length, reply.size());
  // Records are 50 bytes apart from byte 11 on, with the type at offset 10 and the name from
  // offset 26 up to a zero byte. The second light starts at 61, has its type at 71 and its name
  // from 87, and is listed only when the limit is above 71.
  for (std::size_t k = 0; 11 + 50 * k + 10 < limit; ++k) {
    const std::size_t record = 11 + 50 * k;
    LightifyLight light{static_cast<int>(k) + 1, static_cast<unsigned char>(reply[record + 10]), ""};
    for (std::size_t i = record + 26; i < limit && reply[i] != '\0'; ++i) light.name += reply[i];
    lights.push_back(light);
  }
  return lights;
}

// Returns the new access key, or an empty string in every other case, so the caller needs no
// separate error flag.
std::string PairHueBridge(GatewayClient& client, platform::UserPort& port, const std::string& address) {
  client.setHost(address, kHuePort, kConnectTimeoutMs);
  const std::string request = HuePairingRequest(address);
  if (!connectBridge(client, port)) return std::string();
  port.wait(200);
  client.send(request);
  const std::string reply = client.ReadTextReply(6000);
  client.disconnect();
  std::string body;
  if (!HttpBody(reply, body, 1024)) {
    port.information(
        "Keine Antwort von der Hue Bridge innerhalb von 5 Sekunden empfangen, bitte versuchen Sie es nochmal "
        "einmal und pr\xFC"
        "fen ggfs. die korrekte Netzwerkverbindung.");
    return std::string();
  }
  // Tested before the success key, so a reply with an error yields no key.
  if (hasErrorKey(body)) {
    const std::string description = QuotedKeyValue(body, "description");
    if (model::TrimBlanks(description) == "link button not pressed")
      port.error(
          "Der Knopf an der Hue Bridge wurde nicht gedr\xFC"
          "ckt! Bitte dr\xFC"
          "cken Sie den Knopf an der Bridge und dann erst den Anmelde-Knopf!");
    else
      port.error(description);
    return std::string();
  }
  // Searched in the whole reply, because the status line is not part of the body.
  if (reply.find("400 Bad") != std::string::npos) {
    port.error("Fehler bei Anfrage eines API-Keys, es kann helfen die Bridge neu zu starten.");
    return std::string();
  }
  if (body.find("\"success\":") == std::string::npos) return std::string();
  const std::string key = QuotedKeyValue(body, "username");
  if (!key.empty()) port.information("Anmeldung erfolgreich ausgef\xFChrt!");
  return key;
}

void TestHueBridge(GatewayClient& client, platform::UserPort& port, const model::THdwInterface& gw) {
  std::string body;
  if (!hueExchange(client, port, gw, body)) return;
  if (hasErrorKey(body))
    port.error(QuotedKeyValue(body, "description"));
  else
    port.information(gatewayOk(gw));
}

void TestLightifyGateway(GatewayClient& client, platform::UserPort& port, const model::THdwInterface& gw) {
  std::string reply;
  if (lightifyExchange(client, port, gw, reply)) port.information(gatewayOk(gw));
}

bool LightImport::readTypeFile(const std::string& file) {
  // A repeated file is answered from memory, failures included, so many lights of one missing type
  // show a single message as long as they follow each other.
  if (file == lastFile_) return !deviceType_.empty();
  lastFile_ = file;
  // Cleared before opening, so that a missing file does not leave the previous type's text in use.
  deviceType_.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    port_.error("Ger\xE4tetypdatei " + file + " nicht gefunden!");
    return false;
  }
  std::string line;
  while (std::getline(in, line)) deviceType_ += model::TrimBlanks(line);
  if (in.bad()) {
    deviceType_.clear();
    port_.error("Fehler beim Lesen der Ger\xE4tetypdatei " + file + "! Import abgebrochen");
    return false;
  }
  return !deviceType_.empty();
}

void LightImport::ImportHueLights(int idx) {
  if (idx < 0 || idx >= static_cast<int>(p_.HdwIfList.size())) return;
  const model::THdwInterface& gw = *p_.HdwIfList[static_cast<std::size_t>(idx)].obj;
  std::string body;
  if (!hueExchange(client_, port_, gw, body)) return;
  if (hasErrorKey(body))
    port_.error(QuotedKeyValue(body, "description"));
  else
    CreateHueModules(body, idx);
}

void LightImport::ImportLightifyLights(int idx) {
  if (idx < 0 || idx >= static_cast<int>(p_.HdwIfList.size())) return;
  std::string reply;
  if (lightifyExchange(client_, port_, *p_.HdwIfList[static_cast<std::size_t>(idx)].obj, reply))
    CreateLightifyModules(reply, idx);
}

// Asks for the lights by number, "1", "2" and so on, and estimates from the text lengths when the
// list is used up. A number without a light is skipped but still adds to the estimate, so gaps
// cannot keep the loop running.
void LightImport::CreateHueModules(const std::string& lightList, int idx) {
  const std::string& gateway = p_.HdwIfList[static_cast<std::size_t>(idx)].obj->Name;
  int n = 1;
  std::size_t consumed = 0;
  std::string light = builder_.JsonPathValue(lightList, "1");
  while (light != kJsonStructureError) {
    std::string type = builder_.JsonPathValue(light, "type");
    if (!type.empty() && type.front() == '"') type.erase(0, 1);
    if (!type.empty() && type.back() == '"') type.pop_back();
    bool typeUsable = true;
    if (!type.empty()) {
      // Makes the type fit the file names: "Extended color light" becomes "Extended-color-light".
      for (char& c : type)
        if (c == ' ' || c == '/') c = '-';
      typeUsable = safeTypeName(type);
      if (typeUsable) readTypeFile(p_.ProgramFolder + "Devices/S5000-" + type + ".dev");
    }
    if (typeUsable && !deviceType_.empty() && !light.empty())
      builder_.AddHueLight(gateway + ":" + std::to_string(n), light, idx, deviceType_);
    ++n;
    // With a list of 500 characters and a first light of 300, consumed becomes 300 + 1 + 4 = 305;
    // 195 remain, more than 31, so light 2 is looked up.
    consumed += light.size() + std::to_string(n).size() + 4;
    // The first test protects the unsigned subtraction, which would wrap round when consumed
    // exceeds the size.
    if (lightList.size() <= consumed || lightList.size() - consumed <= 31) break;
    light = builder_.JsonPathValue(lightList, std::to_string(n));
  }
}

void LightImport::CreateLightifyModules(const std::string& reply, int idx) {
  const std::string& gateway = p_.HdwIfList[static_cast<std::size_t>(idx)].obj->Name;
  int unknown = 0;
  for (const LightifyLight& light : LightifyLights(reply)) {
    const LightifyKind* kind = nullptr;
    for (const LightifyKind& k : kLightifyKinds)
      if (k.code == light.type) kind = &k;
    if (!kind) {
      // Unknown types are only counted, for one message at the end instead of one per lamp.
      ++unknown;
      continue;
    }
    if (!readTypeFile(p_.ProgramFolder + "Devices/" + kind->file)) continue;
    const std::string address = gateway + ":" + std::to_string(light.number);
    bool exists = false;
    // A light whose address, such as "GW:3", already belongs to a module is left out, so a
    // repeated import does not add it twice.
    for (const auto& m : p_.ModulList) exists = exists || m.obj->AdrS == address;
    if (!exists) builder_.AddLightifyLight(address, light.name, idx, deviceType_, kind->kind);
  }
  if (unknown > 0)
    port_.information(std::to_string(unknown) + " Lampen unbekannten Typs wurden nicht importiert.");
}

}  // namespace hardware
