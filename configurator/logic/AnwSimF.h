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
namespace platform::qt {
class GridEditors;
}
namespace shell {
class TClockInpE;
}

namespace logic {

class TAnwSimF : public QDialog {
  Q_OBJECT

 public:
  TAnwSimF(model::Project& project, platform::UserPort& port, QWidget* parent = nullptr);
  ~TAnwSimF() override;

  void SteGridSelectCell(int column, int designRow);
  void TagCBExit();
  void ClockVonEdtExit();
  void ClockBisEdtExit();
  void ObjCBExit();
  void ValCBExit();
  void DauerVonEdtExit();
  void DauerBisEdtExit();
  void DelBtnClick();
  void btOKClick();
  void HelpBtnClick();

  int AktSteGridCol = 0, AktSteGridRow = 1;
  std::string MrkObjNam;  // the device cell when its editor opened

 private:
  void FormCreate();
  // The actions of the row's device into ValCB; false when it offers none.
  bool FillActionChoices(int designRow);
  void clockExit(shell::TClockInpE* editor, int column);
  void durationExit(shell::TClockInpE* editor, int column);
  // A refused time: the editor is shown again over its cell with text and
  // keeps the focus, once the move that left it is done.
  void reopen(shell::TClockInpE* editor, int column, int designRow, const QString& text);
  int designRows() const;
  std::string cell(int designRow, int column) const;
  void setCell(int designRow, int column, const std::string& text);

  model::Project& project_;
  platform::UserPort& port_;
  bool selecting_ = false;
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
  platform::qt::GridEditors* editors_ = nullptr;
};

}  // namespace logic
