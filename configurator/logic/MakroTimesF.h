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
namespace shell {
class TClockInpE;
}

namespace logic {

class TimeGrid;

class TMakroTimesF : public QDialog {
  Q_OBJECT

 public:
  TMakroTimesF(model::Project& project, platform::UserPort& port, QWidget* parent = nullptr);
  ~TMakroTimesF() override;

  void SteGridSelectCell(int column, int designRow);
  // Leaving an editor; false when its text is refused (it stays open).
  bool TagCBExit();
  bool ClockEdtExit();
  bool MakroCBExit();
  void DelBtnClick();
  void CloseBtnClick();
  void SunriseClick();
  void SunsetClick();

 private:
  void FormCreate();

  model::Project& project_;
  QLabel* InfoLb = nullptr;
  QTableWidget* SteGrid = nullptr;
  QComboBox* TagCB = nullptr;
  shell::TClockInpE* ClockEdt = nullptr;
  QComboBox* MakroCB = nullptr;
  QMenu* SunMenu = nullptr;
  QPushButton* DelBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  TimeGrid* grid_ = nullptr;
};

}  // namespace logic
