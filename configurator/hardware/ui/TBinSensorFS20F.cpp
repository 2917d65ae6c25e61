/*
 * Shows and edits the channels of a key or switch sensor module: one grid row per channel, and
 * name fields that belong to the channel under the cursor. Init takes a snapshot, shows a channel
 * and builds the rows. After that, each move of the grid cursor goes through SteGridSelectCell and
 * ChannelSwitch, which save the channel being left before loading the next. Learning drives that
 * same path row by row from received events. Grid methods count rows from 1 because row 0 is the
 * heading, so row r belongs to DeviceList[r - 1]. OK writes the cells back to the devices, while
 * reject restores the snapshot.
 */
#include "configurator/hardware/ui/TBinSensorFS20F.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/hardware/core/Fs20Address.h"
#include "configurator/hardware/core/LearnRun.h"
#include "configurator/hardware/core/SwitchSensorChannels.h"
#include "configurator/hardware/ui/ChannelFields.h"
#include "configurator/hardware/ui/ChannelForm.h"
#include "configurator/hardware/ui/LearnWindow.h"
#include "configurator/hardware/ui/TBinAktorFS20F.h"
#include "configurator/hardware/ui/TELVSpezInp.h"
#include "configurator/logic/SelectMakroF.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "configurator/shell/core/AccessRights.h"
#include "format/StatementMarks.h"
#include "platform/qt/Beeper.h"
#include "platform/qt/GridEditors.h"
#include "platform/qt/Help.h"

namespace hardware {
namespace {

constexpr int kRowHeight = 18;
// One width per grid column: number, macro and address. buildForm creates the grid with them and
// FillGrid passes them to fitColumns.
const std::vector<int> kGridWidths = {80, 150, 130};

// Skips the two characters in front of a statement's text, then compares the 14 characters of
// "Makro aufrufen". The size test keeps position 2 within the string, so short or empty lines give
// false.
bool macroCall(const std::string& line) {
  return line.size() > 2 && line.compare(2, 14, "Makro aufrufen") == 0;
}

}  // namespace

// The member learning is declared before ctx_ and p_ and so is built first. It therefore has to
// take its arguments from the parameter ctx, not from those members.
TBinSensorFS20F::TBinSensorFS20F(ModuleDialogContext& ctx, QWidget* parent)
    : QDialog(parent), learning(ctx.project, ctx.hardware, ctx.port), ctx_(ctx), p_(ctx.project) {
  setObjectName(QStringLiteral("BinSensorFS20F"));
  setWindowTitle(QStringLiteral("Tast/Schaltsensoren"));
  // Creates the widgets that the calls below set up, so it has to come first.
  buildForm();
  // FormCreate.
  ObjNamEdt->Init(1, 32, 12, 1, this);
  ConnectObjectNameField(ObjNamEdt, StatusBar);
  AdrInp->Init(1, 1, this);
  AktSteGridrOW = 1;
  IsFS20 = true;
  // Hidden until ShowChannel finds an EnOcean device.
  pnEnoConfig->hide();
}

TBinSensorFS20F::~TBinSensorFS20F() = default;

void TBinSensorFS20F::buildForm() {
  auto* top = new QVBoxLayout(this);
  const ChannelCaption caption = MakeChannelCaption(true, BezLb, ModTypLb);
  caption.column->addStretch();
  PicturePn = MakePicturePanel("PicturePn", Image1);
  auto* body = PlaceChannelCaption(top, caption, PicturePn);

  auto* left = new QVBoxLayout;
  auto* form = new QFormLayout;
  AddChannelNameRows(form, ModNamEdt, ObjNamEdt, ObjDescrEdt, LocationEd);
  Memo1 = AddNoteRow(form, 60);
  left->addLayout(form);
  pnEnoConfig = new QWidget;
  pnEnoConfig->setObjectName(QStringLiteral("pnEnoConfig"));
  auto* eno = new QHBoxLayout(pnEnoConfig);
  eno->setContentsMargins(0, 0, 0, 0);
  eno->addWidget(new QLabel(QStringLiteral("Gateway zum Empfang Adresse")));
  InterfCB = new QComboBox;
  InterfCB->setObjectName(QStringLiteral("InterfCB"));
  eno->addWidget(InterfCB, 1);
  left->addWidget(pnEnoConfig);
  RCModeRG = new QGroupBox(QStringLiteral("Tastenbelegung"));
  RCModeRG->setObjectName(QStringLiteral("RCModeRG"));
  auto* rc = new QVBoxLayout(RCModeRG);
  rcGroup_ = new QButtonGroup(this);
  const char* items[] = {"Auto (nach Empfang)", "Tastenpaar (aus/an)", "Einzeltasten"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(items[i]));
    b->setObjectName(QStringLiteral("RCModeRG%1").arg(i));
    // The button id is the key assignment itself: keyAssignment returns it, FormClose stores it in
    // ZInfo and Init selects the button by it. Reordering the items would change the meaning of
    // stored values.
    rcGroup_->addButton(b, i);
    rc->addWidget(b);
  }
  rcGroup_->button(0)->setChecked(true);
  left->addWidget(RCModeRG);
  left->addStretch();
  body->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  SteGrid =
      platform::qt::makeEditorGrid("SteGrid", {QString(), QStringLiteral("Makro"), QStringLiteral("Adresse")},
                                   kGridWidths, kRowHeight, 11);
  // Cells are not edited in place. Addresses are typed into AdrInp or EnoAdrInp, and AdrInpExit
  // copies them into the cell.
  SteGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  right->addWidget(SteGrid, 1);
  AdressEditCB = new QCheckBox(QStringLiteral("Adressfelder freigeben"));
  AdressEditCB->setObjectName(QStringLiteral("AdressEditCB"));
  right->addWidget(AdressEditCB);
  auto* buttons = new QGridLayout;
  WorkMakro = new QPushButton(QStringLiteral("Makro &bearbeiten"));
  WorkMakro->setObjectName(QStringLiteral("WorkMakro"));
  SelectMakroBtn = new QPushButton(QStringLiteral("Makro &ausw\u00e4hlen"));
  SelectMakroBtn->setObjectName(QStringLiteral("SelectMakroBtn"));
  DelMakroBtn = new QPushButton(QStringLiteral("Makro l\u00f6s&chen"));
  DelMakroBtn->setObjectName(QStringLiteral("DelMakroBtn"));
  RecAdrBt = new QPushButton(QStringLiteral("Adresse &empfangen"));
  RecAdrBt->setObjectName(QStringLiteral("RecAdrBt"));
  DelAllAddrBt = new QPushButton(QStringLiteral("Alle Adressen l\u00f6schen"));
  DelAllAddrBt->setObjectName(QStringLiteral("DelAllAddrBt"));
  VisuBt = new QPushButton(QStringLiteral("&Visualisierung"));
  VisuBt->setObjectName(QStringLiteral("VisuBt"));
  buttons->addWidget(WorkMakro, 0, 0);
  buttons->addWidget(SelectMakroBtn, 0, 1);
  buttons->addWidget(DelMakroBtn, 0, 2);
  buttons->addWidget(RecAdrBt, 1, 0);
  buttons->addWidget(DelAllAddrBt, 1, 1);
  buttons->addWidget(VisuBt, 1, 2);
  right->addLayout(buttons);
  body->addLayout(right, 1);

  StatusBar = AddOkHelpRow(top, OKBtn, HelpBtn);

  // The address editor floats over the grid's address cell.
  AdrInp = new TELVSpezInp(SteGrid->parentWidget() ? SteGrid->parentWidget() : this);
  AdrInp->setObjectName(QStringLiteral("AdrInp"));
  AdrInp->hide();
  // Has the same parent as AdrInp, so placeOverCell works in the same coordinates for both
  // editors.
  EnoAdrInp = new QLineEdit(AdrInp->parentWidget());
  EnoAdrInp->setObjectName(QStringLiteral("EnoAdrInp"));
  EnoAdrInp->hide();

  connect(rcGroup_, &QButtonGroup::idClicked, this, &TBinSensorFS20F::RCModeRGClick);
  connect(DelAllAddrBt, &QPushButton::clicked, this, &TBinSensorFS20F::DelAllAddrBtClick);
  // The signal activated comes only from a choice by the user. ShowChannel can therefore clear and
  // refill the box without InterfCBChange writing to the device.
  connect(InterfCB, qOverload<int>(&QComboBox::activated), this, [this] { InterfCBChange(); });
  connect(RecAdrBt, &QPushButton::clicked, this, &TBinSensorFS20F::RecAdrBtClick);
  connect(WorkMakro, &QPushButton::clicked, this, &TBinSensorFS20F::WorkMakroClick);
  connect(SelectMakroBtn, &QPushButton::clicked, this, &TBinSensorFS20F::SelectMakroBtnClick);
  connect(DelMakroBtn, &QPushButton::clicked, this, &TBinSensorFS20F::DelMakroBtnClick);
  connect(VisuBt, &QPushButton::clicked, this, &TBinSensorFS20F::VisuBtClick);
  connect(OKBtn, &QPushButton::clicked, this, &TBinSensorFS20F::OKBtnClick);
  connect(HelpBtn, &QPushButton::clicked, this, [] { platform::qt::showHelp("Fenster Schaltsensoren"); });
  connect(AdressEditCB, &QCheckBox::clicked, this, [this] { AdressEditCBClick(); });
  // The grid counts from 0, the handler from 1. While selecting_ is set, the code itself is moving
  // the cursor or changing the row count, and no channel switch may follow.
  connect(SteGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    if (!selecting_ && row >= 0 && column >= 0) SteGridSelectCell(column, row + 1);
  });
  connect(SteGrid, &QTableWidget::cellDoubleClicked, this, [this] { WorkMakroClick(); });
  // A widget whose focus eventFilter tests has to be in this list, or its handler is not called.
  for (QWidget* w : {static_cast<QWidget*>(ModNamEdt), static_cast<QWidget*>(ObjNamEdt),
                     static_cast<QWidget*>(ObjDescrEdt), static_cast<QWidget*>(InterfCB),
                     static_cast<QWidget*>(AdrInp), static_cast<QWidget*>(EnoAdrInp)})
    w->installEventFilter(this);
}

// Turns focus changes into the enter and exit handlers, then passes the event on so that the
// widget still handles it itself. Exits stop once closed_ is set.
bool TBinSensorFS20F::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && UserFocus(event)) {
    if (watched == InterfCB) InterfCBEnter();
  } else if (event->type() == QEvent::FocusOut && UserFocus(event) && !closed_) {
    if (watched == ModNamEdt) ModNamEdtExit();
    if (watched == ObjNamEdt) ObjNamEdtExit();
    if (watched == ObjDescrEdt) ObjDescrEdtExit();
    if (watched == AdrInp || watched == EnoAdrInp) AdrInpExit();
  }
  return QDialog::eventFilter(watched, event);
}

void TBinSensorFS20F::status(const std::string& t) {
  ShowChannelStatus(StatusBar, t);
}

// Number of rows including the heading, so valid rows run from 1 to designRows() - 1. With 8 grid
// rows it returns 9.
int TBinSensorFS20F::designRows() const {
  return SteGrid->rowCount() + 1;
}

// Converts between the two row counts and the two encodings: the widgets hold Unicode, the strings
// used here are Cp1252. setCell is the reverse.
std::string TBinSensorFS20F::cell(int designRow, int column) const {
  return toCp1252(platform::qt::cellText(SteGrid, designRow - 1, column));
}

void TBinSensorFS20F::setCell(int designRow, int column, const std::string& t) {
  platform::qt::setCellText(SteGrid, designRow - 1, column, fromCp1252(t));
}

// checkedId gives -1 when no button is checked, which is turned into 0, the automatic assignment.
int TBinSensorFS20F::keyAssignment() const {
  return std::max(0, rcGroup_->checkedId());
}

// setChecked does not emit idClicked, so RCModeRGClick is called directly to rebuild the rows. An
// unknown value checks no button.
void TBinSensorFS20F::setKeyAssignment(int value) {
  if (QAbstractButton* b = rcGroup_->button(value)) b->setChecked(true);
  RCModeRGClick(value);
}

// ModulP, and MinChannel with MaxChannel if a range is wanted, must be set before this call. While
// Initialisation is true, ChannelSwitch refuses, so a cell selection cannot save half-filled
// fields.
void TBinSensorFS20F::Init(int Modus, std::uint32_t ModID) {
  model::TPSModul& m = *ModulP;
  // Taken before the steps below write to the module, so that reject can undo those changes too.
  undo_.take(m);
  Initialisation = true;
  ModulID = static_cast<int>(ModID);
  ShowModuleHead(m, Modus, {ModNamEdt, ObjNamEdt, BezLb, ModTypLb, Image1}, MrkModNam);
  m.AktModus = 2;
  // -1 means no range: the grid covers the whole DeviceList, for example 0 to 7 for eight devices.
  if (MinChannel == -1) {
    ActChannelFrom = 0;
    ActChannelTo = static_cast<int>(m.DeviceList.size()) - 1;
    AktDevIdx = 0;
  } else {
    ActChannelFrom = MinChannel;
    ActChannelTo = MaxChannel;
    AktDevIdx = MinChannel;
  }
  ShowChannel();
  AktDevIdx = 0;
  AktModulBtns = static_cast<int>(m.CntDev);
  if (ModulID >= 2400 && ModulID <= 2499) PicturePn->show();
  if ((ModulID >= 6520 && ModulID <= 6590) || ModulID == 6790) RecAdrBt->hide();
  OldChannel = -1;
  const model::TDevice* dev = AktObj ? AktObj->DeviceP : nullptr;
  if (!dev || dev->ValueType != "PRESS") {
    rcGroup_->button(0)->setChecked(true);
    RCModeRG->hide();
  } else {
    // A stored value outside 0 to 2 counts as 0, so 5 selects the automatic assignment. The button
    // has to be checked before setUpRows, which reads it through keyAssignment.
    const int stored = m.ZInfo >= 0 && m.ZInfo <= 2 ? m.ZInfo : 0;
    rcGroup_->button(stored)->setChecked(true);
    ApplyKeyAssignment(p_, m, stored);
  }
  setUpRows();
  FillGrid();
  Initialisation = false;
  if (MinChannel != -1 || m.CntDev == 1) ModNamEdt->hide();
}

// Sizes the grid for the module and the key assignment and numbers the rows. g.rows includes the
// heading: 9 gives 8 grid rows labelled 1 to 8, and 0 is held at an empty grid.
void TBinSensorFS20F::setUpRows() {
  const model::TDevice* dev = AktObj ? AktObj->DeviceP : nullptr;
  const KeyGridRows g =
      SetUpKeyRows(*ModulP, dev ? dev->ValueType : std::string(), AktModulBtns, keyAssignment());
  // Changing the row count can move the current cell, which would otherwise start a channel
  // switch.
  selecting_ = true;
  SteGrid->setRowCount(std::max(0, g.rows - 1));
  selecting_ = false;
  SteGrid->horizontalHeaderItem(0)->setText(fromCp1252(g.heading));
  for (int r = 1; r < g.rows; ++r) setCell(r, 0, std::to_string(r));
}

// Copies addresses and macro texts from the devices into the rows. Channel c always goes to row c
// + 1, even with a range: channels 4 to 7 fill rows 5 to 8.
void TBinSensorFS20F::FillGrid() {
  for (int c = ActChannelFrom; c <= ActChannelTo; ++c) {
    const int row = c + 1;
    // The key assignment can leave fewer rows than there are channels; the rest are not shown.
    if (row >= designRows()) break;
    const model::TDevice& d = *ModulP->DeviceList[static_cast<std::size_t>(c)];
    setCell(row, 2, ShownSensorAddress(d));
    setCell(row, 1, d.ObjP ? model::MacroShortInfo(*d.ObjP) : std::string());
  }
  platform::qt::fitColumns(SteGrid, kGridWidths);
}

// Loads the channel AktDevIdx into the fields and makes its object the current one. AktObj becomes
// null for a device without an object, which is why the handlers test it.
void TBinSensorFS20F::ShowChannel() {
  if (!ClampShownChannel(*ModulP, MinChannel, MaxChannel, AktDevIdx)) return;
  model::TDevice& dev = *ModulP->DeviceList[static_cast<std::size_t>(AktDevIdx)];
  AktObj = dev.ObjP;
  if (!AktObj) return;
  ShowObjectFields(*AktObj, dev, {ObjNamEdt, ObjDescrEdt, LocationEd, Memo1}, MrkObjNam);
  applyAccessLocks();
  // EnOcean detection.
  IsEnOcean = AktObj->DeviceP && IsEnOceanDevice(*AktObj->DeviceP);
  // Whatever is not EnOcean is edited and learnt as FS20.
  IsFS20 = !IsEnOcean;
  pnEnoConfig->setVisible(IsEnOcean);
  if (IsEnOcean) {
    InterfCB->clear();
    for (const auto& e : p_.HdwIfList)
      if (e.obj && e.obj->SysID == model::SysEnOcean) InterfCB->addItem(fromCp1252(e.text));
    // No gateway is preselected, so after each EnOcean channel switch the box is empty and
    // RecAdrBtClick needs a new choice.
    InterfCB->setCurrentIndex(-1);
  }
}

// Only disables controls. One lock being absent does not enable a field that another has disabled:
// ObjNamEdt is covered by both the macro and the module locks.
void TBinSensorFS20F::applyAccessLocks() {
  const std::int32_t mask = ctx_.mask();
  if (mask & shell::kLockMakros) DisableAll({SteGrid, WorkMakro, SelectMakroBtn, DelMakroBtn, ObjNamEdt});
  if (mask & (shell::kLockModulWin | shell::kLockModulCfg))
    DisableAll({RecAdrBt, ObjNamEdt, ModNamEdt, Memo1, LocationEd});
  if (mask & shell::kLockModulSym) ObjDescrEdt->setEnabled(false);
}

// Collects the fields of the channel AktDevIdx and hands them to SaveSensorChannel, with the name
// last stored in MrkObjNam.
void TBinSensorFS20F::SaveChannel() {
  if (!AktObj || AktDevIdx < 0 || AktDevIdx >= static_cast<int>(ModulP->DeviceList.size())) return;
  SensorChannelView v;
  v.objNam = fieldText(ObjNamEdt);
  v.objDescr = fieldText(ObjDescrEdt);
  v.location = fieldText(LocationEd);
  // Empty lines before the first text are dropped, later ones are kept: an empty line, "A", an
  // empty line and "B" are stored as "A", "" and "B".
  for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n')))
    if (!line.isEmpty() || !v.note.empty()) v.note.push_back(toCp1252(line));
  if (Memo1->toPlainText().isEmpty()) v.note.clear();
  // The address is taken from the row AktSteGridrOW, and only if that row exists. That row must
  // still be the one of the channel being saved.
  const bool address = AktSteGridrOW > 0 && AktSteGridrOW < designRows();
  if (address) v.address = cell(AktSteGridrOW, 2);
  SaveSensorChannel(p_, *ModulP, AktDevIdx, v, MrkObjNam, address);
  MrkObjNam = AktObj->ObjNam;
}

// Stores the address cell of each row in its device, row 1 in device 0, and stops at whichever
// ends first, rows or devices.
void TBinSensorFS20F::writeBackAll() {
  for (int r = 1; r < designRows(); ++r) {
    const int c = r - 1;
    if (c >= static_cast<int>(ModulP->DeviceList.size())) break;
    model::TDevice& d = *ModulP->DeviceList[static_cast<std::size_t>(c)];
    d.AdrS = StoredSensorAddress(d, cell(r, 2));
  }
  p_.reportChanged(*ModulP);
}

bool TBinSensorFS20F::CheckObjName() {
  return CheckObjectNameField(ctx_, AktObj, ObjNamEdt);
}

// Closes an open address editor first, while AktSteGridrOW still names the row it belongs to.
// Selecting the current cell again then does nothing more.
void TBinSensorFS20F::SteGridSelectCell(int column, int designRow) {
  AdrInpExit();
  if (column == AktSteGridCol && designRow == AktSteGridrOW) return;
  NewChannel = designRow - 1;
  if (!ChannelSwitch()) {
    // The switch was refused, so the grid cursor goes back to the old cell, without starting
    // another switch.
    selectRow(AktSteGridrOW, AktSteGridCol);
    return;
  }
  // Moved only after ChannelSwitch, because SaveChannel reads the address from the row being left.
  AktSteGridCol = column;
  AktSteGridrOW = designRow;
  if (column != 2) return;
  if (!AdressEditCB->isChecked()) {
    ctx_.port.error(kManualAddressMsg);
  } else if (IsFS20) {
    AdrInp->SetValue(fromCp1252(UnformatFS20Code(cell(designRow, 2))));
    platform::qt::placeOverCell(AdrInp, SteGrid, column, designRow);
    AdrInp->show();
    AdrInp->raise();
    AdrInp->setFocus();
  } else {
    // The FS20 notation would garble a sender's address ("address" or
    // "address:button"): it is edited as it is stored.
    EnoAdrInp->setText(fromCp1252(cell(designRow, 2)));
    platform::qt::placeOverCell(EnoAdrInp, SteGrid, column, designRow);
    EnoAdrInp->show();
    EnoAdrInp->raise();
    EnoAdrInp->setFocus();
    EnoAdrInp->selectAll();
  }
}

// Leaves the shown channel and shows NewChannel. The name is checked first; if LeaveShownChannel
// refuses, AktDevIdx and the fields stay as they are.
bool TBinSensorFS20F::ChannelSwitch() {
  if (Initialisation) return false;
  status("");
  if (!LeaveShownChannel(CheckObjName(), NewChannel, OldChannel, [this] { SaveChannel(); })) return false;
  AktDevIdx = NewChannel;
  ShowChannel();
  return true;
}

// Moves the grid cursor without the selection handler. Callers that want the channel switch call
// SteGridSelectCell themselves.
void TBinSensorFS20F::selectRow(int designRow, int column) {
  selecting_ = true;
  SteGrid->setCurrentCell(designRow - 1, column);
  selecting_ = false;
}

// Copies the open editor's text into the cell of AktSteGridrOW. The visibility tests let callers
// use it without knowing whether an editor is open, and a second call does nothing.
void TBinSensorFS20F::AdrInpExit() {
  if (EnoAdrInp->isVisible()) {
    EnoAdrInp->hide();
    if (AktSteGridrOW > 0) setCell(AktSteGridrOW, 2, model::TrimBlanks(toCp1252(EnoAdrInp->text())));
  }
  if (!AdrInp->isVisible()) return;
  AdrInp->hide();
  if (AktSteGridrOW > 0) setCell(AktSteGridrOW, 2, FormatFS20Code(toCp1252(AdrInp->Value())));
}

void TBinSensorFS20F::AdressEditCBClick() {
  if (AdressEditCB->isChecked()) {
    // Moves the cursor off the address column. If it stayed there, a click on that same cell would
    // be no change of cell and no editor would open.
    selectRow(AktSteGridrOW, 1);
    AktSteGridCol = 1;
  } else {
    AdrInpExit();
  }
}

// The automatic assignment changes no rows here; they follow when learning has determined pairs or
// single keys. The radio button must already be checked, as setUpRows reads it.
void TBinSensorFS20F::RCModeRGClick(int value) {
  if (value != kKeyPairs && value != kSingleKeys) return;
  setUpRows();
  FillGrid();
  ApplyKeyAssignment(p_, *ModulP, value);
}

// Covers the whole DeviceList, not just the shown range. The grid has to be refilled, since
// writeBackAll would otherwise store the old cell texts again on OK.
void TBinSensorFS20F::DelAllAddrBtClick() {
  for (auto& d : ModulP->DeviceList) d->AdrS.clear();
  p_.reportChanged(*ModulP);
  FillGrid();
}

void TBinSensorFS20F::InterfCBChange() {
  if (!AktObj || !AktObj->DeviceP) return;
  AktObj->DeviceP->HdwInterf = toCp1252(InterfCB->currentText());
}

void TBinSensorFS20F::InterfCBEnter() {
  if (ctx_.InterfaceWarned) return;
  // Set before the message, because setFocus below enters the box again and would repeat the
  // warning. The flag lies in the context, so it outlasts this dialog.
  ctx_.InterfaceWarned = true;
  ctx_.port.information(kInterfaceWarning);
  InterfCB->setFocus();
}

void TBinSensorFS20F::ModNamEdtExit() {
  ModuleNameFieldExit(ctx_, *ModulP, ModNamEdt, BezLb, MrkModNam, model::SanitizeText);
}

void TBinSensorFS20F::ObjNamEdtExit() {
  // Init hides ModNamEdt for a range or a single device, so the last argument is true for a
  // one-channel module without a range. isVisibleTo gives the right answer even before the dialog
  // is shown.
  ObjectNameFieldExit(ctx_, *ModulP, AktObj, ObjNamEdt, MrkModNam,
                      !ModNamEdt->isVisibleTo(this) && !(MinChannel != -1));
}

void TBinSensorFS20F::ObjDescrEdtExit() {
  DescriptionFieldExit(ObjDescrEdt);
}

// Opens the object in the object editor, then reloads the fields and the macro cell from it. The
// new snapshot means that a later Escape returns to this state, not to the one at Init.
void TBinSensorFS20F::WorkMakroClick() {
  if (!AktObj) return;
  if (AktSteGridrOW <= 0) AktSteGridrOW = AktDevIdx + 1;
  if (ctx_.goToObj) ctx_.goToObj(*AktObj, 1, 1, 0, 0, 0);
  undo_.take(*ModulP);  // the object editor took the edits over
  ShowChannel();
  if (AktObj && AktSteGridrOW < designRows()) setCell(AktSteGridrOW, 1, model::MacroShortInfo(*AktObj));
}

void TBinSensorFS20F::SelectMakroBtnClick() {
  if (!AktObj) return;
  std::vector<std::string>& list = AktObj->AnwList;
  // Only an empty macro or a single macro call may be replaced. Any other statement, or two and
  // more, is refused so that no written macro is lost.
  if (list.size() > 1 || (list.size() == 1 && !macroCall(list[0]))) {
    ctx_.port.error(kOnlyEmptyMacroMsg);
    return;
  }
  logic::TSelectMakroF choice(p_, this);
  choice.Init(3, std::string(), AktObj->ObjNam);
  if (choice.exec() != QDialog::Accepted || choice.AktAnw.empty()) return;
  // Builds the form that macroCall looks for, so the choice can be replaced later.
  list.assign(1, std::string(format::AnwMark) + "Makro aufrufen" + " " + choice.AktAnw);
  p_.reportChanged(*AktObj);
  if (AktSteGridrOW > 0 && AktSteGridrOW < designRows()) setCell(AktSteGridrOW, 1, choice.AktAnw);
}

void TBinSensorFS20F::DelMakroBtnClick() {
  if (!AktObj) return;
  std::vector<std::string>& list = AktObj->AnwList;
  if (list.empty()) {
    ctx_.port.error(kNoMacroMsg);
    return;
  }
  // A single statement is deleted without a question; from two on the user has to confirm.
  if (list.size() > 1 && !ctx_.port.askYesNo("Das Makro hat " + std::to_string(list.size()) +
                                             " Anweisungen, soll es wirklich gel\xF6scht werden?"))
    return;
  list.clear();
  p_.reportChanged(*AktObj);
  if (AktSteGridrOW > 0 && AktSteGridrOW < designRows()) setCell(AktSteGridrOW, 1, "frei");
}

void TBinSensorFS20F::VisuBtClick() {
  if (AktObj && ctx_.goToObj) ctx_.goToObj(*AktObj, 0, 4, 0, 0, 0);
  undo_.take(*ModulP);  // the object editor took the edits over
}

// Prepares the receiver, then runs one wait per row from the current one until the last row, a
// time-out, a cancel or the end of the configuration.
void TBinSensorFS20F::RecAdrBtClick() {
  if (!AktObj || !AktObj->DeviceP) return;
  const model::TDevice& dev = *AktObj->DeviceP;
  if (dev.SysID == model::SysFHZ) {
    if (!learning.prepare([this](const std::string& t) { status(t); })) {
      ctx_.port.information(kNoInterfaceConnectionMsg);
      return;
    }
  } else if (IsEnOceanDevice(dev)) {
    const std::string gateway =
        InterfCB->currentIndex() >= 0 ? toCp1252(InterfCB->currentText()) : std::string();
    if (model::TrimBlanks(gateway).empty()) {
      ctx_.port.error(kNoEnOceanChosenMsg);
      return;
    }
    if (!ConnectEnOceanGateway(ctx_, gateway)) return;
    // Tells FormClose to make its closing call for this gateway. The name is kept in enoGateway_
    // because ShowChannel clears the box during the run.
    EnoConfig = true;
    enoGateway_ = gateway;
    InterfCB->setEnabled(false);
  }
  if (!ctx_.hardware) return;
  // Events are handled during the wait, so both buttons are locked: no second run can be started
  // and OK cannot close the dialog meanwhile.
  RecAdrBt->setEnabled(false);
  OKBtn->setEnabled(false);
  // Without a current row this gives 0, and the loop below is not entered.
  int row = AktSteGridrOW > 0 ? AktSteGridrOW : SteGrid->currentRow() + 1;
  LearnWait::Outcome outcome = LearnWait::Outcome::Done;
  {
    LearnWindow progress(ctx_, this, kWaitForKeyText);
    status("Warte auf Empfang");
    // One wait per row: a filled row moves on and the time-out starts again.
    // The FHZ program's end of the configuration ends the run once the rest
    // of its fetch is handled.
    bool ended = false;
    for (bool next = true; next && !ended && row > 0 && row < designRows();) {
      next = false;
      const bool fs20 = IsFS20;
      // Reads row and cell afresh at each call, so it can be repeated after the rows were rebuilt.
      // With designRows() at 9, row 8 is the last.
      auto step = [&](const EventRecord& e) {
        const bool last = row == designRows() - 1;
        if (!fs20) return EnOceanLearnStep(e, last);
        const std::string old = FS20DisplayToHex(cell(row, 2));
        // The visibility test is needed because Init hides the group for devices other than
        // "PRESS" but leaves button 0 checked, which keyAssignment alone would report as
        // automatic.
        const bool autoAssign = RCModeRG->isVisibleTo(this) && keyAssignment() == kKeysAuto;
        return Fs20LearnStep(e, {old, last, autoAssign});
      };
      outcome = progress.run(
          ctx_.hardware->events(),
          [&](const EventRecord& e) {
            LearnStep s = step(e);
            if (!s.match) return false;
            if (s.keyAssignment != 0) {
              // The assignment rebuilds the rows: the step is taken again on them.
              setKeyAssignment(s.keyAssignment);
              // The new assignment can have fewer rows than before. If the current row is gone,
              // the wait ends with next still false, and so does the run.
              if (row >= designRows()) return true;
              s = step(e);
            }
            if (!s.info.empty()) ctx_.port.information(s.info);
            if (s.endsAfterFetch) {
              ended = true;
              // The wait looks at the window's cancel state after each fetch.
              progress.window().CancelState = true;
              return false;
            }
            if (s.ask) s = Answered(s, ctx_.port.askYesNo(s.question));
            if (!s.cell.empty()) setCell(row, 2, s.cell);
            if (s.beep) platform::qt::beep(platform::qt::Beep::Default);
            next = s.nextRow;
            return s.done;
          },
          false);
      // Only a completed wait may move on; after a time-out or a cancel the run stops at this row.
      if (outcome != LearnWait::Outcome::Done) next = false;
      if (next) {
        // The normal cell selection: the channel is saved and the next row
        // becomes current.
        selectRow(row + 1, 1);
        // selectRow suppresses the handler, so it is called here. It saves the learnt address from
        // the cell to the device; column 1 keeps the address editor closed.
        SteGridSelectCell(1, row + 1);
        ++row;
      }
    }
    // Lets late events arrive and then discards them, so that the next run does not take them for
    // a new key.
    ctx_.port.wait(250);
    ctx_.port.processMessages();
    ctx_.hardware->events().clear();
  }
  RecAdrBt->setEnabled(true);
  OKBtn->setEnabled(true);
  status("");
  InterfCB->setEnabled(true);
  if (outcome == LearnWait::Outcome::TimedOut)
    ctx_.port.information(NoAddressReceivedMsg(ctx_.learnTimeoutSeconds));
}

// The order matters: the open editor goes into its cell, the shown channel is saved, then all rows
// are stored. accept then leads through done to FormClose.
void TBinSensorFS20F::OKBtnClick() {
  AdrInpExit();
  SaveChannel();
  writeBackAll();
  p_.markChanged();
  accept();
}

void TBinSensorFS20F::reject() {
  // Escape and the close box leave the module as it was; the fields' exits
  // run as the dialog hides, so the module goes back after them.
  QDialog::reject();
  // Must come after QDialog::reject, which calls done and so FormClose, where ZInfo is written.
  // Restoring earlier would leave that value in the module.
  undo_.restore(p_, *ModulP);
}

// Both accept and reject end here, so FormClose runs either way, and before the dialog hides.
void TBinSensorFS20F::done(int result) {
  FormClose();
  QDialog::done(result);
}

// Stores the key assignment and ends the learning connections. closed_ lets it run once and makes
// eventFilter ignore the focus losses that follow.
void TBinSensorFS20F::FormClose() {
  if (closed_) return;
  closed_ = true;
  ModulP->ZInfo = keyAssignment();
  learning.close();
  if (EnoConfig && ctx_.hardware) ctx_.hardware->BuildConnectionToEnoInterface(enoGateway_, 2);
  EnoConfig = false;
}

}  // namespace hardware
