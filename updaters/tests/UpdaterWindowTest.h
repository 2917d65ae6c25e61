#pragma once
// The update world with one updater window: its controls by name and the
// checks every shown state of the window passes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string>

#include "platform/qt/testing/WidgetTesting.h"
#include "updaters/core/tests/UpdateWorld.h"

namespace updaters::fixture {

template <class Window>
class UpdaterWindowTest : public UpdateWorld {
 public:
  void TearDown() override {
    window_.reset();
    UpdateWorld::TearDown();
  }
  template <class T>
  T* c(const char* name) {
    T* w = platform::qt::harness::control<T>(window_.get(), name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString label(const char* name) { return c<QLabel>(name)->text(); }
  // Texts fit, names are unique, no box covers the window.
  void expectSound() {
    // The window system applies a grown size after a round of events.
    QTest::qWaitFor([&] { return platform::qt::harness::clippedTexts(window_.get()).isEmpty(); }, 2000);
    EXPECT_EQ(platform::qt::harness::clippedTexts(window_.get()), QStringList());
    EXPECT_EQ(platform::qt::harness::duplicateNames(window_.get()), QStringList());
    EXPECT_EQ(platform::qt::harness::otherWindows(window_.get()), QStringList());
  }

  std::string marker_;
  std::unique_ptr<Window> window_;
};

}  // namespace updaters::fixture
