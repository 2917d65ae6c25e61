#pragma once
// Philips Hue bridges and Osram Lightify gateways over plain TCP: pairing
// for the bridge's user key, the gateway tests and the light imports that
// create one module per new light. Replies are read with the waits going
// through the user port and the time-outs measured on the given clock.
#include <memory>
#include <string>
#include <vector>

#include "configurator/model/Project.h"
#include "platform/TimeSource.h"
#include "platform/UserPort.h"
#include "xmlrpc/NetConnection.h"

namespace hardware {

// One TCP client; connected only for one exchange.
class GatewayClient {
 public:
  GatewayClient(platform::UserPort& port, const platform::TimeSource& clock) : port_(port), clock_(clock) {}
  void setHost(const std::string& host, int tcpPort, int connectTimeoutMs);
  bool connect();
  bool connected() const { return connection_ && connection_->isOpen(); }
  void disconnect();
  bool send(const std::string& bytes);
  // Waits 500 ms, then looks for input every 10 ms until more than
  // timeoutMs have passed; with input there, 1000 ms more, then all of it.
  std::string ReadTextReply(int timeoutMs);
  // Waits 200 ms, then as above with 100 ms after the first input; the
  // bytes received from buffer position 0 on (buffer grows as needed).
  // Answers the number of bytes plus one.
  int ReadByteReply(std::string& buffer, int timeoutMs);

 private:
  std::string takeAll();
  // The input after firstWaitMs, settleMs more once some arrived; empty
  // when none came within timeoutMs.
  std::string awaitInput(int firstWaitMs, int settleMs, int timeoutMs);

  platform::UserPort& port_;
  const platform::TimeSource& clock_;
  std::string host_;
  int port_number_ = 0;
  int connectTimeoutMs_ = 3000;
  std::unique_ptr<XmlRpc::net::Connection> connection_;
};

std::string HuePairingRequest(const std::string& bridgeAddress);
std::string HueLightListRequest(const std::string& userKey, const std::string& bridgeAddress);
std::string LightifyRequest();

// The text after the quoted key ("key":) up to the next "}", without a
// leading and a trailing double quote; empty when the key is missing.
std::string QuotedKeyValue(const std::string& body, const std::string& key);
// The body after the first "\r\n\r\n" (at position 2 or later), at most
// limit characters; false when there is none.
bool HttpBody(const std::string& reply, std::string& body, std::size_t limit = std::string::npos);

struct LightifyLight {
  int number;  // from 1
  int type;
  std::string name;
};
// The light records of a reply, read within the bytes received and below
// the reply's length field.
std::vector<LightifyLight> LightifyLights(const std::string& reply);

// Pairing (the "Anmelden" button): the key, or empty after a message.
std::string PairHueBridge(GatewayClient& client, platform::UserPort& port, const std::string& address);
void TestHueBridge(GatewayClient& client, platform::UserPort& port, const model::THdwInterface& gw);
void TestLightifyGateway(GatewayClient& client, platform::UserPort& port, const model::THdwInterface& gw);

// What the light imports need of the module builders.
class LightModuleBuilder {
 public:
  virtual ~LightModuleBuilder() = default;
  // The value at path of a JSON text; "*Error in JSON-Structure" when
  // there is none.
  virtual std::string JsonPathValue(const std::string& json, const std::string& path) = 0;
  virtual void AddHueLight(const std::string& address, const std::string& light, int gatewayIdx,
                           const std::string& deviceType) = 0;
  virtual void AddLightifyLight(const std::string& address, const std::string& name, int gatewayIdx,
                                const std::string& deviceType, const std::string& kindText) = 0;
};

inline constexpr const char* kJsonStructureError = "*Error in JSON-Structure";

// The imports of the module manager; programFolder ends with '/'.
class LightImport {
 public:
  LightImport(model::Project& p, platform::UserPort& port, LightModuleBuilder& builder, GatewayClient& client)
      : p_(p), port_(port), builder_(builder), client_(client) {}
  void ImportHueLights(int idx);
  void ImportLightifyLights(int idx);
  void CreateHueModules(const std::string& lightList, int idx);
  void CreateLightifyModules(const std::string& reply, int idx);

 private:
  // The device-type text of a file, read when it differs from the last.
  bool readTypeFile(const std::string& file);

  model::Project& p_;
  platform::UserPort& port_;
  LightModuleBuilder& builder_;
  GatewayClient& client_;
  std::string lastFile_, deviceType_;
};

}  // namespace hardware
