// The help window as a user works it: a keyword opens its page, back and
// forward walk the pages seen, the contents and the search fill the list
// beside the page, and the programs' help hook opens the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include "help/HelpWindow.h"
#include "help/ProgramHelp.h"
#include "platform/qt/Help.h"
#include "platform/qt/testing/WidgetTesting.h"

namespace {

namespace h = platform::qt::harness;

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::ensureApplication();
    window_ = std::make_unique<help::HelpWindow>(help_.book());
    window_->show();
    h::processEvents();
  }
  QString page() const { return window_->Browser->source().fileName(); }
  QStringList topics() const {
    QStringList out;
    for (int i = 0; i < window_->TopicsLb->count(); ++i) out << window_->TopicsLb->item(i)->text();
    return out;
  }

  help::ProgramHelp help_;
  std::unique_ptr<help::HelpWindow> window_;
};

TEST_F(HelpWindowTest, BackAndForwardWalkThePagesSeen) {
  window_->showKeyword(QStringLiteral("Modulauswahl"));
  EXPECT_EQ(page(), QStringLiteral("module.html"));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Hilfetexte - Hardware-Module"));
  EXPECT_FALSE(window_->BackBt->isEnabled());
  window_->showKeyword(QStringLiteral("Fenster Hardware"));
  ASSERT_TRUE(window_->BackBt->isEnabled());
  EXPECT_FALSE(window_->ForwardBt->isEnabled());
  h::mouseClick(window_->BackBt);
  EXPECT_EQ(page(), QStringLiteral("module.html"));
  ASSERT_TRUE(window_->ForwardBt->isEnabled());
  h::mouseClick(window_->ForwardBt);
  EXPECT_EQ(page(), QStringLiteral("hardware.html"));
  // An unknown keyword shows the start page rather than nothing.
  window_->showKeyword(QStringLiteral("Gibt es nicht"));
  EXPECT_EQ(page(), QStringLiteral("start.html"));
  EXPECT_TRUE(h::otherWindows(window_.get()).isEmpty());
  EXPECT_TRUE(h::clippedTexts(window_.get()).isEmpty())
      << h::clippedTexts(window_.get()).join('\n').toStdString();
}

TEST_F(HelpWindowTest, SearchListsTheHitsAndContentsComesBack) {
  h::typeInto(window_->SearchEd, QStringLiteral("Rastergrösse"));
  h::pressKey(window_.get(), Qt::Key_Return);
  EXPECT_EQ(topics(), QStringList{QStringLiteral("Ansichten gestalten")});
  EXPECT_EQ(page(), QStringLiteral("designer.html"));
  EXPECT_TRUE(window_->Browser->textCursor().hasSelection());  // the word is marked

  h::typeInto(window_->SearchEd, QStringLiteral("Quarkwolke"));
  h::pressKey(window_.get(), Qt::Key_Return);
  EXPECT_EQ(topics(), QStringList{QStringLiteral("Keine Seite gefunden")});
  EXPECT_EQ(page(), QStringLiteral("designer.html"));

  h::mouseClick(window_->ContentsBt);
  EXPECT_EQ(topics().size(), help_.book().contents().size());
  EXPECT_EQ(topics().value(1), QStringLiteral("Erste Schritte"));
  EXPECT_EQ(page(), QStringLiteral("start.html"));
  EXPECT_TRUE(window_->SearchEd->text().isEmpty());
  ASSERT_TRUE(h::clickItem(window_->TopicsLb, QStringLiteral("Panorel")));
  EXPECT_EQ(page(), QStringLiteral("panorel.html"));
}

// The program ends when its main window closes, with the help still open:
// the help is not a window the application waits for.
TEST_F(HelpWindowTest, AnOpenHelpLetsTheProgramEndWithItsMainWindow) {
  QWidget main;
  main.show();
  h::processEvents();
  ASSERT_TRUE(window_->isVisible());
  bool ended = false;  // by the last window's close, not by the time-out
  QTimer::singleShot(0, &main, [&] { main.close(); });
  QTimer::singleShot(3000, qApp, [&] {
    ended = false;
    QCoreApplication::exit(1);
  });
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { ended = true; });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(ended);
}

TEST(ProgramHelpTest, TheHelpHookOpensTheWindowAtTheKeyword) {
  h::ensureApplication();
  {
    help::ProgramHelp help;
    EXPECT_EQ(help.window(), nullptr);
    help.install();
    platform::qt::showHelp("Erste Schritte");
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->isVisible());
    EXPECT_EQ(help.window()->Browser->source().fileName(), QStringLiteral("erste-schritte.html"));
    // A keyword that leads to a place in a page.
    platform::qt::showHelp("Seite Zeit-Tabelle");
    EXPECT_EQ(help.window()->Browser->source().fragment(), QStringLiteral("zeittabelle"));
  }
  // The ended help took its hook along: nothing is left to call.
  platform::qt::showHelp("Erste Schritte");
  h::processEvents();
}

}  // namespace
