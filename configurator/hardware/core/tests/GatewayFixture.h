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

}  // namespace hardware::testing
