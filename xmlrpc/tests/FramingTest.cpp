#include "xmlrpc/XmlRpcFraming.h"

#include <gtest/gtest.h>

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
