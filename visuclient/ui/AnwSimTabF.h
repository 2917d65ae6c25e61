#pragma once
// "Anwesenheitssimulation": the presence-simulation table. The caller sets
// AllData (the answer of 1120), calls FormShow, shows the dialog and, when
// accepted and AllData is not empty, sends it with 1121.
#include <string>

#include "visuclient/core/AnwSimTable.h"
#include "visuclient/ui/TimeTableDialog.h"

namespace visu {

class TAnwSimTabF : public TTimeTableDialog {
  Q_OBJECT

 public:
  TAnwSimTabF(VisuModel& model, platform::UserPort& port, QWidget* parent = nullptr);

  std::string AllData;
  std::string MrkObjNam;

  QComboBox* TagCB = nullptr;
  QComboBox* ValCB = nullptr;
  shell::TClockInpE* ClockVonEdt = nullptr;
  shell::TClockInpE* ClockBisEdt = nullptr;
  shell::TClockInpE* DauerVonEdt = nullptr;
  shell::TClockInpE* DauerBisEdt = nullptr;
  QPushButton* OKBtn = nullptr;

  // False for an answer that is no table text (no dialog); an answer
  // without entries shows a disabled grid.
  bool FormShow();
  const AnwSimTable& table() const { return table_; }

 public slots:
  void DelBtnClick();
  void OKBtnClick();

 protected:
  void SteGridSelectCell(int column, int row) override;
  void deleteClicked() override { DelBtnClick(); }

 private:
  void listExit(QComboBox* box, int column);
  void timeExit(shell::TClockInpE* edit, int column);

  VisuModel& model_;
  AnwSimTable table_;
};

}  // namespace visu
