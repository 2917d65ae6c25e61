// The help book built into the programs: its keywords lead to pages of the
// contents, the search finds pages by their words, and "Erste Schritte"
// tells the first project with its pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>

#include "help/ProgramHelp.h"
#include "platform/qt/testing/WidgetTesting.h"

namespace {

using help::HelpBook;
using help::HelpEntry;

// The book is read when the fixture is constructed, before SetUp ensures the application; the
// widgets used in the tests come later.
class HelpBookTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::qt::harness::ensureApplication(); }
  const HelpBook& book() { return help_.book(); }

  help::ProgramHelp help_;
};

QStringList pagesOf(const QVector<HelpEntry>& entries) {
  QStringList names;
  // The bare file name leaves out the anchor, so a keyword's target can be compared with a page of
  // the contents.
  for (const HelpEntry& e : entries) names << e.url.fileName();
  return names;
}

TEST_F(HelpBookTest, EveryKeywordLeadsToAPageOfTheContents) {
  ASSERT_TRUE(help_.available());
  const QStringList pages = pagesOf(book().contents());
  ASSERT_FALSE(book().keywords().isEmpty());
  for (const QString& keyword : book().keywords()) {
    const QUrl url = book().find(keyword);
    ASSERT_TRUE(url.isValid()) << keyword.toStdString();
    EXPECT_TRUE(pages.contains(url.fileName()))
        << keyword.toStdString() << " -> " << url.toString().toStdString();
    // Fails for a page that is listed but whose file is missing, since such an entry has empty
    // text.
    EXPECT_FALSE(book().text(url).isEmpty()) << keyword.toStdString();
  }
  // The anchor must survive the lookup, as it takes the reader to the place within the page.
  EXPECT_EQ(book().find(QStringLiteral("Seite Ansichten")),
            QUrl(QStringLiteral("qrc:/help/einstellungen.html#ansichten")));
  // The urls are compared whole, so this keyword has to lead to the first page without an anchor.
  EXPECT_EQ(book().find(QStringLiteral("Allgemein")), book().start());
  EXPECT_FALSE(book().find(QStringLiteral("Gibt es nicht")).isValid());
  EXPECT_FALSE(book().find(QString()).isValid());
}

TEST_F(HelpBookTest, SearchFindsThePagesHoldingEveryWord) {
  struct Case {
    const char* query;
    QStringList pages;
  };
  // Pages are expected in the order of the contents, so moving an entry in the index can change
  // these rows. Extra blanks in a query make no empty words.
  const Case cases[] = {
      {"Rastergrösse", {"designer.html"}},
      {"rastergrösse", {"designer.html"}},  // case ignored
      {"Zentralentyp PC", {"erste-schritte.html", "hardware.html"}},
      {"  Zentralentyp   PC  ", {"erste-schritte.html", "hardware.html"}},
      {"Rastergrösse Zentralentyp", {}},  // no page holds both
      {"Quarkwolke", {}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pagesOf(book().search(QString::fromUtf8(c.query))), c.pages) << c.query;
}

TEST_F(HelpBookTest, FirstStepsTellTheJourneyWithItsPictures) {
  const QUrl page = book().find(QStringLiteral("Erste Schritte"));
  const QString text = book().text(page);
  // Each text must stand in the page without a tag inside it, because plain text has a blank where
  // a tag was. They are UTF-8, hence the conversion before the search.
  for (const char* step :
       {"Projekt > Neu...", "Zentralentyp", "„PC“", "shelly1-AB12CD", "HM-PB-2-WM55", "LEQ7654321",
        "Flurlicht einschalten", "Ausführen bei Empfang", "Objektliste", "„Haus“",
        "Ausführungscode erfolgreich erstellt", "Compilieren und starten", "Panorel", "/relay/0?turn=on"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(step))) << step;
  // Every picture of every page is in the book.
  QTextBrowser browser;
  for (const HelpEntry& e : book().contents()) {
    browser.setSource(e.url);
    int pictures = 0;
    // A picture is a text fragment with an image format, so blocks and their fragments are walked
    // to find them.
    for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
          const QString name = it.fragment().charFormat().toImageFormat().name();
          // Picture names are relative to their page and are resolved against its url. An empty
          // result means the file is not among the resources.
          const QVariant image =
              browser.loadResource(QTextDocument::ImageResource, e.url.resolved(QUrl(name)));
          EXPECT_FALSE(image.isNull()) << e.url.toString().toStdString() << ": " << name.toStdString();
          ++pictures;
        }
    // The whole url is compared, so an anchor on the keyword's target would skip this count.
    if (e.url == page) {
      EXPECT_GE(pictures, 5);
    }
  }
}

// Uses a folder on disk without the index, so reading gives an empty text and no entries. It has a
// suite name of its own because GoogleTest does not allow plain tests and fixture tests in one
// suite.
TEST(HelpBookFolderTest, AFolderWithoutIndexIsAnEmptyBook) {
  QTemporaryDir dir;
  const HelpBook none(dir.path());
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(none.start().isValid());
  EXPECT_TRUE(none.search(QStringLiteral("Haus")).isEmpty());
}

}  // namespace
