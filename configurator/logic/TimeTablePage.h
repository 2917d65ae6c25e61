#pragma once
// The object editor's page "Zeit-Tabelle": the object's switching times in
// a grid (value, weekday, time of day, duration) with one floating editor
// per column and the two delete buttons.
#include <QWidget>
#include <string>

#include "configurator/logic/ObjDefPages.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace shell {
class TClockInpE;
}

namespace logic {

class TimeGrid;

class TTimeTablePage : public QWidget, public ObjDefPage {
  Q_OBJECT

 public:
  TTimeTablePage(model::Project& project, platform::UserPort& port);
  ~TTimeTablePage() override;

  QWidget* widget() override { return this; }
  QString title() const override { return "Zeit-Tabelle"; }
  std::string helpKeyword() const override { return "Seite Zeit-Tabelle"; }
  bool shown() const override { return shown_; }
  void load(ObjectWorkingCopy& copy) override;
  void typeEvaluated(ObjectWorkingCopy& copy, const TypeEvaluation& e, bool first) override;
  void entered(ObjectWorkingCopy& copy) override;
  void store(ObjectWorkingCopy& copy) override;

  // LoadTimeTable: the page's columns, values and rows for the object.
  void LoadTimeTable(model::TPSObj& obj);
  void SteGridSelectCell(int column, int designRow);
  // Leaving an editor; false when its text is refused (it stays open).
  bool ValCBExit();
  bool TagCBExit();
  bool ClockEdtExit();
  bool DauerEdtExit();
  void DelBtnClick();
  void DelAllBtnClick();
  void TimeTabPgExit();
  bool leaveEditors() override;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  platform::UserPort& port_;
  bool shown_ = false;
  // The object had no time-table list before this page made one.
  bool madeList_ = false;
  bool macro_ = false;
  QTableWidget* SteGrid = nullptr;
  QComboBox* ValCB = nullptr;
  QComboBox* TagCB = nullptr;
  shell::TClockInpE* ClockEdt = nullptr;
  shell::TClockInpE* DauerEdt = nullptr;
  QPushButton* DelAllBtn = nullptr;
  QPushButton* DelBtn = nullptr;
  TimeGrid* grid_ = nullptr;
};

ObjDefPageFactories::Factory TimeTablePageFactory();

}  // namespace logic
