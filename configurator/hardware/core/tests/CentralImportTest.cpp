// The import of the central's devices over the real libVELMLIB.so from the
// stand-in central, with the shipped catalogue, written as a project and
// compiled by the real compiler.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/CentralImport.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "configurator/hardware/core/tests/ModuleListing.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "engine/tests/FakeCentral.h"
#include "format/ScrambledHeader.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/TempHome.h"

namespace hardware {
namespace {

using engine::testing::FakeCentral;
using Strings = std::vector<std::string>;
using XmlRpc::XmlRpcValue;

// UTF-8, as the central's script answers.
const char* const kNames =
    ";@KEQ0000001=Licht K\xC3\xBC"
    "che;\n"
    ";&KEQ0000001:1=Licht K\xC3\xBC"
    "che;\n"
    ";@MEQ0000003=Z\xC3\xA4hler;\n"
    ";&MEQ0000003:1=Strom \"Haus\";\n"
    ";@LEQ0000004=Display;\n"
    ";&LEQ0000004:1=Taste 1;\n"
    ";@KEQ0000005=Display;\n"
    ";&KEQ0000005:1=Flur & Treppe=oben;\n"
    ";@1EQ0000006=Keller\tLicht;\n";

// Reads an expected listing byte for byte. A file that cannot be opened gives an empty text, so
// the comparison fails and nothing is thrown.
std::string golden(const std::string& name) {
  std::ifstream in(ORV_SOURCE_DIR "/configurator/hardware/core/tests/golden/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CentralImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the library cannot be loaded, this ends SetUp, and the test body is not run.
    ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port));
    // Questions asked during the import are answered with Yes, so it never waits for a user.
    port.defaultAnswer = platform::UserPort::Answer::Yes;
    p.setPrompt(&port);
    p.SystemList = "HM;";
    model::LoadBuiltInTypes(p);
    p.ProgramFolder = ORV_BIN_DIR;
    p.DataFolder = home.path();
    p.Einst.TaskRInCent = true;
    CatalogMessages messages;
    catalog.InitAll(p, messages);
    // The display with LED channels beside its 16 keys; the central's
    // virtual keys and HmIP receiver as key modules.
    model::TModuleRec keys;
    // Must follow InitAll, which fills the catalogue. The key module's record is copied, not
    // pointed to, because adding records below can move the vector's elements.
    for (model::TModuleRec& rec : p.ModuleCatalog) {
      if (rec.ModID == 6320) rec.CntDev = 20;
      if (rec.ModulTyp == "HM-PB-2-WM55") keys = rec;
    }
    for (const char* type : {"HM-RCV-50", "HmIP-RCV-50"}) {
      keys.ModulTyp = type;
      p.ModuleCatalog.push_back(keys);
    }
    central.set("devices", std::string("import"));
    central.set("names", std::string(kNames));
    XmlRpcValue p0;
    // Prepares the central's answer for one channel of the meter: method, address and parameter
    // set name, then the values to return.
    p0[0] = "getParamset";
    p0[1] = "MEQ0000003:1";
    p0[2] = "MASTER";
    p0[3]["METER_TYPE"] = 1;
    central.control("paramset", p0);
    testing::AddGateway(p, "Haus", model::ITypeCCU, model::SysHomeMatic, central.address());
    // Lets the builder ask the central for details while it makes modules, such as the meter type
    // prepared above.
    builder.centralQuery = &queries;
  }

  std::string listing() { return listing(p); }
  // Puts modules, devices and objects into one text, so a single comparison covers the whole
  // import. It takes the project as an argument so that two projects can be compared.
  static std::string listing(const model::Project& p) {
    std::ostringstream s;
    for (const auto& e : p.ModulList) s << "ModulList " << e.text << "\n" << testing::listModule(*e.obj);
    for (const auto& e : p.DevList) s << "DevList " << e.text << " " << e.obj->AdrS << "\n";
    for (const auto& e : p.ObjList) s << "ObjList " << e.text << "\n";
    return s.str();
  }
  // Returns the scripts the central has received so far, as text. They arrive as binary values,
  // hence the way through a vector of bytes.
  Strings scripts() {
    XmlRpcValue none;
    none.ensureArray(0);
    XmlRpcValue got = central.control("scripts", none);
    Strings out;
    for (int i = 0; i < got.size(); ++i) {
      const auto& bytes = static_cast<const std::vector<char>&>(got[i][0]);
      out.emplace_back(bytes.begin(), bytes.end());
    }
    return out;
  }

  testsupport::TempHome home;
  platform::testing::ScriptedPort port;
  VelmLib lib;
  FakeCentral central;
  model::Project p;
  ModuleCatalogBuild catalog;
  ModuleBuilder builder{p};
  CentralQueries queries{lib, port};
  CentralImport import{p, builder, lib, queries};
};

TEST_F(CentralImportTest, WithNamesGoldenListingAndTheAssumedType) {
  import.GetCentDevBtClick(0, {});
  // Just one script is run for all names, although the CCU is asked for several device lists.
  EXPECT_EQ(scripts(), Strings{NameListScript()});
  EXPECT_EQ(port.errors(), Strings{});
  // The catalogue does not know the -FM-2 type; a similar type is taken and the user is told which
  // one.
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information),
            Strings{std::string(kAssumedTypesIntro) + "\rHM-LC-Sw1-FM-2 -> HM-LC-Sw1-FM"});
  EXPECT_EQ(listing(), golden("central_import_names.txt"));
  // Written only with the "*" caption.
  EXPECT_FALSE(std::ifstream(home.file(kNameListFile)).good());
}

TEST_F(CentralImportTest, WithoutNamesAndWithARefusedScriptTheSameListing) {
  import.GetCentDevBtClick(0, {false, true, false});
  EXPECT_EQ(scripts(), Strings{});
  const std::string withoutNames = listing();
  EXPECT_EQ(withoutNames, golden("central_import_nonames.txt"));

  // A second project is needed because the first already holds the modules and would not make them
  // again. It copies the catalogue to keep the records changed in SetUp.
  model::Project again;
  again.setPrompt(&port);
  again.SystemList = "HM;";
  model::LoadBuiltInTypes(again);
  again.ProgramFolder = ORV_BIN_DIR;
  again.ModuleCatalog = p.ModuleCatalog;
  testing::AddGateway(again, "Haus", model::ITypeCCU, model::SysHomeMatic, central.address());
  ModuleBuilder b2(again);
  b2.centralQuery = &queries;
  CentralImport second(again, b2, lib, queries);
  central.set("script", std::string("refuse"));
  port.clear();
  second.GetCentDevBtClick(0, {});
  // A refused script costs one error message, but the import goes on as if no names had been asked
  // for.
  EXPECT_EQ(port.errors(), Strings{kScriptApiBlocked});
  EXPECT_EQ(listing(again), withoutNames);
}

TEST_F(CentralImportTest, ReimportThroughAnotherGatewayMovesTheModules) {
  import.GetCentDevBtClick(0, {false, true, false});
  const std::size_t modules = p.ModulList.size(), objects = p.ObjList.size();
  // The second gateway leads to the same central, so the same addresses come back. Known modules
  // are then moved to the new gateway and not doubled.
  testing::AddGateway(p, "Keller", model::ITypeCCU, model::SysHomeMatic, central.address());
  import.GetCentDevBtClick(1, {false, true, false});
  EXPECT_EQ(p.ModulList.size(), modules);
  EXPECT_EQ(p.ObjList.size(), objects);
  for (const auto& e : p.ModulList) {
    EXPECT_EQ(e.obj->HdwInterf, "Keller") << e.text;
    for (const auto& d : e.obj->DeviceList) EXPECT_EQ(d->HdwInterf, "Keller") << d->DevNam;
  }
}

TEST_F(CentralImportTest, VirtualDevicesOnlyWhenTicked) {
  import.GetCentDevBtClick(0, {true, true, false});
  EXPECT_NE(p.ModulList.indexOf("_Haus_BidCoS-RF"), -1);
  // Channel 0 of the virtual remote control is left out; its keys start at channel 1.
  EXPECT_EQ(FindDevByAddress(p, 0, "BidCoS-RF:0"), -1);
  EXPECT_NE(FindDevByAddress(p, 0, "BidCoS-RF:1"), -1);
  EXPECT_NE(import.FindModuleByAddress("001F58A9A12345"), nullptr);
}

TEST_F(CentralImportTest, NameListFileWithTheStarCaption) {
  import.GetCentDevBtClick(0, {false, false, true});
  std::ifstream in(home.file(kNameListFile), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file holds the answer after conversion from UTF-8, plus one line break. The umlaut that
  // came as two bytes is the single byte FC here.
  EXPECT_EQ(text, queries.RequestCCUDevicesPost(central.address()) + "\n");
  EXPECT_TRUE(import.names().empty());  // released with the import's end
  EXPECT_NE(text.find("Licht K\xFC"
                      "che"),
            std::string::npos);
}

TEST_F(CentralImportTest, ListThatGrowsBetweenTheCallsIsAnOverflow) {
  // The list is larger at the second call than the size the first one reported. There is no
  // further attempt, and the overflow is shown although the quiet flag is set.
  central.set("devices", std::string("growing"));
  import.ImportCentDeviceList(0, 2001, true);
  EXPECT_EQ(port.errors(), Strings{kMemoryOverflow});
  EXPECT_EQ(p.ModulList.size(), 0u);
}

TEST_F(CentralImportTest, ListsAboveTheClientsDefaultAreReadUpToTheOverflowLimit) {
  // About 20 MB of answer, above the clients' default of 16 MiB: imported.
  central.set("devices", std::string("padded:20000000"));
  import.ImportCentDeviceList(0, 2001, false);
  EXPECT_EQ(port.errors(), Strings{});
  EXPECT_NE(p.ModulList.find("_KEQ0000001"), nullptr);
  // Above 32,000,000 bytes the library does not read it: the overflow.
  port.clear();
  central.set("devices", std::string("padded:32000000"));
  import.ImportCentDeviceList(0, 2001, false);
  EXPECT_EQ(port.errors(), Strings{kMemoryOverflow});
}

TEST_F(CentralImportTest, LibraryErrorShownCutUnlessQuiet) {
  // The fault stays in place for both calls below, so the quiet flag is the only difference
  // between them.
  central.set("fault", std::string("listDevices"), true);
  import.ImportCentDeviceList(0, 2001, true);
  EXPECT_EQ(port.errors(), Strings{});
  import.ImportCentDeviceList(0, 2001, false);
  // The first 32 characters.
  EXPECT_EQ(port.errors(), Strings{"ERROR: [faultCode:-1,faultString"});
}

TEST_F(CentralImportTest, ImportedProjectCompiles) {
  import.GetCentDevBtClick(0, {});
  ASSERT_EQ(port.errors(), Strings{});
  model::testing::TempDir dir;
  // A fixed seed keeps the header of the written project the same from run to run.
  format::HeaderRandom random(7);
  model::testing::WriteFile(dir.file("Act_File.$$$"),
                            model::BuildProjectSource(p, "Haus.SPG", true, random, 0));
  // The compiler gets the source file and the language folder, which is passed with its closing
  // slash, and leaves its report beside the source.
  auto run = model::testing::RunProgram(
      "OVCompile", {dir.file("Act_File.$$$"), std::string(ORV_LANG_DIR) + "/"}, dir.path());
  const std::string report = model::testing::ReadFile(dir.file("Act_File.LST"));
  // The report's first seven characters tell the outcome. On failure its beginning and the
  // program's output are shown, as the temporary folder does not outlast the test.
  EXPECT_EQ(report.substr(0, 7), "SUCCESS") << report.substr(0, 4000) << run.output;
}

}  // namespace
}  // namespace hardware
