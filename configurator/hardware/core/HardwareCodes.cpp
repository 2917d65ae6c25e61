/*
 * Translates between the texts shown for gateways, buses and FHZ interfaces and the integer codes
 * behind them. The gateway lookups scan one table, kKinds, so the text, codes and port preset of a
 * kind stay together in one row. Nothing here changes at run time; the lists handed out by
 * reference are function statics built on first use.
 */
#include "configurator/hardware/core/HardwareCodes.h"

namespace hardware {

namespace {

struct KindRow {
  const char* text;
  int iType;
  int sysId;
  const char* portPreset;  // nullptr: unchanged
};

using namespace model;

const KindRow kKinds[] = {
    {"CCU", ITypeCCU, SysHomeMatic, "2110"},         {"Zentrale", ITypeCentral, SysHomeMatic, nullptr},
    {"TK-Box", ITypeCentral, SysHomeMatic, nullptr}, {"EnOcean", ITypeEnOcean, SysEnOcean, "14000"},
    {"Philips Hue", ITypeHue, SysPhilipsHue, "500"}, {"Osram Lightify", ITypeLightify, SysLightify, "600"},
    {"RF-Module", ITypeRFModule, 0, nullptr},        {"RS485-Module", ITypeRS485Module, 0, nullptr},
    {"HMIP-Module", ITypeHMIPModule, 0, nullptr},    {"XMLRPC", ITypeXMLRPC, 0, nullptr},
};

}  // namespace

GatewayCodes GatewayKindCodes(const std::string& kindText) {
  for (const KindRow& row : kKinds)
    if (kindText == row.text) return {row.iType, row.sysId, true};
  // The defaults equal the codes of "Zentrale", so known is what tells an unmatched text from that
  // kind.
  return {};
}

GatewayCodes GatewayKindCodes(const std::string& kindText, platform::UserPort& port) {
  const GatewayCodes codes = GatewayKindCodes(kindText);
  if (!codes.known) port.warning(kNoKindWarning);
  return codes;
}

std::string GatewayKindText(int iType, bool listHasTkBox) {
  // Two rows share ITypeCentral; without this case the scan would stop at the "Zentrale" row and
  // "TK-Box" could not come back.
  if (iType == ITypeCentral) return listHasTkBox ? "TK-Box" : "Zentrale";
  for (const KindRow& row : kKinds)
    if (row.iType == iType) return row.text;
  return std::string();
}

std::optional<std::string> GatewayPortPreset(const std::string& kindText) {
  for (const KindRow& row : kKinds)
    if (kindText == row.text && row.portPreset) return std::string(row.portPreset);
  // Reached both for an unknown text and for a kind whose preset is null, such as "RF-Module".
  return std::nullopt;
}

const std::vector<std::string>& OfferedGatewayKinds() {
  // These texts must match those in kKinds exactly, or GatewayKindCodes would not find their
  // codes.
  static const std::vector<std::string> kinds{"CCU", "Philips Hue", "Osram Lightify", "EnOcean"};
  return kinds;
}

std::string BusText(int busType) {
  switch (busType) {
    case BusWired:
      return "Wired";
    case BusBidCoSRF:
      return "BidCoS-RF";
    case BusHmIPRF:
      return "HmIP-RF";
    case BusShelly:
      return "Shelly";
    case BusIP:
      return "IP";
  }
  return std::string();
}

std::string InterfaceId(int port) {
  // Port 2001 gives "81"; with a gateway named "Haus" the overload below makes "Haus_81" of it.
  return std::to_string(port - 1920);
}

std::string InterfaceId(const std::string& gatewayName, int port) {
  return gatewayName + "_" + InterfaceId(port);
}

const std::vector<FhzKind>& FhzKinds() {
  static const std::vector<FhzKind> kinds{
      {FhzKindLan, "FHZ2000 (Port 909)", "Seriennummer", "Fhz2000Link", 12000},
      {FhzKindPC, "FHZ1xxxPC", "COM-Port (z.B. COM9)", "Fhz1xxxLink", 12001},
      {FhzKindWLAN, "FHZ1300WLAN (Port991)", "IP-Adresse", "Fhz1xxxLink", 12001},
  };
  return kinds;
}

}  // namespace hardware
