/*
 * Checks the HTTP header scan, the chunked body decoder, the header builders and the binary call
 * frames on strings in memory, without sockets. The scan and the decoder are fed both whole and
 * byte by byte, because input from a network may be split anywhere. They differ in who keeps the
 * bytes: the scan is given the whole grown header again on each call, while the decoder moves a
 * position forward and its caller erases what was consumed. Bad input is expected to show as a
 * state, a status or an empty name.
 */
#include "xmlrpc/XmlRpcFraming.h"

#include <gtest/gtest.h>

#include "xmlrpc/HttpChunked.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {
namespace {

// The header arrives byte by byte or whole: the scan reads the same fields,
// each from its own line, its name before the colon in any case.
TEST(HeaderScan, FieldsAreReadFromTheirOwnLinesHoweverTheHeaderArrives) {
  using Length = http::HeaderScan::Length;
  struct Case {
    const char* name;
    std::string head;  // up to and with the blank line; the body follows
    Length state;
    // Stays 0 unless the state is Valid, so a reader has to look at the state to tell a real
    // length of 0 from a missing or refused one.
    long length;
    // The rows fill these by position, so their order must not change. closes and keepAlive
    // reflect only a Connection field that was sent: the HTTP/1.0 status line row expects both to
    // be false.
    bool closes, keepAlive, chunked, http10, malformed;
  };
  // Repeated lengths are compared by value: 4 and 4 stay Valid with 4, while 1 and 30 give
  // Conflict. A name ends at the first colon, so "X-Note: Connection: close" sets nothing. In the
  // last three rows the doubtful line yields no length and marks the header malformed; the folded
  // "  Content-length: 5", for one, must not be taken for a field of its own.
  const Case cases[] = {
      {"crlf", "POST /RPC2 HTTP/1.1\r\nContent-length: 12\r\nConnection: close\r\n\r\n", Length::Valid, 12,
       true, false, false, false, false},
      {"lf only, any case", "POST / HTTP/1.1\nCONTENT-LENGTH: 7\nconnection: Keep-Alive\n\n", Length::Valid,
       7, false, true, false, false, false},
      {"no blank after the colon", "POST / HTTP/1.1\r\nContent-Length:95\r\n\r\n", Length::Valid, 95, false,
       false, false, false, false},
      {"blanks and tabs around the value", "POST / HTTP/1.1\r\ncontent-length: \t 8 \t\r\n\r\n",
       Length::Valid, 8, false, false, false, false, false},
      {"the same length twice", "POST / HTTP/1.1\r\nContent-Length: 4\r\nContent-length: 4\r\n\r\n",
       Length::Valid, 4, false, false, false, false, false},
      {"two lengths", "POST / HTTP/1.1\r\nContent-length: 1\r\nContent-length: 30\r\n\r\n", Length::Conflict,
       0, false, false, false, false, false},
      {"length 0", "POST / HTTP/1.1\r\nContent-length: 0\r\n\r\n", Length::Valid, 0, false, false, false,
       false, false},
      {"length -1", "POST / HTTP/1.1\r\nContent-length: -1\r\n\r\n", Length::Invalid, 0, false, false, false,
       false, false},
      {"length with a sign or a tail", "POST / HTTP/1.1\r\nContent-length: +5x\r\n\r\n", Length::Invalid, 0,
       false, false, false, false, false},
      {"a length inside another value",
       "POST / HTTP/1.1\r\nContent-length: 40\r\nUser-Agent: probe/Content-length: 9\r\n\r\n", Length::Valid,
       40, false, false, false, false, false},
      {"chunked inside another value", "POST / HTTP/1.1\r\nX-Note: see Transfer-Encoding: chunked\r\n\r\n",
       Length::None, 0, false, false, false, false, false},
      {"close inside another value",
       "POST / HTTP/1.1\r\nX-Note: Connection: close\r\nContent-length: 2\r\n\r\n", Length::Valid, 2, false,
       false, false, false, false},
      {"chunked, last coding", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n", Length::None, 0,
       false, false, true, false, false},
      {"options in a list", "POST / HTTP/1.0\r\nConnection: TE, keep-alive\r\nContent-length: 3\r\n\r\n",
       Length::Valid, 3, false, true, false, true, false},
      {"version from the request line only",
       "POST /HTTP/1.0 HTTP/1.1\r\nUser-Agent: HTTP/1.0\r\nContent-length: 3\r\n\r\n", Length::Valid, 3,
       false, false, false, false, false},
      {"version of a status line", "HTTP/1.0 200 OK\r\nContent-length: 3\r\n\r\n", Length::Valid, 3, false,
       false, false, true, false},
      {"no length", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", Length::None, 0, false, false, false, false,
       false},
      {"a line without a colon", "POST / HTTP/1.1\r\nContent-length 5\r\n\r\n", Length::None, 0, false, false,
       false, false, true},
      {"a blank before the colon", "POST / HTTP/1.1\r\nContent-length : 5\r\n\r\n", Length::None, 0, false,
       false, false, false, true},
      {"a folded line", "POST / HTTP/1.1\r\nX-A: b\r\n  Content-length: 5\r\n\r\n", Length::None, 0, false,
       false, false, false, true},
  };
  for (const Case& c : cases) {
    auto check = [&](const http::HeaderScan& scan, const char* how) {
      EXPECT_EQ(scan.bodyStart(), c.head.size()) << c.name << how;
      EXPECT_EQ(scan.lengthState(), c.state) << c.name << how;
      EXPECT_EQ(scan.length(), c.length) << c.name << how;
      EXPECT_EQ(scan.connectionClose(), c.closes) << c.name << how;
      EXPECT_EQ(scan.connectionKeepAlive(), c.keepAlive) << c.name << how;
      EXPECT_EQ(scan.chunked(), c.chunked) << c.name << how;
      EXPECT_EQ(scan.http10(), c.http10) << c.name << how;
      EXPECT_EQ(scan.malformed(), c.malformed) << c.name << how;
    };
    // The added text is needed because a default scan returns true only when at least one byte
    // follows the blank line.
    const std::string header = c.head + "body";
    http::HeaderScan whole;
    ASSERT_TRUE(whole.scan(header)) << c.name;
    check(whole, " (whole)");

    // One scanner lives through all the calls, so it must not take a half-received line for a
    // complete one. "Content-length: 12" passes through "Content-length: 1" on its way, and
    // counting both would end in Conflict.
    http::HeaderScan slow;
    std::string grown;
    bool done = false;
    for (char ch : header) {
      grown.push_back(ch);
      // The inner parentheses mark the assignment as intended. The loop stops at the first body
      // byte, the "b" of "body".
      if ((done = slow.scan(grown))) break;
    }
    ASSERT_TRUE(done) << c.name;
    check(slow, " (byte by byte)");
  }
}

// The blank line counts once a body byte follows it, as both sides always read.
TEST(HeaderScan, BlankLineCountsOnceTheBodyBegins) {
  http::HeaderScan scan;
  std::string header = "POST / HTTP/1.1\r\nContent-length: 5\r\n";
  EXPECT_FALSE(scan.scan(header));
  // The length is known as soon as its own line has ended, before the header is complete.
  EXPECT_TRUE(scan.hasLength());
  header += "\r\n";
  EXPECT_FALSE(scan.scan(header));
  header += "<";
  EXPECT_TRUE(scan.scan(header));
  // The header now ends in "<", the first body byte, so its index is one less than the size.
  EXPECT_EQ(scan.bodyStart(), header.size() - 1);
  EXPECT_EQ(scan.length(), 5);
}

// The blank line at the very end counts for a server's request.
TEST(HeaderScan, AServersRequestMayEndAtItsBlankLine) {
  // Passing true lets the scan finish without a body byte, which a GET would never send.
  http::HeaderScan scan(true);
  EXPECT_TRUE(scan.scan("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
  EXPECT_EQ(scan.bodyStart(), 27u);
  http::HeaderScan bare(true);
  EXPECT_TRUE(bare.scan("POST / HTTP/1.0\n\n"));
}

TEST(ChunkedBody, ChunksAreJoinedAndBrokenFramingRefused) {
  using Status = http::ChunkedBody::Status;
  // body is what was decoded up to the point where the status was reached. With size 2 and
  // "Hallo", "Ha" is delivered before the decoder finds "ll" in place of the line end.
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
    // The bound is 1024 bytes. 401 in hex is 1025, so it is refused on the size line, before any
    // data arrives. Twenty F digits need 80 bits, and they too must give TooLarge, not wrap round
    // to a small size.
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
    // Consumed bytes are erased after each round, so the next feed starts at 0 again. The decoded
    // text gathers in body across the calls.
    std::size_t pos = 0;
    // Once the status is Done, feed is no longer called and pos stays 0, so nothing more is erased
    // and "POST" piles up untouched for the next request.
    if (status == Status::More) status = chunks.feed(buffer, pos, body);
    buffer.erase(0, pos);
  }
  EXPECT_EQ(status, Status::Done);
  EXPECT_EQ(body, "Hallo");
  EXPECT_EQ(buffer, "POST");
}

// Compares the exact bytes, so a change in the order, spelling or letter case of a header line
// fails here.
TEST(HttpHeaders, AgentTextInBothDirections) {
  EXPECT_EQ(http::requestHeader("/RPC2", "h", 2110, 3),
            "POST /RPC2 HTTP/1.1\r\nUser-Agent: OV-XMLRPC 0.7\r\nHost: h:2110\r\n"
            "Content-Type: text/xml\r\nContent-length: 3\r\n\r\n");
  EXPECT_EQ(
      http::responseHeader(10),
      "HTTP/1.1 200 OK\r\nServer: OV-XMLRPC 0.7\r\nContent-Type: text/xml\r\nContent-length: 10\r\n\r\n");
  // The second argument adds the Connection line; without it the header says nothing about
  // closing.
  EXPECT_EQ(http::responseHeader(10, true),
            "HTTP/1.1 200 OK\r\nServer: OV-XMLRPC 0.7\r\nContent-Type: text/xml\r\nContent-length: 10\r\n"
            "Connection: close\r\n\r\n");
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
  // The explicit 7 keeps the zero bytes, which a plain C string would cut off after "Bin". Writing
  // the size as one last byte works only while the payload is shorter than 256 bytes.
  EXPECT_EQ(framed.substr(0, 8), std::string("Bin\0\0\0\0", 7) + static_cast<char>(payload.size()));

  XmlRpcValue back;
  ASSERT_EQ(bin::decodeCall(payload, back), "event");
  ASSERT_EQ(back.size(), 2);
  EXPECT_EQ(static_cast<int>(back[0]), 7);
  EXPECT_EQ(static_cast<std::string>(back[1]), "x");

  XmlRpcValue single;
  // A value that is not an array is sent as the single parameter, so it comes back as an array of
  // size 1.
  single = 3;
  XmlRpcValue one;
  EXPECT_EQ(bin::decodeCall(bin::encodeCall("m", single), one), "m");
  EXPECT_EQ(one.size(), 1);

  // The cuts run from an empty payload to one that lacks just its last byte. Even then the whole
  // call is refused with an empty name, so "event" is never returned with incomplete parameters.
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{8}, payload.size() - 1}) {
    XmlRpcValue damaged;
    EXPECT_EQ(bin::decodeCall(payload.substr(0, cut), damaged), "") << cut;
  }
  EXPECT_FALSE(bin::startsFrame("Bin\1\0\0"));
}

}  // namespace
}  // namespace XmlRpc
