#pragma once
// The help window: the pages of a HelpBook in a text browser, with back,
// forward, the table of contents and a word search beside it.
#include <QWidget>

#include "help/HelpBook.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

namespace help {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(const HelpBook& book, QWidget* parent = nullptr);

  // Shows the page of the keyword (the start page for an unknown one).
  void showKeyword(const QString& keyword);
  void showContents();
  void search(const QString& query);

  QTextBrowser* Browser;
  QToolButton *BackBt, *ForwardBt, *ContentsBt;
  QLineEdit* SearchEd;
  QListWidget* TopicsLb;  // the contents, or the pages a search found

 private:
  void fillTopics(const QVector<HelpEntry>& entries);

  const HelpBook& book_;
};

}  // namespace help
