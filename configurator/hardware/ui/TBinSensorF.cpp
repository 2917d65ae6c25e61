/*
 * Edits the key and sensor channels of one module: a grid shows macro and address per key, and the
 * fields beside it show the selected channel. ModulP must be set before Init, which takes an undo
 * copy, works out the channel range and layout, and fills the form. Grid and spin box both change
 * the channel through ChannelChange, which has the shown one saved before ShowChannel loads the
 * next. Learning and registering keys first pass connectionCheck. OK stores the channel on show;
 * closing the dialog otherwise restores the undo copy.
 */
#include "configurator/hardware/ui/TBinSensorF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/hardware/core/KeyLearnRun.h"
#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/ui/ChannelFields.h"
#include "configurator/hardware/ui/ChannelForm.h"
#include "configurator/hardware/ui/LearnWindow.h"
#include "configurator/logic/SelectMakroF.h"
#include "configurator/model/Operations.h"
#include "configurator/model/SystemHelpers.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "configurator/shell/core/AccessRights.h"
#include "platform/qt/Beeper.h"
#include "platform/qt/Help.h"

namespace hardware {
namespace {

// Must stay two bytes long: SelectMakroBtnClick looks for kCall from position 2 of a stored entry.
const std::string kAnwMark = "-\x1C";
const std::string kCall = "Makro aufrufen";

QPushButton* button(const char* name, const QString& caption) {
  auto* b = new QPushButton(caption);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

TBinSensorF::TBinSensorF(ModuleDialogContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), p_(ctx.project) {
  setObjectName(QStringLiteral("BinSensorF"));
  setWindowTitle(QStringLiteral("Taster- und Bin\u00e4rsensoren"));
  buildForm();
  // FormCreate.
  ObjNamEdt->Init(1, 32, 0, 1, this);
  ConnectObjectNameField(ObjNamEdt, StatusBar);
  // Grid rows are counted from 1 in this class, while QTableWidget counts from 0; cell and setCell
  // subtract the 1.
  AktSteGridrOW = 1;
  // -1 means no channel range, so Init covers the whole DeviceList. A caller that wants only some
  // channels sets both values after construction and before Init.
  MinChannel = MaxChannel = -1;
  if (!p_.Einst.ShowHint)
    for (QPushButton* b : findChildren<QPushButton*>()) b->setToolTip(QString());
  for (const auto& e : p_.HdwIfList) InterfCB->addItem(fromCp1252(e.text));
}

void TBinSensorF::buildForm() {
  auto* top = new QVBoxLayout(this);
  const ChannelCaption caption = MakeChannelCaption(true, BezLb, ModTypLb);
  caption.column->addStretch();
  PicturePnl = MakePicturePanel("PicturePnl", Image1);
  auto* body = PlaceChannelCaption(top, caption, PicturePnl);

  auto* form = new QFormLayout;
  ModNamLb = AddChannelNameRows(form, ModNamEdt, ObjNamEdt, ObjDescrEdt, LocationEd, InterfCB, InterfLb);
  Memo1 = AddNoteRow(form, 60);
  auto* addr = new QHBoxLayout;
  AdressEditCB = new QCheckBox(QStringLiteral("Adressfelder freigeben"));
  AdressEditCB->setObjectName(QStringLiteral("AdressEditCB"));
  ChangeAddrBt = button("ChangeAddrBt", QStringLiteral("Adresse \u00e4&ndern"));
  addr->addWidget(AdressEditCB);
  addr->addWidget(ChangeAddrBt);
  form->addRow(addr);
  body->addLayout(form, 1);

  auto* right = new QVBoxLayout;
  auto* channel = new QHBoxLayout;
  AktChannel = new QSpinBox;
  AktChannel->setObjectName(QStringLiteral("AktChannel"));
  // Only a placeholder; setupRows sets the real upper limit once the number of grid rows is known.
  AktChannel->setRange(1, 1);
  auto* channelLb = new QLabel(QStringLiteral("Kanal"));
  channelLb->setBuddy(AktChannel);
  channel->addWidget(channelLb);
  channel->addWidget(AktChannel);
  channel->addStretch();
  right->addLayout(channel);
  SteGrid = new QTableWidget(1, 3);
  SteGrid->setObjectName(QStringLiteral("SteGrid"));
  SteGrid->verticalHeader()->hide();
  // The cells themselves are read-only. Addresses are typed into AdrInp, which SteGridSelectCell
  // lays over the cell.
  SteGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SteGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  SteGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Makro"), QStringLiteral("Adresse")});
  SteGrid->verticalHeader()->setDefaultSectionSize(18);
  SteGrid->setColumnWidth(0, 90);
  SteGrid->setColumnWidth(1, 150);
  SteGrid->setColumnWidth(2, 130);
  SteGrid->setMinimumWidth(400);
  right->addWidget(SteGrid, 1);
  // As a child of the viewport, the editor shares the coordinates of visualRect, so the cell's
  // rectangle can be used as its geometry unchanged.
  AdrInp = new QLineEdit(SteGrid->viewport());
  AdrInp->setObjectName(QStringLiteral("AdrInp"));
  AdrInp->hide();
  auto* macro = new QHBoxLayout;
  WorkMakro = button("WorkMakro", QStringLiteral("Makro &bearbeiten"));
  SelectMakroBtn = button("SelectMakroBtn", QStringLiteral("Makro &ausw\u00e4hlen"));
  DelMakroBtn = button("DelMakroBtn", QStringLiteral("Makro l\u00f6s&chen"));
  VisuBt = button("VisuBt", QStringLiteral("&Visualisierung"));
  for (QPushButton* b : {WorkMakro, SelectMakroBtn, DelMakroBtn, VisuBt}) macro->addWidget(b);
  right->addLayout(macro);
  auto* learn = new QHBoxLayout;
  RecAdrBt = button("RecAdrBt", QStringLiteral("Adresse &empfangen"));
  RecAdrBt->setToolTip(QStringLiteral("Die Adresse der ausgew\u00e4hlten Taste durch Tastendruck lernen"));
  RegisterButtonBt = button("RegisterButtonBt", QStringLiteral("&Taste registrieren"));
  RegisterModulBt = button("RegisterModulBt", QStringLiteral("M&odul registrieren"));
  RegisterModulBt->hide();
  for (QPushButton* b : {RecAdrBt, RegisterButtonBt, RegisterModulBt}) learn->addWidget(b);
  learn->addStretch();
  right->addLayout(learn);
  body->addLayout(right, 1);

  StatusBar = AddOkHelpRow(top, OKBtn, HelpBtn);

  // selecting_ is set while code moves the current cell, so that only the user's own selection
  // changes the channel. Qt reports -1 when there is no current cell, and its row 0 becomes row 1
  // here.
  connect(SteGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    if (!selecting_ && row >= 0 && column >= 0) SteGridSelectCell(column, row + 1);
  });
  connect(SteGrid, &QTableWidget::cellDoubleClicked, this, [this] { WorkMakroClick(); });
  connect(AktChannel, qOverload<int>(&QSpinBox::valueChanged), this, [this] { AktChannelChange(); });
  connect(AdressEditCB, &QCheckBox::clicked, this, &TBinSensorF::AdressEditCBClick);
  connect(ChangeAddrBt, &QPushButton::clicked, this, &TBinSensorF::ChangeAddrBtClick);
  connect(WorkMakro, &QPushButton::clicked, this, &TBinSensorF::WorkMakroClick);
  connect(SelectMakroBtn, &QPushButton::clicked, this, &TBinSensorF::SelectMakroBtnClick);
  connect(DelMakroBtn, &QPushButton::clicked, this, &TBinSensorF::DelMakroBtnClick);
  connect(VisuBt, &QPushButton::clicked, this, &TBinSensorF::VisuBtClick);
  connect(RecAdrBt, &QPushButton::clicked, this, &TBinSensorF::RecAdrBtClick);
  connect(RegisterButtonBt, &QPushButton::clicked, this, &TBinSensorF::RegisterButtonBtClick);
  connect(RegisterModulBt, &QPushButton::clicked, this, &TBinSensorF::RegisterModulBtClick);
  connect(OKBtn, &QPushButton::clicked, this, &TBinSensorF::OKBtnClick);
  connect(HelpBtn, &QPushButton::clicked, this, [] { platform::qt::showHelp("Fenster Schaltsensoren"); });
  // textEdited is sent for typing only, not for setText, so writing the cleaned text back does not
  // call this again.
  connect(ModNamEdt, &QLineEdit::textEdited, this, [this] {
    const std::string typed = fieldText(ModNamEdt);
    const std::string clean = model::SanitizeText(typed);
    if (clean != typed) ModNamEdt->setText(fromCp1252(clean));
  });
  // These fields have their enter and exit handling in eventFilter; a field missing from this list
  // would never reach it.
  for (QWidget* w :
       {static_cast<QWidget*>(ModNamEdt), static_cast<QWidget*>(ObjNamEdt),
        static_cast<QWidget*>(ObjDescrEdt), static_cast<QWidget*>(InterfCB), static_cast<QWidget*>(AdrInp)})
    w->installEventFilter(this);
}

// Turns the focus changes of the watched fields into calls of their Enter and Exit methods.
// UserFocus decides which focus events count, and what is handled here still goes on to QDialog,
// except for Enter in the address cell.
bool TBinSensorF::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the address cell takes the address, as a grid cell's editor
  // does, and leaves the dialog open.
  if (watched == AdrInp && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (AdrInp->isVisible()) AdrInpExit();
      SteGrid->setFocus();
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn && UserFocus(event)) {
    if (watched == InterfCB) InterfCBEnter();
    if (watched == AdrInp) AdrInpEnter();
  } else if (event->type() == QEvent::FocusOut && UserFocus(event) && !closing_) {
    if (watched == ModNamEdt) ModNamEdtExit();
    if (watched == ObjNamEdt) ObjNamEdtExit();
    if (watched == ObjDescrEdt) ObjDescrEdtExit();
    if (watched == AdrInp && AdrInp->isVisible()) AdrInpExit();
  }
  return QDialog::eventFilter(watched, event);
}

bool TBinSensorF::shelly() const {
  return ModulP && ModulP->SysID == model::SysShelly;
}

// Takes a row counted from 1 and gives an empty string for a cell that has no item yet.
std::string TBinSensorF::cell(int row, int column) const {
  const QTableWidgetItem* item = SteGrid->item(row - 1, column);
  return item ? toCp1252(item->text()) : std::string();
}

// Rows outside the grid are ignored without a message, so the grid must have its size before it is
// filled. A missing item is created on first use.
void TBinSensorF::setCell(int row, int column, const std::string& t) {
  if (row < 1 || row > SteGrid->rowCount() || column >= SteGrid->columnCount()) return;
  QTableWidgetItem* item = SteGrid->item(row - 1, column);
  if (!item) {
    item = new QTableWidgetItem;
    SteGrid->setItem(row - 1, column, item);
  }
  item->setText(fromCp1252(t));
}

void TBinSensorF::status(const std::string& t) {
  ShowChannelStatus(StatusBar, t);
}

void TBinSensorF::Init(int Modus, std::uint32_t ModID) {
  model::TPSModul& m = *ModulP;
  // The copy has to be taken before AktModus and CntDev are changed further down.
  undo_.take(m);
  // While this is set, ChannelChange refuses, so nothing is saved from fields that are only half
  // filled.
  Initialisation = true;
  ModulID = static_cast<int>(ModID);
  ShowModuleHead(m, Modus, {ModNamEdt, ObjNamEdt, BezLb, ModTypLb, Image1}, MrkModNam);
  m.AktModus = 2;
  // For Shelly modules the third column and the change button speak of a device name, and the
  // controls for learning, registering and typing addresses are hidden.
  if (shelly()) {
    SteGrid->horizontalHeaderItem(2)->setText(QStringLiteral("Ger\u00e4tename"));
    for (QWidget* w : {static_cast<QWidget*>(RegisterButtonBt), static_cast<QWidget*>(RegisterModulBt),
                       static_cast<QWidget*>(RecAdrBt), static_cast<QWidget*>(AdressEditCB)})
      w->hide();
    ChangeAddrBt->setText(QStringLiteral("&Ger\u00e4tename"));
  }
  const int count = static_cast<int>(m.DeviceList.size());
  // Without a range a module with 4 devices gets channels 0 to 3. CntDev is only ever lowered to
  // the length of the list here, never raised.
  if (MinChannel == -1) {
    ActChannelFrom = 0;
    ActChannelTo = count - 1;
    if (m.CntDev > count) m.CntDev = static_cast<std::uint16_t>(count);
  } else {
    ActChannelFrom = MinChannel;
    ActChannelTo = MaxChannel;
  }
  // Needs the CntDev corrected above, so it cannot move up.
  const KeyLayout k = KeyLayoutFor(ModulID, m.CntDev);
  AktModulBtns = k.keys;
  AktDevIdx = k.fromMin ? MinChannel : k.devIdx;
  // A negative row count means the layout fixes none, and setupRows then goes by the number of
  // devices.
  KombiModul = k.rows >= 0;
  if (k.hideRegister) RegisterButtonBt->hide();
  if (k.hideRecAdr) RecAdrBt->hide();
  PicturePnl->setVisible(k.picture);
  if (k.hideAddressEdit) {
    AdressEditCB->hide();
    ChangeAddrBt->hide();
  }
  // Changes only the limits for the shown channel; ActChannelFrom and ActChannelTo keep the values
  // set above, and fillGrid goes by those. A MinChannel of 0 also hides the module name below.
  if (k.range01) {
    MinChannel = 0;
    MaxChannel = 1;
    AktDevIdx = 0;
  }
  bool modNameHidden = k.hideModName;
  // k.rows includes the header line, which QTableWidget does not count: 5 gives 4 table rows.
  if (KombiModul) SteGrid->setRowCount(std::max(0, k.rows - 1));
  if (m.ModTyp == "HM-MOD-EM-8") RegisterButtonBt->hide();
  // No channel has been left yet, so showChannelNumber falls back on AktSteGridrOW.
  OldChannel = -1;
  // The order matters: ShowChannel sets AktObj, from which setupRows takes the column header, and
  // setupRows sizes the grid, without which fillGrid's cells would be dropped.
  ShowChannel();
  setupRows();
  fillGrid();
  Initialisation = false;
  // With a channel range or a single channel the module name is not offered. ObjNamEdtExit later
  // reads this visibility.
  if (MinChannel != -1 || m.CntDev == 1) modNameHidden = true;
  if (modNameHidden) {
    ModNamEdt->hide();
    ModNamLb->hide();
  }
}

// Sizes and labels the grid from KeyGridFor, which counts rows with the header line. A combined
// module whose layout says 5 has 4 table rows after Init, is passed on as 5 here and, if g.rows is
// 5 too, ends with 4 again.
void TBinSensorF::setupRows() {
  const model::TPSModul& m = *ModulP;
  int rows = KombiModul ? SteGrid->rowCount() + 1 : static_cast<int>(m.DeviceList.size());
  if (!KombiModul && ModulID == 8710) rows = 3;
  std::string header = "???";
  // The first column's title follows the shown channel's device; without an object or device the
  // question marks are passed on.
  if (AktObj && AktObj->DeviceP) header = AktObj->DeviceP->ValueType == "SENSOR" ? "Schalter" : "Taste";
  const KeyGrid g = KeyGridFor(ModulID, AktModulBtns, rows, MinChannel, header);
  SteGrid->setColumnCount(g.columns);
  SteGrid->setRowCount(std::max(0, g.rows - 1));
  SteGrid->horizontalHeaderItem(0)->setText(fromCp1252(g.header));
  for (std::size_t i = 0; i < g.labels.size(); ++i) setCell(static_cast<int>(i) + 1, 0, g.labels[i]);
  // A new range can shift the spin box's value, which would otherwise run AktChannelChange as if
  // the user had picked a channel.
  const QSignalBlocker quiet(AktChannel);
  AktChannel->setRange(1, std::max(1, SteGrid->rowCount()));
  showChannelNumber();
}

// Shows OldChannel, which counts from 0, as a number from 1: channel 2 appears as 3. After a
// refused change this also puts the spin box back. Signals are blocked so that it does not start
// another change.
void TBinSensorF::showChannelNumber() {
  const QSignalBlocker quiet(AktChannel);
  AktChannel->setValue(OldChannel >= 0 ? OldChannel + 1 : AktSteGridrOW);
}

// Writes address and macro for the channels from ActChannelFrom to ActChannelTo. Indexes beyond
// DeviceList are skipped, and a channel without an object keeps whatever its macro cell held.
void TBinSensorF::fillGrid() {
  const model::TPSModul& m = *ModulP;
  for (int c = ActChannelFrom; c <= ActChannelTo; ++c) {
    if (c < 0 || c >= static_cast<int>(m.DeviceList.size())) continue;
    const model::TDevice& d = *m.DeviceList[static_cast<std::size_t>(c)];
    // The row is not simply the channel plus 1; storeLearnt uses KeyChannelOfRow for the way back,
    // so the two mappings have to agree.
    const int row = KeyRowOfChannel(ModulID, shelly(), MinChannel, c);
    // KeyGridFor may lay out a grid without an address column.
    if (SteGrid->columnCount() > 2) setCell(row, 2, d.AdrS);
    if (d.ObjP) setCell(row, 1, model::MacroShortInfo(*d.ObjP));
  }
}

// Loads channel AktDevIdx into the fields and makes its object the current AktObj, on which the
// macro, address and register methods work. If ClampShownChannel finds nothing to show, fields and
// AktObj stay as they were.
void TBinSensorF::ShowChannel() {
  model::TPSModul& m = *ModulP;
  if (!ClampShownChannel(m, MinChannel, MaxChannel, AktDevIdx)) return;
  model::TDevice& dev = *m.DeviceList[static_cast<std::size_t>(AktDevIdx)];
  AktObj = dev.ObjP;
  if (!AktObj) return;
  // Hiding is lasting: no later step shows this button again, even if the next channel is a
  // HomeMatic one.
  if (!AktObj->DeviceP || AktObj->DeviceP->SysID != model::SysHomeMatic) RegisterButtonBt->hide();
  const KeyChannelView v = LoadKeyChannel(m, AktDevIdx);
  ObjNamEdt->setText(fromCp1252(v.objNam));
  // Kept as the name before editing; SaveChannel hands it to SaveKeyChannel along with the new
  // one.
  MrkObjNam = v.objNam;
  ObjDescrEdt->setText(fromCp1252(v.objDescr));
  // An interface name that is not in the list gives index -1, an empty selection, and SaveChannel
  // then stores an empty name.
  InterfCB->setCurrentIndex(InterfCB->findText(fromCp1252(v.interf), Qt::MatchExactly));
  LocationEd->setText(fromCp1252(v.location));
  ShowNoteLines(Memo1, v.note);
  applyAccessLocks();
}

// Each lock bit is tested by itself, so several can add up. Controls are only disabled here, never
// enabled, and this runs again for each channel shown.
void TBinSensorF::applyAccessLocks() {
  const std::int32_t mask = ctx_.mask();
  if (mask & shell::kLockMakros) DisableAll({SteGrid, WorkMakro, SelectMakroBtn, DelMakroBtn, ObjNamEdt});
  if (mask & (shell::kLockModulWin | shell::kLockModulCfg))
    DisableAll({RecAdrBt, RegisterButtonBt, ObjNamEdt, ModNamEdt, Memo1, LocationEd});
  if (mask & shell::kLockModulSym) ObjDescrEdt->setEnabled(false);
}

void TBinSensorF::SteGridSelectCell(int column, int row) {
  // An open address editor has to be taken over first, because AdrInpExit writes to AktSteGridrOW
  // and AktObj, which still belong to the row being left.
  if (AdrInp->isVisible()) AdrInpExit();
  AdrInp->hide();
  if (column == AktSteGridCol && row == AktSteGridrOW) return;
  // The address cell opens the editor only while the check box is ticked; otherwise a message says
  // so, and the channel is changed all the same.
  if (column == 2) {
    if (AdressEditCB->isChecked()) {
      const QRect r = SteGrid->visualRect(SteGrid->model()->index(row - 1, column));
      AdrInp->setGeometry(r);
      AdrInp->setText(fromCp1252(cell(row, column)));
      AdrInp->show();
      AdrInp->setFocus();
      AdrInp->selectAll();
    } else {
      ctx_.port.error(kManualAddressMsg);
    }
  }
  NewChannel = row - 1;
  ChannelChange();
  AktSteGridCol = column;
  AktSteGridrOW = row;
  showChannelNumber();
}

void TBinSensorF::AktChannelChange() {
  if (AdrInp->isVisible()) AdrInpExit();
  AdrInp->hide();
  NewChannel = AktChannel->value() - 1;
  // On refusal the grid's current cell has not been touched yet, so only the spin box needs to go
  // back.
  if (!ChannelChange()) {
    showChannelNumber();
    return;
  }
  selecting_ = true;
  // Column 1 is chosen so that no address editor opens, and selecting_ keeps the move from
  // changing the channel a second time.
  SteGrid->setCurrentCell(NewChannel, 1);
  selecting_ = false;
  AktSteGridCol = 1;
  AktSteGridrOW = NewChannel + 1;
}

// Checks the object name, lets LeaveShownChannel save the old channel, and then loads the new one.
// Returns false during Init or when leaving is refused, with AktDevIdx unchanged.
bool TBinSensorF::ChannelChange() {
  if (Initialisation) return false;
  status("");
  if (!LeaveShownChannel(CheckObjName(), NewChannel, OldChannel, [this] { SaveChannel(); })) return false;
  // Must follow the save, since SaveChannel writes to the device at AktDevIdx. With a range from
  // MinChannel 4, grid row 3 is NewChannel 2 and device 6.
  AktDevIdx = NewChannel + (rangeSet() ? MinChannel : 0);
  ShowChannel();
  return true;
}

bool TBinSensorF::CheckObjName() {
  return CheckObjectNameField(ctx_, AktObj, ObjNamEdt);
}

// Writes the fields back to device AktDevIdx. It does nothing if that index is outside the list or
// the channel has no object.
void TBinSensorF::SaveChannel() {
  model::TPSModul& m = *ModulP;
  if (AktDevIdx < 0 || AktDevIdx >= static_cast<int>(m.DeviceList.size()) || !AktObj) return;
  KeyChannelView v;
  v.objNam = fieldText(ObjNamEdt);
  v.objDescr = fieldText(ObjDescrEdt);
  v.location = fieldText(LocationEd);
  v.interf = InterfCB->currentIndex() >= 0 ? toCp1252(InterfCB->currentText()) : std::string();
  v.note = NoteLines(Memo1);
  SaveKeyChannel(p_, m, AktDevIdx, v, MrkObjNam);
  // When CarrySerial returns true, the grid is filled again from the devices. Text still being
  // typed goes through WithSerial as well, or leaving the editor would write back the address
  // without it.
  if (CarrySerial(m, AktDevIdx)) {
    fillGrid();
    if (AdrInp->hasFocus()) AdrInp->setText(fromCp1252(WithSerial(m.AdrS, fieldText(AdrInp))));
  }
  // Read from the object instead of the field, so the next save starts from the name as it was
  // stored.
  MrkObjNam = AktObj->ObjNam;
}

void TBinSensorF::ModNamEdtExit() {
  ModuleNameFieldExit(ctx_, *ModulP, ModNamEdt, BezLb, MrkModNam, model::TrimBlanks);
}

void TBinSensorF::ObjNamEdtExit() {
  // The last argument is true when the module name field is hidden and no range is set.
  // isVisibleTo asks about the field's own hiding, so the answer also holds while the dialog
  // itself is not visible.
  ObjectNameFieldExit(ctx_, *ModulP, AktObj, ObjNamEdt, MrkModNam,
                      !ModNamEdt->isVisibleTo(this) && !rangeSet());
}

void TBinSensorF::ObjDescrEdtExit() {
  DescriptionFieldExit(ObjDescrEdt);
}

void TBinSensorF::InterfCBEnter() {
  if (ctx_.InterfaceWarned) return;
  // Set before the message appears: closing the box gives the focus back to the combo box, which
  // would otherwise warn again. The flag lives in ctx_, so other dialogs sharing it count too.
  ctx_.InterfaceWarned = true;
  ctx_.port.information(kInterfaceWarning);
  InterfCB->setFocus();
}

void TBinSensorF::AdressEditCBClick() {
  // Ticking moves the current cell to the macro column. If it stayed on the address cell, clicking
  // there would be no change of cell and the editor would not open.
  if (AdressEditCB->isChecked()) {
    selecting_ = true;
    SteGrid->setCurrentCell(std::max(0, AktSteGridrOW - 1), 1);
    selecting_ = false;
    AktSteGridCol = 1;
  } else {
    // Unticking keeps an address that is being typed; it does not discard it.
    if (AktSteGridCol == 2 && AdrInp->isVisible()) AdrInpExit();
    AdrInp->hide();
  }
}

void TBinSensorF::AdrInpEnter() {
  // RegisterButtonBtClick reads the address from the grid cell, which is out of date while the
  // editor is open.
  RegisterButtonBt->setEnabled(false);
}

// Forms the address from the old cell text and the entry, then writes it to the grid and straight
// to the device, without waiting for OK. Only the undo copy takes it back when the dialog is
// cancelled.
void TBinSensorF::AdrInpExit() {
  const std::string t = EnteredChannelAddress(cell(AktSteGridrOW, 2), fieldText(AdrInp));
  setCell(AktSteGridrOW, 2, t);
  if (AktObj && AktObj->DeviceP) AktObj->DeviceP->AdrS = t;
  AdrInp->hide();
  RegisterButtonBt->setEnabled(true);
}

// Changes the address of the whole module, starting from its present one. Only HomeMatic modules
// ask first, and cancelling either question changes nothing. The grid is refilled because the
// channels' addresses are shown there.
void TBinSensorF::ChangeAddrBtClick() {
  model::TPSModul& m = *ModulP;
  if (m.SysID == model::SysHomeMatic && !ctx_.port.askYesNo(kChangeAddressQuestion)) return;
  std::string t = m.AdrS;
  if (!AskAddressEntry(ctx_.port, shelly() ? "Ger\xE4tename" : "Adresse", t)) return;
  ChangeModuleAddress(m, t, std::string());
  fillGrid();
  p_.markChanged();
  p_.reportChanged(m);
}

void TBinSensorF::WorkMakroClick() {
  if (AktSteGridrOW == 0) AktSteGridrOW = AktDevIdx + 1;
  if (!AktObj || !ctx_.goToObj) return;
  ctx_.goToObj(*AktObj, 1, 1, 0, 0, 0);
  undo_.take(*ModulP);  // the object editor took the edits over
  // The object may have come back changed, so fields and macro cell are read again.
  ShowChannel();
  if (AktObj) setCell(AktSteGridrOW, 1, model::MacroShortInfo(*AktObj));
}

void TBinSensorF::SelectMakroBtnClick() {
  if (!AktObj) return;
  std::vector<std::string>& list = AktObj->AnwList;
  // Recognises a single macro call: in "-\x1CMakro aufrufen Licht" the 14 characters from position
  // 2 equal kCall. The length test comes first because compare throws if position 2 lies beyond
  // the end.
  const bool call = list.size() == 1 && list[0].size() >= 2 && list[0].compare(2, kCall.size(), kCall) == 0;
  // A choice may replace an empty macro or a lone call, but never other contents.
  if (list.size() > 1 || (list.size() == 1 && !call)) {
    ctx_.port.error(kOnlyEmptyMacroMsg);
    return;
  }
  logic::TSelectMakroF choose(p_, this);
  choose.Init(3, "", AktObj->ObjNam);
  // Cancelling the choice keeps the call there was.
  if (choose.exec() != QDialog::Accepted) return;
  // Accepting with nothing chosen leaves the macro empty.
  list.clear();
  if (!choose.AktAnw.empty()) {
    setCell(AktSteGridrOW, 1, choose.AktAnw);
    list.push_back(kAnwMark + kCall + " " + choose.AktAnw);
  } else {
    setCell(AktSteGridrOW, 1, model::MacroShortInfo(*AktObj));
  }
  p_.reportChanged(*AktObj);
}

void TBinSensorF::DelMakroBtnClick() {
  if (!AktObj) return;
  std::vector<std::string>& list = AktObj->AnwList;
  // A single entry is deleted without a question; only longer macros ask.
  if (list.size() > 1 && !ctx_.port.askYesNo(DeleteMacroQuestion(list.size()))) return;
  if (list.empty()) {
    ctx_.port.error(kNoMacroMsg);
    return;
  }
  list.clear();
  setCell(AktSteGridrOW, 1, "frei");
  p_.reportChanged(*AktObj);
}

void TBinSensorF::VisuBtClick() {
  if (AktObj && ctx_.goToObj) ctx_.goToObj(*AktObj, 0, 4, 0, 0, 0);
  undo_.take(*ModulP);  // the object editor took the edits over
}

// Makes sure the chosen gateway and, unless deactivated, the BidCos connection are up. Both are
// tried even if the first fails, and at most one message is shown. With no interfaces set up, the
// gateway part is skipped.
bool TBinSensorF::connectionCheck() {
  int result = 0;
  bool gatewayFailed = false;
  if (!ctx_.hardware) {
    ctx_.port.error(kGatewayConnectError);
    return false;
  }
  if (!p_.HdwIfList.empty()) {
    const std::string name = toCp1252(InterfCB->currentText());
    const model::THdwInterface* gw = p_.HdwIfList.find(name);
    // An empty selection ends up here too if no interface has an empty name.
    if (!gw) {
      gatewayFailed = true;
    } else if (!gw->Connected) {
      status(kConnectingStatus);
      result = ctx_.hardware->BuildConnectionToInterface(name);
      // 0 counts as success and 1 is kept for its own message below.
      if (result >= 2) gatewayFailed = true;
      status("");
    }
  }
  if (!p_.Einst.DeactivateBidCos) {
    status(kConnectingStatus);
    if (!ctx_.hardware->ConnectToPCBidCos(model::BusBidCoSRF)) gatewayFailed = true;
  }
  status("");
  // Tested before gatewayFailed, so a failed BidCos connection does not hide this more specific
  // message.
  if (result == 1) {
    ctx_.port.error(kServerStartMsg);
    return false;
  }
  if (gatewayFailed) {
    ctx_.port.error(kGatewayConnectError);
    return false;
  }
  return true;
}

// Undoes the disabling done by RecAdrBtClick and RegisterButtonBtClick. Once OK is disabled there,
// every way out has to come through here, or the dialog could no longer be confirmed.
void TBinSensorF::learnEnd() {
  RecAdrBt->setEnabled(true);
  RegisterButtonBt->setEnabled(true);
  OKBtn->setEnabled(true);
  status("");
}

// Shows the address in the row and stores it in the device behind that row. A row without a device
// gets only the text.
void TBinSensorF::storeLearnt(int row, const std::string& address) {
  setCell(row, 2, address);
  const int c = KeyChannelOfRow(ModulID, shelly(), MinChannel, row);
  if (c >= 0 && c < static_cast<int>(ModulP->DeviceList.size())) {
    ModulP->DeviceList[static_cast<std::size_t>(c)]->AdrS = address;
    p_.reportChanged(*ModulP);
  }
}

void TBinSensorF::RecAdrBtClick() {
  if (!AktObj || !AktObj->DeviceP || !connectionCheck()) return;
  RecAdrBt->setEnabled(false);
  RegisterButtonBt->setEnabled(false);
  OKBtn->setEnabled(false);
  if (AktSteGridrOW <= 0) AktSteGridrOW = SteGrid->currentRow() + 1;
  // The row is fixed here, so the learnt address goes to the key the run was started for.
  const int row = AktSteGridrOW;
  AddressLearnRun run(cell(row, 2));
  LearnWait::Outcome outcome;
  {
    LearnWindow progress(ctx_, this, kWaitAddressText);
    status("Warte auf Empfang");
    // Drops events received earlier, so that only a key pressed from now on counts.
    ctx_.hardware->events().clear();
    // Returning true ends the wait. Pass waits on, Beep ends without storing, Fill stores at once,
    // and Ask stores and ends only if the answer completes the run; otherwise the next event is
    // awaited.
    outcome = progress.run(ctx_.hardware->events(), [&](const EventRecord& e) {
      switch (run.event(e)) {
        case AddressLearnRun::Act::Pass:
          return false;
        case AddressLearnRun::Act::Beep:
          platform::qt::beep(platform::qt::Beep::Default);
          return true;
        case AddressLearnRun::Act::Fill:
          storeLearnt(row, run.cell());
          platform::qt::beep(platform::qt::Beep::Default);
          return true;
        case AddressLearnRun::Act::Ask:
          run.answer(ctx_.port.askYesNo(AddressReceivedQuestion(run.received())));
          if (run.done()) storeLearnt(row, run.cell());
          return run.done();
      }
      return false;
    });
  }
  learnEnd();
  // Ending in another way, such as by cancelling, brings no message.
  if (outcome == LearnWait::Outcome::TimedOut)
    ctx_.port.information(NoAddressReceivedMsg(ctx_.learnTimeoutSeconds));
}

// Asks the central to report the key's PRESS value, then for most types waits for events that show
// the key as registered.
void TBinSensorF::RegisterButtonBtClick() {
  if (!AktObj || !AktObj->DeviceP || !connectionCheck()) return;
  const std::string address = cell(AktSteGridrOW, 2);
  const std::string host = KeyRegisterHost(p_, toCp1252(InterfCB->currentText()));
  const int port = AktObj->DeviceP->BusTyp;
  ctx_.port.wait(200);
  const int r = ctx_.hardware->ReportValueUsage(address, "PRESS", 1, host, port);
  if (r <= 0) {
    // The central's false is a refusal too.
    ctx_.port.warning(RegisterRefusedMsg(host, port));
    learnEnd();
    return;
  }
  const std::string& type = ModulP->ModTyp;
  // These two types finish without waiting for events. They return before OK is disabled, so they
  // need no learnEnd.
  if (type == "HmIP-MIO16-PCB") {
    platform::qt::beep(platform::qt::Beep::Default);
    ctx_.port.information(kKeyRegisteredMsg);
    return;
  }
  ctx_.port.wait(500);
  if (type == "HmIP-WRCD") {
    ctx_.port.information(kPressKeyNowMsg);
    return;
  }
  OKBtn->setEnabled(false);
  const KeyRegisterRun run(address);
  bool registered = false;
  LearnWait::Outcome outcome;
  {
    LearnWindow progress(ctx_, this, kWaitKeyText);
    ctx_.hardware->events().clear();
    outcome = progress.run(ctx_.hardware->events(), [&](const EventRecord& e) {
      progress.window().raise();
      switch (run.event(e)) {
        // A pending configuration only changes the text in the window and status line; the wait
        // goes on until Registered or its own end.
        case KeyRegisterRun::Act::ConfigPending:
          status(kConfigPendingText);
          progress.window().Text = fromCp1252(kConfigPendingText);
          progress.window().ShowNewText();
          return false;
        case KeyRegisterRun::Act::Registered:
          registered = true;
          return true;
        case KeyRegisterRun::Act::Pass:
          return false;
      }
      return false;
    });
  }
  learnEnd();
  if (registered) {
    platform::qt::beep(platform::qt::Beep::Default);
    ctx_.port.information(kKeyRegisteredMsg);
  } else if (outcome == LearnWait::Outcome::TimedOut) {
    ctx_.port.information(NoAddressReceivedMsg(ctx_.learnTimeoutSeconds));
  }
}

// Registers all channels in turn, bounded by both CntDev and the list. If the gateway refuses the
// first, everything stops; a later refusal is tried once more directly after a second, and failing
// again only warns. With the 300 ms pause, 8 channels take at least 2.4 seconds.
void TBinSensorF::RegisterModulBtClick() {
  if (!connectionCheck()) return;
  const model::TPSModul& m = *ModulP;
  const std::string gateway = toCp1252(InterfCB->currentText());
  for (int i = 0; i < m.CntDev && i < static_cast<int>(m.DeviceList.size()); ++i) {
    const model::TDevice& d = *m.DeviceList[static_cast<std::size_t>(i)];
    if (!ctx_.hardware->InterfaceReportValueUsage(d.AdrS, "PRESS", gateway, d.BusTyp)) {
      if (i == 0) {
        ctx_.port.error(kRegisterFailedMsg);
        return;
      }
      ctx_.port.wait(1000);
      if (ctx_.hardware->ReportValueUsage(d.AdrS, "PRESS", 1, p_.Einst.IPCentr, d.BusTyp) <= 0)
        ctx_.port.warning(ChannelRegisterFailedMsg(d.AdrS));
    }
    ctx_.port.wait(300);
  }
  ctx_.port.information(ModulID == 6430 ? kDisplayRegisteredMsg : kModuleRegisteredMsg);
}

void TBinSensorF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The rest runs on the first showing only.
  if (!registerFirstShown_) return;
  registerFirstShown_ = false;
  // These two modules are registered as a whole instead of key by key.
  if (ModulID == 6412 || ModulID == 6430) {
    RegisterButtonBt->hide();
    RegisterModulBt->show();
  }
  const auto& e = p_.Einst;
  if (e.TaskRInCent || e.HardwareDisabled || e.DeactivateBidCos || !ctx_.services) return;
  // Any state but 4 leads to an attempt to start the service, and only a failed start is reported.
  if (model::GetServiceState(*ctx_.services, "BidCos-Service") != 4 &&
      !model::StartServiceWait(*ctx_.services, "BidCos-Service"))
    ctx_.port.error(kBidCosStartMsg);
}

bool TBinSensorF::storeAll() {
  // Set first, so that focus changes while closing do not run the fields' exits. It is cleared
  // again if the name is refused, as the dialog then stays open.
  closing_ = true;
  // Has to precede SaveChannel, which may refill the grid from the devices' addresses.
  if (AdrInp->isVisible()) AdrInpExit();
  if (!CheckObjName()) {
    closing_ = false;
    return false;
  }
  SaveChannel();
  p_.markChanged();
  p_.reportChanged(*ModulP);
  return true;
}

void TBinSensorF::OKBtnClick() {
  if (storeAll()) accept();
}

void TBinSensorF::reject() {
  // Escape and the close box leave the module as it was; the fields' exits
  // run as the dialog hides, so the module goes back after them.
  QDialog::reject();
  // The copy dates from Init or from the last return from the object editor, so changes made
  // before that return are kept.
  undo_.restore(p_, *ModulP);
}

}  // namespace hardware
