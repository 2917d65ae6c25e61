/*
 * Builds a fresh modal box for each call and runs it with exec, so the caller waits until the user
 * has answered. Icon and caption follow the kind of message, and a question's result is read from
 * the button clicked.
 */
#include "platform/qt/UserPrompt.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform::qt {

void MessageBoxPrompt::message(QWidget* parent, Kind kind, const QString& text) {
  QMessageBox box(parent);
  switch (kind) {
    case Kind::Information:
      box.setIcon(QMessageBox::Information);
      box.setWindowTitle(QStringLiteral("Information"));
      break;
    case Kind::Warning:
      box.setIcon(QMessageBox::Warning);
      box.setWindowTitle(QStringLiteral("Warnung"));
      break;
    case Kind::Error:
      box.setIcon(QMessageBox::Critical);
      box.setWindowTitle(QStringLiteral("Fehler"));
      break;
  }
  box.setText(text);
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

bool MessageBoxPrompt::question(QWidget* parent, const QString& text) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(QStringLiteral("Bestätigen"));
  box.setText(text);
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  box.exec();
  // Compares the button itself, as exec's return value is opaque for custom buttons; closing the
  // box in any way but "Ja" gives false.
  return box.clickedButton() == yes;
}

}  // namespace platform::qt
