#pragma once
// A project source compiled by the real OVCompile and run by the real
// Taskrunner: the engine's view contents (command 1010) of one view.
#include <string>

namespace designer::testing {

// The answer for the view, beginning with its name and "="; empty after a
// failure, which the running test is told of.
std::string EngineViewContents(const std::string& scrambledSource, const std::string& view);

}  // namespace designer::testing
