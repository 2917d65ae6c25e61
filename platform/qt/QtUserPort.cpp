#include "platform/qt/QtUserPort.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/QtText.h"

namespace platform::qt {

QWidget* QtUserPort::parent() const {
  return window_ ? window_.data() : QApplication::activeWindow();
}

void QtUserPort::message(Kind kind, const std::string& text) {
  QMessageBox box(parent());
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
  box.setText(fromCp1252(text));
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

bool QtUserPort::askYesNo(const std::string& text) {
  QMessageBox box(parent());
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(QStringLiteral("Bestätigen"));
  box.setText(fromCp1252(text));
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

platform::UserPort::Answer QtUserPort::askYesNoCancel(const std::string& text) {
  QMessageBox box(parent());
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(QStringLiteral("Bestätigen"));
  box.setText(fromCp1252(text));
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (box.clickedButton() == no) return Answer::No;
  return Answer::Cancel;
}

bool QtUserPort::input(const std::string& caption, const std::string& label, std::string& text, int,
                       int maxLength) {
  QInputDialog dialog(parent());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(fromCp1252(caption));
  dialog.setLabelText(fromCp1252(label));
  dialog.setTextValue(fromCp1252(text));
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
  if (auto* edit = dialog.findChild<QLineEdit*>(); edit && maxLength > 0) edit->setMaxLength(maxLength);
  if (dialog.exec() != QDialog::Accepted) return false;
  text = toCp1252(dialog.textValue());
  return true;
}

}  // namespace platform::qt
