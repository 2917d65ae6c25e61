/*
 * Starts real programs through openDocument and startDetached and judges them by the files they
 * leave in a temporary folder. Since the children run detached, the tests cannot wait for their
 * exit and poll for the results for up to 5 s instead. Start failures, by contrast, are expected
 * straight from the return value.
 */
#include "platform/ProcessLauncher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Folder {
  Folder() {
    std::string pattern = fs::temp_directory_path().string() + "/orv-pl-XXXXXX";
    // mkdtemp fills in the pattern in place. On failure path stays empty, which the tests must
    // check before they build file names from it.
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

// The file's text once it exists and ends in a line feed; empty after 5 s.
std::string waitForText(const std::string& file) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // Text without a final line feed may still be in the middle of being written, so it is read
    // again.
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

bool waitForFile(const std::string& file) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace

TEST(ProcessLauncher, TheNameReachesTheOpenerAsOneArgumentAndIsNeverRunAsCommand) {
  Folder dir;
  ASSERT_FALSE(dir.path.empty());
  // A shell would split this name at the blank and semicolon and run the touch commands in it.
  // Passed as one argument, it yields exactly one file of that name.
  const std::string name = "a b;touch evil$(touch evil2)&|x";
  ASSERT_TRUE(openDocument(dir.path + "/" + name, "touch"));
  ASSERT_TRUE(waitForFile(dir.path + "/" + name));
  // Gives a wrongly started second command time to leave its file before the folder is listed.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::vector<std::string> made;
  for (const auto& e : fs::directory_iterator(dir.path)) made.push_back(e.path().filename().string());
  EXPECT_EQ(made, std::vector<std::string>{name});
  EXPECT_FALSE(fs::exists("evil"));
}

TEST(ProcessLauncher, TheChildGetsNoOtherDescriptorsAndReadsFromDevNull) {
  Folder dir;
  ASSERT_FALSE(dir.path.empty());
  // A descriptor without close-on-exec, as an open socket of the engine may be.
  const int leaked = 47;
  // dup2 leaves close-on-exec unset on the copy, so 47 would survive the exec unless the launcher
  // closes it.
  ASSERT_EQ(::dup2(1, leaked), leaked);
  const std::string base = dir.path + "/child";
  // The argument after the script becomes $0, so base reaches the shell without being pasted into
  // the script.
  ASSERT_TRUE(startDetached(
      "sh", {"-c", "readlink /proc/self/fd/0 > \"$0.in\"; ls /proc/self/fd > \"$0.fds\"; echo >> \"$0.fds\"",
             base}));
  const std::string fds = waitForText(base + ".fds");
  ::close(leaked);
  ASSERT_FALSE(fds.empty());
  EXPECT_EQ(fds.find(std::to_string(leaked)), std::string::npos) << fds;
  EXPECT_EQ(waitForText(base + ".in"), "/dev/null\n");
}

TEST(ProcessLauncher, ReturnsAtOnceAndFailsForProgramsThatCannotStart) {
  const auto begin = std::chrono::steady_clock::now();
  // A launcher that waited for its child would need 2 s and miss the limit of 1 s.
  EXPECT_TRUE(startDetached("sleep", {"2"}));
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
  EXPECT_FALSE(startDetached("orv-no-such-program-here", {}));
  EXPECT_FALSE(startDetached("", {"x"}));
  EXPECT_FALSE(openDocument("/tmp", "/nonexistent/opener"));
}
