// Taking catalogue types over with ">>" in the module manager.
#include <gtest/gtest.h>

#include <QListView>
#include <QPushButton>
#include <QTest>

#include "configurator/hardware/core/CatalogModules.h"
#include "configurator/hardware/core/tests/CatalogFixture.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/hardware/ui/TModulAuswF.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/QtText.h"
#include "platform/qt/testing/WindowFixture.h"

namespace hardware {
namespace {

using platform::testing::ScriptedPort;

// A user's click on the list row with this text.
bool clickRow(QListView* v, const QString& text) {
  for (int i = 0; i < v->model()->rowCount(); ++i) {
    const QModelIndex idx = v->model()->index(i, 0);
    if (idx.data().toString() != text) continue;
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // view around it.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
    return true;
  }
  return false;
}

// Opens the module manager over catalogue files that SetUp writes. Names and yes/no answers are
// queued at the port before the click or key, because the prompts appear and are answered while
// that event is still being handled.
class GetModul : public platform::qt::harness::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    p.SystemList = "HM;FHZ;";
    model::LoadBuiltInTypes(p);
    p.setPrompt(&port);
    p.ProgramFolder = folder.path();
    // The row text joins the type and the description, here "HM-LC-Sw1-FM - Schaltaktor"; the
    // tests pick rows by exactly this text.
    folder.list("MOD6000.KVR", {"6000;6001;HM-LC-Sw1-FM;1;Schalter;Schaltaktor;A;6001;MOD_Schaltaktor;"});
    // A network module offered in the FHZ list (the generic list's table
    // rows are offered only through device-type files).
    folder.list("MOD2000.KVR",
                {"2000;2910;KS300;3;Wetter;Wetterstation;A;2910;;(0,Temperatur,Feuchte,Regen);",
                 "2000;1001;IP-Modul;2;IPModul;Netzwerkmodul;A;6999;;"});
    folder.write("Devices/MOD6001.FIL", "Rauch.dev;;\r\n");
    // A row from a device file is put together from manudescr and descr: "HM-Sec-SD-X -
    // Rauchmelder".
    folder.write(
        "Devices/Rauch.dev",
        R"({"hdwmodule":{"sysid":6000,"system":"6000","name":"Rauch","manudescr":"HM-Sec-SD-X",)"
        R"("descr":"Rauchmelder","devcnt":1,"modid":6521},"devices":[{"kind":2,"object":{"name":"Alarm"}}]})");
    folder.list("DEV6000.KVR", {"6001;ALL;U;1;0;x;2;1;2;0;SWITCH;STATE;1;2001;SWITCHSMALL;0"});
    // The three blocks of 2910 become three channels, whose name endings come from the list
    // (0,Temperatur,Feuchte,Regen) in MOD2000.KVR. Changing one of the two files means checking
    // the other.
    folder.list(
        "DEV2000.KVR",
        {"2910;3A;[<1>,N,2,1,(-40/80),0,51,151,0,,TEMP,0,0,,0];"
         "[<2>,N,2,0,(0/100),0,53,153,0,,HUM,0,0,,0];[<3>,N,2,1,(0/9999),0,55,155,0,,RAIN,0,0,,0]",
         "1001;2S;U;1;0;x;2;1;2;0;SWITCH;STATE;0;1000;;0;[<1>,U,1,0,x,2,1,2,0,SWITCH,STATE,0,1000,,0];"
         "[<2>,U,2,0,x,5,20,5,0,SSWITCH,STATE,0,1000,,0]"});
    // Built only after the lists are written, so that InitAll finds them.
    form = std::make_unique<TModulAuswF>(p, refs);
    form->InitAll();
    form->show();
    window = form.get();
    platform::qt::harness::processEvents();
    // Drops what opening the window may have shown, so that each test counts its own messages
    // only.
    port.clear();
  }
  void TearDown() override {
    // The window goes before the base fixture clears up around it.
    form.reset();
    WindowFixture::TearDown();
  }
  // Makes the row current and presses ">>". For a text that is not in the list the assertion ends
  // this helper before the click, but the calling test runs on.
  void take(const QString& row) {
    QListView* types = c<QListView>("ModulAuswLB");
    for (int i = 0; i < types->model()->rowCount(); ++i)
      if (types->model()->index(i, 0).data().toString() == row)
        types->setCurrentIndex(types->model()->index(i, 0));
    ASSERT_EQ(types->currentIndex().data().toString(), row);
    platform::qt::harness::mouseClick(c<QPushButton>("GetModulBtn"));
  }
  QStringList shownModules() {
    QListView* v = c<QListView>("Modulbox");
    QStringList out;
    for (int i = 0; i < v->model()->rowCount(); ++i) out << v->model()->index(i, 0).data().toString();
    return out;
  }

  testing::ProgramFolder folder;
  model::Project p;
  testing::FakeReferences refs;
  std::unique_ptr<TModulAuswF> form;
};

TEST_F(GetModul, NothingChosen) {
  // No row is current after opening, so the button has nothing to take over.
  platform::qt::harness::mouseClick(c<QPushButton>("GetModulBtn"));
  EXPECT_EQ(port.errors(), std::vector<std::string>{kNoEntrySelected});
}

TEST_F(GetModul, HomeMaticWarningIsAskedOnceAndNoCreatesNothing) {
  port.answer(false);
  take("HM-LC-Sw1-FM - Schaltaktor");
  EXPECT_EQ(port.textsOf(ScriptedPort::Shown::YesNo), std::vector<std::string>{kManualHomeMaticWarning});
  // Answering no ends the takeover before the name is asked for.
  EXPECT_TRUE(port.textsOf(ScriptedPort::Shown::Input).empty());
  EXPECT_EQ(p.ModulList.size(), 0u);
  port.type("Flurlicht");
  take("HM-LC-Sw1-FM - Schaltaktor");
  // The count stays at 1: the warning counts as asked although it was answered with no, and the
  // second attempt goes straight to the name.
  EXPECT_EQ(port.textsOf(ScriptedPort::Shown::YesNo).size(), 1u);
  EXPECT_EQ(port.textsOf(ScriptedPort::Shown::Input), std::vector<std::string>{kModuleNamePrompt});
  EXPECT_EQ(shownModules(), QStringList{"Flurlicht"});
  model::TPSModul* m = p.ModulList.find("Flurlicht");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->ModTyp, "HM-LC-Sw1-FM");
  EXPECT_EQ(m->EditPgm, "6001");
  ASSERT_EQ(m->DeviceList.size(), 1u);
  EXPECT_EQ(m->DeviceList[0]->DevNam, "Flurlicht");
  EXPECT_EQ(m->DeviceList[0]->ObjP->ObjTyp, "Schalter");
  EXPECT_EQ(m->DeviceList[0]->ObjP->SysVars, "Zeittabelle&4&1&0&1&;");
}

TEST_F(GetModul, EnterOnTheTypeListTakesTheTypeOver) {
  QListView* types = c<QListView>("ModulAuswLB");
  ASSERT_TRUE(clickRow(types, "IP-Modul - Netzwerkmodul"));
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    // Queued before the key, since the name prompt runs inside keyClick.
    port.type(key == Qt::Key_Return ? "IP1" : "IP2");
    QTest::keyClick(types, key);
  }
  EXPECT_EQ(shownModules(), (QStringList{"IP1", "IP2"}));
  // Enter takes the type over without closing the window.
  EXPECT_TRUE(form->isVisible());
  // The streamed text is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(port.errors().empty()) << port.errors().front();
}

TEST_F(GetModul, RefusedNamesAreAskedAgain) {
  // Occupies the name that the second answer then tries.
  testing::addModule(p, "Wetter", "");
  port.type("");
  port.type("Wetter");
  port.type("Garten");
  take("KS300 - Wetterstation");
  // Each refused answer gives one message and a new prompt: the empty text, then the existing
  // "Wetter"; "Garten" is the third and is accepted. That makes two errors and three prompts.
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kNoNameGiven, kNameExists}));
  EXPECT_EQ(port.textsOf(ScriptedPort::Shown::Input).size(), 3u);
  model::TPSModul* m = p.ModulList.find("Garten");
  ASSERT_NE(m, nullptr);
  // The weather station answers on one address for all its channels.
  ASSERT_EQ(m->DeviceList.size(), 3u);
  QStringList names;
  for (const auto& d : m->DeviceList) {
    EXPECT_EQ(d->AdrS, "WS71") << d->DevNam;
    // Device names are kept in code page 1252 and converted for comparison with Qt strings.
    names << platform::qt::fromCp1252(d->DevNam);
  }
  EXPECT_EQ(names, (QStringList{"GartenTemperatur", "GartenFeuchte", "GartenRegen"}));
}

// The address takes the lowest number not in use. With 1 and 2 taken and IP1 deleted, IP3 gets 1
// again; then 1 and 2 are both in use and IP4 gets 3.
TEST_F(GetModul, NetworkModulesGetTheNextFreeAddress) {
  port.type("IP1");
  take("IP-Modul - Netzwerkmodul");
  port.type("IP2");
  take("IP-Modul - Netzwerkmodul");
  EXPECT_EQ(p.ModulList.find("IP1")->AdrS, "CBS00001");
  EXPECT_EQ(p.ModulList.find("IP2")->AdrS, "CBS00002");
  // A freed number is given again; one in use never.
  model::DeleteModule(p, "IP1");
  port.type("IP3");
  take("IP-Modul - Netzwerkmodul");
  EXPECT_EQ(p.ModulList.find("IP3")->AdrS, "CBS00001");
  port.type("IP4");
  take("IP-Modul - Netzwerkmodul");
  EXPECT_EQ(p.ModulList.find("IP4")->AdrS, "CBS00003");
  EXPECT_EQ(p.ModulList.find("IP4")->DeviceList[1]->ObjP->ObjArt, 'U');
  EXPECT_TRUE(port.errors().empty()) << port.errors().front();
}

TEST_F(GetModul, DeviceTypeFileEntryNeedsNoWarning) {
  int refreshed = 0;
  form->setObjectListRefresh([&] { ++refreshed; });
  port.type("Rauch");
  take("HM-Sec-SD-X - Rauchmelder");
  EXPECT_EQ(refreshed, 1);  // the settings window lists the new objects
  EXPECT_TRUE(port.textsOf(ScriptedPort::Shown::YesNo).empty());
  EXPECT_EQ(shownModules(), QStringList{"Rauch"});
  ASSERT_EQ(p.ModulList.find("Rauch")->DeviceList.size(), 1u);
  EXPECT_EQ(p.ModulList.find("Rauch")->DeviceList[0]->CreateSource, 'J');
  // Cancelled: nothing added, nothing to refresh.
  take("HM-Sec-SD-X - Rauchmelder");
  // No name was queued for the second prompt, so it ends without a module and the counter stays at
  // 1.
  EXPECT_EQ(refreshed, 1);
}

}  // namespace
}  // namespace hardware
