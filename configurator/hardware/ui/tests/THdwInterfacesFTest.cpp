// The hardware window offscreen, driven by its controls' names.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <sstream>

#include "configurator/hardware/core/tests/FakeCommLib.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "configurator/hardware/ui/THdwInterfacesF.h"
#include "platform/SettingsStore.h"
#include "platform/qt/QtText.h"
#include "platform/qt/testing/WindowFixture.h"

namespace hardware {
namespace {

using Strings = std::vector<std::string>;
using Shown = platform::testing::ScriptedPort::Shown;
using platform::qt::fromCp1252;
using platform::qt::toCp1252;

// A file that cannot be opened yields an empty string, so a settings file that was not written
// shows up as a failed search in the caller.
std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Project, scripted prompts and a fake communication library stand behind a real window. A test
// first prepares the project, then calls open, works the controls by their object names, and
// finally looks at the project, the prompts, the recorded library calls or the files written.
class HdwInterfaces : public platform::qt::harness::WindowFixture {
 protected:
  // These are the stored settings the window starts from. IPAdrOwn stays empty here, so a test
  // that needs a stored own address sets it before open.
  void SetUp() override {
    WindowFixture::SetUp();
    p.SystemList = "HM;FHZ;";
    p.setPrompt(&port);
    p.Einst.CentTypeName = "CCU2";
    p.Einst.IPTaskR = "192.168.1.20";
    p.Einst.PortTaskR = 2110;
    p.Einst.PortOwn = 3101;
    p.Einst.kavaMaxTemp = 24.5;
    p.Einst.kavaMinTemp = 17;
    p.Einst.kavamaxManTempDuration = 90;
  }
  void TearDown() override {
    // The window works on the project and the port, so it goes before the base class takes its own
    // things down.
    form.reset();
    WindowFixture::TearDown();
  }
  // Kept apart from SetUp so that a test can still change the project before the window reads it.
  // The addresses are set before show, and the lambda holds its own copy because the parameter is
  // gone once open returns.
  void open(std::vector<std::string> local = {"192.168.1.5"}) {
    form = std::make_unique<THdwInterfacesF>(p, port, lib);
    form->setLocalAddresses([local] { return local; });
    window = form.get();
    form->show();
    platform::qt::harness::processEvents();
  }
  // Picks an entry as a user would. QComboBox emits activated only on user action, not from
  // setCurrentIndex, so the signal is sent by hand. A failed ASSERT leaves just this helper, and
  // the calling test runs on.
  void choose(const char* combo, const QString& item) {
    QComboBox* cb = c<QComboBox>(combo);
    const int i = cb->findText(item);
    ASSERT_GE(i, 0) << item.toStdString();
    cb->setCurrentIndex(i);
    emit cb->activated(i);
  }
  // QLineEdit::setText does not emit editingFinished, so a test that depends on leaving the field
  // must emit that itself.
  void type(const char* field, const QString& text) { c<QLineEdit>(field)->setText(text); }
  void click(const char* buttonName) { c<QPushButton>(buttonName)->click(); }
  model::THdwInterface& gateway(const std::string& name, int iType, int sysId) {
    return testing::AddGateway(p, name, iType, sysId);
  }
  // Requires exactly one entry of this text, so a missing or doubled gateway fails here and the
  // selection is left as it was.
  void select(const QString& entry) {
    QListWidget* lb = c<QListWidget>("InterfLB");
    const auto found = lb->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    lb->setCurrentItem(found[0]);
  }

  // The form is declared after the project and the library it is given, so it is also destroyed
  // before them.
  model::Project p;
  testing::FakeCommLib lib;
  std::unique_ptr<THdwInterfacesF> form;
};

TEST_F(HdwInterfaces, OpensWithItsPagesAndTitle) {
  open();
  expectSound(form.get());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Hardware   -   Zentrale und Gateways"));
  QTabWidget* pages = c<QTabWidget>("PageControl");
  QStringList shown;
  // Hidden tabs stay in the QTabWidget and are counted, so they have to be skipped to get what the
  // user sees.
  for (int i = 0; i < pages->count(); ++i)
    if (pages->isTabVisible(i)) shown << pages->tabText(i);
  EXPECT_EQ(shown, (QStringList{"Zentrale", "Gateways", "eigene IP"}));  // the others come with their parts
  EXPECT_EQ(c<QLineEdit>("CentIPEd")->text(), "192.168.1.20");
  // The fields use a decimal comma: the stored 24.5 is shown as "24,5".
  EXPECT_EQ(c<QLineEdit>("kvarMaxTempEd")->text(), "24,5");
  EXPECT_EQ(c<QComboBox>("CentTypeCB")->currentText(), "CCU2");
  EXPECT_EQ(c<QComboBox>("CentTypeCB")->count(), 6);
  EXPECT_EQ(form->centTypeCount(), 4);
  QStringList kinds;
  for (int i = 0; i < c<QComboBox>("InterfTypCB")->count(); ++i)
    kinds << c<QComboBox>("InterfTypCB")->itemText(i);
  EXPECT_EQ(kinds, (QStringList{"CCU", "Philips Hue", "Osram Lightify", "EnOcean"}));
  // Cancelling reads alike in every panel.
  EXPECT_EQ(c<QPushButton>("EditCancelBt")->text(), "&Abbrechen");
  EXPECT_EQ(c<QPushButton>("APICancelBt")->text(), "Abbrechen");
  // The only local address, no own one stored: checked and saved.
  EXPECT_EQ(p.Einst.IPAdrOwn, "192.168.1.5");
  EXPECT_NE(fileText(platform::settingsRoot() + "k-varenta/INITALL.ini").find("192.168.1.5"),
            std::string::npos);
}

TEST_F(HdwInterfaces, CentralTypesSetTheEnginePlaceAndThePaths) {
  // Set before the window opens, since this is the path expected when the type is PC. The other
  // types bring fixed paths of their own.
  p.Einst.SysLibDAT = "/home/nutzer/daten/";
  open();
  struct Case {
    QString type;
    bool onCentral;
    QString path;
    bool enabled;
  };
  // PC stands last, so the loop passes it once and the warning count after the loop can be exactly
  // one. For TK-Box and CCU1 the path is fixed and its panel disabled.
  const Case cases[] = {
      {"TK-Box", true, "/var/datadisk/", false}, {"k-varenta", true, "/media/pi/", true},
      {"CCU1", true, "/var/datadisk/", false},   {"CCU2", true, "/media/sd-mmcblk0/", true},
      {"CCU3/RM", true, "/media/usb0/", true},   {"PC", false, "/home/nutzer/daten/", true}};
  for (const Case& k : cases) {
    choose("CentTypeCB", k.type);
    SCOPED_TRACE(k.type.toStdString());
    EXPECT_EQ(p.Einst.TaskRInCent, k.onCentral);
    EXPECT_EQ(c<QLineEdit>("edPathHistory")->text(), k.path);
    EXPECT_EQ(c<QLineEdit>("edPathWritefile")->text(), k.path);
    EXPECT_EQ(c<QWidget>("pnFile")->isEnabled(), k.enabled);
    EXPECT_EQ(c<QWidget>("CentPn")->isVisible(), k.onCentral);
    EXPECT_EQ(p.Einst.CentTypeName, toCp1252(k.type));
  }
  EXPECT_EQ(port.warnings().size(), 1u);  // the PC warning once per window life
  // Leaves PC and comes back to it, which would raise a second warning if the window did not
  // remember the first.
  choose("CentTypeCB", "CCU2");
  choose("CentTypeCB", "PC");
  EXPECT_EQ(port.warnings().size(), 1u);
}

TEST_F(HdwInterfaces, SwitchingToPCAndBackRestoresTheCentralsAddress) {
  open();
  type("CentIPEd", "10.1.1.7");
  emit c<QLineEdit>("CentIPEd")->editingFinished();
  choose("CentTypeCB", "PC");
  EXPECT_EQ(c<QLineEdit>("CentIPEd")->text(), "192.168.1.5");
  choose("CentTypeCB", "CCU2");
  EXPECT_EQ(c<QLineEdit>("CentIPEd")->text(), "10.1.1.7");
}

TEST_F(HdwInterfaces, OkStoresTheConnectionAndWritesTheSettingsFiles) {
  // With two local addresses and none stored, neither is checked beforehand. Otherwise the check
  // on the second one below would be refused, as in OnlyOneOwnAddressMayBeChecked.
  open({"192.168.1.5", "10.0.0.5"});
  type("CentIPEd", "10.1.1.7");
  type("CentPortEd", "2112");
  type("kvarMinTempEd", "16,5");
  QListWidget* ips = c<QListWidget>("HostIPs");
  ips->item(1)->setCheckState(Qt::Checked);
  // The own address is stored as soon as it is checked, before OK is pressed.
  EXPECT_EQ(p.Einst.IPAdrOwn, "10.0.0.5");
  type("IPPortOwnEd", "3105");
  click("OKBt");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(p.Einst.IPCentr, "10.1.1.7");
  EXPECT_EQ(p.Einst.PortTaskR, 2112);
  EXPECT_EQ(p.Einst.kavaMinTemp, 16.5);
  EXPECT_EQ(p.Einst.PortOwn, 3105);
  // The central's address goes to one file, while the own address and port go to the other, so
  // each is searched for in its own place.
  const std::string connection = fileText(platform::settingsRoot() + "central/CONNECTION.ini");
  EXPECT_NE(connection.find("10.1.1.7"), std::string::npos) << connection;
  const std::string init = fileText(platform::settingsRoot() + "k-varenta/INITALL.ini");
  EXPECT_NE(init.find("10.0.0.5"), std::string::npos) << init;
  EXPECT_NE(init.find("3105"), std::string::npos) << init;
}

// With the engine on this PC a central's address typed into the central's
// field is the central's alone: the engine keeps this PC's address, so its
// program file names the central to register at.
TEST_F(HdwInterfaces, InPcModeATypedCentralLeavesTheEngineOnThisPc) {
  open();
  choose("CentTypeCB", "PC");
  // Makes sure the switch has put this PC's address into the field. Only then does the typed
  // address show that the two are kept apart.
  ASSERT_EQ(c<QLineEdit>("CentIPEd")->text(), "192.168.1.5");
  type("CentIPEd", "10.1.1.7");
  click("OKBt");
  EXPECT_EQ(p.Einst.IPCentr, "10.1.1.7");
  EXPECT_EQ(p.Einst.IPTaskR, "192.168.1.5");
  EXPECT_FALSE(p.Einst.TaskRInCent);
  // Shown again, the field holds the central, and OK keeps both.
  form->show();
  platform::qt::harness::processEvents();
  EXPECT_EQ(c<QLineEdit>("CentIPEd")->text(), "10.1.1.7");
  click("OKBt");
  EXPECT_EQ(p.Einst.IPCentr, "10.1.1.7");
  EXPECT_EQ(p.Einst.IPTaskR, "192.168.1.5");
}

TEST_F(HdwInterfaces, BadFieldsKeepTheWindowOpenOnTheirPage) {
  open();
  struct Case {
    const char* field;
    QString text;
    const char* page;
    std::string message;
  };
  // Each row names a field, a bad text, the page that must come to the front and the message. The
  // duration fails once for not being a whole number and once for lying far above 1440.
  const Case cases[] = {
      {"CentPortEd", "21x", "CentPg", "Ung\xFCltige Portangabe"},
      {"IPPortOwnEd", "", "OwnIPPg", "Ung\xFCltige Portangabe"},
      {"kvarMaxTempEd", "warm", "CentPg", "Ung\xFCltiges Zahlenformat: maximale Temperatur"},
      {"kvarManTempDurationEd", "1,5", "CentPg",
       "Ung\xFCltiges Zahlenformat: max. Dauer manuelle Temp. (0 bis 1440 Minuten)"},
      {"kvarManTempDurationEd", "99999999", "CentPg",
       "Ung\xFCltiges Zahlenformat: max. Dauer manuelle Temp. (0 bis 1440 Minuten)"}};
  for (const Case& k : cases) {
    port.clear();
    const QString old = c<QLineEdit>(k.field)->text();
    // Goes to another page first, so that the page checked below has been brought up by the
    // refusal.
    c<QTabWidget>("PageControl")->setCurrentIndex(1);
    type(k.field, k.text);
    // OK and closing the window go through the same checks. Each attempt reports once, which is
    // why two equal messages are expected after the loop.
    for (int how = 0; how < 2; ++how) {
      if (how == 0)
        click("OKBt");
      else
        form->close();
      EXPECT_TRUE(form->isVisible()) << k.field;
      EXPECT_EQ(c<QTabWidget>("PageControl")->currentWidget()->objectName(), k.page);
    }
    EXPECT_EQ(port.errors(), Strings(2, k.message));
    // Puts the good text back, so that the next row fails on its own field alone and the close at
    // the end can succeed.
    type(k.field, old);
  }
  // None of the refused texts may have reached the project, so the values from SetUp still stand.
  EXPECT_EQ(p.Einst.PortOwn, 3101);
  EXPECT_EQ(p.Einst.kavaMaxTemp, 24.5);
  EXPECT_EQ(p.Einst.kavamaxManTempDuration, 90);
  form->close();
  EXPECT_FALSE(form->isVisible());
}

TEST_F(HdwInterfaces, OnlyOneOwnAddressMayBeChecked) {
  p.Einst.IPAdrOwn = "192.168.1.5";
  open({"192.168.1.5", "10.0.0.5", "10.0.0.6"});
  QListWidget* ips = c<QListWidget>("HostIPs");
  // The stored address has the first entry checked already, so this second check is refused: the
  // mark is taken back and the first entry stays.
  ips->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(port.errors(), Strings{"Es darf nur eine IP-Adresse ausgew\xE4hlt werden !"});
  EXPECT_EQ(ips->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(ips->item(2)->checkState(), Qt::Unchecked);
  EXPECT_EQ(p.Einst.IPAdrOwn, "192.168.1.5");
}

TEST_F(HdwInterfaces, CentralConnectionTestShowsTheSerialOrTheError) {
  open();
  // The results are used up in order: the first click gets 1 and reports the serial number, the
  // second gets -1 and reports the error.
  lib.results["ReadSerialNumber"] = {1, -1};
  click("TestCentConnectBt");
  click("TestCentConnectBt");
  EXPECT_EQ(port.textsOf(Shown::Information), Strings{"Verbindung hergestellt mit Zentrale SN0001"});
  EXPECT_EQ(port.errors(), Strings{"Fehler bei Verbindungsaufbau mit Zentrale - Abbruch"});
  // The address is the one stored as IPTaskR in SetUp, since the field was not touched.
  EXPECT_EQ(lib.callsOf("ReadSerialNumber")[0], "0 192.168.1.20 3456");
}

TEST_F(HdwInterfaces, NewGatewayWithABadPortGets2110AndRenamesReachTheModules) {
  // This gateway starts with HdwAddr filled in. Editing it later shows the hint about an existing
  // registration, while the new entry gets the hint for a first one.
  gateway("A", model::ITypeHue, model::SysPhilipsHue).HdwAddr = "0123456789abcdef0123456789abcdef";
  auto m = std::make_unique<model::TPSModul>();
  m->HdwInterf = "A";
  auto d = std::make_unique<model::TDevice>();
  // Device addresses carry the gateway's name before the colon. A rename has to replace that part
  // and keep the number: "A:3" becomes "B:3".
  d->AdrS = "A:3";
  m->DeviceList.push_back(std::move(d));
  m->CntDev = 1;
  // The list takes ownership of the module. The reference stays usable because the list keeps the
  // object, and it lets the test see what the rename did.
  model::TPSModul& lamp = *p.ModulList.add("Lampe", std::move(m));
  open();
  c<QTabWidget>("PageControl")->setCurrentWidget(c<QWidget>("InterfacePg"));

  click("EditBt");
  EXPECT_EQ(port.errors(), Strings{"Kein Eintrag ausgew\xE4hlt"});
  click("NewBt");
  EXPECT_TRUE(c<QGroupBox>("EditPn")->isVisible());
  // While an entry is being edited the list is locked, so the selection cannot move away from
  // under the panel.
  EXPECT_FALSE(c<QListWidget>("InterfLB")->isEnabled());
  EXPECT_EQ(c<QLabel>("lbHueHints")->text(),
            QStringLiteral("Zum Anmelden den Knopf an der Hue Bridge drücken, dann den Knopf \"Anmelden\""));
  type("InterfNameEd", "Haus");
  type("InterfIPEd", "10.0.0.9");
  // Passes through the Hue kind on the way, so that the layout is also checked with that kind's
  // controls showing.
  choose("InterfTypCB", "Philips Hue");
  expectSound(form.get());
  choose("InterfTypCB", "CCU");
  EXPECT_EQ(c<QLineEdit>("InterfPortEd")->text(), "2110");
  // A bad port in this panel is not refused as on the other pages: the entry is stored with 2110
  // instead.
  type("InterfPortEd", "abc");
  click("EditOkBt");
  // Ends the test here if the entry is missing, because the next lines index the list at 1.
  ASSERT_EQ(p.HdwIfList.size(), 2u);
  EXPECT_EQ(p.HdwIfList[1].obj->IPPort, 2110);
  EXPECT_EQ(p.HdwIfList[1].obj->IType, model::ITypeCCU);
  EXPECT_FALSE(c<QGroupBox>("EditPn")->isVisible());

  select("A");
  click("EditBt");
  EXPECT_EQ(c<QComboBox>("InterfTypCB")->currentText(), "Philips Hue");
  EXPECT_EQ(
      c<QLabel>("lbHueHints")->text(),
      QStringLiteral("Es existiert schon eine eine Anmeldung an der Hue Bridge. Um die Anmeldung zu erneuern "
                     "den Knopf an der Hue Bridge und dann den Knopf \"Anmelden\"drücken."));
  EXPECT_EQ(c<QLineEdit>("edAPIKey")->echoMode(), QLineEdit::Password);
  // The name belongs to the entry added above, so OK is refused and the panel stays open for the
  // next name.
  type("InterfNameEd", "Haus");
  click("EditOkBt");
  EXPECT_EQ(port.errors().back(), "Dieser Eintrag existiert schon");
  type("InterfNameEd", "B");
  click("EditOkBt");
  EXPECT_EQ(lamp.HdwInterf, "B");
  EXPECT_EQ(lamp.DeviceList[0]->AdrS, "B:3");
  EXPECT_EQ(c<QListWidget>("InterfLB")->item(0)->text(), "B");

  // The answer has to be queued before the click, because the question is asked while the click is
  // being handled.
  port.answer(false);
  select("B");
  click("DeleteBt");
  // The lamp is counted under the new name, so the count of 1 also shows that the rename reached
  // the module.
  EXPECT_EQ(port.textsOf(Shown::YesNo),
            Strings{"Das Gateway B wird von 1 Modulen verwendet, soll es trotzdem gel\xF6scht werden?"});
  EXPECT_EQ(p.HdwIfList.size(), 2u);
}

TEST_F(HdwInterfaces, EnOceanLearnModeShowsForEnOceanGatewaysOnly) {
  gateway("Haus", model::ITypeCCU, model::SysHomeMatic);
  gateway("Eno", model::ITypeEnOcean, model::SysEnOcean).IPPort = 14000;
  // The learn mode call hands the gateway this address together with port 3101 from SetUp, so it
  // must be stored before the window opens.
  p.Einst.IPAdrOwn = "192.168.1.5";
  open();
  c<QTabWidget>("PageControl")->setCurrentWidget(c<QWidget>("InterfacePg"));
  select("Haus");
  EXPECT_FALSE(c<QPushButton>("btEnoConfig")->isVisible());
  select("Eno");
  EXPECT_TRUE(c<QPushButton>("btEnoConfig")->isVisible());
  click("btEnoConfig");
  // The gateway's address and its port 14000 come first, then the own address and port, at which
  // the gateway can reach the engine.
  EXPECT_EQ(lib.callsOf("EnoGatewayConfig"), Strings{"10.0.0.9:14000 192.168.1.5:3101 1"});
  // The connection test of an EnOcean gateway goes through Command with ALIVE, not through
  // ReadSerialNumber as for the central.
  click("TestConnectBt");
  EXPECT_EQ(lib.callsOf("Command"), Strings{"ALIVE 10.0.0.9 14000"});
}

}  // namespace
}  // namespace hardware
