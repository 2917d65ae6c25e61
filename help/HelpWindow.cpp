/*
 * Builds the help window in code and connects its parts. The topic list shows either the contents
 * or the hits of a search, and carries each page's url in its items. Choosing a topic, a keyword
 * or a hit sets the browser's source, and the browser's own signals then update the title and the
 * history buttons. The constructor fills the list but opens no page; that is left to showKeyword,
 * showContents or a search.
 */
#include "help/HelpWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace help {

namespace {

QToolButton* tool(const char* name, const QString& text) {
  auto* b = new QToolButton;
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

// The window flag gives it a frame of its own even with a parent. The book is kept by reference
// and must outlive the window.
HelpWindow::HelpWindow(const HelpBook& book, QWidget* parent) : QWidget(parent, Qt::Window), book_(book) {
  setObjectName(QStringLiteral("HelpWindow"));
  // An open help keeps no program running once its main window has closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(QStringLiteral("Hilfetexte"));
  BackBt = tool("BackBt", QStringLiteral("< &Zurück"));
  ForwardBt = tool("ForwardBt", QStringLiteral("&Vor >"));
  ContentsBt = tool("ContentsBt", QStringLiteral("&Inhalt"));
  SearchEd = new QLineEdit;
  SearchEd->setObjectName(QStringLiteral("SearchEd"));
  SearchEd->setPlaceholderText(QStringLiteral("Suchbegriff, Eingabetaste sucht"));
  auto* searchLb = new QLabel(QStringLiteral("&Suchen:"));
  // The buddy makes the label's shortcut, Alt+S, move to the search field.
  searchLb->setBuddy(SearchEd);

  TopicsLb = new QListWidget;
  TopicsLb->setObjectName(QStringLiteral("TopicsLb"));
  Browser = new QTextBrowser;
  Browser->setObjectName(QStringLiteral("Browser"));
  Browser->setOpenExternalLinks(false);

  auto* bar = new QHBoxLayout;
  for (QWidget* w :
       {static_cast<QWidget*>(BackBt), static_cast<QWidget*>(ForwardBt), static_cast<QWidget*>(ContentsBt)})
    bar->addWidget(w);
  bar->addSpacing(12);
  bar->addWidget(searchLb);
  bar->addWidget(SearchEd, 1);

  auto* split = new QSplitter;
  split->addWidget(TopicsLb);
  split->addWidget(Browser);
  split->setStretchFactor(1, 1);
  split->setSizes({200, 600});

  // Setting the layout on the window makes it the parent of the widgets created above, which then
  // end with it.
  auto* all = new QVBoxLayout(this);
  all->addLayout(bar);
  all->addWidget(split, 1);

  // There is no history yet; the browser's signals switch the buttons from here on.
  BackBt->setEnabled(false);
  ForwardBt->setEnabled(false);
  connect(BackBt, &QToolButton::clicked, Browser, &QTextBrowser::backward);
  connect(ForwardBt, &QToolButton::clicked, Browser, &QTextBrowser::forward);
  connect(Browser, &QTextBrowser::backwardAvailable, BackBt, &QToolButton::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, ForwardBt, &QToolButton::setEnabled);
  connect(ContentsBt, &QToolButton::clicked, this, &HelpWindow::showContents);
  connect(SearchEd, &QLineEdit::returnPressed, this, [this] { search(SearchEd->text()); });
  // Activation covers the keyboard and a click covers the mouse. Where both signals arrive, the
  // same page is set twice.
  connect(TopicsLb, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Browser->setSource(item->data(Qt::UserRole).toUrl()); });
  connect(TopicsLb, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Browser->setSource(item->data(Qt::UserRole).toUrl()); });
  connect(Browser, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(QStringLiteral("Hilfetexte - ") + Browser->documentTitle()); });

  fillTopics(book_.contents());
  resize(900, 640);
}

void HelpWindow::fillTopics(const QVector<HelpEntry>& entries) {
  TopicsLb->clear();
  for (const HelpEntry& e : entries) {
    // Passing the list to the constructor appends the item and hands over its ownership.
    auto* item = new QListWidgetItem(e.title, TopicsLb);
    item->setData(Qt::UserRole, e.url);
  }
  // The list is as wide as its longest title, beside a vertical scroll bar.
  TopicsLb->setMinimumWidth(TopicsLb->sizeHintForColumn(0) + 2 * TopicsLb->frameWidth() +
                            TopicsLb->verticalScrollBar()->sizeHint().width());
}

void HelpWindow::showKeyword(const QString& keyword) {
  const QUrl page = book_.find(keyword);
  // An unknown keyword opens the start page; the topic list stays as it is.
  Browser->setSource(page.isValid() ? page : book_.start());
}

void HelpWindow::showContents() {
  // Clearing starts no search, which runs on the enter key.
  SearchEd->clear();
  fillTopics(book_.contents());
  Browser->setSource(book_.start());
}

void HelpWindow::search(const QString& query) {
  const QVector<HelpEntry> hits = book_.search(query);
  fillTopics(hits);
  if (hits.isEmpty()) {
    // The message stands in the list as a disabled item without a url, and the page shown before
    // stays open.
    auto* none = new QListWidgetItem(QStringLiteral("Keine Seite gefunden"), TopicsLb);
    none->setFlags(Qt::NoItemFlags);
    return;
  }
  Browser->setSource(hits.front().url);
  // Runs after the page is set, as it marks the first query word there: "Zentralentyp PC" marks
  // "Zentralentyp". value(0) gives an empty text if there is no word.
  Browser->find(query.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0));
}

}  // namespace help
