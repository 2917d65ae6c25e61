/*
 * Checks that text sealed with a key file opens again with that file alone, and that texts stored
 * earlier still open. Each test works in its own fresh temporary directory and passes key paths
 * explicitly. The first test lets protectText create its keys; the second writes a known key
 * beforehand, because its sealed texts are fixed.
 */
#include "platform/UserDataProtection.h"

#include "platform/AtomicFile.h"
#include "platform/KeyedSeal.h"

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
  // Sealing creates the second key file, so the refusal below comes from a wrong key and not from
  // a missing one.
  ASSERT_TRUE(protectText("x", other));
  EXPECT_FALSE(unprotectText(*sealed, other));  // another user's key
  std::string damaged = *sealed;
  // One hex digit is swapped for another, so the text stays well formed and only authentication
  // can notice the change.
  damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'a' ? 'b' : 'a';
  EXPECT_FALSE(unprotectText(damaged, key));
  // Text without a known prefix is handed back unchanged instead of being refused.
  EXPECT_EQ(unprotectText("alt und offen", key), std::optional<std::string>("alt und offen"));
  std::filesystem::remove_all(dir);
}

// Texts sealed before under a known key (AES-256-GCM, hex nonce, cipher text
// and tag) must keep opening, under either prefix.
TEST(UserDataProtection, StoredTextsOfBothFormatsOpen) {
  std::string dir = (std::filesystem::temp_directory_path() / "orv-protect-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string key = dir + "/key";
  std::string keyBytes;
  for (int i = 0; i < 32; ++i) keyBytes.push_back(static_cast<char>(i));
  ASSERT_TRUE(replaceFileAtomically(key, keyBytes, 0600));
  const std::string body = "6465666768696a6b6c6d6e6f0f7eb60310846d7a08cb30d6293de98a9467968954ad2210";
  const std::optional<std::string> plain("Geheim;\xE4");
  EXPECT_EQ(unprotectText("PROT1:" + body, key), plain);
  EXPECT_EQ(unsealWithKeyFile("us1:", key, "us1:" + body, false), plain);
  EXPECT_FALSE(unsealWithKeyFile("us1:", key, "PROT1:" + body, false));
  EXPECT_FALSE(unsealWithKeyFile("us1:", dir + "/missing", "us1:" + body, false));
  // Opening with false as the last argument must not create the missing key file.
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
