/*
 * Compiles a project with the external OVCompile, starts Taskrunner on the result and reads values
 * over XML-RPC. Compile has to run before StartEngine with the same directory, since the engine
 * loads the Act_File.KEX found there.
 */
#include "configurator/logic/core/tests/EngineRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "configurator/model/ProjectWriter.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "xmlrpc/XmlRpcClient.h"

namespace logic::testing {

using namespace std::chrono_literals;

namespace {
const std::string kBin = ORV_BIN_DIR;
}

std::string Compile(model::Project& p, const testsupport::TempDir& dir, std::string* listing) {
  format::HeaderRandom random(11);
  const std::string file = dir.file("Act_File.$$$");
  dir.write("Act_File.$$$", model::BuildProjectSource(p, file, false, random, std::time(nullptr)));
  testsupport::Child compiler({kBin + "/OVCompile", file, kBin});
  const int status = compiler.wait(60s);
  EXPECT_GE(status, 0) << compiler.err();
  const std::string lst = dir.read("Act_File.LST");
  if (listing) *listing = lst;
  // Without a line break, find_first_of gives npos and the whole listing is taken.
  const std::string first = lst.substr(0, lst.find_first_of("\r\n"));
  // Exit status and listing must agree. A source error reported by both is no test failure here;
  // its first line goes back to the caller to judge.
  EXPECT_EQ(status == 0, first == "SUCCESS") << status << " " << lst;
  return first;
}

Engine StartEngine(const testsupport::TempDir& dir) {
  Engine e;
  testsupport::ChildOptions options;
  options.workDir = dir.path();
  e.child = std::make_unique<testsupport::Child>(
      std::vector<std::string>{kBin + "/Taskrunner", "Act_File.KEX", "NOHDW"}, options);
  const int port = testsupport::waitForListeningPort(e.child->pid(), {}, 10s);
  EXPECT_GT(port, 0) << e.child->err();
  // The child goes back with port 0, so the caller still owns the process.
  if (port <= 0 || !testsupport::waitForPort(port, 5s)) return e;
  // The port can be open before the program answers, so this asks up to 100 times, 100 ms apart.
  for (int i = 0; i < 100 && ValueOf(port, "!VERSION").empty(); ++i) std::this_thread::sleep_for(100ms);
  e.port = port;
  return e;
}

std::string CallText(int port, const char* method, XmlRpc::XmlRpcValue params) {
  XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(port)).c_str());
  XmlRpc::XmlRpcValue result;
  // An empty text stands for a failed call, a fault or an unsupported type, and cannot be told
  // from an empty value.
  if (!client.execute(method, params, result) || client.isFault()) return "";
  if (result.getType() == XmlRpc::XmlRpcValue::TypeArray && result.size() > 0) result = result[0];
  if (result.getType() == XmlRpc::XmlRpcValue::TypeInt) return std::to_string(static_cast<int>(result));
  return result.getType() == XmlRpc::XmlRpcValue::TypeString ? static_cast<std::string>(result) : "";
}

std::string ValueOf(int port, const std::string& name) {
  XmlRpc::XmlRpcValue params;
  params[0] = 1;
  params[1] = name;
  return CallText(port, "getvarbyname", params);
}

std::string WaitForValue(int port, const std::string& name, const std::string& want) {
  std::string got;
  for (int i = 0; i < 100; ++i) {
    got = ValueOf(port, name);
    if (got == want) break;
    std::this_thread::sleep_for(100ms);
  }
  return got;
}

}  // namespace logic::testing
