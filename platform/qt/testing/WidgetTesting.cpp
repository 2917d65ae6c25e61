#include "platform/qt/testing/WidgetTesting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <cstdlib>

namespace platform::qt::harness {

void ensureApplication() {
  if (QApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "widget-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down among the other static objects at
  // exit crashes, and the process ends right after the tests.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

void enter(QWidget* widget) {
  widget->setFocus(Qt::OtherFocusReason);
  if (!widget->hasFocus()) {
    QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &event);
  }
}

void mouseClick(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void processEvents() {
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace platform::qt::harness
