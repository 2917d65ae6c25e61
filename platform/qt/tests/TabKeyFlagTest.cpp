/*
 * Opens a window with two line edits and drives it with simulated keys and mouse clicks to see
 * when the Tab flag is raised and dropped. The first field reads the flag while it loses the
 * focus, and the test then reads it again from outside. Each phase builds on the focus and flag
 * the one before left.
 */
#include "platform/qt/TabKeyFlag.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt/testing/WidgetTesting.h"

namespace platform::qt {
namespace {

// A field that records the flag when it loses the focus.
class Probe : public QLineEdit {
 public:
  bool seen = false;
  bool left = false;

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    seen = TabKeyPressed();
    left = true;
    QLineEdit::focusOutEvent(e);
  }
};

TEST(TabKeyFlag, SetWhileTabIsHandledAndClearedByOtherInput) {
  harness::ensureApplication();
  installTabKeyFilter();
  installTabKeyFilter();  // once only
  QWidget window;
  auto* first = new Probe;
  auto* second = new Probe;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  window.show();
  QApplication::setActiveWindow(&window);
  first->setFocus();
  harness::processEvents();

  QTest::keyPress(first, Qt::Key_Tab);
  EXPECT_TRUE(first->left);
  EXPECT_TRUE(first->seen);
  EXPECT_TRUE(TabKeyPressed());
  // The press has already moved the focus, so the release goes to the second field.
  QTest::keyRelease(second, Qt::Key_Tab);
  EXPECT_FALSE(TabKeyPressed());

  second->setFocus();
  harness::processEvents();
  QTest::keyClick(second, Qt::Key_A);
  QTest::mouseClick(first, Qt::LeftButton);
  // seen starts out false, so only left proves that the handler ran and recorded it.
  EXPECT_TRUE(second->left);
  EXPECT_FALSE(second->seen);
  EXPECT_FALSE(TabKeyPressed());

  setTabKeyPressed(true);
  QTest::keyClick(first, Qt::Key_B);
  EXPECT_FALSE(TabKeyPressed());
}

}  // namespace
}  // namespace platform::qt
