#pragma once
// "Feiertage": which public holidays and special days time tables treat
// like Sundays. The settings window hands over Feiertage and FreieTage
// before each showing and takes them back on OK (editPublicHolidays).
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <array>

#include "configurator/model/Records.h"
#include "configurator/shell/core/PubHolis.h"

namespace shell {

class TfmPubHolis : public QDialog {
  Q_OBJECT

 public:
  TfmPubHolis(platform::UserPort& port, QWidget* parent = nullptr);

  PubHolis& core() { return core_; }
  // FormShow (run by the show; tests call it as the event comes).
  void FormShow();

  QTabWidget* pcPubHolis;
  QWidget *tsHolis, *tsFreeDays;
  std::array<QCheckBox*, kHolidayCount> boxes{};  // in the order of holidayCodes()
  QListWidget* lbPubHolis;
  QPushButton *btCreateHolis, *btDelete, *btDateCancel, *btDateOK, *btCancel, *btOK;
  QFrame* pnDate;
  QDateEdit *DatePickerVon, *DatePickerBis;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showList();
  void showDates();

  platform::UserPort& port_;
  PubHolis core_;
};

// Hands the project's texts to the window, shows it modally and copies
// them back on OK; true then.
bool editPublicHolidays(TfmPubHolis& window, model::TEinstData& einst);

}  // namespace shell
