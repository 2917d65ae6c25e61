#include "configurator/logic/TimeTablePage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/GridWidths.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "configurator/shell/controls/core/ClockRules.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GridEditors.h"

namespace logic {

using namespace platform::qt;

namespace {

constexpr int kStartRows = 14;  // design rows, the header included
constexpr int kLockTimeTables = 0x80;
const std::vector<int> kWidths = {50, 98, 91, 57};
enum Column { kValue = 0, kDay = 1, kClock = 2, kDuration = 3 };

const char* const kWeekdays[] = {"T\xE4glich", "Montag",  "Dienstag", "Mittwoch",       "Donnerstag",
                                 "Freitag",    "Samstag", "Sonntag",  "Montag-Freitag", "Samstag/Sonntag"};

bool emptyMask(const QString& t) {
  return t == QString::fromStdU16String(shell::kEmptyTime);
}

void selectOrFirst(QComboBox* box, const std::string& text) {
  const int i = box->findText(q(text), Qt::MatchExactly);
  box->setCurrentIndex(i >= 0 ? i : 0);
}

}  // namespace

TTimeTablePage::TTimeTablePage(model::Project&, platform::UserPort& port) : port_(port) {
  setObjectName("TimeTabPg");
  SteGrid = makeEditorGrid("SteGrid", {"Wert", "Wochentag", "Uhrzeit", "Dauer"}, kWidths, 16, 10);
  SteGrid->setParent(this);
  ValCB = named(new QComboBox(this), "ValCB");
  TagCB = named(new QComboBox(this), "TagCB");
  for (const char* d : kWeekdays) TagCB->addItem(q(d));
  ClockEdt = named(new shell::TClockInpE(this), "ClockEdt");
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

  editors_ = new GridEditors(SteGrid);
  editors_->appendRow = [this] {
    SteGrid->setRowCount(SteGrid->rowCount() + 1);
    return true;
  };
  editors_->add(ValCB, [this] { ValCBExit(); });
  editors_->add(TagCB, [this] { TagCBExit(); });
  editors_->add(ClockEdt, [this] { ClockEdtExit(); });
  editors_->add(DauerEdt, [this] { DauerEdtExit(); });
  setDesignRows(kStartRows);

  connect(SteGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    if (!selecting_ && row >= 0 && column >= 0) SteGridSelectCell(column, row + 1);
  });
  // A click on the current cell opens its editor again.
  connect(SteGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (row + 1 == AktSteGridRow && column == AktSteGridCol) SteGridSelectCell(column, row + 1);
  });
  connect(SteGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    editors_->commit();
    editors_->hideAll();
  });
  connect(DelBtn, &QPushButton::clicked, this, &TTimeTablePage::DelBtnClick);
  connect(DelAllBtn, &QPushButton::clicked, this, &TTimeTablePage::DelAllBtnClick);
}

TTimeTablePage::~TTimeTablePage() {
  editors_->clear();
}

int TTimeTablePage::designRows() const {
  return SteGrid->rowCount() + 1;
}

void TTimeTablePage::setDesignRows(int rows) {
  SteGrid->setRowCount(std::max(rows - 1, 1));
}

std::string TTimeTablePage::cell(int designRow, int column) const {
  return b(cellText(SteGrid, designRow - 1, column));
}

void TTimeTablePage::setCell(int designRow, int column, const std::string& text) {
  setCellText(SteGrid, designRow - 1, column, q(text));
}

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
  madeList_ = !o.TimeTabList;
  if (!o.TimeTabList) o.TimeTabList = std::make_unique<std::vector<std::string>>();
  SteGrid->setColumnHidden(kValue, false);
  shown_ = TimeTablePageShown(o);
  if (!shown_) return;
  SteGrid->setColumnCount(HasDurationColumn(o) ? 4 : 3);
  SteGrid->setHorizontalHeaderLabels({"Wert", "Wochentag", "Uhrzeit", "Dauer"});
  ValCB->clear();
  QStringList values;
  for (const std::string& v : SwitchingValues(o)) values << q(v);
  ValCB->addItems(values);
  macro_ = o.ObjTyp == "Makro";
  editors_->hideAll();
  const std::vector<std::string>& lines = *o.TimeTabList;
  const int n = static_cast<int>(lines.size());
  if (designRows() < n + 1) setDesignRows(n + 2);
  SteGrid->clearContents();
  const std::vector<SwitchingRow> rows = SwitchingRowsOf(lines);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < SteGrid->columnCount(); ++c)
      setCell(i + 1, c, rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]);
  QStringList days;
  for (int i = 0; i < TagCB->count(); ++i) days << TagCB->itemText(i);
  FitToTexts(SteGrid,
             WidthsForChoices(SteGrid, kWidths, {{kValue, values}, {kDay, days}, {kClock, {q(kSunset)}}}));
  if (macro_) SteGrid->setColumnHidden(kValue, true);
  selecting_ = true;
  SteGrid->setCurrentCell(0, macro_ ? kDay : kValue);
  selecting_ = false;
  AktSteGridCol = macro_ ? kDay : kValue;
  AktSteGridRow = 1;
}

void TTimeTablePage::entered(ObjectWorkingCopy&) {
  const bool locked = AccessMask & kLockTimeTables;
  SteGrid->setEnabled(!locked);
  DelBtn->setEnabled(!locked && designRows() >= 3);
  DelAllBtn->setEnabled(!locked);
}

void TTimeTablePage::SteGridSelectCell(int column, int designRow) {
  editors_->commit();
  DelBtn->setEnabled(designRows() >= 3);
  editors_->hideAll();
  if (column == kValue && macro_) {
    selecting_ = true;
    SteGrid->setCurrentCell(designRow - 1, kDay);
    selecting_ = false;
    column = kDay;
  }
  auto place = [&](QWidget* editor) { editors_->openOver(editor, column, designRow); };
  const std::string current = cell(designRow, column);
  switch (column) {
    case kValue:
      selectOrFirst(ValCB, current);
      place(ValCB);
      break;
    case kDay:
      selectOrFirst(TagCB, current);
      place(TagCB);
      break;
    case kClock:
      ClockEdt->SetText(q(ClockEditorText(current)));
      place(ClockEdt);
      break;
    case kDuration:
      if (cell(designRow, kValue) == "aus") {
        port_.error(kNoOffDuration);
        return;
      }
      DauerEdt->SetText(q(current));
      place(DauerEdt);
      break;
    default:
      break;
  }
  AktSteGridCol = column;
  AktSteGridRow = designRow;
  if (designRow == designRows() - 1) SteGrid->setRowCount(SteGrid->rowCount() + 1);
  SteGrid->viewport()->update();
}

void TTimeTablePage::ValCBExit() {
  const std::string v = b(ValCB->currentText());
  setCell(AktSteGridRow, kValue, v);
  if (v == "aus" && SteGrid->columnCount() > kDuration) setCell(AktSteGridRow, kDuration, "");
  ValCB->hide();
}

void TTimeTablePage::TagCBExit() {
  setCell(AktSteGridRow, kDay, b(TagCB->currentText()));
  TagCB->hide();
}

void TTimeTablePage::ClockEdtExit() {
  ClockEdt->MaskEditExit();
  const QString t = ClockEdt->Text();
  if (t.startsWith("SA")) {
    setCell(AktSteGridRow, kClock, kSunrise);
  } else if (t.startsWith("SU")) {
    setCell(AktSteGridRow, kClock, kSunset);
  } else if (ClockEdt->CheckInp() < 0) {
    port_.error(kInvalidClock);
  } else {
    setCell(AktSteGridRow, kClock, emptyMask(t) ? std::string() : b(t));
  }
  ClockEdt->SetText(QString());
  ClockEdt->hide();
}

void TTimeTablePage::DauerEdtExit() {
  DauerEdt->MaskEditExit();
  const QString t = DauerEdt->Text();
  if (DauerEdt->CheckInp() < 0)
    port_.error(kInvalidClock);
  else
    setCell(AktSteGridRow, kDuration, emptyMask(t) ? std::string() : b(t));
  DauerEdt->hide();
}

void TTimeTablePage::DelBtnClick() {
  editors_->hideAll();
  const int r = AktSteGridRow - 1;
  if (r < 0 || r >= SteGrid->rowCount()) return;
  // The rows below move up; a grid of 14 rows keeps them.
  const bool shrink = designRows() > kStartRows;
  SteGrid->removeRow(r);
  if (!shrink) SteGrid->setRowCount(SteGrid->rowCount() + 1);
}

void TTimeTablePage::DelAllBtnClick() {
  if (!port_.askYesNo(kDeleteAllEntries)) return;
  editors_->hideAll();
  SteGrid->clearContents();
  setDesignRows(kStartRows);
}

void TTimeTablePage::TimeTabPgExit() {
  editors_->hideAll();
}

void TTimeTablePage::hideEvent(QHideEvent* event) {
  TimeTabPgExit();
  QWidget::hideEvent(event);
}

void TTimeTablePage::store(ObjectWorkingCopy& copy) {
  if (!shown_) return;
  editors_->commit();
  std::vector<SwitchingRow> rows;
  for (int r = 1; r < designRows(); ++r) {
    SwitchingRow row;
    for (int c = 0; c < SteGrid->columnCount() && c < 4; ++c) row[static_cast<std::size_t>(c)] = cell(r, c);
    rows.push_back(std::move(row));
  }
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
