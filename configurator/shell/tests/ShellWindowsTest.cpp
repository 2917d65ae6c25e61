/*
 * Tests the message list, the info box and the release notes window, each built directly without
 * the main window. The message list works on a Project owned by its fixture, so the tests change
 * the project's messages or settings and compare them with the window, in both directions. The
 * info box takes its link from the settings store, which has to be saved before the box is built.
 * The release notes are checked as text first and then as shown in the window.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QRegularExpression>
#include <QTest>

#include "configurator/shell/InfoF.h"
#include "configurator/shell/MsgListF.h"
#include "configurator/shell/UpdateHintsF.h"
#include "platform/SettingsStore.h"
#include "platform/qt/testing/WindowFixture.h"

namespace shell {
namespace {

using platform::qt::harness::WindowFixture;
using ShellWindows = WindowFixture;

// Gives each test a project with two messages and a list window on it. The form uses the project,
// so it is declared after it and is destroyed first.
class MsgListFTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    project.SysMsgList = {"17.12.2026 10:00:00 >Kompilieren gestartet",
                          "17.12.2026 10:00:02 >Fehler in Zeile 3"};
    form = std::make_unique<TMsgListF>(project);
    window = form.get();
  }
  void TearDown() override {
    form.reset();
    WindowFixture::TearDown();
  }
  model::Project project;
  std::unique_ptr<TMsgListF> form;
};

TEST_F(MsgListFTest, ShowsTheSystemMessagesAndDeletesThem) {
  form->show();
  EXPECT_EQ(form->windowTitle(), "Meldungen");
  EXPECT_EQ(form->MsgBoxMe->toPlainText(),
            "17.12.2026 10:00:00 >Kompilieren gestartet\n17.12.2026 10:00:02 >Fehler in Zeile 3");
  EXPECT_TRUE(form->DelBtn->isVisible());
  EXPECT_FALSE(form->MsgAuswCB->isVisible());
  expectSound(form.get());

  form->MsgAuswCB->setCurrentIndex(1);  // "Batteriemeldungen": no content of its own
  EXPECT_EQ(form->MsgBoxMe->toPlainText(), "");
  EXPECT_FALSE(form->DelBtn->isVisible());
  form->MsgAuswCB->setCurrentIndex(0);
  EXPECT_TRUE(form->DelBtn->isVisible());

  // Deleting empties the project's own list and not just the display.
  platform::qt::harness::mouseClick(form->DelBtn);
  EXPECT_TRUE(project.SysMsgList.empty());
  EXPECT_EQ(form->MsgBoxMe->toPlainText(), "");
  EXPECT_EQ(form->MsgAuswCB->currentIndex(), 0);
  platform::qt::harness::mouseClick(form->OKBtn);
  EXPECT_FALSE(form->isVisible());
}

// A compile report's success line reads in German; Escape closes the list
// as OK does.
TEST_F(MsgListFTest, TheSuccessLineReadsInGermanAndEscapeCloses) {
  // The report's line has trailing blanks and is still recognised; the warning after it passes
  // through unchanged.
  project.SysMsgList = {"SUCCESS  ", "Warnung: Objekt Stehlampe: der Adresse :1 fehlt die Seriennummer"};
  form->show();
  EXPECT_EQ(form->MsgBoxMe->toPlainText(),
            QString::fromUtf8("Ausführungscode erfolgreich erstellt\n"
                              "Warnung: Objekt Stehlampe: der Adresse :1 fehlt die Seriennummer"));
  EXPECT_EQ(project.SysMsgList.front(), "SUCCESS  ");  // the report's line itself is kept
  // The key goes to the text field and not to the form, since a user reading the list has the
  // focus there.
  QTest::keyClick(form->MsgBoxMe, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MsgListFTest, PlaceAndSizeComeFromAndGoToTheSettings) {
  project.Einst.InfoWinLeft = 40;
  project.Einst.InfoWinTop = 30;
  project.Einst.InfoWinWidth = 420;
  project.Einst.InfoWinHeight = 260;
  form->show();
  EXPECT_EQ(form->size(), QSize(420, 260));
  form->resize(500, 300);
  // Closing writes the size back to the settings: 500 by 300 replaces the stored 420 by 260.
  form->close();
  EXPECT_EQ(project.Einst.InfoWinWidth, 500);
  EXPECT_EQ(project.Einst.InfoWinHeight, 300);
  project.Einst.InfoWinWidth = 100;  // below the least size
  form->show();
  // A stored width of 100 is raised to the least width of 195 when the window shows.
  EXPECT_EQ(form->width(), 195);
}

// Records the addresses the program opens in the browser.
class Browser : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  // Called by name through Qt's meta-object system, so it has to remain a slot with this
  // signature.
  void open(const QUrl& url) { opened << url; }
};

TEST_F(ShellWindows, InfoBoxShowsProductAndOpensTheHomePageOfTheSetting) {
  platform::SettingsStore settings("k-varenta\\INITALL");
  settings.writeString("HomePage", "https://haus.example.org/");
  ASSERT_TRUE(settings.save());
  TInfoF info;
  window = &info;
  info.show();
  EXPECT_EQ(info.windowTitle(), "Info");
  EXPECT_EQ(info.ProductName->text(), "k-varenta");
  EXPECT_EQ(info.VersionLb->text(), "4.1");
  EXPECT_EQ(info.RelLb->text(), "210616");
  EXPECT_EQ(info.VelmorandiLinkLb->text(), "https://haus.example.org/");
  EXPECT_EQ(info.VelmorandiLinkLb->toolTip(), "Velmorandi-homepage aufrufen");
  expectSound(&info);
  Browser browser;
  // Routes https addresses to the recorder, so the click starts no real browser. The handler
  // applies to the whole process and the recorder is a local object, so it is removed again right
  // after the click.
  QDesktopServices::setUrlHandler("https", &browser, "open");
  platform::qt::harness::mouseClick(info.VelmorandiLinkLb);
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://haus.example.org/")});
}

TEST_F(ShellWindows, ReleaseNotesAreLaidOutNewestFirst) {
  const QString notes = releaseNotes();
  QStringList lines = notes.split('\n');
  // Splitting at the line breaks leaves an empty last part only if the text ends with a break.
  // That part is dropped before the blocks are read.
  ASSERT_TRUE(lines.last().isEmpty());
  lines.removeLast();
  const QRegularExpression head("^Release (\\d{6}):$");
  // Larger than any six-digit number, so the first release passes the "smaller than the one
  // before" check.
  int previous = 1000000;
  int releases = 0;
  for (int i = 0; i < lines.size(); ++i) {
    auto m = head.match(lines[i]);
    ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
    EXPECT_LT(m.captured(1).toInt(), previous);
    previous = m.captured(1).toInt();
    ++releases;
    int j = i + 1;
    while (j < lines.size() && !lines[j].isEmpty()) ++j;
    // A heading has to be followed by at least one line of notes.
    ASSERT_GT(j, i + 1) << "notes of " << previous;
    // Checked before the access below, as the last block might lack its line of dashes.
    ASSERT_LT(j + 1, lines.size());
    EXPECT_EQ(lines[j + 1], QString(44, '-'));
    i = j + 1;
  }
  EXPECT_GE(releases, 2);
  EXPECT_TRUE(lines.first().startsWith("Release 210616"));

  TUpdateHintsF hints;
  window = &hints;
  hints.show();
  EXPECT_EQ(hints.windowTitle(), "Hinweise zu dieser Version ");
  EXPECT_EQ(hints.Memo1->toPlainText(), notes);
  EXPECT_TRUE(hints.Memo1->isReadOnly());
  expectSound(&hints);

  EXPECT_TRUE(showReleaseNotesAfterUpdate(notes));
  // Three lines are too few and four are enough. Both texts contain three line breaks, so the
  // break at the end doesn't count as a further line.
  EXPECT_FALSE(showReleaseNotesAfterUpdate("a\nb\nc\n"));
  EXPECT_TRUE(showReleaseNotesAfterUpdate("a\nb\nc\nd"));
  EXPECT_FALSE(showReleaseNotesAfterUpdate(""));
}

}  // namespace
}  // namespace shell

#include "ShellWindowsTest.moc"
