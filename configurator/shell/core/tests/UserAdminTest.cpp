/*
 * Tests of the user administration without its window: the text form of a user's views, and the
 * editing of users on a working list. Names, order, new and removed users stay in the UserAdmin
 * object until ok() takes them over into the project. Passwords and views are written to the
 * selected user's record as soon as they are stored. Each test therefore compares the project's
 * user list and its ProjectChanged mark with what was stored or confirmed.
 */
#include "configurator/shell/core/UserAdmin.h"

#include <gtest/gtest.h>

#include "platform/testing/ScriptedPort.h"

namespace shell {
namespace {

using model::TUserData;

// Reading stops at the first empty entry, so "EG:1&&OG:0&" yields EG alone and the OG behind it is
// dropped. Writing ends each entry with "&".
TEST(UserViewsTextTest, ReadsEntriesUpToTheFirstEmptyOneAndWritesThemBack) {
  using V = std::vector<UserView>;
  struct Case {
    const char* text;
    V views;
  } cases[] = {
      {"", {}},
      {"EG:1&OG:0&", {{"EG", true}, {"OG", false}}},
      {"EG:1&&OG:0&", {{"EG", true}}},
      {"Keller:1", {{"Keller", true}}},  // a last entry without "&"
      {"X:2&", {{"X", true}}},           // checked unless the flag is "0"
  };
  for (const Case& c : cases) EXPECT_EQ(readUserViews(c.text), c.views) << c.text;
  EXPECT_EQ(userViewsText({{"EG", true}, {"OG", false}}), "EG:1&OG:0&");
  EXPECT_EQ(userViewsText({}), "");
}

// Two users, anna with two views, and three views in the project.
class UserAdminTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"EG", "OG", "Keller"}) p.ViewList.add(v, std::make_unique<model::TViewInfo>());
    // The list owns the record; the raw pointer is kept so that tests can tell whether the same
    // record is still in use or was replaced.
    anna = p.UserList.add("anna", std::make_unique<TUserData>(TUserData{"", "geheim", "EG:1&OG:0&"}));
    bert = p.UserList.add("bert", std::make_unique<TUserData>(TUserData{"", "", ""}));
    p.Einst.ShowPassw = true;
  }
  std::vector<std::string> userNames() const {
    std::vector<std::string> n;
    for (const auto& e : p.UserList) n.push_back(e.text);
    return n;
  }
  model::Project p;
  platform::testing::ScriptedPort port;
  TUserData *anna, *bert;
};

TEST_F(UserAdminTest, OpeningShowsTheFirstUserAndAllViews) {
  UserAdmin u(p, port);
  EXPECT_EQ(u.allViews(), (std::vector<std::string>{"EG", "OG", "Keller"}));
  EXPECT_EQ(u.selected(), 0);
  EXPECT_EQ(u.password, "geheim");
  EXPECT_EQ(u.views, (std::vector<UserView>{{"EG", true}, {"OG", false}}));
  EXPECT_TRUE(u.showPassword);
  model::Project empty;
  UserAdmin none(empty, port);
  // -1 stands for no selection, which an empty user list must give instead of index 0.
  EXPECT_EQ(none.selected(), -1);
  EXPECT_TRUE(none.views.empty());
}

TEST_F(UserAdminTest, AViewTakenOverTwiceIsListedOnceForWatchingOnly) {
  UserAdmin u(p, port);
  // The index counts in the project's views, where 2 is Keller. It is added with flag 0, for
  // watching only, and the second call finds it there already.
  u.takeView(2);
  u.takeView(2);
  u.takeView(0);  // anna has EG already
  EXPECT_EQ(anna->Views, "EG:1&OG:0&Keller:0&");
  u.setInput(2, true);
  EXPECT_EQ(anna->Views, "EG:1&OG:0&Keller:1&");
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(UserAdminTest, ATypedPasswordStaysWithItsUserWhenAnotherIsClicked) {
  UserAdmin u(p, port);
  u.password = "neu";
  // Must come before the click, because click() fills the password field from the newly selected
  // user.
  u.storePassword();  // leaving the field
  u.click(1);
  EXPECT_EQ(anna->Passw, "neu");
  EXPECT_EQ(u.password, "");
  u.click(0);
  EXPECT_EQ(u.password, "neu");
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(UserAdminTest, UnchangedFieldsLeaveTheProjectUnchanged) {
  UserAdmin u(p, port);
  // Storing values equal to those in the record must not mark the project as changed, nor must
  // ok() with an untouched list.
  u.storePassword();
  u.storeViews();
  u.click(1);
  u.ok();
  EXPECT_FALSE(p.ProjectChanged);
  EXPECT_EQ(p.UserList[0].obj, anna);
}

TEST_F(UserAdminTest, CommandsWithoutASelectionSayWhyAndChangeNothing) {
  model::Project empty;
  UserAdmin u(empty, port);
  u.rename();
  u.remove();
  EXPECT_FALSE(u.removeView(0));
  // One message for each of the three commands, and removeView also returns false.
  EXPECT_EQ(port.utf8Texts(), std::vector<std::string>(3, "Kein Eintrag ausgewählt"));
  EXPECT_EQ(port.errors().size(), 3u);
  EXPECT_FALSE(empty.ProjectChanged);
}

TEST_F(UserAdminTest, OkTakesNamesRecordsAndOrder) {
  {
    UserAdmin u(p, port);
    // type() lays down the answer for the next name prompt, so it has to come before the command
    // that asks.
    port.type("carl");
    u.newUser();
    EXPECT_EQ(u.selected(), 2);
    u.password = "pw";
    u.storePassword();
    u.takeView(1);
    port.type("dora");
    u.newUser();
    port.type("anna");  // a second anna beside the first
    u.click(1);
    u.rename();
    // The list was anna, anna (once bert), carl, dora and is now carl, anna, anna, dora, which
    // puts dora at index 3.
    u.move(2, 0);  // carl to the top
    u.click(3);    // dora
    u.remove();
    EXPECT_EQ(u.selected(), 0);
    u.showPassword = false;
    u.ok();
  }
  EXPECT_EQ(userNames(), (std::vector<std::string>{"carl", "anna", "anna"}));
  EXPECT_EQ(p.UserList[0].obj->Passw, "pw");
  EXPECT_EQ(p.UserList[0].obj->Views, "OG:0&");
  // Both entries are called anna, so only the record pointers show that each kept its own record:
  // the first is the old anna, the second the renamed bert.
  EXPECT_EQ(p.UserList[1].obj, anna);
  EXPECT_EQ(p.UserList[2].obj, bert);
  EXPECT_FALSE(p.Einst.ShowPassw);
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(UserAdminTest, WithoutOkOnlyStoredPasswordsAndViewsRemain) {
  {
    UserAdmin u(p, port);
    port.type("carl");
    u.newUser();
    u.click(0);
    port.type("anja");
    u.rename();
    u.views.clear();
    // The emptied views reach anna's record at once and mark the project as changed, though ok()
    // is never called.
    u.storeViews();
    u.remove();
  }
  // The new carl, the new name anja and the removal have all gone with the UserAdmin object.
  EXPECT_EQ(userNames(), (std::vector<std::string>{"anna", "bert"}));
  EXPECT_EQ(p.UserList[0].obj, anna);
  EXPECT_EQ(anna->Views, "");
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(UserAdminTest, AnOrderChangeAloneMarksTheProjectChanged) {
  UserAdmin u(p, port);
  u.move(0, 1);
  // The selection follows the moved user to the new index instead of staying at position 0.
  EXPECT_EQ(u.selected(), 1);  // anna stays shown
  u.ok();
  EXPECT_EQ(userNames(), (std::vector<std::string>{"bert", "anna"}));
  EXPECT_TRUE(p.ProjectChanged);
}

}  // namespace
}  // namespace shell
