#include "centralctl/core/SecureCopy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace centralctl;
namespace fs = std::filesystem;

namespace {

class SecureCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path().string() + "/orv-scp-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    std::ofstream(dir_ + "/Haus.KEX") << "program";
    // A stand-in for pscp that records its arguments and the password it
    // was given, and answers with the status in $dir/status.
    std::ofstream(dir_ + "/pscp") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << dir_
                                  << "/args'\nwhile [ $# -gt 0 ]; do [ \"$1\" = -pwfile ] && cat \"$2\" > '"
                                  << dir_ << "/seen' && stat -c %a \"$2\" > '" << dir_
                                  << "/mode'; shift; done\nexit $(cat '" << dir_ << "/status')\n";
    fs::permissions(dir_ + "/pscp", fs::perms::owner_all);
    status(0);
  }
  void TearDown() override {
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(dir_);
  }
  void status(int s) { std::ofstream(dir_ + "/status") << s; }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  SecureCopyTarget target() {
    SecureCopyTarget t;
    t.address = "127.0.0.1";
    t.port = 2222;
    t.password = "geheim $(reboot)";
    t.program = dir_ + "/pscp";
    return t;
  }
  std::string dir_;
};

TEST_F(SecureCopyTest, PscpGetsAnArgumentVectorAndThePasswordThroughAPrivateFile) {
  std::string error;
  ASSERT_EQ(secureCopy(target(), dir_ + "/Haus.KEX", "/usr/local/Orvantium/", &error), 1) << error;
  const std::string args = read("args");
  EXPECT_EQ(args.find("geheim"), std::string::npos);
  EXPECT_EQ(args.substr(0, 23), "-batch\n-P\n2222\n-pwfile\n");
  EXPECT_NE(args.find("--\n" + dir_ + "/Haus.KEX\nroot@127.0.0.1:/usr/local/Orvantium/\n"),
            std::string::npos);
  EXPECT_EQ(read("seen"), "geheim $(reboot)");
  EXPECT_EQ(read("mode"), "600\n");
  // The password file is gone once pscp has ended.
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().rfind("orv-pw-", 0), std::string::npos) << e.path();
}

TEST_F(SecureCopyTest, FailuresAreReported) {
  std::string error;
  status(1);  // e.g. a wrong password
  EXPECT_EQ(secureCopy(target(), dir_ + "/Haus.KEX", "/usr/local/Orvantium/", &error), -1);
  EXPECT_NE(error.find("status 1"), std::string::npos);
  EXPECT_EQ(error.find("geheim"), std::string::npos);

  SecureCopyTarget missing = target();
  missing.program = dir_ + "/none";
  EXPECT_EQ(secureCopy(missing, dir_ + "/Haus.KEX", "/usr/local/Orvantium/", &error), -1);

  // The real pscp against a port where nothing listens.
  SecureCopyTarget real = target();
  real.program = "pscp";
  real.port = 1;
  real.timeoutMs = 20000;
  EXPECT_EQ(secureCopy(real, dir_ + "/Haus.KEX", "/usr/local/Orvantium/", &error), -1);

  struct Bad {
    std::string local, folder, address;
  } bad[] = {{dir_ + "/Haus.KEX", "/usr/local/Orvantium/;reboot", "127.0.0.1"},
             {dir_ + "/Haus.KEX", "/usr/local/../etc", "127.0.0.1"},
             {dir_ + "/a b.KEX", "/usr/local/Orvantium/", "127.0.0.1"},
             {dir_ + "/Haus.KEX", "relative", "127.0.0.1"},
             {dir_ + "/Haus.KEX", "/usr/local/Orvantium/", "-oProxyCommand=x"}};
  for (const Bad& b : bad) {
    SecureCopyTarget t = target();
    t.address = b.address;
    fs::remove(dir_ + "/args");
    EXPECT_EQ(secureCopy(t, b.local, b.folder, &error), -1) << b.folder;
    EXPECT_FALSE(fs::exists(dir_ + "/args")) << b.folder;  // pscp never started
  }
}

}  // namespace
