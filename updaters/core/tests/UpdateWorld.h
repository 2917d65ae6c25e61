#pragma once
// The world of an updater test: a temporary root with the program folder
// ("program/"), the user's settings ("config/"), the runtime folder of the
// process registry ("run/"), the stand-in update server serving "www/" and a
// signing key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "updaters/core/tests/TestServer.h"

namespace updaters::fixture {

inline std::string readText(const std::string& path) {
  std::string bytes;
  platform::readWholeFile(path, bytes);
  return bytes;
}

inline void setSetting(const char* key, const char* name, const std::string& value) {
  platform::SettingsStore s(key);
  s.writeString(name, value);
  s.save();
}

class UpdateWorld : public ::testing::Test {
 public:
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    std::string pattern = std::filesystem::temp_directory_path().string() + "/orv-update-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    pgm_ = root_ + "/program/";
    std::filesystem::create_directories(pgm_);
    std::filesystem::create_directories(root_ + "/www");
    ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    server_ = std::make_unique<TestServer>(root_ + "/www");
    ASSERT_GT(server_->port(), 0);
    key_ = std::make_unique<TestKey>(root_);
    setSetting("Updaters\\SETTINGS", "PublicKeyFile", key_->publicKey);
  }
  void TearDown() override {
    server_.reset();
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(root_);
  }

  std::string root_, pgm_;
  std::unique_ptr<TestServer> server_;
  std::unique_ptr<TestKey> key_;
};

}  // namespace updaters::fixture
