/*
 * Creates objects from typed input, copies macro lines from one object to others or into a new
 * one, and checks the names, fields, messages and counts that result. Both fixtures build a
 * project for each test and set a ScriptedPort as its prompt, so errors, questions and notices
 * collect there and are read back afterwards. An answer to a yes/no question must be queued in the
 * port before the call that asks it. Refusals show up as a null pointer or -1 together with a
 * message.
 */
#include <gtest/gtest.h>

#include "configurator/logic/core/CopyObjects.h"
#include "configurator/logic/core/NewObject.h"
#include "configurator/logic/core/ObjectEditor.h"
#include "configurator/logic/core/tests/LogicProject.h"
#include "configurator/model/Operations.h"
#include "platform/testing/ScriptedPort.h"

namespace logic {
namespace {

using platform::testing::ScriptedPort;
using testing::MakeLogicProject;
using testing::Obj;

class NewObject : public ::testing::Test {
 protected:
  void SetUp() override { p->setPrompt(&port); }
  // Starts from an empty input each time, so a plan or description from an earlier call cannot
  // leak in. The input stays in the fixture because CreateNewObject also writes to it, and a test
  // may read the result there. A refusal comes back as nullptr.
  model::TPSObj* create(const std::string& name, const std::string& type, const std::string& descr = {}) {
    in = NewObjectInput{};
    in.name = name;
    in.type = type;
    in.descr = descr;
    // Seven units per character stand in for a real font, which keeps the expected widths
    // computable.
    in.textWidth = [](const std::string& s) { return static_cast<int>(s.size()) * 7; };
    return CreateNewObject(*p, port, in);
  }
  std::unique_ptr<model::Project> p = MakeLogicProject();
  ScriptedPort port;
  NewObjectInput in;
};

TEST_F(NewObject, TypeListHasTheUserTypesFirst) {
  const std::vector<std::string> types = NewObjectTypes(*p);
  // The user's types come first and seven built-in names close the list, so the size follows the
  // project's own type list.
  ASSERT_EQ(types.size(), p->TypDefList.size() + 7);
  EXPECT_EQ(types.front(), p->TypDefList[0].text);
  EXPECT_EQ(std::vector<std::string>(types.end() - 7, types.end()),
            (std::vector<std::string>{"Dimmer", "Jalousie", "JaloLam", "Zahl", "Zeichen", "Knopf", "Makro"}));
}

TEST_F(NewObject, SpecialNamesBecomeMacros) {
  // The empty type is accepted here, although other names are refused without one. " Init " shows
  // that blanks are trimmed and case is ignored.
  for (const char* typed : {"init", " Init ", "END"}) {
    SCOPED_TRACE(typed);
    model::TPSObj* o = create(typed, "");
    ASSERT_NE(o, nullptr);
    // The name has been normalised inside the input: "init" typed is "INIT" here, and the object
    // itself is called "*INIT".
    const std::string upper = in.name;
    EXPECT_TRUE(upper == "INIT" || upper == "END");
    EXPECT_EQ(o->ObjNam, "*" + upper);
    EXPECT_EQ(o->ObjArt, 'M');
    EXPECT_EQ(o->ObjTyp, "Makro");
    EXPECT_EQ(o->ObjDescr, upper);
    // "init" and " Init " both lead to *INIT, so the first object has to go before the second is
    // created, or it would be refused as a duplicate.
    model::DeleteObject(*p, o);
  }
  EXPECT_EQ(port.errors().size(), 0u);
}

TEST_F(NewObject, KindsTextsAndInputBit) {
  model::TPSObj* n = create("Pegel", "Zahl");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->ObjArt, 'N');
  EXPECT_EQ(n->ExecEvent, 4);
  // With no description given, the name takes its place.
  EXPECT_EQ(n->ObjDescr, "Pegel");
  EXPECT_TRUE(n->TypInfo.empty());
  EXPECT_GT(n->OrdNo, 0);
  model::TPSObj* s = create("Gartenlicht", "Schalter", "Licht im Garten");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->ObjArt, 'U');
  EXPECT_EQ(s->ObjDescr, "Licht im Garten");
  // A user type hands its definition text to the object, while the built-in "Zahl" above leaves
  // TypInfo empty.
  EXPECT_EQ(s->TypInfo, p->TypDefList.find("Schalter")->s);
  EXPECT_EQ(s->ValCode, 2);
  EXPECT_EQ(create("Klingel", "Knopf")->ObjArt, 'B');
  EXPECT_EQ(create("Anzeige", "Zeichen")->ObjArt, 'S');
  EXPECT_EQ(create("Mit Blank", "Zahl")->ObjNam, "Mit_Blank");
  EXPECT_TRUE(p->ProjectChanged);
}

TEST_F(NewObject, PlacementWidthFollowsTheName) {
  in = NewObjectInput{};
  // Filled by hand because create() has no parameter for the plan.
  in.name = "Pegel";
  in.type = "Zahl";
  in.plan = "Flur";
  in.textWidth = [](const std::string& s) { return static_cast<int>(s.size()) * 7; };
  model::TPSObj* o = CreateNewObject(*p, port, in);
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->Plan.size(), 1u);
  EXPECT_EQ(o->Plan[0].Name, "Flur");
  // The five letters of "Pegel" give 5 * 7 = 35, and the fixed 65 brings the width to 100.
  EXPECT_EQ(o->Plan[0].Width, 5 * 7 + 65);
  // create() has cleared the plan, and without one the object gets no placement.
  EXPECT_TRUE(create("Ohne", "Zahl")->Plan.empty());
}

TEST_F(NewObject, RefusalsCreateNothing) {
  const std::size_t before = p->ObjList.size();
  // Two blanks count as no name, and "flurlicht" collides with the project's Flurlicht because
  // names are compared without regard to case.
  struct {
    const char* name;
    const char* type;
    const char* message;
  } cases[] = {{"  ", "Zahl", kNoNameEntered},
               {"Pegel", "", kNoTypeChosen},
               {"flurlicht", "Zahl", model::kDuplicateObjectMessage}};
  for (const auto& k : cases) {
    port.clear();
    EXPECT_EQ(create(k.name, k.type), nullptr) << k.name;
    EXPECT_EQ(port.errors(), std::vector<std::string>{k.message}) << k.name;
  }
  EXPECT_EQ(p->ObjList.size(), before);
}

// The names differ only in their middle part or number, so that exchanging EG for OG finds an
// object in some cases and none in others. The source lines mix names to be carried, a lower-case
// spelling, a quoted name and a name without the pattern.
class CopyObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    p->setPrompt(&port);
    for (const char* n : {"Licht_EG_1", "Licht_OG_1", "Licht_OG_2", "Taster_EG_1", "Taster_OG_1", "Regen"})
      model::AddNewObject(*p, n, true, false);
    src().AnwList = {"-wenn Taster_EG_1 = an dann", "-  Licht_EG_1 := an",
                     "-  licht_eg_1 := \"Licht_EG_1 bleibt\"", "-  Regen := 1", "-ende"};
    // Cleared after the setup, so that the flag seen later comes from the copy under test alone.
    p->ProjectChanged = false;
  }
  model::TPSObj& src() { return Obj(*p, "Licht_EG_1"); }
  std::unique_ptr<model::Project> p = MakeLogicProject();
  ScriptedPort port;
};

TEST(ObjectName, Rule) {
  // The last name has 26 + 6 = 32 characters, the longest accepted; one more letter puts it on the
  // bad list below.
  for (const char* ok : {"A", "Licht_1", "z9_", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"})
    EXPECT_TRUE(IsObjectName(ok)) << ok;
  // A name starts with a letter and goes on with plain letters, digits or underscores. The literal
  // with \xFC is split because a hex escape swallows following hex digits, and the "c" of "che" is
  // one.
  for (const char* bad : {"", "1Licht", "_a", "Licht-1", "Licht 1",
                          "K\xFC"
                          "che",
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg"})
    EXPECT_FALSE(IsObjectName(bad)) << bad;
}

TEST_F(CopyObjects, PatternCopyCarriesWholeNamesOnly) {
  model::TPSObj& og1 = Obj(*p, "Licht_OG_1");
  og1.AnwList = {"-alt"};
  port.answer(true);
  // "EG" cuts Licht_EG_1 into the prefix "Licht_" and the suffix "_1". Licht_OG_1 fits both with
  // its own part "OG", which then replaces "EG" in the lines; only that part changes, so
  // licht_eg_1 becomes licht_OG_1. The false asks for replacement instead of appending, and that
  // raises the question answered above.
  EXPECT_EQ(CopyMacroToMatches(*p, port, src(), "EG", false), 1);
  // Names outside quotes that become objects; "Regen" and the quoted text stay.
  EXPECT_EQ(og1.AnwList,
            (std::vector<std::string>{"-wenn Taster_OG_1 = an dann", "-  Licht_OG_1 := an",
                                      "-  licht_OG_1 := \"Licht_EG_1 bleibt\"", "-  Regen := 1", "-ende"}));
  // Its suffix is "_2", so it is no target.
  EXPECT_TRUE(Obj(*p, "Licht_OG_2").AnwList.empty());
  EXPECT_EQ(src().AnwList.size(), 5u);
  EXPECT_EQ(port.texts().back(), "Makro wurde in 1 Objekte kopiert");
  EXPECT_EQ(port.textsOf(ScriptedPort::Shown::YesNo).size(), 1u);
  EXPECT_TRUE(p->ProjectChanged);
}

TEST_F(CopyObjects, PatternCarriesEachNameWhereverItStands) {
  // Needed for the EG_EG row: a name is carried only if the resulting name is an object of the
  // project.
  model::AddNewObject(*p, "OG_OG", true, false);
  // What counts is the object after the exchange: Licht_EG_2 does not exist but Licht_OG_2 does,
  // so the name is carried. Rollo_OG_1 is no object, so Rollo_EG_1 stays. In EG_EG both places are
  // exchanged, and TASTER keeps its capitals.
  const struct {
    const char *line, *carried;
  } cases[] = {
      {"-wenn Taster_EG_1 = an und Taster_EG_1 = aus dann",
       "-wenn Taster_OG_1 = an und Taster_OG_1 = aus dann"},
      {"-  Licht_EG_1 := Taster_EG_1", "-  Licht_OG_1 := Taster_OG_1"},
      {"-  Licht_EG_2 := Licht_EG_1", "-  Licht_OG_2 := Licht_OG_1"},
      {"-  Rollo_EG_1 := TASTER_EG_1", "-  Rollo_EG_1 := TASTER_OG_1"},
      {"-  x := \"Taster_EG_1\"+Taster_EG_1", "-  x := \"Taster_EG_1\"+Taster_OG_1"},
      {"-  EG_EG := Regen", "-  OG_OG := Regen"},
      {"-ende", "-ende"},
  };
  std::vector<std::string> lines, expected{"-alt"};
  for (const auto& c : cases) {
    lines.push_back(c.line);
    expected.push_back(c.carried);
  }
  std::vector<std::string> out{"-alt"};
  MacroPattern(*p, lines, "EG").appendTo(out, "OG");
  EXPECT_EQ(out, expected);
}

TEST_F(CopyObjects, AppendKeepsLinesAndANameWithoutObjectStays) {
  model::TPSObj& dg1 = *model::AddNewObject(*p, "Licht_DG_1", true, false);
  dg1.AnwList = {"-alt"};
  // Taster_DG_1 does not exist: the name stays as in the source.
  EXPECT_EQ(CopyMacroToMatches(*p, port, src(), "EG", true), 2);
  // One old line plus the five of the source.
  ASSERT_EQ(dg1.AnwList.size(), 6u);
  EXPECT_EQ(dg1.AnwList[0], "-alt");
  EXPECT_EQ(dg1.AnwList[1], "-wenn Taster_EG_1 = an dann");
  EXPECT_EQ(dg1.AnwList[2], "-  Licht_DG_1 := an");
  EXPECT_TRUE(port.textsOf(ScriptedPort::Shown::YesNo).empty());
}

TEST_F(CopyObjects, EmptyPrefixOrSuffixMatchesWidely) {
  // At the end: the suffix is empty and the own part of "Licht_EG_" too;
  // "Licht_EG_1" becomes the object "Licht_EG_", "Taster_EG_" is none.
  model::AddNewObject(*p, "Licht_EG_", true, false);
  // The source fits its own prefix too but is not counted as a target, hence 1.
  EXPECT_EQ(CopyMacroToMatches(*p, port, src(), "1", true), 1);
  const std::vector<std::string>& short_ = Obj(*p, "Licht_EG_").AnwList;
  ASSERT_EQ(short_.size(), 5u);
  EXPECT_EQ(short_[0], "-wenn Taster_EG_1 = an dann");
  EXPECT_EQ(short_[1], "-  Licht_EG_ := an");
  // At the start: the prefix is empty, Taster_EG_1 has the own part "Taster".
  EXPECT_EQ(CopyMacroToMatches(*p, port, src(), "Licht", true), 1);
  EXPECT_EQ(Obj(*p, "Taster_EG_1").AnwList[1], "-  Taster_EG_1 := an");
}

TEST_F(CopyObjects, RefusedOrDeclinedChangesNothing) {
  model::TPSObj& og1 = Obj(*p, "Licht_OG_1");
  og1.AnwList = {"-alt"};
  // -1 marks a copy that was refused or declined; otherwise the result is the number of objects
  // written.
  EXPECT_EQ(CopyMacroToMatches(*p, port, src(), "", false), -1);
  EXPECT_EQ(CopyMacroToMatches(*p, port, src(), "eg", false), -1);  // case-sensitive in the name
  port.answer(false);
  EXPECT_EQ(CopyMacroToMatches(*p, port, src(), "EG", false), -1);
  EXPECT_EQ(port.texts(), (std::vector<std::string>{kNoVarChars, kVarCharsNotInName,
                                                    "Die Anweisungen von 1 Objekten werden durch die des "
                                                    "Quell-Objekts ersetzt. Kopiervorgang starten?"}));
  EXPECT_EQ(og1.AnwList, std::vector<std::string>{"-alt"});
  EXPECT_FALSE(p->ProjectChanged);
  // Without variable characters the pattern leaves the lines as they are.
  std::vector<std::string> out;
  MacroPattern(*p, src().AnwList, "").appendTo(out, "OG");
  EXPECT_EQ(out, src().AnwList);
}

TEST_F(CopyObjects, NewCopyStandsBelowWithoutHardware) {
  model::TPSObj& s = src();
  s.ObjTyp = "Makro";
  s.ObjArt = 'M';
  s.VarList = {"Zaehler;Zahl;0"};
  s.TimeTabList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"1;08:00:00;an"});
  s.Top = 40;
  s.Height = 30;
  s.Left = 12;
  s.Plan = {model::TPlan{"Flur"}};
  s.Location = "Flur";
  // A device on the source shows that the copy does not take over the link; two objects must not
  // claim the same one.
  model::TDevice dev;
  s.DeviceP = &dev;
  s.ExecTime = 3;
  model::TPSObj* c = CopyAsNewObject(*p, port, s, "Licht EG 2");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ObjNam, "Licht_EG_2");
  EXPECT_EQ(c->ObjDescr, "Licht_EG_2");
  EXPECT_EQ(c->AnwList, s.AnwList);
  EXPECT_EQ(c->VarList, s.VarList);
  ASSERT_NE(c->TimeTabList, nullptr);
  EXPECT_EQ(*c->TimeTabList, *s.TimeTabList);
  // Equal contents in a separate list: editing the copy's time table leaves the source's alone.
  EXPECT_NE(c->TimeTabList.get(), s.TimeTabList.get());
  EXPECT_EQ(c->ObjArt, 'M');
  EXPECT_EQ(c->ExecTime, 3);
  // Top 40 plus height 30 plus a gap of 5 puts the copy just below the source.
  EXPECT_EQ(c->Top, 75);
  EXPECT_EQ(c->Left, 12);
  EXPECT_EQ(c->DeviceP, nullptr);
  EXPECT_TRUE(c->Plan.empty());
  EXPECT_TRUE(c->Location.empty());
  EXPECT_GT(c->OrdNo, s.OrdNo);
  // dev ends with this test body while the project lives on in the fixture, so the pointer has to
  // be cleared first.
  s.DeviceP = nullptr;
}

TEST_F(CopyObjects, RefusedNewNames) {
  const std::size_t before = p->ObjList.size();
  // Blanks would be turned into underscores, as in the test above, but a hyphen is refused. The
  // last name differs from Licht_OG_1 only in case.
  for (const char* name : {"", "1Licht", "Licht-2", "licht_og_1"})
    EXPECT_EQ(CopyAsNewObject(*p, port, src(), name), nullptr);
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kNoNameEntered, kBadObjectName, kBadObjectName,
                                                     model::kDuplicateObjectMessage}));
  EXPECT_EQ(p->ObjList.size(), before);
}

}  // namespace
}  // namespace logic
