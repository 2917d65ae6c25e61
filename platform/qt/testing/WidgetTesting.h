#pragma once
// Helpers of the widget tests: one QApplication on the offscreen platform,
// controls found by their design names, and the events the windows react
// to (entering a control, releasing the mouse on it).
#include <QObject>
#include <QString>
#include <QWidget>
#include <ostream>
#include <string>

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

// Gives the control the focus as a user's click or Tab would (a FocusIn
// event with the "other" reason), whether or not its window is active.
void enter(QWidget* widget);
// Press and release of the left mouse button in the middle of the widget.
void mouseClick(QWidget* widget);
// Runs pending events and deferred deletes.
void processEvents();

}  // namespace platform::qt::harness
