/*
 * Edits one input/output module whose channels are each a sensor or an actuator. Init hands in the
 * module and fills the list; from then on the current row serves as the index into
 * ModulP->DeviceList that the handlers work on. A switched kind goes straight into the model, and
 * the refilled list then sets the radio buttons from it. The name, by contrast, stays in its field
 * until OK or until a channel dialog is opened.
 */
#include "configurator/hardware/ui/TIOModulF.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "configurator/hardware/core/IOModuleChannels.h"
#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/ui/IOModuleForm.h"
#include "configurator/model/TextHelpers.h"
#include "platform/qt/QtText.h"

namespace hardware {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

TIOModulF::TIOModulF(ModuleDialogContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("IOModulF"));
  setWindowTitle(QStringLiteral("Ein/Ausgabe-Modul"));
  auto* top = new QVBoxLayout(this);
  ModNamEd = AddIOModuleHead(top, ChangeAddrBt);
  ModNamEd->installEventFilter(this);

  auto* body = new QHBoxLayout;
  ChannelBox = AddIOChannelList(body, fromCp1252("Kan\xE4le"), 260, 180, ChannelLb);
  auto* side = new QVBoxLayout;
  DevKindRG = new QGroupBox(fromCp1252("Ger\xE4teart"));
  DevKindRG->setObjectName(QStringLiteral("DevKindRG"));
  auto* rg = new QVBoxLayout(DevKindRG);
  SensorRB = new QRadioButton(QStringLiteral("Sensor"));
  SensorRB->setObjectName(QStringLiteral("SensorRB"));
  AktorRB = new QRadioButton(QStringLiteral("Aktor"));
  AktorRB->setObjectName(QStringLiteral("AktorRB"));
  kinds_ = new QButtonGroup(this);
  // The ids carry meaning: DevKindRGClick takes a checked id of 1 as the wish for an actuator.
  kinds_->addButton(SensorRB, 0);
  kinds_->addButton(AktorRB, 1);
  rg->addWidget(SensorRB);
  rg->addWidget(AktorRB);
  side->addWidget(DevKindRG);
  EditBt = new QPushButton(QStringLiteral("&Bearbeiten"));
  EditBt->setObjectName(QStringLiteral("EditBt"));
  side->addWidget(EditBt);
  side->addStretch();
  body->addLayout(side);
  top->addLayout(body, 1);

  OKBt = AddIOModuleFoot(top, HintLb);

  // idClicked is emitted on a click, not on setChecked, so ChannelBoxClick can set the buttons
  // without switching a channel's kind.
  connect(kinds_, &QButtonGroup::idClicked, this, [this] { DevKindRGClick(); });
  connect(ChannelBox, &QListWidget::currentRowChanged, this, [this] { ChannelBoxClick(); });
  connect(ChannelBox, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ChannelBoxDblClick(ChannelBox->row(item)); });
  connect(EditBt, &QPushButton::clicked, this, &TIOModulF::EditBtClick);
  connect(ChangeAddrBt, &QPushButton::clicked, this, &TIOModulF::ChangeAddrBtClick);
  connect(OKBt, &QPushButton::clicked, this, &TIOModulF::OKBtClick);
}

// Keeps the pointer and no copy, so the module must live as long as the dialog works on it. Null
// leaves the name and the list empty.
void TIOModulF::Init(model::TPSModul* ActModulP) {
  ModulP = ActModulP;
  ModNamEd->setText(fromCp1252(ModulP ? ModulP->Name : std::string()));
  FillChannelList();
}

void TIOModulF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (ChannelBox->currentRow() < 0 && ChannelBox->count() > 0) ChannelBox->setCurrentRow(0);
  ChannelBoxClick();
}

bool TIOModulF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ModNamEd && event->type() == QEvent::FocusOut) ModNamEdExit();
  return QDialog::eventFilter(watched, event);
}

// Rebuilds the list but keeps the selected row if it still exists. With row 5 selected and only 4
// channels after the refill, row 0 is taken.
void TIOModulF::FillChannelList() {
  int row = ChannelBox->currentRow();
  // clear() and setCurrentRow would otherwise emit currentRowChanged in the middle of the rebuild;
  // the call at the end updates the radio buttons once instead.
  QSignalBlocker quiet(ChannelBox);
  ChannelBox->clear();
  if (ModulP)
    for (const std::string& t : IOChannelTexts(*ModulP)) ChannelBox->addItem(fromCp1252(t));
  if (row < 0 || row >= ChannelBox->count()) row = 0;
  if (ChannelBox->count() > 0) ChannelBox->setCurrentRow(row);
  ChannelBoxClick();
}

model::TDevice* TIOModulF::selectedDevice() const {
  int row = ChannelBox->currentRow();
  if (!ModulP || row < 0 || row >= static_cast<int>(ModulP->DeviceList.size())) return nullptr;
  return ModulP->DeviceList[static_cast<std::size_t>(row)].get();
}

void TIOModulF::ChannelBoxClick() {
  model::TDevice* d = selectedDevice();
  if (!d) return;
  (IsActuatorChannel(*d) ? AktorRB : SensorRB)->setChecked(true);
}

void TIOModulF::DevKindRGClick() {
  model::TDevice* d = selectedDevice();
  if (!d) return;
  KindSwitchResult r = SwitchIOChannelKind(ctx_.project, *d, kinds_->checkedId() == 1);
  if (r.result == KindSwitch::NoLine) {
    // Nothing was switched, but the click has already moved the radio button; this sets it back to
    // the channel's real kind.
    ChannelBoxClick();
    return;
  }
  if (r.result != KindSwitch::Switched) {
    ctx_.port.error(kDeviceDataError + r.line);
  } else {
    ctx_.project.markChanged();
    ctx_.project.reportChanged(*d);
  }
  // The list shows the kinds as they are now, the radio group with it.
  FillChannelList();
}

// Opens the dialog that fits the channel's present kind, with minimum and maximum both set to this
// row. A row of -1, as from an empty list, ends here.
void TIOModulF::editChannel(int row) {
  if (!ModulP || row < 0 || row >= static_cast<int>(ModulP->DeviceList.size())) return;
  ModNamEdExit();
  // The name goes into the module before the dialog opens and is read back afterwards, so a change
  // made there shows up and typed text is not lost.
  ModulP->Name = toCp1252(ModNamEd->text());
  DialogChoice how;
  how.dialog = IsActuatorChannel(*ModulP->DeviceList[static_cast<std::size_t>(row)])
                   ? ModuleDialog::BinAktor
                   : ModuleDialog::BinSensor;
  how.minChannel = how.maxChannel = row;
  dialogs_->open(this, *ModulP, how);
  ModNamEd->setText(fromCp1252(ModulP->Name));
  FillChannelList();
}

void TIOModulF::EditBtClick() {
  if (ChannelBox->currentRow() < 0 && ChannelBox->count() > 0) ChannelBox->setCurrentRow(0);
  editChannel(ChannelBox->currentRow());
}

void TIOModulF::ChannelBoxDblClick(int row) {
  if (row >= 0) ChannelBox->setCurrentRow(row);
  editChannel(row);
}

void TIOModulF::ChangeAddrBtClick() {
  if (!ModulP || !AskModuleAddress(ctx_.port, *ModulP, DeviceAddressRule::Position)) return;
  ctx_.project.markChanged();
  ctx_.project.reportChanged(*ModulP);
}

void TIOModulF::ModNamEdExit() {
  const QString t = fromCp1252(model::SanitizeText(toCp1252(ModNamEd->text())));
  // Set only on a difference, because setText moves the cursor and clears the undo history.
  if (t != ModNamEd->text()) ModNamEd->setText(t);
}

void TIOModulF::OKBtClick() {
  if (ModulP) {
    // OK can be triggered without the name field losing focus, so the text is cleaned here as
    // well.
    ModNamEdExit();
    ModulP->Name = toCp1252(ModNamEd->text());
    ctx_.project.reportChanged(*ModulP);
  }
  accept();
}

}  // namespace hardware
