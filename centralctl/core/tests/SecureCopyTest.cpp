#include "centralctl/core/SecureCopy.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "testsupport/Child.h"
#include "testsupport/Ports.h"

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

namespace {

// A real sshd on a free 127.0.0.1 port with its own host key and a
// throw-away user, for pscp to copy to.
class LocalSshd : public ::testing::Test {
 protected:
  static int sh(const std::string& command) { return std::system(command.c_str()); }
  static std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
      char buf[256];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      ::pclose(p);
    }
    return out;
  }

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "starting sshd and adding a test user needs root";
    if (!fs::exists("/usr/sbin/sshd")) GTEST_SKIP() << "openssh-server is not installed";
    std::string pattern = fs::temp_directory_path().string() + "/orv-sshd-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    user_ = "orvscp" + std::to_string(::getpid());
    ASSERT_EQ(sh("useradd -M -d " + dir_ + "/home -s /bin/sh " + user_), 0);
    userAdded_ = true;
    ASSERT_EQ(sh("echo '" + user_ + ":Richtig-123' | chpasswd"), 0);
    fs::create_directories(dir_ + "/home");
    ASSERT_EQ(sh("chown " + user_ + " " + dir_ + "/home"), 0);
    ASSERT_EQ(sh("ssh-keygen -q -t ed25519 -N '' -f " + dir_ + "/hostkey"), 0);
    std::istringstream fp(output("ssh-keygen -l -E sha256 -f " + dir_ + "/hostkey.pub"));
    std::string bits;
    fp >> bits >> fingerprint_;
    fs::create_directories("/run/sshd");
    // sshd takes no port 0: the test listens on a free port of its own and
    // runs sshd in inetd mode for each connection.
    port_ = listener_.port();
    ASSERT_GT(port_, 0);
    std::ofstream(dir_ + "/sshd_config")
        << "ListenAddress 127.0.0.1\nHostKey " << dir_ << "/hostkey\nPidFile " << dir_
        << "/sshd.pid\nPasswordAuthentication yes\nUsePAM no\n"
        << "KbdInteractiveAuthentication no\nPubkeyAuthentication no\n"
        << "StrictModes no\nSubsystem sftp internal-sftp\n";
    const std::string config = dir_ + "/sshd_config";
    ASSERT_EQ(sh("/usr/sbin/sshd -t -f " + config), 0) << "sshd did not start";
    acceptor_ = std::thread([this, config] {
      while (!stop_) {
        const int connection = listener_.accept(std::chrono::milliseconds(100));
        if (connection < 0) continue;
        auto session = std::make_unique<testsupport::Child>(
            std::vector<std::string>{"/usr/sbin/sshd", "-i", "-e", "-f", config},
            testsupport::ChildOptions{{}, "", dir_ + "/sshd.log", connection});
        ::close(connection);
        std::lock_guard<std::mutex> lock(sessionsMutex_);
        sessions_.push_back(std::move(session));
      }
    });
    std::ofstream(dir_ + "/Haus.KEX") << "VER=1\nprogram\n";
  }
  void TearDown() override {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    sessions_.clear();
    if (userAdded_) sh("userdel " + user_ + " 2>/dev/null");
    ::unsetenv("XDG_RUNTIME_DIR");
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  SecureCopyTarget target(const std::string& password) const {
    SecureCopyTarget t;
    t.address = "127.0.0.1";
    t.port = port_;
    t.user = user_;
    t.password = password;
    t.hostKey = fingerprint_;
    t.timeoutMs = 30000;
    return t;
  }

  std::string dir_, user_, fingerprint_;
  int port_ = 0;
  testsupport::ListeningSocket listener_;
  std::thread acceptor_;
  std::atomic<bool> stop_{false};
  std::mutex sessionsMutex_;
  std::vector<std::unique_ptr<testsupport::Child>> sessions_;
  bool userAdded_ = false;
};

TEST_F(LocalSshd, PscpCopiesWithTheRightPasswordAndAWrongOneFails) {
  std::string error;
  ASSERT_EQ(secureCopy(target("Richtig-123"), dir_ + "/Haus.KEX", dir_ + "/home/", &error), 1) << error;
  std::ifstream copied(dir_ + "/home/Haus.KEX");
  std::stringstream ss;
  ss << copied.rdbuf();
  EXPECT_EQ(ss.str(), "VER=1\nprogram\n");

  fs::remove(dir_ + "/home/Haus.KEX");
  EXPECT_EQ(secureCopy(target("Falsch-456"), dir_ + "/Haus.KEX", dir_ + "/home/", &error), -1);
  EXPECT_FALSE(fs::exists(dir_ + "/home/Haus.KEX"));
  EXPECT_EQ(error.find("Falsch"), std::string::npos);
}

}  // namespace
