/*
 * Edits the weekday times at which macros run, in a three-column grid with one shared editor
 * control per column. FormCreate fills the combo boxes and loads the grid from MakroTimeList.
 * Selecting a cell leads to SteGridSelectCell, which leaves the open editor before it opens the
 * one of the new column. The exit methods, registered with the grid as callbacks, carry an
 * editor's value into the row AktSteGridRow. MakroTimeList itself is rebuilt in CloseBtnClick
 * alone, so closing the window in another way drops the edits.
 */
#include "configurator/logic/MakroTimesF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/GridWidths.h"
#include "configurator/logic/TimeGrid.h"
#include "configurator/logic/core/PresenceTables.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

namespace {

constexpr int kStartRows = 12;  // design rows, the header included
const std::vector<int> kWidths = {107, 62, 209};

}  // namespace

TMakroTimesF::TMakroTimesF(model::Project& project, platform::UserPort& port, QWidget* parent)
    : QDialog(parent), project_(project) {
  setObjectName("MakroTimesF");
  setWindowTitle(q("Ausf\xFChrungszeiten von Makros"));
  InfoLb = label("InfoLb",
                 q("In diesem Fenster k\xF6nnen Sie festlegen, zu welchen festen Zeiten Makros ausgef\xFChrt "
                   "werden sollen. Alle vorhandenen Makros k\xF6nnen mit dieser Zeitfunktion ausgef\xFChrt "
                   "werden."));
  InfoLb->setWordWrap(true);
  grid_ = new TimeGrid(this, "SteGrid", {"Wochentag", "Uhrzeit", "Makro"}, kWidths, kStartRows, port);
  SteGrid = grid_->table();
  TagCB = named(new QComboBox(this), "TagCB");
  ClockEdt = named(new shell::TClockInpE(this), "ClockEdt");
  MakroCB = named(new QComboBox(this), "MakroCB");
  SunMenu = named(new QMenu(this), "SunMenu");
  QAction* sunrise = SunMenu->addAction("Sonnen&aufgang");
  sunrise->setObjectName("Sunrise");
  QAction* sunset = SunMenu->addAction("Sonnen&untergang");
  sunset->setObjectName("Sunset");
  ClockEdt->setContextMenuPolicy(Qt::CustomContextMenu);
  DelBtn = button("DelBtn", q("Zeile &l\xF6schen"));
  DelBtn->setEnabled(false);
  CloseBtn = button("CloseBtn", "&OK");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DelBtn);
  buttons->addStretch(1);
  buttons->addWidget(CloseBtn);
  auto* all = new QVBoxLayout(this);
  all->addWidget(InfoLb);
  all->addWidget(SteGrid, 1);
  all->addLayout(buttons);

  grid_->addEditor(TagCB, [this] { return TagCBExit(); });
  grid_->addEditor(ClockEdt, [this] { return ClockEdtExit(); });
  grid_->addEditor(MakroCB, [this] { return MakroCBExit(); });
  grid_->onSelect = [this](int column, int designRow) { SteGridSelectCell(column, designRow); };
  // Has to run before the widths are worked out below: the day and macro texts measured there are
  // read from the combo boxes that it fills.
  FormCreate();
  QStringList days, macros;
  for (int i = 0; i < TagCB->count(); ++i) days << TagCB->itemText(i);
  for (int i = 0; i < MakroCB->count(); ++i) macros << MakroCB->itemText(i);
  FitToTexts(SteGrid, WidthsForChoices(SteGrid, kWidths,
                                       {{kMtDay, days}, {kMtTime, {q(kSunset)}}, {kMtMacro, macros}}));

  connect(ClockEdt, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { SunMenu->popup(ClockEdt->mapToGlobal(at)); });
  connect(sunrise, &QAction::triggered, this, &TMakroTimesF::SunriseClick);
  connect(sunset, &QAction::triggered, this, &TMakroTimesF::SunsetClick);
  connect(DelBtn, &QPushButton::clicked, this, &TMakroTimesF::DelBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &TMakroTimesF::CloseBtnClick);
}

TMakroTimesF::~TMakroTimesF() {
  // The registered callbacks capture this object, so the grid is detached while the dialog's own
  // part still exists; the child widgets are deleted later, by the QWidget base.
  grid_->detach();
}

void TMakroTimesF::FormCreate() {
  ClockEdt->SetEditMask("aa:99:99;1;_");
  ClockEdt->Init(1, 3, this);
  for (const std::string& d : project_.WeekdayList) TagCB->addItem(q(d));
  std::vector<std::vector<std::string>> rows;
  for (const MacroTimeRow& r : MacroTimeRowsOf(project_.MakroTimeList)) rows.emplace_back(r.begin(), r.end());
  // The first cell is current from the start: focusing the grid opens no editor.
  grid_->load(rows, kStartRows);
  for (const std::string& m : MacroTimeChoices(project_)) MakroCB->addItem(q(m));
}

void TMakroTimesF::SteGridSelectCell(int column, int designRow) {
  // A refused text keeps its editor open, and the new cell is then not opened at all.
  if (!grid_->leave()) return;
  // Design rows include the header, so 3 means at least two rows below it; the last remaining one
  // cannot be deleted.
  DelBtn->setEnabled(grid_->designRows() >= 3);
  switch (column) {
    case kMtDay:
      grid_->openChoice(TagCB, column, designRow);
      break;
    case kMtTime:
      grid_->openClock(ClockEdt, column, designRow);
      break;
    case kMtMacro:
      grid_->openChoice(MakroCB, column, designRow);
      break;
    default:
      break;
  }
  grid_->selected(column, designRow);
}

bool TMakroTimesF::TagCBExit() {
  const std::string d = TimeGrid::choice(TagCB);
  // Without a choice the cell keeps its old text; leaving a combo box is never refused.
  if (!d.empty()) grid_->setCell(grid_->AktSteGridRow, kMtDay, d);
  TagCB->hide();
  return true;
}

bool TMakroTimesF::ClockEdtExit() {
  std::string v;
  // On false the cell and the editor stay untouched, which makes the grid's leave fail and holds
  // the user at this field.
  if (!grid_->clockValue(ClockEdt, false, v)) return false;
  grid_->setCell(grid_->AktSteGridRow, kMtTime, v);
  ClockEdt->SetText(QString());
  ClockEdt->hide();
  return true;
}

bool TMakroTimesF::MakroCBExit() {
  const std::string m = TimeGrid::choice(MakroCB);
  if (!m.empty()) grid_->setCell(grid_->AktSteGridRow, kMtMacro, m);
  MakroCB->hide();
  return true;
}

void TMakroTimesF::SunriseClick() {
  // Goes into the editor, not into the cell: the text passes through ClockEdtExit like a typed
  // time.
  ClockEdt->SetText("SA");
}

void TMakroTimesF::SunsetClick() {
  ClockEdt->SetText("SU");
}

void TMakroTimesF::DelBtnClick() {
  grid_->deleteRow(0);
}

void TMakroTimesF::CloseBtnClick() {
  // Takes the value of an editor that is still open into the grid; without this step the last
  // entry would be missing from the rows read next.
  if (!grid_->leave()) return;
  std::vector<MacroTimeRow> rows;
  // Indexing r[0] to r[2] relies on rows that are kMtColumns wide, one text per grid column.
  for (const std::vector<std::string>& r : grid_->rows(kMtColumns)) rows.push_back({r[0], r[1], r[2]});
  project_.MakroTimeList = MacroTimeLines(rows);
  accept();
}

}  // namespace logic
