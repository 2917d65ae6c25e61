#pragma once
// "Ausführungszeiten von Makros": the fixed times of the weekdays at which
// macros run. The grid is a working copy: OK rebuilds MakroTimeList from its
// complete rows.
#include <QDialog>
#include <string>

#include "configurator/model/Project.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace platform {
class UserPort;
}
namespace platform::qt {
class GridEditors;
}
namespace shell {
class TClockInpE;
}

namespace logic {

class TMakroTimesF : public QDialog {
  Q_OBJECT

 public:
  TMakroTimesF(model::Project& project, platform::UserPort& port, QWidget* parent = nullptr);
  ~TMakroTimesF() override;

  void SteGridSelectCell(int column, int designRow);
  void TagCBExit();
  void ClockEdtExit();
  void MakroCBExit();
  void DelBtnClick();
  void CloseBtnClick();
  void SunriseClick();
  void SunsetClick();

  int AktSteGridCol = 0, AktSteGridRow = 1;

 private:
  void FormCreate();
  int designRows() const;
  std::string cell(int designRow, int column) const;
  void setCell(int designRow, int column, const std::string& text);

  model::Project& project_;
  platform::UserPort& port_;
  bool selecting_ = false;
  QLabel* InfoLb = nullptr;
  QTableWidget* SteGrid = nullptr;
  QComboBox* TagCB = nullptr;
  shell::TClockInpE* ClockEdt = nullptr;
  QComboBox* MakroCB = nullptr;
  QMenu* SunMenu = nullptr;
  QPushButton* DelBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  platform::qt::GridEditors* editors_ = nullptr;
};

}  // namespace logic
