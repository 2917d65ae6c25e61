/*
 * Runs ChttpsRequest against real peers on this machine, the script HttpPeer.py and openssl
 * s_server, both started as child processes. The fixture writes a random body file and names the
 * test CA before each test. A test reads the peer's port from its output, fetches a URL, and then
 * compares both the answer and the request that the peer reports in hex. Further tests take URLs
 * apart or refuse them, and check that a peer with the wrong certificate gets no request text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "HexText.h"
#include "TestCertificates.h"
#include "xmlrpc/ChttpsRequest.h"
#include "xmlrpc/TlsSettings.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kPeer = std::string(NET_PEER_DIR) + "/HttpPeer.py";

// The exact bytes expected at the peer, so order and spelling of the header lines count. The Host
// line carries no port, even when the URL has one.
std::string request(const std::string& path, const std::string& host) {
  return "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nContent-Type: text/html, text/plain\r\n\r\n";
}

// 200 kB of every byte value, with "</HTML>" where the old reader stopped.
struct BodyFile {
  std::string path;
  std::string bytes;
  BodyFile() {
    // The fixed seed gives the same bytes in every run.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(random()));
    // Seven bytes are replaced by seven, so the size stays 200000.
    for (std::size_t at : {100u, 6990u, 64000u, 150000u}) bytes.replace(at, 7, "</HTML>");
    char pattern[] = "/tmp/orv-body-XXXXXX";
    int fd = mkstemp(pattern);
    ::close(fd);
    // mkstemp has put the real name into pattern by now; an earlier copy would still end in
    // XXXXXX.
    path = pattern;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a peer opens it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~BodyFile() { ::unlink(path.c_str()); }
};

class HttpsRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    const testpki::Files& pki = testpki::files();
    // A fatal failure in SetUp keeps the test body from running without certificates.
    ASSERT_FALSE(pki.caFile.empty()) << "openssl could not make the test certificates";
    XmlRpc::net::setExtraCaFile(pki.caFile);
  }
  void TearDown() override { XmlRpc::net::setExtraCaFile(""); }
  BodyFile body;
};

}  // namespace

TEST_F(HttpsRequest, TakesTheUrlApart) {
  struct Case {
    std::string url;
    // The argument given to Fetch, while usedPort is what must come out: the URL's port first,
    // then this one if it is not 0, then 443 or 80 by the scheme.
    int port;
    bool secure;
    int usedPort;
    std::string host, path;
  } cases[] = {
      {"https://127.0.0.1/a?b=1", 0, true, 443, "127.0.0.1", "/a?b=1"},
      {"HTTP://127.0.0.1:1/x", 0, false, 1, "127.0.0.1", "/x"},
      {"hTTpS://127.0.0.1:1", 0, true, 1, "127.0.0.1", "/"},
      {"127.0.0.1", 0, false, 80, "127.0.0.1", "/"},
      {"127.0.0.1", 9, false, 9, "127.0.0.1", "/"},
      {"http://127.0.0.1:1/p", 9, false, 1, "127.0.0.1", "/p"},  // the URL's port wins
      {"http://a", 1, false, 1, "a", "/"},                       // 8 characters are enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ChttpsRequest get;
    // The result is left aside, since the parts and the request text can be read whether or not
    // anything answers.
    get.Fetch(c.url, c.port);
    EXPECT_EQ(get.secure(), c.secure);
    EXPECT_EQ(get.port(), c.usedPort);
    EXPECT_EQ(get.host(), c.host);
    EXPECT_EQ(get.requestText(), request(c.path, c.host));
  }
  // Too short, too long, or a control character that would add a header line:
  // nothing is sent.
  const std::string refused[] = {"http://", "http://" + std::string(2042, 'a'), "http://h/a\r\nX: 1",
                                 "http://h/a\nb", "http://h/\x7f"};
  // 7 + 2042 characters make 2049, one more than the longest URL accepted below.
  for (const std::string& url : refused) {
    ChttpsRequest get;
    EXPECT_EQ(get.Get(url.c_str(), 0), nullptr) << url.size();
  }
  // The length 11 is passed because a string built from the bare literal would end before the zero
  // byte.
  ChttpsRequest withZero;
  EXPECT_FALSE(withZero.Fetch(std::string("http://h/\0x", 11), 0));
  ChttpsRequest longest;
  // 19 characters up to the slash and 2029 behind it make exactly 2048.
  char* answer = longest.Get(("http://127.0.0.1:1/" + std::string(2029, 'a')).c_str(), 0);
  ASSERT_NE(answer, nullptr);
  EXPECT_STREQ(answer, ChttpsRequest::kInvalidSocket);  // 2048 characters are sent (and refused)
  std::free(answer);
  // A port text that is no port number, a refused connection, an unknown host.
  for (const char* url : {"http://127.0.0.1:8a/x", "http://127.0.0.1:1234567/x", "http://127.0.0.1:0/x",
                          "http://127.0.0.1:1/x", "http://no-such-host.invalid/x"}) {
    // A failed connection still yields a value, the kInvalidSocket text, whereas a refused URL
    // yields none.
    ChttpsRequest get;
    EXPECT_EQ(get.Fetch(url, 0), ChttpsRequest::kInvalidSocket) << url;
  }
}

TEST_F(HttpsRequest, PlainAnswersAreReadWholeByTheirFraming) {
  for (const char* mode : {"length", "chunked", "close"}) {
    SCOPED_TRACE(mode);
    peer::ChildProcess server({ORV_PYTHON, kPeer, "--mode", mode, "--body", body.path});
    const std::string port = server.waitForLine("PORT ");
    ASSERT_FALSE(port.empty()) << server.err();
    // Taken after the peer has reported its port, so its start-up does not count towards the four
    // seconds.
    const auto start = Clock::now();
    ChttpsRequest get;
    auto answer = get.Fetch("http://127.0.0.1:" + port + "/page?x=1&y=2", 0);
    const auto took = Clock::now() - start;
    ASSERT_TRUE(answer);
    // Framed answers end with their framing, not at a time-out or a tag.
    EXPECT_LT(took, std::chrono::seconds(4));
    EXPECT_EQ(unhex(server.waitForLine("REQUEST ")), request("/page?x=1&y=2", "127.0.0.1"));
    std::size_t headerEnd = answer->find("\r\n\r\n");
    ASSERT_NE(headerEnd, std::string::npos);
    std::string header = answer->substr(0, headerEnd + 4);
    std::string rest = answer->substr(headerEnd + 4);
    if (std::string(mode) == "chunked") {
      // Returned as sent: the chunk lines stay; unchunked, it is the body.
      std::string unchunked;
      std::size_t pos = 0;
      // pos stands on a size line. With "4\r\nWiki\r\n" at 0, eol is 1, the data starts at 3 and
      // the next size line is at 1 + 2 + 4 + 2 = 9.
      for (;;) {
        std::size_t eol = rest.find("\r\n", pos);
        ASSERT_NE(eol, std::string::npos);
        std::size_t size = std::stoul(rest.substr(pos, eol - pos), nullptr, 16);
        // The zero chunk has no data; the trailer line and the blank line must follow, and nothing
        // more.
        if (size == 0) {
          EXPECT_EQ(rest.substr(eol + 2), "X-Trailer: 1\r\n\r\n");
          break;
        }
        unchunked += rest.substr(eol + 2, size);
        pos = eol + 2 + size + 2;
      }
      EXPECT_TRUE(unchunked == body.bytes);
    } else {
      // The size is compared on its own because the check of the bytes reports just true or false,
      // without printing 200 kB.
      EXPECT_EQ(rest.size(), body.bytes.size());
      EXPECT_TRUE(rest == body.bytes);
    }
  }
}

TEST_F(HttpsRequest, HttpsBodyComesBackByteForByteFromOpensslServer) {
  const testpki::Files& pki = testpki::files();
  const std::string page = pki.folder + "/page";
  // With -HTTP, s_server sends the file as it is, so the file must hold the status line and header
  // too.
  const std::string answerText =
      "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.bytes.size()) + "\r\n\r\n" + body.bytes;
  std::ofstream(page, std::ios::binary) << answerText;
  // s_server looks for pages relative to its working directory, hence env -C into the folder of
  // the page.
  peer::ChildProcess server({"/usr/bin/env", "-C", pki.folder, "/usr/bin/openssl", "s_server", "-accept",
                             "127.0.0.1:0", "-cert", pki.serverCert, "-key", pki.serverKey, "-HTTP"});
  std::string accept = server.waitForLine("ACCEPT ");
  ASSERT_FALSE(accept.empty()) << server.err();
  const std::string port = accept.substr(accept.rfind(':') + 1);
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    ChttpsRequest get;
    auto fetched = get.Fetch(std::string("https://") + host + ":" + port + "/page", 0);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->size(), answerText.size());
    EXPECT_TRUE(*fetched == answerText);
  }
  // The C-text form carries the same bytes up to the first zero byte.
  ChttpsRequest get;
  char* text = get.Get(("https://127.0.0.1:" + port + "/page").c_str(), 0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), answerText.substr(0, answerText.find('\0')));
  std::free(text);
}

TEST_F(HttpsRequest, HttpsSendsExactlyTheRequest) {
  const testpki::Files& pki = testpki::files();
  peer::ChildProcess server({ORV_PYTHON, kPeer, "--mode", "length", "--body", body.path, "--cert",
                             pki.serverCert, "--key", pki.serverKey});
  const std::string port = server.waitForLine("PORT ");
  ASSERT_FALSE(port.empty()) << server.err();
  ChttpsRequest get;
  // The escapes %20 and %C3%BC must arrive as written, neither decoded nor escaped again.
  auto answer = get.Fetch("https://localhost:" + port + "/sms?to=49170&text=Alarm%20K%C3%BCche", 0);
  ASSERT_TRUE(answer);
  EXPECT_EQ(unhex(server.waitForLine("REQUEST ")),
            request("/sms?to=49170&text=Alarm%20K%C3%BCche", "localhost"));
  // Guards the subtraction in the next line, which would wrap around for a shorter answer. Only
  // the tail is compared, so the peer's header does not matter.
  ASSERT_GE(answer->size(), body.bytes.size());
  EXPECT_TRUE(answer->substr(answer->size() - body.bytes.size()) == body.bytes);
}

TEST_F(HttpsRequest, UntrustedPeersGetNoRequest) {
  const testpki::Files& pki = testpki::files();
  struct Case {
    const char* what;
    std::string cert, key;
    // The last two rows use the same certificate and differ only in the host asked for, once a
    // name and once an address.
    std::string host;
  } cases[] = {
      {"self-signed", pki.selfSignedCert, pki.selfSignedKey, "127.0.0.1"},
      {"other name", pki.otherNameCert, pki.otherNameKey, "localhost"},
      {"trusted name on a wrong address", pki.otherNameCert, pki.otherNameKey, "127.0.0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    peer::ChildProcess server({ORV_PYTHON, kPeer, "--mode", "length", "--cert", c.cert, "--key", c.key});
    const std::string port = server.waitForLine("PORT ");
    ASSERT_FALSE(port.empty()) << server.err();
    ChttpsRequest get;
    EXPECT_EQ(get.Fetch("https://" + c.host + ":" + port + "/secret?pin=1234", 0),
              ChttpsRequest::kInvalidSocket);
    // The peer must have ended before its output is searched, or a late REQUEST line could be
    // missed.
    server.wait(10000);
    // TLSFAIL shows that the peer was reached and the handshake broke off; without it, a missing
    // REQUEST could just mean that no connection was made.
    EXPECT_NE(server.out().find("TLSFAIL"), std::string::npos) << server.out();
    EXPECT_EQ(server.out().find("REQUEST"), std::string::npos);
  }
  // A peer that speaks no TLS sees a handshake and never the request text.
  peer::ChildProcess raw({ORV_PYTHON, kPeer, "--mode", "raw"});
  const std::string port = raw.waitForLine("PORT ");
  ASSERT_FALSE(port.empty());
  ChttpsRequest get;
  EXPECT_EQ(get.Fetch("https://127.0.0.1:" + port + "/secret?pin=1234", 0), ChttpsRequest::kInvalidSocket);
  const std::string seen = unhex(raw.waitForLine("RAW "));
  // waitForLine gives an empty text when no line comes, and seen[0] needs a byte.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], '\x16');  // a TLS handshake record
  EXPECT_EQ(seen.find("GET"), std::string::npos);
  EXPECT_EQ(seen.find("pin"), std::string::npos);
}
