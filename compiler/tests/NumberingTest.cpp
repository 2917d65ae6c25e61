/*
 * Checks the numbers that the compile pass gives to objects, variables and literals, and how names
 * in lists are replaced by them. Most tests send source lines through compiled(), which reads them
 * and runs the whole pass without a real statement compiler, and then look at the resulting state.
 * The last two tests work directly on the generator's stack and on the variable table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/CompilePass.h"
#include "compiler/CompilerState.h"
#include "compiler/Numbering.h"
#include "compiler/SourceReader.h"
#include "compiler/StatementCompiler.h"
#include "compiler/tests/TestSupport.h"

using namespace compiler;

namespace {

// `expected` is the result of the pass: 1 for success, a negative code for a stop. The checks do
// not abort, so the state comes back after a failure too and can be examined.
CompilerState compiled(const std::vector<std::string>& lines, int expected = 1) {
  CompilerState s;
  // No language file is read here, so the separator is set by hand; the literal "1,25" depends on
  // it for its two decimals.
  s.decimalSeparator = ',';
  setAstroDefaults(s);
  EXPECT_EQ(readSourceBytes(s, compiler::testing::crlfText(lines)), 1);
  NoStatementCompiler statements;
  EXPECT_EQ(compileAllObjects(s, statements), expected);
  return s;
}

}  // namespace

TEST(CompilerNumbering, ObjectsAndSpecialSlots) {
  CompilerState s =
      compiled({"@Init", "SM=doppelt", "LM=Fehlt", "SC=Kuehlen", "@Object=Doppelt", "ETI=1", "#CREATE", "@C",
                "@Object=Kuehlen", "#CREATE", "@C", "@Object=DOPPELT", "ETI=0", "#CREATE", "@C"});
  EXPECT_EQ(s.objects[2]->index, 2);
  EXPECT_EQ(findObject(s, "DOPPELT"), 0);  // lookups give the first ...
  EXPECT_EQ(s.specialSlots[1], 2);         // ... special slots the last
  // LM names an object that does not exist, which leaves -1 in its slot.
  EXPECT_EQ(s.specialSlots[2], -1);
  EXPECT_EQ(s.specialSlots[8], 1);
  // Only the first object counts, with ETI=1; ETI=0 does not make an object timed.
  EXPECT_EQ(s.timedObjectCount, 1);
  EXPECT_EQ(findVariable(s, "KUEHLEN.CT"), s.objects[1]->counterVar->index);
  EXPECT_EQ(s.variables[findVariable(s, "KUEHLEN.CT")]->ownerIndex, 1);
}

TEST(CompilerNumbering, LiteralPoolSharesEqualLiteralsOfOneKind) {
  CompilerState empty = compiled({});
  EXPECT_EQ(empty.lastVariableIndex, -1);
  // Without named variables the pool starts at number 0. Asking for 90 again further down gives
  // "#0" once more instead of a new variable.
  EXPECT_EQ(poolTimeLiteral(empty, 90), "#0");
  EXPECT_EQ(poolLiteral(empty, "90", 5), "#1");  // a text with the same characters
  EXPECT_EQ(poolTimeLiteral(empty, 90), "#0");
  EXPECT_EQ(poolLiteral(empty, "1,25", 4), "#2");
  EXPECT_EQ(poolLiteral(empty, "1,25", 3), "#2");  // numbers match whole or decimal
  ASSERT_EQ(empty.variables.size(), 3u);
  EXPECT_EQ(empty.variables[2]->decimals, 2);
  EXPECT_EQ(empty.variables[0]->name, "#0");
  EXPECT_EQ(empty.variables[0]->valueType, 6);
  EXPECT_EQ(empty.firstHiddenIndex, 0);

  CompilerState s = compiled({"@Object=A", "#CREATE", "@C"});
  // The object's own two variables hold the numbers 0 and 1, so the first literal gets 2. It
  // belongs to no object.
  EXPECT_EQ(poolLiteral(s, "x", 5), "#2");  // behind A.A and A.CT
  EXPECT_EQ(s.variables.back()->owner, nullptr);
}

TEST(CompilerNumbering, DeviceListsStateVariablesAndEhObjects) {
  CompilerState s = compiled({"@Object=Ziel",
                              "#CREATE",
                              "@C",
                              "@Object=Regler",
                              "ODC=10012",
                              "#CREATE",
                              "*V=Soll;Zahl;1;-1",
                              "*V=Ist;Zahl;1;-1",
                              "*S=Stand;-1;0;0;1;",
                              "*S=Weg;-1;0;0;0;",
                              "@HDW",
                              "AD=1",
                              "EI=soll;gibtsnicht;IST;;SOLL",
                              "EH=ziel;a;nichts;b;c",
                              "@C",
                              "@Object=Andere",
                              "ODC=10013",
                              "#CREATE",
                              "@HDW",
                              "AD=2",
                              "EH=ziel;a;ziel;b",
                              "@C"});
  const TOVObject& r = *s.objects[1];
  const int soll = findVariable(s, "REGLER.SOLL");
  const int ist = findVariable(s, "REGLER.IST");
  // Names match in either case. The unknown name, the empty field and the repeated SOLL disappear,
  // which leaves two numbers, each followed by ";".
  EXPECT_EQ(r.device->eiList.value_or("?"), std::to_string(soll) + ";" + std::to_string(ist) + ";");
  // The list is read in pairs of name and text. "ziel" becomes object 0, the unknown "nichts"
  // becomes -1 but keeps its partner, and the final "c" without a partner is dropped.
  EXPECT_EQ(r.device->ehList.value_or("?"), "0;a;-1;b");
  EXPECT_EQ(r.stateVarCount, 2);
  EXPECT_EQ(r.stateVarNumbers.value_or("?"), std::to_string(findVariable(s, "REGLER.STAND")) + ";" +
                                                 std::to_string(findVariable(s, "REGLER.WEG")) + ";");
  EXPECT_EQ(s.objects[2]->device->ehList.value_or("?"), "ziel;a;ziel;b");  // class outside the list
}

TEST(CompilerNumbering, ModuleMembersPresenceSimulationAndMacroTimes) {
  CompilerState s = compiled({"@SMDO=2",
                              "MDONAM=M",
                              "@Object=Flur",
                              "#CREATE",
                              "@C",
                              "@Object=Bad",
                              "#CREATE",
                              "@C",
                              "@EMDO",
                              "@Object=Makro",
                              "#CREATE",
                              "@C",
                              "@Module",
                              "MName=M",
                              "@ModNext",
                              "@PS",
                              "127;600;900;Flur;1;Flur",
                              "1;2;3;;x",
                              "1;2;3;Weg;1",
                              "@MAT",
                              "127;90001;makro"});
  // The module is matched by its name M; its members are the two objects inside the @SMDO block,
  // while Makro behind @EMDO stays out.
  EXPECT_EQ(s.modules[0]->memberList, "0;1;");
  EXPECT_EQ(s.lastModuleMember, 1);
  // Object names turn into "#" and their number, in the fourth and the sixth field. An empty name
  // stays empty, but the unknown "Weg" becomes a single blank, so the line keeps its fields.
  EXPECT_EQ(s.psLines, (std::vector<std::string>{"127;600;900;#0;1;#0", "1;2;3;;x", "1;2;3; ;1"}));
  EXPECT_EQ(s.matLines, (std::vector<std::string>{"127;90001;#2"}));
}

TEST(CompilerNumbering, StatementsReachTheSeamAndStopTheCompile) {
  CompilerState s = compiled({"@Object=Leer", "#CREATE", "@C", "@Object=Makro", "#CREATE", "*P=  SETZE A = 1",
                              "@C", "@Object=Danach", "#CREATE", "@HDW", "EI=x", "@C"},
                             -101);
  // The report gives the positive code, the row within the object's program and the text without
  // its leading blanks; EXP holds the word at which it stopped.
  EXPECT_EQ(s.reportLines,
            (std::vector<std::string>{"SYNTAX ERROR:101; OBJECT:MAKRO; ROW:1; TEXT:SETZE A = 1; EXP:SETZE"}));
  EXPECT_EQ(s.objects[2]->device->eiList.value_or(""), "x");  // later objects are not resolved
}

TEST(CompilerNumbering, GeneratorStackHoldsSixteenStates) {
  GeneratorState g;
  g.reset();
  EXPECT_EQ(g.current.row, -1);
  for (int i = 0; i < GeneratorState::kStackSize; ++i) {
    g.current.row = i;
    EXPECT_EQ(g.push(), 1);
  }
  // The seventeenth push is refused and leaves the sixteen stored states as they were.
  EXPECT_EQ(g.push(), 0);
  // A value that was not pushed, so that the 15 seen after pop() must have come from the stack.
  g.current.row = 99;
  EXPECT_EQ(g.pop(), 1);
  EXPECT_EQ(g.current.row, 15);
  while (g.depth() > 0) g.pop();
  EXPECT_EQ(g.current.row, 0);
  // With nothing stored, pop() reports 0.
  EXPECT_EQ(g.pop(), 0);
}

// The deferred order sorts on the first sixteen bytes before the names:
// the same table as inserting one variable after another, equal names in
// the order they came.
TEST(CompilerNumbering, DeferredVariableOrderIsTheInsertionOrder) {
  // "SEHR_LANGER_NAME" is exactly sixteen bytes long, so the names built on it differ only behind
  // the part sorted first. The names with zero bytes need an explicit length and must stay apart
  // from the plain "A"; "\xE4" covers bytes above 127, and three names occur twice.
  const std::vector<std::string> names = {
      "LICHT_2.CT",
      "LICHT_10.LICHT_10",
      "LICHT_1.CT",
      "A",
      "",
      "AB",
      "A",
      std::string("A\0B", 3),
      std::string("A\0", 2),
      "\xE4NDERN.X",
      "ZEBRA.X",
      "SEHR_LANGER_NAME.AAAA",
      "SEHR_LANGER_NAME.AAAB",
      "SEHR_LANGER_NAME.AAA",
      "SEHR_LANGER_NAME",
      "SEHR_LANGER_NAMEX",
      "LICHT_10.LICHT_10",
      "SEHR_LANGER_NAME.AAAA",
  };
  CompilerState oneByOne, deferred;
  // Switched on before the first insertion; the table is compared only after orderVariables() has
  // sorted it.
  deferVariableOrder(deferred);
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (CompilerState* s : {&oneByOne, &deferred}) {
      auto var = std::make_unique<TVar>();
      var->name = names[i];
      // The index records the order of arrival and tells equal names apart: the two "A" entries
      // carry 3 and 6 and must come out in that order.
      var->index = static_cast<std::int32_t>(i);
      insertVariable(*s, std::move(var));
    }
  }
  orderVariables(deferred);
  ASSERT_EQ(deferred.variables.size(), oneByOne.variables.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(deferred.variables[i]->name, oneByOne.variables[i]->name) << i;
    EXPECT_EQ(deferred.variables[i]->index, oneByOne.variables[i]->index) << i;
  }
}
