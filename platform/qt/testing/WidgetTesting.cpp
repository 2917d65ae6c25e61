/*
 * Drives real widgets with simulated input and measures whether their texts fit. ensureApplication
 * has to run before a widget is made. The input helpers send events to the widget, to a list's
 * viewport or to an open drop-down, and then run what is pending, so a test sees the settled state
 * on return; enter only delivers the focus. clippedTexts looks at visible controls alone, so the
 * window has to be shown first, and it returns lines for a test to compare with an empty list.
 */
#include "platform/qt/testing/WidgetTesting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <cstdlib>

namespace platform::qt::harness {

void ensureApplication() {
  if (QApplication::instance()) return;
  // Set before the constructor below, which reads it to choose the platform plugin.
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so these have to
  // be static like the application.
  static int argc = 1;
  static char name[] = "widget-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down among the other static objects at
  // exit crashes, and the process ends right after the tests.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

void enter(QWidget* widget) {
  widget->setFocus(Qt::OtherFocusReason);
  // In an inactive window setFocus only notes the widget for later and no FocusIn arrives, so the
  // event is sent directly. hasFocus stays false in that case; only the widget's focus handling
  // has run.
  if (!widget->hasFocus()) {
    QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &event);
  }
}

void mouseClick(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  processEvents();
}

bool clickItem(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  // Scrolling comes before the rectangle is read, since visualItemRect gives viewport coordinates
  // that change with the scroll position.
  list->scrollToItem(found.front());
  const QRect rect = list->visualItemRect(found.front());
  // A hidden item has an empty rectangle, which intersects nothing.
  if (!list->viewport()->rect().intersects(rect)) return false;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  processEvents();
  return true;
}

bool choose(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  if (index < 0) return false;
  QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  processEvents();
  QAbstractItemView* view = box->view();
  if (!view->isVisible()) return false;
  // In the open list, as a user's keys do it (the list ignores a mouse
  // release right after it opened).
  int at = view->currentIndex().isValid() ? view->currentIndex().row() : box->currentIndex();
  // From row 1 to index 3 this sends two Down keys and the next loop sends none; from 3 to 1 it is
  // two Up keys instead.
  for (; at < index; ++at) QTest::keyClick(view, Qt::Key_Down);
  for (; at > index; --at) QTest::keyClick(view, Qt::Key_Up);
  QTest::keyClick(view, Qt::Key_Return);
  processEvents();
  // Both must hold: the box took the entry, and Return closed the list.
  return box->currentIndex() == index && !view->isVisible();
}

void typeInto(QLineEdit* edit, const QString& text) {
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  processEvents();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  // The first typed character replaces the selection; an empty text types nothing, so Delete has
  // to clear the old one.
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  for (const QChar ch : text) {
    if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F)
      QTest::keyClick(edit, static_cast<char>(ch.unicode()));
    else  // a key the ASCII table of QTest lacks (umlauts): its text
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
  processEvents();
}

void pressKey(QWidget* window, Qt::Key key) {
  // A window in which no widget has the focus gets the key itself.
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  QTest::keyClick(target, key);
  processEvents();
}

void processEvents() {
  QApplication::processEvents();
  // processEvents does not carry out deleteLater, so those deletes are flushed here.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

QString shownText(QString text) {
  // A single '&' marks the mnemonic and takes no room; "&&" is one '&'.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  // The pairs are held as \x01 by now, so only mnemonic marks go: "A&&B &C" becomes "A&B C".
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// Falls back to the class name, so a report about an unnamed widget still gives a hint where to
// look.
QString where(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool shown(const QWidget* w) {
  return w->isVisible() && w->width() > 0 && w->height() > 0;
}

}  // namespace

QStringList clippedTexts(QWidget* window) {
  QStringList out;
  auto report = [&out](const QWidget* w, const QString& text, int need, int have) {
    out << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(where(w), text).arg(need).arg(have);
  };
  for (QLabel* l : window->findChildren<QLabel*>()) {
    // Wrapped and rich text labels are left out, as the width of a plain line says nothing about
    // the room they need.
    if (!shown(l) || l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText) continue;
    const QFontMetrics fm(l->font());
    const QRect room = l->contentsRect();
    for (const QString& line : shownText(l->text()).split(QLatin1Char('\n'))) {
      const int need = fm.horizontalAdvance(line);
      if (need > room.width()) report(l, line, need, room.width());
    }
    // "A\nB" holds one line break and so needs two line heights.
    const int lines = static_cast<int>(l->text().count(QLatin1Char('\n'))) + 1;
    if (fm.height() * lines > room.height()) report(l, l->text(), fm.height() * lines, room.height());
  }
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (!shown(b) || b->text().isEmpty()) continue;
    // The style's own measure of text, icon, indicator and margins.
    const QSize need = b->sizeHint();
    if (need.width() > b->width() || need.height() > b->height())
      report(b, shownText(b->text()), need.width(), b->width());
  }
  for (QComboBox* c : window->findChildren<QComboBox*>()) {
    if (!shown(c)) continue;
    const QFontMetrics fm(c->font());
    QStyleOptionComboBox option;
    option.initFrom(c);
    // The part of the box left for the text, without frame and arrow.
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
    // All entries are measured, not just the current one, because the user may choose a wider one
    // later.
    for (int i = 0; i < c->count(); ++i) {
      const int need = fm.horizontalAdvance(c->itemText(i));
      if (need > field.width()) report(c, c->itemText(i), need, field.width());
    }
  }
  for (QTabBar* t : window->findChildren<QTabBar*>()) {
    if (!shown(t)) continue;
    for (int i = 0; i < t->count(); ++i) {
      const int need = t->fontMetrics().horizontalAdvance(shownText(t->tabText(i)));
      if (need > t->tabRect(i).width()) report(t, t->tabText(i), need, t->tabRect(i).width());
    }
  }
  for (QListView* v : window->findChildren<QListView*>()) {
    // Only in an unwrapped list does a row have the whole viewport width to itself; icon mode and
    // wrapping place items side by side.
    if (!shown(v) || !v->model() || v->viewMode() != QListView::ListMode || v->isWrapping()) continue;
    // The delegate's measure of each row against the visible width.
    const int have = v->viewport()->width();
    for (int i = 0; i < v->model()->rowCount(v->rootIndex()); ++i) {
      const QModelIndex idx = v->model()->index(i, v->modelColumn(), v->rootIndex());
      if (v->isRowHidden(i)) continue;
      const int need = v->sizeHintForIndex(idx).width();
      if (need > have) report(v, idx.data().toString(), need, have);
    }
  }
  for (QHeaderView* h : window->findChildren<QHeaderView*>()) {
    if (!shown(h) || !h->model()) continue;
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i)) continue;
      const QString text = h->model()->headerData(i, h->orientation()).toString();
      const int need = h->fontMetrics().horizontalAdvance(text);
      // A section's size is its width in a horizontal header but its height in a vertical one,
      // where the header's own width limits the text.
      const int have = h->orientation() == Qt::Horizontal ? h->sectionSize(i) : h->width();
      if (need > have) report(h, text, need, have);
    }
  }
  return out;
}

// Counts each named QObject below window, so layouts and actions take part as well as widgets, but
// not window itself. The map keeps the report sorted by name.
QStringList duplicateNames(QWidget* window) {
  QMap<QString, int> seen;
  for (QObject* o : window->findChildren<QObject*>()) {
    const QString name = o->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    ++seen[name];
  }
  QStringList out;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it)
    if (it.value() > 1) out << QStringLiteral("%1 (%2 times)").arg(it.key()).arg(it.value());
  return out;
}

QStringList otherWindows(QWidget* window) {
  QStringList out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != window && w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::Popup) &&
        w->windowType() != Qt::ToolTip)
      out << QStringLiteral("%1 \"%2\"").arg(where(w), w->windowTitle());
  return out;
}

}  // namespace platform::qt::harness
