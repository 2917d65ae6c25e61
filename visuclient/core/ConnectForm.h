#pragma once
// The connection settings dialog without its widgets: the own addresses it
// lists and what OK takes over into the settings.
#include <string>
#include <utility>
#include <vector>

#include "visuclient/core/ClientSettings.h"

namespace visu {

inline constexpr const char* kInvalidPort = "Ung\xFCltige Portangabe";

// An address of the check list and whether it is checked.
using HostAddress = std::pair<std::string, bool>;

// FormShow: the own address follows a "localhost" central; the machine's
// addresses are listed with the own one checked (added when missing); a
// single entry is checked.
std::vector<HostAddress> ListHostAddresses(TConfig& config, const std::vector<std::string>& machineAddresses);

struct ConnectFormInput {
  std::string Central;
  std::string CentralPort;
  std::string OwnPort;
  std::vector<HostAddress> Hosts;
  bool ConnectAtStart = false;
};
enum class ConnectFormField { None, CentralPort, OwnPort };
// OK: the fields into the settings; the field whose port is no integer
// (nothing taken from there on). An address with ":" gives its port.
ConnectFormField ApplyConnectForm(ConnectFormInput input, TConfig& config);

}  // namespace visu
