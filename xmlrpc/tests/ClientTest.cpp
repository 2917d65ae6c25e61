/*
 * Runs an XML-RPC client mostly against scripted peers on the loopback address, so that requests,
 * answers and failures are checked as bytes on real sockets. A peer's handler gets one accepted
 * connection at a time, reads requests, sends prepared bytes and lets the connection close by
 * returning; the test then compares the result, the recorded requests and the captured error
 * lines. The number of requests and connections is part of the checks, as it shows whether the
 * client kept, renewed or gave up a connection. Error texts are compared literally, so a change of
 * wording in the client needs the same change here.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <chrono>
#include <cstdio>
#include <thread>

#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/tests/PeerSupport.h"

using namespace XmlRpc;
using Clock = std::chrono::steady_clock;

namespace {

void sendAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One send may take only a part, so the loop goes on from there. Without MSG_NOSIGNAL a client
    // that has already closed would end the whole test process with SIGPIPE.
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    // Ends quietly, since a client may refuse an answer and close before all of it is sent.
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The field text carries its own colon and blank, so a test can vary the case of the name or leave
// the blank out.
std::string httpAnswer(const std::string& body, const std::string& lengthField = "Content-length: ") {
  return "HTTP/1.1 200 OK\r\nServer: test\r\n" + lengthField + std::to_string(body.size()) + "\r\n\r\n" +
         body;
}

// The answer used wherever only success matters: the int 7.
const std::string kIntAnswer =
    "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param><value><i4>7</i4></value></param></params>"
    "</methodResponse>\r\n";

// The body in chunks of at most size bytes, as a server of unknown answer
// length sends it.
std::string chunked(const std::string& body, std::size_t size) {
  std::string out;
  // The size must be above 0 or the loop never ends. A body of 25 bytes with size 10 gives chunks
  // of 10, 10 and 5.
  for (std::size_t at = 0; at < body.size(); at += size) {
    const std::string part = body.substr(at, size);
    char hex[16];
    // Chunk sizes are hexadecimal without a prefix, so 10 bytes are announced as "a".
    std::snprintf(hex, sizeof hex, "%zx", part.size());
    out += std::string(hex) + "\r\n" + part + "\r\n";
  }
  // The chunk of size 0 and the blank line mark the end; an empty body consists of these alone.
  return out + "0\r\n\r\n";
}

// Has no length field, so the end can be found only from the chunks.
const std::string kChunkedHeader =
    "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n";

// Four bytes, highest first, as the binary framing writes its numbers: 8 becomes 00 00 00 08.
std::string be32(unsigned v) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
  return s;
}

}  // namespace

TEST(ClientUrl, SchemeHostPortAndPath) {
  // A missing port becomes 80 and a missing path /RPC2. The udp form fills the local path and
  // leaves the host empty, while port and path keep those defaults.
  struct Case {
    const char* url;
    const char* host;
    int port;
    const char* uri;
    bool binary;
    const char* localPath;
  } cases[] = {
      {"xmlrpc://192.168.0.10:2001", "192.168.0.10", 2001, "/RPC2", false, ""},
      {"http://example.org/abc", "example.org", 80, "/abc", false, ""},
      {"central:8080", "central", 8080, "/RPC2", false, ""},
      {"127.0.0.1:15112", "127.0.0.1", 15112, "/RPC2", false, ""},
      {"xmlrpc_bin://10.0.0.2:2001/x/y", "10.0.0.2", 2001, "/x/y", true, ""},
      {"xmlrpc://host", "host", 80, "/RPC2", false, ""},
      {"udp://tmp/sock", "", 80, "/RPC2", false, "tmp/sock"},
  };
  for (const Case& c : cases) {
    XmlRpcClient client(c.url);
    EXPECT_EQ(client.host(), c.host) << c.url;
    EXPECT_EQ(client.port(), c.port) << c.url;
    EXPECT_EQ(client.uri(), c.uri) << c.url;
    EXPECT_EQ(client.binary(), c.binary) << c.url;
    EXPECT_EQ(client.localPath(), c.localPath) << c.url;
    // Building a client only takes the URL apart; no connection is opened, so the hosts in the
    // table need not exist.
    EXPECT_EQ(client.state(), XmlRpcClient::NoConnection) << c.url;
  }
}

TEST(ClientRequest, HeaderAndBodyAreByteExactForEachParameterForm) {
  // Three forms of parameters: a single value becomes one param, each element of an array becomes
  // a param of its own, and a value never set leaves out the params element.
  XmlRpcValue one = 5;
  XmlRpcValue two;
  two[0] = 1;
  two[1] = "a<b";
  XmlRpcValue none;
  struct Case {
    const XmlRpcValue* params;
    std::string paramsXml;
  } cases[] = {
      {&one, "<params><param><value><i4>5</i4></value></param></params>"},
      {&two, "<params><param><value><i4>1</i4></value></param><param><value>a&lt;b</value></param></params>"},
      {&none, ""},
  };
  // The handler needs the peer that is being built from it, so it reaches it through this pointer.
  // The pointer must be set before the client's first call, because the handler runs once a
  // connection comes in.
  peer::ScriptedPeer* peerPtr = nullptr;
  peer::ScriptedPeer server(1, [&](int fd) {
    // One connection serves all three calls; the peer takes no second one.
    for (int i = 0; i < 3; ++i) {
      peerPtr->readRequest(fd);
      sendAll(fd, httpAnswer(kIntAnswer));
    }
  });
  peerPtr = &server;
  XmlRpcClient client(server.url().c_str());
  for (const Case& c : cases) {
    XmlRpcValue result;
    ASSERT_TRUE(client.execute("probe", *c.params, result));
    EXPECT_EQ(static_cast<int>(result), 7);
  }
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);  // all three on one kept connection
  for (std::size_t i = 0; i < 3; ++i) {
    // The length in the header counts this whole body, including the line end after the closing
    // tag.
    std::string body = "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>probe</methodName>\r\n" +
                       cases[i].paramsXml + "</methodCall>\r\n";
    std::string header = "POST /RPC2 HTTP/1.1\r\nUser-Agent: OV-XMLRPC 0.7\r\nHost: 127.0.0.1:" +
                         std::to_string(server.port()) +
                         "\r\nContent-Type: text/xml\r\nContent-length: " + std::to_string(body.size()) +
                         "\r\n\r\n";
    EXPECT_EQ(requests[i], header + body);
  }
}

TEST(ClientRequest, AnEncodedCallGoesOutByteForByteAsTheCallItWasMadeFrom) {
  // A negative number, quotes and an ampersand, so that both ways of building a call must agree on
  // signs and escapes.
  XmlRpcValue two;
  two[0] = -2;
  two[1] = "I\"x&y\"";
  const XmlRpcValue cases[] = {XmlRpcValue(5), two, XmlRpcValue()};
  peer::ScriptedPeer* peerPtr = nullptr;
  peer::ScriptedPeer server(1, [&](int fd) {
    for (int i = 0; i < 6; ++i) {
      peerPtr->readRequest(fd);
      sendAll(fd, httpAnswer(kIntAnswer));
    }
  });
  peerPtr = &server;
  XmlRpcClient client(server.url().c_str());
  for (const XmlRpcValue& params : cases) {
    XmlRpcValue result;
    ASSERT_TRUE(client.execute("setvisuval", params, result));
    // Clears the 7 of the first call, so the check below can only pass with the answer to the
    // encoded one.
    result.invalidate();
    ASSERT_TRUE(client.executeEncoded(XmlRpcClient::encodeCall("setvisuval", params), result));
    EXPECT_EQ(static_cast<int>(result), 7);
  }
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 6u);  // one kept connection
  // Requests come in pairs: the even one from execute, the odd one behind it from the encoded call
  // with the same parameters.
  for (std::size_t i = 0; i < 6; i += 2) EXPECT_EQ(requests[i + 1], requests[i]) << i;
}

TEST(ClientRequest, AnEncodedCallIsRefusedOnTheBinScheme) {
  peer::Listener listener;
  std::string url = "xmlrpc_bin://127.0.0.1:" + std::to_string(listener.port());
  XmlRpcClient client(url.c_str());
  XmlRpcValue result;
  // The encoded call holds the XML form, while this URL asks for the binary framing, so the call
  // must fail.
  EXPECT_FALSE(client.executeEncoded(XmlRpcClient::encodeCall("m", XmlRpcValue(1)), result));
  // The client holds no connection after the refusal, although a listener was there to accept one.
  EXPECT_EQ(client.state(), XmlRpcClient::NoConnection);
}

TEST(ClientRequest, BinSchemeSendsTheFramingWithoutHttpHeader) {
  peer::ScriptedPeer* peerPtr = nullptr;
  peer::ScriptedPeer server(1, [&](int fd) {
    peerPtr->readRequest(fd);
    // answer: the int 9
    sendAll(fd, std::string("Bin\x01", 4) + be32(8) + be32(1) + be32(9));
  });
  peerPtr = &server;
  std::string url = "xmlrpc_bin://127.0.0.1:" + std::to_string(server.port());
  XmlRpcClient client(url.c_str());
  XmlRpcValue params;
  params[0] = 1;
  params[1] = "ab";
  XmlRpcValue result;
  ASSERT_TRUE(client.execute("m", params, result));
  EXPECT_FALSE(client.isFault());
  EXPECT_EQ(static_cast<int>(result), 9);
  // The method name with its length, the number of parameters, then each value behind its type: 1
  // for the int, 3 for the string, which also has a length. Together 27 bytes.
  std::string payload = be32(1) + "m" + be32(2) + be32(1) + be32(1) + be32(3) + be32(2) + "ab";
  ASSERT_EQ(server.requests().size(), 1u);
  // The fourth byte is 0 in a call and 1 in the answer above. The explicit length of 4 keeps that
  // NUL, at which a plain literal would end.
  EXPECT_EQ(server.requests()[0],
            std::string("Bin\0", 4) + be32(static_cast<unsigned>(payload.size())) + payload);
}

TEST(ClientAnswer, EachAnswerFormGivesItsResultOrItsErrorLine) {
  // A fault is a complete, valid answer that carries a struct in place of a result.
  const std::string fault =
      "<?xml version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t<value><struct><member><name>faultCode</name>"
      "<value><i4>4</i4></value></member><member><name>faultString</name><value>nope</value></member>"
      "</struct></value>\r\n</fault></methodResponse>\r\n";
  // Some rows are built by cutting: substr(17) takes off the status line so that another field can
  // go in front. With the length 3 inside the X-Note value the real length still counts, but as a
  // field of its own it contradicts the real one and the answer is refused. In the trailer row the
  // last two bytes, the closing blank line, are removed to make room for the trailer field.
  struct Case {
    const char* name;
    std::string answer;
    // Picks the framing by the URL. The binary length 0x90000000 is above the largest signed
    // 32-bit int and must be reported as 2415919104, not as a negative number.
    bool binary;
    bool ok;
    // Apart from ok, since a fault still makes execute return true; callers have to ask isFault()
    // as well.
    bool fault;
    std::string errorLine;
  } cases[] = {
      {"plain", httpAnswer(kIntAnswer), false, true, false, ""},
      {"field name in any case", httpAnswer(kIntAnswer, "content-LENGTH: "), false, true, false, ""},
      {"line feeds only",
       "HTTP/1.1 200 OK\nContent-length: " + std::to_string(kIntAnswer.size()) + "\n\n" + kIntAnswer, false,
       true, false, ""},
      {"any status",
       "HTTP/1.1 500 Oops\r\nContent-length: " + std::to_string(kIntAnswer.size()) + "\r\n\r\n" + kIntAnswer,
       false, true, false, ""},
      {"fault", httpAnswer(fault), false, true, true, ""},
      {"zero length", "HTTP/1.1 200 OK\r\nContent-length: 0\r\n\r\nxx", false, false, false,
       "Fehler in XmlRpcClient::readHeader: falsche Content-length (0)."},
      {"no length", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n" + kIntAnswer, false, false, false,
       "Fehler in XmlRpcClient::readHeader: keine Content-length angegeben"},
      {"no blank after the colon", httpAnswer(kIntAnswer, "Content-Length:"), false, true, false, ""},
      {"a length inside another value",
       "HTTP/1.1 200 OK\r\nX-Note: Content-length: 3\r\n" + httpAnswer(kIntAnswer).substr(17), false, true,
       false, ""},
      {"two lengths", "HTTP/1.1 200 OK\r\nContent-length: 3\r\n" + httpAnswer(kIntAnswer).substr(17), false,
       false, false, "Fehler in XmlRpcClient::readHeader: verschiedene Content-length in der Antwort."},
      {"negative length", "HTTP/1.1 200 OK\r\nContent-length: -1\r\n\r\n" + kIntAnswer, false, false, false,
       "Fehler in XmlRpcClient::readHeader: falsche Content-length (-1)."},
      {"chunked", kChunkedHeader + chunked(kIntAnswer, 10), false, true, false, ""},
      {"chunked with extensions and a trailer",
       kChunkedHeader + "5;x=y\r\n" + kIntAnswer.substr(0, 5) + "\r\n" +
           chunked(kIntAnswer.substr(5), 64).substr(0, chunked(kIntAnswer.substr(5), 64).size() - 2) +
           "X-Sum: 1\r\n\r\n",
       false, true, false, ""},
      {"broken chunks", kChunkedHeader + "zz\r\n" + kIntAnswer, false, false, false,
       "Fehler in XmlRpcClient::readResponse: fehlerhafte Teile (chunked) in der Antwort."},
      {"chunked, closed before the last chunk", kChunkedHeader + "9\r\n<?xml ver", false, false, false,
       "Fehler in XmlRpcClient::readResponse: Verbindung vor dem Ende der Antwort beendet"},
      {"header never ends", "HTTP/1.1 200 OK\r\nContent-length: 5\r\n", false, false, false,
       "Fehler in XmlRpcClient::readHeader: Verbindung vor dem Ende des Kopfes beendet"},
      {"closed mid-body", "HTTP/1.1 200 OK\r\nContent-length: 500\r\n\r\n<?xml", false, false, false,
       "Fehler in XmlRpcClient::readResponse: Verbindung vor dem Ende der Antwort beendet"},
      {"no methodResponse", httpAnswer("<html>busy</html>"), false, false, false,
       "Fehler in XmlRpcClient::parseResponse: falsche Antwort - kein methodResponse. "
       "Antwort:\n<html>busy</html>"},
      {"neither param nor fault", httpAnswer("<methodResponse><foo/></methodResponse>"), false, false, false,
       "Fehler in XmlRpcClient::parseResponse: falsche Antwort - weder param noch fault."},
      {"bad value", httpAnswer("<methodResponse><params><param><value><boolean>2</boolean></value>"), false,
       false, false, "Fehler in XmlRpcClient::parseResponse: falscher Wert in der Antwort."},
      {"body larger than the limit", "HTTP/1.1 200 OK\r\nContent-length: 20000000\r\n\r\n<?xml", false, false,
       false,
       "Fehler in XmlRpcClient::readHeader: Content-length 20000000 ist mehr als die Grenze von 16777216 "
       "Bytes."},
      {"header larger than the limit", "HTTP/1.1 200 OK\r\nX-Fill: " + std::string(70000, 'f'), false, false,
       false, "Fehler in XmlRpcClient::readHeader: Kopf mit mehr als 65536 Bytes."},
      {"binary length beyond the limit", std::string("Bin\x01", 4) + be32(0x90000000u) + be32(1), true, false,
       false,
       "Fehler in XmlRpcClient::readHeader: Content-length 2415919104 ist mehr als die Grenze von 16777216 "
       "Bytes."},
      {"binary fault byte", std::string("Bin\xff", 4) + be32(8) + be32(1) + be32(3), true, true, true, ""},
      {"binary too short", std::string("Bin\x01\x00", 5), true, false, false,
       "Fehler in XmlRpcClient::readHeader: Verbindung vor dem Ende des Kopfes beendet"},
  };
  for (const Case& c : cases) {
    // New for each row, so a line left by an earlier answer cannot satisfy or spoil the checks of
    // this one.
    peer::ErrorCapture errors;
    peer::ScriptedPeer* peerPtr = nullptr;
    peer::ScriptedPeer server(1, [&](int fd) {
      peerPtr->readRequest(fd);
      sendAll(fd, c.answer);
    });
    peerPtr = &server;
    std::string url = (c.binary ? "bin://127.0.0.1:" : "xmlrpc://127.0.0.1:") + std::to_string(server.port());
    XmlRpcClient client(url.c_str());
    XmlRpcValue result;
    bool ok = client.execute("m", XmlRpcValue(), result);
    EXPECT_EQ(ok, c.ok) << c.name;
    if (ok) {
      EXPECT_EQ(client.isFault(), c.fault) << c.name;
      // The binary fault carries just the int 3, so only the XML fault has members to compare.
      if (c.fault && !c.binary) {
        EXPECT_EQ(static_cast<int>(result["faultCode"]), 4) << c.name;
        EXPECT_EQ(static_cast<std::string>(result["faultString"]), "nope") << c.name;
      } else if (!c.fault) {
        EXPECT_EQ(static_cast<int>(result), 7) << c.name;
      }
      // A good answer, fault or not, writes no error line.
      EXPECT_TRUE(errors.lines().empty()) << c.name;
    } else {
      EXPECT_TRUE(errors.contains(c.errorLine)) << c.name;
    }
  }
}

// A server that answers in chunks (a visualisation client on npm's xmlrpc
// does) is read call after call on the kept connection, its chunks
// arriving in pieces; a chunked body above the answer limit is refused.
TEST(ClientAnswer, ChunkedAnswersOnAKeptConnectionAndTheirBound) {
  peer::ScriptedPeer* peerPtr = nullptr;
  peer::ScriptedPeer server(1, [&](int fd) {
    for (int i = 0; i < 3; ++i) {
      peerPtr->readRequest(fd);
      const std::string answer = kChunkedHeader + chunked(kIntAnswer, 7);
      // Pieces of 50 bytes do not line up with the 7-byte chunks, so size lines and data are cut
      // at changing places. The pause makes it likely that the client reads them one by one.
      for (std::size_t at = 0; at < answer.size(); at += 50) {
        sendAll(fd, answer.substr(at, 50));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    peerPtr->readRequest(fd);
    // Five chunks of 1000 bytes: none is above the limit of 4096 set below, only their sum is, so
    // the client has to count across chunks.
    sendAll(fd, kChunkedHeader + chunked(std::string(5000, 'x'), 1000));
  });
  peerPtr = &server;
  XmlRpcClient client(server.url().c_str());
  for (int i = 0; i < 3; ++i) {
    XmlRpcValue result;
    ASSERT_TRUE(client.execute("setvisuval", XmlRpcValue(i), result)) << i;
    EXPECT_FALSE(client.isFault());
    EXPECT_EQ(static_cast<int>(result), 7);
  }
  // Counted before the fourth call, whose request the peer is still waiting for on the same
  // connection.
  EXPECT_EQ(server.requests().size(), 3u);  // one kept connection

  peer::ErrorCapture errors;
  // Set only now, on a client already connected; the limit holds from the next answer on.
  client.setAnswerLimit(4096);
  XmlRpcValue result;
  EXPECT_FALSE(client.execute("setvisuval", XmlRpcValue(4), result));
  EXPECT_TRUE(errors.contains(
      "Fehler in XmlRpcClient::readResponse: Antwort in Teilen ist mehr als die Grenze von 4096 Bytes."));
}

// A long answer (its body in pages of its own) sent in pieces reads as a
// short one does, as a value and straight as text; cut short, it fails as
// a short one does.
TEST(ClientAnswer, ALongAnswerReadsAsAShortOneAlsoAsText) {
  std::string members;
  // Each element has an entity in it and a line break behind it, so decoding and skipping of white
  // space are repeated over the whole length.
  for (int i = 0; i < 20000; ++i)
    members += "<value><struct><member><name>N</name><value><i4>" + std::to_string(i) +
               "</i4></value></member><member><name>A</name><value>k&amp;" + std::to_string(i) +
               "</value></member></struct></value>\n";
  const std::string longBody =
      "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param><value><array><data>" + members +
      "</data></array></value></param></params></methodResponse>\r\n";
  // Below this size the long row would take the same path as the short one and prove nothing more.
  ASSERT_GE(longBody.size(), AnswerBody::kPagesFrom);
  const std::string shortBody =
      "<methodResponse><fault><value><struct><member><name>faultString</name><value>no</value></member>"
      "</struct></value></fault></methodResponse>";
  struct Case {
    const char* name;
    // The cut row keeps the length field of the whole body but ends after 600000 bytes, so the
    // client still waits for more when the peer closes.
    std::string answer;
    bool ok;
    bool fault;
  } cases[] = {
      {"long", httpAnswer(longBody), true, false},
      {"short fault", httpAnswer(shortBody), true, true},
      {"long, cut short", httpAnswer(longBody).substr(0, 600000), false, false},
  };
  for (const Case& c : cases) {
    // Both ways of reading get the same bytes and must agree on success, fault and content.
    for (bool asText : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (asText ? ", as text" : ""));
      peer::ErrorCapture errors;
      peer::ScriptedPeer* peerPtr = nullptr;
      peer::ScriptedPeer server(1, [&](int fd) {
        peerPtr->readRequest(fd);
        for (std::size_t at = 0; at < c.answer.size(); at += 300000) {
          sendAll(fd, c.answer.substr(at, 300000));
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      });
      peerPtr = &server;
      XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(server.port())).c_str());
      XmlRpcValue result;
      // Not empty at first, so a call that appended to the text instead of replacing it would
      // show.
      std::string text = "old";
      const bool ok =
          asText ? client.executeText("m", XmlRpcValue(), text) : client.execute("m", XmlRpcValue(), result);
      EXPECT_EQ(ok, c.ok);
      if (!ok) {
        EXPECT_TRUE(errors.contains(
            "Fehler in XmlRpcClient::readResponse: Verbindung vor dem Ende der Antwort beendet"));
        continue;
      }
      EXPECT_EQ(client.isFault(), c.fault);
      XmlRpcValue expected;
      // The first value in the answer is the result or the content of the fault, so one search
      // serves both rows. Parsing it directly gives the expected value without the client.
      int offset = static_cast<int>(c.answer.find("<value>"));
      ASSERT_TRUE(expected.fromXml(c.answer, offset));
      if (asText) {
        EXPECT_EQ(text, expected.toText());
      } else {
        EXPECT_EQ(result.toText(), expected.toText());
        if (!c.fault) {
          // The last element shows that the end of the long body was read, and that its entity
          // became a plain ampersand.
          EXPECT_EQ(static_cast<std::string>(result[19999]["A"]), "k&19999");
        }
      }
    }
  }
}

TEST(ClientConnection, KeptConnectionThatTheServerClosedIsRenewedForTheNextCall) {
  // Two connections, one answer each, as an HTTP/1.0 server would.
  peer::ScriptedPeer* peerPtr = nullptr;
  // The handler returns after one answer, which ends the connection, so the second call finds its
  // kept connection closed.
  peer::ScriptedPeer server(2, [&](int fd) {
    peerPtr->readRequest(fd);
    sendAll(fd, httpAnswer(kIntAnswer));
  });
  peerPtr = &server;
  peer::ErrorCapture errors;
  XmlRpcClient client(server.url().c_str());
  for (int i = 0; i < 2; ++i) {
    XmlRpcValue result;
    ASSERT_TRUE(client.execute("m", XmlRpcValue(i), result)) << i;
    EXPECT_EQ(static_cast<int>(result), 7);
  }
  EXPECT_EQ(server.requests().size(), 2u);
  // Renewing the connection is no error and must leave no line.
  EXPECT_TRUE(errors.lines().empty());
}

TEST(ClientConnection, RequestThatFindsTheConnectionClosedOrResetIsSentOnceMoreOnANewOne) {
  // The server ends the kept connection after the first answer, with a
  // close or with a reset (as a socket it has closed answers a request).
  for (const bool reset : {false, true}) {
    // Tells the first connection from the second; the handler gets them one after the other.
    int connection = 0;
    peer::ScriptedPeer* peerPtr = nullptr;
    peer::ScriptedPeer server(2, [&](int fd) {
      if (connection++ == 0) {
        peerPtr->readRequest(fd);
        sendAll(fd, httpAnswer(kIntAnswer));
        // Reads the request before ending the connection, so the client fails while waiting for
        // the answer, with its request already sent.
        peerPtr->readRequest(fd);  // the second request: closed unanswered
        if (reset) {
          // Lingering switched on with a time of 0 makes the close send a reset in place of an
          // orderly end, so the client sees a read error and not an end of data.
          const linger abort{1, 0};
          ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        return;
      }
      peerPtr->readRequest(fd);
      sendAll(fd, httpAnswer(kIntAnswer));
    });
    peerPtr = &server;
    peer::ErrorCapture errors;
    XmlRpcClient client(server.url().c_str());
    for (int i = 0; i < 2; ++i) {
      XmlRpcValue result;
      ASSERT_TRUE(client.execute("m", XmlRpcValue(i), result)) << reset << " " << i;
      EXPECT_EQ(static_cast<int>(result), 7);
    }
    auto requests = server.requests();
    // The first request, the second one left unanswered, and the second one again on the new
    // connection.
    ASSERT_EQ(requests.size(), 3u) << reset;
    EXPECT_EQ(requests[1], requests[2]) << reset;  // the same request again
    EXPECT_TRUE(errors.lines().empty()) << reset;
  }
}

TEST(ClientConnection, SecondFailureInTheSameCallIsAnError) {
  peer::ScriptedPeer* peerPtr = nullptr;
  peer::ScriptedPeer server(2, [&](int fd) { peerPtr->readRequest(fd); });  // never answers, closes
  peerPtr = &server;
  peer::ErrorCapture errors;
  XmlRpcClient client(server.url().c_str());
  XmlRpcValue result;
  EXPECT_FALSE(client.execute("m", XmlRpcValue(), result));
  // One repeat and no more: a call that fails on the new connection too gives up, so a peer that
  // always closes cannot keep it going. A method may thus run twice for one call.
  EXPECT_EQ(server.requests().size(), 2u);
  // Only the start of the line is compared, as the text in brackets depends on how the connection
  // ended.
  EXPECT_TRUE(errors.contains("Fehler in XmlRpcClient::readHeader: Lesefehler im Kopf ("));
}

TEST(ClientConnection, RefusedConnectionFailsWithTheConnectErrorLine) {
  int port;
  {
    // Takes a free port and gives it up at the end of the block, which leaves a port number where
    // nobody listens.
    peer::Listener gone;
    port = gone.port();
  }
  peer::ErrorCapture errors;
  std::string url = "xmlrpc://127.0.0.1:" + std::to_string(port);
  XmlRpcClient client(url.c_str());
  XmlRpcValue result;
  EXPECT_FALSE(client.execute("m", XmlRpcValue(), result));
  // 111 is ECONNREFUSED on Linux, so this text is bound to the platform.
  EXPECT_TRUE(errors.contains("keine Verbindung zum Server (error 111)"));
  // The failed call leaves the result unset, so it cannot be taken for an answer.
  EXPECT_FALSE(result.valid());
}

TEST(ClientConnection, UnresolvableHostFailsInDoConnect) {
  peer::ErrorCapture errors;
  // The top-level name "invalid" is reserved and never resolves, so the test needs no network and
  // fails at the name lookup.
  XmlRpcClient client("xmlrpc://no-such-host.invalid:2001");
  XmlRpcValue result;
  EXPECT_FALSE(client.execute("m", XmlRpcValue(), result));
  EXPECT_TRUE(errors.contains("Fehler in XmlRpcClient::doConnect: keine Verbindung zum Server (error "));
}

TEST(ClientTimeout, SilentPeerEndsTheCallAfterTheAnswerTimeOut) {
  // The connect succeeds here, so only the answer time-out can end the call.
  peer::Listener silent;  // connections complete in the backlog and are never answered
  peer::ErrorCapture errors;
  std::string url = "xmlrpc://127.0.0.1:" + std::to_string(silent.port());
  XmlRpcClient client(url.c_str());
  EXPECT_EQ(client.answerTimeout(), 10000);
  EXPECT_EQ(client.connectTimeout(), 5000);
  client.setAnswerTimeout(400);
  XmlRpcValue result;
  auto start = Clock::now();
  EXPECT_FALSE(client.execute("m", XmlRpcValue(), result));
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  // 10 ms of slack for rounding below; the bound above lies far under the default of 10000 ms, so
  // it also proves that the new time-out is in use.
  EXPECT_GE(waited, 390);
  EXPECT_LT(waited, 3000);
  EXPECT_TRUE(
      errors.contains("Fehler in XmlRpcClient::execute: keine Antwort vom Server in 400 ms (Zustand 3)."));
  // The connection is dropped after the time-out, so a late answer cannot be read as the answer to
  // the next call.
  EXPECT_EQ(client.state(), XmlRpcClient::NoConnection);
}

TEST(ClientTimeout, PeerThatNeverCompletesTheConnectEndsAfterTheConnectTimeOut) {
  // A listener whose accept queue is full drops further handshakes.
  peer::Listener full(0);
  // Holds the sockets open during the call; closing them earlier could free places in the queue
  // and let the client connect.
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) {
    int fd = XmlRpcSocket::openTcp();
    // Must come before the connect: once the queue is full, a blocking connect would hold up the
    // test itself.
    XmlRpcSocket::makeNonBlocking(fd);
    XmlRpcSocket::connectTcp(fd, "127.0.0.1", full.port());
    fillers.push_back(fd);
  }
  // Gives the handshakes time to fill the queue before the client tries.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  peer::ErrorCapture errors;
  std::string url = "xmlrpc://127.0.0.1:" + std::to_string(full.port());
  XmlRpcClient client(url.c_str());
  client.setConnectTimeout(300);
  // Both time-outs are 300 ms, so the time alone does not tell which one ended the call; the error
  // line does, as it speaks of the connection and not of the answer.
  client.setAnswerTimeout(300);
  XmlRpcValue result;
  auto start = Clock::now();
  EXPECT_FALSE(client.execute("m", XmlRpcValue(), result));
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_GE(waited, 290);
  EXPECT_LT(waited, 3000);
  EXPECT_TRUE(errors.contains("Fehler in XmlRpcClient::execute: keine Verbindung zum Server in 300 ms."));
  for (int fd : fillers) XmlRpcSocket::close(fd);
}

TEST(ClientTimeout, DefaultsApplyToNewClients) {
  // The defaults are shared by the whole process and are taken over when a client is built, so
  // this must come before the next line.
  XmlRpcClient::setDefaultTimeouts(1234, 5678);
  XmlRpcClient client("xmlrpc://127.0.0.1:1");
  EXPECT_EQ(client.connectTimeout(), 1234);
  EXPECT_EQ(client.answerTimeout(), 5678);
  // Puts back the values that the test with the silent peer expects; left out, that test would
  // fail if it ran after this one.
  XmlRpcClient::setDefaultTimeouts(5000, 10000);
}
