/*
 * Edits the channels of an actuator module, with their switching times in a grid whose cells are
 * edited by four floating editors. Init takes the undo snapshot, loads the first channel to learn
 * what kind of object it is, adapts the form to it and then loads it again through
 * AktChannelSEChange. From then on each channel change checks the input, saves the old channel and
 * loads the new one. An open editor writes to the cell at AktSteGridCol and AktSteGridrOW when it
 * is committed, so this has to happen before the position moves. OK goes through storeAll, which
 * can refuse, and reject restores the snapshot.
 */
#include "configurator/hardware/ui/TBinAktorF.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/ui/ChannelFields.h"
#include "configurator/hardware/ui/ChannelForm.h"
#include "configurator/hardware/ui/TELVSpezInp.h"
#include "configurator/hardware/ui/TManageHeatProfsF.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "configurator/shell/controls/core/ClockRules.h"
#include "configurator/shell/core/AccessRights.h"
#include "platform/qt/Help.h"
#include "platform/qt/TabKeyFlag.h"

namespace hardware {
namespace {

using platform::qt::cellText;
using platform::qt::setCellText;

constexpr int kGridRows = 14;  // design rows, the heading included
constexpr int kRowHeight = 18;
const std::vector<int> kGridWidths = {100, 120, 110, 70};

// Design rows count the heading as row 0, so design row 1 is widget row 0.
std::string cell(const QTableWidget* g, int designRow, int column) {
  return toCp1252(cellText(g, designRow - 1, column));
}

void setCell(QTableWidget* g, int designRow, int column, const std::string& t) {
  setCellText(g, designRow - 1, column, fromCp1252(t));
}

// Text that is not in the list gives index -1 and so clears the selection.
void selectText(QComboBox* cb, const std::string& t) {
  cb->setCurrentIndex(cb->findText(fromCp1252(t), Qt::MatchExactly));
}

}  // namespace

TBinAktorF::TBinAktorF(ModuleDialogContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), p_(ctx.project) {
  setObjectName(QStringLiteral("BinAktorF"));
  setWindowTitle(QStringLiteral("Aktoren"));
  buildForm();
  // FormCreate.
  ClockEdt->SetEditMask(QStringLiteral("aa:99:99;1;_"));
  ClockEdt->Init(1, 3, this);
  DauerEdt->SetEditMask(QStringLiteral("99:99:99;1;_"));
  DauerEdt->Init(1, 4, this);
  ObjNamEdt->Init(1, 32, 0, 1, this);
  // Both time editors report to the same handler, which tells them apart by the input id it
  // receives.
  connect(ClockEdt, &shell::TClockInpE::inputCheck, this, &TBinAktorF::timeInputCheck);
  connect(DauerEdt, &shell::TClockInpE::inputCheck, this, &TBinAktorF::timeInputCheck);
  ConnectObjectNameField(ObjNamEdt, StatusBar);
  AktSteGridCol = 0;
  AktSteGridrOW = 1;
  MakroBtn->setToolTip(p_.Einst.ShowHint
                           ? QStringLiteral("Hier k\u00f6nnen Anweisungen hinterlegt werden, die alle "
                                            "5 Sekunden ausgef\u00fchrt werden")
                           : QString());
  for (const std::string& day : p_.WeekdayList) TagCB->addItem(fromCp1252(day));
  // Without any configured interface the whole choice is hidden, label included.
  const bool interfaces = !p_.HdwIfList.empty();
  InterfLb->setVisible(interfaces);
  InterfCB->setVisible(interfaces);
  for (const auto& e : p_.HdwIfList) InterfCB->addItem(fromCp1252(e.text));
  // The editors have to exist before they can be bound. The handlers for cell changes and
  // scrolling use editors_, so none of them may fire before this point.
  bindEditors();
}

TBinAktorF::~TBinAktorF() {
  // The bound exit functions capture this, so they are cleared while the dialog is still whole,
  // before the base destructor deletes the child widgets.
  editors_->clear();
}

void TBinAktorF::buildForm() {
  auto* top = new QVBoxLayout(this);
  const ChannelCaption caption = MakeChannelCaption(true, BezLb, ModTypLb);
  ChannelPnl = new QWidget;
  ChannelPnl->setObjectName(QStringLiteral("ChannelPnl"));
  auto* ch = new QHBoxLayout(ChannelPnl);
  ch->setContentsMargins(0, 0, 0, 0);
  ChannelBezLb = new QLabel(QStringLiteral("Listenindex"));
  ChannelBezLb->setObjectName(QStringLiteral("ChannelBezLb"));
  AktChannelSE = new QSpinBox;
  AktChannelSE->setObjectName(QStringLiteral("AktChannelSE"));
  AktChannelSE->setMinimum(1);
  ch->addWidget(ChannelBezLb);
  ch->addWidget(AktChannelSE);
  ch->addStretch();
  caption.column->addWidget(ChannelPnl);
  caption.column->addStretch();
  Image1 = MakeModuleImage();
  auto* body = PlaceChannelCaption(top, caption, Image1);

  auto* form = new QFormLayout;
  AddChannelNameRows(form, ModNamEdt, ObjNamEdt, ObjDescrEdt, LocationEd, InterfCB, InterfLb);
  lbAddr = new QLabel(QStringLiteral("Adresse"));
  lbAddr->setObjectName(QStringLiteral("lbAddr"));
  AdressEd = new TELVSpezInp;
  AdressEd->setObjectName(QStringLiteral("AdressEd"));
  // The width is measured on a sample text in the field's own font, plus 12 pixels.
  AdressEd->setMinimumWidth(AdressEd->fontMetrics().horizontalAdvance(QStringLiteral("4444 4444 - 4444__")) +
                            12);
  auto* addr = new QHBoxLayout;
  addr->addWidget(AdressEd, 1);
  ChangeAddrBt = new QPushButton(QStringLiteral("Adresse \u00e4&ndern"));
  ChangeAddrBt->setObjectName(QStringLiteral("ChangeAddrBt"));
  SendAddrBt = new QPushButton(QStringLiteral("Adresse einstellen"));
  SendAddrBt->setObjectName(QStringLiteral("SendAddrBt"));
  SendAddrBt->hide();
  addr->addWidget(ChangeAddrBt);
  addr->addWidget(SendAddrBt);
  form->addRow(lbAddr, addr);
  lbIPAddr = new QLabel(QStringLiteral("IP-Adresse"));
  lbIPAddr->setObjectName(QStringLiteral("lbIPAddr"));
  edIPAddr = new QLineEdit;
  edIPAddr->setObjectName(QStringLiteral("edIPAddr"));
  form->addRow(lbIPAddr, edIPAddr);
  Memo1 = AddNoteRow(form, 60);
  body->addLayout(form, 1);

  auto* right = new QVBoxLayout;
  auto* times = new QGroupBox(QStringLiteral("Schaltzeiten"));
  auto* tl = new QVBoxLayout(times);
  SteGrid = platform::qt::makeEditorGrid(
      "SteGrid", {QString(), QStringLiteral("Wochentag"), QStringLiteral("Uhrzeit"), QStringLiteral("Dauer")},
      kGridWidths, kRowHeight, 11);
  // The 14 design rows include the heading, which leaves 13 rows in the widget.
  SteGrid->setRowCount(kGridRows - 1);
  tl->addWidget(SteGrid);
  auto* gridButtons = new QHBoxLayout;
  DelBtn = new QPushButton(QStringLiteral("Eintrag &l\u00f6schen"));
  DelBtn->setObjectName(QStringLiteral("DelBtn"));
  DelAllBtn = new QPushButton(QStringLiteral("Alle l\u00f6schen"));
  DelAllBtn->setObjectName(QStringLiteral("DelAllBtn"));
  MakroBtn = new QPushButton(QStringLiteral("&Makro"));
  MakroBtn->setObjectName(QStringLiteral("MakroBtn"));
  VisuBt = new QPushButton(QStringLiteral("&Visualisierung"));
  VisuBt->setObjectName(QStringLiteral("VisuBt"));
  for (QPushButton* b : {DelBtn, DelAllBtn, MakroBtn, VisuBt}) gridButtons->addWidget(b);
  tl->addLayout(gridButtons);
  right->addWidget(times, 1);

  RolloPnl = new QGroupBox(QStringLiteral("Rollladen"));
  RolloPnl->setObjectName(QStringLiteral("RolloPnl"));
  auto* rl = new QFormLayout(RolloPnl);
  GesLaufSE = new QSpinBox;
  GesLaufSE->setObjectName(QStringLiteral("GesLaufSE"));
  RolloZustCB = new QComboBox;
  RolloZustCB->setObjectName(QStringLiteral("RolloZustCB"));
  ZustLaufSE = new QSpinBox;
  ZustLaufSE->setObjectName(QStringLiteral("ZustLaufSE"));
  for (QSpinBox* s : {GesLaufSE, ZustLaufSE}) s->setRange(1, 250);
  rl->addRow(QStringLiteral("Gesamtlaufzeit"), GesLaufSE);
  rl->addRow(QStringLiteral("Zustand"), RolloZustCB);
  rl->addRow(QStringLiteral("Laufzeit bis Zustand"), ZustLaufSE);
  lbRollo = new QLabel(QStringLiteral("Alle Zeitangaben in Sekunden"));
  rl->addRow(lbRollo);
  // This group stays hidden until Init finds an object with device code 1300.
  RolloPnl->hide();
  right->addWidget(RolloPnl);

  BinActorPn = new QGroupBox(QStringLiteral("Temperatursteuerung \u00fcber Schaltaktoren"));
  BinActorPn->setObjectName(QStringLiteral("BinActorPn"));
  auto* bl = new QGridLayout(BinActorPn);
  HeatActorCB = new QComboBox;
  HeatActorCB->setObjectName(QStringLiteral("HeatActorCB"));
  CoolActorCB = new QComboBox;
  CoolActorCB->setObjectName(QStringLiteral("CoolActorCB"));
  HeatProfSE = new QSpinBox;
  HeatProfSE->setObjectName(QStringLiteral("HeatProfSE"));
  CoolProfSE = new QSpinBox;
  CoolProfSE->setObjectName(QStringLiteral("CoolProfSE"));
  for (QSpinBox* s : {HeatProfSE, CoolProfSE}) s->setRange(0, kMaxHeatProfile);
  bl->addWidget(new QLabel(QStringLiteral("Heizen")), 0, 0);
  bl->addWidget(HeatActorCB, 0, 1);
  bl->addWidget(new QLabel(QStringLiteral("Profil")), 0, 2);
  bl->addWidget(HeatProfSE, 0, 3);
  bl->addWidget(new QLabel(QStringLiteral("K\u00fchlen")), 1, 0);
  bl->addWidget(CoolActorCB, 1, 1);
  bl->addWidget(new QLabel(QStringLiteral("Profil")), 1, 2);
  bl->addWidget(CoolProfSE, 1, 3);
  ManageProfsBt = new QPushButton(QStringLiteral("Profile verwalten"));
  ManageProfsBt->setObjectName(QStringLiteral("ManageProfsBt"));
  bl->addWidget(ManageProfsBt, 2, 0, 1, 4);
  // LoadChannel shows this group for heating device codes only.
  BinActorPn->hide();
  right->addWidget(BinActorPn);
  body->addLayout(right, 1);

  StatusBar = AddOkHelpRow(top, OKBtn, HelpBtn);

  // The floating editors over the grid's cells.
  ValCB = new QComboBox(times);
  // The four editors are children of the group box but belong to no layout, so they can be placed
  // freely over a cell.
  ValCB->setObjectName(QStringLiteral("ValCB"));
  TagCB = new QComboBox(times);
  TagCB->setObjectName(QStringLiteral("TagCB"));
  ClockEdt = new shell::TClockInpE(times);
  ClockEdt->setObjectName(QStringLiteral("ClockEdt"));
  DauerEdt = new shell::TClockInpE(times);
  DauerEdt->setObjectName(QStringLiteral("DauerEdt"));

  // valueChanged also fires when code sets the number, which is why Channelchanging guards the
  // handler.
  connect(AktChannelSE, qOverload<int>(&QSpinBox::valueChanged), this, [this] { AktChannelSEChange(); });
  connect(DelBtn, &QPushButton::clicked, this, &TBinAktorF::DelBtnClick);
  connect(DelAllBtn, &QPushButton::clicked, this, &TBinAktorF::DelAllBtnClick);
  connect(ChangeAddrBt, &QPushButton::clicked, this, &TBinAktorF::ChangeAddrBtClick);
  connect(MakroBtn, &QPushButton::clicked, this, &TBinAktorF::MakroBtnClick);
  connect(VisuBt, &QPushButton::clicked, this, &TBinAktorF::VisuBtClick);
  connect(ManageProfsBt, &QPushButton::clicked, this, &TBinAktorF::ManageProfsBtClick);
  connect(HelpBtn, &QPushButton::clicked, this, &TBinAktorF::HelpBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TBinAktorF::OKBtnClick);
  connect(RolloZustCB, qOverload<int>(&QComboBox::activated), this, [this] { RolloZustCBChange(); });
  connect(ZustLaufSE, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
    // An edited time marks its state as the one to store. Slot 1 holds the total running time, so
    // the first state, index 0, has slot 2.
    if (RolloZustCB->currentIndex() >= 0) AktRolloIdx = RolloZustCB->currentIndex() + 2;
  });
  connect(SteGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    // selecting_ is set while ResetGrid moves the cursor, so that no editor opens then.
    if (!selecting_ && row >= 0 && column >= 0) SteGridSelectCell(column, row + 1);
  });
  // A click on the current cell opens its editor again.
  connect(SteGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (row + 1 == AktSteGridrOW && column == AktSteGridCol) SteGridSelectCell(column, row + 1);
  });
  for (QWidget* w :
       {static_cast<QWidget*>(ModNamEdt), static_cast<QWidget*>(ObjNamEdt),
        static_cast<QWidget*>(ObjDescrEdt), static_cast<QWidget*>(AdressEd), static_cast<QWidget*>(InterfCB),
        static_cast<QWidget*>(ValCB), static_cast<QWidget*>(TagCB), static_cast<QWidget*>(DauerEdt),
        static_cast<QWidget*>(ClockEdt)})
    w->installEventFilter(this);
  // Scrolling leaves the open editor (the cursor stays, so the grid can scroll).
  connect(SteGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    editors_->commit();
    editors_->hideAll();
  });
}

void TBinAktorF::bindEditors() {
  editors_ = new platform::qt::GridEditors(SteGrid);
  // Return in an editor leaves it for its cell, not the dialog.
  editors_->keysStayInGrid = true;
  // The grid grows by one row whenever the editors ask for another.
  editors_->appendRow = [this] {
    SteGrid->setRowCount(SteGrid->rowCount() + 1);
    return true;
  };
  editors_->add(ValCB, [this] { ValCBExit(); });
  editors_->add(TagCB, [this] { TagCBExit(); });
  // The explicit bool signature picks the form whose exit can refuse. Returning false keeps an
  // invalid time in its editor, whereas the two boxes above cannot refuse.
  editors_->add(ClockEdt, std::function<bool()>([this] { return ClockEdtExit(); }));
  editors_->add(DauerEdt, std::function<bool()>([this] { return DauerEdtExit(); }));
}

bool TBinAktorF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && UserFocus(event)) {
    if (watched == AdressEd) AdressEdEnter();
    if (watched == InterfCB) InterfCBEnter();
    if (watched == ValCB || watched == TagCB || watched == DauerEdt || (fs20Form() && watched == ClockEdt))
      platform::qt::setTabKeyPressed(false);
  } else if (event->type() == QEvent::FocusOut && UserFocus(event) && !closing_) {
    if (watched == ModNamEdt) ModNamEdtExit();
    if (watched == ObjNamEdt) ObjNamEdtExit();
    if (watched == ObjDescrEdt) ObjDescrEdtExit();
  } else if (event->type() == QEvent::KeyPress && watched == ValCB) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+L leaves the value box and moves one column to the right, stopping at the last one. The
    // new current cell then opens its own editor, and returning true keeps the key from the box.
    if (key->key() == Qt::Key_L && (key->modifiers() & Qt::ControlModifier)) {
      editors_->commit();
      editors_->hideAll();
      SteGrid->setFocus();
      SteGrid->setCurrentCell(AktSteGridrOW - 1, std::min(AktSteGridCol + 1, SteGrid->columnCount() - 1));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TBinAktorF::status(const std::string& t) {
  ShowChannelStatus(StatusBar, t);
}

void TBinAktorF::timeInputCheck(int inputId, int state) {
  // State 0 clears the message; any combination not named here leaves it standing.
  if (state == 0)
    status("");
  else if ((inputId == 1 || inputId == 2) && state == 1)
    status(kTimeCorrectedStatus);
}

void TBinAktorF::Init(int Modus, std::uint32_t ModID) {
  model::TPSModul& m = *ModulP;
  undo_.take(m);
  // -1 means that no channel has been shown yet, so the first AktChannelSEChange neither checks
  // nor saves the fields.
  OldChannel = -1;
  ModulID = static_cast<int>(ModID);
  AktDevIdx = 0;
  ShowModuleHead(m, Modus, {ModNamEdt, ObjNamEdt, BezLb, ModTypLb, Image1}, MrkModNam);
  if (MinChannel == -1) {
    ActChannelFrom = 0;
    ActChannelTo = static_cast<int>(m.DeviceList.size()) - 1;
  } else {
    ActChannelFrom = MinChannel;
    AktDevIdx = MinChannel;
    ActChannelTo = MaxChannel;
  }
  // This early load is needed because the value list, the column count and the shutter group below
  // all depend on AktObj.
  LoadChannel();
  ActChannelCnt = ActChannelTo - ActChannelFrom + 1;
  // The flag keeps the number change from saving or loading a channel while the form is still
  // being set up.
  Channelchanging = true;
  AktChannelSE->setValue(1);
  if (ActChannelCnt < 2) {
    AktChannelSE->hide();
    ModNamEdt->hide();
  } else {
    // The box counts from 1 within the range: MinChannel 4 and MaxChannel 6 give the numbers 1 to
    // 3.
    AktChannelSE->setMaximum(ActChannelCnt);
  }
  Channelchanging = false;
  const bool hmOrShelly = m.SysID == model::SysHomeMatic || m.SysID == model::SysShelly;
  ChangeAddrBt->setVisible(hmOrShelly && !fs20Form());
  if (m.SysID == model::SysShelly) {
    lbAddr->setText(QStringLiteral("Ger\u00e4tename"));
    ChangeAddrBt->setText(QStringLiteral("&Ger\u00e4tename"));
    AdressEd->setEnabled(false);
  }
  lbIPAddr->setVisible(m.SysID == model::SysShelly && !fs20Form());
  edIPAddr->setVisible(m.SysID == model::SysShelly && !fs20Form());
  if (m.DeviceList.size() < 2) ModNamEdt->hide();
  const ValueList values = valueList();
  ValCB->clear();
  for (const std::string& v : values.values) ValCB->addItem(fromCp1252(v));
  SteGrid->horizontalHeaderItem(0)->setText(values.valueHeading ? QStringLiteral("Wert") : QString());
  // An object with device code 1300 is edited as one unit, so the channel choice and the module
  // name give way to the shutter times.
  if (AktObj && AktObj->DevCode == 1300 && !fs20Form()) {
    ChannelPnl->hide();
    ModNamEdt->hide();
    RolloPnl->show();
    Channelchanging = true;
    AktChannelSE->setValue(1);
    Channelchanging = false;
  }
  // The duration column exists only for objects with value code 2.
  SteGrid->setColumnCount(AktObj && AktObj->ValCode == 2 ? 4 : 3);
  ChannelBezLb->setVisible(AktChannelSE->isVisibleTo(this));
  ResetGrid();
  // The channel is loaded a second time because the first load filled the grid before its column
  // count was set. This call also sets OldChannel to 1.
  AktChannelSEChange();
}

ValueList TBinAktorF::valueList() const {
  return AktObj ? ActuatorValues(*AktObj) : ValueList{};
}

int TBinAktorF::designRows() const {
  return SteGrid->rowCount() + 1;
}

// Unlike in the analog sensor dialog there is no lower limit here; callers have to pass at least 2
// to keep a row to type in.
void TBinAktorF::setDesignRows(int rows) {
  SteGrid->setRowCount(rows - 1);
}

void TBinAktorF::fillHeating() {
  const std::vector<std::string> actors = HeatingActorNames(p_);
  for (QComboBox* cb : {HeatActorCB, CoolActorCB}) {
    // The names have to be listed before selectText can find the stored ones.
    cb->clear();
    for (const std::string& n : actors) cb->addItem(fromCp1252(n));
  }
  const model::TDevice& dev = *ModulP->DeviceList[static_cast<std::size_t>(AktDevIdx)];
  // Without stored information there is no assignment to parse, and the lists stay as just filled.
  if (dev.ExtHdwInfo.empty()) return;
  const HeatingAssignment h = HeatingAssignment::parse(dev.ExtHdwInfo);
  selectText(HeatActorCB, h.heatActor);
  HeatProfSE->setValue(h.heatProf);
  selectText(CoolActorCB, h.coolActor);
  CoolProfSE->setValue(h.coolProf);
}

void TBinAktorF::LoadChannel() {
  if (AktDevIdx < 0 || AktDevIdx >= static_cast<int>(ModulP->DeviceList.size())) return;
  model::TDevice& dev = *ModulP->DeviceList[static_cast<std::size_t>(AktDevIdx)];
  AktObj = dev.ObjP;
  if (!AktObj) return;
  if (dev.SysID == model::SysIP) {
    InterfLb->hide();
    InterfCB->hide();
  }
  const bool heating = IsHeatingDevCode(AktObj->DevCode) && !fs20Form();
  BinActorPn->setVisible(heating);
  if (heating) fillHeating();
  // The object gets an empty time list if it has none, so the code after this can count on one.
  if (!AktObj->TimeTabList) AktObj->TimeTabList = std::make_unique<std::vector<std::string>>();
  const ChannelView v = LoadChannelView(*ModulP, AktDevIdx);
  ObjNamEdt->setText(fromCp1252(v.objNam));
  // The name as stored is remembered, because SaveChannelView needs it next to the one typed
  // later.
  MrkObjNam = v.objNam;
  ObjDescrEdt->setText(fromCp1252(v.objDescr));
  LocationEd->setText(fromCp1252(v.location));
  selectText(InterfCB, v.interf);
  AdressEd->SetValue(fromCp1252(shownAddress(v.address)));
  edIPAddr->setText(fromCp1252(v.ipAddr));
  if (ModulID == 20130 && !fs20Form()) RolloLoad();
  // The second device of module 6312, index 1, has no switching times to show.
  if (ModulID == 6312) SteGrid->setVisible(AktDevIdx != 1);
  if (ModulID == 6320) AdressEd->setEnabled(false);
  ShowNoteLines(Memo1, v.note);
  // The grid only grows here: 13 entries fit into 14 design rows, while 14 entries give 16, which
  // leaves one empty row at the end.
  if (designRows() < static_cast<int>(v.rows.size()) + 1) setDesignRows(static_cast<int>(v.rows.size()) + 2);
  // The grid may be longer than this channel's list, so the previous channel's texts have to go
  // first.
  SteGrid->clearContents();
  for (std::size_t i = 0; i < v.rows.size(); ++i)
    for (int c = 0; c < 4 && c < SteGrid->columnCount(); ++c)
      setCell(SteGrid, static_cast<int>(i) + 1, c, v.rows[i][c]);
  platform::qt::fitColumns(SteGrid, kGridWidths);
  applyAccessLocks();
}

// Locks only disable, and LoadChannel applies them after filling the fields, so they hold for each
// channel shown.
void TBinAktorF::applyAccessLocks() {
  const std::int32_t mask = ctx_.mask();
  if (mask & shell::kLockMakros) {
    MakroBtn->setEnabled(false);
    ObjNamEdt->setEnabled(false);
  }
  if (mask & (shell::kLockModulWin | shell::kLockModulCfg))
    DisableAll({AdressEd, ObjNamEdt, ModNamEdt, Memo1, LocationEd});
  if (mask & shell::kLockModulSym) ObjDescrEdt->setEnabled(false);
  if (mask & shell::kLockTimeTables) DisableAll({SteGrid, DelBtn, DelAllBtn});
}

void TBinAktorF::saveView(const std::string& address) {
  // Text still in an open editor has to reach its cell before the cells are read below.
  editors_->commit();
  ChannelView v;
  v.objNam = fieldText(ObjNamEdt);
  v.objDescr = fieldText(ObjDescrEdt);
  v.location = fieldText(LocationEd);
  v.interf = InterfCB->currentIndex() >= 0 ? toCp1252(InterfCB->currentText()) : std::string();
  v.address = address;
  v.ipAddr = fieldText(edIPAddr);
  v.note = NoteLines(Memo1);
  // Every row is handed over, the empty ones included. In a three-column grid no duration is read.
  for (int r = 1; r < designRows(); ++r) {
    TimeRow row;
    for (int c = 0; c < SteGrid->columnCount() && c < 4; ++c)
      row[static_cast<std::size_t>(c)] = cell(SteGrid, r, c);
    v.rows.push_back(row);
  }
  const bool heating = AktObj && IsHeatingDevCode(AktObj->DevCode) && !fs20Form();
  // The heating values are filled in only when the group applies, and the same flag tells
  // SaveChannelView about it.
  if (heating)
    v.heating = {toCp1252(HeatActorCB->currentText()), HeatProfSE->value(),
                 toCp1252(CoolActorCB->currentText()), CoolProfSE->value()};
  SaveChannelView(p_, *ModulP, AktDevIdx, v, MrkObjNam, heating);
  // The name is read back from the object, so the next save starts from what was really stored.
  MrkObjNam = AktObj ? AktObj->ObjNam : MrkObjNam;
}

void TBinAktorF::SaveChannel() {
  saveView(toCp1252(AdressEd->Value()));
  // The times are stored only if RolloLoad has listed states for the object.
  if (ModulID == 20130 && RolloZustCB->count() > 0) storeRollo();
}

void TBinAktorF::storeRollo() {
  if (!AktObj) return;
  // Slot 1 is the total running time and the states follow from slot 2, so list index 3 is stored
  // in slot 5. Without a selected state only the total is stored.
  SetRolloTime(*AktObj, 1, GesLaufSE->value());
  if (RolloZustCB->currentIndex() < 0) return;
  AktRolloIdx = RolloZustCB->currentIndex() + 2;
  SetRolloTime(*AktObj, AktRolloIdx, ZustLaufSE->value());
}

void TBinAktorF::RolloLoad() {
  RolloZustCB->clear();
  // -1 says that no state time is pending, so changing the state right after loading stores
  // nothing.
  AktRolloIdx = -1;
  if (!AktObj) return;
  // The namespace is spelled out because the member of the same name would hide the free function.
  const RolloTimes r = hardware::RolloLoad(*AktObj, fs20Form());
  for (const std::string& s : r.states) RolloZustCB->addItem(fromCp1252(s));
  // Setting the time would otherwise fire valueChanged and mark the first state as edited.
  const QSignalBlocker block(ZustLaufSE);
  GesLaufSE->setValue(r.total);
  RolloZustCB->setCurrentIndex(RolloZustCB->count() > 0 ? 0 : -1);
  ZustLaufSE->setValue(r.firstState);
}

void TBinAktorF::RolloZustCBChange() {
  if (!AktObj) return;
  // AktRolloIdx still points to the state being left, so its time is stored before the box shows
  // the next one.
  if (AktRolloIdx >= 0) SetRolloTime(*AktObj, AktRolloIdx, ZustLaufSE->value());
  AktRolloIdx = RolloZustCB->currentIndex() + 2;
  const QSignalBlocker block(ZustLaufSE);
  ZustLaufSE->setValue(RolloTime(*AktObj, AktRolloIdx, GesLaufSE->value()));
}

void TBinAktorF::AktChannelSEChange() {
  status("");
  // The setValue below calls this method again; the flag ends that inner call at once.
  if (Channelchanging) return;
  Channelchanging = true;
  // A refused name or IP address puts the number back to the old channel, and the fields keep the
  // typed text for correction.
  if (OldChannel != -1 && (!CheckObjName() || !CheckIPAddr())) {
    AktChannelSE->setValue(OldChannel);
    Channelchanging = false;
    return;
  }
  ResetGrid();
  // AktDevIdx still names the old channel here, so saving has to come before the index moves.
  if (OldChannel != -1) SaveChannel();
  OldChannel = AktChannelSE->value();
  // Number 2 in a range starting at device 4 gives device 5.
  AktDevIdx = AktChannelSE->value() + ActChannelFrom - 1;
  LoadChannel();
  Channelchanging = false;
}

bool TBinAktorF::CheckObjName() {
  return CheckObjectNameField(ctx_, AktObj, ObjNamEdt);
}

bool TBinAktorF::CheckIPAddr() {
  // A hidden field counts as valid, so modules without an IP address are not held up.
  if (!edIPAddr->isVisibleTo(this) || IsDeviceHost(fieldText(edIPAddr))) return true;
  ctx_.port.error(kInvalidIPAddressMsg);
  edIPAddr->selectAll();
  edIPAddr->setFocus();
  return false;
}

void TBinAktorF::ResetGrid() {
  editors_->hideAll();
  // Moving the cursor back to the first cell must not open an editor there.
  selecting_ = true;
  SteGrid->setCurrentCell(0, 0);
  selecting_ = false;
  AktSteGridCol = 0;
  AktSteGridrOW = 1;
}

void TBinAktorF::SteGridSelectCell(int column, int designRow) {
  // A refused time keeps its editor, its text and the current cell.
  if (!editors_->commit()) return;
  // The button is available only with at least two widget rows.
  DelBtn->setEnabled(designRows() >= 3);
  editors_->hideAll();
  auto place = [&](QWidget* editor) { editors_->openOver(editor, column, designRow); };
  const std::string current = cell(SteGrid, designRow, column);
  if (column == 0) {
    const int i = ValCB->findText(fromCp1252(current), Qt::MatchExactly);
    // Empty or unknown cell text preselects the first entry, which is written to the cell when the
    // editor is left.
    ValCB->setCurrentIndex(i >= 0 ? i : 0);
    place(ValCB);
  } else if (column == 1) {
    const int i = TagCB->findText(fromCp1252(current), Qt::MatchExactly);
    TagCB->setCurrentIndex(i >= 0 ? i : 0);
    place(TagCB);
  } else if (column == 2) {
    // The editor works with the short forms SA and SU; ClockEdtExit turns them back into the full
    // words.
    ClockEdt->SetText(current == "Sonnenaufgang"     ? QStringLiteral("SA")
                      : current == "Sonnenuntergang" ? QStringLiteral("SU")
                                                     : fromCp1252(current));
    place(ClockEdt);
  } else if (column == 3) {
    // A row that switches off takes no duration, so a message appears instead of an editor, and
    // the stored position does not move.
    if (cell(SteGrid, designRow, 0) == "aus") {
      ctx_.port.error(kNoOffDurationMsg);
      return;
    }
    DauerEdt->SetText(fromCp1252(current));
    place(DauerEdt);
  }
  // The position changes only now, because the commit at the top still had to write to the
  // previous cell.
  AktSteGridCol = column;
  AktSteGridrOW = designRow;
  // Entering the last row adds another below it, so there is always a free row: in a grid of 14
  // design rows this happens at row 13.
  if (designRow == designRows() - 1) SteGrid->setRowCount(SteGrid->rowCount() + 1);
  SteGrid->viewport()->update();
}

void TBinAktorF::ValCBExit() {
  const std::string v = toCp1252(ValCB->currentText());
  setCell(SteGrid, AktSteGridrOW, 0, v);
  // Switching off has no duration, so one entered earlier is cleared, provided the grid has that
  // column.
  if (v == "aus" && SteGrid->columnCount() > 3) setCell(SteGrid, AktSteGridrOW, 3, "");
  ValCB->hide();
}

void TBinAktorF::TagCBExit() {
  setCell(SteGrid, AktSteGridrOW, 1, toCp1252(TagCB->currentText()));
  TagCB->hide();
}

bool TBinAktorF::ClockEdtExit() {
  // The editor finishes its own input before the text is read.
  ClockEdt->MaskEditExit();
  const std::string t = toCp1252(ClockEdt->Text());
  // The sun times are recognised by their first two letters, before the clock check is applied to
  // the rest.
  if (t.rfind("SA", 0) == 0) {
    setCell(SteGrid, AktSteGridrOW, 2, "Sonnenaufgang");
  } else if (t.rfind("SU", 0) == 0) {
    setCell(SteGrid, AktSteGridrOW, 2, "Sonnenuntergang");
  } else if (ClockEdt->CheckInp() < 0) {
    ctx_.port.error(logic::kInvalidClock);
    return false;
  } else {
    // An untouched mask is stored as an empty cell, not as a row of placeholders.
    setCell(SteGrid, AktSteGridrOW, 2,
            ClockEdt->Text() == QString::fromStdU16String(shell::kEmptyTime) ? "" : t);
  }
  ClockEdt->SetText(QString());
  ClockEdt->hide();
  return true;
}

bool TBinAktorF::DauerEdtExit() {
  DauerEdt->MaskEditExit();
  // False keeps the editor open, so the user can correct the duration where it was typed.
  if (DauerEdt->CheckInp() < 0) {
    ctx_.port.error(logic::kInvalidDuration);
    return false;
  }
  const QString t = DauerEdt->Text();
  setCell(SteGrid, AktSteGridrOW, 3, t == QString::fromStdU16String(shell::kEmptyTime) ? "" : toCp1252(t));
  DauerEdt->hide();
  return true;
}

void TBinAktorF::DelBtnClick() {
  // The editors are hidden without a commit, since the row their text belongs to is about to go.
  editors_->hideAll();
  const int r = AktSteGridrOW - 1;
  if (r < 0 || r >= SteGrid->rowCount()) return;
  // The rows below move up; the grid keeps its 14 rows at least.
  SteGrid->removeRow(r);
  // Deleting from 14 design rows leaves 13, and an empty one is added at the end. A longer grid
  // simply shrinks by one row.
  if (designRows() < kGridRows) setDesignRows(kGridRows);
}

void TBinAktorF::DelAllBtnClick() {
  if (!ctx_.port.askYesNo(kDeleteAllMsg)) return;
  editors_->hideAll();
  SteGrid->clearContents();
  // A grid that had grown also returns to its starting size.
  setDesignRows(kGridRows);
}

void TBinAktorF::ModNamEdtExit() {
  ModuleNameFieldExit(ctx_, *ModulP, ModNamEdt, BezLb, MrkModNam, model::SanitizeText);
}

void TBinAktorF::ObjNamEdtExit() {
  // The last argument is true only if the module has no visible name field and the dialog shows
  // all its channels, the same condition under which storeAll names the module after the object.
  ObjectNameFieldExit(ctx_, *ModulP, AktObj, ObjNamEdt, MrkModNam,
                      !ModNamEdt->isVisibleTo(this) && !(MinChannel != -1));
}

void TBinAktorF::ObjDescrEdtExit() {
  DescriptionFieldExit(ObjDescrEdt);
}

void TBinAktorF::AdressEdEnter() {
  if (fs20Form()) return;
  const model::TDevice& dev = *ModulP->DeviceList[static_cast<std::size_t>(AktDevIdx)];
  // Devices on the IP bus raise no address warning.
  if (dev.BusTyp != model::BusIP) ctx_.port.warning(kAddressWarning);
}

void TBinAktorF::InterfCBEnter() {
  if (ctx_.InterfaceWarned) return;
  ctx_.InterfaceWarned = true;
  ctx_.port.information(kInterfaceWarning);
}

void TBinAktorF::ChangeAddrBtClick() {
  model::TPSModul& m = *ModulP;
  if (m.SysID == model::SysHomeMatic && !ctx_.port.askYesNo(kChangeAddressQuestion)) return;
  std::string t = m.AdrS;
  const std::string label = m.SysID == model::SysShelly ? "&Ger\xE4tename" : "Adresse";
  if (!AskAddressEntry(ctx_.port, label, t)) return;
  // The field is set directly from the returned text, so what was typed into the other fields
  // stays without a save or a reload.
  const std::string shown = ChangeModuleAddress(m, t, toCp1252(AdressEd->Value()));
  AdressEd->SetValue(fromCp1252(shown));
  p_.markChanged();
  p_.reportChanged(m);
}

void TBinAktorF::MakroBtnClick() {
  if (!AktObj || !ctx_.goToObj) return;
  ctx_.goToObj(*AktObj, 1, 1, 0, 0, 0);
  // The new snapshot means that a later Escape no longer takes back what was done in the object
  // editor.
  undo_.take(*ModulP);  // the object editor took the edits over
  LoadChannel();
}

void TBinAktorF::VisuBtClick() {
  if (AktObj && ctx_.goToObj) ctx_.goToObj(*AktObj, 0, 4, 0, 0, 0);
  undo_.take(*ModulP);  // the object editor took the edits over
}

void TBinAktorF::ManageProfsBtClick() {
  TManageHeatProfsF profiles(p_, this);
  profiles.exec();
}

std::string TBinAktorF::helpKeyword() const {
  return ModulID == 6312 && !fs20Form() ? "MP3 Funkgong mit Signalleuchte" : "Fenster Aktoren";
}

void TBinAktorF::HelpBtnClick() {
  platform::qt::showHelp(helpKeyword());
}

bool TBinAktorF::storeAll() {
  // The exit checks are held off from here on. Each refusal clears the flag again, while on
  // success it stays set so that they do not run as the dialog hides.
  closing_ = true;
  if (!editors_->commit() || !CheckObjName() || !CheckIPAddr()) {
    closing_ = false;
    return false;
  }
  if (ModNamEdt->isVisibleTo(this)) {
    ModulP->Name = fieldText(ModNamEdt);
  } else if (MinChannel == -1) {
    ModulP->Name = fieldText(ObjNamEdt);
  }
  // The module list carries the name as its own text, so it is updated along with the module; a
  // module that is not in the list is skipped.
  if (int i = p_.ModulList.indexOfObject(ModulP); i >= 0)
    p_.ModulList.setText(static_cast<std::size_t>(i), ModulP->Name);
  SaveChannel();
  // finishOK can still refuse after the channel has been saved. The dialog then stays open, and
  // the project is not marked as changed here.
  if (!finishOK()) {
    closing_ = false;
    return false;
  }
  p_.markChanged();
  p_.reportChanged(*ModulP);
  return true;
}

void TBinAktorF::OKBtnClick() {
  // The dialog closes only if everything was accepted and stored.
  if (storeAll()) accept();
}

// The snapshot put back is the latest one, taken in Init or after the object editor was opened.
void TBinAktorF::reject() {
  // Escape and the close box leave the module as it was; the fields' exits
  // run as the dialog hides, so the module goes back after them.
  QDialog::reject();
  undo_.restore(p_, *ModulP);
}

}  // namespace hardware
