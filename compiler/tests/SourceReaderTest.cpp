/*
 * Reads whole project sources, plain and scrambled, and checks how their lines are spread over the
 * tables of CompilerState. The read helper covers plain text, while the scrambled tests call
 * readSourceBytes themselves. Blocks depend on what came before them: a device or plan belongs to
 * the current object, and a module collects the objects between its start and end lines. Return
 * values tell a complete read, 1, from a refused or stopped one, which is negative and leaves a
 * report line.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/CompilerState.h"
#include "compiler/SourceReader.h"
#include "compiler/tests/TestSupport.h"
#include "format/ScrambleRule.h"
#include "format/ScrambledHeader.h"

using namespace compiler;
using compiler::testing::crlfText;

namespace {

// The defaults go in before the source is read, so that values from "@SUN" replace them and not
// the other way round.
int read(CompilerState& s, const std::vector<std::string>& lines) {
  setAstroDefaults(s);
  return readSourceBytes(s, crlfText(lines));
}

}  // namespace

TEST(ProjectSourceReader, SortsSectionsIntoTables) {
  CompilerState s;
  ASSERT_EQ(read(s, {".",          "QUENTA",         "@Config",
                     "VER=3;x",    "A=\tb",          "@Init",
                     "View=EG;0",  "-Obj=X;A;1;0",   "SM=",
                     "SL=sys log", "Hist=4",         "SysLog=2",
                     "@TYPEDEF",   "Schalter;MAX=2", "@PS",
                     "1;2;3;A;1",  "@MAT",           "1;2;A",
                     "@SUN",       "LE=8,5",         "X=1;WI=49.25",
                     "RS=abc",     "SS=600",         "@CDATB",
                     "&MD",        "@Config",        "x",
                     "&END"}),
            1);
  EXPECT_EQ(s.configLines, (std::vector<std::string>{"VER=3;x", "A= b"}));  // tab read as blank
  // "View=" is cut off, while the other view lines are kept whole, and only "View=" raises the
  // count: three lines, one view.
  EXPECT_EQ(s.viewLines, (std::vector<std::string>{"EG;0", "-Obj=X;A;1;0", "SM="}));
  EXPECT_EQ(s.viewCount, 1);
  EXPECT_EQ(s.specialNames[6], "SYS LOG");
  EXPECT_EQ(s.historySetting, 4);
  EXPECT_EQ(s.sysLogFlag, 0);  // only "1" sets it
  EXPECT_EQ(s.typeLines, (std::vector<std::string>{"Schalter;MAX=2"}));
  EXPECT_EQ(s.psLines.size(), 1u);
  EXPECT_EQ(s.matLines.size(), 1u);
  // Both decimal marks are accepted here, "8,5" and "49.25", and "WI=" is found although "X=1;"
  // precedes it. "RS=abc" holds no number and gives 0.
  EXPECT_DOUBLE_EQ(s.sun.le, 8.5);
  EXPECT_DOUBLE_EQ(s.sun.wi, 49.25);
  EXPECT_EQ(s.sun.rs, 0);
  EXPECT_EQ(s.sun.ss, 600);
  // Behind "@CDATB" nothing is read, the lines are kept for the engine.
  EXPECT_TRUE(s.sawDataBlock);
  EXPECT_EQ(s.dataBlockLines, (std::vector<std::string>{"&MD", "@Config", "x", "&END"}));
  EXPECT_EQ(s.configLines.size(), 2u);
}

TEST(ProjectSourceReader, UnusedObjectLeavesNoTrace) {
  CompilerState s;
  ASSERT_EQ(read(s, {"@Object=A", "OK=U", "#CREATE", "@Object=Alt;UNU=1;", "OK=U", "#CREATE", "@Plan", "p;q",
                     "@HDW", "AD=X", "@C", "@Plan", "eg;eg;1;1;40;20"}),
            1);
  // The unused block is skipped up to its "@C", with its plan and its device, so the device count
  // stays 0. It never becomes the current object; that is still A when the later "@Plan" arrives.
  ASSERT_EQ(s.objects.size(), 1u);
  EXPECT_EQ(s.deviceCount, 0);
  EXPECT_EQ(s.variables.size(), 2u);  // A.A and A.CT
  // "@C" ended the skipping: the later "@Plan" belongs to the current object.
  EXPECT_EQ(s.objects[0]->planLines, (std::vector<std::string>{"eg;eg;1;1;40;20"}));
}

TEST(ProjectSourceReader, VariablesEndInByteOrderAndEqualNamesInTheOrderRead) {
  CompilerState s;
  ASSERT_EQ(
      read(s, {"@Object=Z", "OK=U", "#CREATE", "*V=X;;1;-1", "*V=X;;2;-1", "*V=A;;3;-1", "@C", "@Object=\xC4",
               "OK=U", "#CREATE", "@C", "@Object=B", "OK=U", "#CREATE", "*V=X;;4;-1", "@C"}),
      1);
  // `zx` gathers the start values of the two variables named Z.X. Their order, 1 before 2, shows
  // that sorting keeps equal names as they were read.
  std::vector<std::string> names, zx;
  for (const auto& v : s.variables) {
    names.push_back(v->name);
    if (v->name == "Z.X") zx.push_back(v->startValue.value_or(""));
  }
  // Unsigned bytes: the upper-case umlaut comes after "Z".
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_LT(std::find(names.begin(), names.end(), "Z.Z"), std::find(names.begin(), names.end(), "\xC4.\xC4"));
  EXPECT_EQ(zx, (std::vector<std::string>{"1", "2"}));
  ASSERT_EQ(s.objects.size(), 3u);
  // Objects stay in file order while variables are sorted, so index 2 is B although its variables
  // now come first. The table holds pointers, so sorting moves those and leaves the variables
  // where they are.
  EXPECT_EQ(s.objects[0]->valueVar->name, "Z.Z");  // pointers stay with their variables
  EXPECT_EQ(s.objects[2]->valueVar->name, "B.B");
}

TEST(ProjectSourceReader, HeadersAreCaseSensitiveAndStrayBlocksIgnored) {
  CompilerState s;
  ASSERT_EQ(read(s, {"@HDW", "AD=X", "@config", "VER=1", "@Object=A", "#CREATE", "@HDW", "AD=1", "@HDW",
                     "AD=2", "@C"}),
            1);
  // "@config" in lower case opens no section, so "VER=1" is dropped. The first "@HDW" has no
  // object to belong to and is not counted, which leaves two of the three blocks.
  EXPECT_TRUE(s.configLines.empty());
  EXPECT_EQ(s.deviceCount, 2);  // a second block replaces the device and counts again
  ASSERT_NE(s.objects[0]->device, nullptr);
  EXPECT_EQ(s.objects[0]->device->address.value_or(""), "2");
}

TEST(ProjectSourceReader, ObjectWithoutNameStopsTheRead) {
  CompilerState s;
  // The read ends at the nameless header: A, read before it, stays in the table, and B is not
  // reached.
  EXPECT_EQ(read(s, {"@Object=A", "#CREATE", "@Object=", "@Object=B"}), -444);
  EXPECT_EQ(s.objects.size(), 1u);
  EXPECT_EQ(s.reportLines, (std::vector<std::string>{"ERROR 444; MISSING OBJECT NAME - Objektname fehlt"}));
}

TEST(ProjectSourceReader, ModuleBlocksAndSettings) {
  CompilerState s;
  ASSERT_EQ(read(s, {"@SMDO=3",
                     "MDONAM=Aktor",
                     "@Object=Licht",
                     "#CREATE",
                     "@C",
                     "@Object=Bad",
                     "#CREATE",
                     "@C",
                     "@EMDO",
                     "@SMDO=1",
                     "MDONAM=Offen",
                     "@Object=Rest",
                     "#CREATE",
                     "@C",
                     "@Module",
                     "MTyp=vor dem Namen",
                     "MName=Aktor",
                     "MSysT=1000",
                     "MID=123456789012",
                     "IPAddr=192.168.100.200.1",
                     "IPPort=200100",
                     "MName=Fehlt",
                     "MTyp=verloren",
                     "@ModNext"}),
            1);
  // The block without "@EMDO" never reaches the table.
  ASSERT_EQ(s.modules.size(), 1u);
  // "MName=" picks a finished module by name, and the settings behind it go there. "Fehlt" matches
  // none, so its "MTyp=" must not end up in Aktor, whose type name stays empty. Long values are
  // cut: the 17 characters of the address to 16, the port "200100" to five.
  const TModule& m = *s.modules[0];
  EXPECT_EQ(m.name, "Aktor");
  EXPECT_EQ(m.moduleNumber, 3);
  EXPECT_EQ(m.memberList, "LICHT;BAD;");
  EXPECT_EQ(m.typeName, "");  // settings before "MName=" went to the open block
  EXPECT_EQ(m.systemType, 1000);
  EXPECT_EQ(m.moduleId, 12345678);  // at most 8 characters
  EXPECT_EQ(m.ipAddress, "192.168.100.200.");
  EXPECT_EQ(m.ipPort, "20010");
}

TEST(ProjectSourceReader, ScrambledSourceReadsLikeItsPlainForm) {
  const std::vector<std::string> body = {
      "@Config", "VER=3;\xE4",      "@Init", "View=EG", "@Object=A", "OK=N",   "SV=1,5",
      "#CREATE", "*P=SETZE A\t= 1", "@C",    "@CDATB",  "&MD",       "US=ich", "&END"};
  // The plain form needs its two leading lines written out, while scrambledProjectSource is given
  // the body alone. Both reads must then fill the tables alike, down to the tab that becomes a
  // blank.
  std::vector<std::string> plainLines = {".", "QUENTA"};
  plainLines.insert(plainLines.end(), body.begin(), body.end());
  CompilerState plain, scrambled;
  ASSERT_EQ(read(plain, plainLines), 1);
  setAstroDefaults(scrambled);
  ASSERT_EQ(readSourceBytes(scrambled, compiler::testing::scrambledProjectSource(body)), 1);
  EXPECT_EQ(scrambled.configLines, plain.configLines);
  EXPECT_EQ(scrambled.viewLines, plain.viewLines);
  ASSERT_EQ(scrambled.objects.size(), 1u);
  EXPECT_EQ(scrambled.objects[0]->programLines, plain.objects[0]->programLines);
  EXPECT_EQ(scrambled.objects[0]->programLines, (std::vector<std::string>{"SETZE A = 1"}));
  EXPECT_EQ(scrambled.dataBlockLines, plain.dataBlockLines);  // without the checksum line
}

TEST(ProjectSourceReader, DamagedOrTruncatedScrambledSourceIsRefused) {
  std::string good =
      compiler::testing::scrambledProjectSource({"@Config", "VER=3", "@Object=A", "#CREATE", "@C"});
  const std::string expected = "ERROR 3; DAMAGED SOURCE FILE - Quelldatei fehlerhaft oder unvollst\xE4ndig";
  // Three kinds of damage: the last 12 bytes missing, one bit flipped in the last byte of a line
  // with its length unchanged, and a further scrambled line added. For the last, the header and
  // its line end are cut from the new text, so that only the line itself is appended.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 12)},
      {"changed byte",
       [&] {
         std::string b = good;
         b[b.find("\r\n", 40) - 1] ^= 0x01;
         return b;
       }()},
      {"line behind the checksum", good + compiler::testing::scrambledText(format::kProjectKey, {"@Object=B"})
                                              .substr(format::kHeaderLength + 2)},
  };
  for (const Case& c : cases) {
    CompilerState s;
    setAstroDefaults(s);
    EXPECT_EQ(readSourceBytes(s, c.bytes), -3) << c.what;
    EXPECT_EQ(s.reportLines, (std::vector<std::string>{expected})) << c.what;
    // Refusal must leave no partial result: even the object from an undamaged part of the text may
    // not show up.
    EXPECT_TRUE(s.objects.empty()) << c.what;
  }
  // The untouched bytes are read as a control, so the refusals above can be put down to the
  // damage.
  CompilerState s;
  EXPECT_EQ(readSourceBytes(s, good), 1);
}
