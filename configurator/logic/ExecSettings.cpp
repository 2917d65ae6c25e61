#include "configurator/logic/ExecSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

TExecSettings::TExecSettings(platform::UserPort& port, QObject* parent) : QObject(parent), port_(port) {
  panel_ = named(new QWidget, "ExecPn");
  SWCB = named(new QComboBox, "SWCB");
  for (const std::string& e : ExecIntervalEntries()) SWCB->addItem(q(e));
  SWCB->setToolTip(q("Das Objektprogramm wird im hier angegebenen Intervall ausgef\xFChrt"));
  ReceiveExecCB = checkBox("ReceiveExecCB", q("Ausf\xFChren bei Em&pfang"));
  ChangeExecCB = checkBox("ChangeExecCB", q("Ausf\xFChren bei \xC4n&derung"));
  SendAssignCB = checkBox("SendAssignCB", q("Senden auch ohne \xC4nderung"));
  InputExecCB = checkBox("InputExecCB", q("&Ausf\xFChren bei Eingabe"));
  InputExecCB->setToolTip(q(
      "Das Objektprogramm wird ausgef\xFChrt wenn der Zustand des Objekts am Bildschirm ver\xE4ndert wird"));
  auto* grid = new QGridLayout(panel_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(label("SWLb", q("Ausf\xFChrungsintervall:"), SWCB), 0, 0);
  grid->addWidget(SWCB, 0, 1);
  grid->addWidget(ReceiveExecCB, 0, 2);
  grid->addWidget(ChangeExecCB, 0, 3);
  grid->addWidget(SendAssignCB, 0, 4);
  grid->setColumnStretch(5, 1);
  // clicked follows the release of the mouse (and the space key).
  connect(ChangeExecCB, &QCheckBox::clicked, this, [this] { ChangeExecCBMouseUp(); });
  connect(InputExecCB, &QCheckBox::clicked, this, [this] { InputExecCBClick(); });
}

void TExecSettings::load(const model::TPSObj& obj) {
  SWCB->setEnabled(true);
  ReceiveExecCB->setEnabled(true);
  SendAssignCB->setEnabled(true);
  SWCB->setCurrentIndex(ExecTimeToIdx(obj.ExecTime));
  ReceiveExecCB->setChecked(obj.ExecEvent & kExecOnReceive);
  ChangeExecCB->setChecked(obj.ExecEvent & kExecOnChange);
  InputExecCB->setChecked(obj.ExecEvent & kExecOnInput);
  SendAssignCB->setChecked(obj.SendAssign);
  SendAssignCB->setVisible(obj.HdwTyp == 1);
}

void TExecSettings::typeEvaluated(const model::TPSObj& obj, const TypeEvaluation& e) {
  type_ = e.type;
  ReceiveExecCB->setEnabled(e.receiveEnabled);
  ReceiveExecCB->setVisible(obj.HdwTyp & 2);
  SendAssignCB->setVisible(obj.HdwTyp == 1);
  if (e.execOnInput) InputExecCB->setChecked(true);
}

void TExecSettings::store(model::TPSObj& obj) const {
  obj.ExecTime = static_cast<std::uint16_t>(IdxToExecTime(SWCB->currentIndex()));
  obj.ExecEvent =
      ExecEventOf(ReceiveExecCB->isChecked(), ChangeExecCB->isChecked(), InputExecCB->isChecked());
  obj.SendAssign = SendAssignCB->isChecked();
}

void TExecSettings::ChangeExecCBMouseUp() {
  if (ChangeExecCB->isChecked() && TakeChangeExecWarning()) port_.warning(kChangeExecWarning);
}

void TExecSettings::InputExecCBClick() {
  if (InputExecCB->isChecked() || type_ != "Knopf") return;
  if (!port_.askYesNo(kButtonInputQuestion)) InputExecCB->setChecked(true);
}

}  // namespace logic
