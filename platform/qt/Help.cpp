/*
 * Keeps one program-wide handler in a function-local static, which setHelpHandler replaces and
 * showHelp calls when it is non-empty.
 */
#include "platform/qt/Help.h"

namespace platform::qt {

namespace {

HelpHandler& handler() {
  static HelpHandler h;
  return h;
}

}  // namespace

void setHelpHandler(HelpHandler h) {
  handler() = std::move(h);
}

void showHelp(const std::string& keyword) {
  if (handler()) handler()(keyword);
}

}  // namespace platform::qt
