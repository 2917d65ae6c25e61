#pragma once
// The words of the "command" method and what each does to the state.
#include <cstdint>
#include <string>

#include "links/core/LinkProfile.h"
#include "links/core/LinkState.h"

namespace links {

struct CommandContext {
  LinkState& state;
  const LinkProfile& profile;
  std::int64_t nowMs = 0;
  int activeSlots = 0;  // for "IFCOUNT"
};

// The answer of "command" [word, param]; param is the integer of "STARTCFG".
int runCommandWord(const CommandContext& context, const std::string& word, int param);

}  // namespace links
