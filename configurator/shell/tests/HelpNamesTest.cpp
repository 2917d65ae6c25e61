// The help names the controls as the windows show them: every name in the
// first column of the object editor page's tables is the text of a control
// on the editor's page of that section (shown or shown only in some cases).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <map>

#include "configurator/model/Operations.h"
#include "configurator/shell/QtLogicWindows.h"
#include "configurator/shell/tests/ModalDialog.h"
#include "platform/testing/ScriptedPort.h"

namespace shell {
namespace {

QString plain(QString text) {
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

// The texts of the controls below page: labels, buttons, check boxes,
// group titles, list entries and the grids' column titles.
QSet<QString> controlTexts(QWidget* page) {
  QSet<QString> texts;
  for (QLabel* l : page->findChildren<QLabel*>()) texts << plain(l->text());
  for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) texts << plain(b->text());
  for (QGroupBox* g : page->findChildren<QGroupBox*>()) texts << plain(g->title());
  for (QComboBox* c : page->findChildren<QComboBox*>())
    for (int i = 0; i < c->count(); ++i) texts << plain(c->itemText(i));
  for (QTableWidget* t : page->findChildren<QTableWidget*>())
    for (int i = 0; i < t->columnCount(); ++i)
      if (t->horizontalHeaderItem(i)) texts << plain(t->horizontalHeaderItem(i)->text());
  return texts;
}

QString cellText(QTextTable* table, int row, int column) {
  const QTextTableCell cell = table->cellAt(row, column);
  QTextCursor c = cell.firstCursorPosition();
  c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char(' ')).simplified();
}

// The names of a first-column cell: split at ", " and ": ", hints in
// parentheses left out.
QStringList namesOf(QString cell) {
  cell.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
  QStringList names;
  for (const QString& part : cell.split(QRegularExpression(QStringLiteral(",\\s|:\\s")), Qt::SkipEmptyParts))
    if (!plain(part).isEmpty()) names << plain(part);
  return names;
}

// Per section heading of the page: the names of its tables' first column.
std::map<QString, QStringList> tableNames(const QString& html) {
  QTextDocument doc;
  doc.setHtml(html);
  std::map<QString, QStringList> names;
  QString heading;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() == 2) heading = b.text();
    auto* table = qobject_cast<QTextTable*>(QTextCursor(b).currentFrame());
    if (!table || QTextCursor(b).position() != table->firstPosition()) continue;
    for (int row = 1; row < table->rows(); ++row) names[heading] << namesOf(cellText(table, row, 0));
  }
  return names;
}

TEST(HelpNames, TheObjectEditorPageNamesTheControlsOfEachPage) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QFile file(QStringLiteral(":/help/objekteditor.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::map<QString, QStringList> named = tableNames(QString::fromUtf8(file.readAll()));
  ASSERT_GE(named.size(), 4u);

  model::Project p;
  platform::testing::ScriptedPort port;
  p.setPrompt(&port);
  model::TPSObj& o = *model::AddNewObject(p, "Zaehler", true, false);
  o.ObjArt = 'N';
  o.ObjTyp = "Zahl";
  QtLogicWindows logic(p, port, [] { return 0; });
  std::map<QString, QSet<QString>> pages;  // tab text -> its controls' texts
  shell::testing::onDialog([&](QDialog* d) {
    auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    // Each page entered once: a page may make its controls when first shown.
    QSet<QString> onPages;
    for (int i = 0; tabs && i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      onPages += pages[plain(tabs->tabText(i))] = controlTexts(tabs->widget(i));
    }
    // The header and the buttons below belong to every page.
    const QSet<QString> around = controlTexts(d) - onPages;
    for (auto& page : pages) page.second += around;
    d->reject();
  });
  logic.editObject(o, {}, -2, -2);
  ASSERT_EQ(pages.size(), 4u);

  // Names the help gives to controls without a text of their own.
  const QSet<QString> described = {QStringLiteral("Anweisungsfeld"), QStringLiteral("Fehlermeldung"),
                                   QStringLiteral("Tabelle")};
  for (const auto& section : named) {
    const QString& heading = section.first;
    const QStringList& names = section.second;
    const auto page = std::find_if(pages.begin(), pages.end(),
                                   [&](const auto& tab) { return heading.contains(tab.first); });
    ASSERT_NE(page, pages.end()) << "no editor page for the section " << heading.toStdString();
    for (const QString& n : names)
      EXPECT_TRUE(described.contains(n) || page->second.contains(n))
          << "the help's section \"" << heading.toStdString() << "\" names \"" << n.toStdString()
          << "\", which its page lacks";
  }
}

}  // namespace
}  // namespace shell
