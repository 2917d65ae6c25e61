/*
 * Tests the hardware page of the object editor, where an object is connected to a module by way of
 * a device. A click on btConnectToHdw first asks a warning through the port, then runs the module
 * choice and the device dialog, both replaced here by scripts. A device reaches the object only if
 * the device dialog ends with OK; the object, its module and the project's lists must then agree.
 * OK in the editor itself takes over what is left, such as the value key, the reset time and the
 * module's name.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "configurator/logic/DeviceF.h"
#include "configurator/logic/HardwarePanel.h"
#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/SelectModuleF.h"
#include "configurator/logic/core/HardwareAssign.h"
#include "configurator/logic/tests/DialogFixture.h"

namespace logic::testing {
namespace {

using platform::qt::harness::processEvents;
using platform::qt::harness::typeInto;

// Keeps one module, "Aktor1", ready for all tests, and scripts the two dialogs through
// chosenModule and onDevice.
class HardwarePanel : public DialogFixture {
 public:
  void SetUp() override {
    DialogFixture::SetUp();
    // Questions from the project go to the same scripted port as those from the windows, so
    // port.texts() holds them all.
    project->setPrompt(&port);
    module = addModule("Aktor1", "KEQ0000001");
  }
  // The module points to itself through ModulP, which is set before the list takes ownership. The
  // returned pointer does not own the module and is valid as long as it stays in ModulList.
  model::TPSModul* addModule(const char* name, const char* adr) {
    auto m = std::make_unique<model::TPSModul>();
    m->ModulP = m.get();
    m->Name = name;
    m->AdrS = adr;
    m->SysID = 6000;
    m->HdwInterf = "CCU1";
    return project->ModulList.add(name, std::move(m));
  }
  TObjDefF& open(const char* name) {
    // Destroys an earlier window before a new one is built on the same project.
    form.reset();
    ObjDefPageFactories pages;
    pages.hardware = HardwarePanelFactory();
    form = std::make_unique<TObjDefF>(*project, port, pages);
    form->AktObj = &Obj(*project, name);
    form->SetViewAndVisuIdx(0, -2, -2);
    show(form);
    form->pages()->setCurrentIndex(0);
    processEvents();
    panel = form->findChild<THardwarePanel*>("DevicePnl");
    // Chooses the module by its exact name and confirms. If the name is not in the list, the
    // dialog's own selection stays.
    panel->ExecSelectModule = [this](TfmSelectModule& d) {
      d.show();
      processEvents();
      auto* list = d.findChild<QListWidget*>("lbModules");
      const QList<QListWidgetItem*> found = list->findItems(q(chosenModule), Qt::MatchExactly);
      if (!found.isEmpty()) list->setCurrentItem(found.front());
      d.btOKClick();
      return true;
    };
    // With no script set the dialog counts as cancelled. The counter still goes up, so a test can
    // tell a cancelled dialog from a warning answered with "no".
    panel->ExecDevice = [this](TfmDevice& d) {
      d.show();
      processEvents();
      ++deviceDialogs;
      if (!onDevice) return false;
      return onDevice(d);
    };
    return *form;
  }
  // Looks in the given dialog, because window still points to the editor while these dialogs run.
  // A missing control is reported by name but still returned as null.
  template <class T>
  static T* in(QWidget& d, const char* name) {
    T* w = d.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  std::unique_ptr<TObjDefF> form;
  THardwarePanel* panel = nullptr;
  model::TPSModul* module = nullptr;
  std::string chosenModule = "Aktor1";
  std::function<bool(TfmDevice&)> onDevice;
  int deviceDialogs = 0;
};

TEST_F(HardwarePanel, AssignsAModuleOnlyWhenTheDeviceDialogEndsWithOk) {
  open("Flurlicht");
  EXPECT_EQ(label("lbHardwareName"), "Objekt ohne Hardware");
  EXPECT_TRUE(c<QWidget>("btConnectToHdw")->isVisible());
  // "Nein" stops, and the next click asks again.
  port.answer(false);
  click("btConnectToHdw");
  port.answer(true);
  click("btConnectToHdw");  // the device dialog cancelled
  EXPECT_EQ(port.texts(), (std::vector<std::string>{kNewHardwareWarning, kNewHardwareWarning}));
  // Two clicks but one dialog: the first click ended at the warning.
  EXPECT_EQ(deviceDialogs, 1);
  model::TPSObj& o = Obj(*project, "Flurlicht");
  // Cancelling must leave no trace in the object, in the module's count and device list, or in the
  // project's DevList.
  EXPECT_EQ(o.DeviceP, nullptr);
  EXPECT_EQ(module->CntDev, 0);
  EXPECT_TRUE(module->DeviceList.empty());
  EXPECT_EQ(project->DevList.indexOf("Flurlicht"), -1);
  // Answered "Ja" once: no more question; the bus chosen in this OK counts.
  // A HomeMatic module's new device starts at its own bus; a channel that
  // is no number is refused at its field.
  onDevice = [&](TfmDevice& d) {
    EXPECT_EQ(in<QComboBox>(d, "cbBusType")->currentText(), "BidCoS-RF");
    EXPECT_TRUE(in<QLineEdit>(d, "edChannel")->isVisible());
    in<QLineEdit>(d, "edChannel")->setText("vier");
    in<QLineEdit>(d, "edValueKey")->setText("STATE");
    d.btOKClick();
    // The refusal comes from the dialog's OK and must name the rejected text. The object has no
    // device yet, so the script can correct the channel and press OK again in the same dialog.
    EXPECT_EQ(port.errors(),
              (std::vector<std::string>{
                  "Ung\xFCltiger Kanal \"vier\": erwartet wird die Kanalnummer in Ziffern (z.B. 4)"}));
    EXPECT_EQ(o.DeviceP, nullptr);
    in<QLineEdit>(d, "edChannel")->setText("3");
    in<QLineEdit>(d, "edValueKey")->setText("STATE");
    d.btOKClick();
    return true;
  };
  click("btConnectToHdw");
  EXPECT_EQ(port.texts().size(), 3u);  // the warnings and the channel's refusal
  ASSERT_NE(o.DeviceP, nullptr);
  // The address is made of the module's address, a colon and the channel: KEQ0000001 and 3.
  EXPECT_EQ(o.DeviceP->AdrS, "KEQ0000001:3");
  EXPECT_EQ(o.DeviceP->BusTyp, model::BusBidCoSRF);
  EXPECT_EQ(module->CntDev, 1);
  EXPECT_EQ(label("lbHardwareName"), "Aktor1");
  EXPECT_EQ(label("lbHardwareAddr"), "KEQ0000001:3");
  // OK of the editor: the single-device module takes the object's name.
  click("OKBtn");
  EXPECT_EQ(o.DeviceP->ValueType, "STATE");
  EXPECT_EQ(module->Name, "Flurlicht");
  // The list key has to change along with the name, and must still lead to the same module object.
  EXPECT_EQ(project->ModulList.find("Flurlicht"), module);
}

TEST_F(HardwarePanel, ChangingADeviceWarnsWithItsOwnText) {
  // A first device made elsewhere; another module has the object's name.
  model::TPSObj& o = Obj(*project, "Dielenlicht");
  // PrepareDevice makes a device that the caller still owns and can fill in. AttachDevice takes it
  // over, so from then on it is reached through o.DeviceP.
  auto dev = PrepareDevice(o, *module);
  dev->BusTyp = model::BusBidCoSRF;
  dev->AdrS = "KEQ0000001:2";
  model::TPSObj work;
  AttachDevice(*project, o, work, *module, std::move(dev));
  addModule("Dielenlicht", "KEQ0000002");
  o.DeviceP->Location = "Keller";
  open("Dielenlicht");
  EXPECT_EQ(label("lbHardwareAddr"), "KEQ0000001:2");
  EXPECT_EQ(c<QLineEdit>("edLocation")->text(), "Keller");  // the device's location for an object without one
  onDevice = [&](TfmDevice& d) {
    EXPECT_EQ(in<QComboBox>(d, "cbBusType")->currentText(), "BidCoS-RF");
    EXPECT_EQ(in<QLineEdit>(d, "edChannel")->text(), "2");
    EXPECT_EQ(in<QLabel>(d, "LbInterfName")->text(), "CCU1");
    in<QComboBox>(d, "cbBusType")->setCurrentIndex(4);  // "IP"
    d.btOKClick();
    return true;
  };
  port.answer(false);
  click("btConnectToHdw");
  EXPECT_EQ(deviceDialogs, 0);
  port.answer(true);
  click("btConnectToHdw");
  EXPECT_EQ(port.texts(), (std::vector<std::string>{kChangeHardwareWarning, kChangeHardwareWarning}));
  // Entry 4 stands for bus type 1000, which has no channel, so the address loses its ":2".
  EXPECT_EQ(o.DeviceP->BusTyp, 1000);
  EXPECT_EQ(o.DeviceP->AdrS, "KEQ0000001");
  // Changing a device must not count it a second time at its module.
  EXPECT_EQ(module->CntDev, 1);
  click("OKBtn");
  EXPECT_EQ(module->Name, "Aktor1");  // module keys stay unique
}

TEST_F(HardwarePanel, TheValueKeyFollowsTheTypeThroughTheEditor) {
  model::TPSObj& o = Obj(*project, "Tuer");
  auto dev = PrepareDevice(o, *module);
  dev->BusTyp = model::BusBidCoSRF;
  // Pairs of object type and value key, joined by &. For the type "Schalter" the key is PRESS, so
  // the STATE set below has to be replaced once that type is chosen and confirmed.
  dev->MultiMode = "Schalter=PRESS&Default=STATE";
  dev->ValueType = "STATE";
  model::TPSObj work;
  AttachDevice(*project, o, work, *module, std::move(dev));
  o.HdwTyp = 2;
  open("Tuer");
  ASSERT_TRUE(select("ObjTypBox", "Schalter"));
  // Choosing the type fills in a reset time of 3, which OK then stores in AllVal.
  EXPECT_EQ(c<QLineEdit>("SpecialActionEd")->text(), "3");
  click("OKBtn");
  EXPECT_EQ(o.ObjTyp, "Schalter");
  EXPECT_EQ(o.DeviceP->ValueType, "PRESS");
  EXPECT_EQ(o.AllVal, 3);
}

// A reset time that is no number is said at its field on OK; the window
// stays open and the object keeps its time until a number is given.
TEST_F(HardwarePanel, AResetTimeThatIsNoNumberIsRefusedOnOk) {
  model::TPSObj& o = Obj(*project, "Tuer");
  auto dev = PrepareDevice(o, *module);
  dev->BusTyp = model::BusBidCoSRF;
  dev->ValueType = "STATE";
  model::TPSObj work;
  AttachDevice(*project, o, work, *module, std::move(dev));
  o.HdwTyp = 2;
  open("Tuer");
  ASSERT_TRUE(select("ObjTypBox", "Schalter"));
  auto* field = c<QLineEdit>("SpecialActionEd");
  // Read after the type has been chosen, so that a difference could come only from the refused OK.
  const double before = o.AllVal;
  field->setText("abc");
  click("OKBtn");
  EXPECT_EQ(port.errors(), std::vector<std::string>{kResetTimeNotNumberMsg});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(o.AllVal, before);
  // The window is still the same one, so correcting the field and pressing OK again is enough to
  // store 5 and close it.
  field->setText("5");
  click("OKBtn");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(o.AllVal, 5);
}

}  // namespace
}  // namespace logic::testing
