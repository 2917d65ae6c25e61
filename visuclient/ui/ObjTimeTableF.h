#pragma once
// "Schaltzeiten für Objekt": the switching times of one object. The caller
// sets AllData (the answer of 1110), calls FormShow (false: no table, no
// dialog), shows the dialog and, when accepted, sends AllData with 1111.
#include <string>

#include "visuclient/core/ObjTimeTable.h"
#include "visuclient/ui/TimeTableDialog.h"

namespace visu {

class TObjTimeTableF : public TTimeTableDialog {
  Q_OBJECT

 public:
  TObjTimeTableF(VisuModel& model, platform::UserPort& port, QWidget* parent = nullptr);

  std::string AllData;
  // 4 with a duration column (ValCode 2), else 3; set by the caller, or
  // by FormShow from the object when left at 0.
  int ColCount = 0;
  bool ActTab = false;
  int ActMainIndex = 0;
  TPSObj* AktObj = nullptr;

  QComboBox* ValCB = nullptr;
  QComboBox* TagCB = nullptr;
  shell::TClockInpE* ClockEdt = nullptr;
  shell::TClockInpE* DauerEdt = nullptr;
  QPushButton* DelAllBtn = nullptr;
  QPushButton* OKBt = nullptr;

  bool FormShow();
  const ObjTimeTable& table() const { return table_; }

 public slots:
  void DelBtnClick();
  void DelAllBtnClick();
  void OKBtClick();

 protected:
  void SteGridSelectCell(int column, int row) override;
  void deleteClicked() override { DelBtnClick(); }

 private:
  void ValCBExit();
  void TagCBExit();
  void ClockEdtExit();
  void DauerEdtExit();

  VisuModel& model_;
  ObjTimeTable table_;
};

}  // namespace visu
