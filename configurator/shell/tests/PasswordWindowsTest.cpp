/*
 * Operates the three password windows by typing and clicking. The windows work on variables the
 * test owns, such as the stored password, the settings, the mask and the changed flag, so results
 * are read from these after the clicks. Plain passwords are turned into their stored form first
 * and compared through PasswordMatches.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "configurator/shell/PasswordF.h"
#include "configurator/shell/ProjPasswF.h"
#include "configurator/shell/core/Passwords.h"
#include "platform/qt/testing/WindowFixture.h"

namespace shell {
namespace {

using namespace platform::qt::harness;

class PasswordWindowsTest : public WindowFixture {};

TEST_F(PasswordWindowsTest, ProjectPasswordNeedsTheCurrentOneBeforeANewOne) {
  std::string passw = StorePassword("haus1");
  TProjPasswF w(passw, port);
  window = &w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Projekt-Kennwort"));
  EXPECT_FALSE(w.NewPasswBt->isEnabled());
  EXPECT_TRUE(w.NewPAsswPn->isHidden());
  // A beginning of the right password must not be enough: "haus" keeps the button disabled,
  // "haus1" enables it.
  typeInto(w.PasswEd, QStringLiteral("haus"));
  EXPECT_FALSE(w.NewPasswBt->isEnabled());
  typeInto(w.PasswEd, QStringLiteral("haus1"));
  EXPECT_TRUE(w.NewPasswBt->isEnabled());
  mouseClick(w.NewPasswBt);
  EXPECT_FALSE(w.NewPAsswPn->isHidden());
  typeInto(w.NewPasswEd, QStringLiteral("garten"));
  typeInto(w.ConfirmPasswEd, QStringLiteral("garten"));
  mouseClick(w.SetPasswBt);
  EXPECT_TRUE(w.NewPAsswPn->isHidden());
  EXPECT_TRUE(PasswordMatches(passw, "garten"));
  EXPECT_EQ(w.PasswEd->echoMode(), QLineEdit::Password);
  expectSound(&w);
  mouseClick(w.OKBt);
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(PasswordWindowsTest, AdministrationKeepsEachSlotAndOkUnlocks) {
  model::TEinstData e;
  e.PW[0] = StorePassword("meister");
  // Starts with bits set, so that the 0 after OK shows the unlocking.
  std::int32_t mask = 0x0FFFFFFF;
  bool changed = false;
  TSecurityF w(e, mask, changed);
  window = &w;
  w.show();
  EXPECT_EQ(w.PWBox->count(), 4);
  EXPECT_FALSE(w.PasswEdt->text().isEmpty());  // slot 0 holds a password
  w.AreaCBs[0]->click();
  // Changing the slot stores the one being left: the first area box gives slot 0 the code 0x01.
  choose(w.PWBox, QStringLiteral("Kennwort 1"));
  EXPECT_EQ(e.PWCode[0], 0x01);
  EXPECT_TRUE(PasswordMatches(e.PW[0], "meister"));  // unchanged edit keeps it
  EXPECT_TRUE(w.PasswEdt->text().isEmpty());
  typeInto(w.PasswEdt, QStringLiteral("stufe1"));
  c<QCheckBox>("PrintCB")->click();
  expectSound(&w);
  mouseClick(w.OKBtn);
  // OK stores the slot on display, where the print box alone gives 0x40.
  EXPECT_EQ(e.PWCode[1], 0x40);
  EXPECT_TRUE(PasswordMatches(e.PW[1], "stufe1"));
  EXPECT_EQ(mask, 0);
  EXPECT_TRUE(changed);
}

TEST_F(PasswordWindowsTest, PromptGrowsForTheSecondEntryAtFirstUse) {
  // No password is stored yet, so the first OK asks for a second entry instead of closing.
  model::TEinstData e;
  std::int32_t mask = 0;
  bool changed = false;
  TPasswordF w(e, mask, changed, port);
  window = &w;
  w.show();
  EXPECT_TRUE(w.Label1->isHidden());
  typeInto(w.PasswordEdt, QStringLiteral("meister"));
  mouseClick(w.OKBtn);
  EXPECT_FALSE(w.Label1->isHidden());
  EXPECT_TRUE(w.PasswordEdt->text().isEmpty());
  EXPECT_TRUE(w.isVisible());
  expectSound(&w);
}

}  // namespace
}  // namespace shell
