/*
 * Common base of the module dialogs: it builds the name field, the address button, OK and two
 * empty layouts that derived classes fill with part buttons and controls of their own. Init stores
 * the module, and the other steps work on it through ModulP, so it has to run before them. Changes
 * go straight into the module, followed by markChanged and reportChanged on the project.
 */
#include "configurator/hardware/ui/TCompositeModulF.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace hardware {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

TCompositeModulF::TCompositeModulF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent,
                                   const char* name, const QString& caption)
    : QDialog(parent), ctx_(ctx), dialogs_(dialogs) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  auto* top = new QVBoxLayout(this);
  // The window follows its content's size hint, so it shrinks or grows when a derived class hides
  // or shows buttons and panels.
  top->setSizeConstraint(QLayout::SetFixedSize);
  auto* label = new QLabel(QStringLiteral("Modulname"));
  label->setObjectName(QStringLiteral("ModNamLb"));
  ModNamEd = new QLineEdit;
  ModNamEd->setObjectName(QStringLiteral("ModNamEd"));
  ModNamEd->setMinimumWidth(260);
  label->setBuddy(ModNamEd);
  top->addWidget(label);
  top->addWidget(ModNamEd);
  parts_ = new QVBoxLayout;
  top->addLayout(parts_);
  ChangeAddrBt = new QPushButton(QStringLiteral("Adresse \u00e4&ndern"));
  ChangeAddrBt->setObjectName(QStringLiteral("ChangeAddrBt"));
  // Buttons in a dialog are auto-default otherwise, and Enter on a focused one would press it
  // instead of OK.
  ChangeAddrBt->setAutoDefault(false);
  top->addWidget(ChangeAddrBt);
  extra_ = new QVBoxLayout;
  extra_->setContentsMargins(0, 0, 0, 0);
  top->addLayout(extra_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBt = new QPushButton(QStringLiteral("&OK"));
  OKBt->setObjectName(QStringLiteral("OKBt"));
  OKBt->setDefault(true);
  buttons->addWidget(OKBt);
  top->addLayout(buttons);
  connect(ChangeAddrBt, &QPushButton::clicked, this, [this] { ChangeAddrBtClick(); });
  connect(OKBt, &QPushButton::clicked, this, [this] { OKBtClick(); });
}

QPushButton* TCompositeModulF::addPartButton(const char* name, const QString& caption) {
  auto* b = new QPushButton(caption);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  parts_->addWidget(b);
  return b;
}

void TCompositeModulF::Init(model::TPSModul* ActModulP) {
  ModulP = ActModulP;
  showName();
}

// An unchanged name returns early, so opening a part or pressing OK does not mark the project
// changed for nothing.
void TCompositeModulF::takeName() {
  const std::string name = toCp1252(ModNamEd->text());
  if (name == ModulP->Name) return;
  ModulP->Name = name;
  ctx_.project.markChanged();
  ctx_.project.reportChanged(*ModulP);
}

void TCompositeModulF::showName() {
  ModNamEd->setText(fromCp1252(ModulP->Name));
}

void TCompositeModulF::openPart(const std::optional<PartRange>& range, NameStep nameStep) {
  // WhenListed asks only whether a range exists. The name is therefore taken over even if the
  // range turns out below to lie outside the device list.
  if (nameStep == NameStep::Always || (nameStep == NameStep::WhenListed && range)) takeName();
  if (!range) return;
  const std::optional<PartRange> cut = ClampPartRange(*range, ModulP->DeviceList.size());
  if (!cut) return;
  DialogChoice how;
  how.dialog = cut->dialog;
  how.init = DialogInit::ModulPAndModID;
  how.minChannel = cut->first;
  how.maxChannel = cut->last;
  dialogs_.open(this, *ModulP, how);
  // The name is read back from the module, as the channel dialog worked on the same object.
  if (nameStep != NameStep::Never) showName();
}

void TCompositeModulF::enableFor(QPushButton* button, const std::optional<PartRange>& range) {
  // No range means enabled: such a button can still take over the name, although openPart opens
  // nothing for it.
  button->setEnabled(!range || ClampPartRange(*range, ModulP->DeviceList.size()).has_value());
}

void TCompositeModulF::changeAddress(DeviceAddressRule rule, bool warn, const std::string& label) {
  // On false the project is neither marked nor reported as changed.
  if (!AskModuleAddress(ctx_.port, *ModulP, rule, warn, label)) return;
  ctx_.project.markChanged();
  ctx_.project.reportChanged(*ModulP);
}

void TCompositeModulF::OKBtClick() {
  takeName();
  accept();
}

}  // namespace hardware
