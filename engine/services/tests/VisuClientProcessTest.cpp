// Taskrunner as a process with a fake visualisation client: sign-on with
// the nonce, log-on, input rights, a value pushed back, the view contents
// as the client parses them, and the end of execution reaching the client.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/tests/TempDir.h"
#include "engine/taskrunner/tests/TempFolder.h"
#include "format/UserPassword.h"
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
  engine::testing::TempDir dir;
  const int port = engine::testing::freePort();
  const std::string kep = dir.path() + "/Haus.KEP";
  std::FILE* f = std::fopen(kep.c_str(), "wb");
  const std::string text = program(port);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  const std::string engineBin = std::string(ORV_BIN_DIR) + "/Taskrunner";
  const pid_t engine = ::fork();
  if (engine == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
    ::execl(engineBin.c_str(), engineBin.c_str(), kep.c_str(), "NOHDW", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::string script = std::string(ORV_SOURCE_DIR) + "/engine/tests/FakeVisuClient.py";
  const std::string command =
      std::string(ORV_PYTHON) + " " + script + " " + std::to_string(port) + " anna geheim 0";
  std::FILE* client = ::popen(command.c_str(), "r");
  ASSERT_NE(client, nullptr);
  char line[512];
  std::string out;
  while (std::fgets(line, sizeof line, client)) {
    out += line;
    if (out.find("READY") != std::string::npos || out.find("FAIL") != std::string::npos) break;
  }
  ASSERT_NE(out.find("READY"), std::string::npos) << out;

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
  while (std::fgets(line, sizeof line, client)) out += line;
  EXPECT_EQ(::pclose(client), 0) << out;
  EXPECT_NE(out.find("OK"), std::string::npos) << out;

  com(port, 300, "");
  int status = 0;
  for (int i = 0; i < 300 && ::waitpid(engine, &status, WNOHANG) != engine; ++i)
    std::this_thread::sleep_for(50ms);
  if (::kill(engine, 0) == 0) {
    ::kill(engine, SIGKILL);
    ::waitpid(engine, &status, 0);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

}  // namespace
}  // namespace engine::services
