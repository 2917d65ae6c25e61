#pragma once
// The help pages of the programs: the table of contents, the keywords the
// windows ask for, and a word search over the pages' text. The pages lie in
// the resource folder ":/help" beside their index file "index.txt":
//   = page.html<TAB>Title        an entry of the table of contents, in order
//   Keyword<TAB>page.html#anchor a keyword and the page (and place) it opens
// Blank lines and lines starting with "#" are skipped.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

namespace help {

struct HelpEntry {
  QString title;
  QUrl url;
};

class HelpBook {
 public:
  // The book of the folder (a resource path such as ":/help").
  explicit HelpBook(const QString& folder);

  bool empty() const { return contents_.isEmpty(); }
  const QVector<HelpEntry>& contents() const { return contents_; }
  QStringList keywords() const;
  // The page of a keyword; an invalid url when the book has none.
  QUrl find(const QString& keyword) const;
  // The first entry of the contents: the book's start page.
  QUrl start() const;
  // The pages whose text holds every word of the query (case ignored),
  // in the order of the contents.
  QVector<HelpEntry> search(const QString& query) const;
  // The page's plain text (its title first), empty for a page not in the book.
  QString text(const QUrl& page) const;

 private:
  QString folder_;
  QVector<HelpEntry> contents_;
  QVector<QPair<QString, QString>> keywords_;
  QVector<QString> texts_;  // plain text of each contents entry
};

}  // namespace help
