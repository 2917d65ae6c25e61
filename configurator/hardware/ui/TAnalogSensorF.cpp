/*
 * Edits an analog sensor module one channel at a time. Init takes an undo snapshot and fills the
 * channel box, ShowChannel copies the device at AktDevIdx and its object into the fields, and
 * SaveChannel copies them back, so a save has to come before AktDevIdx changes. Value ranges are
 * read from the object's statement list into the grid, while changes to them go through the
 * statement editor. OK ends in store, whereas reject puts the snapshot back. Grid rows are counted
 * as design rows, with the heading as row 0.
 */
#include "configurator/hardware/ui/TAnalogSensorF.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/hardware/core/AnalogSensorRanges.h"
#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/ui/ChannelFields.h"
#include "configurator/hardware/ui/ChannelForm.h"
#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/core/StatementLines.h"
#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "configurator/shell/core/AccessRights.h"
#include "format/StatementMarks.h"
#include "platform/qt/GridEditors.h"
#include "platform/qt/Help.h"

namespace hardware {
namespace {

const std::vector<int> kGridWidths = {90, 90};

// The statements of the range's section (its own and generated lines left
// out).
int SectionStatements(const std::vector<std::string>& list, const std::string& from, const std::string& to) {
  // A bound that cannot be normalised, or a range without a section, counts as 0 statements, so
  // DelRangeBtnClick then asks nothing.
  const auto f = logic::NormalizeRangeValue(from), t = logic::NormalizeRangeValue(to);
  if (!f || !t) return 0;
  const auto pos = logic::FindSection(list, logic::RangeHeaderText(*f, *t));
  if (!pos) return 0;
  int n = 0;
  for (std::size_t i = pos->header + 1; i < pos->end && i < list.size(); ++i) {
    const logic::LineKind k = logic::ClassifyLine(list[i]);
    if (k == logic::LineKind::Menu || k == logic::LineKind::FreeText) ++n;
  }
  return n;
}

}  // namespace

TAnalogSensorF::TAnalogSensorF(ModuleDialogContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), p_(ctx.project) {
  setObjectName(QStringLiteral("AnalogSensorF"));
  setWindowTitle(QStringLiteral("Sensoren HomeMatic"));
  // buildForm creates the widgets that the following lines set up, so it has to run first.
  buildForm();
  ObjNamEdt->Init(1, 32, 12, 1, this);
  ConnectObjectNameField(ObjNamEdt, StatusBar);
  for (const auto& e : p_.HdwIfList) InterfCB->addItem(fromCp1252(e.text));
}

TAnalogSensorF::~TAnalogSensorF() = default;

void TAnalogSensorF::buildForm() {
  auto* top = new QVBoxLayout(this);
  const ChannelCaption caption = MakeChannelCaption(false, BezLb, ModTypLb);
  ChannelCB = new QComboBox;
  ChannelCB->setObjectName(QStringLiteral("ChannelCB"));
  caption.column->addWidget(ChannelCB);
  Image1 = MakeModuleImage(false);
  auto* body = PlaceChannelCaption(top, caption, Image1);

  auto* form = new QFormLayout;
  AddChannelNameRows(form, ModNamEdt, ObjNamEdt, ObjDescrEdt, LocationEd, InterfCB, InterfLb);
  lbAddr = new QLabel(QStringLiteral("Adresse"));
  AdressEd = new QLineEdit;
  AdressEd->setObjectName(QStringLiteral("AdressEd"));
  ChangeAddrBt = new QPushButton(QStringLiteral("Adresse \u00e4&ndern"));
  ChangeAddrBt->setObjectName(QStringLiteral("ChangeAddrBt"));
  auto* addr = new QHBoxLayout;
  addr->addWidget(AdressEd, 1);
  addr->addWidget(ChangeAddrBt);
  form->addRow(lbAddr, addr);
  Memo1 = AddNoteRow(form, 0);
  body->addLayout(form, 1);

  AnalogPn = new QWidget;
  AnalogPn->setObjectName(QStringLiteral("AnalogPn"));
  auto* right = new QVBoxLayout(AnalogPn);
  right->setContentsMargins(0, 0, 0, 0);
  SteGrid = platform::qt::makeEditorGrid("SteGrid", {QStringLiteral("von"), QStringLiteral("bis")},
                                         kGridWidths, 18, 8);
  // Cells are not edited in place; their text comes from the two input fields and from the
  // statement editor.
  SteGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  right->addWidget(SteGrid, 1);
  auto* units = new QHBoxLayout;
  ValNameLb = new QLabel;
  ValNameLb->setObjectName(QStringLiteral("ValNameLb"));
  EinheitLb = new QLabel;
  EinheitLb->setObjectName(QStringLiteral("EinheitLb"));
  units->addWidget(ValNameLb);
  units->addWidget(EinheitLb);
  units->addStretch();
  right->addLayout(units);
  auto* inputs = new QHBoxLayout;
  FloatInpFrom = new QLineEdit;
  FloatInpFrom->setObjectName(QStringLiteral("FloatInpFrom"));
  FloatInpTo = new QLineEdit;
  FloatInpTo->setObjectName(QStringLiteral("FloatInpTo"));
  // Eight characters is also the length to which the bounds are cut when they are handed to the
  // statement editor.
  for (QLineEdit* e : {FloatInpFrom, FloatInpTo}) e->setMaxLength(8);
  inputs->addWidget(FloatInpFrom);
  inputs->addWidget(FloatInpTo);
  NewRangeBtn = new QPushButton(QStringLiteral("N&euer Bereich"));
  NewRangeBtn->setObjectName(QStringLiteral("NewRangeBtn"));
  inputs->addWidget(NewRangeBtn);
  right->addLayout(inputs);
  auto* buttons = new QHBoxLayout;
  WorkAnwBtn = new QPushButton(QStringLiteral("&Bereich bearbeiten"));
  WorkAnwBtn->setObjectName(QStringLiteral("WorkAnwBtn"));
  DelRangeBtn = new QPushButton(QStringLiteral("Bereich &l\u00f6schen"));
  DelRangeBtn->setObjectName(QStringLiteral("DelRangeBtn"));
  MakroBtn = new QPushButton(QStringLiteral("&Makro "));
  MakroBtn->setObjectName(QStringLiteral("MakroBtn"));
  VisuBt = new QPushButton(QStringLiteral("&Visualisierung"));
  VisuBt->setObjectName(QStringLiteral("VisuBt"));
  for (QPushButton* b : {WorkAnwBtn, DelRangeBtn}) buttons->addWidget(b);
  right->addLayout(buttons);
  auto* side = new QVBoxLayout;
  side->addWidget(AnalogPn, 1);
  auto* objButtons = new QHBoxLayout;
  // These two buttons sit outside AnalogPn, so they stay reachable when a derived dialog hides the
  // range panel.
  objButtons->addWidget(MakroBtn);
  objButtons->addWidget(VisuBt);
  side->addLayout(objButtons);
  body->addLayout(side, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  OKBtn = new QPushButton(QStringLiteral("&OK"));
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  HelpBtn = new QPushButton(QStringLiteral("&Hilfe"));
  bottom->addWidget(OKBtn);
  bottom->addWidget(HelpBtn);
  top->addLayout(bottom);
  StatusBar = new QStatusBar;
  top->addWidget(StatusBar);

  // activated fires for the user's choice only, so filling the box in Init does not trigger a
  // channel change.
  connect(ChannelCB, qOverload<int>(&QComboBox::activated), this, [this] { ChannelChange(); });
  connect(SteGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    // Qt reports -1 when the grid has no current cell; the last position is then kept. Widget row
    // 0 is stored as design row 1.
    if (row >= 0 && column >= 0) {
      AktSteGridCol = column;
      AktSteGridRow = row + 1;
    }
  });
  connect(SteGrid, &QTableWidget::cellDoubleClicked, this, [this] { WorkAnwBtnClick(); });
  connect(WorkAnwBtn, &QPushButton::clicked, this, &TAnalogSensorF::WorkAnwBtnClick);
  connect(NewRangeBtn, &QPushButton::clicked, this, &TAnalogSensorF::NewRangeBtnClick);
  connect(DelRangeBtn, &QPushButton::clicked, this, &TAnalogSensorF::DelRangeBtnClick);
  connect(MakroBtn, &QPushButton::clicked, this, &TAnalogSensorF::MakroBtnClick);
  connect(VisuBt, &QPushButton::clicked, this, [this] {
    if (AktObj && ctx_.goToObj) ctx_.goToObj(*AktObj, 0, 4, 0, 0, 0);
    undo_.take(*ModulP);  // the object editor took the edits over
  });
  connect(OKBtn, &QPushButton::clicked, this, &TAnalogSensorF::OKBtnClick);
  connect(HelpBtn, &QPushButton::clicked, this, [] { platform::qt::showHelp("Fenster Sensoren"); });
  // Scrolling the ranges puts the cursor on the first one.
  connect(SteGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (SteGrid->rowCount() > 0) SteGrid->setCurrentCell(0, 0);
  });
  AdressEd->installEventFilter(this);
  InterfCB->installEventFilter(this);
  connect(ChangeAddrBt, &QPushButton::clicked, this, &TAnalogSensorF::ChangeAddrBtClick);
  connect(ModNamEdt, &QLineEdit::editingFinished, this, &TAnalogSensorF::ModNamEdtExit);
  connect(ObjNamEdt, &QLineEdit::editingFinished, this, &TAnalogSensorF::ObjNamEdtExit);
}

bool TAnalogSensorF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus that returns with the window or from a popup is not an entry by the user. Without this
    // test, closing the notice would give the field its focus back and show the notice again.
    const bool user = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (user && watched == AdressEd) AdressEdEnter();
    if (user && watched == InterfCB) InterfCBEnter();
  }
  return QDialog::eventFilter(watched, event);
}

void TAnalogSensorF::AdressEdEnter() {
  ctx_.port.information(kAddressWarning);
}

void TAnalogSensorF::InterfCBEnter() {
  // The flag lives in the shared context, so dialogs using the same context show this notice once
  // between them.
  if (ctx_.InterfaceWarned) return;
  ctx_.InterfaceWarned = true;
  ctx_.port.information(kInterfaceWarning);
}

void TAnalogSensorF::ChangeAddrBtClick() {
  model::TPSModul& m = *ModulP;
  // Refusing the question or leaving the entry returns before SaveChannel, so nothing in the
  // module has changed by then.
  if (m.SysID == model::SysHomeMatic && !ctx_.port.askYesNo(kChangeAddressQuestion)) return;
  std::string t = m.AdrS;
  if (!AskAddressEntry(ctx_.port, "Adresse", t)) return;
  // What was typed into the channel's fields stays: the channel is shown
  // again with the new address.
  SaveChannel();
  // The result is not needed here, because ShowChannel below reads the address from the device
  // again.
  ChangeModuleAddress(m, t, fieldText(AdressEd));
  p_.markChanged();
  p_.reportChanged(m);
  ShowChannel();
}

// Locks only disable and never enable. ShowChannel calls this last, and a widget once locked stays
// so for the life of the dialog.
void TAnalogSensorF::applyAccessLocks() {
  const std::int32_t mask = ctx_.mask();
  // The macro lock already covers MakroBtn, which is why the narrower object lock is looked at
  // only without it.
  if (mask & shell::kLockMakros) {
    DisableAll(
        {SteGrid, FloatInpFrom, FloatInpTo, NewRangeBtn, WorkAnwBtn, DelRangeBtn, MakroBtn, ObjNamEdt});
  } else if (mask & shell::kLockObjEinst) {
    MakroBtn->setEnabled(false);
  }
  if (mask & (shell::kLockModulWin | shell::kLockModulCfg))
    DisableAll({ObjNamEdt, ModNamEdt, Memo1, LocationEd, ChannelCB});
  if (mask & shell::kLockModulSym) ObjDescrEdt->setEnabled(false);
}

void TAnalogSensorF::status(const std::string& t) {
  StatusBar->showMessage(fromCp1252(t));
}

// The heading counts as design row 0, so three widget rows make four design rows, and design row 1
// is widget row 0.
int TAnalogSensorF::designRows() const {
  return SteGrid->rowCount() + 1;
}

void TAnalogSensorF::setDesignRows(int rows) {
  // At least one widget row stays, even when fewer design rows are asked for.
  SteGrid->setRowCount(std::max(1, rows - 1));
}

std::string TAnalogSensorF::cell(int designRow, int column) const {
  return toCp1252(platform::qt::cellText(SteGrid, designRow - 1, column));
}

void TAnalogSensorF::setCell(int designRow, int column, const std::string& t) {
  platform::qt::setCellText(SteGrid, designRow - 1, column, fromCp1252(t));
}

// ModulP has to be set beforehand, and MinChannel and MaxChannel too if only some of the channels
// are wanted.
int TAnalogSensorF::Init(int Modus, std::uint32_t ModID) {
  model::TPSModul& m = *ModulP;
  // The snapshot comes before anything is shown, since showing a channel can already write to the
  // model in a derived dialog.
  undo_.take(m);
  ModulID = static_cast<int>(ModID);
  ShowModuleHead(m, Modus, {ModNamEdt, ObjNamEdt, BezLb, ModTypLb, Image1}, MrkModNam);
  AktDevIdx = 0;
  if (m.SysID == model::SysShelly) {
    // For Shelly the address field holds the device name and is locked; it changes through the
    // button only.
    lbAddr->setText(QStringLiteral("Ger\u00e4tename"));
    ChangeAddrBt->setText(QStringLiteral("&Ger\u00e4tename"));
    AdressEd->setEnabled(false);
  }
  ChannelCB->clear();
  // MinChannel -1 stands for all devices. Otherwise both limits are inclusive, and the loop also
  // stops at the end of the device list.
  const int from = MinChannel == -1 ? 0 : MinChannel;
  const int to = MinChannel == -1 ? static_cast<int>(m.DeviceList.size()) - 1 : MaxChannel;
  for (int i = from; i <= to && i < static_cast<int>(m.DeviceList.size()); ++i) {
    const std::string entry = channelEntry(*m.DeviceList[static_cast<std::size_t>(i)], MinChannel != -1);
    // The device index travels as item data because devices without an entry are skipped: if
    // device 1 of 0 to 2 has none, box item 1 carries index 2.
    if (!entry.empty()) ChannelCB->addItem(fromCp1252(entry), i);
  }
  // This value remains only if the box stays empty; otherwise the first entry's device takes its
  // place.
  if (MinChannel != -1) AktDevIdx = MinChannel;
  ChannelCB->setCurrentIndex(0);
  if (ChannelCB->count() > 0) AktDevIdx = ChannelCB->itemData(0).toInt();
  ChannelCB->setVisible(ChannelCB->count() > 0);
  ShowChannel();
  AktSteGridCol = 0;
  AktSteGridRow = 1;
  // With a single device the module has no name field of its own; SaveChannel then gives it the
  // object's name.
  if (m.DeviceList.size() < 2) ModNamEdt->hide();
  return 0;
}

std::string TAnalogSensorF::channelEntry(const model::TDevice& d, bool range) const {
  // With a channel range any value name is used. Without one it is used only for objects of kind N
  // or F, and the others appear under their object name.
  const bool named =
      !d.ValueName.empty() && (range || (d.ObjP && (d.ObjP->ObjArt == 'N' || d.ObjP->ObjArt == 'F')));
  return named ? d.ValueName : d.ObjP ? d.ObjP->ObjNam : std::string();
}

void TAnalogSensorF::ShowChannel() {
  // An index outside the list leaves both the fields and AktObj as they were.
  if (AktDevIdx < 0 || AktDevIdx >= static_cast<int>(ModulP->DeviceList.size())) return;
  model::TDevice& dev = *ModulP->DeviceList[static_cast<std::size_t>(AktDevIdx)];
  AktObj = dev.ObjP;
  // A device without an object leaves AktObj null, which is why the other methods test it before
  // working on a channel.
  if (!AktObj) return;
  ShowObjectFields(*AktObj, dev, {ObjNamEdt, ObjDescrEdt, LocationEd, Memo1}, MrkObjNam);
  // An interface that is not in the list gives index -1, and the box then shows no selection.
  InterfCB->setCurrentIndex(InterfCB->findText(fromCp1252(dev.HdwInterf), Qt::MatchExactly));
  AdressEd->setText(fromCp1252(dev.AdrS));
  std::vector<ValueRange> ranges = ReadValueRanges(AktObj->AnwList);
  SteGrid->clearContents();
  // Two rows are added for the heading and for the empty last row that NewRangeBtnClick fills: 3
  // ranges give 5 design rows, 4 of them in the widget.
  setDesignRows(static_cast<int>(ranges.size()) + 2);
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    setCell(static_cast<int>(i) + 1, 0, ranges[i].from);
    setCell(static_cast<int>(i) + 1, 1, ranges[i].to);
  }
  sortRanges();
  const std::string unit = AktObj->DeviceP ? ValueUnit(AktObj->DeviceP->ValueType, false) : std::string();
  EinheitLb->setText(fromCp1252(unit));
  ValNameLb->setText(unit.empty() ? QString() : QStringLiteral("Werte in "));
  // The locks come last so that they also hold for the channel just shown.
  applyAccessLocks();
}

void TAnalogSensorF::sortRanges() {
  // The header and the empty last row never move.
  std::vector<ValueRange> rows;
  // With 5 design rows this reads rows 1 to 3. All rows are collected before any is written back,
  // so no value is overwritten unread.
  for (int r = 1; r < designRows() - 1; ++r) rows.push_back({cell(r, 0), cell(r, 1)});
  SortValueRanges(rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    setCell(static_cast<int>(i) + 1, 0, rows[i].from);
    setCell(static_cast<int>(i) + 1, 1, rows[i].to);
  }
}

void TAnalogSensorF::SaveChannel() {
  if (!AktObj) return;
  model::TDevice& dev = *ModulP->DeviceList[static_cast<std::size_t>(AktDevIdx)];
  // Starting from the stored view keeps whatever this dialog has no field for.
  ChannelView v = LoadChannelView(*ModulP, AktDevIdx);
  v.objNam = fieldText(ObjNamEdt);
  v.objDescr = fieldText(ObjDescrEdt);
  v.location = fieldText(LocationEd);
  v.interf = toCp1252(InterfCB->currentText());
  v.address = fieldText(AdressEd);
  v.note = NoteLines(Memo1);
  // The switching times stay as they are.
  const auto times = AktObj->TimeTabList ? *AktObj->TimeTabList : std::vector<std::string>();
  const std::string sysVars = AktObj->SysVars;
  SaveChannelView(p_, *ModulP, AktDevIdx, v, MrkObjNam, false);
  AktObj->TimeTabList = std::make_unique<std::vector<std::string>>(times);
  AktObj->SysVars = sysVars;
  dev.DevBez = AktObj->ObjDescr;
  if (ModulP->SysID == model::SysHomeMatic) {
    // The serial is what stands before ":" (none for a channel made by hand
    // before its address was given).
    const std::string serial = dev.AdrS.substr(0, dev.AdrS.find(':'));
    // A changed serial is spread over the whole module while each device keeps its channel suffix:
    // with the new serial XYZ, "ABC:2" becomes "XYZ:2". The suffix is cut to five characters,
    // colon included.
    if (serial != ModulP->AdrS) {
      ModulP->AdrS = serial;
      for (auto& d : ModulP->DeviceList) {
        const std::size_t colon = d->AdrS.find(':');
        d->AdrS = serial + (colon == std::string::npos ? std::string() : d->AdrS.substr(colon, 5));
      }
    }
  }
  // isVisibleTo asks whether the field would show along with the dialog, so the test also works
  // while the dialog itself is hidden.
  if (!ModNamEdt->isVisibleTo(this)) ModulP->Name = AktObj->ObjNam;
  // The next save passes this on as the object's earlier name, so it has to follow each stored
  // name.
  MrkObjNam = AktObj->ObjNam;
}

bool TAnalogSensorF::ChannelChange() {
  status("");
  std::string t = fieldText(ObjNamEdt);
  // An invalid or taken name stops the change before anything is saved, and AktDevIdx stays on the
  // old channel.
  if (AktObj && CheckObjectName(p_, *AktObj, t) != NameCheck::Ok) {
    ctx_.port.error(kInvalidObjNameMsg);
    return false;
  }
  // The fields still belong to the old AktDevIdx, so they are saved before the new index is set.
  SaveChannel();
  const std::string chosen = toCp1252(ChannelCB->currentText());
  // The entry's own device (names may have changed since the box was filled).
  int found = ChannelCB->currentIndex() >= 0 ? ChannelCB->currentData().toInt() : -1;
  // The stored index comes first; if it is out of range, the value names and then the object names
  // are searched. Without a match the current channel stays.
  if (found >= static_cast<int>(ModulP->DeviceList.size())) found = -1;
  for (std::size_t i = 0; i < ModulP->DeviceList.size() && found < 0; ++i)
    if (ModulP->DeviceList[i]->ValueName == chosen) found = static_cast<int>(i);
  for (std::size_t i = 0; i < ModulP->DeviceList.size() && found < 0; ++i)
    if (ModulP->DeviceList[i]->ObjP && ModulP->DeviceList[i]->ObjP->ObjNam == chosen)
      found = static_cast<int>(i);
  if (found >= 0) AktDevIdx = found;
  ShowChannel();
  return true;
}

logic::TEditMakroF& TAnalogSensorF::editor() {
  // An editor supplied by the context is shared and not owned here; otherwise one is created at
  // first use and kept in editor_.
  if (ctx_.statementEditor) return *ctx_.statementEditor();
  if (!editor_) editor_ = std::make_unique<logic::TEditMakroF>(p_, ctx_.port, this);
  return *editor_;
}

// The column number in the message tells which bound failed. A false result means the editor must
// not be opened, although some of its fields may already be set.
bool TAnalogSensorF::editRange(int designRow) {
  logic::TEditMakroF& e = editor();
  e.AktObjP = AktObj;
  e.Mode = 3;
  const std::string from = cell(designRow, 0), to = cell(designRow, 1);
  if (!model::ParseFloatLocale(from)) {
    ctx_.port.error(std::string(kBadNumberMsg) + " 1");
    return false;
  }
  e.Wert1 = from.substr(0, 8);
  if (!model::ParseFloatLocale(to)) {
    ctx_.port.error(std::string(kBadNumberMsg) + " 2");
    return false;
  }
  e.Wert2 = to.substr(0, 8);
  return true;
}

void TAnalogSensorF::WorkAnwBtnClick() {
  if (!AktObj || !editRange(AktSteGridRow)) return;
  logic::TEditMakroF& e = editor();
  e.Init();
  // The program's editor shows over this dialog and goes back afterwards.
  const bool shared = &e != editor_.get();
  const Qt::WindowFlags flags = e.windowFlags();
  if (shared) e.setParent(this, flags);
  if (execEditor)
    execEditor(e);
  else
    e.exec();
  if (shared) e.setParent(nullptr, flags);
  // The bounds may have been changed in the editor, so they are written back before sorting;
  // sorting first could move the row away from AktSteGridRow.
  setCell(AktSteGridRow, 0, e.Wert1);
  setCell(AktSteGridRow, 1, e.Wert2);
  sortRanges();
}

void TAnalogSensorF::NewRangeBtnClick() {
  if (!AktObj) return;
  // The new range takes the empty last row, row 4 of 5, and a fresh empty row is appended at the
  // end.
  const int row = designRows() - 1;
  setCell(row, 0, fieldText(FloatInpFrom));
  setCell(row, 1, fieldText(FloatInpTo));
  AktSteGridRow = row;
  WorkAnwBtnClick();
  FloatInpFrom->clear();
  FloatInpTo->clear();
  setDesignRows(designRows() + 1);
}

void TAnalogSensorF::DelRangeBtnClick() {
  if (!AktObj || designRows() < 2 || SteGrid->currentRow() < 0) return;
  AktSteGridRow = SteGrid->currentRow() + 1;
  const std::string from = cell(AktSteGridRow, 0), to = cell(AktSteGridRow, 1);
  // A range with statements is deleted only when the user confirms.
  const int n = SectionStatements(AktObj->AnwList, from, to);
  if (n > 0 && !ctx_.port.askYesNo("Der Bereich " + from + " bis " + to + " hat " + std::to_string(n) +
                                   " Anweisungen, soll er wirklich gel\xF6scht werden?"))
    return;
  // The bounds go in without the number check of editRange, so a row with unreadable text can be
  // removed as well.
  logic::TEditMakroF& e = editor();
  e.AktObjP = AktObj;
  e.Mode = 3;
  e.Wert1 = from.substr(0, 8);
  e.Wert2 = to.substr(0, 8);
  e.Init();
  e.DeleteOld();
  // The rows below move up by one: deleting row 2 of 5 design rows copies 3 to 2 and the empty 4
  // to 3, and the last row is then dropped.
  for (int r = AktSteGridRow; r < designRows() - 1; ++r) {
    setCell(r, 0, cell(r + 1, 0));
    setCell(r, 1, cell(r + 1, 1));
  }
  // The only remaining widget row is emptied instead of removed.
  if (designRows() < 3) {
    setCell(1, 0, "");
    setCell(1, 1, "");
  } else {
    setDesignRows(designRows() - 1);
  }
  if (AktSteGridRow > 1) --AktSteGridRow;
  if (AktSteGridRow < designRows()) SteGrid->setCurrentCell(AktSteGridRow - 1, 0);
}

void TAnalogSensorF::MakroBtnClick() {
  // Saving first lets the object editor work on what was typed here; ShowChannel afterwards picks
  // up what it changed.
  SaveChannel();
  if (AktObj && ctx_.goToObj) ctx_.goToObj(*AktObj, 1, 1, 0, 0, 0);
  undo_.take(*ModulP);  // the object editor took the edits over
  ShowChannel();
}

void TAnalogSensorF::ModNamEdtExit() {
  ModuleNameFieldExit(ctx_, *ModulP, ModNamEdt, BezLb, MrkModNam, model::SanitizeText);
}

void TAnalogSensorF::ObjNamEdtExit() {
  std::string t = fieldText(ObjNamEdt);
  if (!AktObj) return;
  // This only reports. The field keeps its text, and ChannelChange checks the name again before it
  // saves.
  switch (CheckObjectName(p_, *AktObj, t)) {
    case NameCheck::Invalid:
      ctx_.port.error(kInvalidObjNameMsg);
      break;
    case NameCheck::Taken:
      ctx_.port.error(model::kDuplicateObjectMessage);
      break;
    case NameCheck::Ok:
      break;
  }
}

void TAnalogSensorF::store() {
  // Saving runs once per dialog, however often store is called.
  if (stored_) return;
  stored_ = true;
  if (ModNamEdt->isVisibleTo(this)) ModulP->Name = fieldText(ModNamEdt);
  SaveChannel();
  p_.markChanged();
}

void TAnalogSensorF::OKBtnClick() {
  store();
  accept();
}

// The state restored is that of the last undo_.take, which is Init's or the one after the object
// editor was last opened.
void TAnalogSensorF::reject() {
  // Escape and the close box leave the module as it was; the fields' exits
  // run as the dialog hides, so the module goes back after them.
  QDialog::reject();
  undo_.restore(p_, *ModulP);
}

}  // namespace hardware
