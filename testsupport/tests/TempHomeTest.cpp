/*
 * Checks that a TempHome redirects the home variables for a child and puts them back when it ends.
 * One variable is set beforehand and one is unset, so that both ways of restoring are covered; the
 * inner block sets the moment of the destruction.
 */
#include "testsupport/TempHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "testsupport/Child.h"

using namespace std::chrono_literals;

TEST(TempHome, SetsTheHomeForChildrenAndRestoresItAfter) {
  ::setenv("XDG_CONFIG_HOME", "/before/config", 1);
  ::unsetenv("XDG_DATA_HOME");
  // Copied into a string because the pointer from getenv may not survive a later setenv; a missing
  // HOME counts as empty.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  std::string path;
  {
    testsupport::TempHome temp;
    path = temp.path();
    ASSERT_FALSE(path.empty());
    // No environment is passed, so the child shows what it inherits from this process.
    testsupport::Child child(
        {"/bin/sh", "-c", "echo $HOME; echo $XDG_CONFIG_HOME; echo $XDG_DATA_HOME; echo $XDG_RUNTIME_DIR"});
    EXPECT_EQ(child.wait(10s), 0);
    EXPECT_EQ(child.out(), path + "\n" + path + "/.config\n" + path + "/.local/share\n" + path + "/run\n");
    struct stat s {};
    ASSERT_EQ(::stat(temp.runtimeDir().c_str(), &s), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(s.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_directory(temp.configHome()));
    EXPECT_TRUE(std::filesystem::is_directory(temp.dataHome()));
    temp.write("a/b/c.txt", "text");
    EXPECT_EQ(temp.read("a/b/c.txt"), "text");
  }
  EXPECT_STREQ(std::getenv("XDG_CONFIG_HOME"), "/before/config");
  EXPECT_EQ(std::getenv("XDG_DATA_HOME"), nullptr) << "an unset variable is unset again";
  EXPECT_EQ(std::getenv("HOME") ? std::getenv("HOME") : "", home);
  EXPECT_FALSE(std::filesystem::exists(path)) << "removed with its files";
  ::unsetenv("XDG_CONFIG_HOME");
}
