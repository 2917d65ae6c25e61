/*
 * Checks the MD5 class, Md5Hex and HmacMd5Hex against published vectors and against a Python
 * program. An MD5 object takes input through update, is closed by finalize and then gives its
 * digest; one test breaks this order and reads the complaints through a collecting error handler.
 * The last test hands random keys and messages to Python as hex lines in a file and compares the
 * answers in the same order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "xmlrpc/HmacMd5.h"
#include "xmlrpc/MD5.h"
#include "xmlrpc/XmlRpcUtil.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace {

// hex_digest hands over an array that the caller must release with delete[], so the text is copied
// first.
std::string hexOf(MD5& md5) {
  char* hex = md5.hex_digest();
  std::string out(hex);
  delete[] hex;
  return out;
}

// Collects the library's error lines (no threads here).
struct Errors : XmlRpc::XmlRpcErrorHandler {
  std::vector<std::string> lines;
  // Registers itself for its lifetime. The destructor leaves no handler set rather than an earlier
  // one, so two of these must not overlap.
  Errors() { setErrorHandler(this); }
  ~Errors() override { setErrorHandler(nullptr); }
  void error(const char* message) override { lines.emplace_back(message); }
};

}  // namespace

TEST(Md5, Rfc1321Vectors) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, digest] : vectors) {
    SCOPED_TRACE(input);
    MD5 whole;
    whole.update(input);
    whole.finalize();
    EXPECT_EQ(hexOf(whole), digest);
    // Input in single bytes must give the same digest as input in one piece. The 80-character
    // vector also crosses the 64-byte block of MD5 on the way.
    MD5 bytewise;
    for (char c : input) bytewise.update(reinterpret_cast<const unsigned char*>(&c), 1);
    bytewise.finalize();
    EXPECT_EQ(hexOf(bytewise), digest);
    // Read after hex_digest, so fetching a digest must not use it up. The length 16 is given
    // because a raw digest may contain zero bytes.
    unsigned char* raw = bytewise.raw_digest();
    EXPECT_EQ(XmlRpc::HexLower(std::string(reinterpret_cast<char*>(raw), 16)), digest);
    delete[] raw;
  }
}

TEST(Md5, MisuseIsReportedAndChangesNothing) {
  Errors errors;
  MD5 md5;
  // Before finalize there is an empty text, not a null pointer, and it still has to be released.
  char* early = md5.hex_digest();
  EXPECT_STREQ(early, "");
  delete[] early;
  md5.update("abc");
  md5.finalize();
  // This and the update behind it must each report an error and leave the digest of "abc" as it
  // is.
  md5.finalize();
  md5.update("more");
  EXPECT_EQ(hexOf(md5), "900150983cd24fb0d6963f7d28e17f72");
  ASSERT_EQ(errors.lines.size(), 3u);
  EXPECT_EQ(errors.lines[0], "MD5::hex_digest:  Digest gibt es erst nach finalize!");
  EXPECT_EQ(errors.lines[1], "MD5::finalize:  Digest ist schon abgeschlossen!");
  EXPECT_EQ(errors.lines[2], "MD5::update:  abgeschlossener Digest kann nicht erweitert werden!");
  // init makes a finalised object take input again.
  md5.init();
  md5.update("a");
  md5.finalize();
  EXPECT_EQ(hexOf(md5), "0cc175b9c0f1b6a831c399e269772661");
  // Still three, so the way through init reported nothing.
  EXPECT_EQ(errors.lines.size(), 3u);
}

TEST(HmacMd5, Rfc2104AndRfc2202Vectors) {
  struct Case {
    std::string key, message, mac;
  } cases[] = {
      {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
      {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
      {std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
      {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
      // CRAM-MD5 example of RFC 2195.
      {"tanstaaftanstaaf", "<1896.697170952@postoffice.reston.mci.net>", "b913a602c7eda7a495b4e6e7334d3890"},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlRpc::HmacMd5Hex(c.key, c.message), c.mac) << c.message;
}

TEST(HmacMd5, MatchesPythonOnEveryLengthUpTo200) {
  std::mt19937 random(20261217);
  std::vector<std::pair<std::string, std::string>> cases;
  std::ostringstream lines;
  // 0 to 200 bytes cover each remainder of the 64-byte block at least three times, and thus each
  // length of padding. Keys run from 0 to 129 bytes, below and above the block size.
  for (int length = 0; length <= 200; ++length) {
    std::string key(static_cast<std::size_t>(random() % 130), '\0'),
        message(static_cast<std::size_t>(length), '\0');
    for (char& c : key) c = static_cast<char>(random());
    for (char& c : message) c = static_cast<char>(random());
    cases.emplace_back(key, message);
    // An empty key or message leaves its place empty, but the blank between the two stays.
    lines << XmlRpc::HexLower(key) << " " << XmlRpc::HexLower(message) << "\n";
  }
  char path[] = "/tmp/orv-digest-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(path) << lines.str();
  peer::ChildProcess python({ORV_PYTHON, DIGEST_PEER_SCRIPT, path});
  // The script must have ended before its input file is removed and its output read.
  ASSERT_EQ(python.wait(), 0) << python.err();
  unlink(path);
  std::istringstream answers(python.out());
  for (const auto& [key, message] : cases) {
    std::string md5, mac;
    ASSERT_TRUE(answers >> md5 >> mac);
    EXPECT_EQ(XmlRpc::Md5Hex(message), md5) << message.size();
    EXPECT_EQ(XmlRpc::HmacMd5Hex(key, message), mac) << key.size() << " " << message.size();
  }
}
