/*
 * Checks the choice of special objects: eight lists, each offering a blank entry and the project's
 * objects that fit its rule. Building a SpecialObjects reads the stored names and selects them,
 * select() changes the choice, and store() writes it to the project data. The objects are made so
 * that small differences decide which list takes them.
 */
#include "configurator/shell/core/SpecialObjects.h"

#include <gtest/gtest.h>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"

namespace shell {
namespace {

using model::TPSObj;

class SpecialObjectsTest : public ::testing::Test {
 protected:
  // The optional setter is a plain function pointer, so the lambdas passed in must not capture
  // anything.
  TPSObj* add(const char* name, char art, void (*set)(TPSObj&) = nullptr) {
    TPSObj* o = model::AddNewObject(p, name, true, false);
    o->ObjArt = art;
    if (set) set(*o);
    return o;
  }
  void SetUp() override {
    add("Level", 'N');
    add("LevelFormat", 'N', [](TPSObj& o) { o.Format = 1; });
    add("LevelDevice", 'N', [](TPSObj& o) { o.DevCode = 5; });
    add("Zahl2", 'N', [](TPSObj& o) { o.StartVal = "12"; });
    add("Text", 'S');
    add("Intern", 'S', [](TPSObj& o) { o.InternObj = 2; });
    add("Schalter", 'U', [](TPSObj& o) { o.ValCode = 2; });
    // Same ValCode as Schalter, but its TypInfo names three states, which keeps it out of the
    // switch lists.
    add("Drei", 'U', [](TPSObj& o) {
      o.ValCode = 2;
      o.TypInfo = "1Z:Aus;2Z:Ein;3Z:Auto;";
    });
    add("Aktor", 'U', [](TPSObj& o) {
      o.ValCode = 2;
      o.HdwTyp = 1;
    });
    add("Stufe", 'U', [](TPSObj& o) { o.ValCode = 3; });
  }
  // Compares exactly, case included, and gives -1 for a name the list does not offer.
  int indexOf(const SpecialObjects& s, std::size_t list, const std::string& name) const {
    const auto& e = s.entries(list);
    for (std::size_t i = 0; i < e.size(); ++i)
      if (e[i] == name) return static_cast<int>(i);
    return -1;
  }
  model::Project p;
};

TEST_F(SpecialObjectsTest, EachListOffersTheObjectsOfItsRule) {
  using L = std::vector<std::string>;
  // Intern and Aktor appear in no list: one has an InternObj, the other a HdwTyp.
  const L expected[kSpecialListCount] = {
      {" ", "Level", "Zahl2"},  // history level: number, format 0, no device code
      {" ", "Level", "LevelFormat", "LevelDevice", "Schalter", "Drei", "Stufe"},  // system log
      {" ", "Text"},
      {" ", "Text"},
      {" ", "Text"},
      {" ", "Text"},  // message objects
      {" ", "Schalter"},
      {" ", "Schalter"},  // main switches
  };
  SpecialObjects s(p);
  EXPECT_TRUE(p.ProjectChanged);
  for (std::size_t i = 0; i < kSpecialListCount; ++i)
    EXPECT_EQ(s.entries(i), expected[i]) << specialObjectLists()[i].name;
}

TEST_F(SpecialObjectsTest, StoredNamesAreSelectedAndOkWritesThemIntoInit) {
  // Found despite the other case, at index 1 behind the blank. store() then writes the spelling of
  // the object, "Level".
  p.ProjectData.HistoryLevelObj = "LEVEL";
  p.ProjectData.ComErrMacro = "Weg";  // no longer there
  p.ProjectData.SysLogSwitch = "Stufe";
  {
    SpecialObjects s(p);
    EXPECT_EQ(s.selected(0), 1);
    // A name without an object selects nothing, and store() empties its field.
    EXPECT_EQ(s.selected(2), -1);
    s.select(1, 0);  // the blank entry clears the field
    s.select(3, indexOf(s, 3, "Text"));
    s.select(4, indexOf(s, 4, "Text"));
    s.select(5, indexOf(s, 5, "Text"));
    s.select(6, indexOf(s, 6, "Schalter"));
    s.select(7, indexOf(s, 7, "Schalter"));
    s.store();
  }
  const model::TProjectData& d = p.ProjectData;
  EXPECT_EQ(d.HistoryLevelObj, "Level");
  EXPECT_EQ(d.SysLogSwitch, "");
  EXPECT_EQ(d.ComErrMacro, "");
  EXPECT_EQ(d.GeneralErrMacro, "Text");
  EXPECT_EQ(d.MainSwitchCooling, "Schalter");

  // Fills the two fields that store() left empty, so that the saved text has a value for each of
  // the eight keys.
  p.ProjectData.ComErrMacro = "Text";
  p.ProjectData.SysLogSwitch = "Stufe";
  format::HeaderRandom random(1);
  const std::string file = model::BuildProjectSource(p, "/data/Haus.SPG", false, random, 0);
  for (const char* line :
       {"HS=Level", "SL=Stufe", "CM=Text", "GE=Text", "SM=Text", "LM=Text", "SH=Schalter", "SC=Schalter"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
}

// Merely building the object marks the project as changed, even when the choice is dropped without
// store().
TEST_F(SpecialObjectsTest, CancelKeepsTheFieldsButMarksTheProject) {
  p.ProjectData.SabotageMacro = "Text";
  p.ProjectChanged = false;
  {
    SpecialObjects s(p);
    s.select(4, 0);
  }
  EXPECT_EQ(p.ProjectData.SabotageMacro, "Text");
  EXPECT_TRUE(p.ProjectChanged);
}

}  // namespace
}  // namespace shell
