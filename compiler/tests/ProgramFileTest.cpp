/*
 * Runs small project sources through the whole compiler and compares the program file it writes,
 * line by line. Compiled reads the source, compiles the objects, writes the file and reads the
 * bytes back as plain text, so the writer and the reader of the format are checked together. Tests
 * then pick sections out of the plain lines or look into the state, which stays available. Because
 * sections refer to each other by index, the expected numbers depend on the order of objects and
 * variables in the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/CompilePass.h"
#include "compiler/CompilerState.h"
#include "compiler/Numbering.h"
#include "compiler/ProgramFileSections.h"
#include "compiler/SourceReader.h"
#include "compiler/StatementCompiler.h"
#include "compiler/tests/TestSupport.h"
#include "format/DeviceCodes.h"
#include "format/ProgramFileLines.h"
#include "format/ScrambledHeader.h"

using namespace compiler;

namespace {

struct Compiled {
  CompilerState state;
  std::vector<std::string> lines;  // plain lines behind the version line

  // `prepare` runs between compiling and writing, so a test can put data into the finished tables,
  // such as byte code or value keys, that its source lines do not produce. The 0 given to
  // emitProgramFile appears in the version line as 01.01.1970-00:00:00, which keeps the expected
  // text fixed.
  explicit Compiled(const std::vector<std::string>& source, void (*prepare)(CompilerState&) = nullptr) {
    setAstroDefaults(state);
    EXPECT_EQ(readSourceBytes(state, compiler::testing::crlfText(source)), 1);
    NoStatementCompiler statements;
    EXPECT_EQ(compileAllObjects(state, statements), 1);
    if (prepare) prepare(state);
    format::ProgramFileWriter out(77, format::makeHeaderLine(77, 'a', 'b'));
    emitProgramFile(state, out, 0);
    format::ProgramFileText text = format::readProgramFileText(out.bytes());
    EXPECT_TRUE(text.ok);
    EXPECT_EQ(text.versionLine, "; 2.1 R201026  / 01.01.1970-00:00:00");
    for (auto& l : text.lines) lines.push_back(l.text);
  }

  // The lines of one section, from its header up to the next "@" line.
  std::vector<std::string> section(const std::string& header) const {
    // The header must match the whole line, and the first match wins: "&DEV" gives the first
    // device in the file. A missing header gives an empty list. Lines starting with "&" do not end
    // a section, so an object's section can run on into its code or device lines. Reading l[0] is
    // defined for an empty line too, as it yields the null character.
    auto it = std::find(lines.begin(), lines.end(), header);
    if (it == lines.end()) return {};
    auto end = std::find_if(it + 1, lines.end(), [](const std::string& l) { return l[0] == '@'; });
    return std::vector<std::string>(it, end);
  }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(CompiledProgramFile, SmallestProjectHasEveryFixedSection) {
  Compiled c({});
  EXPECT_EQ(c.lines, (Lines{"@CONFIG", "@INIT", "VARCNT=0", "OBJCNT=0", "OBJTIC=0", "DEVCNT=0", "MODCNT=0",
                            "FIVIO=1", "@SUN", "LE=10.00", "WI=50.50", "@END"}));
}

TEST(CompiledProgramFile, ObjectKeysFollowTheirConditions) {
  Compiled c({"@Object=Bare", "#CREATE", "@C"});
  // IV and IC are positions in the variable table: BARE.BARE sorts before BARE.CT, hence 0 and 1.
  // Without an "OK=" line the kind stays a blank, and it is written as one.
  EXPECT_EQ(c.section("@OBJECT=0"), (Lines{"@OBJECT=0", "NA=BARE", "IV=0", "IC=1", "OK= ", "ON=0"}));
  EXPECT_EQ(c.section("@VAR=0"), (Lines{"@VAR=0", "NA=BARE.BARE", "OI=0", "VS=1"}));
  EXPECT_EQ(c.section("@VAR=1"), (Lines{"@VAR=1", "NA=BARE.CT", "OI=0", "VT=8"}));
  // The writer fills the index fields of the record.
  EXPECT_EQ(c.state.objects[0]->valueVarIndex, 0);
  EXPECT_EQ(c.state.objects[0]->counterVarIndex, 1);
}

TEST(CompiledProgramFile, HiddenVariableNeverCarriesFlags) {
  Compiled c({}, [](CompilerState& s) {
    // The literal lands at the back of the table, where its flags are set to 9 by hand; the
    // section must still come out without a "VS=" line.
    poolLiteral(s, "Hallo", 5);
    s.variables.back()->flags = 9;
  });
  EXPECT_EQ(c.section("@VAR=0"), (Lines{"@VAR=0", "NA=#0", "VT=5", "SV=Hallo"}));
}

// Fills the first object with n bytes and makes the last one 0xFF, so that the end of the code can
// be told apart in the output. n must be at least 1, since back() needs an element.
void setCode(CompilerState& s, std::size_t n) {
  s.objects[0]->byteCode.assign(n, 0xAB);
  s.objects[0]->byteCode.back() = 0xFF;
}

TEST(CompiledProgramFile, CodeBlockSplitsIntoLinesOf32Pairs) {
  std::string pairs31;
  for (int i = 0; i < 31; ++i) pairs31 += "AB ";
  Compiled exact({"@Object=A", "@C"}, [](CompilerState& s) { setCode(s, 32); });
  // 32 bytes fill one line and "*E" follows on that same line. With 33 the first line ends in a
  // blank and the single byte left over moves to a second line with the end mark.
  EXPECT_EQ(exact.section("&CODE=32"), (Lines{"&CODE=32", pairs31 + "FF *E"}));
  Compiled longer({"@Object=A", "@C"}, [](CompilerState& s) { setCode(s, 33); });
  EXPECT_EQ(longer.section("&CODE=33"), (Lines{"&CODE=33", pairs31 + "AB ", "FF *E"}));
  Compiled none({"@Object=A", "@C"});
  EXPECT_EQ(std::count_if(none.lines.begin(), none.lines.end(),
                          [](const std::string& l) { return l.rfind("&CODE", 0) == 0; }),
            0);
}

TEST(CompiledProgramFile, ViewObjectLinesBecomeObjectNumbers) {
  Compiled c({"@Init",
              "View=EG;0",
              "-ObjCnt=4",
              "-Obj=G;licht;2;5;6",
              "-Obj=X;bad;1;0",
              "-Obj=X;Weg;1;0",
              "-Obj=G;Keine;1;0",
              "View=OG;0",
              "@Object=Flur",
              "#CREATE",
              "&GR=1",
              "*G=Licht",
              "@C",
              "@Object=Bad",
              "#CREATE",
              "&GR=2",
              "*G=Nass",
              "*G=Lichter",
              "@C",
              "@Object=Keller",
              "#CREATE",
              "@C",
              "@Object=Bad",
              "#CREATE",
              "@C",
              "@Object=Garten",
              "#CREATE",
              "&GR=1",
              "*G=LICHT",
              "@C"});
  // Objects count from 0 in the order read: Flur, Bad, Keller, Bad, Garten. The group line for
  // "licht" becomes one line each for 0, 1 and 4, regardless of case, and "Lichter" matches as
  // well. "bad" names two objects, 1 and 3, and takes the first. Lines naming an unknown object or
  // group vanish. The 2 in the header counts views, not lines.
  EXPECT_EQ(c.section("@VIEWS=2"), (Lines{"@VIEWS=2", "EG;0", "-ObjCnt=4", "-Obj=0;2;5;6", "-Obj=1;2;5;6",
                                          "-Obj=4;2;5;6", "-Obj=1;1;0", "OG;0"}));
}

TEST(CompiledProgramFile, DeviceWithoutAddressWritesEmptyAddressAndWarns) {
  Compiled c({"@Object=Sensor", "OK=U", "#CREATE", "@HDW", "II=2", "AT=A", "HD=0", "EI=", "@C", "@Object=Mit",
              "#CREATE", "@HDW", "AD=X", "EH=a;b", "@C"});
  Lines obj = c.section("&DEV");
  // "AT=A" is written as its character code 65. "HD=0" and the empty "EI=" are left out, whereas
  // the empty address is still written.
  EXPECT_EQ(obj, (Lines{"&DEV", "II=2", "AD=", "IP=0", "AT=65", "ND=0", "SY=0", "BT=0", "DI=0"}));
  EXPECT_EQ(c.state.reportLines, (Lines{"Warnung: Keine Adresse f\xFCr Ger\xE4t SENSOR"}));
  EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), "EH=a;b"), c.lines.end());
  EXPECT_EQ(std::count(c.lines.begin(), c.lines.end(), "&DEV"), 2);
}

// The device state texts and the value type, as the configuration program
// writes them, reach the program file; an "XT=" of 0 is left out.
TEST(CompiledProgramFile, DeviceStatesAndValueTypeAreCarriedThrough) {
  Compiled c({"@Object=Relais",
              "OK=U",
              "#CREATE",
              "@HDW",
              "II=0",
              "AD=shelly1-A1",
              "ADO=192.168.1.20",
              "AT=1",
              "HD=0",
              "ND=1",
              "MD=relay",
              "DS=2&off&on",
              "VK=relay/0/",
              "XT=4",
              "SY=20000",
              "BT=20000",
              "DI=7",
              "@C",
              "@Object=Ohne",
              "#CREATE",
              "@HDW",
              "AD=X",
              "VK=STATE",
              "XT=0",
              "DS=",
              "@C"});
  EXPECT_EQ(c.section("&DEV"),
            (Lines{"&DEV", "II=0", "AD=shelly1-A1", "ADO=192.168.1.20", "IP=0", "AT=49", "ND=1", "MD=relay",
                   "DS=2&off&on", "VK=relay/0/", "XT=4", "SY=20000", "BT=20000", "DI=7"}));
  EXPECT_EQ(std::count(c.lines.begin(), c.lines.end(), "XT=0"), 0);
  EXPECT_EQ(std::count_if(c.lines.begin(), c.lines.end(),
                          [](const std::string& l) { return l.rfind("DS=", 0) == 0; }),
            1);
}

TEST(CompiledProgramFile, DataBlockAndValueKeysCloseTheFile) {
  // The value keys come from `prepare`, since the source has none; their header carries the count,
  // here 1.
  Compiled c({"@CDATB", "&MD", "PW=geheim", "&END"}, [](CompilerState& s) { s.valueKeys = {"STATE;1"}; });
  Lines tail(c.lines.end() - 7, c.lines.end());
  EXPECT_EQ(tail, (Lines{"@CDATB", "&MD", "PW=geheim", "&END", "@VALKEYS=1", "STATE;1", "@END"}));
}

// The named device codes as the compiler carries them into the program
// file: every code reaches its object's "DC=" line unchanged, and exactly
// the codes whose "EH=" list names objects get that list rewritten to
// object indexes.
TEST(CompiledProgramFile, NamedDeviceCodesReachTheProgramFile) {
  namespace devcode = format::devcode;
  const auto table = devcode::table();
  ASSERT_FALSE(table.empty());
  // "Ziel" comes first and so gets index 0, the number expected in the rewritten "EH=" lists. It
  // also shifts the devices by one: table entry i is object i + 1.
  Lines source = {"@Object=Ziel", "#CREATE", "@C"};
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i > 0) EXPECT_LT(table[i - 1].code, table[i].code) << table[i].name;  // ascending, once each
    EXPECT_FALSE(table[i].name.empty()) << table[i].code;
    // Addresses are compared, not contents, so table() has to expose the same entries that find()
    // points to.
    EXPECT_EQ(devcode::find(table[i].code), &table[i]);
    EXPECT_EQ(devcode::familyOf(table[i].code), table[i].family) << table[i].name;
    const std::string name = "Geraet" + std::to_string(i);
    // The address "A" plus i is unique and serves to find the device again in the output. In the
    // "EH=" list the object name stands in the first and third place; x and y must survive the
    // rewriting.
    source.insert(source.end(), {"@Object=" + name, "ODC=" + std::to_string(table[i].code), "#CREATE", "@HDW",
                                 "AD=A" + std::to_string(i), "EH=Ziel;x;Ziel;y", "@C"});
  }
  Compiled c(source);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const devcode::Entry& e = table[i];
    const Lines object = c.section("@OBJECT=" + std::to_string(i + 1));
    ASSERT_FALSE(object.empty()) << e.name;
    EXPECT_EQ(object[1], "NA=GERAET" + std::to_string(i));
    EXPECT_NE(std::find(object.begin(), object.end(), "DC=" + std::to_string(e.code)), object.end())
        << e.name;
    // The device section follows the object's own lines.
    auto dev = std::find(c.lines.begin(), c.lines.end(), "AD=A" + std::to_string(i));
    ASSERT_NE(dev, c.lines.end()) << e.name;
    // The search starts at this device's address line. As each generated device has an "EH=" line,
    // the first one found is its own.
    auto eh = std::find_if(dev, c.lines.end(), [](const std::string& l) { return l.starts_with("EH="); });
    ASSERT_NE(eh, c.lines.end()) << e.name;
    EXPECT_EQ(*eh, devcode::ehNamesObjects(e.code) ? "EH=0;x;0;y" : "EH=Ziel;x;Ziel;y") << e.name;
  }
  // Codes the table does not name fall into the family of their range.
  EXPECT_EQ(devcode::familyOf(1305), devcode::Family::Blind);
  EXPECT_EQ(devcode::familyOf(10500), devcode::Family::Thermostat);
  EXPECT_EQ(devcode::familyOf(2), devcode::Family::Switch);
  EXPECT_EQ(devcode::familyOf(4711), devcode::Family::Other);
  EXPECT_EQ(devcode::find(4711), nullptr);
}
