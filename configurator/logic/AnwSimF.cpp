/*
 * Runs the presence simulation's dialog, a table edited through controls that are laid over the
 * current cell. FormCreate fills the choices and loads the stored rows into the grid; selecting a
 * cell then opens the editor of its column. Each editor has an exit handler registered with the
 * grid, which checks the text, writes it to the cell and hides the editor, or returns false to
 * keep it open. AktSteGridRow tells the handlers which row they write to. Only OK turns the grid's
 * rows back into the project's list.
 */
#include "configurator/logic/AnwSimF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringListModel>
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
#include "platform/qt/Help.h"

namespace logic {

using namespace platform::qt;

namespace {

constexpr int kStartRows = 16;  // design rows, the header included
const std::vector<int> kWidths = {99, 93, 92, 193, 76, 54, 54};

}  // namespace

// The project and the port are held by reference, so both must outlive the dialog.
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
  grid_ = new TimeGrid(this, "SteGrid",
                       {"Wochentag", "zwischen", "und", q("Ger\xE4t"), "Aktion", q("f\xFCr"), "bis"}, kWidths,
                       16, port);
  SteGrid = grid_->table();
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

  // Each editor is tied to its exit handler here. The handler's result decides whether the editor
  // may be left, so a new column needs an entry here as well as a case in SteGridSelectCell.
  grid_->addEditor(TagCB, [this] { return TagCBExit(); });
  grid_->addEditor(ClockVonEdt, [this] { return ClockVonEdtExit(); });
  grid_->addEditor(ClockBisEdt, [this] { return ClockBisEdtExit(); });
  grid_->addEditor(ObjCB, [this] { return ObjCBExit(); });
  grid_->addEditor(ValCB, [this] { return ValCBExit(); });
  grid_->addEditor(DauerVonEdt, [this] { return DauerVonEdtExit(); });
  grid_->addEditor(DauerBisEdt, [this] { return DauerBisEdtExit(); });
  grid_->onSelect = [this](int column, int designRow) { SteGridSelectCell(column, designRow); };
  // Must come before the widths are worked out: the weekday texts measured below are read back
  // from TagCB, which FormCreate fills.
  FormCreate();
  QStringList days;
  for (int i = 0; i < TagCB->count(); ++i) days << TagCB->itemText(i);
  // The durations' columns as wide as a whole duration.
  const QStringList duration{QStringLiteral("00:00:00")};
  FitToTexts(SteGrid, WidthsForChoices(SteGrid, kWidths,
                                       {{kPsDay, days},
                                        {kPsFrom, {q(kSunset)}},
                                        {kPsTo, {q(kSunset)}},
                                        {kPsForFrom, duration},
                                        {kPsForTo, duration}}));
  // The size only grows: a dialog 600 wide and 500 high becomes 720 by 500.
  resize(std::max(width(), 720), std::max(height(), 440));

  connect(DelBtn, &QPushButton::clicked, this, &TAnwSimF::DelBtnClick);
  connect(btOK, &QPushButton::clicked, this, &TAnwSimF::btOKClick);
  connect(HelpBtn, &QPushButton::clicked, this, &TAnwSimF::HelpBtnClick);
}

// The body runs before QDialog's destructor deletes the child widgets, so the table and the
// editors still exist while the grid detaches.
TAnwSimF::~TAnwSimF() {
  grid_->detach();
}

void TAnwSimF::FormCreate() {
  // The window's times and the durations get different masks: the first two places of a time also
  // take letters, those of a duration only digits.
  for (shell::TClockInpE* e : {ClockVonEdt, ClockBisEdt}) {
    e->SetEditMask("aa:99:99;1;_");
    e->Init(1, 3, this);
  }
  for (shell::TClockInpE* e : {DauerVonEdt, DauerBisEdt}) {
    e->SetEditMask("99:99:99;1;_");
    e->Init(1, 4, this);
  }
  for (const std::string& d : project_.WeekdayList) TagCB->addItem(q(d));
  std::vector<std::vector<std::string>> rows;
  // The grid loads rows of any length, so each fixed-size PresenceRow is copied into a vector.
  for (const PresenceRow& r : PresenceRowsOf(project_.AnwSimList)) rows.emplace_back(r.begin(), r.end());
  // The first cell is current from the start: focusing the grid opens no editor.
  grid_->load(rows, kStartRows);
  std::vector<std::string> devices = PresenceDevices(project_);
  // Sorted while still in the project's byte strings, since sortGerman works on those; the
  // conversion for display follows.
  sortGerman(devices);
  QStringList names;
  names.reserve(static_cast<qsizetype>(devices.size()));
  for (const std::string& d : devices) names.push_back(q(d));
  // The names go in as one finished model instead of item by item. The combo box is the model's
  // parent and deletes it.
  ObjCB->setModel(new QStringListModel(names, ObjCB));
}

// The list depends on the device in the same row, so it is rebuilt each time the action cell is
// selected. ValCB is emptied first, so no choices of the previous device remain when this one
// offers none.
bool TAnwSimF::FillActionChoices(int designRow) {
  ValCB->clear();
  const std::optional<std::vector<std::string>> choices =
      ActionChoices(project_, grid_->cell(designRow, kPsDevice));
  if (!choices) return false;
  QStringList items;
  items.reserve(static_cast<qsizetype>(choices->size()));
  for (const std::string& c : *choices) items.push_back(q(c));
  ValCB->addItems(items);
  return true;
}

// The open editor has to be left first. If its text is refused, nothing else happens here, so that
// editor stays and no second one opens over another cell.
void TAnwSimF::SteGridSelectCell(int column, int designRow) {
  if (!grid_->leave()) return;
  project_.markChanged();
  // The header counts as a design row, so 3 means two rows below it; with 2 the button stays
  // disabled.
  DelBtn->setEnabled(grid_->designRows() >= 3);
  switch (column) {
    case kPsDay:
      grid_->openChoice(TagCB, column, designRow);
      break;
    case kPsFrom:
      grid_->openClock(ClockVonEdt, column, designRow);
      break;
    case kPsTo:
      grid_->openClock(ClockBisEdt, column, designRow);
      break;
    case kPsDevice:
      // Remembered before the editor opens, so that ObjCBExit can tell a new device from the old
      // one picked again.
      MrkObjNam = grid_->cell(designRow, column);
      grid_->openChoice(ObjCB, column, designRow);
      break;
    case kPsAction:
      // Without choices no editor opens, but the cell still becomes the selected one below.
      if (FillActionChoices(designRow)) grid_->openChoice(ValCB, column, designRow);
      break;
    case kPsForFrom:
      grid_->openClock(DauerVonEdt, column, designRow);
      break;
    case kPsForTo:
      grid_->openClock(DauerBisEdt, column, designRow);
      break;
    default:
      break;
  }
  grid_->selected(column, designRow);
}

// Without a choice the cell keeps its day. A list offers only valid texts, so leaving it is never
// refused.
bool TAnwSimF::TagCBExit() {
  const std::string d = TimeGrid::choice(TagCB);
  if (!d.empty()) grid_->setCell(grid_->AktSteGridRow, kPsDay, d);
  TagCB->hide();
  return true;
}

// Shared exit of the two window times. Nothing reaches the cell until both checks have passed, and
// on a refusal the editor stays visible.
bool TAnwSimF::clockExit(shell::TClockInpE* editor, int column) {
  const int row = grid_->AktSteGridRow;
  std::string value;
  if (!grid_->clockValue(editor, false, value)) return false;
  // The to time must follow the from time; refused, the to editor offers
  // the last minute of the day, the from editor keeps what was typed.
  const std::string from = column == kPsFrom ? value : grid_->cell(row, kPsFrom);
  const std::string to = column == kPsTo ? value : grid_->cell(row, kPsTo);
  // An empty value skips the comparison, so a time can be cleared whatever the other cell holds.
  if (!value.empty() && !PresenceTimesAllowed(from, to)) {
    port_.error(kSunsetToSunrise);
    if (column == kPsTo) editor->SetText(kRefusedToText);
    return false;
  }
  grid_->setCell(row, column, value);
  editor->hide();
  return true;
}

bool TAnwSimF::ClockVonEdtExit() {
  return clockExit(ClockVonEdt, kPsFrom);
}

bool TAnwSimF::ClockBisEdtExit() {
  return clockExit(ClockBisEdt, kPsTo);
}

// Shared exit of the two durations. It passes true to clockValue where clockExit passes false, and
// stores the value as soon as that call accepts it.
bool TAnwSimF::durationExit(shell::TClockInpE* editor, int column) {
  std::string value;
  if (!grid_->clockValue(editor, true, value)) return false;
  grid_->setCell(grid_->AktSteGridRow, column, value);
  editor->hide();
  return true;
}

bool TAnwSimF::DauerVonEdtExit() {
  return durationExit(DauerVonEdt, kPsForFrom);
}

bool TAnwSimF::DauerBisEdtExit() {
  return durationExit(DauerBisEdt, kPsForTo);
}

bool TAnwSimF::ObjCBExit() {
  const std::string name = TimeGrid::choice(ObjCB);
  const int row = grid_->AktSteGridRow;
  // Picking the same device again changes nothing, so its action and durations survive.
  if (!name.empty() && name != MrkObjNam) {
    grid_->setCell(row, kPsDevice, name);
    const model::TPSObj* o = project_.ObjList.find(name);
    // A device of this code takes no duration, so limits left from the previous device are
    // emptied. For other devices they stay.
    if (o && o->DevCode == kDevCodeNoDuration) {
      grid_->setCell(row, kPsForFrom, "");
      grid_->setCell(row, kPsForTo, "");
    }
    // The old action may not exist for the new device, so it has to be chosen again.
    grid_->setCell(row, kPsAction, "");
  }
  ObjCB->hide();
  return true;
}

// An empty choice leaves the action as it was, as in TagCBExit.
bool TAnwSimF::ValCBExit() {
  const std::string v = TimeGrid::choice(ValCB);
  if (!v.empty()) grid_->setCell(grid_->AktSteGridRow, kPsAction, v);
  ValCB->hide();
  return true;
}

void TAnwSimF::DelBtnClick() {
  grid_->deleteRow(0);
}

void TAnwSimF::btOKClick() {
  // Brings the text of an editor that is still open into its cell first. If it is refused, the
  // dialog stays open and the list is untouched.
  if (!grid_->leave()) return;
  std::vector<PresenceRow> rows;
  // Each row is read at indexes 0 to 6 without a check, so kPsColumns must yield at least seven
  // cells, in the order of PresenceRow.
  for (const std::vector<std::string>& r : grid_->rows(kPsColumns))
    rows.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6]});
  // The list is replaced as a whole, which is how deleted rows disappear from the project.
  project_.AnwSimList = PresenceLines(rows);
  accept();
}

void TAnwSimF::HelpBtnClick() {
  showHelp("Fenster Anwesenheitssimulation");
}

}  // namespace logic
