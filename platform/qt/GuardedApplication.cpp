/*
 * Delivers each event inside a try block once handler_ is set; a caught exception goes to it and
 * the event counts as not handled.
 */
#include "platform/qt/GuardedApplication.h"

#include <stdexcept>

namespace platform::qt {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  if (!handler_) return QApplication::notify(receiver, event);
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    handler_(e);
  } catch (...) {
    handler_(std::runtime_error("unknown exception"));
  }
  return false;
}

}  // namespace platform::qt
