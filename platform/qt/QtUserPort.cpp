#include "platform/qt/QtUserPort.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/QtText.h"

namespace platform::qt {

namespace {
// The waitUntil calls running on this thread.
thread_local int untilDepth = 0;
}  // namespace

// The window that asks: a dialog running modally, else the active window,
// else the program's window. The box opens centred over it.
QWidget* QtUserPort::parent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return window_.data();
}

void QtUserPort::setClosing() {
  closing_ = true;
  EventLoopWaitRunner::wakeAll();
}

bool QtUserPort::waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) {
  if (closing_) return done();
  // A close request during the wait ends it at its next look; done is
  // asked once a look, as it may take what it waits for.
  bool met = false;
  ++untilDepth;
  waits_.waitUntil([&] { return closing_ || (met = done()); }, timeoutMs, pollMs);
  --untilDepth;
  return met;
}

void QtUserPort::wake() {
  // A wake that comes after its wait has ended leaves later waits alone.
  if (qApp)
    QMetaObject::invokeMethod(
        qApp,
        [] {
          if (untilDepth > 0) EventLoopWaitRunner::wakeCurrent();
        },
        Qt::QueuedConnection);
}

void QtUserPort::message(Kind kind, const std::string& text) {
  if (closing_) return;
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

namespace {

// A question box with "Ja" and "Nein"; the caller adds what else it needs.
struct Question {
  Question(QWidget* parent, const std::string& text) : box(parent) {
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Bestätigen"));
    box.setText(fromCp1252(text));
    yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  }
  QMessageBox box;
  QPushButton* yes;
  QPushButton* no;
};

}  // namespace

bool QtUserPort::askYesNo(const std::string& text) {
  if (closing_) return false;
  Question q(parent(), text);
  q.box.setEscapeButton(q.no);
  q.box.exec();
  return q.box.clickedButton() == q.yes;
}

bool QtUserPort::askYesNoDefaultNo(const std::string& text) {
  if (closing_) return false;
  Question q(parent(), text);
  q.box.setDefaultButton(q.no);
  q.box.setEscapeButton(q.no);
  q.box.exec();
  return q.box.clickedButton() == q.yes;
}

platform::UserPort::Answer QtUserPort::askYesNoCancel(const std::string& text) {
  if (closing_) return Answer::Cancel;
  Question q(parent(), text);
  QPushButton* cancel = q.box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
  q.box.setEscapeButton(cancel);
  q.box.exec();
  if (q.box.clickedButton() == q.yes) return Answer::Yes;
  if (q.box.clickedButton() == q.no) return Answer::No;
  return Answer::Cancel;
}

bool QtUserPort::input(const std::string& caption, const std::string& label, std::string& text, int,
                       int maxLength) {
  if (closing_) return false;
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
