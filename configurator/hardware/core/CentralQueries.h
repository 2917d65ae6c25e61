#pragma once
// What the import asks the central beyond its device list: the first value
// of a channel, a channel's parameter set (both through the library) and
// the names given on the central (its script interface on port 8181).
#include <cstdint>
#include <string>
#include <string_view>

#include "configurator/hardware/core/CommLib.h"
#include "configurator/hardware/core/ModuleBuilder.h"
#include "platform/UserPort.h"

namespace hardware {

inline constexpr const char* kScriptApiBlocked =
    "Namen konnten nicht aus der CCU gelesen werden. Pr\xFC"
    "fen Sie bitte die Firewall-Einstellungen der CCU und erlauben den Zugriff auf die HomeMatic-Script-API. "
    "Bitte beachten Sie auch, dass die Authentifizierung (s. Seite Sicherheit der WEB-UI) nicht aktiv sein "
    "darf.";

inline constexpr std::uint16_t kScriptApiPort = 8181;
inline constexpr int kScriptApiTimeoutMs = 6000;
// The settings key of the script interface's log-on ("User", "Password").
inline constexpr const char* kScriptApiKey = "central\\SCRIPTAPI";

// The script whose output lists ";@" address "=" name ";" per device and
// ";&" address "=" name ";" per channel.
std::string NameListScript();

// The identifier and type of the first value in a getParamsetDescription
// reply's text: ID ":" TYPE, each the text after ",ID:" / ",TYPE:" up to
// the next "," outside quotes, reduced to the part inside its quotes.
std::string ValueIdAndType(std::string_view reply);

struct ScriptApiLogin {
  std::string user, password;
};
// From the secret settings key; the password may be stored sealed.
ScriptApiLogin ReadScriptApiLogin();

// An HTTP reply read so far (closed: the peer ended the connection): its
// body by length, chunks or the end of the connection; any status but 2xx
// fails.
enum class HttpReply { Incomplete, Ok, Failed };
HttpReply ReadHttpReply(std::string_view raw, bool closed, std::string& body);

// The HTTP exchange of the script interface: the reply's body, or false.
bool PostNameScript(const std::string& host, std::uint16_t port, const ScriptApiLogin& login,
                    std::string& body);

class CentralQueries : public CentralValueQuery {
 public:
  CentralQueries(CommLib& lib, platform::UserPort& port) : lib_(lib), port_(port) {}

  std::string GetDeviceValueIDType(const std::string& address, const std::string& centralIP,
                                   std::uint16_t port) override;
  std::string GetParamSet(const std::string& address, const std::string& centralIP, const std::string& key,
                          int port);
  // The central's name list in 8-bit text; empty after the message.
  std::string RequestCCUDevicesPost(const std::string& ipAddr);

 private:
  std::string paramInfo(const char* method, const std::string& address, const std::string& key,
                        const std::string& ip, int port);

  CommLib& lib_;
  platform::UserPort& port_;
};

}  // namespace hardware
