#pragma once
// The programs' one way to their help: a window asks for a keyword, the
// program decides what that opens (nothing until it sets a handler).
#include <functional>
#include <string>

namespace platform::qt {

using HelpHandler = std::function<void(const std::string& keyword)>;

void setHelpHandler(HelpHandler handler);
// The handler with keyword, when one is set.
void showHelp(const std::string& keyword);

}  // namespace platform::qt
