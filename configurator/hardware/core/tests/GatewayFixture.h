#pragma once
// A gateway appended to a project's HdwIfList, for the hardware tests.
#include <memory>
#include <string>

#include "configurator/model/Project.h"

namespace hardware::testing {

inline model::THdwInterface& AddGateway(model::Project& p, const std::string& name, int iType, int sysId,
                                        const std::string& ip = "10.0.0.9", int port = 2110) {
  auto gw = std::make_unique<model::THdwInterface>();
  gw->Name = name;
  gw->IType = iType;
  gw->SysID = sysId;
  gw->IPAdr = ip;
  gw->IPPort = static_cast<std::uint16_t>(port);
  return *p.HdwIfList.add(name, std::move(gw));
}

// The EnOcean gateway stand-in's gateway ("host:port" as it announces it).
inline model::THdwInterface& AddEnOceanStandIn(model::Project& p, const std::string& name,
                                               const std::string& hostPort) {
  const std::size_t colon = hostPort.find(':');
  return AddGateway(p, name, model::ITypeEnOcean, model::SysEnOcean, hostPort.substr(0, colon),
                    std::stoi(hostPort.substr(colon + 1)));
}

}  // namespace hardware::testing
