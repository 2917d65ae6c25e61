/*
 * Watches the application's events and keeps one global flag about the latest key press. A filter
 * on the application sees an event before its receiver does, so the flag is already set when the
 * focus change that Tab causes reaches an editor.
 */
#include "platform/qt/TabKeyFlag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform::qt {

namespace {
bool g_tabKeyPressed = false;
}  // namespace

bool TabKeyPressed() {
  return g_tabKeyPressed;
}
void setTabKeyPressed(bool pressed) {
  g_tabKeyPressed = pressed;
}

bool TabKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      int key = static_cast<QKeyEvent*>(event)->key();
      g_tabKeyPressed = key == Qt::Key_Tab || key == Qt::Key_Backtab;
      break;
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      g_tabKeyPressed = false;
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void installTabKeyFilter() {
  // The QPointer turns null when the application deletes its child filter, so a later application
  // can get a new one.
  static QPointer<TabKeyFilter> installed;
  if (!qApp || installed) return;
  installed = new TabKeyFilter(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace platform::qt
