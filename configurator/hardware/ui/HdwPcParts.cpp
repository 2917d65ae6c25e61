/*
 * Builds and runs three pieces of a hardware window: the BidCoS page, the FHZ page and the
 * Taskrunner panel. Clicks go to pc_, programs_ and editor_, and showPanels puts the resulting
 * program states on labels and buttons. formShow loads the project's settings into the controls
 * and formClose writes them back. An FHZ interface is added or edited in an input panel that
 * FHZNewBtClick or FHZEditBtClick opens and closeInput ends, while NewFHZMode and editIdx_ tell
 * FHZOkBtClick which entry is meant.
 */
#include "configurator/hardware/ui/HdwPcParts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "configurator/hardware/core/ConnectionSettings.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace hardware {

using namespace platform::qt;

namespace {

QLabel* statePanel(const char* name) {
  QLabel* l = label(name, QString());
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(90);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  return l;
}

// A colour other than Lime and Yellow is shown as red. The black text is set along with it, so it
// does not change with the application's palette.
void show(QLabel* panel, const ProgramPanel& state) {
  panel->setText(fromCp1252(state.text));
  const char* colour = state.colour == PanelColour::Lime     ? "lime"
                       : state.colour == PanelColour::Yellow ? "yellow"
                                                             : "red";
  panel->setStyleSheet(QStringLiteral("background-color: %1; color: black; padding: 2px 6px;")
                           .arg(QString::fromLatin1(colour)));
}

void show(QLabel* panel, QPushButton* start, QPushButton* stop, const ProgramPanel& state) {
  show(panel, state);
  start->setEnabled(state.startEnabled);
  stop->setEnabled(state.stopEnabled);
}

QLabel* note(const char* name, const QString& text) {
  QLabel* l = label(name, text);
  // With word wrap the label's height depends on its width, which is why fitWindowHeight asks the
  // layout for a height at a given width.
  l->setWordWrap(true);
  return l;
}

// Grows the window to the height its layout needs at its width, the
// word-wrapped notes at their wrapped height (a layout's minimum size leaves
// the wrapping out, so a panel shown later would squeeze the rest).
void fitWindowHeight(QWidget* page) {
  // A page not yet placed in a window is its own window; then its own layout is measured.
  QWidget* window = page->window();
  QLayout* layout = window->layout();
  if (!layout) return;
  // Brings the layout up to date after a panel was shown or hidden; otherwise the height below
  // could be the old one.
  layout->activate();
  const int need = layout->hasHeightForWidth() ? layout->totalHeightForWidth(window->width())
                                               : layout->totalMinimumSize().height();
  // Only grows: a window 500 high that needs 620 becomes 620, and stays there when the panel is
  // hidden again.
  if (window->height() < need) window->resize(window->width(), need);
}

}  // namespace

// Without an engine state from the caller the object uses its own, so engine_ can be used without
// a null check. A passed one is not owned and must live at least as long as this object.
HdwPcParts::HdwPcParts(model::Project& p, platform::UserPort& port, CommLib& lib,
                       platform::ServiceManager* services, EngineState* engine)
    : p_(p),
      port_(port),
      programs_(p, lib, port),
      pc_(p, port, services),
      editor_(p),
      engine_(engine ? engine : &ownEngine_) {
  // The three builders come first, since showPanels and showEngine write to the widgets and the
  // timer without checking for them.
  buildBidCosPage();
  buildFhzPage();
  buildEnginePanel();
  // The handlers that only call programs_ do not redraw anything themselves; this callback is
  // their way to the panels.
  programs_.changed = [this] { showPanels(); };
  showPanels();
  // Leaving the input panel for another control of the window enables the
  // window's "&OK" again (a box over the window does not count).
  connect(qApp, &QApplication::focusChanged, InputFHZPn, [this](QWidget*, QWidget* now) {
    // now is null when the focus leaves the application, which does not count as leaving the
    // panel.
    if (!InputFHZPn->isVisible() || !now || now->window() != InputFHZPn->window()) return;
    if (!InputFHZPn->isAncestorOf(now)) windowOk(true);
  });
  showEngine();
}

// A page with a parent is deleted by that parent. The controls need no handling here, as each page
// deletes the widgets laid out on it.
HdwPcParts::~HdwPcParts() {
  // Pages the window has not taken are ours.
  for (QWidget* w : {bidcosPage_.data(), fhzPage_.data(), enginePanel_.data()})
    if (w && !w->parent()) delete w;
}

void HdwPcParts::buildBidCosPage() {
  bidcosPage_ = named(new QWidget, "BidCosPg");
  BicCosServicePn = statePanel("BicCosServicePn");
  StartBidCosBt = button("StartBidCosBt", QStringLiteral("&Starten"));
  StopBidCosBt = button("StopBidCosBt", QStringLiteral("Sto&ppen"));
  ConfigBidCosBt = button("ConfigBidCosBt", QStringLiteral("BidCoS-Interfaces konfigurieren"));
  DeactivateBidCosCB = checkBox("DeactivateBidCosCB", QStringLiteral("BidCoS auf PC nicht benutzen"));
  // The layout is installed on the page at once, so the widgets added to it become the page's
  // children.
  auto* box = new QVBoxLayout(bidcosPage_);
  box->addWidget(label("BidCosServiceLb", QStringLiteral("BidCoS-Service")));
  box->addLayout(row({BicCosServicePn, StartBidCosBt, StopBidCosBt, nullptr}));
  box->addLayout(row({ConfigBidCosBt, nullptr}));
  box->addWidget(DeactivateBidCosCB);
  box->addWidget(
      note("BidCosNoteLb",
           QStringLiteral("Der BidCoS-Service wird nur für HomeMatic-Interfaces (LAN und USB) benutzt, "
                          "nicht für andere Schnittstellen. FHZ-Schnittstellen müssen im Reiter FHZ "
                          "eingetragen werden.")));
  box->addStretch(1);
  // pc_ is given no callback like the one of programs_, so its start and stop handlers redraw the
  // panels themselves.
  connect(StartBidCosBt, &QPushButton::clicked, this, [this] {
    pc_.startBidCos();
    showPanels();
  });
  connect(StopBidCosBt, &QPushButton::clicked, this, [this] {
    pc_.stopBidCos();
    showPanels();
  });
  connect(ConfigBidCosBt, &QPushButton::clicked, this, [this] { pc_.configureBidCos(); });
  // clicked comes from the user only, unlike toggled, so the setChecked calls in formShow and
  // centralTypeChanged do not write to the project.
  connect(DeactivateBidCosCB, &QCheckBox::clicked, this, [this](bool on) { p_.Einst.DeactivateBidCos = on; });
}

void HdwPcParts::buildFhzPage() {
  fhzPage_ = named(new QWidget, "FHZPg");
  FHZInterfLB = named(new QListWidget, "FHZInterfLB");
  FHZInterfLB->setMinimumHeight(56);
  FHZPgLb = label("FHZPgLb", QStringLiteral("FHZ - Interfaces"), FHZInterfLB);
  // QLabel has no double-click signal, so eventFilter catches the double click that toggles the
  // gateway IP field.
  FHZPgLb->installEventFilter(this);
  FHZNewBt = button("FHZNewBt", QStringLiteral("&Neu"));
  FHZEditBt = button("FHZEditBt", QStringLiteral("&Bearbeiten"));
  FHZDeleteBt = button("FHZDeleteBt", QStringLiteral("&Löschen"));
  FHZCheckBt = button("FHZCheckBt", QStringLiteral("FHZ2000 Verbindungsprüfung"));
  TestFHZ2000Bt = button("TestFHZ2000Bt", QStringLiteral("Test FHZ2000"));
  // Hidden until a double click on FHZ2000StatePn, which eventFilter turns into showing or hiding
  // this button.
  TestFHZ2000Bt->setVisible(false);
  edFHZ2000IP = lineEdit("edFHZ2000IP");
  edFHZ2000IPLb = label("edFHZ2000IPLb", QStringLiteral("IP der Gatewy-CCU für FHZ2000"), edFHZ2000IP);
  edFHZ2000IP->setVisible(false);
  edFHZ2000IPLb->setVisible(false);

  FHZ2000StatePn = statePanel("FHZ2000StatePn");
  FHZ2000StatePn->installEventFilter(this);
  FHZ1xxxStatePn = statePanel("FHZ1xxxStatePn");
  StartFHZ2000Bt = button("StartFHZ2000Bt", QStringLiteral("&Starten"));
  StopFHZ2000Bt = button("StopFHZ2000Bt", QStringLiteral("Sto&ppen"));
  StartFHZ1xxxBt = button("StartFHZ1xxxBt", QStringLiteral("&Starten"));
  StopFHZ1xxxBt = button("StopFHZ1xxxBt", QStringLiteral("Sto&ppen"));
  FHZIFPn = group("FHZIFPn");
  auto* programs = new QGridLayout(FHZIFPn);
  programs->setVerticalSpacing(2);
  programs->addWidget(label("FHZ2000IfLb", QStringLiteral("FHZ2000-Software-Interface")), 0, 0, 1, 3);
  programs->addWidget(FHZ2000StatePn, 1, 0);
  programs->addWidget(StartFHZ2000Bt, 1, 1);
  programs->addWidget(StopFHZ2000Bt, 1, 2);
  programs->addWidget(label("FHZ1xxxIfLb", QStringLiteral("FHZ1xxx-Software-Interface")), 2, 0, 1, 3);
  programs->addWidget(FHZ1xxxStatePn, 3, 0);
  programs->addWidget(StartFHZ1xxxBt, 3, 1);
  programs->addWidget(StopFHZ1xxxBt, 3, 2);
  programs->addWidget(
      note("FHZIFNoteLb",
           QStringLiteral("Die FHZ-Softwareschnittstellen werden automatisch gestartet und beenden, "
                          "die Option der manuellen Bedienung ist nur für spezielle Fälle und "
                          "Testzwecke vorgesehen.")),
      4, 0, 1, 3);

  FHZNameEd = lineEdit("FHZNameEd");
  AddrEd = lineEdit("AddrEd");
  // The text depends on the interface kind; setInputKind fills it in before the panel opens.
  AddrLb = label("AddrLb", QString(), AddrEd);
  FHZTypeRG = group("FHZTypeRG", QStringLiteral("Interface - Typ"));
  kinds_ = new QButtonGroup(this);
  auto* kindBox = new QVBoxLayout(FHZTypeRG);
  kindBox->setSpacing(0);
  const char* kindNames[3] = {"FHZTypeLanRB", "FHZTypePCRB", "FHZTypeWLANRB"};
  const QString kindTexts[3] = {QStringLiteral("FHZ2000 (Port 909)"), QStringLiteral("FHZ1xxxPC"),
                                QStringLiteral("FHZ1300WLAN (Port991)")};
  // The loop index becomes the button id, so checkedId and idClicked give the index into
  // kindButtons_. The order of names and texts therefore has to match the FhzInput values.
  for (int i = 0; i < 3; ++i) {
    kindButtons_[i] = named(new QRadioButton(kindTexts[i]), kindNames[i]);
    kinds_->addButton(kindButtons_[i], i);
    kindBox->addWidget(kindButtons_[i]);
  }
  FHTCodeEd = named(new QSpinBox, "FHTCodeEd");
  // setValue is limited to this range as well, which FHZEditBtClick takes into account when it
  // remembers the code.
  FHTCodeEd->setRange(0, 99);
  FHTPn = named(new QWidget, "FHTPn");
  auto* fht = new QHBoxLayout(FHTPn);
  fht->setContentsMargins(0, 0, 0, 0);
  fht->addWidget(label("FHTCodeLb", QStringLiteral("FHT-Code"), FHTCodeEd));
  fht->addWidget(FHTCodeEd);
  fht->addStretch(1);
  FHZOkBt = button("FHZOkBt", QStringLiteral("&OK"));
  FHZCancelBt = button("FHZCancelBt", QStringLiteral("&Abbrechen"));
  InputFHZPn = group("InputFHZPn");
  auto* input = new QGridLayout(InputFHZPn);
  input->setVerticalSpacing(2);
  input->addWidget(label("FHZNameLb", QStringLiteral("Bezeichnung"), FHZNameEd), 0, 0);
  input->addWidget(FHZNameEd, 1, 0);
  input->addWidget(AddrLb, 2, 0);
  input->addWidget(AddrEd, 3, 0);
  input->addWidget(FHZTypeRG, 0, 1, 4, 1);
  input->addLayout(row({FHTPn, FHZOkBt, FHZCancelBt}), 4, 0, 1, 2);
  InputFHZPn->setVisible(false);

  FHZIFPn->setVisible(false);  // shown by formShow with the engine on this PC
  CheckFHZ2000Timer = new QTimer(this);
  CheckFHZ2000Timer->setObjectName(QStringLiteral("CheckFHZ2000Timer"));
  // Every 5 seconds, but not started here: showPanels starts and stops the timer to follow
  // programs_.timerOn.
  CheckFHZ2000Timer->setInterval(5000);

  auto* box = new QVBoxLayout(fhzPage_);
  box->setSpacing(4);
  box->addWidget(FHZPgLb);
  box->addLayout(row({FHZInterfLB, column({FHZNewBt, FHZEditBt, FHZDeleteBt, nullptr})}));
  box->addLayout(row({FHZCheckBt, TestFHZ2000Bt, nullptr}));
  box->addWidget(edFHZ2000IPLb);
  box->addWidget(edFHZ2000IP);
  box->addWidget(InputFHZPn);
  box->addWidget(FHZIFPn);
  box->addStretch(1);

  connect(FHZNewBt, &QPushButton::clicked, this, [this] { FHZNewBtClick(); });
  connect(FHZEditBt, &QPushButton::clicked, this, [this] { FHZEditBtClick(); });
  connect(FHZInterfLB, &QListWidget::itemDoubleClicked, this, [this] { FHZEditBtClick(); });
  connect(FHZDeleteBt, &QPushButton::clicked, this, [this] { FHZDeleteBtClick(); });
  connect(FHZOkBt, &QPushButton::clicked, this, [this] { FHZOkBtClick(); });
  connect(FHZCancelBt, &QPushButton::clicked, this, [this] { closeInput(); });
  // idClicked is not sent for setChecked, so setInputKind does not call itself through this
  // connection.
  connect(kinds_, &QButtonGroup::idClicked, this, [this](int kind) { setInputKind(kind); });
  connect(AddrEd, &QLineEdit::editingFinished, this, [this] { AddrEdExit(); });
  connect(FHZCheckBt, &QPushButton::clicked, this, [this] { programs_.connectionCheck(); });
  connect(TestFHZ2000Bt, &QPushButton::clicked, this, [this] { programs_.refresh2000(); });
  connect(CheckFHZ2000Timer, &QTimer::timeout, this, [this] { programs_.refresh2000(); });
  connect(StartFHZ2000Bt, &QPushButton::clicked, this, [this] {
    // A failed start from this button is reported here; the FHZ1xxx button and FHZOkBtClick do not
    // look at the result.
    if (!StartFHZ2000Service()) port_.error(kFhzStartError);
  });
  connect(StartFHZ1xxxBt, &QPushButton::clicked, this, [this] { StartFHZ1xxxService(); });
  connect(StopFHZ2000Bt, &QPushButton::clicked, this, [this] { programs_.stop(FhzProgram::Fhz2000); });
  connect(StopFHZ1xxxBt, &QPushButton::clicked, this, [this] { programs_.stop(FhzProgram::Fhz1xxx); });
}

void HdwPcParts::buildEnginePanel() {
  enginePanel_ = named(new QWidget, "PCPn");
  PCTRVersionLb = label("PCTRVersionLb", QString());
  PCTaskrunnerActivePn = statePanel("PCTaskrunnerActivePn");
  DisableHardwareCB = checkBox("DisableHardwareCB", QStringLiteral("Hardwareverbindung &deaktivieren"));
  DisableHardwareCB->installEventFilter(this);
  PCHelpBt = button("PCHelpBt", QStringLiteral("?"));
  auto* frame = group("PCTaskrunnerGB", QStringLiteral("Taskrunner"));
  auto* inner = new QGridLayout(frame);
  inner->addWidget(PCTaskrunnerActivePn, 0, 0);
  inner->addWidget(PCTRVersionLb, 0, 1);
  inner->addWidget(DisableHardwareCB, 1, 0, 1, 2);
  inner->addWidget(PCHelpBt, 1, 2);
  auto* box = new QVBoxLayout(enginePanel_);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(frame);
  connect(DisableHardwareCB, &QCheckBox::clicked, this, [this](bool on) { p_.Einst.HardwareDisabled = on; });
  connect(PCHelpBt, &QPushButton::clicked, this, [this] {
    if (help_) help_("Hardwareverbindung deaktivieren");
  });
}

// A filter sees an event before the widget does. On the release DisableHardwareCB has not toggled
// yet, so the call to pc_ is put off with a zero timer until the box has handled the release and
// its clicked handler has stored HardwareDisabled.
bool HdwPcParts::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == FHZPgLb) {
      // isVisible is also false for a field on a hidden page, but a double click can reach the
      // label only while its page is shown.
      const bool shown = !edFHZ2000IP->isVisible();
      edFHZ2000IP->setVisible(shown);
      edFHZ2000IPLb->setVisible(shown);
    } else if (watched == FHZ2000StatePn) {
      TestFHZ2000Bt->setVisible(!TestFHZ2000Bt->isVisible());
    }
  } else if (event->type() == QEvent::MouseButtonRelease && watched == DisableHardwareCB) {
    // The click (on release) has set the setting first.
    QTimer::singleShot(0, this, [this] { pc_.hardwareOffReleased(); });
  }
  // The base class returns false, so nothing is swallowed; the check box would not toggle without
  // its release event.
  return QObject::eventFilter(watched, event);
}

void HdwPcParts::showPanels() {
  show(BicCosServicePn, StartBidCosBt, StopBidCosBt, pc_.bidcos);
  show(FHZ2000StatePn, StartFHZ2000Bt, StopFHZ2000Bt, programs_.panel2000);
  show(FHZ1xxxStatePn, StartFHZ1xxxBt, StopFHZ1xxxBt, programs_.panel1xxx);
  // start on a running QTimer begins its 5 seconds anew, so redraws in quick succession would hold
  // back the next refresh. Hence the timer is touched only when its state has to change.
  if (programs_.timerOn != CheckFHZ2000Timer->isActive()) {
    if (programs_.timerOn)
      CheckFHZ2000Timer->start();
    else
      CheckFHZ2000Timer->stop();
  }
}

void HdwPcParts::showEngine() {
  ProgramPanel state;
  // An inactive engine shows the default ProgramPanel. The label-only show is used, as this panel
  // has no start and stop buttons.
  if (engine_->PCTRActive) state = {"aktiv", PanelColour::Lime, false, true};
  show(PCTaskrunnerActivePn, state);
  // An empty version leaves the text shown before in place.
  if (!engine_->version.empty()) PCTRVersionLb->setText(fromCp1252(engine_->version));
  TaskrunnerActiveOnPC = engine_->PCTRActive;
  DisableHardwareCB->setEnabled(engine_->hardwareSwitchEnabled);
}

void HdwPcParts::SetPCTRActive(const std::string& version, bool mode) {
  // The state goes into engine_ first and showEngine reads it back from there, so the label,
  // TaskrunnerActiveOnPC and the check box's lock follow the same source.
  engine_->SetPCTRActive(&version, mode);
  showEngine();
}

void HdwPcParts::formShow() {
  model::TEinstData& e = p_.Einst;
  // As the window sets it from the stored type right after.
  e.TaskRInCent = e.CentTypeName != kPcTypeName;
  // Preselects the first entry; with an empty list nothing is selected.
  fillFhzBox(0);
  edFHZ2000IP->setText(fromCp1252(e.IPFHZGatewayCCU));
  DeactivateBidCosCB->setChecked(e.DeactivateBidCos);
  DisableHardwareCB->setChecked(e.HardwareDisabled);
  // Relies on TaskRInCent as set above: the FHZ programs can be operated only with the engine on
  // this PC. The height is fitted afterwards, when it is known whether the box is shown.
  FHZIFPn->setVisible(!e.TaskRInCent);
  fitWindowHeight(fhzPage_);
  // The states are refreshed before showPanels, which only displays what pc_ and programs_ hold.
  pc_.ShowBidCosState();
  programs_.refresh1xxx();
  programs_.refresh2000();
  showPanels();
  showEngine();
}

void HdwPcParts::formClose() {
  model::TEinstData& e = p_.Einst;
  e.DeactivateBidCos = DeactivateBidCosCB->isChecked();
  e.HardwareDisabled = DisableHardwareCB->isChecked();
  // The IP field has no handler of its own, so its text reaches the project only here; the check
  // boxes have already stored each click.
  e.IPFHZGatewayCCU = toCp1252(edFHZ2000IP->text());
  // programs_.timerOn stays as it is, so the next showPanels starts the timer again if the flag is
  // still set.
  CheckFHZ2000Timer->stop();
  // An open input is dropped, not stored. To keep it, confirmOpenInput has to be called before.
  if (InputFHZPn->isVisible()) closeInput();
  CheckFhzInterfaceAssignment(p_, port_, editor_.renames());
}

// Does what the panel's own OK button does, including the message for a duplicate, after which the
// panel is still open.
void HdwPcParts::confirmOpenInput() {
  if (InputFHZPn->isVisible()) FHZOkBtClick();
}

void HdwPcParts::centralTypeChanged(const std::string& type) {
  const bool pc = type == kPcTypeName;
  // The box is set from the project, so a caller that changes DeactivateBidCos along with the type
  // has to do so before this call.
  DeactivateBidCosCB->setChecked(p_.Einst.DeactivateBidCos);
  FHZIFPn->setVisible(pc);
  fitWindowHeight(fhzPage_);
  // For other types the BidCoS panel keeps its last state, as it is not read again.
  if (pc) {
    pc_.ShowBidCosState();
    showPanels();
  }
}

bool HdwPcParts::StartFHZ2000Service() {
  return programs_.StartFHZ2000Service();
}

bool HdwPcParts::StartFHZ1xxxService() {
  return programs_.StartFHZ1xxxService();
}

void HdwPcParts::fillFhzBox(int select) {
  // Keeps the list's signals quiet while its rows are removed and added.
  const QSignalBlocker block(FHZInterfLB);
  FHZInterfLB->clear();
  for (const auto& entry : p_.FhzIfList) FHZInterfLB->addItem(fromCp1252(entry.text));
  // A row outside the list selects nothing: with three entries 0 to 2 are accepted, while -1 and 3
  // are passed over.
  if (select >= 0 && select < FHZInterfLB->count()) FHZInterfLB->setCurrentRow(select);
  FHZNewBt->setEnabled(!editor_.full());
}

int HdwPcParts::selectedFhz() const {
  // The current row of a list need not be selected, so both are asked for; -1 means that there is
  // nothing to edit or delete.
  return FHZInterfLB->currentItem() && FHZInterfLB->currentItem()->isSelected() ? FHZInterfLB->currentRow()
                                                                                : -1;
}

int HdwPcParts::inputKind() const {
  // checkedId is -1 while no button is checked; that counts as 0, the first kind.
  return std::max(kinds_->checkedId(), 0);
}

void HdwPcParts::setInputKind(int kind) {
  // kind is used as an index and must be 0 to 2. The button ids keep to that, and FHZEditBtClick
  // clamps its value.
  kindButtons_[kind]->setChecked(true);
  AddrLb->setText(fromCp1252(FhzAddressLabel(kind)));
  // The FHT code belongs to the kinds other than LAN; FHZEditBtClick reads it and FHZOkBtClick
  // writes it under the same condition.
  FHTPn->setVisible(kind != FhzInputLan);
  fitWindowHeight(fhzPage_);
}

void HdwPcParts::FHZNewBtClick() {
  // Asked again at the click, as the list may have filled up since the button was last updated.
  if (editor_.full()) {
    FHZNewBt->setEnabled(false);
    return;
  }
  // With this flag set FHZOkBtClick passes -1 to the editor instead of a list index.
  NewFHZMode = true;
  editIdx_ = -1;
  FHZNameEd->clear();
  AddrEd->clear();
  FHTCodeEd->setValue(0);
  kindButtons_[FhzInputPC]->setEnabled(!editor_.pcKindTaken());
  setInputKind(FhzInputLan);
  openInput();
}

void HdwPcParts::FHZEditBtClick() {
  const int idx = selectedFhz();
  if (idx < 0) {
    port_.error(kNoEntrySelected);
    return;
  }
  const model::THdwInterface& entry = *p_.FhzIfList[static_cast<std::size_t>(idx)].obj;
  NewFHZMode = false;
  editIdx_ = idx;
  FHZNameEd->setText(fromCp1252(entry.Name));
  AddrEd->setText(fromCp1252(entry.HdwAddr));
  // IType counts from FhzKindLan, the input kinds from 0. FhzKindLan + 1 gives 1, while a value
  // below the range becomes 0 and one above it 2.
  const int kind = std::clamp(entry.IType - model::FhzKindLan, 0, 2);
  // The index tells the editor which entry is being edited, so that this entry can be told from
  // the others.
  kindButtons_[FhzInputPC]->setEnabled(!editor_.pcKindTaken(idx));
  setInputKind(kind);
  openInput();
  int code = 0;
  if (kind != FhzInputLan) {
    const bool byRun = startedByRun_ && startedByRun_();
    // The FHZ1xxx program is started for the read only with the engine on this PC, and only if
    // neither programs_ nor startedByRun_ reports it as started. It then gets 500 ms before the
    // unit is read.
    if (!p_.Einst.TaskRInCent && !programs_.Fhz1xxxStarted && !byRun) {
      programs_.StartFHZ1xxxService();
      port_.wait(500);
    }
    const FhzUnitValues v = programs_.readUnit(entry.HdwAddr);
    code = v.fhtCode;
    // Stored in the project at once, so cancelling the input does not take the serial number back.
    if (v.serialRead) p_.FhzIfList[static_cast<std::size_t>(idx)].obj->SerNo = v.serial;
  }
  FHTCodeEd->setValue(code);
  // Remembered from the spin box and not from code, since setValue limits the value: a code of 120
  // is shown as 99, and comparing with 120 on OK would look like a change by the user.
  MemFHTCode = FHTCodeEd->value();
}

void HdwPcParts::AddrEdExit() {
  AddrEd->setText(fromCp1252(NormalizeFhzAddress(toCp1252(AddrEd->text()), inputKind())));
}

void HdwPcParts::FHZOkBtClick() {
  // Normalized once more, as confirmOpenInput can get here while the address field still has the
  // focus and has not sent editingFinished.
  AddrEdExit();
  FhzInput input{toCp1252(FHZNameEd->text()), toCp1252(AddrEd->text()), inputKind()};
  // Kept in a local, because closeInput sets editIdx_ to -1 before the row to select is worked
  // out.
  const int selected = NewFHZMode ? -1 : editIdx_;
  if (editor_.confirm(input, selected) == FhzListEditor::Outcome::Duplicate) {
    // The panel stays open and NewFHZMode and editIdx_ keep their values, so the user can change
    // the name and press OK again.
    port_.error(kEntryExists);
    FHZNameEd->setFocus();
    return;
  }
  // Writes to the unit only when the code differs from the one FHZEditBtClick remembered. An
  // emptied name and the LAN kind skip this.
  if (!NewFHZMode && !input.name.empty() && input.kind != FhzInputLan && FHTCodeEd->value() != MemFHTCode)
    programs_.writeFhtCode(model::TrimBlanks(input.address), FHTCodeEd->value());
  FHZNameEd->clear();
  AddrEd->clear();
  closeInput();
  const model::THdwInterface* edited =
      selected >= 0 && static_cast<std::size_t>(selected) < p_.FhzIfList.size()
          ? p_.FhzIfList[static_cast<std::size_t>(selected)].obj
          : nullptr;
  // Selects the entry now at the edited place, or the last row for a new entry or when the list
  // has become too short: index 2 with two entries left gives row 1. An empty list gives -1, which
  // selects nothing. A name that was entered overrides this with its own row.
  int row = edited ? p_.FhzIfList.indexOfObject(edited) : static_cast<int>(p_.FhzIfList.size()) - 1;
  if (!input.name.empty()) row = p_.FhzIfList.indexOf(input.name);
  fillFhzBox(row);
  if (!p_.Einst.TaskRInCent) {
    // Each program is started only if the project counts an interface for it, and neither is with
    // the engine on the central unit.
    if (p_.FhzLanIfCount > 0) programs_.StartFHZ2000Service();
    if (p_.FhzOtherIfCount > 0) programs_.StartFHZ1xxxService();
  }
}

void HdwPcParts::openInput() {
  InputFHZPn->setVisible(true);
  fitWindowHeight(fhzPage_);
  FHZNameEd->setFocus();
  // The window's OK stays off while the user types here. The focus is already in the panel, so the
  // focus handler does not switch it on again at once.
  windowOk(false);
}

void HdwPcParts::windowOk(bool on) {
  // The callback is optional; without it the window's OK button is left alone.
  if (windowOkEnabled) windowOkEnabled(on);
}

void HdwPcParts::closeInput() {
  // Hidden before anything else, so the focus change this causes is ignored by the focus handler.
  // The fields may keep old text, as each opening fills or clears them first.
  InputFHZPn->setVisible(false);
  windowOk(true);
  NewFHZMode = false;
  editIdx_ = -1;
  FHZNewBt->setEnabled(!editor_.full());
}

void HdwPcParts::FHZDeleteBtClick() {
  const int idx = selectedFhz();
  if (idx < 0) {
    port_.error(kNoEntrySelected);
    return;
  }
  // remove runs first and returns the row to select, so the box is filled from the list as it is
  // after the removal.
  fillFhzBox(editor_.remove(idx));
}

}  // namespace hardware
