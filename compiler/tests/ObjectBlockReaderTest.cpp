/*
 * Feeds the object block readers single text lines and inspects the tables they fill. A Block owns
 * a fresh CompilerState, hands the header to readObjectHeader, sends lines to readObjectAttribute
 * until that turns its flag on, and from there to readObjectLine. What the tests look at hangs on
 * that state, so pointers taken from it last only as long as the Block. Device lines take another
 * path: the last test attaches an HdwRecord itself and calls readDeviceLine.
 */
#include <gtest/gtest.h>

#include "compiler/CompilerState.h"
#include "compiler/ObjectBlockReader.h"

using namespace compiler;

namespace {

// Feeds one object block: header, attribute lines, then statement lines
// behind "#CREATE" (when given).
struct Block {
  CompilerState state;
  TOVObject* object = nullptr;

  // The separator is set before the header is read, so that it holds for the lines that follow.
  // `statements` goes in by reference: "#CREATE" is still read as an attribute, and the line
  // behind it is the first for readObjectLine.
  explicit Block(const std::string& header, std::vector<std::string> lines = {}, char separator = ',') {
    state.decimalSeparator = separator;
    EXPECT_EQ(readObjectHeader(state, header, object), 1);
    bool statements = false;
    for (const std::string& l : lines) {
      if (statements) {
        readObjectLine(state, *object, l);
      } else {
        readObjectAttribute(state, *object, l, statements);
      }
    }
  }
  // Names are compared exactly, so callers pass the upper-case form with the object's prefix, as
  // in "O.MAX". Among equal names the first in table order is returned. The state keeps ownership.
  const TVar* var(const std::string& name) const {
    for (const auto& v : state.variables) {
      if (v->name == name) return v.get();
    }
    return nullptr;
  }
};

}  // namespace

TEST(ObjectBlockReader, HeaderCreatesUpperCaseObjectWithValueVariable) {
  // The literal is split because a hex escape takes in the hex digits behind it: "\xFCche" would
  // swallow the "c".
  Block b(
      "Licht K\xFC"
      "che");
  EXPECT_EQ(b.object->name,
            "LICHT K\xDC"
            "CHE");
  ASSERT_NE(b.object->valueVar, nullptr);
  EXPECT_EQ(b.object->valueVar->name,
            "LICHT K\xDC"
            "CHE.LICHT K\xDC"
            "CHE");
  EXPECT_EQ(b.object->valueVar->flags, 1);
  EXPECT_EQ(b.object->kind, ' ');
  EXPECT_EQ(b.object->device, nullptr);

  CompilerState s;
  TOVObject* current = nullptr;
  // An object marked unused gives 0 and an empty header -1; neither may leave an object or a
  // variable behind.
  EXPECT_EQ(readObjectHeader(s, "Alt;UNU=1;", current), 0);
  EXPECT_EQ(readObjectHeader(s, "", current), -1);
  EXPECT_TRUE(s.objects.empty());
  EXPECT_TRUE(s.variables.empty());
}

TEST(ObjectBlockReader, AttributesSetFieldsAndValueVariableType) {
  Block b("Zahl", {"OK=N", "SV=12,50", "HWT=2", "INO=5", "ONA=1", "VIS=0", "BEE=3", "MAV=60", "ALLV=2,5",
                   "LO=Keller@Nord", "OTI=a;b", "UNBEKANNT=1", "#CREATE"});
  const TOVObject& o = *b.object;
  EXPECT_EQ(o.kind, 'N');
  EXPECT_EQ(o.valueVar->valueType, 4);
  EXPECT_EQ(o.valueVar->decimals, 2);
  EXPECT_EQ(o.valueVar->startValue.value_or(""), "12,50");
  // HWT=2 is shifted by three bits and joined to the 1 that a fresh value variable carries: 1 | 16
  // = 17.
  EXPECT_EQ(o.valueVar->flags, 1 | (2 << 3));
  EXPECT_EQ(o.ona, 0);
  EXPECT_EQ(o.vis, 1);
  EXPECT_EQ(o.bee, 1);
  EXPECT_EQ(o.mav, 60);
  EXPECT_DOUBLE_EQ(o.allv, 2.5);
  EXPECT_EQ(o.loText.value_or(""), "Keller");
  EXPECT_EQ(o.otiText.value_or(""), "a;b");
  ASSERT_NE(o.counterVar, nullptr);
  EXPECT_EQ(o.counterVar->name, "ZAHL.CT");
  EXPECT_EQ(o.counterVar->valueType, 8);

  // Without separator in the start value the type stays whole-numbered.
  Block whole("Z", {"OK=N", "SV=7"});
  EXPECT_EQ(whole.object->valueVar->valueType, 3);
  Block text("T", {"OK=S", "SV=1,5"});
  EXPECT_EQ(text.object->valueVar->valueType, 5);
  EXPECT_EQ(text.object->valueVar->decimals, 0);
}

TEST(ObjectBlockReader, NumberObjectsDecimalsAndValueTypeAgree) {
  struct Case {
    std::vector<std::string> lines;
    int type, decimals, format;
  } cases[] = {
      // Decimals given: a real whatever the start value holds.
      {{"OK=N", "OF=1", "SV=20", "#CREATE"}, 4, 1, 1},
      {{"SV=0", "OK=N", "OF=2", "#CREATE"}, 4, 2, 2},
      {{"OK=N", "OF=1", "SV=20,0", "#CREATE"}, 4, 1, 1},
      // A real without decimals: those of its start value, at least one.
      {{"OK=N", "SV=12,25", "#CREATE"}, 4, 2, 2},
      {{"OK=N", "SV=0.", "#CREATE"}, 4, 0, 1},
      // Whole numbers stay whole.
      {{"OK=N", "SV=7", "#CREATE"}, 3, 0, 0},
      {{"OK=N", "#CREATE"}, 3, 0, 0},
      // Only number objects.
      {{"OK=U", "OF=1", "SV=1", "#CREATE"}, 2, 0, 1},
  };
  // `lines[1]` labels a failure, so a case needs at least two lines. The second case puts "SV="
  // ahead of "OK=" and still expects type 4: attribute order must not matter. "0." counts as a
  // real although the separator is a comma.
  for (const Case& c : cases) {
    Block b("Soll", c.lines);
    EXPECT_EQ(b.object->valueVar->valueType, c.type) << c.lines[1];
    EXPECT_EQ(b.object->valueVar->decimals, c.decimals) << c.lines[1];
    EXPECT_EQ(b.object->of, c.format) << c.lines[1];
  }
}

TEST(ObjectBlockReader, CounterVariableIsLeftOutForMacrosAndNegativeIno) {
  // The counter variable is tied to "#CREATE", so the last case has none although its kind allows
  // one. 200 turns into 200 - 256 = -56 and counts as negative, like -1.
  struct Case {
    std::vector<std::string> lines;
    bool counter;
  } cases[] = {
      {{"OK=U", "#CREATE"}, true},
      {{"OK=M", "#CREATE"}, false},
      {{"INO=-1", "#CREATE"}, false},
      {{"INO=200", "#CREATE"}, false},  // 200 reads as negative in 8 bits
      {{"OK=U"}, false},                // no "#CREATE"
  };
  for (const Case& c : cases) {
    Block b("O", c.lines);
    EXPECT_EQ(b.object->counterVar != nullptr, c.counter) << c.lines.front();
  }
}

TEST(ObjectBlockReader, StatementLinesLoseBlanksCommentsAndMarks) {
  // "//" opens a comment unless it stands between double quotes; single quotes do not protect it.
  // Blanks behind "*P=" go, those in front of a comment stay, hence the two at the end of "SETZE A
  // = 1  ". A line with nothing left is not stored, not even as an empty string.
  struct Case {
    std::string line;
    std::vector<std::string> want;
  } cases[] = {
      {"*P=   SETZE A = 1  // Kommentar", {"SETZE A = 1  "}},
      {"*P=TEXT \"a//b\" // weg", {"TEXT \"a//b\" "}},
      {"*P=TEXT 'a//b'", {"TEXT 'a"}},
      {"*P=// nur Kommentar", {}},
      {"*P=", {}},
      {"*P=\x1CLicht an", {"Licht an"}},
      {"*P=\x17\x19versteckt", {}},
      {"*P=\x1C", {}},
  };
  for (const Case& c : cases) {
    Block b("O", {"#CREATE", c.line});
    EXPECT_EQ(b.object->programLines, c.want) << c.line;
  }
}

TEST(ObjectBlockReader, VariableLinesFollowTypeCodesAndDecimalRule) {
  // A fifth "*V=" field replaces the start value in the third: "30,5" gives way to "30.25", whose
  // two digits give two decimals. GANZ has the same digits but code -1, so it stays whole without
  // decimals.
  Block b("O", {"#CREATE", "*V=Max;Zahl;30,5;-2;30.25", "*V=Ganz;Zahl;30.25;-1", "*V=Wahl;Schalter;an;1;2",
                "*V=Leer;Zeichen;;-3", "*S=Stand;-2;1,5;3;1;*D3", "*S=Status;-7;0;0;0;STATE"});
  const TVar* max = b.var("O.MAX");
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(max->valueType, 4);
  EXPECT_EQ(max->decimals, 2);
  EXPECT_EQ(max->startValue.value_or(""), "30.25");
  const TVar* whole = b.var("O.GANZ");
  EXPECT_EQ(whole->valueType, 3);
  EXPECT_EQ(whole->decimals, 0);
  const TVar* choice = b.var("O.WAHL");
  EXPECT_EQ(choice->valueType, 2);
  EXPECT_EQ(choice->typeIndex, 1);
  EXPECT_EQ(choice->startValue.value_or(""), "2");
  EXPECT_FALSE(b.var("O.LEER")->startValue);

  const TVar* stand = b.var("O.STAND");
  EXPECT_EQ(stand->valueType, 4);
  EXPECT_EQ(stand->decimals, 3);  // "*D3" wins over the start value's one digit
  EXPECT_EQ(stand->flags, 3);
  EXPECT_EQ(stand->vo, 1);
  EXPECT_FALSE(stand->vyText);
  // STATUS is read later, with zeros in its fields, and must not take the mark over from STAND.
  EXPECT_EQ(b.object->markedStateVar, stand);
  const TVar* status = b.var("O.STATUS");
  EXPECT_EQ(status->valueType, 1);
  EXPECT_EQ(status->vyText.value_or(""), "STATE");
  EXPECT_EQ(b.object->stateVarNames, (std::vector<std::string>{"O.STAND", "O.STATUS"}));
}

TEST(ObjectBlockReader, VariablesAreKeptInByteOrderWithDuplicates) {
  Block b("B", {"#CREATE", "*V=z;Zahl;1;-1", "*V=a;Zahl;2;-1", "*V=\xE4;Zahl;3;-1", "*V=a;Zahl;4;-1"});
  std::vector<std::string> names;
  std::vector<std::string> values;
  for (const auto& v : b.state.variables) {
    names.push_back(v->name);
    values.push_back(v->startValue.value_or("-"));
  }
  // The byte 0xC4 sorts behind "Z" (0x5A), so bytes compare as unsigned. The two "B.A" entries
  // keep the order read, 2 before 4; "-" marks a variable without a start value.
  EXPECT_EQ(names, (std::vector<std::string>{"B.A", "B.A", "B.B", "B.CT", "B.Z", "B.\xC4"}));
  EXPECT_EQ(values, (std::vector<std::string>{"2", "4", "-", "-", "1", "3"}));
}

TEST(ObjectBlockReader, GroupTimeTableAndDeviceLines) {
  Block b("O", {"#CREATE", "&GR=2", "*G=Licht", "*G=Flur", "*T=1;127;25200;0", "*X=egal"});
  EXPECT_EQ(b.object->groupCount, 2);
  EXPECT_EQ(b.object->groupText, "Licht;Flur;");
  EXPECT_EQ(b.object->timeTableLines, (std::vector<std::string>{"1;127;25200;0"}));

  b.object->device = std::make_unique<HdwRecord>();
  for (const char* l :
       {"II=3", "AD=ABC:1", "ADO=ABC:2", "AT=X", "HD=300", "EI=a;b;c", "EH=x;y", "ID1=4", "Q=1"}) {
    readDeviceLine(*b.object, l);
  }
  const HdwRecord& d = *b.object->device;
  EXPECT_EQ(d.interfaceId, 3);
  EXPECT_EQ(d.address.value_or(""), "ABC:1");
  EXPECT_EQ(d.secondAddress.value_or(""), "ABC:2");
  EXPECT_EQ(d.at, 'X');
  // One byte is kept: 300 - 256 = 44.
  EXPECT_EQ(d.hd, 300 & 0xFF);
  EXPECT_EQ(d.eiList.value_or(""), "a;b;c");
  EXPECT_EQ(d.ehList.value_or(""), "x;y");
  EXPECT_EQ(d.id1, 4);
}
