/*
 * Checks how states get their pictures: keys in a text, the filter and list of display types,
 * applying a choice, and editing types. The texts are fields split by ";", where "2Z:" names state
 * 2 and "2B:" gives its picture. The first tests work on plain strings, the Looks tests on a
 * project with the built-in types loaded. TypeDefinitions takes the user types out of the
 * project's type list while it lives and puts them back when it is destroyed, but edits the
 * picture list in place.
 */
#include <gtest/gtest.h>

#include "configurator/logic/core/DisplayTypes.h"
#include "configurator/logic/core/StatePictures.h"
#include "configurator/logic/core/TypeDefinitions.h"
#include "configurator/model/Fields.h"
#include "configurator/model/TypeTables.h"

namespace logic {
namespace {

// Twelve states with pictures for 1, 2, 11 and 12, "11B:" ahead of "1B:".
constexpr const char* kTwelve = "Tor;11B:RUP_k;1B:RUP_a;12B:RUP_l;2B:RUP_b";

// "1B:" is also the tail of "11B:", so a key counts only if it starts its field. A new picture
// goes in front of "OZ:" if there is one, otherwise to the end, and without a leading ";" if the
// text was empty.
TEST(StatePictureKeys, WholeKeysOnly) {
  struct Row {
    const char* what;
    const char* text;
    int state;
    const char* ref;  // nullptr: remove
    const char* want;
  } rows[] = {
      {"set 1 beside 11", "Tor;11B:RUP_b;1B:RUP_a", 1, "RUP_x", "Tor;11B:RUP_b;1B:RUP_x"},
      {"remove 1 beside 11", "Tor;11B:RUP_b;1B:RUP_a", 1, nullptr, "Tor;11B:RUP_b"},
      {"remove 1 only 11 there", "Tor;11B:RUP_b", 1, nullptr, "Tor;11B:RUP_b"},
      {"new before OZ", "Licht;1B:Ra;OZ:3", 2, "RUP_x", "Licht;1B:Ra;2B:RUP_x;OZ:3"},
      {"new appended", "Licht;1B:Ra", 2, "RUP_x", "Licht;1B:Ra;2B:RUP_x"},
      {"new into empty", "", 1, "RUP_x", "1B:RUP_x"},
      {"state 1 beside 11 appended", "Tor;11B:RUP_b", 1, "RUP_x", "Tor;11B:RUP_b;1B:RUP_x"},
      {"remove last", "Licht;1B:Ra;2B:Rb", 2, nullptr, "Licht;1B:Ra"},
  };
  for (const Row& r : rows) {
    // The helpers edit the text in place, so the row's text is copied first.
    std::string t = r.text;
    if (r.ref)
      AssignStatePicture(r.state, r.ref, t);
    else
      DeleteWholeKey(PictureKey(r.state), t);
    EXPECT_EQ(t, r.want) << r.what;
  }
  // The plain-text helpers keep their search for their other callers.
  std::string plain = "Tor;11B:RUP_b;1B:RUP_a";
  // The plain search hits the "1B:" inside "11B:" and cuts out "1B:RUP_b;". The "1" left over
  // joins the next field, which then reads "11B:RUP_a".
  model::DeleteKeyEntry("1B:", plain);
  EXPECT_EQ(plain, "Tor;11B:RUP_a");
}

TEST(StatePictureKeys, RenumberAndSwap) {
  std::string t = "Typ;1B:Ra;3B:Rc;5B:Re";
  // State 2 has no picture of its own, yet the later ones must move down: 3 becomes 2 and 5
  // becomes 4.
  DeleteStateRenumber(2, t);
  EXPECT_EQ(t, "Typ;1B:Ra;2B:Rc;4B:Re");
  t = kTwelve;
  // The picture of state 1 goes, and 11, 12 and 2 become 10, 11 and 1. The fields keep their
  // places, so the numbers need not be in order.
  DeleteStateRenumber(1, t);
  EXPECT_EQ(t, "Tor;10B:RUP_k;11B:RUP_l;1B:RUP_b");
  t = kTwelve;
  // The two keys exchange their numbers where they stand, so RUP_a now belongs to state 2 and
  // RUP_b to state 1; 11 and 12 are untouched.
  SwapStatePictures(2, 1, t);
  EXPECT_EQ(t, "Tor;11B:RUP_k;2B:RUP_a;12B:RUP_l;1B:RUP_b");
  EXPECT_EQ(WholeKeyValue("1B:", kTwelve), "RUP_a");
  // "OZ:" belongs to the same text but is not a picture.
  EXPECT_FALSE(HasPictureKeys("Tor;OZ:1"));
}

// The ending picks the leading letter, B, P or J, in either case; other endings, "jpeg" among
// them, are refused. A file directly in the picture folder is stored by name alone, one in a
// subfolder or elsewhere with its full path.
TEST(StatePictureKeys, FileReferences) {
  struct Row {
    const char* file;
    bool ok;
    const char* ref;
  } rows[] = {
      {"/bmp/Tor.bmp", true, "BTor.bmp"}, {"/bmp/sub/Tor.png", true, "P/bmp/sub/Tor.png"},
      {"/BMP/Tor.JPG", true, "JTor.JPG"}, {"/elsewhere/Tor.png", true, "P/elsewhere/Tor.png"},
      {"/bmp/Tor.gif", false, ""},        {"/bmp/Tor", false, ""},
      {"/bmp/Tor.jpeg", false, ""},
  };
  for (const Row& r : rows) {
    std::string ref;
    EXPECT_EQ(PictureFileReference(r.file, "/bmp/", ref), r.ok) << r.file;
    if (r.ok) EXPECT_EQ(ref, r.ref) << r.file;
  }
}

TEST(DisplayRowFilter, IdsAndMasks) {
  // Id 10000 lets a row through without a match. Id 5 passes rows 5, 9001 and 9999 but not 6 or
  // 10000. For masks, bit 28 must agree on both sides and a lower bit must be shared too:
  // 0x10000001 and 0x10000100 have only bit 28 in common, so that row is hidden.
  struct Row {
    std::uint32_t id, mask;
    int rowId;
    std::uint32_t rowMask;
    bool shown;
  } rows[] = {
      {10000, 0, 0, 0, true},
      {5, 0, 5, 0, true},
      {5, 0, 6, 0, false},
      {0, 0, 0, 0, false},
      {5, 0, 9001, 0, true},
      {5, 0, 9999, 0, true},
      {5, 0, 10000, 0, false},
      {0, 0, 9500, 0, false},
      {0, 4, 0, 4, true},
      {0, 4, 0, 8, false},
      {0, 6, 0, 4, true},  // a common bit below bit 28
      {0, 6, 0, 0x0E, true},
      {0, 0x10000004, 0, 4, false},  // a mask with bit 28 needs a row with it
      {0, 0x10000004, 0, 0x10000004, true},
      {0, 0x10000100, 0, 0x10000100, true},
      {0, 0x10000001, 0, 0x10000100, false},  // only bit 28 in common
      {0, 0x100, 0, 0x10000100, false},       // bit 28 missing in the mask
      {0, 0, 0, 0x10000100, false},
  };
  for (const Row& r : rows) {
    model::TZustInfoRec rec;
    rec.TypID = r.rowId;
    rec.Typmaske = r.rowMask;
    EXPECT_EQ(DisplayRowShown(r.id, r.mask, rec), r.shown)
        << r.id << " " << r.mask << " " << r.rowId << " " << r.rowMask;
  }
}

class Looks : public ::testing::Test {
 protected:
  // The built-in types are loaded before any test adds its own, so user types come behind them in
  // the project's list.
  void SetUp() override { model::LoadBuiltInTypes(p); }
  // State names and pictures are kept in two lists under the same name. Null for the pictures
  // leaves the second list without an entry, which is how a type without pictures looks.
  void addUserType(const char* name, const char* states, const char* pictures) {
    auto t = std::make_unique<model::TStrObj>();
    t->s = states;
    t->Art = 2;
    p.TypDefList.add(name, std::move(t));
    if (pictures) {
      auto b = std::make_unique<model::TStrObj>();
      b->s = pictures;
      b->Art = 2;
      p.TypDefBList.add(name, std::move(b));
    }
  }
  model::Project p;
};

TEST_F(Looks, EntryTexts) {
  // The first field tells where an entry comes from: S for a standard set, O for the object's
  // current look, U with a mask for a user's set, X for a user type.
  EXPECT_EQ(StandardEntry(p, 0), "S;Lampe klein;Licht;1B:RUP_BulbSa;2B:RUP_BulbSe;OZ:1");
  EXPECT_EQ(CurrentLookEntry("Flur", "Licht;1B:Ra"), "O;Flur;Licht;1B:Ra");
  // Without pictures there is no current look to offer, so the entry is empty.
  EXPECT_EQ(CurrentLookEntry("Flur", ""), "");
  EXPECT_EQ(UserDisplayEntry(4, "Meine", "Licht;1B:Ra;OZ:1"), "U4;Meine;Licht;1B:Ra;OZ:1");
  EXPECT_EQ(UserTypeEntry("Tor", "Tor;1B:Ra"), "X;Tor;Tor;1B:Ra");
  // 268435712 is 0x10000100, bit 28 and bit 8. The number is read up to the first ";", and an
  // entry without the U has mask 0.
  EXPECT_EQ(UserDisplayMask("U268435712;x;y"), 268435712u);
  EXPECT_EQ(UserDisplayMask("S;x;y"), 0u);
  // A numbered set lists its pictures stem + 1 .. stem + n.
  for (std::size_t i = 0; i < p.ZustInfoRecs.size(); ++i)
    if (p.ZustInfoRecs[i].ResName == "UP_Shutter1S_#3+") {
      // Dropping two fields removes the S and the caption. The 3 in the resource name is the
      // number of pictures, and "RUP_Shutter1S_" is the stem they share.
      EXPECT_EQ(model::DropFirstField(model::DropFirstField(StandardEntry(p, i))),
                "Rolllade1;1B:RUP_Shutter1S_1;2B:RUP_Shutter1S_2;3B:RUP_Shutter1S_3;OZ:" +
                    std::to_string(p.ZustInfoRecs[i].ZArt));
      return;
    }
  // Reached only if the loop found no such set; otherwise the test would pass without having
  // checked anything.
  ADD_FAILURE() << "no numbered set";
}

TEST_F(Looks, ListingOffersCurrentStandardAndUserSets) {
  addUserType("Tor", "Tor;1Z:zu;2Z:auf;", "Tor;1B:RUP_a");
  auto u = std::make_unique<model::TStrObj>();
  u->s = "U1;Meine;Licht;1B:RUP_x;2B:RUP_y;OZ:1";
  model::TStrObj* uo = p.UsrBMPList.add("Meine", std::move(u));

  // A current look that is given comes first, the standard sets follow it.
  DisplayListing all = ListDisplayTypes(p, "O;Flur;Licht;1B:Ra", kAllDisplayTypes, 0);
  ASSERT_GE(all.entries.size(), 3u);
  EXPECT_EQ(all.entries[0].caption, "Aktuell: Flur");
  EXPECT_EQ(all.entries[1].text, "S;Lampe klein;Licht;1B:RUP_BulbSa;2B:RUP_BulbSe;OZ:1");
  bool user = false, type = false;
  for (const auto& e : all.entries) {
    // The places of the user's entries are not fixed, so the whole list is searched: the set by
    // its pointer, the type by its text.
    user |= e.user == uo;
    type |= e.text == "X;Tor;Tor;1B:RUP_a";
  }
  EXPECT_TRUE(user) << "user display types are listed with every set";
  EXPECT_TRUE(type);

  // Neither an id nor a mask matches a standard row, so no entry may start with S.
  DisplayListing none = ListDisplayTypes(p, "", 0, 0);
  for (const auto& e : none.entries) EXPECT_NE(e.text[0], 'S');
  // The user set has mask 1 and mask 2 is asked for; they share no bit, so the set is left out.
  DisplayListing masked = ListDisplayTypes(p, "", 1, 2);
  for (const auto& e : masked.entries) EXPECT_NE(e.user, uo) << "mask 1 lacks bit 2";
}

TEST_F(Looks, ChoiceSetsPicturesStatesAndType) {
  model::TPSObj o;
  o.ObjNam = "Flur";
  o.ObjTyp = "Tor";
  o.TypInfo = "Tor;1Z:zu;";
  // An empty choice is refused and leaves the object's type as it was.
  EXPECT_FALSE(ApplyDisplayChoice(p, o, ""));
  EXPECT_EQ(o.ObjTyp, "Tor");
  const std::string first = ListDisplayTypes(p, "", kAllDisplayTypes, 0).entries.at(0).text;
  // The choice is passed without its leading source field, so it starts with the caption, followed
  // by the type name.
  ASSERT_TRUE(ApplyDisplayChoice(p, o, model::DropFirstField(first)));
  EXPECT_EQ(o.TypInfoB, "Licht;1B:RUP_BulbSa;2B:RUP_BulbSe;OZ:1");
  EXPECT_EQ(o.ObjTyp, "Licht");
  // The state text is rebuilt for the new type. Keeping the one of "Tor" would pair the pictures
  // with the wrong states.
  EXPECT_EQ(o.TypInfo, model::BuildTypeInfoStr(p, "Licht"));
}

TEST_F(Looks, StatesOfDisplayTypes) {
  addUserType("Tor", "Tor;1Z:zu;2Z:auf;", nullptr);
  std::vector<std::string> st;
  bool builtIn = false;
  ASSERT_TRUE(DisplayTypeStates(p, "Licht", st, builtIn));
  EXPECT_TRUE(builtIn);
  EXPECT_EQ(st.size(), 2u);
  ASSERT_TRUE(DisplayTypeStates(p, "Tor", st, builtIn));
  EXPECT_FALSE(builtIn);
  // The vector still held the two states of "Licht", so the call must replace its content and not
  // append to it.
  EXPECT_EQ(st, (std::vector<std::string>{"zu", "auf"}));
  EXPECT_FALSE(DisplayTypeStates(p, "Unbekannt", st, builtIn));
}

TEST_F(Looks, TypeNames) {
  // Names already taken are refused whatever their case, so "tor" clashes with the user type
  // "Tor".
  struct Row {
    const char* name;
    bool added;
  } rows[] = {
      {"makro", false},   {"HEIZK\xD6PERTHERMOSTAT", false},
      {"Jalousie", true}, {"Temperatur", true},
      {"Licht", false},   {"tor", false},
      {"   ", false},     {"Garage", true},
  };
  addUserType("Tor", "Tor;1Z:zu;", nullptr);
  TypeDefinitions defs(p);
  for (const Row& r : rows) {
    p.ProjectChanged = false;
    bool refused = false;
    int i = defs.addType(r.name, refused);
    EXPECT_EQ(i >= 0, r.added) << r.name;
    // A blank name is not added but does not set refused either, so the caller can tell it from a
    // name that is taken.
    EXPECT_EQ(refused, !r.added && std::string(r.name) != "   ") << r.name;
    if (i >= 0) EXPECT_EQ(defs.typeName(i), r.name);
  }
}

TEST_F(Looks, TypeWindowTakesUserTypesOutAndBack) {
  addUserType("Tor", "Tor;1Z:zu;2Z:auf;", "Tor;1B:RUP_a");
  // One user type was added above, so the remaining entries are the built-in ones.
  const std::size_t builtIn = p.TypDefList.size() - 1;
  {
    TypeDefinitions defs(p);
    EXPECT_EQ(p.TypDefList.size(), builtIn);
    const auto& e = defs.entries();
    // Built-in types are marked "reserviert" and have no object behind them, and they stand at the
    // end of the window's list.
    EXPECT_EQ(e.back().caption, "RGBW-Contr-Farbe - reserviert");
    EXPECT_EQ(e.back().obj, nullptr);
    bool refused;
    int g = defs.addType("Garage", refused);
    EXPECT_TRUE(defs.addState(g, "offen"));
    int lichtAt = -1;
    for (int i = 0; i < static_cast<int>(e.size()); ++i)
      if (e[static_cast<std::size_t>(i)].caption == "Licht - reserviert") lichtAt = i;
    ASSERT_GE(lichtAt, 0);
    EXPECT_FALSE(defs.addState(lichtAt, "x")) << "built-in types are read-only";
    EXPECT_FALSE(defs.deleteType(lichtAt));
    // A built-in type cannot be edited, but its states can still be read.
    EXPECT_EQ(defs.states(lichtAt).size(), 2u);
  }
  // The window has gone out of scope by now, which puts back the type it took out as well as the
  // one created in it.
  ASSERT_NE(p.TypDefList.find("Tor"), nullptr);
  ASSERT_NE(p.TypDefList.find("Garage"), nullptr);
  EXPECT_EQ(p.TypDefList.find("Garage")->s, "Garage;1Z:offen;");
  EXPECT_EQ(p.TypDefList.find("Garage")->Art, 2);
}

TEST_F(Looks, StateEditsKeepPicturesWithTheirStates) {
  addUserType("Fuenf", "F;1Z:a;2Z:b;3Z:c;4Z:d;5Z:e;", "F;1B:Ra;3B:Rc;5B:Re");
  std::string twelve = "Zw";
  // Yields "Zw;1Z:s1;2Z:s2" and so on up to 12, so that two-digit keys exist next to state 1.
  for (int i = 1; i <= 12; ++i) twelve += ";" + std::to_string(i) + "Z:s" + std::to_string(i);
  addUserType("Zw", twelve.c_str(), kTwelve);
  TypeDefinitions defs(p);
  // Looks the index up by name at the time of use, since an edit may move entries. It gives -1
  // once the type is gone.
  auto at = [&](const char* name) {
    for (int i = 0; i < static_cast<int>(defs.entries().size()); ++i)
      if (defs.typeName(i) == name) return i;
    return -1;
  };

  p.ProjectChanged = false;
  // Deleting state "b" moves "c" from 3 to 2 and "e" from 5 to 4; the pictures must follow in the
  // other list or they would show the wrong state.
  ASSERT_TRUE(defs.deleteState(at("Fuenf"), 2));
  EXPECT_TRUE(p.ProjectChanged);
  EXPECT_EQ(p.TypDefBList.find("Fuenf")->s, "F;1B:Ra;2B:Rc;4B:Re");
  EXPECT_EQ(defs.states(at("Fuenf")), (std::vector<std::string>{"a", "c", "d", "e"}));

  p.ProjectChanged = false;
  // True moves a state up, so 2 changes places with 1 in the names and in the pictures. The first
  // state cannot go up and the last cannot go down.
  ASSERT_TRUE(defs.moveState(at("Zw"), 2, true));
  EXPECT_TRUE(p.ProjectChanged) << "a moved state is a change";
  EXPECT_EQ(p.TypDefBList.find("Zw")->s, "Tor;11B:RUP_k;2B:RUP_a;12B:RUP_l;1B:RUP_b");
  EXPECT_EQ(defs.states(at("Zw"))[0], "s2");
  EXPECT_FALSE(defs.moveState(at("Zw"), 1, true));
  EXPECT_FALSE(defs.moveState(at("Zw"), 12, false));

  // Setting and removing state 1 leaves state 11 alone.
  ASSERT_TRUE(defs.setPicture(at("Zw"), 1, "RUP_n"));
  // The picture is read back for states 1 and 11, because a search for "1B:" could mistake one for
  // the other.
  EXPECT_EQ(defs.picture(at("Zw"), 1), "RUP_n");
  EXPECT_EQ(defs.picture(at("Zw"), 11), "RUP_k");
  ASSERT_TRUE(defs.removePicture(at("Zw"), 1));
  EXPECT_EQ(defs.picture(at("Zw"), 1), "");
  EXPECT_EQ(defs.picture(at("Zw"), 11), "RUP_k");
  EXPECT_FALSE(defs.setPicture(at("Zw"), 1, "R")) << "a one-letter reference changes nothing";

  // The last picture removed drops the type's picture entry.
  int f = at("Fuenf");
  // These are the states that still have a picture after the deletion above; state 3 has none.
  for (int s : {1, 2, 4}) defs.removePicture(f, s);
  EXPECT_EQ(p.TypDefBList.find("Fuenf"), nullptr);
  ASSERT_TRUE(defs.setPicture(f, 3, "BTor.bmp"));
  // The picture entry is created anew and starts with the type's list name "Fuenf", where the
  // removed one had started with "F".
  EXPECT_EQ(p.TypDefBList.find("Fuenf")->s, "Fuenf;3B:BTor.bmp");
  EXPECT_EQ(p.TypDefBList.find("Fuenf")->Art, 2);

  p.ProjectChanged = false;
  ASSERT_TRUE(defs.deleteType(f));
  EXPECT_TRUE(p.ProjectChanged) << "a deleted type is a change";
  // The pictures must go with the type, or a new type of the same name would inherit them.
  EXPECT_EQ(p.TypDefBList.find("Fuenf"), nullptr);
  EXPECT_EQ(at("Fuenf"), -1);
}

}  // namespace
}  // namespace logic
