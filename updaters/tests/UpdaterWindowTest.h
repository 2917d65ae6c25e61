#pragma once
// The update world with one updater window: its controls by name and the
// checks every shown state of the window passes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/testing/WidgetTesting.h"
#include "platform/qt/testing/WindowFixture.h"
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
    platform::qt::harness::WindowFixture::expectSound(window_.get());
  }

  // Opens the window while its server takes the connection and never
  // answers: 300 ms later the window is shown, busy and closed with
  // "Schließen", and the wait ends with it (the time-out is 8 s).
  void expectShownBusyAndClosable(const std::function<void()>& open) {
    QElapsedTimer clock;
    qint64 firedAfter = -1;
    bool shown = false, busy = false;
    QTimer::singleShot(300, [&] {
      firedAfter = clock.elapsed();
      shown = window_ && window_->isVisible();
      busy = window_ && !c<QProgressBar>("Gauge")->isHidden() && window_->loading();
      if (window_) platform::qt::harness::mouseClick(c<QPushButton>("CloseBt"));
    });
    clock.start();
    open();
    EXPECT_GE(firedAfter, 300);
    EXPECT_LT(firedAfter, 1500);  // on time while the request waits
    EXPECT_TRUE(shown);
    EXPECT_TRUE(busy);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_FALSE(window_->isVisible());
  }

  std::string marker_;
  std::unique_ptr<Window> window_;
};

}  // namespace updaters::fixture
