/*
 * Checks the sign-on from the engine's answer to the dialog's result. The answer is split into
 * program data, user list and nonce; a user's views text decides the rights, and password and
 * nonce together form the logon request. The dialog passes name and password to a callback and
 * counts the failures.
 */
#include "visuclient/core/UserSignOn.h"

#include <gtest/gtest.h>

#include "platform/testing/ScriptedPort.h"
#include "xmlrpc/HmacMd5.h"

namespace {

using visu::ViewRight;

TEST(UserSignOn, AnswerCarriesProgramUsersAndNonce) {
  // The parts after the program fields start with "@": "USR:" with the user count and one "#User="
  // entry per user, then "NONCE:".
  const visu::SignOnAnswer a = visu::ParseSignOnAnswer(
      "3;3;Haus;01.02.2026;0@USR:2#User=anna;;Wohnen:1&Bad:0&#User=bob;;#@NONCE:"
      "00ff00ff00ff00ff00ff00ff00ff00ff");
  EXPECT_EQ(a.SlotText, "3");
  EXPECT_EQ(a.PgmName, "Haus");
  EXPECT_EQ(a.PgmDate, "01.02.2026");
  ASSERT_TRUE(a.HasUserList);
  ASSERT_EQ(a.Users.size(), 2u);
  EXPECT_EQ(a.Users[0].Name, "anna");
  // The views text is wrapped in "&" on both sides; a user without views gets the single "&" that
  // the rights test uses for bob.
  EXPECT_EQ(a.Users[0].Views, "&Wohnen:1&Bad:0&");
  EXPECT_EQ(a.Users[1].Views, "&");
  EXPECT_EQ(a.Nonce, "00ff00ff00ff00ff00ff00ff00ff00ff");
  EXPECT_FALSE(visu::ParseSignOnAnswer("0;3;Haus;D;0").HasUserList);
}

// Once a user has views, a view not listed is hidden. An empty list and a missing user both give
// input everywhere.
TEST(UserSignOn, RightsRule) {
  const visu::TUsers anna{"anna", "&Wohnen:1&Bad:0&"};
  const visu::TUsers bob{"bob", "&"};
  EXPECT_EQ(visu::RightOf(&anna, "Wohnen"), ViewRight::Input);
  EXPECT_EQ(visu::RightOf(&anna, "Bad"), ViewRight::ViewOnly);
  EXPECT_EQ(visu::RightOf(&anna, "Keller"), ViewRight::Hidden);
  EXPECT_EQ(visu::RightOf(&bob, "Keller"), ViewRight::Input);
  EXPECT_EQ(visu::RightOf(nullptr, "Keller"), ViewRight::Input);
  EXPECT_FALSE(visu::MaySeeAllViews(&anna));
  EXPECT_TRUE(visu::MaySeeAllViews(&bob));
}

TEST(UserSignOn, LogonRequestIsTheHmacOfTheNonce) {
  // RFC 2202 case 2.
  EXPECT_EQ(XmlRpc::HmacMd5Hex("Jefe", "what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738");
  // The password is the key and the nonce the message, so the request carries the digest and not
  // the password.
  EXPECT_EQ(visu::LogonRequest(4, "anna", "Jefe", "what do ya want for nothing?"),
            "4;anna;750c783e6ab0b503eaa86e310a5db738");
}

TEST(UserSignOn, DialogAcceptsTheSecondUserAndRefusesTheThirdFailure) {
  platform::testing::ScriptedPort port;
  const std::vector<visu::TUsers> users = {{"anna", "&"}, {"bob", "&"}};
  std::vector<std::string> asked;
  visu::CheckSignon dialog(users, port, [&](const std::string& n, const std::string& p) {
    asked.push_back(n + "/" + p);
    return n == "bob" && p == "pw" ? "1" : "0";
  });
  // The callback compares exactly, so "Bob" fails; this one failure gives the single message
  // expected below.
  EXPECT_EQ(dialog.ok("Bob", "pw"), visu::CheckSignon::Outcome::TryAgain);
  EXPECT_EQ(dialog.ok("bob", "pw"), visu::CheckSignon::Outcome::Accepted);
  EXPECT_EQ(dialog.CurIdx, 1);
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Benutzer oder Kennwort falsch"});

  visu::CheckSignon refused(users, port, [](const std::string&, const std::string&) { return "0"; });
  EXPECT_EQ(refused.ok("a", "1"), visu::CheckSignon::Outcome::TryAgain);
  EXPECT_EQ(refused.ok("a", "2"), visu::CheckSignon::Outcome::TryAgain);
  // The count belongs to the dialog object: this second one starts afresh and refuses at its own
  // third failure, with no user chosen.
  EXPECT_EQ(refused.ok("a", "3"), visu::CheckSignon::Outcome::Refused);
  EXPECT_EQ(refused.CurIdx, -1);
}

}  // namespace
