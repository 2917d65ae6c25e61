/*
 * Loads a help folder once and answers all later questions from memory. The constructor turns the
 * index into contents and keywords and reduces the page of each contents entry to plain text.
 * Contents and texts run in parallel: the same position in both belongs to one page, which search
 * and text rely on. Missing files give empty text, so a folder without an index is simply an empty
 * book.
 */
#include "help/HelpBook.h"

#include <QFile>
#include <QRegularExpression>

namespace help {

namespace {

QString readUtf8(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The words of a page: its title and body without the tags, entities
// decoded, white space as single blanks.
QString plainText(QString html) {
  // Cuts the head on both sides of the title, so the title's words stay searchable while styles
  // and other head content go.
  static const QRegularExpression head(QStringLiteral("<head>.*?<title>|</title>.*?</head>"),
                                       QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  static const QRegularExpression space(QStringLiteral("\\s+"));
  // This must precede the tag removal, which would take away the marks it looks for. Tags become
  // blanks to keep neighbouring words apart: "<p>a</p><p>b</p>" gives "a b".
  html.replace(head, QStringLiteral(" "));
  html.replace(tag, QStringLiteral(" "));
  html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
  html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  // Decoded last, so that "&amp;lt;" ends as "&lt;" and not as "<".
  html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return html.replace(space, QStringLiteral(" ")).trimmed();
}

}  // namespace

HelpBook::HelpBook(const QString& folder) : folder_(folder) {
  const QStringList lines = readUtf8(folder + QStringLiteral("/index.txt")).split(QLatin1Char('\n'));
  // For ":/help" this is "qrc:/help/"; without the final slash, resolving a page name would
  // replace the folder.
  const QUrl base = QUrl(QStringLiteral("qrc") + folder + QLatin1Char('/'));
  for (QString line : lines) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const bool entry = line.startsWith(QLatin1Char('='));
    if (entry) line = line.mid(1).trimmed();
    const int tab = line.indexOf(QLatin1Char('\t'));
    // Drops lines without a tab.
    if (tab <= 0) continue;
    const QString left = line.left(tab).trimmed(), right = line.mid(tab + 1).trimmed();
    if (entry) {
      // The left part serves as url and as file name, so an entry names a page without an anchor.
      // Both lists must grow together.
      contents_.push_back({right, base.resolved(QUrl(left))});
      texts_.push_back(plainText(readUtf8(folder + QLatin1Char('/') + left)));
    } else {
      keywords_.push_back({left, right});
    }
  }
}

QStringList HelpBook::keywords() const {
  QStringList out;
  for (const auto& k : keywords_) out << k.first;
  return out;
}

QUrl HelpBook::find(const QString& keyword) const {
  const QUrl base = QUrl(QStringLiteral("qrc") + folder_ + QLatin1Char('/'));
  // The match is exact, case included, and the first of several equal keywords wins.
  for (const auto& k : keywords_)
    if (k.first == keyword) return base.resolved(QUrl(k.second));
  return {};
}

QUrl HelpBook::start() const {
  return contents_.isEmpty() ? QUrl() : contents_.front().url;
}

QVector<HelpEntry> HelpBook::search(const QString& query) const {
  const QStringList words = query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QVector<HelpEntry> hits;
  // Without this, a blank query would match all pages.
  if (words.isEmpty()) return hits;
  for (qsizetype i = 0; i < contents_.size(); ++i) {
    const QString& t = texts_[i];
    bool all = true;
    // Words match inside longer ones too.
    for (const QString& w : words) all = all && t.contains(w, Qt::CaseInsensitive);
    if (all) hits.push_back(contents_[i]);
  }
  return hits;
}

QString HelpBook::text(const QUrl& page) const {
  for (qsizetype i = 0; i < contents_.size(); ++i)
    if (contents_[i].url.adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment))
      return texts_[i];
  return {};
}

}  // namespace help
