// Building the catalogue, the offered types and the look-ups.
#include <gtest/gtest.h>

#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/core/tests/CatalogFixture.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using testing::ProgramFolder;

// Writes a small program folder per test: three module lists, an index file and one device-type
// file. InitAll is left to the test, so a test can still replace or delete files before the build
// reads them. The port is declared ahead of the project and therefore outlives it, since the
// project keeps a pointer to it.
class Catalog : public ::testing::Test {
 protected:
  void SetUp() override {
    p.setPrompt(&port);
    model::LoadBuiltInTypes(p);
    p.ProgramFolder = dir.path();
    // The rows differ in what decides whether they are offered: an IP type, a wired type, a
    // lower-case name, a dummy, and a row of system 2000 inside the 6000 list. The last one shows
    // that the system comes from the row's first field and not from the file name.
    dir.list("MOD6000.KVR", {
                                "6000;6001;HM-LC-Sw1-FM;1;Sw;Schalter;A;6001;P1;",
                                "6000;6401;HmIP-BSM;2;Bsm;Taster IP;A;6401;P2;",
                                "6000;6002;HMW-IO-12;12;Io;Wired IO;A;6801;P3;",
                                "6000;6003;hm-lower;1;Lo;klein;A;6001;P4;",
                                "6000;6004;HM-DUMMY;1;Du;Dummy;A;6001;P5;",
                                "2000;2001;FS20-ST;1;St;Steckdose im 6000er;A;2001;P6;",
                            });
    dir.list("MOD2000.KVR",
             {"2000;2002;FS20-S4;4;S4;Sender;A;2401;P7;", "2000;2003;ZEL-X;1;Z;Zentrale;A;0;;"});
    dir.list("MOD1000.KVR", {"1000;1001;GEN;1;G;Generisch;A;0;;"});
    // Type and description are left empty in this index line, so both come from the device file:
    // "HUE" and "Lampe".
    dir.write("Devices/MOD6001.FIL", "hue.dev;;\r\n");
    dir.write("Devices/hue.dev",
              "{\"hdwmodule\":{\"system\":\"6000\",\"manudescr\":\"HUE\",\"descr\":\"Lampe\"}}");
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& e : p.ModTypeList) out.push_back(e.text);
    return out;
  }

  ProgramFolder dir;
  platform::testing::ScriptedPort port;
  model::Project p;
  ModuleCatalogBuild build;
};

TEST_F(Catalog, OffersTypesInBuildOrder) {
  EXPECT_EQ(build.InitAll(p), (std::vector<std::string>{"Alle", "HomeMatic", "FHZ2000"}));
  EXPECT_TRUE(port.shown().empty());
  // The order is not the file order: HMW-IO-12 is the third row of its file but comes before
  // HmIP-BSM, the second. HUE from the device file follows the 6000 rows, and the 2000 types come
  // last.
  EXPECT_EQ(texts(), (std::vector<std::string>{
                         "HM-LC-Sw1-FM - Schalter",
                         "HMW-IO-12 - Wired IO",
                         "HmIP-BSM - Taster IP",
                         "HUE - Lampe",
                         "FS20-ST - Steckdose im 6000er",
                         "FS20-S4 - Sender",
                         "ZEL-X - Zentrale",
                     }));
  // Not offered, still in the table.
  EXPECT_GE(model::ModuleRecIndexByModID(p, 6003), 0);
  EXPECT_GE(model::ModuleRecIndexByModID(p, 6004), 0);
  EXPECT_GE(model::ModuleRecIndexByModID(p, 1001), 0);
  // Six rows of MOD6000, two of MOD2000 and one of MOD1000. The device file adds an offered type
  // but no table row.
  EXPECT_EQ(p.ModuleCatalog.size(), 9u);
  EXPECT_FALSE(p.TypStdList.empty());
  const model::TModulType* hue = p.ModTypeList[3].obj;
  EXPECT_EQ(hue->Filename, "hue.dev");
  const model::TModulType* ip = p.ModTypeList[2].obj;
  // ModulIdx is the row's position in ModuleCatalog: HmIP-BSM is the second row of the list loaded
  // first, hence 1.
  EXPECT_EQ(ip->ModulIdx, 1);
  EXPECT_EQ(ip->PictName, "P2");
  EXPECT_EQ(ip->System, "6000");
}

TEST_F(Catalog, SystemFilterOfTheLeftList) {
  build.InitAll(p);
  // The results are indices into ModTypeList. FS20-ST, index 4, stands under FHZ2000 although it
  // was read from the 6000 list, and ZEL-X, index 6, appears under its own system but not under
  // "Alle".
  EXPECT_EQ(FillModulTypeList(p, "HomeMatic"), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(FillModulTypeList(p, "FHZ2000"), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(FillModulTypeList(p, "Alle"), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Catalog, AFaultyFileContributesNothingTheOthersLoadAndOneBoxTellsAll) {
  dir.write("MOD6000.KVR", "not a list\r\n");
  // "x" and "y" stand where ModID must be a number. What was read before the fault is kept, so the
  // type name is still shown but the description behind the dash is empty.
  dir.list("MOD2000.KVR", {"2000;x;A;", "2000;y;B;", "2000;2002;FS20-S4;4;S4;Sender;A;2401;P7;"});
  std::filesystem::remove(dir.path() + "/Devices/hue.dev");
  build.InitAll(p);
  // Lines with a faulty number stay in the table and are offered.
  EXPECT_EQ(texts(), (std::vector<std::string>{"A - ", "B - ", "FS20-S4 - Sender"}));
  ASSERT_EQ(port.shown().size(), 1u);
  // All messages share one box, joined by CR LF. A row message quotes the rest of the line behind
  // the faulty field, so "2000;x;A;" is reported as "A;" with its row counted from 0.
  EXPECT_EQ(port.errors().at(0),
            std::string("Invalid KVR-Module-File, Row 1:not a list\r\n") +
                "Datei hue.dev nicht gefunden\r"
                "Das in dieser Datei beschriebene Ger\xE4t kann nicht verwendet werden.\r\n"
                "Error in A; Row 0\r\nError in B; Row 1");
}

// A suffix of a dash and one or two characters may be cut when the full name is not in the table;
// "-234" is too long for that. An exact name is found even if the type is not offered, as with
// hm-lower.
TEST_F(Catalog, FindModuleRecCutsAShortSuffix) {
  build.InitAll(p);
  struct Case {
    const char* type;
    const char* found;  // nullptr: not found
  } cases[] = {
      {"HM-LC-Sw1-FM", "HM-LC-Sw1-FM"},
      {"HM-LC-Sw1-FM-2", "HM-LC-Sw1-FM"},
      {"HM-LC-Sw1-FM-23", "HM-LC-Sw1-FM"},
      {"HM-LC-Sw1-FM-234", nullptr},
      {"FS20-S4-A", "FS20-S4"},
      {"GEN-1", nullptr},
      {"hm-lower", "hm-lower"},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const model::TModuleRec* rec = FindModuleRec(p, c.type);
    if (!c.found)
      EXPECT_EQ(rec, nullptr) << c.type;
    else
      EXPECT_TRUE(rec && rec->ModulTyp == c.found) << c.type;
  }
}

}  // namespace
}  // namespace hardware

namespace hardware {
namespace {

// Only MOD6000.KVR is reported as missing. MOD1000.KVR and the index file under Devices are absent
// as well, but they are optional and give no message.
TEST(CatalogFiles, AMissingFamilyKeepsItsSelectorEntryOptionalFilesAreSilent) {
  testing::ProgramFolder dir;
  dir.list("MOD2000.KVR", {"2000;2002;FS20-S4;4;S4;Sender;A;2401;P7;"});
  platform::testing::ScriptedPort port;
  model::Project p;
  p.setPrompt(&port);
  model::LoadBuiltInTypes(p);
  p.ProgramFolder = dir.path();
  ModuleCatalogBuild build;
  EXPECT_EQ(build.InitAll(p), (std::vector<std::string>{"Alle", "HomeMatic", "FHZ2000"}));
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Datei MOD6000.KVR nicht gefunden"});
  ASSERT_EQ(p.ModTypeList.size(), 1u);
  // With no 6000 rows ahead of it, FS20-S4 is the first row of the table.
  EXPECT_EQ(p.ModTypeList[0].obj->ModulIdx, 0);
}

}  // namespace
}  // namespace hardware
