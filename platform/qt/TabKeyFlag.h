#pragma once
// TabKeyPressed: true while the key press of Tab (or Shift+Tab) is being
// handled, so that a grid editor losing the focus knows it was left by
// Tab; every other key or mouse button event clears it. Each program
// installs the filter on its application once; editors may clear the flag
// when they are entered.
#include <QObject>

namespace platform::qt {

bool TabKeyPressed();
void setTabKeyPressed(bool pressed);

class TabKeyFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs one filter on the application (again: nothing).
void installTabKeyFilter();

}  // namespace platform::qt
