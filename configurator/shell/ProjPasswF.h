#pragma once
// The project password window "Projekt-Kennwort" over ProjectPasswordForm.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "configurator/shell/core/ProjectPassword.h"
#include "platform/UserPort.h"

namespace shell {

class TProjPasswF : public QDialog {
  Q_OBJECT

 public:
  // Passw: the stored password, changed in place when a new one is set.
  TProjPasswF(std::string& Passw, platform::UserPort& port, QWidget* parent = nullptr);

  QLineEdit* PasswEd;
  QPushButton* NewPasswBt;
  QPushButton* OKBt;
  QPushButton* CancelBt;
  QWidget* NewPAsswPn;
  QLineEdit* NewPasswEd;
  QLineEdit* ConfirmPasswEd;
  QPushButton* SetPasswBt;

 public slots:
  void PasswEdChange();
  void NewPasswBtClick();
  void SetPasswBtClick();
  void OKBtClick();

 private:
  ProjectPasswordForm form_;
  platform::UserPort& port_;
};

}  // namespace shell
