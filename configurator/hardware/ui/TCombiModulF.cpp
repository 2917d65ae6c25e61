/*
 * Dialog for a module whose parts are actuators, switch sensors and analog sensors. The module's
 * ModID drives it: just before the window appears, adjust looks up which part buttons show, their
 * captions and whether the IP panel is there, and a button click passes that part's channel range
 * to openPart of the base class. Init has to store the module before a click arrives, because the
 * handlers dereference ModulP. The IP fields reach the module on OK alone, the name also on a part
 * button.
 */
#include "configurator/hardware/ui/TCombiModulF.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "configurator/model/TextHelpers.h"
#include "platform/qt/QtText.h"

namespace hardware {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

TCombiModulF::TCombiModulF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent)
    : TCompositeModulF(ctx, dialogs, parent, "CombiModulF", QStringLiteral("Modul")) {
  AktorBt = addPartButton("AktorBt", QStringLiteral("&Aktoren"));
  SwitchSensorsBt = addPartButton("SwitchSensorsBt", QStringLiteral("&Schaltsensoren"));
  AnalogSensorsBt = addPartButton("AnalogSensorsBt", QStringLiteral("Anal&ogsensoren"));
  IPPanel = new QWidget;
  IPPanel->setObjectName(QStringLiteral("IPPanel"));
  auto* form = new QFormLayout(IPPanel);
  // The panel and 20 pixels more above OK.
  form->setContentsMargins(0, 10, 0, 10);
  edIPAddr = new QLineEdit;
  edIPAddr->setObjectName(QStringLiteral("edIPAddr"));
  edPort = new QLineEdit;
  edPort->setObjectName(QStringLiteral("edPort"));
  edPort->setReadOnly(true);
  form->addRow(QStringLiteral("IP-Adresse"), edIPAddr);
  form->addRow(QStringLiteral("Port"), edPort);
  IPPanel->hide();
  extra()->addWidget(IPPanel);
  connect(AktorBt, &QPushButton::clicked, this, [this] { AktorBtClick(); });
  connect(SwitchSensorsBt, &QPushButton::clicked, this, [this] { SwitchSensorsBtClick(); });
  connect(AnalogSensorsBt, &QPushButton::clicked, this, [this] { AnalogSensorsBtClick(); });
  connect(ModNamEd, &QLineEdit::editingFinished, this, [this] { ModNamEdExit(); });
}

// Children are deleted in the QWidget destructor, after this body. A focus loss there emits
// editingFinished, which would run ModNamEdExit on an object whose derived part is already gone,
// so the connection is cut here.
TCombiModulF::~TCombiModulF() {
  // The field loses its focus while the dialog goes.
  ModNamEd->disconnect(this);
}

// The base call comes first, as it sets the ModulP read on the next line. The caption chosen here
// is also the input label that ChangeAddrBtClick passes on.
void TCombiModulF::Init(model::TPSModul* ActModulP) {
  TCompositeModulF::Init(ActModulP);
  if (ModulP->SysID == model::SysShelly) ChangeAddrBt->setText(QStringLiteral("&Ger\u00e4tename"));
}

QPushButton* TCombiModulF::button(CombiButton which) const {
  switch (which) {
    case CombiButton::Aktor:
      return AktorBt;
    case CombiButton::SwitchSensors:
      return SwitchSensorsBt;
    case CombiButton::AnalogSensors:
      return AnalogSensorsBt;
    case CombiButton::None:
      break;
  }
  return nullptr;
}

// A part without a range keeps its button enabled (see enableFor); one with a range is enabled
// only if the device list reaches into it.
void TCombiModulF::adjust() {
  const CombiLayout l = CombiLayoutFor(ModulP->ModID);
  const std::pair<CombiButton, const CombiButtonState*> states[] = {
      {CombiButton::Aktor, &l.aktor},
      {CombiButton::SwitchSensors, &l.switchSensors},
      {CombiButton::AnalogSensors, &l.analogSensors}};
  for (const auto& [which, state] : states) {
    QPushButton* b = button(which);
    b->setVisible(state->shown);
    b->setText(fromCp1252(state->caption));
    enableFor(b, CombiRange(ModulP->ModID, which));
  }
  IPPanel->setVisible(l.ipPanel);
  if (l.ipPanel) {
    edIPAddr->setText(fromCp1252(ModulP->IPAdr));
    edPort->setText(QString::fromStdString(ShownIpPort(ModulP->IPPort)));
  }
  // CombiButton::None gives a null pointer, and the focus then stays where it is.
  if (QPushButton* f = button(l.focus)) f->setFocus();
}

// Spontaneous events come from the window system, for instance when a minimised window returns.
// Running adjust then would overwrite an IP address being typed.
void TCombiModulF::showEvent(QShowEvent* event) {
  if (ModulP && !event->spontaneous()) adjust();
  TCompositeModulF::showEvent(event);
}

// The text is set only when cleaning altered it, since setText moves the cursor and clears the
// undo history.
void TCombiModulF::ModNamEdExit() {
  const std::string clean = model::SanitizeText(toCp1252(ModNamEd->text()));
  if (clean != toCp1252(ModNamEd->text())) ModNamEd->setText(fromCp1252(clean));
}

void TCombiModulF::AktorBtClick() {
  openPart(CombiRange(ModulP->ModID, CombiButton::Aktor));
}

void TCombiModulF::SwitchSensorsBtClick() {
  const std::optional<PartRange> range = CombiRange(ModulP->ModID, CombiButton::SwitchSensors);
  // Without a range only the name is taken over; leaving here also keeps the window title as it
  // was.
  if (!range) {
    takeName();
    return;
  }
  setWindowTitle(fromCp1252(ModulP->ModTyp));
  openPart(range);
}

void TCombiModulF::AnalogSensorsBtClick() {
  openPart(CombiRange(ModulP->ModID, CombiButton::AnalogSensors));
}

// Shelly modules get the plain rule without a warning, ModID 1001 the plain rule with one, the
// others the suffix rule with one.
void TCombiModulF::ChangeAddrBtClick() {
  const bool shelly = ModulP->SysID == model::SysShelly;
  const DeviceAddressRule rule =
      shelly || ModulP->ModID == 1001 ? DeviceAddressRule::Plain : DeviceAddressRule::Suffix;
  changeAddress(rule, !shelly, toCp1252(ChangeAddrBt->text()));
}

void TCombiModulF::OKBtClick() {
  takeName();
  // isVisibleTo asks whether the panel itself was hidden by adjust, whatever the state of the
  // dialog. With the panel shown, OK marks the project changed even if neither field was touched.
  if (IPPanel->isVisibleTo(this)) {
    StoreIpPanel(*ModulP, toCp1252(edIPAddr->text()), toCp1252(edPort->text()));
    ctx_.project.markChanged();
    ctx_.project.reportChanged(*ModulP);
  }
  accept();
}

}  // namespace hardware
