#pragma once
// The home of a benchmark of Orvantium's main window: a fresh folder with
// the XDG folders, the settings that make a file the last project, and the
// start-up run to its end.
#include <stdlib.h>

#include <QApplication>
#include <QEvent>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "configurator/shell/ShellContext.h"
#include "platform/SettingsStore.h"
#include "platform/qt/WaitRunner.h"
#include "platform/testing/ScriptedPort.h"

namespace bench {

// A folder below /tmp with config/, data/ and run/ as this process's XDG
// folders; empty when it cannot be made.
inline std::string makeShellHome(const char* name) {
  std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) return {};
  for (const char* sub : {"config", "data", "run"}) std::filesystem::create_directories(pattern + "/" + sub);
  std::filesystem::permissions(pattern + "/run", std::filesystem::perms::owner_all);
  ::setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (pattern + "/run").c_str(), 1);
  return pattern;
}

// The settings of a user past the first start whose last project is file.
inline void setLastProject(const std::string& home, const std::string& file) {
  platform::SettingsStore s("k-varenta\\INITALL");
  s.writeString("DIRDAT", home + "/data");
  s.writeString("LOADFILE", file);
  s.writeString("FIRSTRUN", "0");
  s.writeString("REL", "4.1 / 210616");
  s.writeString("LUC", "999999");
  s.save();
}

// A scripted user whose waits take no time or, with realWaits, run in the
// event loop as the program's own port's do.
struct BenchPort : platform::testing::ScriptedPort {
  bool realWaits = false;
  platform::qt::EventLoopWaitRunner waits;
  void wait(int ms) override {
    if (realWaits) {
      waits.wait(ms);
    } else {
      ScriptedPort::wait(ms);
    }
  }
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) override {
    return realWaits ? waits.waitUntil(done, timeoutMs, pollMs)
                     : ScriptedPort::waitUntil(done, timeoutMs, pollMs);
  }
};

// The program's windows offscreen, with a scripted user and fake services.
class OffscreenShell {
 public:
  OffscreenShell(int& argc, char** argv) : app_((::setenv("QT_QPA_PLATFORM", "offscreen", 1), argc), argv) {}

  // Creates the windows, shows the main window and runs its timer until the
  // start-up has enabled the tool bar: with real waits in the event loop,
  // else stepped at once (the key wait taken instantly); with untilPainted
  // then runs the event loop until the main window has painted.
  shell::ShellContext& start(bool untilPainted = false) {
    context_ = std::make_unique<shell::ShellContext>(port, std::string(ORV_BIN_DIR) + "/", &services_);
    PaintSeen painted;
    context_->main().installEventFilter(&painted);
    context_->main().show();
    while (!context_->main().ToolBar1->isEnabled()) {
      if (port.realWaits) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      } else {
        context_->main().ATimerTimer();
      }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (untilPainted && !painted.seen && std::chrono::steady_clock::now() < deadline)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    context_->main().removeEventFilter(&painted);
    if (untilPainted && !painted.seen) std::fprintf(stderr, "the main window did not paint within 30 s\n");
    return *context_;
  }

  BenchPort port;

 private:
  struct PaintSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) seen = true;
      return false;
    }
  };
  QApplication app_;
  platform::FakeServiceManager services_;
  std::unique_ptr<shell::ShellContext> context_;
};

}  // namespace bench
