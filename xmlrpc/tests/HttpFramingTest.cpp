/*
 * Feeds FindHttpAnswerEnd the bytes received so far and checks whether it finds the answer
 * complete, short of bytes, or without a usable end until the connection closes. A table pairs the
 * bytes with the expected state and length, and one loop runs its rows, each traced with its own
 * data.
 */
#include <gtest/gtest.h>

#include <string>

#include "xmlrpc/HttpAnswerFraming.h"

using XmlRpc::FindHttpAnswerEnd;
using XmlRpc::HttpAnswerEnd;

TEST(HttpFraming, FindsTheEndOfEachKindOfAnswer) {
  // Used twice: whole, and without its last byte, where the missing final newline must still mean
  // NeedMore.
  const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n0\r\n\r\n";
  // Unreadable sizes such as zz end in UntilClose. A size of 10 is hexadecimal, so 16 bytes are
  // due and the 5 of "short" give NeedMore.
  struct Case {
    std::string data;
    HttpAnswerEnd::State state;
    // In the second row the header takes 17 + 19 + 2 = 38 bytes and the body 5, so the answer ends
    // at 43 and EXTRA stays outside.
    std::size_t length;  // 0: all of data
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", HttpAnswerEnd::Complete, 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", HttpAnswerEnd::Complete, 43},
      {"HTTP/1.1 200 OK\r\ncontent-LENGTH:  5 \r\n\r\nhel", HttpAnswerEnd::NeedMore, 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", HttpAnswerEnd::Complete, 0},
      {"HTTP/1.1 200 OK\nContent-Length: 2\n\nab", HttpAnswerEnd::Complete, 0},
      {"HTTP/1.1 200 OK\r\nContent-Len", HttpAnswerEnd::NeedMore, 0},
      {"HTTP/1.1 200 OK\r\n\r\n</html>", HttpAnswerEnd::UntilClose, 0},  // no length: to the end
      {"HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\nab", HttpAnswerEnd::UntilClose, 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nab", HttpAnswerEnd::UntilClose, 0},
      {"HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n", HttpAnswerEnd::Complete, 0},
      {"HTTP/1.1 304 Not Modified\r\n\r\n", HttpAnswerEnd::Complete, 0},
      {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nz", HttpAnswerEnd::Complete,
       0},
      {"HTTP/1.1 100 Continue\r\n\r\n", HttpAnswerEnd::NeedMore, 0},
      {chunked, HttpAnswerEnd::Complete, 0},
      {chunked.substr(0, chunked.size() - 1), HttpAnswerEnd::NeedMore, 0},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\nContent-Length: "
       "1\r\n\r\n1;a=b\r\nx\r\n0\r\nT: 1\r\n\r\n",
       HttpAnswerEnd::Complete, 0},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", HttpAnswerEnd::UntilClose, 0},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n", HttpAnswerEnd::UntilClose,
       0},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nshort", HttpAnswerEnd::NeedMore, 0},
      {"garbage\r\n\r\n", HttpAnswerEnd::UntilClose, 0},
      {"", HttpAnswerEnd::NeedMore, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    HttpAnswerEnd end = FindHttpAnswerEnd(c.data);
    EXPECT_EQ(end.state, c.state);
    // The length is compared for complete answers only; the other states leave it open.
    if (c.state == HttpAnswerEnd::Complete) {
      EXPECT_EQ(end.length, c.length ? c.length : c.data.size());
    }
  }
}
