/*
 * Checks how passwords are kept and asked for, from the stored string up to the logic behind the
 * dialogs. The form and the access-rights slots keep what StorePassword returns, so these tests
 * compare passwords through PasswordMatches and not as strings. The project password form changes
 * the string it was built on, while the prompt and the administration work on a TEinstData with
 * four slots, each a password in PW and a rights mask in PWCode. Messages go to a ScriptedPort,
 * which gathers them until clear() is called.
 */
#include "configurator/shell/core/Passwords.h"

#include <gtest/gtest.h>

#include "configurator/shell/core/AccessRights.h"
#include "configurator/shell/core/ProjectPassword.h"
#include "platform/testing/ScriptedPort.h"

namespace shell {
namespace {

TEST(PasswordsTest, StoredFormIsSaltedMarkedAndMatchesOnlyItsText) {
  const std::string a = StorePassword("geheim"), b = StorePassword("geheim");
  EXPECT_NE(a, b);  // a fresh salt each time
  for (const std::string& s : {a, b}) {
    EXPECT_GT(s.size(), 10u);
    // The project file holds this value as text behind a key and "=", so separator characters must
    // not occur in it.
    EXPECT_EQ(s.find_first_of(";=& "), std::string::npos) << s;
    EXPECT_TRUE(IsStoredPassword(s));
    EXPECT_EQ(s.find("geheim"), std::string::npos);
    EXPECT_TRUE(PasswordMatches(s, "geheim"));
    EXPECT_FALSE(PasswordMatches(s, "Geheim"));
    EXPECT_FALSE(PasswordMatches(s, "geheim "));
    // Equality is the rule for plain values only. A marked value compared that way would accept
    // its own stored text as the password.
    EXPECT_FALSE(PasswordMatches(s, s));
  }
  // Empty means that no password is set. It stays empty when stored and matches nothing, not even
  // an empty entry, so an unset slot cannot be opened by pressing OK.
  EXPECT_EQ(StorePassword(""), "");
  EXPECT_FALSE(PasswordMatches("", ""));
}

TEST(PasswordsTest, PlainValueMatchesByEqualityAndIsStoredAtOnce) {
  EXPECT_TRUE(PasswordMatches("plain1", "plain1"));
  EXPECT_FALSE(PasswordMatches("plain1", "plain"));
  // A damaged stored form is a plain value, never a hash with a short key.
  EXPECT_FALSE(PasswordMatches("$pbkdf2$0$00$00", "x"));
  model::TEinstData e;
  e.ProjPassw = "haus";
  e.PW = {"admin", "", "eins", ""};
  // Converts the project password and the slots in place; empty slots stay empty and so still
  // count as unset.
  StorePlainPasswords(e);
  EXPECT_TRUE(IsStoredPassword(e.ProjPassw));
  EXPECT_TRUE(PasswordMatches(e.ProjPassw, "haus"));
  EXPECT_TRUE(PasswordMatches(e.PW[0], "admin"));
  EXPECT_EQ(e.PW[1], "");
  EXPECT_TRUE(PasswordMatches(e.PW[2], "eins"));
  // A second pass must leave marked values alone. Storing a stored form again would make the text
  // the user knows stop matching.
  const std::string kept = e.PW[0];
  StorePlainPasswords(e);
  EXPECT_EQ(e.PW[0], kept);
}

TEST(ProjectPasswordFormTest, RulesAndTexts) {
  platform::testing::ScriptedPort port;
  std::string pw;
  ProjectPasswordForm form(pw);
  EXPECT_TRUE(form.newPasswordEnabled(""));
  std::string typed;
  bool panel = true;
  // Three characters are one too few. This refusal leaves the panel flag as it was, while the
  // mismatch below sets it to false; neither touches pw.
  EXPECT_EQ(form.setPassword("abc", "abc", typed, panel, port), ProjectPasswordForm::SetResult::TooShort);
  EXPECT_TRUE(panel);
  EXPECT_EQ(form.setPassword("abcd", "abce", typed, panel, port), ProjectPasswordForm::SetResult::Mismatch);
  EXPECT_FALSE(panel);
  EXPECT_TRUE(pw.empty());
  // Blanks around a new password are dropped, so it can be typed again.
  EXPECT_EQ(form.setPassword(" abcd ", " abcd ", typed, panel, port),
            ProjectPasswordForm::SetResult::Accepted);
  EXPECT_TRUE(IsStoredPassword(pw));
  EXPECT_EQ(typed, "abcd");
  EXPECT_EQ(
      port.utf8Texts(),
      (std::vector<std::string>{"Ungültiges Kennwort, das Kennwort muss mindestens 4 Zeichen haben.",
                                "Die Kennwörter stimmen nicht überein, Kennwort nicht angelegt oder geändert",
                                "Neues Kennwort akzeptiert, das Projekt muss gespeichert werden damit das "
                                "Kennwort aktiviert wird."}));
  port.clear();
  // With a password set, a new one may be entered only once the current one is typed exactly,
  // including its case.
  EXPECT_FALSE(form.newPasswordEnabled("abc"));
  EXPECT_FALSE(form.newPasswordEnabled("abcD"));
  EXPECT_TRUE(form.newPasswordEnabled("abcd"));
  // ok() trims the caller's string itself before comparing, so the blanks are gone from t
  // afterwards.
  std::string t = "  abcd ";
  EXPECT_TRUE(form.ok(t, port));
  EXPECT_EQ(t, "abcd");
  t = "abce";
  EXPECT_FALSE(form.ok(t, port));
  EXPECT_EQ(port.utf8Texts(), (std::vector<std::string>{"Falsches Kennwort"}));
  port.clear();
  typed = "abcd";
  // Blanks are trimmed before the length is judged: three blanks become an empty text, which
  // deletes the password instead of being too short.
  EXPECT_EQ(form.setPassword("   ", "", typed, panel, port), ProjectPasswordForm::SetResult::Deleted);
  EXPECT_TRUE(pw.empty());
  EXPECT_EQ(typed, "");
  EXPECT_EQ(port.utf8Texts(), (std::vector<std::string>{"Kennwort gelöscht."}));
}

TEST(AccessRightsTest, FirstUseAsksTwiceAndSetsTheMasterOnlyWhenBothAgree) {
  platform::testing::ScriptedPort port;
  for (bool same : {true, false}) {
    model::TEinstData e;
    std::int32_t mask = 0;
    PasswordPrompt prompt;
    std::string t = " meister ";
    // Without a master password the first entry is only remembered in the prompt object, so both
    // calls must go to the same object. The second entry opens the administration in either case,
    // but PW[0] is filled only if it equals the first.
    EXPECT_EQ(prompt.ok(e, mask, t, port), PasswordPrompt::Outcome::AskAgain);
    EXPECT_EQ(t, "meister");
    t = same ? "meister" : "anders";
    EXPECT_EQ(prompt.ok(e, mask, t, port), PasswordPrompt::Outcome::OpenAdministration);
    EXPECT_EQ(!e.PW[0].empty(), same);
    if (same) EXPECT_TRUE(PasswordMatches(e.PW[0], "meister"));
  }
  EXPECT_TRUE(port.shown().empty());
}

TEST(AccessRightsTest, PromptWithMasterSetLevelsAndWrongPassword) {
  platform::testing::ScriptedPort port;
  model::TEinstData e;
  // Slot 0 is the master. Slot 3 repeats its text and slots 1 and 2 share another, so the cases
  // show which slot wins.
  e.PW = {StorePassword("meister"), StorePassword("stufe"), StorePassword("stufe"), StorePassword("meister")};
  e.PWCode = {0x01, 0x08, 0x40, 0x80};
  struct Case {
    const char* text;
    PasswordPrompt::Outcome outcome;
    std::int32_t mask;
    bool error;
  } cases[] = {
      {"meister", PasswordPrompt::Outcome::OpenAdministration, 7, false},  // the master wins over slot 3
      {"  stufe ", PasswordPrompt::Outcome::Close, 0x40, false},           // equal slots: the higher wins
      {"falsch", PasswordPrompt::Outcome::Close, kAllLocked, true},
      {"   ", PasswordPrompt::Outcome::Close, 7, false},  // empty: nothing changes
  };
  for (const Case& c : cases) {
    port.clear();
    PasswordPrompt prompt;
    // 7 is none of the slots' masks, so a mask still at 7 proves that the prompt left it alone.
    std::int32_t mask = 7;
    std::string t = c.text;
    EXPECT_EQ(prompt.ok(e, mask, t, port), c.outcome) << c.text;
    EXPECT_EQ(mask, c.mask) << c.text;
    EXPECT_EQ(port.errors().size(), c.error ? 1u : 0u) << c.text;
    if (c.error) EXPECT_EQ(port.errors()[0], "Falsches Kennwort");
  }
  // 268435455 is 0x0FFFFFFF, the lowest 28 bits all set.
  EXPECT_EQ(kAllLocked, 268435455);
}

TEST(AccessRightsTest, AdministrationStoresSlotsCutToTenAndDeletes) {
  model::TEinstData e;
  e.PW[0] = StorePassword("meister");
  e.PWCode[0] = 0x21;
  SecurityAdmin admin(e);
  admin.show(0);
  EXPECT_EQ(admin.mask(), 0x21);
  EXPECT_TRUE(admin.hasPassword());
  admin.setMask(0x05);
  admin.changeSlot(2);  // leaves slot 0 stored; its password unchanged
  EXPECT_EQ(e.PWCode[0], 0x05);
  EXPECT_TRUE(PasswordMatches(e.PW[0], "meister"));
  EXPECT_FALSE(admin.hasPassword());
  admin.typePassword("zwoelfzeiche");  // 12 characters
  admin.setMask(0x80);
  std::int32_t mask = kAllLocked;
  bool changed = false;
  // ok() stores the slot shown last, as changeSlot() does for the slot it leaves. The mask goes
  // from kAllLocked to 0.
  admin.ok(mask, changed);
  EXPECT_EQ(mask, 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(e.PWCode[2], 0x80);
  // The cut is made when storing: of the 12 characters typed, the first ten are what matches
  // later.
  EXPECT_TRUE(PasswordMatches(e.PW[2], "zwoelfzeic"));
  EXPECT_FALSE(PasswordMatches(e.PW[2], "zwoelfzeiche"));
  // The "Normal" mask applies at the next start.
  EXPECT_EQ(StartAccessMask(e), 0x05);
  // Passwords and masks go together, so the start mask read from slot 0 falls from 0x05 to 0.
  admin.deleteAll(mask, changed);
  for (int s = 0; s < 4; ++s) {
    EXPECT_TRUE(e.PW[s].empty());
    EXPECT_EQ(e.PWCode[s], 0);
  }
  EXPECT_EQ(StartAccessMask(e), 0);
}

}  // namespace
}  // namespace shell
