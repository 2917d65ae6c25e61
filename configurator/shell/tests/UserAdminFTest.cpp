/*
 * Drives the user administration dialog on a project with three views and two users. The tests
 * compare what the lists show with the user records behind them. View rights and passwords reach a
 * record while the dialog is open, whereas a deleted user comes back when the dialog is closed
 * without OK. Prompts are answered through the port, whose reply is set before the button that
 * asks is clicked.
 */
#include "configurator/shell/UserAdminF.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "platform/qt/testing/WindowFixture.h"

namespace shell {
namespace {

using namespace platform::qt::harness;
using model::TUserData;

class UserAdminFTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    for (const char* v : {"EG", "OG", "Keller"}) p.ViewList.add(v, std::make_unique<model::TViewInfo>());
    // The rights text holds one "view:flag&" piece per view, in display order. "EG:1&OG:0&" is
    // shown as EG checked and OG unchecked. The returned pointers let the tests look at the
    // records directly.
    anna = p.UserList.add("anna", std::make_unique<TUserData>(TUserData{"", "geheim", "EG:1&OG:0&"}));
    bert = p.UserList.add("bert", std::make_unique<TUserData>(TUserData{"", "", "Keller:1&"}));
  }
  // Called by each test rather than by SetUp, so a test can still change the project before the
  // dialog reads it.
  TUserAdminF& open() {
    w = std::make_unique<TUserAdminF>(p, port);
    window = w.get();
    w->show();
    processEvents();
    return *w;
  }
  // Gives the item texts in row order with "+" after a checked one, so a single comparison covers
  // text, order and check state.
  static QStringList texts(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
      t << l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? "+" : "");
    return t;
  }
  std::vector<std::string> userNames() const {
    std::vector<std::string> n;
    for (const auto& e : p.UserList) n.push_back(e.text);
    return n;
  }

  model::Project p;
  TUserData *anna, *bert;
  std::unique_ptr<TUserAdminF> w;
};

TEST_F(UserAdminFTest, OpeningShowsTheFirstUsersViewsWithTheirInputRights) {
  TUserAdminF& f = open();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Benutzerverwaltung Panorel"));
  EXPECT_EQ(texts(f.UserLB), (QStringList{"anna", "bert"}));
  EXPECT_EQ(texts(f.UserViewsLB), (QStringList{"EG+", "OG"}));
  EXPECT_EQ(texts(f.AllViewsLB), (QStringList{"EG", "OG", "Keller"}));
  EXPECT_EQ(f.PasswEd->text(), QStringLiteral("geheim"));
  EXPECT_EQ(f.PasswEd->echoMode(), QLineEdit::Password);
  f.ShowPasswCB->click();
  EXPECT_EQ(f.PasswEd->echoMode(), QLineEdit::Normal);
  expectSound(&f);
}

TEST_F(UserAdminFTest, ViewsAreTakenOverOnceUncheckedAndTheirRightsStoredAtOnce) {
  TUserAdminF& f = open();
  // Row 2 is Keller. The second click on the button must not add the view again.
  f.AllViewsLB->setCurrentRow(2);
  f.GetViewBt->click();
  f.GetViewBt->click();
  EXPECT_EQ(texts(f.UserViewsLB), (QStringList{"EG+", "OG", "Keller"}));
  // Checking OG turns its 0 into 1 in the record without OK, and the view just taken over is
  // stored with 0.
  f.UserViewsLB->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(anna->Views, "EG:1&OG:1&Keller:0&");
  f.UserViewsLB->setCurrentRow(0);
  f.DelUserViewBt->click();
  EXPECT_EQ(anna->Views, "OG:1&Keller:0&");
  // With no current row the button reports the missing selection instead of removing a view.
  f.UserViewsLB->setCurrentRow(-1);
  f.DelUserViewBt->click();
  EXPECT_EQ(port.utf8Texts(), (std::vector<std::string>{"Kein Eintrag ausgewählt"}));
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(UserAdminFTest, ATypedPasswordStaysWithItsUserWhenAnotherIsClicked) {
  TUserAdminF& f = open();
  f.PasswEd->clear();
  typeInto(f.PasswEd, QStringLiteral("neu"));
  ASSERT_TRUE(clickItem(f.UserLB, QStringLiteral("bert")));
  EXPECT_EQ(anna->Passw, "neu");
  // The second user has an empty password, so the field must not keep the text typed for the
  // first.
  EXPECT_EQ(f.PasswEd->text(), QString());
  EXPECT_EQ(texts(f.UserViewsLB), (QStringList{"Keller+"}));
  ASSERT_TRUE(clickItem(f.UserLB, QStringLiteral("anna")));
  EXPECT_EQ(f.PasswEd->text(), QStringLiteral("neu"));
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(UserAdminFTest, OkTakesNamesRecordsAndTheDraggedOrder) {
  TUserAdminF& f = open();
  port.type("carl");
  f.NewBt->click();
  EXPECT_EQ(f.UserLB->currentItem()->text(), QStringLiteral("carl"));
  EXPECT_TRUE(f.UserViewsLB->count() == 0 && f.PasswEd->text().isEmpty());
  typeInto(f.PasswEd, QStringLiteral("pw"));
  // Dragged to the top, as TExtListBox moves it.
  QListWidgetItem* carl = f.UserLB->takeItem(2);
  // takeItem gives the item up to the caller, and insertItem hands it back to the list, so nothing
  // is left to delete here.
  f.UserLB->insertItem(0, carl);
  ASSERT_TRUE(clickItem(f.UserLB, QStringLiteral("bert")));
  port.type("berta");
  f.RenameBt->click();
  f.OKBt->click();
  EXPECT_EQ(userNames(), (std::vector<std::string>{"carl", "anna", "berta"}));
  EXPECT_EQ(p.UserList[0].obj->Passw, "pw");
  // Comparing the pointer shows that renaming keeps the same record and changes only its name in
  // the list.
  EXPECT_EQ(p.UserList[2].obj, bert);
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(UserAdminFTest, DeletingTheOnlyUserEmptiesEveryFieldAndIsUndoneWithoutOk) {
  p.UserList.removeAt(1);
  TUserAdminF& f = open();
  f.DelBt->click();
  EXPECT_EQ(f.UserLB->count(), 0);
  EXPECT_EQ(f.UserViewsLB->count(), 0);
  EXPECT_TRUE(f.PasswEd->text().isEmpty());
  // With the list already empty, a further delete must give one error and nothing else.
  f.DelBt->click();
  EXPECT_EQ(port.errors().size(), 1u);
  f.close();
  // Destroying the dialog before the check makes sure that its destructor has run too.
  w.reset();
  EXPECT_EQ(userNames(), (std::vector<std::string>{"anna"}));
  EXPECT_TRUE(p.ProjectChanged);
}

}  // namespace
}  // namespace shell
