#include "platform/UserSecret.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

using namespace platform;
namespace fs = std::filesystem;

TEST(UserSecret, SealedTextOpensOnlyWithThisUsersKey) {
  std::string pattern = fs::temp_directory_path().string() + "/orv-secret-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);

  const std::string secret = "geheim \xE4\xF6\xFC;=\n";
  const std::string sealed = sealForUser(secret);
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.find("geheim"), std::string::npos);
  EXPECT_NE(sealForUser(secret), sealed);  // a fresh nonce each time
  struct stat st {};
  ASSERT_EQ(::stat(userKeyPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::string out;
  ASSERT_TRUE(unsealForUser(sealed, out));
  EXPECT_EQ(out, secret);
  EXPECT_TRUE(unsealForUser(sealForUser(""), out));
  EXPECT_EQ(out, "");

  // Plain text, damage and another user's key are refused.
  std::string damaged = sealed;
  damaged[damaged.size() - 1] = damaged.back() == '0' ? '1' : '0';
  for (const std::string& bad : {std::string("geheim"), std::string("us1:zz"), std::string("us1:"), damaged})
    EXPECT_FALSE(unsealForUser(bad, out)) << bad;
  fs::remove(userKeyPath());
  EXPECT_FALSE(unsealForUser(sealed, out));

  ::unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(pattern);
}
