/*
 * Starts a real XmlRpcServer on its own thread and checks what it sends back, down to the byte
 * where framing matters. The ServerTest fixture registers small methods that echo, throw, stay
 * silent or answer at length. A test reaches them through the project's client with call(), or
 * writes its own bytes with raw() and peer::RawSocket when the request has to be odd or broken.
 * Messages the server reports land in one shared ErrorCapture, so tests that look for a message
 * reset it before they provoke one. The tests named ServerMethods need no thread and ask the
 * server object directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcException.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/tests/PeerSupport.h"

using namespace XmlRpc;

namespace {

// A parameter list with one entry comes back unwrapped, anything else as it came: [5] gives 5,
// while [1, 2] gives the whole array.
class Echo : public XmlRpcServerMethod {
 public:
  explicit Echo(XmlRpcServer* s) : XmlRpcServerMethod("echo", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    result = params.getType() == XmlRpcValue::TypeArray && params.size() == 1 ? params[0] : params;
  }
  std::string help() override { return "Answers with its parameters"; }
};

// Code 13 differs from the -1 that the server puts into its own faults, so a test can see that the
// method's code survived.
class Throws : public XmlRpcServerMethod {
 public:
  explicit Throws(XmlRpcServer* s) : XmlRpcServerMethod("throws", s) {}
  void execute(XmlRpcValue&, XmlRpcValue&) override { throw XmlRpcException("Wert fehlt", 13); }
};

// A standard exception has a text but no fault code; the tests expect the text with code -1.
class ThrowsOther : public XmlRpcServerMethod {
 public:
  explicit ThrowsOther(XmlRpcServer* s) : XmlRpcServerMethod("throwsOther", s) {}
  void execute(XmlRpcValue&, XmlRpcValue&) override { throw std::runtime_error("kaputt"); }
};

// An int has no what() and no common base with the other two, so the server needs a catch-all to
// turn it into a fault.
class ThrowsInt : public XmlRpcServerMethod {
 public:
  explicit ThrowsInt(XmlRpcServer* s) : XmlRpcServerMethod("throwsInt", s) {}
  void execute(XmlRpcValue&, XmlRpcValue&) override { throw 17; }
};

// Leaves result unset, which the server must still turn into a well-formed answer with an empty
// value.
class Nothing : public XmlRpcServerMethod {
 public:
  explicit Nothing(XmlRpcServer* s) : XmlRpcServerMethod("nothing", s) {}
  void execute(XmlRpcValue&, XmlRpcValue&) override {}
};

// A string of the requested length.
class Big : public XmlRpcServerMethod {
 public:
  explicit Big(XmlRpcServer* s) : XmlRpcServerMethod("big", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    // The cast turns the parameter into a count, so the string is built from a count and a fill
    // character: 3 gives "bbb".
    result = XmlRpcValue(std::string(static_cast<int>(params[0]), 'b'));
  }
};

// Each test gets its own fixture object, so server, methods and connections start afresh and no
// test depends on another's order.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bounds are low so that tests can pass them cheaply: a filler of 3000 bytes breaks the
    // header bound and 51 calls break the multicall bound. The tests repeat these numbers in their
    // expected messages (1 << 20 appears as 1048576), so a change here has to be made there too.
    // They are set before the thread starts, so the server never runs with other values.
    XmlRpcServer::Limits limits;
    limits.headerBytes = 2048;
    limits.bodyBytes = 1 << 20;
    limits.multicallEntries = 50;
    server.setLimits(limits);
    server.enableIntrospection(true);
    // A fatal failure in SetUp keeps the test body from running, so no test talks to a server that
    // did not start.
    ASSERT_GT(thread.start(), 0);
  }

  // One call through our own client.
  XmlRpcValue call(const char* method, const XmlRpcValue& params, bool* fault = nullptr,
                   const std::string& scheme = "xmlrpc") {
    // A new client for each call, so no fault flag or connection is carried over from the one
    // before. execute is expected to return true even when the server answers with a fault; the
    // fault is told apart by isFault alone. The scheme picks the framing, "xmlrpc" for HTTP and
    // "xmlrpc_bin" for "Bin".
    XmlRpcClient client(thread.url(scheme).c_str());
    XmlRpcValue result;
    EXPECT_TRUE(client.execute(method, params, result)) << method;
    if (fault) *fault = client.isFault();
    return result;
  }

  // Uses a fresh socket for each request. The result of send is not looked at, since a failed send
  // shows up as a wrong answer in the caller's comparison.
  std::string raw(const std::string& request) {
    peer::RawSocket socket(thread.port());
    socket.send(request);
    return socket.receiveHttpAnswer();
  }

  peer::ErrorCapture errors;  // outlives the server thread
  // The order of the members matters. The methods register with the server in their constructors,
  // so it must stand before them, and destruction runs backwards: the thread goes first, while the
  // server and the methods it uses still exist.
  XmlRpcServer server;
  Echo echo{&server};
  Throws throws{&server};
  ThrowsOther throwsOther{&server};
  ThrowsInt throwsInt{&server};
  Nothing nothing{&server};
  Big big{&server};
  peer::ServerThread thread{server};
};

// The expected fault answer, with the server's own line breaks and tabs. The text goes in
// unescaped, so a caller must pass it as it appears on the wire.
std::string faultBody(int code, const std::string& text) {
  return "<?xml "
         "version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t<value><struct><member><name>faultCode</name>"
         "<value><i4>" +
         std::to_string(code) + "</i4></value></member><member><name>faultString</name><value>" + text +
         "</value></member></struct></value>\r\n</fault></methodResponse>\r\n";
}

// Puts the expected header before a body. The length counts every byte of the body, its closing
// line break included.
std::string answerOf(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nServer: OV-XMLRPC 0.7\r\nContent-Type: text/xml\r\nContent-length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

// Compares whole answers, header and body, so a changed blank, tab or header order fails here. A
// call without a method name and a body that is no XML end the same way: the name stays empty, and
// the fault text therefore begins with the colon.
TEST_F(ServerTest, AnswersAreByteExact) {
  const std::string echoX = peer::methodCall("echo", "<param><value>x</value></param>");
  struct Case {
    const char* name;
    std::string request;
    std::string answerBody;
  } cases[] = {
      {"result", peer::httpPost(peer::methodCall("echo", "<param><value><i4>5</i4></value></param>")),
       "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param><value><i4>5</i4></value></param></params>"
       "</methodResponse>\r\n"},
      {"invalid result is the empty string", peer::httpPost(peer::methodCall("nothing")),
       "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param><value></value></param></params>"
       "</methodResponse>\r\n"},
      {"unknown method", peer::httpPost(peer::methodCall("foo")), faultBody(-1, "foo: unknown method name")},
      {"no method name", peer::httpPost("<methodCall><params/></methodCall>"),
       faultBody(-1, ": unknown method name")},
      {"not XML at all", peer::httpPost("garbage"), faultBody(-1, ": unknown method name")},
      {"GET is answered like POST",
       "GET / HTTP/1.1\r\nContent-length: " + std::to_string(echoX.size()) + "\r\n\r\n" + echoX,
       "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param><value>x</value></param></params>"
       "</methodResponse>\r\n"},
      {"method's own fault", peer::httpPost(peer::methodCall("throws")), faultBody(13, "Wert fehlt")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(raw(c.request), answerOf(c.answerBody)) << c.name;
  }
}

// HTTP/1.0 closes unless Keep-Alive is asked for, and HTTP/1.1 stays open unless close is asked
// for. The option counts in any letter case and also as one item of a list, as in "TE, close".
TEST_F(ServerTest, KeepAliveFollowsVersionAndConnectionField) {
  struct Case {
    const char* version;
    const char* field;
    bool keptOpen;
  } cases[] = {
      {"HTTP/1.0", "", false},
      {"HTTP/1.0", "Connection: Keep-Alive\r\n", true},
      {"HTTP/1.1", "Connection: close\r\n", false},
      {"HTTP/1.1", "connection: CLOSE\r\n", false},
      {"HTTP/1.1", "Connection: TE, close\r\n", false},
      {"HTTP/1.1", "", true},
      // The version is the request line's, an option the Connection field's.
      {"HTTP/1.1", "User-Agent: probe HTTP/1.0\r\n", true},
      {"HTTP/1.1", "X-Note: Connection: close\r\n", true},
  };
  for (const Case& c : cases) {
    peer::RawSocket socket(thread.port());
    std::string request =
        peer::httpPost(peer::methodCall("echo", "<param><value>1</value></param>"), c.field, c.version);
    // A connection that should stay open has to answer the same request twice; one that should
    // close is asked once.
    for (int round = 0; round < (c.keptOpen ? 2 : 1); ++round) {
      ASSERT_TRUE(socket.send(request));
      std::string answer = socket.receiveHttpAnswer();
      EXPECT_NE(answer.find("<value>1</value>"), std::string::npos) << c.version << c.field << round;
      // An answer after which the server closes says so.
      EXPECT_EQ(answer.find("\r\nConnection: close\r\n") != std::string::npos, !c.keptOpen)
          << c.version << c.field << answer;
    }
    // That a connection stays open can be shown only by waiting in vain, so that wait is short. A
    // close that is expected gets up to three seconds.
    EXPECT_EQ(socket.closedByPeer(c.keptOpen ? 300 : 3000), !c.keptOpen) << c.version << " " << c.field;
  }
}

TEST_F(ServerTest, IntrospectionListsAndExplainsMethods) {
  XmlRpcValue names = call("system.listMethods", XmlRpcValue());
  std::vector<std::string> got;
  for (int i = 0; i < names.size(); ++i) got.push_back(static_cast<std::string>(names[i]));
  // The order is part of the check: eight names sorted, then system.multicall behind them instead
  // of in its sorted place.
  std::vector<std::string> expected = {
      "big",    "echo",      "nothing",     "system.listMethods", "system.methodHelp",
      "throws", "throwsInt", "throwsOther", "system.multicall"};
  EXPECT_EQ(got, expected);

  struct Case {
    XmlRpcValue param;
    bool fault;
    std::string text;
  } cases[] = {
      {XmlRpcValue("echo"), false, "Answers with its parameters"},
      {XmlRpcValue("nothing"), false, ""},
      {XmlRpcValue("system.listMethods"), false,
       "List all methods available on a server as an array of strings"},
      {XmlRpcValue("gibtsnicht"), true, "system.methodHelp: Unknown method name"},
      {XmlRpcValue(3), true, "system.methodHelp: Invalid argument type"},
  };
  // A method that does not override help(), such as "nothing", answers with an empty text and no
  // fault. An unknown name and an argument that is no string are faults with code -1.
  for (Case& c : cases) {
    bool fault = false;
    XmlRpcValue result = call("system.methodHelp", c.param, &fault);
    EXPECT_EQ(fault, c.fault) << c.text;
    if (c.fault) {
      EXPECT_EQ(static_cast<std::string>(result["faultString"]), c.text);
      EXPECT_EQ(static_cast<int>(result["faultCode"]), -1);
    } else {
      EXPECT_EQ(static_cast<std::string>(result), c.text);
    }
  }
  bool fault = false;
  // A call with no argument at all must be a fault as well; its text is left open here.
  call("system.methodHelp", XmlRpcValue(), &fault);
  EXPECT_TRUE(fault);
}

// A method enters the server's map in its constructor and leaves it in its destructor, so
// lookupMethod shows at each step which object holds a name.
TEST(ServerMethods, RegistrationFollowsTheMethodObjectsAndIntrospectionSwitch) {
  XmlRpcServer server;
  server.enableIntrospection(true);
  XmlRpcServerMethod* list = server.lookupMethod("system.listMethods");
  ASSERT_NE(list, nullptr);
  // Switching introspection off takes the names out of the map but keeps the objects, as the same
  // pointer after switching it on again proves.
  server.enableIntrospection(false);
  EXPECT_EQ(server.lookupMethod("system.listMethods"), nullptr);
  EXPECT_EQ(server.lookupMethod("system.methodHelp"), nullptr);
  server.enableIntrospection(true);
  EXPECT_EQ(server.lookupMethod("system.listMethods"), list);  // the same object again
  {
    // The two are destroyed in reverse order. The second gives up the name, and the first, which
    // lost it earlier, must neither bring it back nor fail on leaving.
    Echo first(&server);
    Echo second(&server);  // replaces the first under the same name
    EXPECT_EQ(server.lookupMethod("echo"), &second);
  }
  EXPECT_EQ(server.lookupMethod("echo"), nullptr);
  XmlRpcValue names;
  // Comparing the XML form checks type, content and order of the list in one step; "echo" must
  // have left no trace in it.
  server.methodNames(names);
  EXPECT_EQ(names.toXml(),
            "<value><array><data><value>system.listMethods</value><value>system.methodHelp</value>"
            "<value>system.multicall</value></data></array></value>");
}

// A method that can say whether it still knows its server.
class Probe : public XmlRpcServerMethod {
 public:
  explicit Probe(XmlRpcServer* s) : XmlRpcServerMethod("probe", s) {}
  void execute(XmlRpcValue&, XmlRpcValue& result) override { result = 1; }
  // server_ comes from the base class. The server sets it to null when it is destroyed first,
  // which the next test depends on.
  bool knowsServer() const { return server_ != nullptr; }
};

// Takes both orders of destruction. The unique_ptrs let the server go while the method still
// exists, which plain locals declared in this order would not do.
TEST(ServerMethods, MethodMayOutliveItsServer) {
  auto server = std::make_unique<XmlRpcServer>();
  auto probe = std::make_unique<Probe>(server.get());
  EXPECT_EQ(server->lookupMethod("probe"), probe.get());
  EXPECT_TRUE(probe->knowsServer());
  server.reset();
  // The server told the method it is gone, so the method's destructor does
  // not reach the freed server.
  EXPECT_FALSE(probe->knowsServer());
  probe.reset();

  // The other way round: a method that goes first leaves the server's map.
  XmlRpcServer lasting;
  {
    Probe shortLived(&lasting);
    EXPECT_NE(lasting.lookupMethod("probe"), nullptr);
  }
  EXPECT_EQ(lasting.lookupMethod("probe"), nullptr);
}

// One multicall mixes good, faulty and malformed entries. The answer must hold one result per
// entry in the same order, and a bad entry must not stop those after it.
TEST_F(ServerTest, MulticallRunsEachEntryAndReportsFaultsPerEntry) {
  XmlRpcValue calls;
  calls[0]["methodName"] = "echo";
  calls[0]["params"][0] = 5;
  calls[1]["methodName"] = "echo";  // no params
  calls[2]["methodName"] = "throws";
  // An empty params array has to be present. Without this line the entry would look like entry 1,
  // which has no params member and is reported as malformed instead of being called.
  calls[2]["params"].ensureArray(0);
  calls[3]["methodName"] = "gibtsnicht";
  calls[3]["params"].ensureArray(0);
  calls[4]["methodName"] = "system.multicall";
  // Here params[0] is the inner list of calls, and its [0] is the first inner call.
  calls[4]["params"][0][0]["methodName"] = "echo";
  calls[4]["params"][0][0]["params"][0] = "innen";
  calls[5]["methodName"] = "throwsOther";
  calls[5]["params"].ensureArray(0);
  calls[6] = 3;
  XmlRpcValue params;
  // system.multicall takes one parameter, the list of calls, so the list is wrapped once more.
  params[0] = calls;
  // Starts as true so that the check below proves that call() really cleared it.
  bool fault = true;
  XmlRpcValue result = call("system.multicall", params, &fault);
  ASSERT_FALSE(fault);
  ASSERT_EQ(result.size(), 7);
  const std::string badEntry =
      "system.multicall: Invalid argument (expected a struct with members methodName and params)";
  // A successful entry comes wrapped in an array of one, hence the second [0]; a failed entry is
  // the bare fault struct.
  EXPECT_EQ(static_cast<int>(result[0][0]), 5);
  EXPECT_EQ(static_cast<std::string>(result[1]["faultString"]), badEntry);
  EXPECT_EQ(static_cast<int>(result[1]["faultCode"]), -1);
  EXPECT_EQ(static_cast<std::string>(result[2]["faultString"]), "Wert fehlt");
  EXPECT_EQ(static_cast<int>(result[2]["faultCode"]), 13);
  EXPECT_EQ(static_cast<std::string>(result[3]["faultString"]), "gibtsnicht: unknown method name");
  // Read from the left: entry 4, its wrapper of one, the first inner result, and that result's own
  // wrapper around "innen".
  EXPECT_EQ(static_cast<std::string>(result[4][0][0][0]), "innen");
  EXPECT_EQ(static_cast<std::string>(result[5]["faultString"]), "kaputt");
  EXPECT_EQ(static_cast<std::string>(result[6]["faultString"]), badEntry);

  struct Case {
    XmlRpcValue params;
    std::string text;
  } wholeFaults[] = {
      {XmlRpcValue(), "type error"},
      {XmlRpcValue(4), "system.multicall: Invalid argument (expected an array)"},
  };
  // In these cases the argument itself is unusable, so the whole call is one fault and there is no
  // list of results.
  for (Case& c : wholeFaults) {
    result = call("system.multicall", c.params, &fault);
    EXPECT_TRUE(fault) << c.text;
    EXPECT_EQ(static_cast<std::string>(result["faultString"]), c.text);
  }
  // A methodName that is no string fails the whole call with "type error", unlike a missing params
  // member, which costs just its own entry.
  XmlRpcValue badName;
  badName[0][0]["methodName"] = 5;
  badName[0][0]["params"].ensureArray(0);
  result = call("system.multicall", badName, &fault);
  EXPECT_TRUE(fault);
  EXPECT_EQ(static_cast<std::string>(result["faultString"]), "type error");
}

// XmlRpcException keeps its own code and text, a standard exception gives its what() with -1, and
// anything else gets a fixed text with -1.
TEST_F(ServerTest, ExceptionsOfAnyKindBecomeFaultsAndTheServerGoesOn) {
  struct Case {
    const char* method;
    int code;
    std::string text;
  } cases[] = {
      {"throws", 13, "Wert fehlt"},
      {"throwsOther", -1, "kaputt"},
      {"throwsInt", -1, "unknown exception"},
  };
  for (const Case& c : cases) {
    bool fault = false;
    XmlRpcValue result = call(c.method, XmlRpcValue(), &fault);
    EXPECT_TRUE(fault) << c.method;
    EXPECT_EQ(static_cast<int>(result["faultCode"]), c.code) << c.method;
    EXPECT_EQ(static_cast<std::string>(result["faultString"]), c.text) << c.method;
  }
  EXPECT_TRUE(errors.contains("Methode 'throwsOther' fehlgeschlagen: kaputt"));
  // Asked after all three throws, so it shows that none of them ended the server's thread.
  EXPECT_EQ(static_cast<std::string>(call("echo", XmlRpcValue("weiter"))), "weiter");
}

TEST_F(ServerTest, BinFramingCarriesEveryTypeBothWaysAndKeepsTheConnection) {
  XmlRpcValue params;
  params[0] = true;
  params[1] = -42;
  params[2] = 2.5;
  // The length 5 is given because the text holds a zero byte, at which a plain C string would end
  // after "a". The angle brackets would need escaping in XML.
  params[3] = XmlRpcValue(std::string("a\0<b>", 5));
  params[4] = XmlRpcValue(XmlRpcValue::BinaryData{'\x00', '\xff', 'x'});
  params[5][0] = 1;
  params[5][1]["k"] = "v";
  XmlRpcClient client(thread.url("xmlrpc_bin").c_str());
  XmlRpcValue result;
  ASSERT_TRUE(client.execute("echo", params, result));
  EXPECT_FALSE(client.isFault());
  // params has six entries, so Echo returns the array whole and the two XML forms can be compared
  // directly.
  EXPECT_EQ(result.toXml(), params.toXml());

  // The same client goes on after the first call, and a fault must keep its code and text in this
  // framing too.
  ASSERT_TRUE(client.execute("throws", XmlRpcValue(), result));
  EXPECT_TRUE(client.isFault());
  EXPECT_EQ(static_cast<int>(result["faultCode"]), 13);
  EXPECT_EQ(static_cast<std::string>(result["faultString"]), "Wert fehlt");

  // A raw "Bin" request twice on one socket: the connection stays open.
  auto be32 = [](unsigned v) {
    std::string s;
    // Writes the highest byte first: 77 becomes 00 00 00 4d.
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
    return s;
  };
  // The name's length and the name, then three more words of four bytes: 4 + 4 + 12 = 20 bytes,
  // the size that the request states in front of it.
  std::string payload = be32(4) + "echo" + be32(1) + be32(1) + be32(77);
  // The explicit 4 keeps the zero byte behind "Bin", which the C string constructor would drop.
  std::string request = std::string("Bin\0", 4) + be32(static_cast<unsigned>(payload.size())) + payload;
  peer::RawSocket socket(thread.port());
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(socket.send(request));
    // Sixteen bytes are the mark of 4, the size field of 4 and the 8 bytes that it announces. The
    // fourth byte is 1 in the answer and 0 in the request.
    EXPECT_EQ(socket.receive(16), std::string("Bin\x01", 4) + be32(8) + be32(1) + be32(77)) << round;
  }
  EXPECT_FALSE(socket.closedByPeer(200));

  // Each request has its own framing: an HTTP call after them on the same
  // socket is answered in HTTP, a "Bin" one after that in "Bin".
  ASSERT_TRUE(socket.send(peer::httpPost(peer::methodCall("echo", "<param><value>h</value></param>"))));
  EXPECT_EQ(socket.receiveHttpAnswer(),
            answerOf("<?xml version=\"1.0\"?>\r\n<methodResponse><params><param><value>h</value></param>"
                     "</params></methodResponse>\r\n"));
  ASSERT_TRUE(socket.send(request));
  EXPECT_EQ(socket.receive(16), std::string("Bin\x01", 4) + be32(8) + be32(1) + be32(77));
}

// Each header field is read from its own line, its name before the colon
// in any case, with or without a blank after it; a framing that can be
// read two ways, or a length below 1, is refused with 400 and closed; a
// request without a length is refused with 411.
TEST_F(ServerTest, HeaderFieldsAreReadFromTheirOwnLinesAndAmbiguousFramingIsRefused) {
  // This string hides the fixture's call(), so the test works on raw sockets throughout. Its real
  // length n goes into the headers; the 9 in some of them is too short on purpose. A server that
  // took the 9 would cut the body there and read the rest as a next request.
  const std::string call = peer::methodCall("echo", "<param><value>ping</value></param>");
  const std::string n = std::to_string(call.size());
  const std::string line = "POST /RPC2 HTTP/1.1\r\n";
  struct Case {
    const char* name;
    std::string header;  // without the blank line; the call follows
    int status;          // 200: answered and kept open; else refused and closed
  } cases[] = {
      {"no blank after the colon", line + "Content-Length:" + n, 200},
      {"name in any case, blanks around the value", line + "cONTENT-lENGTH: \t" + n + " ", 200},
      {"a length inside another value",
       line + "Content-length: " + n + "\r\nUser-Agent: probe/Content-length: 9", 200},
      {"chunked inside another value",
       line + "X-Note: see Transfer-Encoding: chunked\r\nContent-length: " + n, 200},
      {"the same length twice", line + "Content-length: " + n + "\r\nContent-Length: " + n, 200},
      {"two different lengths", line + "Content-length: " + n + "\r\nContent-length: 9", 400},
      {"a length and chunked", line + "Content-length: " + n + "\r\nTransfer-Encoding: chunked", 400},
      {"length 0", line + "Content-length: 0", 400},
      {"length -1", line + "Content-length: -1", 400},
      {"a blank before the colon", line + "Content-length : " + n, 400},
      {"a length only inside another value", line + "User-Agent: probe/Content-length: 9", 411},
  };
  for (const Case& c : cases) {
    // Cleared for each case, because an accepted request must not have reported any error.
    errors.reset();
    peer::RawSocket socket(thread.port());
    ASSERT_TRUE(socket.send(c.header + "\r\n\r\n" + call));
    const std::string answer = socket.receiveHttpAnswer();
    // "HTTP/1.1 " has 9 characters and the status 3, which makes the 12 compared here.
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + std::to_string(c.status)) << c.name << answer;
    if (c.status == 200) {
      EXPECT_NE(answer.find("<value>ping</value>"), std::string::npos) << c.name << answer;
      // Nothing of the call is read as a next request.
      EXPECT_FALSE(socket.closedByPeer(200)) << c.name;
      // front() is evaluated just when the check fails, which means that there is a line to show.
      EXPECT_TRUE(errors.lines().empty()) << c.name << errors.lines().front();
    } else {
      // A refusal has to announce the close in its header and then carry it out.
      EXPECT_NE(answer.find("\r\nConnection: close\r\n"), std::string::npos) << c.name << answer;
      EXPECT_TRUE(socket.closedByPeer()) << c.name;
    }
  }
}

TEST_F(ServerTest, LargeAnswerIsCompletedBeforeTheConnectionCloses) {
  // Three times the body bound of the fixture, which holds for requests and must not cut an
  // answer.
  const int size = 3 * 1024 * 1024;
  peer::RawSocket socket(thread.port());
  // HTTP/1.0 without Keep-Alive makes the server close after the answer. Since the test does not
  // read at first, part of the answer is still unsent when the server could already close, and
  // closing then would lose the rest.
  ASSERT_TRUE(socket.send(peer::httpPost(
      peer::methodCall("big", "<param><value><i4>" + std::to_string(size) + "</i4></value></param>"), "",
      "HTTP/1.0")));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the server fill the socket
  std::string answer = socket.receiveHttpAnswer(10000);
  std::string body = peer::bodyOf(answer);
  EXPECT_NE(body.find("<value>" + std::string(size, 'b') + "</value>"), std::string::npos);
  EXPECT_TRUE(socket.closedByPeer());
}

TEST_F(ServerTest, ConnectionThatBreaksABoundIsClosedAndOthersGoOn) {
  peer::RawSocket bystander(thread.port());
  std::string ping = peer::httpPost(peer::methodCall("echo", "<param><value>ping</value></param>"));
  // The bystander's connection is opened and used before the first bound is broken, and the same
  // one is used again after each case.
  ASSERT_TRUE(bystander.send(ping));
  ASSERT_NE(bystander.receiveHttpAnswer().find("ping"), std::string::npos);

  // The server has to refuse each of these without waiting for the rest. The filled header never
  // ends, the announced bodies hardly begin, and 99999999999 does not fit an int yet must be named
  // in full. The bytes 7f 00 00 00 of the "Bin" request are the length 2130706432.
  struct Case {
    const char* name;
    std::string request;
    std::string errorLine;
  } cases[] = {
      {"header too large", "POST /RPC2 HTTP/1.1\r\nX-Fill: " + std::string(3000, 'f') + "\r\n",
       "XmlRpcServerConnection::readHeader: Kopf mit mehr als 2048 Bytes."},
      {"body too large", "POST /RPC2 HTTP/1.1\r\nContent-length: 2000000\r\n\r\n<methodCall>",
       "XmlRpcServerConnection::readHeader: Content-length 2000000 ist mehr als die Grenze von 1048576 "
       "Bytes."},
      {"length beyond int", "POST /RPC2 HTTP/1.1\r\nContent-length: 99999999999\r\n\r\n<methodCall>",
       "XmlRpcServerConnection::readHeader: Content-length 99999999999 ist mehr als die Grenze von 1048576 "
       "Bytes."},
      {"Bin length too large", std::string("Bin\0\x7f\0\0\0xxxx", 12),
       "XmlRpcServerConnection::readHeader: Anfrage mit 2130706432 Bytes ist mehr als die Grenze von 1048576 "
       "Bytes."},
  };
  for (const Case& c : cases) {
    errors.reset();
    peer::RawSocket socket(thread.port());
    ASSERT_TRUE(socket.send(c.request));
    EXPECT_TRUE(socket.closedByPeer()) << c.name;
    EXPECT_TRUE(errors.contains(c.errorLine)) << c.name;
    ASSERT_TRUE(bystander.send(ping)) << c.name;
    EXPECT_NE(bystander.receiveHttpAnswer().find("ping"), std::string::npos) << c.name;
  }
}

// A multicall over the bound is answered with a fault that names the bound,
// also when it stands inside another multicall; the connection goes on.
TEST_F(ServerTest, MulticallOverItsBoundGetsAFault) {
  XmlRpcValue longCall;
  // One call more than the bound of 50 set in SetUp.
  for (int i = 0; i < 51; ++i) {
    longCall[i]["methodName"] = "echo";
    longCall[i]["params"][0] = i;
  }
  // A single outer call that holds the long list. Both forms must report 51, so the inner list is
  // counted by itself and the outer call is not added.
  XmlRpcValue nested;
  nested[0]["methodName"] = "system.multicall";
  nested[0]["params"][0] = longCall;
  for (const XmlRpcValue* calls : {&longCall, &nested}) {
    errors.reset();
    peer::RawSocket socket(thread.port());
    ASSERT_TRUE(socket.send(
        peer::httpPost(peer::methodCall("system.multicall", "<param>" + calls->toXml() + "</param>"))));
    const std::string answer = socket.receiveHttpAnswer();
    // The fault may stand for the whole call or inside the result of one entry, so the test
    // searches the answer instead of reading a fixed place.
    EXPECT_NE(answer.find("<name>faultCode</name>"), std::string::npos) << answer;
    EXPECT_NE(answer.find("system.multicall: 51 calls, more than the limit of 50"), std::string::npos)
        << answer;
    EXPECT_TRUE(
        errors.contains("XmlRpcServerConnection::executeRequest: system.multicall mit 51 Aufrufen, mehr als "
                        "die Grenze von 50."));
    // The same connection answers the next request.
    ASSERT_TRUE(
        socket.send(peer::httpPost(peer::methodCall("echo", "<param><value>weiter</value></param>"))));
    EXPECT_NE(socket.receiveHttpAnswer().find("weiter"), std::string::npos);
  }
  // At the bound every call runs.
  XmlRpcValue params;
  // Exactly 50 calls are still allowed. The last result is checked by its value, so a list cut
  // short would show.
  for (int i = 0; i < 50; ++i) {
    params[0][i]["methodName"] = "echo";
    params[0][i]["params"][0] = i;
  }
  XmlRpcValue result = call("system.multicall", params);
  ASSERT_EQ(result.size(), 50);
  EXPECT_EQ(static_cast<int>(result[49][0]), 49);
}

TEST_F(ServerTest, DeeplyNestedRequestIsRefusedWithoutHarm) {
  std::string deep;
  // 20000 times 20 characters are 400000 bytes, well below the body bound, so it is the depth that
  // gets the request refused. The elements are never closed, so the refusal has to come on the way
  // down.
  for (int i = 0; i < 20000; ++i) deep += "<value><array><data>";
  std::string request = peer::httpPost(peer::methodCall("echo", "<param>" + deep + "</param>"));
  errors.reset();
  peer::RawSocket socket(thread.port());
  ASSERT_TRUE(socket.send(request));
  EXPECT_TRUE(socket.closedByPeer());
  EXPECT_TRUE(errors.contains(
      "XmlRpcServerConnection::executeRequest: Anfrage tiefer als 128 Ebenen verschachtelt."));
  EXPECT_EQ(static_cast<std::string>(call("echo", XmlRpcValue("noch da"))), "noch da");

  // Just inside the limit the call is answered.
  std::string nested = "<value>x</value>";
  // The innermost value and 127 arrays around it make 128 levels, the deepest that is still
  // accepted.
  for (int i = 0; i < 127; ++i) nested = "<value><array><data>" + nested + "</data></array></value>";
  std::string answer = raw(peer::httpPost(peer::methodCall("echo", "<param>" + nested + "</param>")));
  // rfind with position 0 looks at the start alone, so this asks whether the answer begins with
  // the status line.
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  EXPECT_NE(answer.find("<value>x</value>"), std::string::npos);
}
