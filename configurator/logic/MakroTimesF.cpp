#include "configurator/logic/MakroTimesF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/GridWidths.h"
#include "configurator/logic/core/PresenceTables.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "configurator/shell/controls/core/ClockRules.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GridEditors.h"

namespace logic {

using namespace platform::qt;

namespace {

constexpr int kStartRows = 12;  // design rows, the header included
const std::vector<int> kWidths = {107, 62, 209};

void selectOrFirst(QComboBox* box, const std::string& text) {
  const int i = box->findText(q(text), Qt::MatchExactly);
  box->setCurrentIndex(i >= 0 ? i : 0);
}

}  // namespace

TMakroTimesF::TMakroTimesF(model::Project& project, platform::UserPort& port, QWidget* parent)
    : QDialog(parent), project_(project), port_(port) {
  setObjectName("MakroTimesF");
  setWindowTitle(q("Ausf\xFChrungszeiten von Makros"));
  InfoLb = label("InfoLb",
                 q("In diesem Fenster k\xF6nnen Sie festlegen zu welchen festen Zeiten Makros ausgef\xFChrt "
                   "werden sollen. Alle vorhandenen Makros k\xF6nnen mit dieser Zeitfunktion ausgef\xFChrt "
                   "werden."));
  InfoLb->setWordWrap(true);
  SteGrid = makeEditorGrid("SteGrid", {"Wochentag", "Uhrzeit", "Makro"}, kWidths, 16, kStartRows);
  SteGrid->setParent(this);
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

  editors_ = new GridEditors(SteGrid);
  editors_->appendRow = [this] {
    SteGrid->setRowCount(SteGrid->rowCount() + 1);
    return true;
  };
  editors_->add(TagCB, [this] { TagCBExit(); });
  editors_->add(ClockEdt, [this] { ClockEdtExit(); });
  editors_->add(MakroCB, [this] { MakroCBExit(); });
  FormCreate();
  QStringList days, macros;
  for (int i = 0; i < TagCB->count(); ++i) days << TagCB->itemText(i);
  for (int i = 0; i < MakroCB->count(); ++i) macros << MakroCB->itemText(i);
  FitToTexts(SteGrid, WidthsForChoices(SteGrid, kWidths,
                                       {{kMtDay, days}, {kMtTime, {q(kSunset)}}, {kMtMacro, macros}}));

  connect(SteGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    if (!selecting_ && row >= 0 && column >= 0) SteGridSelectCell(column, row + 1);
  });
  connect(SteGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (row + 1 == AktSteGridRow && column == AktSteGridCol) SteGridSelectCell(column, row + 1);
  });
  connect(SteGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    editors_->commit();
    editors_->hideAll();
  });
  connect(ClockEdt, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { SunMenu->popup(ClockEdt->mapToGlobal(at)); });
  connect(sunrise, &QAction::triggered, this, &TMakroTimesF::SunriseClick);
  connect(sunset, &QAction::triggered, this, &TMakroTimesF::SunsetClick);
  connect(DelBtn, &QPushButton::clicked, this, &TMakroTimesF::DelBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &TMakroTimesF::CloseBtnClick);
}

TMakroTimesF::~TMakroTimesF() {
  editors_->clear();
}

void TMakroTimesF::FormCreate() {
  ClockEdt->SetEditMask("aa:99:99;1;_");
  ClockEdt->Init(1, 3, this);
  for (const std::string& d : project_.WeekdayList) TagCB->addItem(q(d));
  const std::vector<std::string>& lines = project_.MakroTimeList;
  const int n = static_cast<int>(lines.size());
  SteGrid->setRowCount((kStartRows < n + 1 ? n + 2 : kStartRows) - 1);
  const std::vector<MacroTimeRow> rows = MacroTimeRowsOf(lines);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < kMtColumns; ++c)
      setCell(i + 1, c, rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]);
  // The first cell is current from the start: focusing the grid opens no editor.
  selecting_ = true;
  SteGrid->setCurrentCell(0, 0);
  selecting_ = false;
  for (const std::string& m : MacroTimeChoices(project_)) MakroCB->addItem(q(m));
}

int TMakroTimesF::designRows() const {
  return SteGrid->rowCount() + 1;
}

std::string TMakroTimesF::cell(int designRow, int column) const {
  return b(cellText(SteGrid, designRow - 1, column));
}

void TMakroTimesF::setCell(int designRow, int column, const std::string& text) {
  setCellText(SteGrid, designRow - 1, column, q(text));
}

void TMakroTimesF::SteGridSelectCell(int column, int designRow) {
  editors_->commit();
  DelBtn->setEnabled(designRows() >= 3);
  editors_->hideAll();
  auto place = [&](QWidget* editor) { editors_->openOver(editor, column, designRow); };
  const std::string current = cell(designRow, column);
  switch (column) {
    case kMtDay:
      selectOrFirst(TagCB, current);
      place(TagCB);
      break;
    case kMtTime:
      ClockEdt->SetText(q(ClockEditorText(current)));
      place(ClockEdt);
      break;
    case kMtMacro:
      selectOrFirst(MakroCB, current);
      place(MakroCB);
      break;
    default:
      break;
  }
  AktSteGridCol = column;
  AktSteGridRow = designRow;
  if (designRow == designRows() - 1) SteGrid->setRowCount(SteGrid->rowCount() + 1);
  SteGrid->viewport()->update();
}

void TMakroTimesF::TagCBExit() {
  setCell(AktSteGridRow, kMtDay, b(TagCB->currentText()));
  TagCB->hide();
}

void TMakroTimesF::ClockEdtExit() {
  ClockEdt->MaskEditExit();
  const QString t = ClockEdt->Text();
  if (t.startsWith("SA"))
    setCell(AktSteGridRow, kMtTime, kSunrise);
  else if (t.startsWith("SU"))
    setCell(AktSteGridRow, kMtTime, kSunset);
  else if (ClockEdt->CheckInp() < 0)
    port_.error(kInvalidClock);
  else
    setCell(AktSteGridRow, kMtTime, t == QString::fromStdU16String(shell::kEmptyTime) ? std::string() : b(t));
  ClockEdt->SetText(QString());
  ClockEdt->hide();
}

void TMakroTimesF::MakroCBExit() {
  setCell(AktSteGridRow, kMtMacro, b(MakroCB->currentText()));
  MakroCB->hide();
}

void TMakroTimesF::SunriseClick() {
  ClockEdt->SetText("SA");
}

void TMakroTimesF::SunsetClick() {
  ClockEdt->SetText("SU");
}

void TMakroTimesF::DelBtnClick() {
  editors_->hideAll();
  const int r = AktSteGridRow - 1;
  if (r < 0 || r >= SteGrid->rowCount()) return;
  const int rows = SteGrid->rowCount();
  SteGrid->removeRow(r);
  SteGrid->setRowCount(rows);
}

void TMakroTimesF::CloseBtnClick() {
  editors_->commit();
  std::vector<MacroTimeRow> rows;
  for (int r = 1; r < designRows(); ++r) {
    MacroTimeRow& row = rows.emplace_back();
    for (int c = 0; c < kMtColumns; ++c) row[static_cast<std::size_t>(c)] = cell(r, c);
  }
  project_.MakroTimeList = MacroTimeLines(rows);
  accept();
}

}  // namespace logic
