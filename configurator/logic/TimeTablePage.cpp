/*
 * Edits the switching times of an object as one page of the object editor. typeEvaluated fills the
 * grid from TimeTabList, a selected cell opens the editor of its column, the exit handlers write
 * the editors' texts into the cells, and store turns the rows back into the list. shown_ decides
 * whether the page takes part: while it is false, store writes nothing and leaveEditors agrees at
 * once. Objects of type "Makro" use the same grid with the value column hidden.
 */
#include "configurator/logic/TimeTablePage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/GridWidths.h"
#include "configurator/logic/TimeGrid.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GridEditors.h"

namespace logic {

using namespace platform::qt;

namespace {

constexpr int kStartRows = 14;  // design rows, the header included
// When this bit is set in AccessMask, entered disables the grid and both buttons.
constexpr int kLockTimeTables = 0x80;
const std::vector<int> kWidths = {50, 98, 91, 57};
// The order is also that of the headers, of kWidths and of the four texts in a stored row, so they
// have to change together.
enum Column { kValue = 0, kDay = 1, kClock = 2, kDuration = 3 };

const char* const kWeekdays[] = {"T\xE4glich", "Montag",  "Dienstag", "Mittwoch",       "Donnerstag",
                                 "Freitag",    "Samstag", "Sonntag",  "Montag-Freitag", "Samstag/Sonntag"};

}  // namespace

TTimeTablePage::TTimeTablePage(model::Project&, platform::UserPort& port) : port_(port) {
  setObjectName("TimeTabPg");
  grid_ = new TimeGrid(this, "SteGrid", {"Wert", "Wochentag", "Uhrzeit", "Dauer"}, kWidths, 10, port);
  SteGrid = grid_->table();
  ValCB = named(new QComboBox(this), "ValCB");
  TagCB = named(new QComboBox(this), "TagCB");
  for (const char* d : kWeekdays) TagCB->addItem(q(d));
  ClockEdt = named(new shell::TClockInpE(this), "ClockEdt");
  // The first two places take letters as well, for "SA" and "SU"; the mask for the duration has
  // digits there.
  ClockEdt->SetEditMask("aa:99:99;1;_");
  ClockEdt->Init(1, 3, this);
  DauerEdt = named(new shell::TClockInpE(this), "DauerEdt");
  DauerEdt->SetEditMask("99:99:99;1;_");
  DauerEdt->Init(1, 4, this);
  DelAllBtn = button("DelAllBtn", q("Alle l\xF6schen"));
  DelBtn = button("DelBtn", q("Eintrag &l\xF6schen"));

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(DelAllBtn);
  buttons->addWidget(DelBtn);
  buttons->addStretch(1);
  auto* all = new QHBoxLayout(this);
  all->addWidget(SteGrid, 1);
  all->addLayout(buttons);

  grid_->addEditor(ValCB, [this] { return ValCBExit(); });
  grid_->addEditor(TagCB, [this] { return TagCBExit(); });
  grid_->addEditor(ClockEdt, [this] { return ClockEdtExit(); });
  grid_->addEditor(DauerEdt, [this] { return DauerEdtExit(); });
  grid_->setDesignRows(kStartRows);
  grid_->onSelect = [this](int column, int designRow) { SteGridSelectCell(column, designRow); };
  connect(DelBtn, &QPushButton::clicked, this, &TTimeTablePage::DelBtnClick);
  connect(DelAllBtn, &QPushButton::clicked, this, &TTimeTablePage::DelAllBtnClick);
}

TTimeTablePage::~TTimeTablePage() {
  // The child widgets are destroyed only after this object's own members. Detaching first keeps
  // their handlers from running on a page that is half gone.
  grid_->detach();
}

// Nothing is read here; typeEvaluated does the filling.
void TTimeTablePage::load(ObjectWorkingCopy&) {}

void TTimeTablePage::typeEvaluated(ObjectWorkingCopy& copy, const TypeEvaluation&, bool) {
  model::TPSObj& o = copy.work();
  // A sensor's page stays hidden while its time table is empty.
  if (o.TimeTabList && o.HdwTyp == 2 && o.TimeTabList->empty()) {
    shown_ = false;
    return;
  }
  LoadTimeTable(o);
}

void TTimeTablePage::LoadTimeTable(model::TPSObj& o) {
  // Must be noted before the next line makes the list, since afterwards the two cases look alike.
  // store relies on it.
  madeList_ = !o.TimeTabList;
  if (!o.TimeTabList) o.TimeTabList = std::make_unique<std::vector<std::string>>();
  // An earlier macro may have left the column hidden.
  SteGrid->setColumnHidden(kValue, false);
  shown_ = TimeTablePageShown(o);
  if (!shown_) return;
  // Comes before the load, which drops values for columns the grid does not have.
  SteGrid->setColumnCount(HasDurationColumn(o) ? 4 : 3);
  SteGrid->setHorizontalHeaderLabels({"Wert", "Wochentag", "Uhrzeit", "Dauer"});
  ValCB->clear();
  QStringList values;
  for (const std::string& v : SwitchingValues(o)) values << q(v);
  ValCB->addItems(values);
  macro_ = o.ObjTyp == "Makro";
  std::vector<std::vector<std::string>> rows;
  for (const SwitchingRow& r : SwitchingRowsOf(*o.TimeTabList)) rows.emplace_back(r.begin(), r.end());
  // The grid does not shrink for a shorter table: one grown to 20 design rows stays at 20, and
  // kStartRows is the lower limit.
  grid_->load(rows, std::max(grid_->designRows(), kStartRows));
  QStringList days;
  for (int i = 0; i < TagCB->count(); ++i) days << TagCB->itemText(i);
  // The widths allow for the possible choices and not just the present cells, so a text picked
  // later fits too.
  FitToTexts(SteGrid,
             WidthsForChoices(SteGrid, kWidths, {{kValue, values}, {kDay, days}, {kClock, {q(kSunset)}}}));
  if (macro_) SteGrid->setColumnHidden(kValue, true);
  // load made the first column current, which is hidden for a macro. selectQuietly moves only the
  // table's current cell, so AktSteGridCol is set separately.
  grid_->selectQuietly(macro_ ? kDay : kValue, 1);
  grid_->AktSteGridCol = macro_ ? kDay : kValue;
}

void TTimeTablePage::entered(ObjectWorkingCopy&) {
  const bool locked = AccessMask & kLockTimeTables;
  SteGrid->setEnabled(!locked);
  // Three design rows are the header and two entries; below that, deleting is off.
  DelBtn->setEnabled(!locked && grid_->designRows() >= 3);
  DelAllBtn->setEnabled(!locked);
}

void TTimeTablePage::SteGridSelectCell(int column, int designRow) {
  // When the open editor refuses its text, leave has already put the current cell back, and the
  // new selection is dropped.
  if (!grid_->leave()) return;
  DelBtn->setEnabled(grid_->designRows() >= 3);
  if (column == kValue && macro_) {
    // The hidden value column has no editor for a macro, so the selection goes to the day in the
    // same row.
    grid_->selectQuietly(kDay, designRow);
    column = kDay;
  }
  switch (column) {
    case kValue:
      grid_->openChoice(ValCB, column, designRow);
      break;
    case kDay:
      grid_->openChoice(TagCB, column, designRow);
      break;
    case kClock:
      grid_->openClock(ClockEdt, column, designRow);
      break;
    case kDuration:
      // A row with the value "aus" takes no duration, so a message appears in place of the editor.
      if (grid_->cell(designRow, kValue) == "aus") {
        port_.error(kNoOffDuration);
        return;
      }
      DauerEdt->SetText(q(grid_->cell(designRow, column)));
      grid_->open(DauerEdt, column, designRow);
      break;
    default:
      break;
  }
  grid_->selected(column, designRow);
}

bool TTimeTablePage::ValCBExit() {
  const std::string v = TimeGrid::choice(ValCB);
  // Still the row being left, because SteGridSelectCell calls selected only after leave.
  const int row = grid_->AktSteGridRow;
  if (!v.empty()) grid_->setCell(row, kValue, v);
  // Drops a duration entered before the value became "aus", in keeping with the refusal in
  // SteGridSelectCell. The column exists only when HasDurationColumn held.
  if (v == "aus" && SteGrid->columnCount() > kDuration) grid_->setCell(row, kDuration, "");
  ValCB->hide();
  return true;
}

bool TTimeTablePage::TagCBExit() {
  const std::string d = TimeGrid::choice(TagCB);
  if (!d.empty()) grid_->setCell(grid_->AktSteGridRow, kDay, d);
  TagCB->hide();
  return true;
}

bool TTimeTablePage::ClockEdtExit() {
  std::string v;
  // On a refusal the cell keeps its old text and the editor stays open over it.
  if (!grid_->clockValue(ClockEdt, false, v)) return false;
  grid_->setCell(grid_->AktSteGridRow, kClock, v);
  ClockEdt->SetText(QString());
  ClockEdt->hide();
  return true;
}

bool TTimeTablePage::DauerEdtExit() {
  std::string v;
  if (!grid_->clockValue(DauerEdt, true, v)) return false;
  grid_->setCell(grid_->AktSteGridRow, kDuration, v);
  DauerEdt->hide();
  return true;
}

void TTimeTablePage::DelBtnClick() {
  // The rows below move up; a grid of 14 rows keeps them.
  grid_->deleteRow(kStartRows);
}

void TTimeTablePage::DelAllBtnClick() {
  if (!port_.askYesNo(kDeleteAllEntries)) return;
  grid_->clear(kStartRows);
}

void TTimeTablePage::TimeTabPgExit() {
  // Does not call commit; taking over an open editor's text is left to leaveEditors and store.
  grid_->editors().hideAll();
}

void TTimeTablePage::hideEvent(QHideEvent* event) {
  TimeTabPgExit();
  QWidget::hideEvent(event);
}

bool TTimeTablePage::leaveEditors() {
  // A page that is not shown has nothing to refuse and must not hold up its caller.
  return !shown_ || grid_->leave();
}

void TTimeTablePage::store(ObjectWorkingCopy& copy) {
  if (!shown_) return;
  // An editor still open is left first, so that an accepted text is in the cells read below.
  grid_->leave();
  std::vector<SwitchingRow> rows;
  // Four texts are there even without a duration column, since rows fills up with empty ones.
  for (const std::vector<std::string>& r : grid_->rows(4)) rows.push_back({r[0], r[1], r[2], r[3]});
  model::TPSObj& o = copy.work();
  StoreSwitchingRows(o, rows);
  // The list made only to show the page is not kept while it stays empty:
  // the next opening shows the page as this one did.
  if (madeList_ && o.TimeTabList && o.TimeTabList->empty()) o.TimeTabList.reset();
}

ObjDefPageFactories::Factory TimeTablePageFactory() {
  return [](model::Project& p, platform::UserPort& port) -> std::unique_ptr<ObjDefPage> {
    return std::make_unique<TTimeTablePage>(p, port);
  };
}

}  // namespace logic
