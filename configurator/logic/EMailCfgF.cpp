/*
 * Edits the project's mail record through a working copy: FormShow copies the record and fills the
 * controls whenever the window is shown, and OKBtnClick reads them back and writes the record.
 * Closing the window another way leaves the project as it was, and the next FormShow drops the
 * copy. The values set in the constructor are therefore replaced before the user can change them.
 */
#include "configurator/logic/EMailCfgF.h"

#include <QEvent>
#include <QFrame>
#include <QSpinBox>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/SunMailSettings.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Help.h"

namespace logic {

using namespace platform::qt;

TEMailCfgF::TEMailCfgF(model::TMailData& project, QWidget* parent) : QDialog(parent), project_(project) {
  setObjectName("EMailCfgF");
  setWindowTitle("e-mail Konfiguration");
  setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint);
  AuthentCB = checkBox("AuthentCB", "Authentifizierung");
  AuthentCB->setChecked(true);
  SMTPServerEdt = lineEdit("SMTPServerEdt");
  SMTPServerEdt->setMinimumWidth(240);
  cbSSL = dropDown("cbSSL", {"Keine", "SSL", "TLS"});
  cbSSL->setCurrentIndex(1);
  SMTPServerPortSE = named(new QSpinBox, "SMTPServerPortSE");
  SMTPServerPortSE->setRange(0, 65535);
  SMTPServerPortSE->setValue(465);
  auto* out = named(new QFrame, "OutPn");
  out->setFrameShape(QFrame::StyledPanel);
  auto* ssl = label("SSLLb", q("Verschl\xFCsselung / Port"), cbSSL);
  out->setLayout(column({label("OutLb", "Postausgang"), AuthentCB,
                         labelled(label("SMTPLb", "SMTP-Server"), SMTPServerEdt), ssl,
                         row({cbSSL, SMTPServerPortSE, nullptr}), nullptr}));
  MyMailadressEdt = lineEdit("MyMailadressEdt");
  auto* sender = named(new QFrame, "SenderPn");
  sender->setFrameShape(QFrame::StyledPanel);
  sender->setLayout(labelled(label("AdrLb", "e-mail Adresse Absender"), MyMailadressEdt));
  MailUserEdt = lineEdit("MailUserEdt");
  MailPasswEdt = lineEdit("MailPasswEdt");
  MailPasswEdt->setEchoMode(QLineEdit::Password);
  Label6 = label("Label6", "Kennwort", MailPasswEdt);
  // A QLabel has no double-click signal, so eventFilter catches the event and toggles the readable
  // password.
  Label6->installEventFilter(this);
  UserPn = named(new QFrame, "UserPn");
  UserPn->setFrameShape(QFrame::StyledPanel);
  UserPn->setLayout(
      column({labelled(label("UserLb", "Benutzer"), MailUserEdt), labelled(Label6, MailPasswEdt)}));
  auto* ok = button("OKBtn", "&OK");
  ok->setDefault(true);
  auto* help = button("HelpBtn", "&Hilfe");
  setLayout(column({out, sender, UserPn, row({nullptr, help, ok})}));
  connect(ok, &QPushButton::clicked, this, &TEMailCfgF::OKBtnClick);
  connect(help, &QPushButton::clicked, this, [] { showHelp("Fenster e-mail-Konfiguration"); });
  // activated comes from a choice by the user and not from setCurrentIndex, so FormShow can select
  // the stored encryption without cbSSLChange replacing the stored port.
  connect(cbSSL, QOverload<int>::of(&QComboBox::activated), this, &TEMailCfgF::cbSSLChange);
  connect(AuthentCB, &QCheckBox::clicked, this, &TEMailCfgF::AuthentCBClick);
}

void TEMailCfgF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

bool TEMailCfgF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label6 && event->type() == QEvent::MouseButtonDblClick) {
    Label6DblClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TEMailCfgF::FormShow() {
  MailData = project_;
  MyMailadressEdt->setText(q(MailData.MyMailAdress));
  MailUserEdt->setText(q(MailData.UserName));
  // A password made readable at the last use is masked again before the text is filled in.
  MailPasswEdt->setEchoMode(QLineEdit::Password);
  MailPasswEdt->setText(q(MailData.Password));
  AuthentCB->setChecked(MailData.Authenticate);
  UserPn->setVisible(MailData.Authenticate);
  SMTPServerEdt->setText(q(MailData.SMTPServer));
  SMTPServerPortSE->setValue(ShownSmtpPort(MailData.SMTPServerPort));
  // An index outside the three entries is shown as 0, "Keine"; a stored 7 thus becomes 0 in the
  // project once OK is pressed.
  cbSSL->setCurrentIndex(MailData.SSLIdx >= 0 && MailData.SSLIdx <= 2 ? MailData.SSLIdx : 0);
  // 110 is the standard POP3 port. It is set in the copy, so it reaches the project only with OK.
  if (MailData.POPServerPort == 0) MailData.POPServerPort = 110;
}

void TEMailCfgF::cbSSLChange(int index) {
  SMTPServerPortSE->setValue(PortOfEncryption(index));
}

// Hides the login fields but does not empty them: OK still stores user name and password when
// authentication is off.
void TEMailCfgF::AuthentCBClick() {
  UserPn->setVisible(AuthentCB->isChecked());
  MailData.Authenticate = AuthentCB->isChecked();
}

void TEMailCfgF::Label6DblClick() {
  MailPasswEdt->setEchoMode(MailPasswEdt->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                            : QLineEdit::Password);
}

void TEMailCfgF::OKBtnClick() {
  // The POP3 fields are not edited here and keep their values.
  MailData.MyMailAdress = b(MyMailadressEdt->text());
  MailData.SMTPServer = b(SMTPServerEdt->text());
  MailData.SMTPServerPort = SMTPServerPortSE->value();
  MailData.SSLIdx = cbSSL->currentIndex();
  MailData.UserName = b(MailUserEdt->text());
  MailData.Password = b(MailPasswEdt->text());
  MailData.Authenticate = AuthentCB->isChecked();
  // The record is assigned whole, before accept, so that code reacting to the accepted dialog
  // already finds the new values.
  project_ = MailData;
  accept();
}

}  // namespace logic
