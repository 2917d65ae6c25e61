// A module dialog's edits dropped: the module, its channels and objects as
// they were, references and list entries too; statements kept.
#include "configurator/hardware/core/ModuleEditSnapshot.h"

#include <gtest/gtest.h>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/model/Operations.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

// Changes every kind of value the dialog can touch between take and restore, then checks the
// project's lists as well as the module, because names are held in both.
TEST(ModuleEditSnapshot, RestoreUndoesRenamesAndFieldsButKeepsStatements) {
  platform::testing::ScriptedPort port;
  model::Project p;
  p.setPrompt(&port);
  model::TPSModul* m = testing::addModule(p, "Flur", "CCU", 2);
  model::TPSObj* caller = model::AddNewObject(p, "Schalter", true, true);
  // A statement of another object that names the module's object. The rename must rewrite it, and
  // restore must rewrite it back, or it would point to a name that no longer exists.
  caller->AnwList = {"-Flur_O0:=1"};
  model::TPSObj& o = *m->DeviceList[0]->ObjP;
  o.ObjDescr = "Licht";
  m->DeviceList[0]->AdrS = "LEQ0000001:1";

  ModuleEditSnapshot kept;
  // Must come before the first edit, as restore goes back to the state found here.
  kept.take(*m);
  ASSERT_TRUE(model::RenameObject(p, o, "Gang"));
  o.ObjDescr = "Gangbeleuchtung";
  o.Note = {"neu"};
  // Written after take and already using the new name. Restore keeps the statement but has to turn
  // "-Gang:=0" into "-Flur_O0:=0".
  o.AnwList = {"-Gang:=0"};  // written by the statement editor
  m->DeviceList[0]->AdrS = "LEQ;0100001:1";
  m->DeviceList[0]->Location = "Keller";
  m->DeviceList[0]->DevNam = "Gang";
  // The text in DevList is separate from DevNam, so both are changed here and both are checked
  // after restore.
  p.DevList.setText(static_cast<std::size_t>(p.DevList.indexOfObject(m->DeviceList[0].get())), "Gang");
  ASSERT_TRUE(RenameModuleIfFree(p, *m, "Gang", "Flur"));
  m->AdrS = "LEQ;0100001";
  ASSERT_EQ(caller->AnwList[0], "-Gang:=1");

  kept.restore(p, *m);
  EXPECT_EQ(o.ObjNam, "Flur_O0");
  EXPECT_GE(p.ObjList.indexOf("Flur_O0"), 0);
  EXPECT_LT(p.ObjList.indexOf("Gang"), 0);
  EXPECT_EQ(caller->AnwList[0], "-Flur_O0:=1");
  EXPECT_EQ(o.ObjDescr, "Licht");
  EXPECT_TRUE(o.Note.empty());
  EXPECT_EQ(o.AnwList, (std::vector<std::string>{"-Flur_O0:=0"}));
  // The object is still tied to the same device instance; restore works on the existing devices,
  // so pointers taken earlier stay valid.
  EXPECT_EQ(o.DeviceP, m->DeviceList[0].get());
  EXPECT_EQ(m->DeviceList[0]->AdrS, "LEQ0000001:1");
  EXPECT_EQ(m->DeviceList[0]->Location, "");
  EXPECT_EQ(m->DeviceList[0]->DevNam, "Flur_D0");
  EXPECT_GE(p.DevList.indexOf("Flur_D0"), 0);
  EXPECT_EQ(m->Name, "Flur");
  EXPECT_EQ(p.ModulList.find("Flur"), m);
  EXPECT_EQ(m->AdrS, "ADR-Flur");
  EXPECT_TRUE(port.shown().empty());
}

// A snapshot without a take must leave the module alone and not overwrite it with empty values.
TEST(ModuleEditSnapshot, NothingTakenRestoresNothing) {
  model::Project p;
  model::TPSModul* m = testing::addModule(p, "Flur", "CCU");
  ModuleEditSnapshot none;
  m->Name = "Anders";
  none.restore(p, *m);
  EXPECT_EQ(m->Name, "Anders");
}

}  // namespace
}  // namespace hardware
