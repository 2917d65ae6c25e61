/*
 * Exercises two ways of sealing secrets, one marked "us1:" and one marked "PROT1:", and the
 * readers that accept both. Tests that use the default key locations point XDG_CONFIG_HOME at a
 * temporary directory before the first sealing call and unset it at the end, so keys are created
 * there. The others pass key paths themselves. Throughout, a sealed text depends on its key file:
 * a different key, a removed key or one changed digit makes it unreadable.
 */
#include "platform/UserSecret.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"

using namespace platform;
namespace fs = std::filesystem;

TEST(UserSecret, SealedTextOpensOnlyWithThisUsersKey) {
  std::string pattern = fs::temp_directory_path().string() + "/orv-secret-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);

  // The sample mixes bytes that are not valid UTF-8 with separators and a line break, so sealing
  // has to treat the text as raw bytes.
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
  // An empty secret is valid: success is told by the return value, and out, which still held the
  // earlier secret, must be overwritten with "".
  EXPECT_TRUE(unsealForUser(sealForUser(""), out));
  EXPECT_EQ(out, "");

  // Plain text, damage and another user's key are refused.
  std::string damaged = sealed;
  damaged[damaged.size() - 1] = damaged.back() == '0' ? '1' : '0';
  // The four cases are a missing prefix, a body that is not hex, a prefix with no body, and a
  // well-formed text with its last digit changed.
  for (const std::string& bad : {std::string("geheim"), std::string("us1:zz"), std::string("us1:"), damaged})
    EXPECT_FALSE(unsealForUser(bad, out)) << bad;
  fs::remove(userKeyPath());
  EXPECT_FALSE(unsealForUser(sealed, out));

  ::unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(pattern);
}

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
  // Unlike unsealForUser, which refuses plain text, this reader passes it through.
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
  // The key has to be in place before the fixed texts are opened, since a newly generated one
  // could not match them. Its 32 bytes are the length AES-256 needs.
  ASSERT_TRUE(replaceFileAtomically(key, keyBytes, 0600));
  const std::string body = "6465666768696a6b6c6d6e6f0f7eb60310846d7a08cb30d6293de98a9467968954ad2210";
  const std::optional<std::string> plain("Geheim;\xE4");
  EXPECT_EQ(unprotectText("PROT1:" + body, key), plain);
  EXPECT_EQ(unsealWithKeyFile("us1:", key, "us1:" + body, false), plain);
  // The caller's prefix must match the text's own, even though key and body are right.
  EXPECT_FALSE(unsealWithKeyFile("us1:", key, "PROT1:" + body, false));
  EXPECT_FALSE(unsealWithKeyFile("us1:", dir + "/missing", "us1:" + body, false));
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform

// Both forms open through either reader, each with its own key file.
TEST(UserSecret, EitherReaderOpensBothForms) {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/orv-secret-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
  const auto prot = platform::protectText("Hue-Schluessel");
  const std::string us = platform::sealForUser("SSH-Passwort");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  ASSERT_TRUE(prot && prot->rfind("PROT1:", 0) == 0);
  ASSERT_EQ(us.rfind("us1:", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(platform::settingsRoot() + ".userkey"));
  EXPECT_TRUE(std::filesystem::exists(platform::userKeyPath()));

  std::string out;
  // Each reader gets the other form here and has to take the key file from the prefix, as the two
  // keys lie in different files.
  ASSERT_TRUE(platform::unsealForUser(*prot, out));
  EXPECT_EQ(out, "Hue-Schluessel");
  EXPECT_EQ(platform::unprotectText(us), std::optional<std::string>("SSH-Passwort"));
  EXPECT_EQ(platform::openSealedSecret(us), std::optional<std::string>("SSH-Passwort"));
  EXPECT_FALSE(platform::openSealedSecret("SSH-Passwort"));
  // A value sealed under the other form's key does not open.
  const std::string swapped = "us1:" + prot->substr(6);
  // The six characters of "PROT1:" were replaced by "us1:", so the body meets the wrong key. The
  // result must be empty, not the text passed through as plain.
  EXPECT_FALSE(platform::unprotectText(swapped));

  ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(pattern);
}
