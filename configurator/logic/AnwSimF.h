#pragma once
// "Anwesenheitssimulation": the presence simulation's table. Each row
// names a device that is switched on within a time window of some weekdays,
// at a random moment and for a random duration within the given limits.
// The grid is a working copy: OK rebuilds AnwSimList from its complete rows.
#include <QDialog>
#include <string>

#include "configurator/model/Project.h"

class QComboBox;
class QLabel;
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

class TAnwSimF : public QDialog {
  Q_OBJECT

 public:
  TAnwSimF(model::Project& project, platform::UserPort& port, QWidget* parent = nullptr);
  ~TAnwSimF() override;

  void SteGridSelectCell(int column, int designRow);
  // Leaving an editor; false when its text is refused: the editor stays
  // over its cell with the text and keeps the focus.
  bool TagCBExit();
  bool ClockVonEdtExit();
  bool ClockBisEdtExit();
  bool ObjCBExit();
  bool ValCBExit();
  bool DauerVonEdtExit();
  bool DauerBisEdtExit();
  void DelBtnClick();
  void btOKClick();
  void HelpBtnClick();

  std::string MrkObjNam;  // the device cell when its editor opened

 private:
  void FormCreate();
  // The actions of the row's device into ValCB; false when it offers none.
  bool FillActionChoices(int designRow);
  bool clockExit(shell::TClockInpE* editor, int column);
  bool durationExit(shell::TClockInpE* editor, int column);

  model::Project& project_;
  platform::UserPort& port_;
  QLabel* InfoLb = nullptr;
  QTableWidget* SteGrid = nullptr;
  QComboBox* TagCB = nullptr;
  shell::TClockInpE* ClockVonEdt = nullptr;
  shell::TClockInpE* ClockBisEdt = nullptr;
  QComboBox* ObjCB = nullptr;
  QComboBox* ValCB = nullptr;
  shell::TClockInpE* DauerVonEdt = nullptr;
  shell::TClockInpE* DauerBisEdt = nullptr;
  QPushButton* DelBtn = nullptr;
  QPushButton* btOK = nullptr;
  QPushButton* HelpBtn = nullptr;
  TimeGrid* grid_ = nullptr;
};

}  // namespace logic
