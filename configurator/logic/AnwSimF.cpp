#include "configurator/logic/AnwSimF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableWidget>
#include <QTimer>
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
#include "platform/qt/Help.h"

namespace logic {

using namespace platform::qt;

namespace {

constexpr int kStartRows = 16;  // design rows, the header included
const std::vector<int> kWidths = {99, 93, 92, 193, 76, 54, 54};

bool emptyMask(const QString& t) {
  return t == QString::fromStdU16String(shell::kEmptyTime);
}

void selectOrFirst(QComboBox* box, const std::string& text) {
  const int i = box->findText(q(text), Qt::MatchExactly);
  box->setCurrentIndex(i >= 0 ? i : 0);
}

}  // namespace

TAnwSimF::TAnwSimF(model::Project& project, platform::UserPort& port, QWidget* parent)
    : QDialog(parent), project_(project), port_(port) {
  setObjectName("AnwSimF");
  setWindowTitle("Anwesenheitssimulation");
  InfoLb = label("InfoLb",
                 q("In dieser Tabelle k\xF6nnen Sie angeben, in welchem Zeitraum ein Ger\xE4t eingeschaltet "
                   "werden soll. Das Ger\xE4t wird dann innerhalb des Zeitraums zu einer von einem "
                   "Zufallsgenerator ermittelten Zeit eingeschaltet. Die Einschaltdauer wird ebenfalls durch "
                   "einen Zufallsgenerator innerhalb der angegebenen Grenzen ermittelt."));
  InfoLb->setWordWrap(true);
  SteGrid =
      makeEditorGrid("SteGrid", {"Wochentag", "zwischen", "und", q("Ger\xE4t"), "Aktion", q("f\xFCr"), "bis"},
                     kWidths, 16, 16);
  SteGrid->setParent(this);
  TagCB = named(new QComboBox(this), "TagCB");
  ClockVonEdt = named(new shell::TClockInpE(this), "ClockVonEdt");
  ClockBisEdt = named(new shell::TClockInpE(this), "ClockBisEdt");
  ObjCB = named(new QComboBox(this), "ObjCB");
  ValCB = named(new QComboBox(this), "ValCB");
  DauerVonEdt = named(new shell::TClockInpE(this), "DauerVonEdt");
  DauerBisEdt = named(new shell::TClockInpE(this), "DauerBisEdt");
  DelBtn = button("DelBtn", q("Zeile &l\xF6schen"));
  DelBtn->setEnabled(false);
  btOK = button("btOK", "&OK");
  HelpBtn = button("HelpBtn", "&Hilfe");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DelBtn);
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  buttons->addWidget(HelpBtn);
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
  editors_->add(ClockVonEdt, [this] { ClockVonEdtExit(); });
  editors_->add(ClockBisEdt, [this] { ClockBisEdtExit(); });
  editors_->add(ObjCB, [this] { ObjCBExit(); });
  editors_->add(ValCB, [this] { ValCBExit(); });
  editors_->add(DauerVonEdt, [this] { DauerVonEdtExit(); });
  editors_->add(DauerBisEdt, [this] { DauerBisEdtExit(); });
  FormCreate();
  QStringList days;
  for (int i = 0; i < TagCB->count(); ++i) days << TagCB->itemText(i);
  FitToTexts(SteGrid, WidthsForChoices(SteGrid, kWidths,
                                       {{kPsDay, days}, {kPsFrom, {q(kSunset)}}, {kPsTo, {q(kSunset)}}}));
  resize(std::max(width(), 720), std::max(height(), 440));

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
  connect(DelBtn, &QPushButton::clicked, this, &TAnwSimF::DelBtnClick);
  connect(btOK, &QPushButton::clicked, this, &TAnwSimF::btOKClick);
  connect(HelpBtn, &QPushButton::clicked, this, &TAnwSimF::HelpBtnClick);
}

TAnwSimF::~TAnwSimF() {
  editors_->clear();
}

void TAnwSimF::FormCreate() {
  for (shell::TClockInpE* e : {ClockVonEdt, ClockBisEdt}) {
    e->SetEditMask("aa:99:99;1;_");
    e->Init(1, 3, this);
  }
  for (shell::TClockInpE* e : {DauerVonEdt, DauerBisEdt}) {
    e->SetEditMask("99:99:99;1;_");
    e->Init(1, 4, this);
  }
  for (const std::string& d : project_.WeekdayList) TagCB->addItem(q(d));
  const std::vector<std::string>& lines = project_.AnwSimList;
  const int n = static_cast<int>(lines.size());
  SteGrid->setRowCount((kStartRows < n + 1 ? n + 2 : kStartRows) - 1);
  const std::vector<PresenceRow> rows = PresenceRowsOf(lines);
  // Filled item by item: one table model change per cell is what the view needs.
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < kPsColumns; ++c)
      SteGrid->setItem(
          i, c, new QTableWidgetItem(q(rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)])));
  // The first cell is current from the start: focusing the grid opens no editor.
  selecting_ = true;
  SteGrid->setCurrentCell(0, 0);
  selecting_ = false;
  std::vector<std::string> devices = PresenceDevices(project_);
  sortGerman(devices);
  QStringList names;
  names.reserve(static_cast<qsizetype>(devices.size()));
  for (const std::string& d : devices) names.push_back(q(d));
  ObjCB->setModel(new QStringListModel(names, ObjCB));
}

int TAnwSimF::designRows() const {
  return SteGrid->rowCount() + 1;
}

std::string TAnwSimF::cell(int designRow, int column) const {
  return b(cellText(SteGrid, designRow - 1, column));
}

void TAnwSimF::setCell(int designRow, int column, const std::string& text) {
  setCellText(SteGrid, designRow - 1, column, q(text));
}

bool TAnwSimF::FillActionChoices(int designRow) {
  ValCB->clear();
  const std::optional<std::vector<std::string>> choices = ActionChoices(project_, cell(designRow, kPsDevice));
  if (!choices) return false;
  QStringList items;
  items.reserve(static_cast<qsizetype>(choices->size()));
  for (const std::string& c : *choices) items.push_back(q(c));
  ValCB->addItems(items);
  return true;
}

void TAnwSimF::SteGridSelectCell(int column, int designRow) {
  editors_->commit();
  project_.markChanged();
  DelBtn->setEnabled(designRows() >= 3);
  editors_->hideAll();
  auto place = [&](QWidget* editor) { editors_->openOver(editor, column, designRow); };
  const std::string current = cell(designRow, column);
  switch (column) {
    case kPsDay:
      selectOrFirst(TagCB, current);
      place(TagCB);
      break;
    case kPsFrom:
      ClockVonEdt->SetText(q(ClockEditorText(current)));
      place(ClockVonEdt);
      break;
    case kPsTo:
      ClockBisEdt->SetText(q(ClockEditorText(current)));
      place(ClockBisEdt);
      break;
    case kPsDevice:
      MrkObjNam = current;
      selectOrFirst(ObjCB, current);
      place(ObjCB);
      break;
    case kPsAction:
      if (FillActionChoices(designRow)) {
        selectOrFirst(ValCB, current);
        place(ValCB);
      }
      break;
    case kPsForFrom:
      DauerVonEdt->SetText(q(current));
      place(DauerVonEdt);
      break;
    case kPsForTo:
      DauerBisEdt->SetText(q(current));
      place(DauerBisEdt);
      break;
    default:
      break;
  }
  AktSteGridCol = column;
  AktSteGridRow = designRow;
  if (designRow == designRows() - 1) SteGrid->setRowCount(SteGrid->rowCount() + 1);
  SteGrid->viewport()->update();
}

void TAnwSimF::TagCBExit() {
  setCell(AktSteGridRow, kPsDay, b(TagCB->currentText()));
  TagCB->hide();
}

void TAnwSimF::reopen(shell::TClockInpE* editor, int column, int designRow, const QString& text) {
  editor->SetText(text);
  QTimer::singleShot(0, this, [this, editor, column, designRow, text] {
    editors_->hideAll();
    selecting_ = true;
    SteGrid->setCurrentCell(designRow - 1, column);
    selecting_ = false;
    AktSteGridCol = column;
    AktSteGridRow = designRow;
    editor->SetText(text);
    editors_->openOver(editor, column, designRow);
  });
}

void TAnwSimF::clockExit(shell::TClockInpE* editor, int column) {
  editor->MaskEditExit();
  const int row = AktSteGridRow;
  const QString t = editor->Text();
  std::string value;
  if (t.startsWith("SA")) {
    value = kSunrise;
  } else if (t.startsWith("SU")) {
    value = kSunset;
  } else if (editor->CheckInp() < 0) {
    port_.error(kInvalidClock);
    editor->hide();
    return;
  } else if (!emptyMask(t)) {
    value = b(t);
  }
  // The to time must follow the from time; refused, the to editor offers
  // the last minute of the day, the from editor keeps what was typed.
  const std::string from = column == kPsFrom ? value : cell(row, kPsFrom);
  const std::string to = column == kPsTo ? value : cell(row, kPsTo);
  if (!value.empty() && !PresenceTimesAllowed(from, to)) {
    port_.error(kSunsetToSunrise);
    reopen(editor, column, row, column == kPsTo ? QString(kRefusedToText) : t);
    return;
  }
  setCell(row, column, value);
  editor->hide();
}

void TAnwSimF::ClockVonEdtExit() {
  clockExit(ClockVonEdt, kPsFrom);
}

void TAnwSimF::ClockBisEdtExit() {
  clockExit(ClockBisEdt, kPsTo);
}

void TAnwSimF::durationExit(shell::TClockInpE* editor, int column) {
  editor->MaskEditExit();
  const QString t = editor->Text();
  if (editor->CheckInp() < 0)
    port_.error(kInvalidClock);
  else
    setCell(AktSteGridRow, column, emptyMask(t) ? std::string() : b(t));
  editor->hide();
}

void TAnwSimF::DauerVonEdtExit() {
  durationExit(DauerVonEdt, kPsForFrom);
}

void TAnwSimF::DauerBisEdtExit() {
  durationExit(DauerBisEdt, kPsForTo);
}

void TAnwSimF::ObjCBExit() {
  const std::string name = b(ObjCB->currentText());
  const int row = AktSteGridRow;
  if (name != MrkObjNam) {
    setCell(row, kPsDevice, name);
    const model::TPSObj* o = project_.ObjList.find(name);
    if (o && o->DevCode == kDevCodeNoDuration) {
      setCell(row, kPsForFrom, "");
      setCell(row, kPsForTo, "");
    }
    setCell(row, kPsAction, "");
  }
  ObjCB->hide();
}

void TAnwSimF::ValCBExit() {
  setCell(AktSteGridRow, kPsAction, b(ValCB->currentText()));
  ValCB->hide();
}

void TAnwSimF::DelBtnClick() {
  editors_->hideAll();
  const int r = AktSteGridRow - 1;
  if (r < 0 || r >= SteGrid->rowCount()) return;
  const int rows = SteGrid->rowCount();
  SteGrid->removeRow(r);
  SteGrid->setRowCount(rows);
}

void TAnwSimF::btOKClick() {
  editors_->commit();
  std::vector<PresenceRow> rows;
  rows.reserve(static_cast<std::size_t>(SteGrid->rowCount()));
  for (int r = 1; r < designRows(); ++r) {
    PresenceRow& row = rows.emplace_back();
    for (int c = 0; c < kPsColumns; ++c) row[static_cast<std::size_t>(c)] = cell(r, c);
  }
  project_.AnwSimList = PresenceLines(rows);
  accept();
}

void TAnwSimF::HelpBtnClick() {
  showHelp("Fenster Anwesenheitssimulation");
}

}  // namespace logic
