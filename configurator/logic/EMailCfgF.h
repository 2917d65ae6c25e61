#pragma once
// "e-mail Konfiguration": sender address, outgoing server with encryption
// and port, and the login. The window edits a copy of the project's mail
// record; OK writes it back. One window for the program run.
#include <QDialog>

#include "configurator/model/Records.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace logic {

class TEMailCfgF : public QDialog {
  Q_OBJECT

 public:
  explicit TEMailCfgF(model::TMailData& project, QWidget* parent = nullptr);

  model::TMailData MailData;  // the working copy

 public slots:
  void OKBtnClick();
  void cbSSLChange(int index);
  void AuthentCBClick();
  void Label6DblClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();

  model::TMailData& project_;
  QCheckBox* AuthentCB;
  QLineEdit* SMTPServerEdt;
  QComboBox* cbSSL;
  QSpinBox* SMTPServerPortSE;
  QLineEdit* MyMailadressEdt;
  QFrame* UserPn;
  QLineEdit* MailUserEdt;
  QLabel* Label6;
  QLineEdit* MailPasswEdt;
};

}  // namespace logic
