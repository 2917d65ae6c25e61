#pragma once
// The fixture of a window test: the application, a fresh home for each
// test (HOME and the XDG folders), a scripted user port whose waits take
// no time, the controls of the window under test by name, and the checks
// every window passes: its texts fit, its control names are unique and no
// other top-level window (a message box) is open.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QWidget>
#include <filesystem>
#include <string>

#include "platform/qt/testing/WidgetTesting.h"
#include "platform/testing/ScriptedPort.h"

namespace platform::qt::harness {

class WindowFixture : public ::testing::Test {
 public:
  void SetUp() override {
    ensureApplication();
    std::string pattern = std::filesystem::temp_directory_path().string() + "/orv-window-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    for (const char* sub : {"home", "config", "data", "run"})
      std::filesystem::create_directories(home_ + "/" + sub);
    std::filesystem::permissions(home_ + "/run", std::filesystem::perms::owner_all);
    for (const auto& [var, sub] : kFolders) {
      const char* old = std::getenv(var);
      saved_.push_back({var, old ? std::string(old) : std::string(), old != nullptr});
      ::setenv(var, (home_ + "/" + sub).c_str(), 1);
    }
    port.runEvents = [](int) { processEvents(); };
  }
  void TearDown() override {
    for (const Saved& s : saved_) {
      if (s.set)
        ::setenv(s.var, s.value.c_str(), 1);
      else
        ::unsetenv(s.var);
    }
    saved_.clear();
    std::filesystem::remove_all(home_);
  }

  // The folders of the fresh home.
  std::string dataHome() const { return home_ + "/data"; }
  std::string configHome() const { return home_ + "/config"; }

  // The control of the window under test, failing the test when missing.
  template <class T>
  T* c(const char* name) const {
    T* w = window ? control<T>(window, name) : nullptr;
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // The checks of every shown window (and dialog): texts fit, names are
  // unique, nothing else covers it.
  static void expectSound(QWidget* shown) {
    SCOPED_TRACE(shown->objectName().toStdString());
    EXPECT_EQ(clippedTexts(shown), QStringList());
    EXPECT_EQ(duplicateNames(shown), QStringList());
    EXPECT_EQ(otherWindows(shown), QStringList());
  }

  platform::testing::ScriptedPort port;
  QWidget* window = nullptr;  // set by the test when it opens its window
  std::string home_;

 private:
  static constexpr std::pair<const char*, const char*> kFolders[] = {
      {"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", "run"}};
  struct Saved {
    const char* var;
    std::string value;
    bool set;
  };
  std::vector<Saved> saved_;
};

}  // namespace platform::qt::harness
