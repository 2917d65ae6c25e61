/*
 * Lets the library's XML-RPC server and client talk to Python programs. Three tests start the
 * server program as a child process, read its port from its output and pass it to a script, whose
 * exit status gives the verdict. The last test turns this round: a Python server runs as the
 * child, and XmlRpcClient calls it from this process with values of many types, faults and a
 * multicall.
 */
#include <gtest/gtest.h>

#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/tests/PeerSupport.h"

using namespace XmlRpc;

namespace {

const std::string kScripts = std::string(ORV_SOURCE_DIR) + "/xmlrpc/tests/";
const std::string kTestServer = std::string(ORV_BIN_DIR) + "/PeerTestServer";

// Our test server program on a free port.
struct OurServer {
  // Must stay declared before port, whose initialiser already reads from the running process.
  peer::ChildProcess process{{kTestServer, "0", "120"}};
  // Without a PORT line atoi gets an empty text and gives 0, which the tests catch before they go
  // on.
  int port = std::atoi(process.waitForLine("PORT ").c_str());
};

}  // namespace

TEST(PeerPython, ServerProxyAndMultiCallAgainstOurServer) {
  OurServer server;
  ASSERT_GT(server.port, 0) << server.process.err();
  peer::ChildProcess python({ORV_PYTHON, kScripts + "PeerPythonClient.py", std::to_string(server.port)});
  // A script that hangs is ended after 60 seconds and gives status -1, so the test fails instead
  // of standing still.
  int status = python.wait(60000);
  EXPECT_EQ(status, 0) << python.out() << python.err();
  // Asked for besides the status, so a script that stops early with status 0 does not pass.
  EXPECT_NE(python.out().find("ALL OK"), std::string::npos) << python.out();
}

TEST(PeerPython, MalformedRequestsAreClosedWithTheirErrorLinesAndTheServerGoesOn) {
  OurServer server;
  ASSERT_GT(server.port, 0) << server.process.err();
  peer::ChildProcess script({ORV_PYTHON, kScripts + "PeerRawMalformed.py", std::to_string(server.port)});
  EXPECT_EQ(script.wait(60000), 0) << script.out() << script.err();
  // The server is ended first and its error output read afterwards. Each line only has to occur
  // somewhere in it; order and further lines do not matter.
  server.process.terminate();
  std::string err = server.process.err();
  for (const char* line : {
           "XmlRpcServerConnection::readHeader: keine Content-length angegeben\n",
           "XmlRpcServerConnection::readHeader: falsche Content-length (-5).\n",
           "XmlRpcServerConnection::readHeader: Verbindung vor dem Ende des Kopfes beendet\n",
           "XmlRpcServerConnection::readHeader: Content-length 20000000 ist mehr als die Grenze von 16777216 "
           "Bytes.\n",
           "XmlRpcServerConnection::readRequest: Verbindung vor dem Ende der Anfrage beendet\n",
       })
    EXPECT_NE(err.find(line), std::string::npos) << line << "in:\n" << err;
}

// curl's chunked body and "Expect: 100-continue", GET, HEAD, a POST
// without a length and requests sent ahead in one write.
TEST(PeerPython, TheHttpOfRealClientsIsAnsweredAtOnce) {
  OurServer server;
  ASSERT_GT(server.port, 0) << server.process.err();
  peer::ChildProcess script({ORV_PYTHON, kScripts + "HttpVariants.py", std::to_string(server.port)});
  EXPECT_EQ(script.wait(60000), 0) << script.out() << script.err();
}

TEST(PeerPython, OurClientAgainstSimpleXmlRpcServer) {
  peer::ChildProcess python({ORV_PYTHON, kScripts + "PeerPythonServer.py", "120"});
  int port = std::atoi(python.waitForLine("PORT ").c_str());
  ASSERT_GT(port, 0) << python.err();
  // Collects what the library reports in this process during the calls; at the end there must be
  // nothing.
  peer::ErrorCapture errors;
  std::string url = "xmlrpc://127.0.0.1:" + std::to_string(port);

  // Assigning by number makes this an array, assigning by name makes element 5 a struct, so the
  // list also covers nested values.
  XmlRpcValue values;
  values[0] = 42;
  values[1] = true;
  values[2] = 2.5;
  values[3] = "Tür <&> \"zu\"";
  values[4] = XmlRpcValue(XmlRpcValue::BinaryData(100, '\x07'));
  values[5]["name"] = "Licht";
  values[5]["list"][0] = 1;
  values[5]["list"][1] = "zwei";
  std::tm when{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  when.tm_year = 2024 - 1900, when.tm_mon = 3 - 1, when.tm_mday = 1, when.tm_hour = 12, when.tm_min = 34,
  when.tm_sec = 56;
  values[6] = XmlRpcValue(when);

  // One client for many calls: the server closes after each answer.
  XmlRpcClient client(url.c_str());
  for (int i = 0; i < values.size(); ++i) {
    XmlRpcValue result;
    ASSERT_TRUE(client.execute("echo", values[i], result)) << i;
    EXPECT_FALSE(client.isFault()) << i;
    // The values are compared through their XML, which covers type and content at once.
    EXPECT_EQ(result.toXml(), values[i].toXml()) << i;
  }
  XmlRpcValue result;
  ASSERT_TRUE(client.execute("echo", values, result));
  EXPECT_EQ(result.toXml(), values.toXml());

  XmlRpcValue failParams;
  failParams[0] = 12;
  failParams[1] = "zwölf";
  struct Case {
    XmlRpcValue params;
    int code;
    std::string text;
  } faults[] = {{XmlRpcValue(), 7, "Sieben"}, {failParams, 12, "zwölf"}};
  for (Case& c : faults) {
    // A fault is an answer too: execute returns true, and isFault tells the difference.
    ASSERT_TRUE(client.execute("fail", c.params, result));
    EXPECT_TRUE(client.isFault());
    EXPECT_EQ(static_cast<int>(result["faultCode"]), c.code);
    EXPECT_EQ(static_cast<std::string>(result["faultString"]), c.text);
  }

  XmlRpcValue calls;
  // The first index is the parameter, the second the call: system.multicall takes a single
  // parameter, the array of calls.
  calls[0][0]["methodName"] = "echo";
  calls[0][0]["params"][0] = "eins";
  calls[0][1]["methodName"] = "fail";
  // Makes params an empty array, since this call has no parameter to assign.
  calls[0][1]["params"].ensureArray(0);
  XmlRpcClient fresh(url.c_str());
  ASSERT_TRUE(fresh.execute("system.multicall", calls, result));
  EXPECT_FALSE(fresh.isFault());
  // A good result comes wrapped in an array of one element, a fault as a bare struct. One failed
  // call does not make the whole multicall a fault.
  EXPECT_EQ(static_cast<std::string>(result[0][0]), "eins");
  EXPECT_EQ(static_cast<int>(result[1]["faultCode"]), 7);

  ASSERT_TRUE(fresh.execute("system.listMethods", XmlRpcValue(), result));
  EXPECT_NE(result.toXml().find("<value>echo</value>"), std::string::npos);
  // front() is reached only on a failure, when the list holds at least one line.
  EXPECT_TRUE(errors.lines().empty()) << errors.lines().front();
}
