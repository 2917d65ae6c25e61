/*
 * Shows the module and address of an object's device and lets the user change the assignment. load
 * remembers the working copy, and the button works on that copy until the next load. A change runs
 * through a warning, a module choice if there is no device yet, and the device dialog; only after
 * that dialog is accepted is a new device attached and the project marked as changed.
 */
#include "configurator/logic/HardwarePanel.h"

#include "configurator/logic/DeviceF.h"
#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/SelectModuleF.h"
#include "configurator/logic/core/HardwareAssign.h"
#include "configurator/model/TextHelpers.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

THardwarePanel::THardwarePanel(model::Project& project, platform::UserPort& port)
    : project_(project), port_(port) {
  setObjectName("DevicePnl");
  setFrameShape(QFrame::StyledPanel);
  lbHardwareName = label("lbHardwareName", {});
  QFont bold = lbHardwareName->font();
  bold.setBold(true);
  lbHardwareName->setFont(bold);
  lbHardwareName->setStyleSheet("color: blue");
  lbHardwareAddr = label("lbHardwareAddr", {});
  btConnectToHdw = button("btConnectToHdw", q("Hardwarezuordnung \xE4ndern"));
  btConnectToHdw->hide();
  setLayout(row({column({label("lbHardwareCap", "Hardware-Modul"), lbHardwareName}),
                 column({label("lbAddrCap", "Adresse"), lbHardwareAddr}), nullptr, btConnectToHdw}));
  // The two modal dialogs run through replaceable functions; false means cancelled.
  ExecSelectModule = [](TfmSelectModule& d) { return d.exec() == QDialog::Accepted; };
  ExecDevice = [](TfmDevice& d) { return d.exec() == QDialog::Accepted; };
  connect(btConnectToHdw, &QPushButton::clicked, this, &THardwarePanel::btConnectToHdwClick);
}

void THardwarePanel::showDevice(const model::TPSObj& o) {
  if (o.DeviceP) {
    lbHardwareName->setText(o.DeviceP->ModulP ? q(o.DeviceP->ModulP->Name) : QString());
    lbHardwareAddr->setText(q(o.DeviceP->AdrS));
  } else {
    lbHardwareName->setText(q(kNoHardware));
    lbHardwareAddr->clear();
  }
}

void THardwarePanel::load(ObjectWorkingCopy& copy) {
  // Only the address is kept, so the copy must outlive the use of the button.
  copy_ = &copy;
  warned_ = false;
  model::TPSObj& o = copy.work();
  btConnectToHdw->setVisible(OffersHardwareChange(o));
  // The device's location fills in only where the object's own is blank; a location already
  // entered stays.
  if (o.DeviceP && !o.DeviceP->Location.empty() && model::TrimBlanks(o.Location).empty())
    o.Location = o.DeviceP->Location;
  showDevice(o);
}

void THardwarePanel::typeEvaluated(ObjectWorkingCopy& copy, const TypeEvaluation& e, bool first) {
  // The first evaluation leaves the value type as it was loaded; later ones replace it, provided
  // there is a device and the evaluation supplies a type.
  if (!first && e.valueType && copy.work().DeviceP) copy.valueType() = *e.valueType;
}

void THardwarePanel::btConnectToHdwClick() {
  if (!copy_) return;
  model::TPSObj& work = copy_->work();
  model::TPSObj& obj = copy_->original();
  // Asked until the user once answers "Ja".
  if (!warned_) {
    if (!port_.askYesNo(work.DeviceP ? kChangeHardwareWarning : kNewHardwareWarning)) return;
    warned_ = true;
  }
  TfmDevice device(this);
  device.Port = &port_;
  // Holds a new device until AttachDevice takes it over. It stays empty when an existing device is
  // edited, which is how the code below tells the two cases apart.
  std::unique_ptr<model::TDevice> prepared;
  if (work.DeviceP) {
    device.CurModuleP = work.DeviceP->ModulP;
    device.CurDeviceP = work.DeviceP;
  } else {
    TfmSelectModule choice(project_, this);
    // Cancelling or choosing no module ends here, before a device is made.
    if (!ExecSelectModule(choice) || !choice.CurModule) return;
    prepared = PrepareDevice(obj, *choice.CurModule);
    device.CurModuleP = choice.CurModule;
    device.CurDeviceP = prepared.get();
  }
  if (!device.CurModuleP) return;
  device.CurObjP = &work;
  device.Init();
  if (!ExecDevice(device)) return;  // a device made for this dialog goes with it
  if (prepared) {
    AttachDevice(project_, obj, work, *device.CurModuleP, std::move(prepared));
  }
  // Written to the original at once, not when the object editor stores its copy, because the
  // assignment itself is already in effect.
  obj.HdwTyp = work.HdwTyp;
  // The value key typed in the dialog is the working copy's from now on.
  copy_->valueType() = work.DeviceP->ValueType;
  // A device is certain here: either the object had one or AttachDevice has just been given it for
  // this copy.
  project_.reportChanged(*work.DeviceP);
  project_.markChanged();
  showDevice(work);
}

void THardwarePanel::store(ObjectWorkingCopy& copy) {
  RenameSingleDeviceModule(project_, copy.work());
}

// The page comes back as its base type and belongs to the caller; project and port are held by
// reference and must outlive it.
ObjDefPageFactories::Factory HardwarePanelFactory() {
  return [](model::Project& p, platform::UserPort& port) -> std::unique_ptr<ObjDefPage> {
    return std::make_unique<THardwarePanel>(p, port);
  };
}

}  // namespace logic
