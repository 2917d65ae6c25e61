#pragma once
// "Ausführungszeiten von Makros": the macro execution times, on top of
// other windows. The caller sets AllData (the answer of 1130), calls
// FormShow, shows the dialog and, when accepted and AllData is not empty,
// sends it with 1131.
#include <string>

#include "visuclient/core/MakroTimesTable.h"
#include "visuclient/ui/TimeTableDialog.h"

class QMenu;

namespace visu {

class TMakroTimesTabF : public TTimeTableDialog {
  Q_OBJECT

 public:
  TMakroTimesTabF(VisuModel& model, platform::UserPort& port, QWidget* parent = nullptr);

  std::string AllData;

  QComboBox* TagCB = nullptr;
  shell::TClockInpE* ClockEdt = nullptr;
  QMenu* PopupTime = nullptr;
  QPushButton* OKBtn = nullptr;

  // False for an answer that is no table text (no dialog); an answer
  // without entries shows a disabled grid.
  bool FormShow();

 public slots:
  void DelBtnClick();
  void OKBtnClick();
  void SunriseClick();
  void SunsetClick();

 protected:
  void SteGridSelectCell(int column, int row) override;
  void deleteClicked() override { DelBtnClick(); }

 private:
  void ClockEdtExit();

  VisuModel& model_;
  MakroTimesTable table_;
};

}  // namespace visu
