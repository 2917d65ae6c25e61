// Taskrunner as a process with a fake visualisation client: sign-on with
// the nonce, log-on, input rights, a value pushed back, the view contents
// as the client parses them, and the end of execution reaching the client.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "format/UserPassword.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/Programs.h"
#include "testsupport/TempHome.h"
#include "visuclient/model/ViewContents.h"
#include "xmlrpc/XmlRpcClient.h"

namespace engine::services {
namespace {

using namespace std::chrono_literals;

std::string program(int port) {
  return "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
         "@CONFIG\r\nVER=3;Wohnung;01.02.2026 / 09:00:00;0;4.1 - 210616\r\n"
         "HDWIP=127.0.0.1;127.0.0.1;" +
         std::to_string(port) + "\r\nUSRCNT=1\r\nUser=anna;" + format::scrambleUserPassword("geheim", 'A') +
         ";Wohnen:1&\r\n"
         "@INIT\r\nVARCNT=2\r\nOBJCNT=2\r\nSYLSI=0\r\nSYSLOG=1\r\n"
         "@VIEWS=1\r\nWohnen;30;30;610;450;;16777215\r\n"
         "@VAR=0\r\nNA=ZAHL.ZAHL\r\nOI=0\r\nVT=3\r\nSV=0\r\n"
         "@VAR=1\r\nNA=KELLER.KELLER\r\nOI=1\r\nVT=3\r\nSV=0\r\n"
         "@OBJECT=0\r\nNA=ZAHL\r\nIV=0\r\nOK=N\r\n&PL=1\r\nWohnen;Look1;10;20;50;60\r\n&VI=1\r\nLook1;P;0\r\n"
         "@ENDOBJ\r\n"
         "@OBJECT=1\r\nNA=KELLER\r\nIV=1\r\nOK=U\r\n@ENDOBJ\r\n@SUN\r\n@END\r\n";
}

XmlRpc::XmlRpcValue com(int port, int code, const std::string& request) {
  XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(port)).c_str());
  XmlRpc::XmlRpcValue params, result;
  params[0] = code;
  params[1] = request;
  if (!client.execute("comtaskrunner", params, result) || client.isFault()) return {};
  return result[0];
}

TEST(VisuClientProcess, SignOnLogOnInputPushAndEnd) {
  testsupport::TempDir dir;
  dir.write("Haus.KEP", program(0));  // the server takes a free port
  testsupport::Child engine({testsupport::builtProgram("Taskrunner"), dir.file("Haus.KEP"), "NOHDW"},
                            {{}, dir.path(), ""});
  const int port = testsupport::waitForListeningPort(engine.pid());
  ASSERT_GT(port, 0) << engine.err();
  testsupport::Child client(testsupport::pythonScript("engine/tests/VisuClientStandIn.py",
                                                      {std::to_string(port), "anna", "geheim", "0"}));
  ASSERT_NE(client.waitForLine("READY"), "") << client.out();

  // The view contents carry the value the client set, and the client's
  // model parses them.
  XmlRpc::XmlRpcValue contents = com(port, 1010, "Wohnen");
  ASSERT_EQ(contents.getType(), XmlRpc::XmlRpcValue::TypeString);
  const std::string answer = static_cast<std::string&>(contents);
  EXPECT_EQ(answer.rfind("Wohnen=[0&ZAHL& &N&", 0), 0u) << answer;
  visu::VisuModel model;
  ASSERT_TRUE(visu::ParseViewContents(model, answer, 0, visu::kItemsOfView));
  ASSERT_NE(model.FindObject(0), nullptr);
  EXPECT_EQ(model.FindObject(0)->ValDataList.at(0).Value.asInt(), 42);
  EXPECT_EQ(model.FindObject(1), nullptr);

  // A sign-on with a host too long for a slot takes none.
  XmlRpc::XmlRpcValue refused = com(port, 1001, std::string(24, 'h') + ";3100");
  EXPECT_EQ(static_cast<std::string&>(refused), "");

  EXPECT_EQ(static_cast<std::string&>(com(port, 110, "")), "OK");
  EXPECT_EQ(client.wait(30s), 0) << client.out();
  EXPECT_NE(client.out().find("OK"), std::string::npos) << client.out();

  com(port, 300, "");
  EXPECT_EQ(engine.wait(15s), 1) << engine.err();
}

// A program without users: any slot may set the number object 0.
std::string programWithoutUsers() {
  return "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
         "@CONFIG\r\nVER=3;Wohnung;01.02.2026 / 09:00:00;0;4.1 - 210616\r\n"
         "HDWIP=127.0.0.1;127.0.0.1;0\r\nUSRCNT=0\r\n"
         "@INIT\r\nVARCNT=1\r\nOBJCNT=1\r\nSYLSI=0\r\nSYSLOG=1\r\n"
         "@VIEWS=1\r\nWohnen;30;30;610;450;;16777215\r\n"
         "@VAR=0\r\nNA=ZAHL.ZAHL\r\nOI=0\r\nVT=3\r\nSV=0\r\n"
         "@OBJECT=0\r\nNA=ZAHL\r\nIV=0\r\nOK=N\r\n&PL=1\r\nWohnen;Look1;10;20;50;60\r\n&VI=1\r\nLook1;P;0\r\n"
         "@ENDOBJ\r\n@SUN\r\n@END\r\n";
}

// A client whose callback server answers the pushes with chunked bodies
// gets every push; a damaged chunked answer is a line in the system log.
TEST(VisuClientProcess, ChunkedAnswersToPushesAreReadAndADamagedOneIsLogged) {
  for (const std::string mode : {"chunked", "broken"}) {
    SCOPED_TRACE(mode);
    testsupport::TempDir dir;
    dir.write("Haus.KEP", programWithoutUsers());
    testsupport::Child engine({testsupport::builtProgram("Taskrunner"), dir.file("Haus.KEP"), "NOHDW"},
                              {{}, dir.path(), ""});
    const int port = testsupport::waitForListeningPort(engine.pid());
    ASSERT_GT(port, 0) << engine.err();
    testsupport::Child client(
        testsupport::pythonScript("engine/tests/ChunkedVisuClient.py", {std::to_string(port), "0", mode}));
    EXPECT_EQ(client.wait(30s), 0) << client.out();
    if (mode == "broken") {
      const std::string refusal = "fehlerhafte Teile (chunked)";
      std::string log;
      for (int i = 0; i < 50 && log.find(refusal) == std::string::npos; ++i) {
        std::this_thread::sleep_for(100ms);
        log = dir.read("syslog.txt");
      }
      EXPECT_NE(log.find(refusal), std::string::npos) << log;
    }
    com(port, 300, "");
    EXPECT_EQ(engine.wait(15s), 1) << engine.err();
  }
}

}  // namespace
}  // namespace engine::services
