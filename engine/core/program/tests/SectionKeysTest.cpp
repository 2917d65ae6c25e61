// What single key lines do to their records.
#include <gtest/gtest.h>

#include "engine/core/program/tests/ProgramText.h"

namespace engine {
namespace {

using testing::load;
using testing::oneObject;

// A loaded one-object file; -> reaches the object.
struct Loaded {
  // Held as a whole, since the object is reached through its tables and some tests also read its
  // log lines.
  ProgramLoad load;
  const ObjectRecord* operator->() const { return load.tables->objects.at(0).get(); }
  const ObjectRecord& operator*() const { return *operator->(); }
};

// The optional vars argument gives the file variables, for tests whose lines could refer to one.
Loaded loadObject(const std::vector<std::string>& lines, int vars = 0) {
  Loaded l{load(oneObject(lines, vars))};
  // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and so can't stand
  // in a function that returns one.
  EXPECT_TRUE(l.load.ok()) << l.load.error;
  return l;
}

// Kind M starts at 0, while N and a missing OK both give the unbounded maximum; an MA line
// supplies the value itself.
TEST(ObjectKeys, KindSetsTheDefaultMaximum) {
  EXPECT_EQ(loadObject({"OK=M"})->maxValue, 0);
  EXPECT_EQ(loadObject({"OK=N"})->maxValue, kUnboundedMax);
  EXPECT_EQ(loadObject({"OK=S", "MA=40"})->maxValue, 40);
  EXPECT_EQ(loadObject({"NA=X"})->maxValue, kUnboundedMax);
}

TEST(ObjectKeys, TextKeys) {
  struct Case {
    std::string line;
    // A member pointer lets one table check different text fields of the record.
    std::optional<std::string> ObjectRecord::*field;
    std::optional<std::string> expected;
  };
  // TI gains a closing semicolon and RC the prefix R= only where they are missing, so neither is
  // doubled. OD is cut at its first semicolon, whereas SI and LO keep the rest.
  const Case cases[] = {
      {"TI=a;b", &ObjectRecord::typeInfo, "a;b;"},
      {"TI=a;b;", &ObjectRecord::typeInfo, "a;b;"},
      {"RC=Kitchen", &ObjectRecord::roomCode, "R=Kitchen"},
      {"RC=R=Kitchen", &ObjectRecord::roomCode, "R=Kitchen"},
      {"SI=Schalter;IN=3", &ObjectRecord::typeInfoB, "Schalter;IN=3"},
      {"LO=Garten;Nord", &ObjectRecord::location, "Garten;Nord"},
      {"OD=Flur;Rest", &ObjectRecord::description, "Flur"},
      {"OD=", &ObjectRecord::description, " "},  // empty value: no key, blank afterwards
  };
  for (const Case& c : cases) EXPECT_EQ((*loadObject({c.line})).*c.field, c.expected) << c.line;
}

TEST(ObjectKeys, KeysNotFoundInsideOtherKeys) {
  // VOC=5 and EXI=OC=3 both contain the text OC=, yet valCode must stay 0. The two characters of
  // VIT=PQ leave visuType blank; the single P below is taken.
  const Loaded o = loadObject({"VOC=5", "EXI=OC=3", "VIT=PQ"});
  EXPECT_EQ(o->valCode, 0);
  EXPECT_EQ(o->visuType, ' ');
  // IN=257 must come out as 1, which is 257 - 256. The AV number has leading zeros and a trailing
  // blank and still reads as -2.5.
  const Loaded p = loadObject({"VIT=P", "AS=0", "IN=257", "AV=-00000002.5000 "});
  EXPECT_EQ(p->visuType, 'P');
  EXPECT_EQ(p->active, 0);
  EXPECT_EQ(p->internObj, 1);
  EXPECT_DOUBLE_EQ(p->allValue, -2.5);
  // Without an AS line an object is active, so the 0 above does come from AS=0.
  EXPECT_EQ(loadObject({"NA=A"})->active, 1);
}

TEST(ObjectKeys, ALineHoldsOnlyTheKeyItBeginsWith) {
  // Values are written unescaped; a separator and a key inside a text value
  // are text.
  const Loaded o = loadObject({"NA=FLUR", "OD=Flur;NA=X", "TI=Schalter;IV=0;ON=4", "VOC=Licht;OC=3"}, 1);
  EXPECT_EQ(o->name, "FLUR");
  EXPECT_EQ(o->description, "Flur");
  EXPECT_EQ(o->typeInfo, "Schalter;IV=0;ON=4;");
  // The file has one variable, so an IV=0 picked out of the TI text would have something to point
  // at; null shows that it was not picked up.
  EXPECT_EQ(o->valueVar, nullptr);
  EXPECT_EQ(o->ordNo, 0);
  EXPECT_EQ(o->valCode, 0);
  // A line that begins with no key of the section is still searched.
  EXPECT_EQ(loadObject({"X=1;ON=7"})->ordNo, 7);

  // The same rule for a variable: the NA and OI inside the SV text must neither rename it nor give
  // it an owner.
  const ProgramLoad v = load({"@INIT", "VARCNT=1", "@VAR=0", "NA=A", "VT=5", "SV=Hallo;NA=B;OI=0"});
  ASSERT_TRUE(v.ok()) << v.error;
  EXPECT_EQ(v.tables->variables[0]->name, "A");
  EXPECT_EQ(v.tables->variables[0]->value.text, "Hallo;NA=B;OI=0");
  EXPECT_EQ(v.tables->variables[0]->ownerIndex, -1);
}

TEST(ObjectKeys, NamelessObjectIsNamedAndLogged) {
  const Loaded l = loadObject({"OK=N"});
  EXPECT_EQ(l->name, "Object 0");
  // Comparing the whole list also fails the test on an additional log line.
  EXPECT_EQ(l.load.logLines, (std::vector<std::string>{"Name set for object with index 0"}));
}

TEST(ObjectBlocks, GroupsAndSignalInfos) {
  const Loaded o = loadObject({"&G=3", "Licht;;", "&SI=2", "WC=4;7;", "WC=4;7"});
  // Three groups are announced but one name is given; the two empty ones become an asterisk.
  EXPECT_EQ(o->groups, (std::vector<std::string>{"Licht", "*", "*"}));
  ASSERT_EQ(o->signalInfos.size(), 2u);
  // A value counts only once a semicolon closes it: "4;7;" gives two values, "4;7" just the 4.
  EXPECT_EQ(o->signalInfos[0]->count, 2);
  EXPECT_EQ(o->signalInfos[1]->count, 1);
  EXPECT_EQ(o->signalInfos[1]->values[0], 4);
  const Loaded p = loadObject({"&SI=1", "XX=1"});
  ASSERT_EQ(p->signalInfos.size(), 1u);
  // A row without WC keeps its place as an empty entry, so users of the list must test an entry
  // before reading it.
  EXPECT_FALSE(p->signalInfos[0]);
}

// The 33 announced bytes span two lines, 32 on the first and FF on the second. The stored code is
// one longer, 34, and ends in a zero.
TEST(ObjectBlocks, CodeOfManyLines) {
  std::string first;
  for (int i = 0; i < 32; ++i) first += "0A ";
  const Loaded o = loadObject({"&CODE=33", first, "FF *E"});
  ASSERT_EQ(o->code.size(), 34u);
  EXPECT_EQ(o->code[31], 0x0A);
  EXPECT_EQ(o->code[32], 0xFF);
  EXPECT_EQ(o->code[33], 0x00);
}

// Each row states number, real and text together, so a value stored in the wrong field fails too.
// A decimal comma is accepted, and 07:30:00 becomes 7 * 3600 + 30 * 60 = 27000 seconds. The
// unknown type 9 is kept as it is, but its start value is not stored, nor is one without a VT
// line.
TEST(VariableKeys, StartValuesByType) {
  struct Case {
    std::vector<std::string> lines;
    ValueType type;
    std::int64_t number;
    double real;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {{"VT=4", "SV=21,5"}, ValueType::Real, 0, 21.5, {}},
      {{"VT=1", "SV=1"}, ValueType::Boolean, 0, 0.0, {}},
      {{"VT=3", "SV=-7"}, ValueType::Integer, -7, 0.0, {}},
      {{"VT=5", "SV=a;b"}, ValueType::Text, 0, 0.0, "a;b"},
      {{"VT=6", "SV=07:30:00"}, ValueType::Time, 27000, 0.0, {}},
      {{"VT=9", "SV=12"}, static_cast<ValueType>(9), 0, 0.0, {}},
      {{"SV=12"}, ValueType::None, 0, 0.0, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{"@INIT", "VARCNT=1", "@VAR=0"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const ProgramLoad l = load(lines);
    ASSERT_TRUE(l.ok()) << l.error;
    const ValueRecord& v = l.tables->variables[0]->value;
    EXPECT_EQ(v.type, c.type) << c.lines.back();
    EXPECT_EQ(v.number, c.number) << c.lines.back();
    EXPECT_DOUBLE_EQ(v.real, c.real) << c.lines.back();
    EXPECT_EQ(v.text, c.text) << c.lines.back();
  }
}

// Variable 1 names object 0 before that object's section appears, so the owner pointer has to be
// right whatever the order of the sections. VS=259 leaves 3 in varFlags, that is 259 - 256.
TEST(VariableKeys, OwnerAndFlags) {
  const ProgramLoad l = load({"@INIT", "VARCNT=2", "OBJCNT=1", "@VAR=0", "OI=-1", "VS=1", "@VAR=1", "OI=0",
                              "VS=259", "@OBJECT=0", "@ENDOBJ"});
  ASSERT_TRUE(l.ok()) << l.error;
  EXPECT_EQ(l.tables->variables[0]->ownerIndex, -1);
  EXPECT_EQ(l.tables->variables[0]->owner, nullptr);
  EXPECT_EQ(l.tables->variables[0]->usesOwnerTypeInfo, 1);
  EXPECT_EQ(l.tables->variables[1]->owner, l.tables->objects[0].get());
  EXPECT_EQ(l.tables->variables[1]->varFlags, 3);
}

TEST(TypeAndValueKeyLines, TextsAndShortLines) {
  const ProgramLoad l = load({"@TYPES=3", "Schalter;1Z:Aus;2Z:Ein;MAX=2", "Leer", "Halb;", "@VALKEYS=3",
                              "B;STATE;Z", "abc", "F;LEVEL"});
  ASSERT_TRUE(l.ok()) << l.error;
  // The type text starts at the first semicolon, dropping the name, and is closed with one if
  // needed; a line with nothing after the name leaves a lone semicolon.
  EXPECT_EQ(l.tables->types[0].text, ";1Z:Aus;2Z:Ein;MAX=2;");
  EXPECT_EQ(l.tables->types[1].text, ";");
  EXPECT_EQ(l.tables->types[2].text, ";");
  // "abc" is counted but, shorter than four characters, not read.
  ASSERT_EQ(l.tables->valueKeys.size(), 2u);
  // The third line lands at index 1 because the skipped one leaves no gap, so valueKeyCount can't
  // serve as the bound of this list.
  EXPECT_EQ(l.tables->valueKeys[1].key, "LEVEL");
  EXPECT_EQ(l.tables->valueKeys[1].alias, "");
  EXPECT_EQ(l.tables->valueKeyCount, 3);
}

TEST(ViewLines, GroupRowsBeyondTheCountAreDropped) {
  const ProgramLoad l = load({"@INIT", "OBJCNT=3", "@VIEWS=1", "-Head=ignored", "V", "-ObjCnt=1", "-Obj=0;0",
                              "-Obj=1;0", "@OBJECT=0", "@OBJECT=1", "@OBJECT=2"});
  ASSERT_TRUE(l.ok()) << l.error;
  const ViewRecord& v = l.tables->views.at(0);
  // The -Head line stands ahead of the line V, and its text must not reach the view.
  EXPECT_EQ(v.listHeadlines, "");
  // Object 1 exists, so its row is dropped because of -ObjCnt=1 and not for a bad index.
  ASSERT_EQ(v.listObjects.size(), 1u);
  EXPECT_EQ(v.listObjects[0].objectIndex, 0);
}

TEST(ReaderSteps, PushCapacityCountsPlacedObjectsAboveAThousand) {
  for (int count : {1000, 1001}) {
    std::vector<std::string> lines{"@INIT", "OBJCNT=" + std::to_string(count)};
    for (int i = 0; i < count; ++i) {
      lines.push_back("@OBJECT=" + std::to_string(i));
      lines.push_back("NA=O" + std::to_string(i));
      if (i % 25 == 0) {
        lines.push_back("&PL=1");
        lines.push_back("V;V;1;1;1;1");
      }
    }
    const ProgramLoad l = load(lines);
    ASSERT_TRUE(l.ok()) << l.error;
    // With 1000 objects the capacity is the object count, although only 40 have a &PL block. With
    // 1001 it is the number of objects having one: indices 0, 25, up to 1000, which makes 41.
    EXPECT_EQ(l.tables->pushCapacity, count == 1000 ? 1000 : 41);
  }
}

TEST(ReaderSteps, PlainVersionLinesAndShortLines) {
  // Empty lines, a stray carriage return and a one-letter line before @INIT must not stop the
  // load.
  const std::string v20 = "; 2.0 R190101  / 01.01.2019-00:00:00\r\n\r\n\rx\r\n@INIT\r\nOBJCNT=0\r\n@END\r\n";
  const ProgramLoad l = readProgramText(v20, EngineConfig{}, 0);
  ASSERT_TRUE(l.ok()) << l.error;
  EXPECT_FALSE(l.tables->formatVersion21);
  EXPECT_EQ(l.tables->versionLine, "; 2.0 R190101  / 01.01.2019-00:00:00");
}

TEST(ReaderSteps, FewerDevicesThanCounted) {
  const ProgramLoad l = load({"@INIT", "OBJCNT=1", "DEVCNT=4", "@OBJECT=0", "&DEV", "SY=6000"});
  ASSERT_TRUE(l.ok()) << l.error;
  // The count is lowered from the announced 4 to the one device read, so it matches the list.
  // Address and value key, not given here, are a blank rather than empty.
  EXPECT_EQ(l.tables->init.deviceCount, 1);
  ASSERT_EQ(l.tables->devices.size(), 1u);
  EXPECT_EQ(l.tables->devices[0]->address, " ");
  EXPECT_EQ(l.tables->devices[0]->valueKey, " ");
}

}  // namespace
}  // namespace engine
