#pragma once
// What FakeEngine.py recorded, as the program tests compare it: one line
// per "comtaskrunner" call, its code and (above 1000) its request text.
#include <string>
#include <vector>

#include "testsupport/StandIn.h"

namespace visutest {

// The calls since the last look.
inline std::vector<std::string> engineCommands(const testsupport::StandIn& engine) {
  std::vector<std::string> out;
  XmlRpc::XmlRpcValue calls = engine.takeCalls();
  for (int i = 0; i < calls.size(); ++i) {
    if (std::string(calls[i][0]) != "comtaskrunner") continue;
    std::string line = std::to_string(int(calls[i][1][0][1]));
    if (calls[i][1].size() > 1) line += " " + std::string(calls[i][1][1][1]);
    out.push_back(line);
  }
  return out;
}

}  // namespace visutest
