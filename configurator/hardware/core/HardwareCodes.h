#pragma once
// The integer codes of gateways, HomeMatic buses and FHZ interfaces, the
// texts the hardware window offers them under and what follows from each.
#include <optional>
#include <string>
#include <vector>

#include "configurator/model/Records.h"
#include "platform/UserPort.h"

namespace hardware {

// A HomeMatic module gateway whose import fetches the device names only.
inline constexpr int ITypeNamesModule = 804;
// Gateway kinds below this register the callback server.
inline constexpr int kRegisteringKinds = 50;

// Ports besides the bus ports.
inline constexpr int kDefaultOwnPort = 3101, kDefaultEnginePort = 2110, kCentralServicePort = 3456,
                     kCentralScriptPort = 8181, kHuePort = 80, kLightifyPort = 4000;

inline constexpr const char* kNoKindWarning =
    "Sie haben keinen Typ ausgew\xE4hlt, die Kommunikation mit dem Interface wird eventuell nicht "
    "funktionieren.";

struct GatewayCodes {
  int IType = model::ITypeCentral;
  int SysID = model::SysHomeMatic;
  bool known = false;  // false: the text named no kind
};

// The codes of a kind text; an unknown or empty text gives 20 / 6000.
GatewayCodes GatewayKindCodes(const std::string& kindText);
// The same, warning the user (kNoKindWarning) for an unknown text.
GatewayCodes GatewayKindCodes(const std::string& kindText, platform::UserPort& port);
// The kind text of a gateway's IType; for 20 "TK-Box" when the list has
// it, else "Zentrale". Empty for a kind without a text.
std::string GatewayKindText(int iType, bool listHasTkBox);
// What choosing a kind puts into the port field; none: unchanged.
std::optional<std::string> GatewayPortPreset(const std::string& kindText);
// The kinds the Gateways page offers, in list order.
const std::vector<std::string>& OfferedGatewayKinds();

// The bus text of a bus type ("" for an unknown one).
std::string BusText(int busType);
// This program's interface id on a port (port - 1920), and with a gateway
// its name + "_" + that number.
std::string InterfaceId(int port);
std::string InterfaceId(const std::string& gatewayName, int port);

struct FhzKind {
  int IType;
  const char* radioItem;
  const char* addressLabel;
  const char* program;
  int port;
};
// The three FHZ interface kinds, radio item order (index = kind - 2000).
const std::vector<FhzKind>& FhzKinds();
inline constexpr int kMaxFhzInterfaces = 3;
// Kinds up to 2000 are LAN interfaces, above serial or WLAN.
inline bool IsFhzLan(int iType) {
  return iType <= model::FhzKindLan;
}

}  // namespace hardware
