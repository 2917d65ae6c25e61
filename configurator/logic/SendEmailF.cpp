/*
 * Edits a mail statement: Init takes an existing one apart with ParseMail, and OKBtnClick builds
 * the new one into AktAnw with BuildMail. There is no field for the subject, so subject_ carries
 * it from the one to the other unchanged. The text is cut to kMailTextMax as it changes, while a
 * doubtful address only brings a warning when its field loses the focus.
 */
#include "configurator/logic/SendEmailF.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/logic/core/SimpleStatements.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

TSendEmailF::TSendEmailF(platform::UserPort& port, QWidget* parent) : QDialog(parent), port_(port) {
  setObjectName("SendEmailF");
  setWindowTitle("e-mail senden");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  emailAdr = named(new shell::TExtInpEdt, "emailAdr");
  emailAdr->Init(1, 255, 0, 0, this);
  emailAdr->installEventFilter(this);
  MailTxtB = named(new QPlainTextEdit, "MailTxtB");
  MailTxtB->setMinimumSize(360, 120);
  const OkCancel buttons = okCancelButtons("&OK", "&Abbrechen");
  StatusBar = dialogStatusBar();
  setLayout(column({labelled(label("AdrLb", "email-Adresse"), emailAdr),
                    labelled(label("TextLb", "Text"), MailTxtB), buttons.row, StatusBar}));
  connect(MailTxtB, &QPlainTextEdit::textChanged, this, &TSendEmailF::limitText);
  connect(buttons.ok, &QPushButton::clicked, this, &TSendEmailF::OKBtnClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSendEmailF::limitText() {
  const QString t = MailTxtB->toPlainText();
  if (t.size() <= static_cast<int>(kMailTextMax)) return;
  // setPlainText emits textChanged again; the blocker keeps that from running limitText a second
  // time.
  QSignalBlocker block(MailTxtB);
  MailTxtB->setPlainText(t.left(static_cast<int>(kMailTextMax)));
  // setPlainText leaves the cursor at the start, so it is moved to where the user was most likely
  // typing.
  MailTxtB->moveCursor(QTextCursor::End);
}

void TSendEmailF::Init(const std::string& oldStatement) {
  MailTxtB->clear();
  if (oldStatement.empty()) return;
  const MailParts m = ParseMail(oldStatement);
  subject_ = m.subject;
  emailAdr->setText(q(m.address));
  QStringList lines;
  for (const std::string& l : m.lines) lines << q(l);
  MailTxtB->setPlainText(lines.join('\n'));
}

bool TSendEmailF::eventFilter(QObject* watched, QEvent* event) {
  // The check only looks on: the event is still passed to the base class.
  if (watched == emailAdr && event->type() == QEvent::FocusOut) emailAdrExit();
  return QDialog::eventFilter(watched, event);
}

void TSendEmailF::emailAdrExit() {
  if (AddressLooksWrong(b(emailAdr->text()))) port_.warning(msg::kAddressWarning);
}

void TSendEmailF::OKBtnClick() {
  MailParts m;
  m.address = b(emailAdr->text());
  m.subject = subject_;
  const QString text = MailTxtB->toPlainText();
  // Splitting an empty text would give one empty line; the test keeps m.lines empty instead.
  if (!text.isEmpty())
    for (const QString& l : text.split('\n')) m.lines.push_back(b(l));
  AktAnw = BuildMail(m);
  accept();
}

}  // namespace logic
