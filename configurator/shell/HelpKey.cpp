#include "configurator/shell/HelpKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace shell {

namespace {

bool isHelpButton(const QAbstractButton* b) {
  QString text = b->text();
  text.remove(QLatin1Char('&'));
  return text == QStringLiteral("Hilfe") && b->isVisible() && b->isEnabled();
}

}  // namespace

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
      static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
    return QObject::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return QObject::eventFilter(watched, event);
  QWidget* window = widget->window();
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (isHelpButton(b)) {
      b->click();
      return true;
    }
  // A window without a button of its own keeps the key (some take it
  // themselves); the main window opens the general page.
  if (window != main_) return QObject::eventFilter(watched, event);
  if (openHelp_) openHelp_("Allgemein");
  return true;
}

}  // namespace shell
