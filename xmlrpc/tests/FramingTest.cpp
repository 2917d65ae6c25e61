#include "xmlrpc/XmlRpcFraming.h"

#include <gtest/gtest.h>

#include "xmlrpc/HttpChunked.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {
namespace {

// The header arrives byte by byte or whole: the scan finds the same fields.
TEST(HeaderScan, SameResultHoweverTheHeaderArrives) {
  struct Case {
    const char* name;
    std::string head;  // up to and with the blank line; the body follows
    long length;
    bool closes;
  };
  const Case cases[] = {
      {"crlf", "POST /RPC2 HTTP/1.1\r\nContent-length: 12\r\nConnection: close\r\n\r\n", 12, true},
      {"lf only, any case", "POST / HTTP/1.1\nCONTENT-LENGTH: 7\nconnection: Keep-Alive\n\n", 7, false},
      {"last length wins", "H\r\nContent-length: 1\r\nContent-length: 30\r\n\r\n", 30, false},
      {"no length", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", 0, false},
  };
  for (const Case& c : cases) {
    const std::string header = c.head + "body";
    http::HeaderScan whole;
    ASSERT_TRUE(whole.scan(header)) << c.name;
    EXPECT_EQ(whole.bodyStart(), c.head.size()) << c.name;
    EXPECT_EQ(whole.length(header), c.length) << c.name;
    EXPECT_EQ(whole.connectionIs(header, "close"), c.closes) << c.name;

    http::HeaderScan slow;
    std::string grown;
    bool done = false;
    for (char ch : header) {
      grown.push_back(ch);
      if ((done = slow.scan(grown))) break;
    }
    ASSERT_TRUE(done) << c.name;
    EXPECT_EQ(slow.bodyStart(), c.head.size()) << c.name;
    EXPECT_EQ(slow.length(grown), c.length) << c.name;
    EXPECT_EQ(slow.connectionIs(grown, "close"), c.closes) << c.name;
  }
}

// The blank line counts once a body byte follows it, as both sides always read.
TEST(HeaderScan, BlankLineCountsOnceTheBodyBegins) {
  http::HeaderScan scan;
  std::string header = "POST / HTTP/1.1\r\nContent-length: 5\r\n";
  EXPECT_FALSE(scan.scan(header));
  EXPECT_TRUE(scan.hasLength());
  header += "\r\n";
  EXPECT_FALSE(scan.scan(header));
  header += "<";
  EXPECT_TRUE(scan.scan(header));
  EXPECT_EQ(scan.bodyStart(), header.size() - 1);
  EXPECT_EQ(scan.length(header), 5);
}

// The blank line at the very end counts for a server's request.
TEST(HeaderScan, AServersRequestMayEndAtItsBlankLine) {
  http::HeaderScan scan(true);
  EXPECT_TRUE(scan.scan("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
  EXPECT_EQ(scan.bodyStart(), 27u);
  http::HeaderScan bare(true);
  EXPECT_TRUE(bare.scan("POST / HTTP/1.0\n\n"));
}

TEST(ChunkedBody, ChunksAreJoinedAndBrokenFramingRefused) {
  using Status = http::ChunkedBody::Status;
  struct Case {
    const char* name;
    std::string raw;
    Status status;
    std::string body;
  } cases[] = {
      {"two chunks, an extension and a trailer", "5;x=1\r\nHallo\r\n6\r\n, Welt\r\n0\r\nX-T: 1\r\n\r\nNEXT",
       Status::Done, "Hallo, Welt"},
      {"upper-case hex", "A\r\n0123456789\r\n0\r\n\r\n", Status::Done, "0123456789"},
      {"not yet ended", "5\r\nHal", Status::More, "Hal"},
      {"no size", "\r\nHallo\r\n", Status::Malformed, ""},
      {"a size of letters", "zz\r\n", Status::Malformed, ""},
      {"data longer than its size", "2\r\nHallo\r\n", Status::Malformed, "Ha"},
      {"more than the bound", "401\r\n", Status::TooLarge, ""},
      {"a size that overflows", "FFFFFFFFFFFFFFFFFFFF\r\n", Status::TooLarge, ""},
  };
  for (const Case& c : cases) {
    http::ChunkedBody chunks(1024);
    std::string body;
    std::size_t pos = 0;
    EXPECT_EQ(chunks.feed(c.raw, pos, body), c.status) << c.name;
    EXPECT_EQ(body, c.body) << c.name;
    // What follows the body is left for the next request.
    if (c.status == Status::Done)
      EXPECT_EQ(c.raw.substr(pos), c.raw.find("NEXT") == std::string::npos ? "" : "NEXT") << c.name;
  }
  // Byte by byte, the same.
  const std::string raw = "5\r\nHallo\r\n0\r\n\r\nPOST";
  http::ChunkedBody chunks(1024);
  std::string body, buffer;
  Status status = Status::More;
  for (char b : raw) {
    buffer += b;
    std::size_t pos = 0;
    if (status == Status::More) status = chunks.feed(buffer, pos, body);
    buffer.erase(0, pos);
  }
  EXPECT_EQ(status, Status::Done);
  EXPECT_EQ(body, "Hallo");
  EXPECT_EQ(buffer, "POST");
}

TEST(HttpHeaders, AgentTextInBothDirections) {
  EXPECT_EQ(http::requestHeader("/RPC2", "h", 2110, 3),
            "POST /RPC2 HTTP/1.1\r\nUser-Agent: OV-XMLRPC 0.7\r\nHost: h:2110\r\n"
            "Content-Type: text/xml\r\nContent-length: 3\r\n\r\n");
  EXPECT_EQ(
      http::responseHeader(10),
      "HTTP/1.1 200 OK\r\nServer: OV-XMLRPC 0.7\r\nContent-Type: text/xml\r\nContent-length: 10\r\n\r\n");
}

TEST(BinFrame, CallsRoundTripAndDamageIsRefused) {
  XmlRpcValue params;
  params[0] = 7;
  params[1] = XmlRpcValue(std::string("x"));
  std::string payload = bin::encodeCall("event", params);
  std::string framed = bin::frame(bin::RequestType, payload);
  ASSERT_TRUE(bin::startsFrame(framed));
  EXPECT_EQ(bin::frameType(framed), bin::RequestType);
  EXPECT_EQ(bin::frameLength(framed), payload.size());
  EXPECT_EQ(framed.substr(0, 8), std::string("Bin\0\0\0\0", 7) + static_cast<char>(payload.size()));

  XmlRpcValue back;
  ASSERT_EQ(bin::decodeCall(payload, back), "event");
  ASSERT_EQ(back.size(), 2);
  EXPECT_EQ(static_cast<int>(back[0]), 7);
  EXPECT_EQ(static_cast<std::string>(back[1]), "x");

  XmlRpcValue single;
  single = 3;
  XmlRpcValue one;
  EXPECT_EQ(bin::decodeCall(bin::encodeCall("m", single), one), "m");
  EXPECT_EQ(one.size(), 1);

  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{8}, payload.size() - 1}) {
    XmlRpcValue damaged;
    EXPECT_EQ(bin::decodeCall(payload.substr(0, cut), damaged), "") << cut;
  }
  EXPECT_FALSE(bin::startsFrame("Bin\1\0\0"));
}

}  // namespace
}  // namespace XmlRpc
