/*
 * Prepares the own-address list for the connection dialog and writes the dialog's input back to
 * the settings. Both functions change the config they are given, and the list marks the address
 * that ApplyConnectForm later stores as IPAdrOwn.
 */
#include "visuclient/core/ConnectForm.h"

#include "visuclient/model/ClientFormat.h"

namespace visu {

namespace {

bool blank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::vector<HostAddress> ListHostAddresses(TConfig& config,
                                           const std::vector<std::string>& machineAddresses) {
  if (config.IPPortOwn == 0) config.IPPortOwn = 3100;
  if (config.IPAdrCent == "localhost")
    config.IPAdrOwn = "localhost";
  else if (config.IPAdrOwn == "localhost")
    config.IPAdrOwn.clear();
  std::vector<HostAddress> list;
  bool found = false;
  for (const std::string& a : machineAddresses) {
    const bool own = a == config.IPAdrOwn;
    found = found || own;
    list.emplace_back(a, own);
  }
  // A configured address that the machine does not report is still listed, so it stays selectable.
  if (!found && !blank(config.IPAdrOwn)) list.emplace_back(config.IPAdrOwn, true);
  if (list.size() == 1) list[0].second = true;
  return list;
}

// The input is a copy because "host:3200" replaces its CentralPort with "3200". Both addresses are
// stored before the ports are read, so they stay changed when a port is rejected.
ConnectFormField ApplyConnectForm(ConnectFormInput input, TConfig& config) {
  config.IPAdrCent = input.Central;
  if (const std::size_t colon = input.Central.find(':'); colon != std::string::npos) {
    input.CentralPort = input.Central.substr(colon + 1, 255);
    config.IPAdrCent = input.Central.substr(0, colon);
  }
  for (const auto& [address, checked] : input.Hosts)
    if (checked) config.IPAdrOwn = address;
  const auto central = ReadInteger(input.CentralPort);
  if (!central) return ConnectFormField::CentralPort;
  config.IPPortCent = *central;
  const auto own = ReadInteger(input.OwnPort);
  if (!own) return ConnectFormField::OwnPort;
  config.IPPortOwn = *own;
  config.AutoConnect = input.ConnectAtStart;
  return ConnectFormField::None;
}

}  // namespace visu
