// Modules built from device-type files and for gateway lights.
#include <gtest/gtest.h>

#include <fstream>

#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/hardware/core/tests/CatalogFixture.h"
#include "configurator/hardware/core/tests/ModuleListing.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using platform::testing::ScriptedPort;

// Two channels: a number sensor with variables and a switch with a picture.
const char* const kWeather =
    "// Wetterstation mit Relais\n"
    R"({"hdwmodule":{"sysid":6000,"name":"Wetter","manudescr":"HM-WDS","descr":"Wetterstation",)"
    "\n"
    R"("pict":"MOD_Wetter","bustype":2001,"modid":6100,"devcnt":2,"addrtype":1,"editpgm":"6601"},)"
    "\n"
    R"("specvars":"1","devices":[)"
    "\n"
    R"({"channel":"1","devcode":51,"kind":2,"method":"M1","states":"S1","hdwreq":1,"valkey":"TEMPERATURE",)"
    R"("multimode":"Zahl=TEMPERATURE","valname":"Temperatur",)"
    "\n"
    R"("vars":[{"name":"Min","type":"float","start":"0","vthw":"150","vcode":"51","valuekey":"MIN"},)"
    R"({"name":"Alarm","type":"bool","start":"0","vkey":"ALARM","valuekey":"AL","range":"0-1"}],)"
    "\n"
    R"("object":{"name":"Temp","descr":"Temperatur","kind":"F","dc":1,"range":[-40,80],"hdwkind":151,)"
    R"("valcode":151,"unit":"C","type":"TempSensor"}},)"
    "\n"
    R"({"channel":"2","oc":"3","kind":1,"valkey":"STATE",)"
    R"("object":{"name":"Relais","descr":"Schaltrelais","kind":"U","defvisu":"SWITCHSMALL","hdwkind":2,)"
    R"("sendall":"1","exe":2,"editpgm":"x"}})"
    "\n]}\n";

// Splits the text at its newlines and hands the lines to the scrambler. A final newline adds no
// empty last line, because the loop ends once the position reaches the size; a last line without
// newline is taken up to the end of the text.
std::string scrambled(const std::string& plain) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < plain.size()) {
    std::size_t nl = plain.find('\n', at);
    lines.push_back(plain.substr(at, nl - at));
    at = nl == std::string::npos ? plain.size() : nl + 1;
  }
  return testing::scrambledList(lines, 55);
}

// Gives each test a fresh project with the built-in types and a program folder holding the same
// device-type file twice, plain and scrambled. Tests script the port for the questions they expect
// and then look at the project's lists.
class DevTypeModules : public ::testing::Test {
 protected:
  // The port has to be set before a build, as name questions and error messages go through it.
  // Files written later by a test land in the same folder.
  void SetUp() override {
    p.setPrompt(&port);
    model::LoadBuiltInTypes(p);
    p.ProgramFolder = folder.path();
    folder.write("Devices/Wetter.dev", kWeather);
    folder.write("Devices/WetterK.dev", scrambled(kWeather));
  }
  // Joins the listings in list order, so a comparison also catches modules made in a different
  // order.
  std::string listAll() const {
    std::string s;
    for (const auto& e : p.ModulList) s += testing::listModule(*e.obj);
    return s;
  }
  testing::ProgramFolder folder;
  ScriptedPort port;
  model::Project p;
  // Members are initialised in the order of declaration, so the builder has to stay below the
  // project it is given.
  ModuleBuilder b{p};
};

// Read in binary mode so that line ends and the single-byte umlauts are compared exactly. A file
// that cannot be opened gives an empty text, which makes the comparison fail as soon as any module
// is listed.
std::string golden(const std::string& name) {
  std::ifstream in(ORV_SOURCE_DIR "/configurator/hardware/core/tests/golden/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(DevTypeModules, GoldenListingOfBothModes) {
  // Mode 1: an empty name and a taken one are refused before the name is new.
  model::TPSModul* taken = p.ModulList.add("Garten", std::make_unique<model::TPSModul>());
  // The name check needs a module that already bears the second typed name; it is taken out again
  // below so that the golden listing holds only built modules.
  taken->Name = "Garten";
  port.type("  ");
  port.type("Garten");
  port.type("Wetter");
  ASSERT_TRUE(b.CreateModuleFromDevFile(1, "Wetter.dev", -1, ""));
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kNoNameGiven, kNameExists}));
  p.ModulList.remove("Garten");
  // Mode 2 from the scrambled file, without and with the central's names.
  ASSERT_TRUE(b.CreateModuleFromDevFile(2, "WetterK.dev", -1, "NEQ123"));
  // The literals are split after \xFC and \xDF because the following "d" and "e" are hex digits
  // and would otherwise be read as part of the escape. The text names the device itself under
  // "@NEQ77" and its channels under "&NEQ77:1" and "&NEQ77:3".
  b.DeviceDataFromCent =
      "@NEQ77=Wetter\"S\xFC"
      "d=;&NEQ77:1=Au\xDF"
      "en Temp;&NEQ77:3=R;";
  ASSERT_TRUE(b.CreateModuleFromDevFile(2, "Wetter.dev", -1, "NEQ77"));
  // Still the two refused names from mode 1: the builds in mode 2 ask for no name and report
  // nothing.
  EXPECT_EQ(port.errors().size(), 2u);
  EXPECT_EQ(listAll(), golden("devfile_modules.txt"));
}

TEST_F(DevTypeModules, ScrambledAndPlainGiveTheSameModule) {
  ASSERT_TRUE(b.CreateModuleFromDevFile(2, "Wetter.dev", -1, "A1"));
  std::string plain = listAll();
  // In mode 2 the module is filed under "_A" plus the given serial, here "_AA1". It has to go
  // before the second build, which uses the same serial and must end up with the same names to
  // give an equal listing.
  model::DeleteModule(p, "_AA1");
  ASSERT_TRUE(b.CreateModuleFromDevFile(2, "WetterK.dev", -1, "A1"));
  EXPECT_EQ(listAll(), plain);
}

TEST_F(DevTypeModules, UnusableFilesAndNamesMakeNothing) {
  folder.write("Devices/Bad.dev", "@KVR999 - abc\r\n{}\r\n");
  folder.write("Devices/Leer.dev", "// nur Kommentar\n");
  folder.write("Secret.dev", kWeather);
  // A faulty header, a missing file, names that leave the Devices folder, a blank in the name and
  // an empty name all return false without any message. Secret.dev does exist one level up, so its
  // refusal comes from the name and not from a missing file.
  for (const char* name : {"Bad.dev", "Fehlt.dev", "../Secret.dev", "..", "Sub\\Secret.dev", "a b.dev", ""})
    EXPECT_FALSE(b.CreateModuleFromDevFile(2, name, -1, "X")) << name;
  // A file holding just a comment counts as success although no module results, so a true result
  // does not prove that a module exists.
  EXPECT_TRUE(b.CreateModuleFromDevFile(2, "Leer.dev", -1, "X"));
  EXPECT_EQ(p.ModulList.size(), 0u);
  EXPECT_TRUE(port.shown().empty());
  // Cancelling the name input makes nothing either.
  EXPECT_FALSE(b.CreateModuleFromDevFile(1, "Wetter.dev", -1, ""));
  EXPECT_EQ(p.ModulList.size(), 0u);
  // The objects are counted too, since a cancelled build must not leave any behind in the project.
  EXPECT_EQ(p.ObjList.size(), 0u);
}

// The file announces four channels but describes two, the second without an object name. One
// channel is made, so three faults are reported (4 - 1) and CntDev drops from 4 to 1, in step with
// DeviceList.
TEST_F(DevTypeModules, MissingElementsAreReportedAndTheCountLowered) {
  folder.write(
      "Devices/Kurz.dev",
      R"({"hdwmodule":{"sysid":20000,"devcnt":4,"modid":20001},"devices":[{"kind":1,"object":{"name":"Ein"}},)"
      R"({"kind":2,"object":{"descr":"ohne Namen"}}]})");
  ASSERT_TRUE(b.CreateModuleFromDevFile(2, "Kurz.dev", -1, "S1"));
  std::string fault = std::string(kObjectCreationFailed) + kJsonOrDeviceCountFault;
  // Round brackets are needed here: they build three copies of the text, one for each channel that
  // could not be made.
  EXPECT_EQ(port.errors(), std::vector<std::string>(3, fault));
  model::TPSModul* m = p.ModulList.find("_AS1");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->CntDev, 1);
  ASSERT_EQ(m->DeviceList.size(), 1u);
  EXPECT_EQ(m->DeviceList[0]->DevNam, "Ein");
  EXPECT_EQ(m->DeviceList[0]->ObjP->SysVars, "Zeittabelle&4&1&0&1&;");
}

// The quote after "offen" is left out, so the text breaks inside the second channel although the
// first is well formed. Unlike a missing element, this fails the whole build with a single message
// and leaves modules, devices and objects empty.
TEST_F(DevTypeModules, JsonFaultRemovesTheModuleWithWhatWasMade) {
  folder.write("Devices/Kaputt.dev",
               R"({"hdwmodule":{"sysid":20000,"devcnt":2},"devices":[{"kind":1,"object":{"name":"Eins"}},)"
               R"({"kind":1,"object":{"name":"Zwei","descr":"offen}}]})");
  EXPECT_FALSE(b.CreateModuleFromDevFile(2, "Kaputt.dev", -1, "K1"));
  EXPECT_EQ(port.errors(),
            (std::vector<std::string>{std::string(kObjectCreationFailed) + kJsonOrDeviceCountFault}));
  EXPECT_EQ(p.ModulList.size(), 0u);
  EXPECT_EQ(p.DevList.size(), 0u);
  EXPECT_EQ(p.ObjList.size(), 0u);
}

// The kept content goes by file name and is not compared with the disk: A2 still gets two channels
// after the file was rewritten to none. Reading WetterK.dev displaces it, so A4 sees the new text
// and has no channels.
TEST_F(DevTypeModules, TheLastFileReadIsKeptForTheRun) {
  ASSERT_TRUE(b.CreateModuleFromDevFile(2, "Wetter.dev", -1, "A1"));
  folder.write("Devices/Wetter.dev", R"({"hdwmodule":{"sysid":1,"devcnt":0}})");
  ASSERT_TRUE(b.CreateModuleFromDevFile(2, "Wetter.dev", -1, "A2"));
  EXPECT_EQ(p.ModulList.find("_AA2")->DeviceList.size(), 2u);
  // Another file replaces the kept one.
  ASSERT_TRUE(b.CreateModuleFromDevFile(2, "WetterK.dev", -1, "A3"));
  ASSERT_TRUE(b.CreateModuleFromDevFile(2, "Wetter.dev", -1, "A4"));
  EXPECT_EQ(p.ModulList.find("_AA4")->DeviceList.size(), 0u);
}

TEST_F(DevTypeModules, ModeOneGivesUpAfterNineHundredNinetyNineNames) {
  // Occupies the plain name and the numbers 1 to 999, a thousand names in all, so that no proposal
  // is left.
  for (int i = 0; i <= 999; ++i) {
    std::string n = "Wetter" + (i ? std::to_string(i) : std::string());
    p.ModulList.add(n, std::make_unique<model::TPSModul>())->Name = n;
  }
  EXPECT_FALSE(b.CreateModuleFromDevFile(1, "Wetter.dev", -1, ""));
  EXPECT_EQ(port.errors(), (std::vector<std::string>{
                               "Objekt kann nicht angelegt werden, zu viele Bezeichner \"Wetter\", bitte "
                               "vergeben Sie eigene Namen"}));
  // One name free: proposed.
  p.ModulList.remove("Wetter500");
  // With just one gap the search has to pass "Wetter" and 1 to 499 before it returns "Wetter500".
  std::string name;
  ASSERT_TRUE(FreeModuleName(p, "Wetter", name));
  EXPECT_EQ(name, "Wetter500");
}

// A light with one channel. Its object carries no name, as the name comes from the gateway, and
// its variables stand beside the module data instead of inside the channel.
const char* const kLight =
    R"({"hdwmodule":{"sysid":5000,"modid":5001,"devcnt":1,"pict":"MOD_Lampe","editpgm":"5001"},)"
    R"("vars":[{"name":"Hell","type":"int","start":"0","vcode":"12","vkey":"bri"},)"
    R"({"name":"An","type":"bool","start":"0","vkey":"on"}],)"
    R"("devices":[{"kind":1,"valkey":"bri","object":{"type":"Dimmer","kind":"I","range":[0,254],)"
    R"("hdwkind":1200,"hdwtype":1,"bitinfos":8}}]})";

// Adds two Hue bridges to the project. Their places in the list, 0 for "Bruecke" and 1 for "Neu",
// are the indexes the tests pass to AddHueLight.
class GatewayLights : public DevTypeModules {
 protected:
  void SetUp() override {
    // The base set-up comes first, as it supplies the port, the types and the folder this class
    // builds on.
    DevTypeModules::SetUp();
    auto hue = std::make_unique<model::THdwInterface>();
    hue->Name = "Bruecke";
    hue->IType = model::ITypeHue;
    hue->IPAdr = "10.0.0.5";
    p.HdwIfList.add("Bruecke", std::move(hue));
    auto other = std::make_unique<model::THdwInterface>();
    other->Name = "Neu";
    other->IType = model::ITypeHue;
    p.HdwIfList.add("Neu", std::move(other));
  }
};

// The two Hue lights share a name but differ in uniqueid, so they have to become two modules. The
// third light comes from another gateway kind, has a blank text in place of JSON and belongs to no
// listed interface (-1).
TEST_F(GatewayLights, TwoLightsOfOneNameAndTheirListing) {
  b.AddHueLight("Bruecke:1", R"({"name":"Lampe","type":"Dimmable light","uniqueid":"00:17:01"})", 0, kLight);
  b.AddHueLight("Bruecke:2", R"({"name":"Lampe","type":"Dimmable light","uniqueid":"00:17:02"})", 0, kLight);
  b.AddLightifyLight("Osram:3", " ", -1, kLight, "Classic A60");
  EXPECT_TRUE(port.shown().empty());
  EXPECT_EQ(listAll(), golden("gateway_lights.txt"));
}

// The uniqueid decides that both calls mean one light: the second adds no module but changes the
// interface of the existing one and of its channel.
TEST_F(GatewayLights, KnownLightMovesToTheBridgeItAnswersOn) {
  b.AddHueLight("Bruecke:1", R"({"name":"Lampe","type":"Dimmable light","uniqueid":"00:17:01"})", 0, kLight);
  b.AddHueLight("Neu:9", R"({"name":"Lampe","type":"Dimmable light","uniqueid":"00:17:01"})", 1, kLight);
  ASSERT_EQ(p.ModulList.size(), 1u);
  model::TPSModul& m = *p.ModulList[0].obj;
  EXPECT_EQ(m.HdwInterf, "Neu");
  EXPECT_EQ(m.AdrS, "Bruecke:1");  // only the channels move
  EXPECT_EQ(m.DeviceList[0]->AdrS, "Neu:1");
  EXPECT_EQ(m.DeviceList[0]->HdwInterf, "Neu");
}

TEST_F(GatewayLights, NamesFromTheGatewayAreCleaned) {
  EXPECT_NE(b.CreateGatewayLightModule(600, "O:1", -1, "", kLight, "T",
                                       "K\xFC"
                                       "che;Licht=\"1\""),
            nullptr);
  ASSERT_EQ(p.ModulList.size(), 1u);
  EXPECT_EQ(p.ModulList[0].text,
            "K\xFC"
            "cheLicht1");
  // A light whose file makes no device leaves no module behind.
  EXPECT_EQ(b.CreateGatewayLightModule(600, "O:2", -1, "", R"({"hdwmodule":{"devcnt":0}})", "T", "Leer"),
            nullptr);
  // Still the one module from before: a null result means the project is unchanged.
  EXPECT_EQ(p.ModulList.size(), 1u);
}

// The same character is treated differently in the two kinds of name. For modules ; & " and = are
// dropped while blanks, dots and slashes stay; for objects each such character becomes one
// underscore, so the backslash and two dots at the end of the last case give three. Umlauts
// survive in both.
TEST(NameRules, PeerNamesTable) {
  struct Case {
    const char* in;
    const char* module;
    const char* object;
  } cases[] = {
      {"Bad 1", "Bad 1", "Bad_1"},
      {"a;b&c\"d=e", "abcde", "a_b_c_d_e"},
      {"\xC4rger \xFC"
       "ber \xDF",
       "\xC4rger \xFC"
       "ber \xDF",
       "\xC4rger_\xFC"
       "ber_\xDF"},
      {"x.y/z\\..", "x.y/z\\..", "x_y_z___"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CleanModuleName(c.in), c.module) << c.in;
    EXPECT_EQ(CleanObjectName(c.in), c.object) << c.in;
  }
  // Single dots, hyphens and underscores are accepted. Two dots in a row are refused anywhere in
  // the name, as are slashes, backslashes, blanks, bytes outside ASCII and an empty name.
  for (const char* ok : {"SHM-HM-Sen-X.dev", "S5000-Extended_color_light.dev", "a.b"})
    EXPECT_TRUE(SafeDeviceFileName(ok)) << ok;
  for (const char* bad : {"..dev", "a/../b", "a\\b", "x y", "", "S5000-\xE4.dev", "a..b"})
    EXPECT_FALSE(SafeDeviceFileName(bad)) << bad;
}

}  // namespace
}  // namespace hardware
