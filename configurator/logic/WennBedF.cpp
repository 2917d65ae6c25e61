/*
 * Shows and edits a condition line of one or two comparison terms. User choices go to a
 * ConditionModel, which decides the operators, the value list and the kind of value field;
 * refreshRow then copies a row of that model back to the screen. Typed values travel the other way
 * in takeEntries, which runs before an operator change and before OK. The model is first made in
 * Init1, so Init1 or Init has to run before a slot is used.
 */
#include "configurator/logic/WennBedF.h"

#include <QDateEdit>
#include <QMenu>
#include <QStatusBar>
#include <QStringListModel>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/SelectMakroF.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

namespace {

CivilDay civil(const QDate& d) {
  return {d.year(), d.month(), d.day()};
}
QDate qdate(const CivilDay& d) {
  return QDate(d.year, d.month, d.day);
}

WennBedCache& sharedCache() {
  static WennBedCache cache;
  return cache;
}

}  // namespace

TWennBedF::TWennBedF(const model::Project& project, platform::UserPort& port, QWidget* parent,
                     WennBedCache* cache)
    : QDialog(parent), project_(project), port_(port), cache_(cache ? cache : &sharedCache()) {
  setObjectName("WennBedF");
  setWindowTitle("Wenn - Bedingung bearbeiten");
  entries_ = new QStringListModel(this);
  SunNeu = named(new QMenu(this), "SunNeu");
  QAction* sunset = SunNeu->addAction("Sonnenuntergang");
  sunset->setObjectName("SunsetMenu");
  QAction* sunrise = SunNeu->addAction("Sonnenaufgang");
  sunrise->setObjectName("SunriseMenu");
  connect(sunset, &QAction::triggered, this, &TWennBedF::SunsetClick);
  connect(sunrise, &QAction::triggered, this, &TWennBedF::SunriseClick);
  auto* grid = new QGridLayout;
  grid->addWidget(label("WennLb", "wenn"), 0, 0);
  for (int r = 0; r < 2; ++r) {
    const bool second = r == 1;
    RowControls& c = rows_[r];
    c.obj = dropDown(second ? "ObjCB2" : "ObjCB", {});
    c.obj->setModel(entries_);
    c.obj->setMinimumWidth(180);
    c.op = dropDown(second ? "VerglOp2" : "VerglOp", {});
    c.op->setMinimumWidth(120);
    c.value = listDropDown(second ? "WertCB2" : "WertCB");
    c.value->setMinimumWidth(140);
    c.date = named(new QDateEdit, second ? "DatePicker2" : "DatePicker");
    c.date->setDisplayFormat("dd.MM.yyyy");
    c.date->setCalendarPopup(true);
    c.clock = named(new shell::TClockInpE, second ? "ClockInp2" : "ClockInp");
    c.clock->SetEditMask("aa:99:99;1;_");
    c.clock->Init(1, 3, this);
    c.clock->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c.clock, &QWidget::customContextMenuRequested, this,
            [this, clock = c.clock](const QPoint& at) { SunNeu->popup(clock->mapToGlobal(at)); });
    c.value->hide();
    c.date->hide();
    c.clock->hide();
    const int line = second ? 2 : 1;
    grid->addWidget(c.obj, line * 2 - 1, 0);
    grid->addWidget(c.op, line * 2 - 1, 1);
    auto* valueBox = row({c.value, c.date, c.clock});
    grid->addLayout(valueBox, line * 2 - 1, 2);
  }
  VerknBox = named(new QComboBox, "VerknBox");
  VerknBox->setEditable(true);
  VerknBox->addItems({"oder", "und", ""});
  // Position 2 is the empty text: no connective, so only the first term is written.
  VerknBox->setCurrentIndex(2);
  grid->addWidget(VerknBox, 2, 0);
  grid->addWidget(label("DannLb", "dann ..."), 4, 0);
  const OkCancel buttons = okCancelButtons("OK", "Abbrechen");
  StatusBar = dialogStatusBar();
  setLayout(column({grid, nullptr, buttons.row, StatusBar}));
  setMinimumSize(560, 230);
  ChooseDevice = [this] {
    TSelectMakroF choice(project_, this);
    choice.Init(4, "", "");
    return choice.exec() == QDialog::Accepted ? choice.AktAnw : std::string();
  };
  // The activated signal comes only from a choice by the user, not from setCurrentIndex in
  // refreshRow, so filling a row does not choose again.
  connect(rows_[0].obj, qOverload<int>(&QComboBox::activated), this, &TWennBedF::ObjCBClick);
  connect(rows_[1].obj, qOverload<int>(&QComboBox::activated), this, &TWennBedF::ObjCB2Click);
  connect(rows_[0].op, qOverload<int>(&QComboBox::activated), this, &TWennBedF::VerglOpClick);
  connect(rows_[1].op, qOverload<int>(&QComboBox::activated), this, &TWennBedF::VerglOp2Click);
  connect(buttons.ok, &QPushButton::clicked, this, &TWennBedF::OKBtnClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &TWennBedF::CancelBtnClick);
}

TWennBedF::~TWennBedF() = default;

void TWennBedF::Init1() {
  // A dialog kept between uses starts as a new one would.
  AktAnw.clear();
  NoExit = false;
  setResult(0);
  VerknBox->setCurrentIndex(2);
  StatusBar->clearMessage();
  rows_[0].obj->setFocus();
  // A new model drops the rows of the last use, takes today as the preset date and checks the
  // cache against the project as it is now.
  model_ =
      std::make_unique<ConditionModel>(project_, civil(QDate::currentDate()), germanOrder, &cache_->entries);
  fillEntries();
  for (int r = 1; r <= 2; ++r) refreshRow(r);
}

void TWennBedF::Init(const std::string& oldCondition) {
  Init1();
  if (oldCondition.empty()) return;
  model_->init(oldCondition);
  // Reading the text may have added an entry such as Schaltdauer(Lampe), which shifts positions,
  // so the list is filled again before the rows are shown.
  fillEntries();
  const int conn = VerknBox->findText(q(model_->connective));
  if (conn >= 0)
    VerknBox->setCurrentIndex(conn);
  else
    VerknBox->setEditText(q(model_->connective));
  for (int r = 1; r <= 2; ++r) refreshRow(r);
}

// Both rows show the one string list. Replacing it resets both drop-downs, so both get their
// selection back from the model, with -1 for none.
void TWennBedF::fillEntries() {
  const std::vector<ConditionEntry>& entries = model_->entries();
  const QStringList texts =
      qTexts(entries.size(), [&](std::size_t i) -> const std::string& { return entries[i].text; });
  QSignalBlocker block1(rows_[0].obj), block2(rows_[1].obj);
  entries_->setStringList(texts);
  for (int r = 1; r <= 2; ++r) rows_[r - 1].obj->setCurrentIndex(model_->row(r).entry);
}

// Copies row r (1 or 2) from the model to its widgets, overwriting what was typed there.
void TWennBedF::refreshRow(int r) {
  const TermRow& m = model_->row(r);
  RowControls& c = rows_[r - 1];
  {
    QSignalBlocker block(c.obj);
    c.obj->setCurrentIndex(m.entry);
  }
  {
    QSignalBlocker block(c.op);
    c.op->clear();
    for (const std::string& s : m.ops) c.op->addItem(q(s));
    c.op->setCurrentIndex(m.op);
  }
  {
    QSignalBlocker block(c.value);
    if (c.value->isEditable() != m.valueEditable) c.value->setEditable(m.valueEditable);
    setListItems(c.value, qTexts(m.values));
    // A value outside the list gives -1, which clears the selection; its text can then be shown
    // only in an editable field.
    const int at = c.value->findText(q(m.valueText), Qt::MatchExactly);
    c.value->setCurrentIndex(at);
    if (at < 0 && m.valueEditable) c.value->setEditText(q(m.valueText));
    c.value->setVisible(m.shown == ValueEntry::List);
  }
  c.clock->setVisible(m.shown == ValueEntry::Clock);
  if (m.shown == ValueEntry::Clock) c.clock->SetText(q(m.clock));
  c.date->setVisible(m.shown == ValueEntry::Date);
  c.date->setDate(qdate(m.date));
  if (r == 1) {
    AktObj1 = m.obj;
    VarIdx1 = m.varIdx;
  } else {
    AktObj2 = m.obj;
    VarIdx2 = m.varIdx;
  }
}

// The model answers true for the bare Schaltdauer, which needs a device. The row is drawn before
// the question, so the screen already fits the choice; with no device it stays at the bare entry.
void TWennBedF::chooseEntry(int r) {
  if (model_->chooseEntry(r, rows_[r - 1].obj->currentIndex())) {
    refreshRow(r);
    const std::string device = ChooseDevice ? ChooseDevice() : std::string();
    if (device.empty()) return;
    model_->addSwitchDuration(r, device);
    fillEntries();
  }
  refreshRow(r);
}

void TWennBedF::chooseOp(int r) {
  // The typed values are saved first, because refreshRow writes value, clock and date back from
  // the model and would otherwise wipe them.
  takeEntries();
  model_->chooseOp(r, rows_[r - 1].op->currentIndex());
  refreshRow(r);
}

void TWennBedF::ObjCBClick() {
  chooseEntry(1);
}
void TWennBedF::ObjCB2Click() {
  chooseEntry(2);
}
void TWennBedF::VerglOpClick() {
  chooseOp(1);
}
void TWennBedF::VerglOp2Click() {
  chooseOp(2);
}

// The letters go to the first row's clock only while that has the focus, otherwise to the
// second's. ConditionModel::buildTerm later turns SA and SU into the full words.
void TWennBedF::putSun(const char* letters) {
  shell::TClockInpE* target = rows_[0].clock->hasFocus() ? rows_[0].clock : rows_[1].clock;
  target->SetText(letters);
}

void TWennBedF::SunsetClick() {
  putSun("SU");
}
void TWennBedF::SunriseClick() {
  putSun("SA");
}

// Only the field on display is read, so a hidden one cannot overwrite the model's value. The
// connective is taken as typed, since its box is editable.
void TWennBedF::takeEntries() {
  for (int r = 1; r <= 2; ++r) {
    TermRow& m = model_->row(r);
    const RowControls& c = rows_[r - 1];
    if (m.shown == ValueEntry::List) m.valueText = b(c.value->currentText());
    if (m.shown == ValueEntry::Clock) m.clock = b(c.clock->Text());
    if (m.shown == ValueEntry::Date) m.date = civil(c.date->date());
  }
  model_->connective = b(VerknBox->currentText());
}

void TWennBedF::OKBtnClick() {
  takeEntries();
  AktAnw = model_->ok();
  NoExit = model_->noExit();
  // After a value error AktAnw is empty and the dialog stays open for a correction. The model does
  // not report this case through noExit, so it has to be caught before closeStatement.
  if (model_->valueError()) {
    port_.error(msg::kValueChars);
    return;
  }
  closeStatement(*this, NoExit, true, port_);
}

void TWennBedF::CancelBtnClick() {
  NoExit = false;
  reject();
}

void TWennBedF::inputCheck(int inputId, int state) {
  showTimeCheck(StatusBar, inputId, state);
}

}  // namespace logic
