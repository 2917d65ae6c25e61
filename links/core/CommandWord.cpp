/*
 * Compares a control word with the known ones and applies it to the shared link state; a word it
 * doesn't know changes nothing and answers 0.
 */
#include "links/core/CommandWord.h"

namespace links {

int runCommandWord(const CommandContext& c, const std::string& word, int param) {
  LinkState& s = c.state;
  if (c.profile.knowsEngineWords) {
    if (word == "TRACTIVE") {
      s.engineActive = true;
      return 1;
    }
    if (word == "TRSTOPPED") {
      s.engineActive = false;
      return 1;
    }
    if (word == "IFCOUNT") return c.activeSlots;
  }
  if (word == "ENDPGM") {
    s.run = false;
    s.end = true;
    return 1;
  }
  if (word == "STOP") {
    s.run = false;
    return 1;
  }
  if (word == "START") {
    // Clearing run makes the main loop leave its inner loop; it then consumes startRequest and
    // sets run again.
    s.run = false;
    s.startRequest = true;
    return 1;
  }
  if (word == "REFRESH") {
    s.run = true;
    return 1;
  }
  if (word == "STARTCFG") {
    // A param of 5 selects startCfgShortMs, while 30000 is passed on as it is.
    const std::int64_t timeout = param >= 2 && param <= 9 ? c.profile.startCfgShortMs : param;
    s.restartTarget(c.nowMs, timeout);
    return 1;
  }
  if (word == "ENDCFG") {
    s.clearTarget();
    return 1;
  }
  return 0;
}

}  // namespace links
