// The FHZ list rules, the address rule, the channels' interface check, the
// unit values read through the library and the BidCoS service panel.
#include "configurator/hardware/core/FhzInterfaces.h"

#include <gtest/gtest.h>

#include "configurator/hardware/core/FhzPrograms.h"
#include "configurator/hardware/core/PcPrograms.h"
#include "configurator/hardware/core/tests/FakeCommLib.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using Shown = platform::testing::ScriptedPort::Shown;
using Texts = std::vector<std::string>;

// Shows each entry as name and type in list order, for example "LAN/2000", so one comparison
// covers order and kind.
std::vector<std::string> names(const model::Project& p) {
  std::vector<std::string> out;
  for (const auto& e : p.FhzIfList) out.push_back(e.text + "/" + std::to_string(e.obj->IType));
  return out;
}

// For the PC kind a leading "tty" longer than three characters is replaced by "COM" and a bare
// number gets "COM" in front. Paths under /dev/ keep their case, whereas LAN serial numbers are
// put in capitals.
TEST(FhzAddress, TheFieldRuleAndTheComRuleOfTheArguments) {
  struct Case {
    const char* typed;
    int kind;
    const char* shown;
  } cases[] = {
      {"tty5", FhzInputPC, "COM5"},
      {"3", FhzInputPC, "COM3"},
      {"tty12345678", FhzInputPC, "COM12345678"},
      {"tty1234567890", FhzInputPC, "COM12345678"},  // eight characters after TTY
      {"com9", FhzInputPC, "COM9"},
      {"tty", FhzInputPC, "COMTTY"},                 // not longer than three characters
      {"/dev/ttyACM0", FhzInputPC, "/dev/ttyACM0"},  // a device path as typed
      {" /dev/pts/3 ", FhzInputPC, "/dev/pts/3"},
      {"ab12cd", FhzInputLan, "AB12CD"},
      {"192.168.1.9", FhzInputWLAN, "192.168.1.9"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeFhzAddress(c.typed, c.kind), c.shown) << c.typed;

  // Accepted are "COM" followed by digits and paths with a name below /dev/. The value ends up as
  // a program argument, so blanks, "..", extra text and a leading hyphen are refused.
  for (const char* good : {"COM1", "COM12345678", "/dev/ttyUSB0", "/dev/serial/by-id/usb-FHZ"})
    EXPECT_TRUE(ValidComPort(good)) << good;
  for (const char* bad : {"", "COM", "COMX", "COM1;rm", "/dev/", "/dev/../etc/passwd", "/dev/tty USB",
                          "ttyS0", "-oProxyCommand"})
    EXPECT_FALSE(ValidComPort(bad)) << bad;
  EXPECT_STREQ(FhzAddressLabel(0), "Seriennummer");
  EXPECT_STREQ(FhzAddressLabel(1), "COM-Port (z.B. COM9)");
  EXPECT_STREQ(FhzAddressLabel(2), "IP-Adresse");
}

// Walks one list through its whole life, so each step relies on the entries left by the one
// before. An index of -1 adds an entry, any other index edits the entry there.
TEST(FhzList, ThreeAtMostOneOnAComPortAndTheLanUnitFirst) {
  model::Project p;
  FhzListEditor list(p);
  EXPECT_EQ(list.confirm({"WLAN", " 10.0.0.7 ", FhzInputWLAN}, -1), FhzListEditor::Outcome::Done);
  // The blanks around the typed address are gone; the port follows from the kind, 12001 here and
  // 12000 for the LAN unit.
  EXPECT_EQ(p.FhzIfList[0].obj->IPAdr, "10.0.0.7");
  EXPECT_EQ(p.FhzIfList[0].obj->IPPort, 12001);
  EXPECT_FALSE(list.pcKindTaken());
  list.confirm({"LAN", "4711", FhzInputLan}, -1);
  // The FHZ 2000 entry added behind the WLAN one moves to the first place.
  EXPECT_EQ(names(p), (Texts{"LAN/2000", "WLAN/2002"}));
  EXPECT_EQ(p.FhzIfList[0].obj->IPPort, 12000);
  EXPECT_EQ(p.FhzIfList[0].obj->SysID, 2000);
  EXPECT_EQ(p.FhzLanIfCount, 1);
  EXPECT_EQ(p.FhzOtherIfCount, 1);
  EXPECT_FALSE(list.full());
  // Names are compared without regard to case, so "lan" collides with "LAN" and the list keeps its
  // two entries.
  EXPECT_EQ(list.confirm({"lan", "1", FhzInputPC}, -1), FhzListEditor::Outcome::Duplicate);
  EXPECT_EQ(p.FhzIfList.size(), 2u);
  // The first FHZ 1000/1300 entered: the program started next gets its port.
  p.Einst.ComPort = "";
  list.confirm({"USB", "COM7", FhzInputPC}, -1);
  EXPECT_EQ(p.Einst.ComPort, "COM7");
  EXPECT_TRUE(list.full());
  EXPECT_TRUE(list.pcKindTaken());
  EXPECT_FALSE(list.pcKindTaken(2));  // the entry itself may keep its kind
  // Editing the PC entry has to carry its new port into the settings as well, or the program would
  // be started with the old one.
  list.confirm({"USB", "/dev/ttyUSB3", FhzInputPC}, 2);
  EXPECT_EQ(p.Einst.ComPort, "/dev/ttyUSB3");
  EXPECT_TRUE(FhzTypeExists(p, 2000));
  EXPECT_TRUE(FhzTypeExists(p, 2001));
  EXPECT_FALSE(FhzTypeExists(p, 1999));

  // Renaming to another entry's name is refused; to its own name (other
  // case) is fine.
  EXPECT_EQ(list.confirm({"WLAN", "4711", FhzInputLan}, 0), FhzListEditor::Outcome::Duplicate);
  EXPECT_EQ(list.confirm({"Lan", "4711", FhzInputLan}, 0), FhzListEditor::Outcome::Done);
  // remove returns the index to select next: the entry before the removed one, 0 while entries
  // remain after removing the first, and -1 for an empty list.
  EXPECT_EQ(list.remove(2), 1);  // the one before it
  EXPECT_FALSE(list.full());
  EXPECT_EQ(list.remove(0), 0);
  EXPECT_EQ(list.remove(0), -1);
  EXPECT_TRUE(p.FhzIfList.empty());
  EXPECT_FALSE(FhzTypeExists(p, 2000));
}

// Supplies a project with an empty interface list and helpers that add interfaces and channels.
// The editor lives as long as the test, because the renames it collects are handed to the check.
class Assignment : public ::testing::Test {
 protected:
  void SetUp() override { p.setPrompt(&port); }
  void fhz(const std::string& name, const std::string& address, int kind = FhzInputLan) {
    list.confirm({name, address, kind}, -1);
  }
  // Appends a channel and creates the module on first use; sysId therefore counts only for the
  // first channel of a module. The channels are held by pointer, so the returned references stay
  // valid when more are added.
  model::TDevice& channel(const std::string& module, const std::string& interf, const std::string& adrS,
                          int hdwTyp = 1, int sysId = 2000) {
    model::TPSModul* m = p.ModulList.find(module);
    if (!m) {
      auto owned = std::make_unique<model::TPSModul>();
      owned->Name = module;
      owned->SysID = static_cast<std::uint16_t>(sysId);
      m = p.ModulList.add(module, std::move(owned));
    }
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = module + "_" + std::to_string(m->DeviceList.size() + 1);
    d->HdwTyp = hdwTyp;
    d->HdwInterf = interf;
    d->AdrS = adrS;
    m->DeviceList.push_back(std::move(d));
    return *m->DeviceList.back();
  }
  model::Project p;
  platform::testing::ScriptedPort port;
  // Has to follow p, which it is built from.
  FhzListEditor list{p};
};

// ALT and WEG are missing interfaces, each asked about once although ALT is used by two FS20
// channels. FHZ-B is known from the renames, so its channels follow to FHZ-C without a question. A
// channel with HdwTyp 2 and one of system 6000 stay untouched.
TEST_F(Assignment, AMoveIsAskedOncePerMissingInterfaceAndRenamesAreCarried) {
  fhz("FHZ-A", "AAAA");
  fhz("FHZ-B", "BBBB", FhzInputWLAN);
  model::TDevice& gone1 = channel("Licht", "ALT", "ABC123:1A2B");
  model::TDevice& gone2 = channel("Licht", "ALT", "1A2C");
  model::TDevice& other = channel("Tor", "WEG", "XY:0101");
  model::TDevice& noPrefix = channel("Tor", "FHZ-B", "0102");
  model::TDevice& wrongPrefix = channel("Tor", "FHZ-B", "ZZZZ:0103");
  model::TDevice& notFs20 = channel("Heizung", "ALT", "ZZ:01", 2);
  model::TDevice& otherSystem = channel("Dimmer", "ALT", "ZZ:01", 1, 6000);
  // The rename comes after the channels were made, so they still hold "FHZ-B" when the check runs.
  list.confirm({"FHZ-C", "BBBB", FhzInputWLAN}, 1);  // FHZ-B renamed
  // Answers are used up in the order of the questions, which follows the modules: Licht with ALT
  // first, then Tor with WEG.
  port.answer(true);                                 // ALT: move
  port.answer(false);                                // WEG: leave
  CheckFhzInterfaceAssignment(p, port, list.renames());

  EXPECT_EQ(
      port.textsOf(Shown::YesNo),
      (Texts{
          "Das Interface ALT in Objekt Licht_1 wurde nicht gefunden, es wird in allen Objekten in denen es "
          "verwendet wird durch das Interface FHZ-A ersetzt.\rSollen die Kan\xE4le umgestellt werden?",
          "Das Interface WEG in Objekt Tor_1 wurde nicht gefunden, es wird in allen Objekten in denen es "
          "verwendet wird durch das Interface FHZ-A ersetzt.\rSollen die Kan\xE4le umgestellt werden?"}));
  // The part before the colon is exchanged for the address of the first interface: "ABC123:1A2B"
  // becomes "AAAA:1A2B". "1A2C" had no such part and gets one.
  EXPECT_EQ(gone1.AdrS, "AAAA:1A2B");
  EXPECT_EQ(gone1.HdwInterf, "FHZ-A");
  EXPECT_EQ(gone2.AdrS, "AAAA:1A2C");
  EXPECT_EQ(other.AdrS, "XY:0101");
  EXPECT_EQ(other.HdwInterf, "WEG");
  EXPECT_EQ(noPrefix.HdwInterf, "FHZ-C");
  // The same holds after a rename: "0102" gains the prefix "BBBB:" and in "ZZZZ:0103" the foreign
  // prefix is replaced.
  EXPECT_EQ(noPrefix.AdrS, "BBBB:0102");
  EXPECT_EQ(wrongPrefix.AdrS, "BBBB:0103");
  EXPECT_EQ(notFs20.HdwInterf, "ALT");
  EXPECT_EQ(otherSystem.AdrS, "ZZ:01");
  EXPECT_EQ(
      port.textsOf(Shown::Information),
      (Texts{"Durch \xC4nderungen an den FHZ-Schnittstellen wurde einem oder mehreren FS20-Modulen eine "
             "andere FHZ-Schnittstelle zugeordnet."}));
}

TEST_F(Assignment, WithOneInterfaceAChannelWithoutOneGetsItQuietly) {
  fhz("FHZ-A", "AAAA");
  // HdwTyp 3 is assigned as well, unlike the 2 in the test above.
  model::TDevice& bare = channel("Licht", "", "0101", 3);
  model::TDevice& empty = channel("Licht", "", "");
  CheckFhzInterfaceAssignment(p, port);
  EXPECT_EQ(bare.HdwInterf, "FHZ-A");
  EXPECT_EQ(bare.AdrS, "AAAA:0101");
  EXPECT_EQ(empty.HdwInterf, "");  // nothing to assign
  EXPECT_TRUE(port.shown().empty());
  port.clear();
  // The list is emptied directly, so that a channel with an unknown interface meets a project
  // without any; there is nothing to move to and no question may appear.
  p.FhzIfList.clear();
  channel("Tor", "WEG", "XY:1");
  CheckFhzInterfaceAssignment(p, port);  // no interfaces: nothing to do
  EXPECT_TRUE(port.shown().empty());
}

// The value is the second field of the bracketed reply. A comma inside quotes does not separate,
// so the second case still gives 17. A serial that is no number counts as read but is shown empty,
// and an empty list gives code 0.
TEST(FhzUnitValues, FhtCodeAndSerialFromTheSecondFieldOfTheReply) {
  struct Case {
    const char* fht;
    const char* serial;
    int fhtResult;
    int code;
    bool serialRead;
    const char* serialShown;
  } cases[] = {
      {"[1,42]", "[1,305419896]", 0, 42, true, "305419896"},
      {"[\"a,b\",17]", "[1,x]", 0, 17, true, ""},
      {"[]", "[]", 0, 0, true, ""},
      {"[1,zz]", "", -1, 0, false, ""},
  };
  for (const Case& c : cases) {
    model::Project p;
    p.Einst.IPTaskR = "127.0.0.5";
    testing::FakeCommLib lib;
    platform::testing::ScriptedPort port;
    lib.valueTexts = {{"FHTCODE", c.fht}, {"SERIALNO", c.serial}};
    // One result for each of the two reads. With -1 the fake library returns an empty text, so the
    // last case fails through the result and "zz" is never looked at.
    lib.results["GetValue"] = {c.fhtResult, c.fhtResult};
    FhzPrograms programs(p, lib, port);
    const FhzUnitValues v = programs.readUnit("COM5");
    EXPECT_EQ(v.fhtCode, c.code) << c.fht;
    EXPECT_EQ(v.serialRead, c.serialRead) << c.fht;
    EXPECT_EQ(v.serial, c.serialShown) << c.fht;
    // Both values are requested even if the first read fails, and both requests go to the address
    // in IPTaskR.
    EXPECT_EQ(lib.callsOf("GetValue"),
              (Texts{"COM5 FHTCODE 127.0.0.5 12001", "COM5 SERIALNO 127.0.0.5 12001"}));
  }
}

// Two addresses are kept apart: the start arguments and the FHT code use the engine's address,
// while the interface count is asked from the gateway at port 12000. Different IPs for the two
// make a mix-up visible in the recorded calls.
TEST(FhzPrograms, ArgumentVectorsAndTheOneHostOfEachProgram) {
  model::Project p;
  p.ProgramFolder = "/opt/orv";
  p.Einst.IPTaskR = "10.1.1.1";
  p.Einst.PortTaskR = 2110;
  p.Einst.ComPort = "COM5";
  p.Einst.IPFHZGatewayCCU = "10.2.2.2";
  testing::FakeCommLib lib;
  platform::testing::ScriptedPort port;
  FhzPrograms programs(p, lib, port);
  EXPECT_EQ(programs.title(FhzProgram::Fhz2000), "/opt/orv/Fhz2000Link");
  EXPECT_EQ(programs.arguments(FhzProgram::Fhz2000), (Texts{"10.1.1.1:2110"}));
  EXPECT_EQ(programs.arguments(FhzProgram::Fhz1xxx), (Texts{"COM5", "10.1.1.1:2110"}));
  // A fresh home: no engine address yet, the engine of this PC.
  p.Einst.IPTaskR = " ";
  EXPECT_EQ(programs.arguments(FhzProgram::Fhz1xxx), (Texts{"COM5", "127.0.0.1:2110"}));
  p.Einst.IPTaskR = "10.1.1.1";
  // The count returned by Command is put into the message; 0 has a text of its own.
  lib.results["Command"] = {3, 0};
  programs.connectionCheck();
  programs.connectionCheck();
  // 0 counts as written; the negative result makes writeFhtCode return false and show the error
  // listed last below.
  lib.results["SetValue"] = {0, -1};
  EXPECT_TRUE(programs.writeFhtCode("COM5", 12));
  EXPECT_FALSE(programs.writeFhtCode("COM5", 12));
  EXPECT_EQ(lib.callsOf("Command"), (Texts{"IFCOUNT 10.2.2.2 12000", "IFCOUNT 10.2.2.2 12000"}));
  EXPECT_EQ(lib.callsOf("SetValue"),
            (Texts{"COM5 FHTCODE 12 2 10.1.1.1 12001", "COM5 FHTCODE 12 2 10.1.1.1 12001"}));
  EXPECT_EQ(port.texts(), (Texts{"3 FHZ2000-Schnittstellen sind an der externen Zentrale angemeldet",
                                 "Keine FHZ2000 ist momentan an der externen Zentrale angemeldet",
                                 "Fehler beim Setzen des FHT-Codes"}));
  // The engine on the central unit: no start.
  p.Einst.TaskRInCent = true;
  EXPECT_FALSE(programs.StartFHZ2000Service());
  // A COM port that is no port: refused before anything is started.
  p.Einst.ComPort = "COM5 --x";
  // Drops the messages of the earlier steps, so the count below covers this start alone.
  port.clear();
  EXPECT_FALSE(programs.StartFHZ1xxxService());
  ASSERT_EQ(port.errors().size(), 2u);
  EXPECT_EQ(port.errors()[1], kFhzStartError);
  EXPECT_EQ(programs.panel1xxx.text, "nicht aktiv");
}

// The script lists the states that successive queries return. The panel text and its buttons
// follow the queried state, and a refused start or stop adds a warning.
TEST(BidCosPanel, FollowsTheServiceAndWarnsOnFailures) {
  model::Project p;
  platform::testing::ScriptedPort port;
  platform::FakeServiceManager services;
  auto& s = services.services[kBidCosService];
  s.script = {platform::ServiceState::Stopped};
  PcPrograms pc(p, port, &services);
  pc.ShowBidCosState();
  EXPECT_EQ(pc.bidcos.text, "nicht aktiv");
  EXPECT_TRUE(pc.bidcos.startEnabled);
  s.script = {platform::ServiceState::StartPending, platform::ServiceState::Running};
  // The read position is reset together with the script, so that the new states are read from the
  // beginning.
  s.next = 0;
  pc.startBidCos();
  // The first query gives StartPending, so "aktiv" shows that the start goes on asking until the
  // service runs.
  EXPECT_EQ(pc.bidcos.text, "aktiv");
  EXPECT_EQ(pc.bidcos.colour, PanelColour::Lime);
  EXPECT_FALSE(pc.bidcos.startEnabled);
  EXPECT_TRUE(pc.bidcos.stopEnabled);
  s.refuseStop = true;
  pc.stopBidCos();
  EXPECT_EQ(pc.bidcos.text, "aktiv");  // the state of the last refresh
  s.refuseStop = false;
  s.script = {platform::ServiceState::StopPending, platform::ServiceState::Stopped};
  s.next = 0;
  pc.stopBidCos();
  EXPECT_EQ(pc.bidcos.text, "nicht aktiv");
  s.refuseStart = true;
  pc.startBidCos();
  // s refers to the entry erased here and must not be used after this line.
  services.services.erase(kBidCosService);  // not installed: the query fails
  pc.ShowBidCosState();
  EXPECT_EQ(pc.bidcos.text, "nicht aktiv");
  // Just the refused stop and the refused start have warned; the failed query shows "nicht aktiv"
  // without a message.
  EXPECT_EQ(port.warnings(),
            (Texts{"Fehler beim Beenden des BidCoS-Services", "Fehler beim Starten des BidCoS-Services"}));

  p.Einst.HardwareDisabled = true;
  pc.hardwareOffReleased();
  pc.hardwareOffReleased();
  // Two releases in a row add a single warning to the two from before.
  EXPECT_EQ(port.warnings().size(), 3u);
  EXPECT_EQ(port.warnings().back(), kHardwareOffWarning);
}

}  // namespace
}  // namespace hardware
