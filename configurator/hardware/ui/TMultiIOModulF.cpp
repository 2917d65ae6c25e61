/*
 * Edits the channels of one multi-I/O module: the list shows them, the combo box changes a
 * channel's kind, and the buttons open further dialogs. Init sets the module and fills the list;
 * entries_ runs parallel to the list rows and links a row to its device. A change of kind reaches
 * the project at once and does not wait for OK, while the name is taken from the field by the
 * button handlers.
 */
#include "configurator/hardware/ui/TMultiIOModulF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/ui/IOModuleForm.h"
#include "platform/qt/QtText.h"

namespace hardware {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

TMultiIOModulF::TMultiIOModulF(ModuleDialogContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  ctx_.project.markChanged();
  setObjectName(QStringLiteral("MultiIOModulF"));
  setWindowTitle(QStringLiteral("Multi-IO-Modul"));
  auto* top = new QVBoxLayout(this);
  // ChangeAddrBt is filled in by this call, as ChannelLb and HintLb are by theirs, so the
  // connections must follow below.
  ModNamEd = AddIOModuleHead(top, ChangeAddrBt);

  auto* body = new QHBoxLayout;
  ChannelBox = AddIOChannelList(body, fromCp1252("Ein/Ausg\xE4nge"), 280, 200, ChannelLb);
  auto* side = new QVBoxLayout;
  DeviceTypeCB = new QComboBox;
  DeviceTypeCB->setObjectName(QStringLiteral("DeviceTypeCB"));
  DeviceTypeCB->setMinimumWidth(150);
  side->addWidget(DeviceTypeCB);
  EditBt = new QPushButton(QStringLiteral("&Bearbeiten"));
  EditBt->setObjectName(QStringLiteral("EditBt"));
  side->addWidget(EditBt);
  side->addSpacing(12);
  BinSensorsBt = new QPushButton(fromCp1252("Bin\xE4r&sensoren"));
  BinSensorsBt->setObjectName(QStringLiteral("BinSensorsBt"));
  BinActuatorBt = new QPushButton(QStringLiteral("Schalt&aktoren"));
  BinActuatorBt->setObjectName(QStringLiteral("BinActuatorBt"));
  side->addWidget(BinSensorsBt);
  side->addWidget(BinActuatorBt);
  side->addStretch();
  body->addLayout(side);
  top->addLayout(body, 1);

  OKBt = AddIOModuleFoot(top, HintLb);

  connect(ChannelBox, &QListWidget::currentRowChanged, this, [this] { ChannelBoxClick(); });
  connect(ChannelBox, &QListWidget::itemDoubleClicked, this, [this] { EditBtClick(); });
  connect(DeviceTypeCB, qOverload<int>(&QComboBox::activated), this, [this] { DeviceTypeCBChange(); });
  connect(EditBt, &QPushButton::clicked, this, &TMultiIOModulF::EditBtClick);
  connect(BinSensorsBt, &QPushButton::clicked, this, &TMultiIOModulF::BinSensorsBtClick);
  connect(BinActuatorBt, &QPushButton::clicked, this, &TMultiIOModulF::BinActuatorBtClick);
  connect(ChangeAddrBt, &QPushButton::clicked, this, &TMultiIOModulF::ChangeAddrBtClick);
  connect(OKBt, &QPushButton::clicked, this, &TMultiIOModulF::OKBtClick);
}

void TMultiIOModulF::Init(model::TPSModul* ActModulP) {
  ModulP = ActModulP;
  ModNamEd->setText(fromCp1252(ModulP ? ModulP->Name : std::string()));
  FillChannelList();
}

// Rebuilds list and entries_ together and keeps the selected row if it still exists. With row 5
// selected and only 4 entries left, it falls back to row 0.
void TMultiIOModulF::FillChannelList() {
  int row = ChannelBox->currentRow();
  // Without the blocker, clear and setCurrentRow would call ChannelBoxClick while the list is half
  // built. It is called once by hand at the end instead.
  QSignalBlocker quiet(ChannelBox);
  ChannelBox->clear();
  entries_ = ModulP ? MultiIOChannels(*ModulP) : std::vector<MultiIOEntry>();
  for (const MultiIOEntry& e : entries_) ChannelBox->addItem(fromCp1252(e.text));
  if (row < 0 || row >= ChannelBox->count()) row = 0;
  if (ChannelBox->count() > 0) ChannelBox->setCurrentRow(row);
  ChannelBoxClick();
}

// Gives null for no selection or a row outside entries_, so a non-null device also means that
// ModulP is set.
model::TDevice* TMultiIOModulF::selectedDevice() const {
  int row = ChannelBox->currentRow();
  if (row < 0 || row >= static_cast<int>(entries_.size())) return nullptr;
  return entries_[static_cast<std::size_t>(row)].device;
}

void TMultiIOModulF::ChannelBoxClick() {
  QSignalBlocker quiet(DeviceTypeCB);
  DeviceTypeCB->clear();
  model::TDevice* d = selectedDevice();
  if (!d) return;
  for (const MultiIOKind& k : MultiIOChoices(*d)) DeviceTypeCB->addItem(fromCp1252(k.text), QChar(k.letter));
  // The data is stored and searched as QChar, so the types match. A letter not among the choices
  // gives -1, and the box shows no kind.
  DeviceTypeCB->setCurrentIndex(DeviceTypeCB->findData(QChar(d->HdwDetail)));
}

void TMultiIOModulF::DeviceTypeCBChange() {
  model::TDevice* d = selectedDevice();
  if (!d || DeviceTypeCB->currentIndex() < 0) return;
  const char letter = static_cast<char>(DeviceTypeCB->currentData().toChar().toLatin1());
  SetMultiIOKind(ctx_.project, *d, letter);
  ctx_.project.markChanged();
  ctx_.project.reportChanged(*d);
  // The refill comes last, because the channel texts and choices are read from the device just
  // changed.
  FillChannelList();
}

// Needs ModulP to be set. The name is read back afterwards, as the opened dialog may have changed
// it.
void TMultiIOModulF::open(ModuleDialog kind, int minChannel, int maxChannel) {
  DialogChoice how;
  how.dialog = kind;
  how.minChannel = minChannel;
  how.maxChannel = maxChannel;
  dialogs_->open(this, *ModulP, how);
  ModNamEd->setText(fromCp1252(ModulP->Name));
}

void TMultiIOModulF::EditBtClick() {
  model::TDevice* d = selectedDevice();
  if (!d) return;
  // Stores the typed name first, so that the channel dialog works with it and the read-back does
  // not discard it.
  ModulP->Name = toCp1252(ModNamEd->text());
  ModuleDialog kind = MultiIOChannelDialog(d->HdwDetail);
  // Lower and upper limit are equal, so the dialog covers this channel alone: index 5 gives the
  // range 5 to 5.
  if (kind != ModuleDialog::None) open(kind, d->TempDevListIdx, d->TempDevListIdx);
  ModNamEd->setText(fromCp1252(ModulP->Name));
  FillChannelList();
}

void TMultiIOModulF::BinActuatorBtClick() {
  if (!ModulP) return;
  ModulP->Name = toCp1252(ModNamEd->text());
  if (ModulP->ModID == 6065) open(ModuleDialog::BinAktor, 0, 13);
}

void TMultiIOModulF::BinSensorsBtClick() {
  if (!ModulP) return;
  ModulP->Name = toCp1252(ModNamEd->text());
  ModNamEd->setText(fromCp1252(ModulP->Name));
}

void TMultiIOModulF::ChangeAddrBtClick() {
  // If the address dialog does not report success, the project is neither marked nor notified.
  if (!ModulP || !AskModuleAddress(ctx_.port, *ModulP, DeviceAddressRule::Position)) return;
  ctx_.project.markChanged();
  ctx_.project.reportChanged(*ModulP);
}

void TMultiIOModulF::OKBtClick() {
  // Without a module there is nothing to store, but the dialog still closes as accepted.
  if (ModulP) {
    ModulP->Name = toCp1252(ModNamEd->text());
    ctx_.project.reportChanged(*ModulP);
  }
  accept();
}

}  // namespace hardware
