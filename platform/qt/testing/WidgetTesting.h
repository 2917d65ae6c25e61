#pragma once
// Helpers of the widget tests: one QApplication on the offscreen platform,
// controls found by their names, and a user's input on the real widget
// rectangles (mouse clicks on a control or on a list item's visual
// rectangle, typed keys), never emitted widget signals. The checks every
// window test makes: each text fits its control, control names are unique,
// no other top-level window (a message box) is open.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <ostream>
#include <string>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QListWidget;

// Readable QStrings in the messages of failed expectations.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace platform::qt::harness {

// Creates the process's QApplication once (offscreen unless
// QT_QPA_PLATFORM says otherwise).
void ensureApplication();

// The descendant of root with this objectName, or nullptr.
template <class T>
T* control(QObject* root, const char* name) {
  return root->findChild<T*>(QString::fromLatin1(name));
}

// Gives the control the focus as a user's Tab would (a FocusIn event with
// the "other" reason), whether or not its window is active.
void enter(QWidget* widget);
// Press and release of the left mouse button in the middle of the widget.
void mouseClick(QWidget* widget);
// A click on the item of the list whose text is text; false when no item
// has that text or it is not shown.
bool clickItem(QListWidget* list, const QString& text);
// Opens the drop-down with a click and picks the entry with the arrow keys
// and Return; false when it has no such entry.
bool choose(QComboBox* box, const QString& text);
// Clicks into the edit, selects its text with Ctrl+A and types text over it.
void typeInto(QLineEdit* edit, const QString& text);
// A key press and release on the widget that has the focus in window.
void pressKey(QWidget* window, Qt::Key key);
// Runs pending events and deferred deletes.
void processEvents();

// Texts of window's visible labels, buttons, check boxes, drop-downs, tabs,
// list rows and column headers that do not fit their shown rectangle (font metrics
// against the rectangle), one line per control.
QStringList clippedTexts(QWidget* window);
// Names given to more than one control of window (Qt's own "qt_" names
// and unnamed widgets aside).
QStringList duplicateNames(QWidget* window);
// Visible top-level windows besides window (message boxes, dialogs).
QStringList otherWindows(QWidget* window);

}  // namespace platform::qt::harness
