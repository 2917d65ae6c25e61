#include "platform/ProcessRegistry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/RegistryWatch.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class ProcessRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path().string() + "/orv-registry-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(dir_);
  }
  // A child that registers under title and waits for a signal.
  static pid_t child(const std::string& title, const std::string& socket = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      registerProcess(title, socket);
      for (;;) ::pause();
    }
    return pid;
  }
  static bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 250; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // The path of the entry that names title (this process's own).
  // Field 22 of /proc/self/stat.
  static std::string startedOfSelf() {
    std::string stat;
    if (readWholeFile("/proc/self/stat", stat) != ReadStatus::Read) return {};
    std::size_t at = stat.rfind(')') + 2;
    for (int field = 3; field < 22; ++field) at = stat.find(' ', at) + 1;
    return stat.substr(at, stat.find(' ', at) - at);
  }
  static std::string hexOf(const std::string& title) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : title) out += {digits[c >> 4], digits[c & 15]};
    return out;
  }
  static std::string entryOf(const std::string& title) {
    const std::string hex = hexOf(title);
    for (const auto& e : fs::directory_iterator(processRegistryFolder())) {
      std::string bytes;
      if (readWholeFile(e.path().string(), bytes) == ReadStatus::Read &&
          bytes.find("\ntitle=" + hex + "\n") != std::string::npos)
        return e.path().string();
    }
    return {};
  }
  std::string dir_;
};

TEST_F(ProcessRegistryTest, AConsoleProgramIsFoundByItsExactTitleAndEndedBySigterm) {
  const std::string title = "/opt/orv/Taskrunner.exe";
  const pid_t pid = child(title);
  ASSERT_TRUE(waitFor([&] { return findProcess(title); }));
  RegisteredProcess found;
  ASSERT_TRUE(findProcess(title, &found));
  EXPECT_EQ(found.pid, pid);
  EXPECT_TRUE(found.closeSocket.empty());
  EXPECT_FALSE(findProcess("/opt/orv/taskrunner.exe"));
  EXPECT_FALSE(findProcess("/opt/orv/Taskrunner"));

  ASSERT_TRUE(requestClose(title));
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  // The entry of a program that is gone counts as absent and is removed.
  EXPECT_FALSE(findProcess(title));
  EXPECT_FALSE(requestClose(title));
  EXPECT_TRUE(fs::is_empty(processRegistryFolder()));
}

TEST_F(ProcessRegistryTest, AGraphicalProgramGetsTheRequestOnItsSocket) {
  const std::string title = "Orvantium TK Quenta";
  const std::string path = closeSocketPath(title);
  ASSERT_LT(path.size(), sizeof(sockaddr_un{}.sun_path));
  ASSERT_TRUE(registerProcess(title, path));  // this process stands in
  fs::create_directories(fs::path(path).parent_path());
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(server, 1), 0);

  ASSERT_TRUE(requestClose(title));
  const int conn = ::accept(server, nullptr, nullptr);
  char buf[16] = {};
  EXPECT_EQ(::recv(conn, buf, sizeof buf - 1, 0), 6);
  EXPECT_STREQ(buf, "CLOSE\n");
  ::close(conn);
  ::close(server);

  unregisterProcess(title);
  EXPECT_FALSE(findProcess(title));
  EXPECT_NE(closeSocketPath("a"), closeSocketPath("b"));
}

// A console program's record carries the full path of its executable and
// lives as long as the registration; a later instance under the same title
// keeps its record when an earlier one ends.
TEST_F(ProcessRegistryTest, AConsoleRegistrationLastsAsLongAsItsOwner) {
  const std::string own = ownExecutablePath();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.front(), '/');
  EXPECT_TRUE(fs::equivalent(own, "/proc/self/exe"));
  {
    const ConsoleRegistration record;
    EXPECT_TRUE(record.registered());
    EXPECT_EQ(record.title(), own);
    RegisteredProcess found;
    ASSERT_TRUE(findProcess(own, &found));
    EXPECT_EQ(found.pid, ::getpid());
    EXPECT_TRUE(found.closeSocket.empty());
  }
  EXPECT_FALSE(findProcess(own));

  const std::string title = "/opt/orv/ShellyLink";
  auto first = std::make_unique<ConsoleRegistration>(title);
  const pid_t later = child(title);
  ASSERT_TRUE(waitFor([&] {
    RegisteredProcess p;
    return findProcess(title, &p) && p.pid == later;
  }));
  first.reset();
  RegisteredProcess found;
  ASSERT_TRUE(findProcess(title, &found));
  EXPECT_EQ(found.pid, later);
  ::kill(later, SIGKILL);
  ::waitpid(later, nullptr, 0);

  EXPECT_FALSE(ConsoleRegistration("").registered());
}

// A record whose pid a later process has taken is stale: the start time
// differs. Records without a start time (older writers) still count.
TEST_F(ProcessRegistryTest, APidTakenByAnotherProcessIsNotTheRecordedProgram) {
  const std::string title = "/opt/orv/Fhz2000Link";
  ASSERT_TRUE(registerProcess(title));
  ASSERT_TRUE(findProcess(title));
  std::string entry;
  for (const auto& e : fs::directory_iterator(processRegistryFolder())) entry = e.path().string();
  ASSERT_FALSE(entry.empty());
  const std::string pid = "pid=" + std::to_string(::getpid()) + "\ntitle=" + hexOf(title) + "\n";
  ASSERT_TRUE(replaceFileAtomically(entry, pid + "socket=\nstarted=1\n", 0600));
  EXPECT_FALSE(findProcess(title));
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(requestClose(title));

  // Without its start time the entry could name any process: not taken.
  ASSERT_TRUE(replaceFileAtomically(entry, pid + "socket=\n", 0600));
  EXPECT_FALSE(findProcess(title));
  ASSERT_TRUE(registerProcess(title));
  RegisteredProcess found;
  ASSERT_TRUE(findProcess(title, &found));
  EXPECT_EQ(found.pid, ::getpid());

  // A live entry under the same name that holds another title is not this
  // title's, and stays.
  std::string bytes;
  ASSERT_EQ(readWholeFile(entry, bytes), ReadStatus::Read);
  const std::string own = "title=" + hexOf(title) + "\n";
  ASSERT_NE(bytes.find(own), std::string::npos);
  ASSERT_TRUE(replaceFileAtomically(entry, bytes.replace(bytes.find(own), own.size(), "title=2f\n"), 0600));
  EXPECT_FALSE(findProcess(title));
  EXPECT_FALSE(requestClose(title));
  EXPECT_TRUE(fs::exists(entry));
  ASSERT_TRUE(registerProcess(title));
  unregisterProcess(title);

  // An entry that an earlier version wrote under the title in hex, without
  // the title inside, still names its program (one running from before an
  // update), and is removed once stale.
  const std::string legacy = processRegistryFolder() + hexOf(title);
  ASSERT_TRUE(replaceFileAtomically(
      legacy, "pid=" + std::to_string(::getpid()) + "\nsocket=\nstarted=" + startedOfSelf() + "\n", 0600));
  ASSERT_TRUE(findProcess(title, &found));
  EXPECT_EQ(found.pid, ::getpid());
  ASSERT_TRUE(
      replaceFileAtomically(legacy, "pid=" + std::to_string(::getpid()) + "\nsocket=\nstarted=1\n", 0600));
  EXPECT_FALSE(findProcess(title));
  EXPECT_FALSE(fs::exists(legacy));
}

// An entry another user could have written: no start time, or a folder
// that is not this user's alone. No program is found in it, so no close
// request (SIGTERM) reaches the pid it names.
TEST_F(ProcessRegistryTest, EntriesAndFoldersOthersCouldHaveMadeAreNotTrusted) {
  const pid_t victim = ::fork();
  if (victim == 0)
    for (;;) ::pause();
  ASSERT_TRUE(registerProcess("/opt/orv/Own"));
  ASSERT_TRUE(findProcess("/opt/orv/Own"));
  for (const std::string& entry :
       {"pid=" + std::to_string(victim) + "\nsocket=\nstarted=\ntitle=2f76696374696d\n",
        "pid=" + std::to_string(victim) + "\ntitle=2f76696374696d\n"}) {
    // The entry of the title "/victim", found where this process's own
    // entry under that title lies.
    ASSERT_TRUE(registerProcess("/victim"));
    const std::string path = entryOf("/victim");
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(replaceFileAtomically(path, entry, 0600));
    EXPECT_FALSE(findProcess("/victim")) << entry;
    EXPECT_FALSE(requestClose("/victim")) << entry;
  }
  int status = 0;
  EXPECT_EQ(::waitpid(victim, &status, WNOHANG), 0);  // never signalled
  ::kill(victim, SIGKILL);
  ::waitpid(victim, nullptr, 0);

  struct Case {
    const char* name;
    std::function<void(const std::string& folder)> spoil;
  };
  const std::vector<Case> cases = {
      {"writable by everyone", [](const std::string& f) { ::chmod(f.c_str(), 0777); }},
      {"writable by the group", [](const std::string& f) { ::chmod(f.c_str(), 0770); }},
      {"another user's", [](const std::string& f) { ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0); }},
      {"a link to a folder", [](const std::string& f) {
         fs::rename(f, f + "-elsewhere");
         fs::create_directory_symlink(f + "-elsewhere", f);
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "another user's" && ::getuid() != 0) continue;  // only root can give it away
    for (const std::string& folder : {dir_, dir_ + "/orvantium"}) {
      c.spoil(folder);
      if (HasFatalFailure()) return;
      EXPECT_FALSE(findProcess("/opt/orv/Own")) << folder;
      EXPECT_FALSE(registerProcess("/opt/orv/Other")) << folder;
      // Mended again: the own entry is found once more.
      if (fs::is_symlink(folder)) {
        fs::remove(folder);
        fs::rename(folder + "-elsewhere", folder);
      }
      ::chown(folder.c_str(), ::getuid(), ::getgid());
      ::chmod(folder.c_str(), 0700);
      EXPECT_TRUE(findProcess("/opt/orv/Own")) << folder;
    }
  }
}

// A console program's title is its full path, which may be far longer than
// a file name may be; a title may hold any byte. Each is found and ended by
// exactly that title.
TEST_F(ProcessRegistryTest, TitlesOfAnyLengthAndContentAreRegisteredAndEnded) {
  std::string deep = "/opt";
  while (deep.size() < 600) deep += "/ein-sehr-langer-installationsordner";
  const std::vector<std::string> titles = {deep + "/Taskrunner", deep + "/Taskrunnes", "Zeile 1\nZeile 2",
                                           std::string(300, '\xC4'), "/"};
  std::vector<pid_t> children;
  // Every child ends with the test, also when an assertion ends it early.
  const std::unique_ptr<std::vector<pid_t>, void (*)(std::vector<pid_t>*)> reaper(&children, [](auto* pids) {
    for (const pid_t pid : *pids) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  });
  for (const std::string& title : titles) children.push_back(child(title));
  for (std::size_t i = 0; i < titles.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(waitFor([&] { return findProcess(titles[i]); }));
    RegisteredProcess found;
    ASSERT_TRUE(findProcess(titles[i], &found));
    EXPECT_EQ(found.pid, children[i]);
  }
  EXPECT_FALSE(findProcess(deep));
  EXPECT_FALSE(findProcess(deep + "/Taskrunner/"));
  for (const auto& e : fs::directory_iterator(processRegistryFolder()))
    EXPECT_LT(e.path().filename().string().size(), 40u) << e.path();

  ASSERT_TRUE(requestClose(titles[0]));
  int status = 0;
  ASSERT_EQ(::waitpid(children[0], &status, 0), children[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(findProcess(titles[0]));
  EXPECT_TRUE(findProcess(titles[1]));  // the neighbour lives on
  children.erase(children.begin());
}

// A runtime folder that is a link, or that others may change, is refused
// before anything is made: no registry folder appears in the link's target
// or in the foreign folder, and no entry is written.
TEST_F(ProcessRegistryTest, ARefusedFolderGetsNothingMadeInIt) {
  const std::string target = dir_ + "/target";
  fs::create_directory(target);
  struct Case {
    const char* name;
    std::function<std::string()> make;  // the runtime folder to use
    std::string watched;                // must stay empty
  };
  const std::vector<Case> cases = {
      {"the runtime folder a link",
       [&] {
         fs::create_directory_symlink(target, dir_ + "/link");
         return dir_ + "/link";
       },
       target},
      {"the runtime folder writable by everyone",
       [&] {
         fs::create_directory(dir_ + "/open");
         ::chmod((dir_ + "/open").c_str(), 0777);
         return dir_ + "/open";
       },
       dir_ + "/open"},
      {"the runtime folder another user's",
       [&] {
         fs::create_directory(dir_ + "/foreign");
         ::chmod((dir_ + "/foreign").c_str(), 0777);
         if (::getuid() == 0 && ::chown((dir_ + "/foreign").c_str(), 65534, 65534) != 0) return std::string();
         return dir_ + "/foreign";
       },
       dir_ + "/foreign"},
      {"the registry folder a link",
       [&] {
         fs::create_directory(dir_ + "/own");
         ::chmod((dir_ + "/own").c_str(), 0700);
         fs::create_directory_symlink(target, dir_ + "/own/orvantium");
         return dir_ + "/own";
       },
       target},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string runtime = c.make();
    ASSERT_FALSE(runtime.empty());
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_FALSE(prepareProcessRegistryFolder());
    EXPECT_FALSE(registerProcess("/opt/orv/Taskrunner"));
    EXPECT_FALSE(findProcess("/opt/orv/Taskrunner"));
    {
      RegistryWatch watch;
      EXPECT_FALSE(watch.watching());
    }
    EXPECT_TRUE(fs::is_empty(c.watched)) << fs::directory_iterator(c.watched)->path();
  }
  // A runtime folder that is missing is made, and the registry in it.
  ::setenv("XDG_RUNTIME_DIR", (dir_ + "/fresh").c_str(), 1);
  EXPECT_TRUE(registerProcess("/opt/orv/Taskrunner"));
  EXPECT_TRUE(findProcess("/opt/orv/Taskrunner"));
  EXPECT_EQ(fs::status(dir_ + "/fresh/orvantium").permissions(), fs::perms::owner_all);
  unregisterProcess("/opt/orv/Taskrunner");
  ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
}

TEST_F(ProcessRegistryTest, AWatchWakesOnAnEntryAndItsRenewalAndEndsOnCancel) {
  RegistryWatch watch;
  ASSERT_TRUE(watch.watching());
  EXPECT_FALSE(watch.wait(20));  // nothing written yet
  const std::string title = "/opt/orv/Taskrunner";
  // Renewing needs an entry of this very process.
  EXPECT_FALSE(renewRegistration(title));
  const pid_t pid = child(title);
  EXPECT_TRUE(watch.wait(5000));
  ASSERT_TRUE(waitFor([&] { return findProcess(title); }));
  while (watch.wait(0)) {
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);

  ASSERT_TRUE(registerProcess(title));
  EXPECT_TRUE(watch.wait(0));  // a change before the wait counts at once
  const auto t0 = std::chrono::steady_clock::now();
  std::thread renew([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(renewRegistration(title));
  });
  EXPECT_TRUE(watch.wait(5000));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4));
  renew.join();
  unregisterProcess(title);
  while (watch.wait(0)) {
  }

  std::thread cancel([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    watch.cancel();
  });
  EXPECT_FALSE(watch.wait(5000));
  cancel.join();
  EXPECT_FALSE(watch.wait(5000));  // and every later wait ends at once
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4));
}

}  // namespace
