// A visualisation user made in the users window's core, saved, compiled by
// the real OVCompile and run by the real Taskrunner: a client logs on with
// the user's password and sets an object of the user's view; another
// password is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "configurator/shell/core/UserAdmin.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/Programs.h"
#include "xmlrpc/XmlRpcClient.h"

namespace shell {
namespace {

using namespace std::chrono_literals;
using model::testing::ReadFile;
using model::testing::RunProgram;
using model::testing::WriteFile;

// The index of the object named name in the program file ("@OBJECT=n"
// followed by "NA=" + name); -1 when missing.
int objectIndex(const std::string& program, const std::string& name) {
  const std::regex object("@OBJECT=(\\d+)\\r?\\nNA=" + name + "\\r?\\n");
  std::smatch m;
  return std::regex_search(program, m, object) ? std::stoi(m[1]) : -1;
}

TEST(VisuLogon, AUserSavedCompiledAndRunLogsOnWithItsPasswordOnly) {
  model::Project p;
  model::LoadBuiltInTypes(p);
  platform::testing::ScriptedPort port;
  p.setPrompt(&port);
  auto eg = std::make_unique<model::TViewInfo>();
  eg->Name = "EG";
  eg->Width = 640;
  eg->Height = 480;
  p.ViewList.add("EG", std::move(eg));
  model::TPSObj* zahl = model::AddNewObject(p, "Zahl", true, false);
  ASSERT_NE(zahl, nullptr);
  int w = 0, h = 0;
  model::SetDefaultVisuForm(p, *zahl, 0, "EG", ' ', false, w, h);
  zahl->Plan.push_back(model::TPlan{"EG", "EG", 40, 50, w, h});

  // anna with "geheim" and input on EG, made as the users window makes her.
  {
    UserAdmin users(p, port);
    port.type("anna");
    users.newUser();
    users.password = "geheim";
    users.storePassword();
    users.takeView(0);
    users.setInput(0, true);
    users.ok();
  }
  ASSERT_EQ(p.UserList.size(), 1u);
  EXPECT_EQ(p.UserList[0].obj->Views, "EG:1&");
  EXPECT_TRUE(p.ProjectChanged);

  model::testing::TempDir dir;
  format::HeaderRandom random(7);
  WriteFile(dir.file("Act_File.$$$"),
            model::BuildProjectSource(p, dir.file("Haus.SPG"), false, random, 1781000000));
  auto c = RunProgram("OVCompile", {dir.file("Act_File.$$$"), std::string(ORV_LANG_DIR) + "/"}, dir.path());
  const std::string report = ReadFile(dir.file("Act_File.LST"));
  ASSERT_EQ(report.substr(0, 7), "SUCCESS") << report << c.output;
  auto listing = RunProgram("kvrcat", {dir.file("Act_File.KEX")}, dir.path());
  ASSERT_EQ(listing.status, 0) << listing.output;
  // No password in the clear in the program file.
  EXPECT_EQ(listing.output.find("geheim"), std::string::npos);
  const int obj = objectIndex(listing.output, "ZAHL");
  ASSERT_GE(obj, 0) << listing.output;

  testsupport::Child engine({testsupport::builtProgram("Taskrunner"), dir.file("Act_File.KEX"), "NOHDW"},
                            {{}, dir.path(), ""});
  const int enginePort = testsupport::waitForListeningPort(engine.pid());
  ASSERT_GT(enginePort, 0) << engine.err();
  testsupport::Child client(testsupport::pythonScript(
      "engine/tests/VisuClientStandIn.py",
      {std::to_string(enginePort), "anna", "geheim", std::to_string(obj), "falsch"}));
  EXPECT_NE(client.waitForLine("READY"), "") << client.out();

  XmlRpc::XmlRpcClient rpc(("xmlrpc://127.0.0.1:" + std::to_string(enginePort)).c_str());
  XmlRpc::XmlRpcValue params, result;
  params[0] = 110;
  params[1] = std::string();
  ASSERT_TRUE(rpc.execute("comtaskrunner", params, result));
  EXPECT_EQ(client.wait(30s), 0) << client.out();
  params[0] = 300;
  rpc.execute("comtaskrunner", params, result);
  engine.wait(15s);
}

}  // namespace
}  // namespace shell
