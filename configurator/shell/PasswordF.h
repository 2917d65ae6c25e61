/*
 * Declares two modal dialogs that share the caller's settings record, access mask and changed
 * flag. TPasswordF hands these on to TSecurityF when the administration is to open, so all three
 * must outlive both dialogs.
 */
#pragma once
// The access password prompt "Kennwort" and the administration
// "Sicherheit" over PasswordPrompt and SecurityAdmin.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "configurator/shell/core/AccessRights.h"
#include "platform/UserPort.h"

namespace shell {

class TPasswordF : public QDialog {
  Q_OBJECT

 public:
  TPasswordF(model::TEinstData& e, std::int32_t& accessMask, bool& projectChanged, platform::UserPort& port,
             QWidget* parent = nullptr);

  QLineEdit* PasswordEdt;
  QPushButton* OKBtn;
  QLabel* Label1;

 public slots:
  void OKBtnClick();

 private:
  model::TEinstData& e_;
  std::int32_t& mask_;
  bool& changed_;
  platform::UserPort& port_;
  // Lives as long as the dialog, so a repeated entry is judged by the same object as the first.
  PasswordPrompt prompt_;
};

class TSecurityF : public QDialog {
  Q_OBJECT

 public:
  TSecurityF(model::TEinstData& e, std::int32_t& accessMask, bool& projectChanged, QWidget* parent = nullptr);

  QComboBox* PWBox;
  QLabel* AdMinLb;
  QLineEdit* PasswEdt;
  QLabel* Label1;
  std::array<QCheckBox*, 8> AreaCBs;  // ModulWinCB ... TimeTablesCB, bits $01 ... $80
  QPushButton* DelBtn;
  QPushButton* OKBtn;

 public slots:
  void PWBoxChange();
  void OKBtnClick();
  void DelBtnClick();

 private:
  void showSlot();
  void takeBoxes();

  // Works on the settings record; mask_ and changed_ reach it only with ok and deleteAll.
  SecurityAdmin admin_;
  std::int32_t& mask_;
  bool& changed_;
  // True while showSlot fills the controls; PWBoxChange does nothing then.
  bool filling_ = false;
};

}  // namespace shell
