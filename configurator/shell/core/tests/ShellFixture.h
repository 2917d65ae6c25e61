#pragma once
// A shell core over a fresh home with its settings, a scripted port,
// clock, file choices and a recording main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/shell/core/Shell.h"
#include "configurator/shell/core/tests/ShellTestParts.h"
#include "platform/SettingsStore.h"
#include "testsupport/TempHome.h"

namespace shell::testing {

class ShellFixture : public ::testing::Test {
 public:
  void SetUp() override {
    std::filesystem::create_directories(home_.file("pgm"));
    std::filesystem::create_directories(home_.file("data"));
    setting("k-varenta\\INITALL", "DIRDAT", home_.file("data"));
    setting("k-varenta\\INITALL", "FIRSTRUN", "0");
    setting("k-varenta\\INITALL", "REL", "4.1 / 210616");
    clock_.set(2026, 3, 7, 9, 5, 3);
    view_.port = &port_;
  }
  static void setting(const char* key, const char* name, const std::string& value) {
    platform::SettingsStore s(key);
    s.writeString(name, value);
    ASSERT_TRUE(s.save());
  }
  ShellParts partsOf() {
    ShellParts parts;
    parts.port = &port_;
    parts.clock = &clock_;
    parts.files = &files_;
    parts.services = &services_;
    parts.view = &view_;
    parts.modules = modules_;
    return parts;
  }
  Shell& shell() {
    if (!shell_) {
      ShellParts parts = partsOf();
      parts.checkUpdate = [this] {
        ++updateChecks_;
        return 0;
      };
      shell_ = std::make_unique<Shell>(p_, parts);
      shell_->formCreate(home_.file("pgm") + "/", home_.path());
    }
    return *shell_;
  }
  // The ticks of the start-up: StartInit, then StartInit2.
  void start() {
    shell().timerTick();
    shell().timerTick();
  }
  // A saved project "Haus" with one object of its own.
  std::string saveHouse(const std::string& passw = {}) {
    model::Project house;
    house.DataFolder = home_.file("data");
    house.Einst.ProjPassw = passw;
    house.CurrentProjectName = "Haus";
    model::AddNewObject(house, "Wohnzimmer", true, false);
    const std::string file = home_.file("data/Haus.SPG");
    EXPECT_TRUE(model::SaveProjectFile(house, file, model::SaveMode::Save));
    return file;
  }

  testsupport::TempHome home_;
  model::Project p_;
  platform::testing::ScriptedPort port_;
  FixedClock clock_;
  ScriptedChooser files_;
  platform::FakeServiceManager services_;
  RecordingView view_;
  ModuleWindows* modules_ = nullptr;  // none unless a test sets one
  std::unique_ptr<Shell> shell_;
  int updateChecks_ = 0;
};

}  // namespace shell::testing
