#include "platform/UserDataProtection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

TEST(UserDataProtection, ProtectedTextsOpenOnlyWithTheirKey) {
  std::string dir = (std::filesystem::temp_directory_path() / "orv-protect-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  std::string key = dir + "/key", other = dir + "/other";
  auto sealed = protectText("Geheim;\xE4", key);
  ASSERT_TRUE(sealed);
  EXPECT_TRUE(isProtectedText(*sealed));
  EXPECT_EQ(sealed->find("Geheim"), std::string::npos);
  EXPECT_NE(*protectText("Geheim;\xE4", key), *sealed);  // a fresh nonce each time
  EXPECT_EQ(unprotectText(*sealed, key), std::optional<std::string>("Geheim;\xE4"));
  struct stat st {};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_TRUE(protectText("x", other));
  EXPECT_FALSE(unprotectText(*sealed, other));  // another user's key
  std::string damaged = *sealed;
  damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'a' ? 'b' : 'a';
  EXPECT_FALSE(unprotectText(damaged, key));
  EXPECT_EQ(unprotectText("alt und offen", key), std::optional<std::string>("alt und offen"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
