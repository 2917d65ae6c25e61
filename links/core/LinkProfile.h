#pragma once
// What sets the three interface programs apart in the shared framework.
#include <string>

namespace links {

// When a registered configuration target lapses.
enum class TargetExpiry {
  Never,      // kept until "ENDCFG" or another "init"
  FromTwo,    // time-outs of 2 ms and more lapse
  AllButOne,  // every time-out but 1 lapses
};

struct LinkProfile {
  std::string name;              // program name, also names the settings file
  int rpcPort = 0;               // XML-RPC port
  int devicePort = 0;            // device-side TCP port
  int loopTurnMs = 20;           // main loop sleep per turn
  int initTimeoutMs = 600000;    // time-out set by "init"; 0 keeps the target
  int startCfgShortMs = 600000;  // "STARTCFG" with 2 to 9
  TargetExpiry expiry = TargetExpiry::Never;
  bool sendsInstTimeout = false;   // "INST-TIMEOUT" to a lapsing target
  bool knowsEngineWords = true;    // "TRACTIVE", "TRSTOPPED" and "IFCOUNT"
  bool failureClosesGate = false;  // a failed call to the engine clears the gate
};

}  // namespace links
