/*
 * Composes a statement that acts on one object, with the rules kept in an ObjActionModel and the
 * widgets merely showing its state. Init creates the model from the object and the old statement,
 * and refresh copies the model's state into labels, lists and visibility. The click handlers pass
 * a choice to the model and update what depends on it. OKBtnClick collects the remaining entries
 * with takeEntries, asks the model for the statement and leaves it in AktAnw. The slots
 * dereference the model, so Init has to come before any use of the dialog.
 */
#include "configurator/logic/ObjActionF.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

namespace {

QLabel* blueBold(const char* name) {
  auto* l = label(name, "");
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setStyleSheet("color: blue");
  return l;
}

void fill(QComboBox* box, const std::vector<std::string>& items, int current) {
  // Refilling a list changes its current index; blocked signals keep that from looking like a
  // change made by the user.
  QSignalBlocker block(box);
  QStringList texts;
  texts.reserve(static_cast<int>(items.size()));
  for (const std::string& s : items) texts << q(s);
  setListItems(box, texts);
  box->setCurrentIndex(current);
}

}  // namespace

TObjActionF::TObjActionF(model::Project& project, platform::UserPort& port, QWidget* parent)
    : QDialog(parent), project_(project), port_(port) {
  setObjectName("ObjActionF");
  setWindowTitle("Anweisung erstellen");
  ObjNamLb = blueBold("ObjNamLb");
  ObjNamLb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  AktionLbl = label("AktionLbl", "Aktion");
  AktionCB = dropDown("AktionCB", {});
  AktionLb = blueBold("AktionLb");
  NewValLb = blueBold("NewValLb");
  DauerLb = label("DauerLb", "Zeitdauer");
  DauerEdt = named(new shell::TClockInpE, "DauerEdt");
  DauerEdt->Init(1, 4, this);
  NewValCB = listDropDown("NewValCB");
  Memo = named(new QPlainTextEdit, "Memo");
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setMinimumSize(300, 80);
  // Lets eventFilter see the key presses of the text field before the field does.
  Memo->installEventFilter(this);
  ActionPnl = named(new QWidget, "ActionPnl");
  ActionPnl->setLayout(
      column({row({ObjNamLb, AktionLb, NewValLb, nullptr}), row({AktionLbl, AktionCB, nullptr}),
              row({DauerLb, DauerEdt, NewValCB, nullptr}), Memo}));
  ObjZNamLb = blueBold("ObjZNamLb");
  NewZValCB = dropDown("NewZValCB", {});
  SettingPnl = named(new QWidget, "SettingPnl");
  SettingPnl->setLayout(row({ObjZNamLb, label("SetzenLb", "setzen auf"), NewZValCB, nullptr}));
  const OkCancel buttons = okCancelButtons("OK", "Abbrechen");
  StatusBar = dialogStatusBar();
  setLayout(column({ActionPnl, SettingPnl, buttons.row, StatusBar}));
  setMinimumSize(420, 200);
  // These start hidden; refresh shows the ones that the panel kind of the current statement needs.
  DauerLb->hide();
  DauerEdt->hide();
  NewValCB->hide();
  Memo->hide();
  SettingPnl->hide();
  connect(AktionCB, qOverload<int>(&QComboBox::activated), this, &TObjActionF::AktionCBClick);
  connect(NewValCB, qOverload<int>(&QComboBox::activated), this, &TObjActionF::NewValCBClick);
  connect(NewZValCB, qOverload<int>(&QComboBox::activated), this, &TObjActionF::NewZValCBClick);
  connect(DauerEdt, &QLineEdit::editingFinished, this, &TObjActionF::DauerEdtExit);
  connect(buttons.ok, &QPushButton::clicked, this, &TObjActionF::OKBtnClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &TObjActionF::CancelBtnClick);
}

TObjActionF::~TObjActionF() = default;

// The macro argument is not used. The object must not be null, as it is dereferenced for the
// model.
void TObjActionF::Init(model::PPSObj, model::PPSObj obj, const std::string& name,
                       const std::string& oldStatement) {
  AktObjP = obj;
  OldAnw = oldStatement;
  // Each call replaces the model, so nothing chosen for an earlier statement carries over.
  model_ = std::make_unique<ObjActionModel>(project_, *obj, name);
  model_->init(oldStatement);
  const ActionSetup& s = model_->setup();
  fill(AktionCB, s.actions, model_->actionIndex());
  fill(NewZValCB, s.values, model_->settingIndex());
  // A free value is typed in.
  NewZValCB->setEditable(s.freeValue);
  // setEditText works on the combo box's line edit, which exists only once the box is editable;
  // the order of these two steps matters.
  if (s.freeValue) NewZValCB->setEditText(q(model_->freeValue()));
  {
    QSignalBlocker block(Memo);
    QStringList lines;
    for (const std::string& l : model_->lines()) lines << q(l);
    Memo->setPlainText(lines.join('\n'));
  }
  DauerEdt->SetText(q(model_->duration()));
  refresh();
}

// Shows the model's state. One panel kind is active at a time: Setting hides the action row, Text
// shows the memo, and any other kind shows the action list. The last lines copy the focus and
// index values into the public fields.
void TObjActionF::refresh() {
  const ObjActionModel& m = *model_;
  const ActionSetup& s = m.setup();
  const bool setting = s.panel == ActionPanel::Setting, text = s.panel == ActionPanel::Text;
  ObjNamLb->setText(q(m.shownName()));
  AktionLb->setText(q(m.actionLabel()));
  NewValLb->setText(q(m.valueLabel()));
  AktionLbl->setVisible(!setting && !text);
  AktionCB->setVisible(!setting && !text);
  AktionLb->setVisible(!setting);
  DauerLb->setVisible(m.durationShown());
  DauerEdt->setVisible(m.durationShown());
  // The list is refilled only while it is shown; a hidden one may hold the values of an earlier
  // action.
  if (m.valuesShown()) fill(NewValCB, m.values(), m.valueIndex());
  NewValCB->setVisible(m.valuesShown());
  Memo->setVisible(text);
  SettingPnl->setVisible(setting);
  ObjZNamLb->setText(q(m.settingName()));
  StartFocus = m.StartFocus();
  AktVarIdx = s.AktVarIdx;
  AktNewVal = m.AktNewVal();
}

// Moves the contents of the widgets into the model, because typing into the memo or the free value
// does not reach it by itself.
void TObjActionF::takeEntries() {
  model_->setDuration(b(DauerEdt->Text()));
  std::vector<std::string> lines;
  const QString t = Memo->toPlainText();
  // Splitting an empty text would give one empty line, so an empty memo is passed on as no lines
  // at all. "a", a line break and "b" give two.
  if (!t.isEmpty())
    for (const QString& l : t.split('\n')) lines.push_back(b(l));
  model_->setLines(std::move(lines));
  model_->chooseSetting(NewZValCB->currentIndex());
  // The typed text comes after the list index, as an editable box can hold a text that matches no
  // entry.
  if (NewZValCB->isEditable()) model_->setFreeValue(b(NewZValCB->currentText()));
}

void TObjActionF::AktionCBClick() {
  model_->chooseAction(AktionCB->currentIndex());
  // A duration belongs to the action it was entered for, so choosing an action clears it before
  // the fields are shown again.
  DauerEdt->SetText(QString());
  refresh();
  // During preparation the window is not visible yet; the first focus is then left to showEvent.
  if (model_->durationShown() && isVisible()) DauerEdt->setFocus();
}

void TObjActionF::NewValCBClick() {
  model_->chooseValue(NewValCB->currentIndex());
  NewValLb->setText(q(model_->valueLabel()));
}

void TObjActionF::NewZValCBClick() {
  model_->chooseSetting(NewZValCB->currentIndex());
}

void TObjActionF::DauerEdtExit() {
  // The field finishes its own input first, so that the model gets the completed text and
  // leaveDuration works on that value.
  DauerEdt->MaskEditExit();
  model_->setDuration(b(DauerEdt->Text()));
  model_->leaveDuration();
  NewValLb->setText(q(model_->valueLabel()));
  AktNewVal = model_->AktNewVal();
}

void TObjActionF::OKBtnClick() {
  takeEntries();
  // ok has to run before noExit and valueError are asked, since these tell how it went.
  AktAnw = model_->ok();
  NoExit = model_->noExit();
  if (const char* error = model_->valueError()) {
    // Said at the field; the window stays open on it.
    port_.error(error);
    NewZValCB->setFocus();
    // A box that is not editable has no line edit, and lineEdit returns null.
    if (NewZValCB->lineEdit()) NewZValCB->lineEdit()->selectAll();
    return;
  }
  NewValLb->setText(q(model_->valueLabel()));
  project_.markChanged();
  // Incomplete: large hardware kinds simply stay open.
  closeStatement(*this, NoExit, model_->asksOnIncomplete(), port_);
}

void TObjActionF::CancelBtnClick() {
  // Cancel must not be held back by a NoExit left from an earlier OK on an incomplete statement.
  NoExit = false;
  reject();
}

void TObjActionF::inputCheck(int inputId, int state) {
  showTimeCheck(StatusBar, inputId, state);
}

void TObjActionF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // StartFocus comes from the model through refresh: 1 is the action list, 2 the duration, 3 the
  // text and 4 the setting. Other values leave the focus to Qt.
  switch (StartFocus) {
    case 1:
      AktionCB->setFocus();
      break;
    case 2:
      DauerEdt->setFocus();
      DauerEdt->setSelection(0, 1);
      break;
    case 3:
      Memo->setFocus();
      break;
    case 4:
      NewZValCB->setFocus();
      break;
    default:
      break;
  }
}

bool TObjActionF::eventFilter(QObject* watched, QEvent* event) {
  // Control characters (the line separator of texts above all) cannot be
  // typed into the text; a new line stays a new line.
  if (watched == Memo && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    // These keys carry control characters in their text themselves but are needed for editing, so
    // they are let through.
    const bool lineKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                         key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab;
    if (!lineKey && t.size() == 1 && (t[0].unicode() < 32 || t[0].unicode() == 127)) {
      // A space takes the place of the character, and returning true keeps the key press from the
      // text field.
      Memo->insertPlainText(" ");
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace logic
