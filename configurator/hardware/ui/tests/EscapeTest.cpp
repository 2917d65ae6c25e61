// Escape and the close box of every channel dialog leave the module, its
// channels and their objects as they were; OK stores.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "configurator/hardware/ui/TASensorFHZF.h"
#include "configurator/hardware/ui/TAnalogSensorF.h"
#include "configurator/hardware/ui/TBinAktorF.h"
#include "configurator/hardware/ui/TBinAktorFS20F.h"
#include "configurator/hardware/ui/TBinSensorF.h"
#include "configurator/hardware/ui/TBinSensorFS20F.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"

namespace hardware {
namespace {

using platform::qt::harness::processEvents;

// Each case builds a module with one channel, types new values into its dialog, leaves it in one
// of three ways and compares the model with what was there before. oneChannel must run first,
// because it stores the tag from which editAndLeave forms the typed name. check covers the two
// ways that discard, once per dialog type; the last test goes through OK, which shows that the
// same typing does reach the model.
enum class Leave { Escape, CloseBox, Ok };

class Escape : public testing::ActuatorFixture {
 protected:
  // A one-channel module, whose object names it, called from another
  // object's statement; every name ends in tag.
  model::TPSModul* oneChannel(int id, int sys, const std::string& tag) {
    tag_ = tag;
    model::TPSModul* m = module(id, "LEQ0000001", {"1"}, sys);
    m->Name = "Flur" + tag;
    // The list keeps a text of its own beside the module's Name; both must change, or the later
    // find by name misses the module.
    p.ModulList.setText(static_cast<std::size_t>(p.ModulList.indexOfObject(m)), m->Name);
    m->DeviceList[0]->ValueName = "Temperatur";
    m->DeviceList[0]->Location = "EG";
    model::TPSObj& o = obj(m, 0);
    EXPECT_TRUE(model::RenameObject(p, o, "Flurlicht" + tag));
    o.ObjDescr = "Licht";
    model::AddNewObject(p, "Schalter" + tag, true, true)->AnwList = {"-Flurlicht" + tag + ":=1"};
    // Cleared after the setup, so that a set flag after OK comes from the dialog.
    p.ProjectChanged = false;
    return m;
  }

  // Renames the object (its exit renames the module), changes description
  // and location, then leaves the dialog.
  template <class Dialog>
  void editAndLeave(model::TPSModul* m, Leave how) {
    std::unique_ptr<Dialog> dlg;
    show(dlg, m);
    auto* name = c<QLineEdit>("ObjNamEdt");
    name->setFocus(Qt::TabFocusReason);
    name->setText(QString::fromStdString("Gang" + tag_));
    // setText sends no editingFinished; moving the focus on is what ends the editing of the name
    // and lets its exit code run.
    c<QLineEdit>("ObjDescrEdt")->setFocus(Qt::TabFocusReason);
    processEvents();
    c<QLineEdit>("ObjDescrEdt")->setText(QStringLiteral("Gangbeleuchtung"));
    c<QLineEdit>("LocationEd")->setFocus(Qt::TabFocusReason);
    c<QLineEdit>("LocationEd")->setText(QStringLiteral("Keller"));
    // The key goes to the field still being edited, so Escape meets a location that was typed but
    // not yet left.
    if (how == Leave::Escape) QTest::keyClick(c<QLineEdit>("LocationEd"), Qt::Key_Escape);
    if (how == Leave::CloseBox) dlg->close();
    if (how == Leave::Ok) dlg->OKBtnClick();
    processEvents();
    EXPECT_FALSE(dlg->isVisible());
  }
  template <class Dialog>
  void check(int id, int sys, const std::string& dialog) {
    for (Leave how : {Leave::Escape, Leave::CloseBox}) {
      // All dialogs share one project, so every case needs names of its own: the first dialog uses
      // Flur1 and Flur2, the second Flur3 and Flur4.
      const std::string tag = std::to_string(++cases_);
      model::TPSModul* m = oneChannel(id, sys, tag);
      editAndLeave<Dialog>(m, how);
      SCOPED_TRACE(dialog + (how == Leave::Escape ? " Escape" : " close box"));
      EXPECT_EQ(m->Name, "Flur" + tag);
      EXPECT_EQ(p.ModulList.find("Flur" + tag), m);
      EXPECT_EQ(obj(m, 0).ObjNam, "Flurlicht" + tag);
      EXPECT_GE(p.ObjList.indexOf("Flurlicht" + tag), 0);
      EXPECT_LT(p.ObjList.indexOf("Gang" + tag), 0);
      // A rename also rewrites the statements that call the object, so a leftover one would show
      // here as -Gang1:=1.
      EXPECT_EQ(p.ObjList.find("Schalter" + tag)->AnwList[0], "-Flurlicht" + tag + ":=1");
      EXPECT_EQ(obj(m, 0).ObjDescr, "Licht");
      EXPECT_EQ(m->DeviceList[0]->Location, "EG");
    }
  }
  std::string tag_;
  int cases_ = 0;
};

TEST_F(Escape, EveryChannelDialogLeavesTheModuleAsItWas) {
  check<TBinSensorF>(6065, model::SysHomeMatic, "Taster- und Bin\xC3\xA4rsensoren");
  check<TBinAktorF>(6001, model::SysHomeMatic, "Aktoren");
  check<TAnalogSensorF>(6601, model::SysHomeMatic, "Sensoren HomeMatic");
  check<TASensorFHZF>(2750, model::SysFHZ, "Sensoren FHZ");
  check<TBinSensorFS20F>(2401, model::SysFHZ, "Schaltsensoren FS20");
  check<TBinAktorFS20F>(2001, model::SysFHZ, "Aktoren FS20");
}

TEST_F(Escape, OkStoresWhatWasTyped) {
  // The empty tag gives the plain names Flur, Flurlicht and Schalter.
  model::TPSModul* m = oneChannel(6001, model::SysHomeMatic, "");
  editAndLeave<TBinAktorF>(m, Leave::Ok);
  EXPECT_EQ(obj(m, 0).ObjNam, "Gang");
  EXPECT_EQ(m->Name, "Gang");
  EXPECT_EQ(p.ObjList.find("Schalter")->AnwList[0], "-Gang:=1");
  EXPECT_EQ(obj(m, 0).ObjDescr, "Gangbeleuchtung");
  EXPECT_EQ(m->DeviceList[0]->Location, "Keller");
  EXPECT_TRUE(p.ProjectChanged);
}

}  // namespace
}  // namespace hardware
