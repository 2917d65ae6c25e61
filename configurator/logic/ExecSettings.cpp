/*
 * Keeps an object's execution settings as plain values and mirrors them into controls that are
 * made only when panel() is first called. load and typeEvaluated record their values first and
 * touch the panel only if it exists; panel() then replays both in that order. store reads the
 * controls rather than the recorded values, so the user's edits count. The input box stands apart:
 * it exists from construction and is set directly.
 */
#include "configurator/logic/ExecSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"
#include "platform/qt/MeasuredControls.h"

namespace logic {

using namespace platform::qt;

TExecSettings::TExecSettings(platform::UserPort& port, QObject* parent) : QObject(parent), port_(port) {
  InputExecCB = named(new MeasuredCheckBox(q("&Ausf\xFChren bei Eingabe")), "InputExecCB");
  InputExecCB->setToolTip(q(
      "Das Objektprogramm wird ausgef\xFChrt, wenn der Zustand des Objekts am Bildschirm ver\xE4ndert wird"));
  connect(InputExecCB, &QCheckBox::clicked, this, [this] { InputExecCBClick(); });
}

// A panel that was placed in a page has a parent, which deletes it; one without a parent is still
// owned here. If the page went first, the QPointer is already null.
TExecSettings::~TExecSettings() {
  if (panel_ && !panel_->parent()) delete panel_;
}

QWidget* TExecSettings::panel() {
  if (panel_) return panel_;
  panel_ = named(new QWidget, "ExecPn");
  SWCB = named(new QComboBox, "SWCB");
  for (const std::string& e : ExecIntervalEntries()) SWCB->addItem(q(e));
  SWCB->setToolTip(q("Das Objektprogramm wird im hier angegebenen Intervall ausgef\xFChrt"));
  ReceiveExecCB = named(new MeasuredCheckBox(q("Ausf\xFChren bei Em&pfang")), "ReceiveExecCB");
  ChangeExecCB = named(new MeasuredCheckBox(q("Ausf\xFChren bei \xC4n&derung")), "ChangeExecCB");
  SendAssignCB = named(new MeasuredCheckBox(q("Senden auch ohne \xC4nderung")), "SendAssignCB");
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
  // The order matters: applyLoaded enables the receive box unconditionally, and applyEvaluated
  // then sets it by the type.
  if (loaded_) applyLoaded();
  if (evaluated_) applyEvaluated();
  return panel_;
}

void TExecSettings::applyLoaded() {
  SWCB->setEnabled(true);
  ReceiveExecCB->setEnabled(true);
  SendAssignCB->setEnabled(true);
  SWCB->setCurrentIndex(interval_);
  ReceiveExecCB->setChecked(events_ & kExecOnReceive);
  ChangeExecCB->setChecked(events_ & kExecOnChange);
  SendAssignCB->setChecked(sendAssign_);
  SendAssignCB->setVisible(sendShown_);
}

void TExecSettings::applyEvaluated() {
  ReceiveExecCB->setEnabled(receiveEnabled_);
  ReceiveExecCB->setVisible(receiveShown_);
  SendAssignCB->setVisible(sendShown_);
}

void TExecSettings::load(const model::TPSObj& obj) {
  // As the interval box takes it: an index outside its entries keeps the one before.
  const int i = ExecTimeToIdx(obj.ExecTime);
  // -1 passes too and leaves the interval box without a selection.
  if (i >= -1 && i < static_cast<int>(ExecIntervalEntries().size())) interval_ = i;
  events_ = obj.ExecEvent;
  sendAssign_ = obj.SendAssign;
  sendShown_ = obj.HdwTyp == 1;
  loaded_ = true;
  InputExecCB->setChecked(obj.ExecEvent & kExecOnInput);
  if (panel_) applyLoaded();
}

void TExecSettings::typeEvaluated(const model::TPSObj& obj, const TypeEvaluation& e) {
  type_ = e.type;
  receiveEnabled_ = e.receiveEnabled;
  // A bit test here, an equality for the send box: HdwTyp 3 shows the receive box but not the send
  // box, HdwTyp 1 the reverse.
  receiveShown_ = obj.HdwTyp & 2;
  sendShown_ = obj.HdwTyp == 1;
  evaluated_ = true;
  if (panel_) applyEvaluated();
  // This only ever sets the check, it never clears one. setChecked does not emit clicked, so no
  // question comes up.
  if (e.execOnInput) InputExecCB->setChecked(true);
}

void TExecSettings::store(model::TPSObj& obj) {
  panel();
  obj.ExecTime = static_cast<std::uint16_t>(IdxToExecTime(SWCB->currentIndex()));
  obj.ExecEvent =
      ExecEventOf(ReceiveExecCB->isChecked(), ChangeExecCB->isChecked(), InputExecCB->isChecked());
  obj.SendAssign = SendAssignCB->isChecked();
}

void TExecSettings::ChangeExecCBMouseUp() {
  // TakeChangeExecWarning is reached only when the box has just been checked; unchecking leaves it
  // alone.
  if (ChangeExecCB->isChecked() && TakeChangeExecWarning()) port_.warning(kChangeExecWarning);
}

void TExecSettings::InputExecCBClick() {
  if (InputExecCB->isChecked() || type_ != "Knopf") return;
  // A "no" puts the check back, again without a clicked signal, so the question does not repeat
  // itself.
  if (!port_.askYesNo(kButtonInputQuestion)) InputExecCB->setChecked(true);
}

}  // namespace logic
