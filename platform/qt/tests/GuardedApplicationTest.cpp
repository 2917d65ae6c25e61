/*
 * Checks that an exception thrown by an event handler reaches the installed exception handler and
 * that later events are still delivered. Throwing raises one for each QEvent::User; two are
 * posted, so the message has to arrive twice.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <stdexcept>
#include <string>

#include "platform/qt/GuardedApplication.h"

namespace platform::qt {
namespace {

class Throwing : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Ungültiger Wert");
    return QObject::event(e);
  }
};

TEST(GuardedApplication, AnExceptionOfAHandlerReachesTheHandlerAndTheLoopGoesOn) {
  // argc and argv are declared before app and so outlive it, as Qt requires.
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  GuardedApplication app(argc, argv);
  std::string seen;
  app.setExceptionHandler([&](const std::exception& e) { seen += e.what(); });
  Throwing object;
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(seen, "Ungültiger WertUngültiger Wert");
}

}  // namespace
}  // namespace platform::qt
