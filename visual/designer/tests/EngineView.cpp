/*
 * Compiles a scrambled project source with OVCompile in a temporary directory, runs the compiled
 * file in a Taskrunner child process and asks it over XML-RPC for one view. A failed compile, an
 * engine without a port or a wrong answer adds a test failure and gives an empty string. The
 * engine is told to stop and waited for before the answer is judged.
 */
#include "visual/designer/tests/EngineView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "configurator/model/tests/SampleHouse.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/Programs.h"
#include "xmlrpc/XmlRpcClient.h"

namespace designer::testing {

using namespace std::chrono_literals;

std::string EngineViewContents(const std::string& scrambledSource, const std::string& view) {
  model::testing::TempDir dir;
  model::testing::WriteFile(dir.file("Act_File.$$$"), scrambledSource);
  auto c = model::testing::RunProgram(
      "OVCompile", {dir.file("Act_File.$$$"), std::string(ORV_LANG_DIR) + "/"}, dir.path());
  const std::string report = model::testing::ReadFile(dir.file("Act_File.LST"));
  // The report's first seven characters decide, not the exit code; an empty report counts as a
  // failure too.
  if (report.substr(0, 7) != "SUCCESS") {
    ADD_FAILURE() << report << c.output;
    return {};
  }
  testsupport::Child engine({testsupport::builtProgram("Taskrunner"), dir.file("Act_File.KEX"), "NOHDW"},
                            {{}, dir.path(), ""});
  const int enginePort = testsupport::waitForListeningPort(engine.pid());
  if (enginePort <= 0) {
    ADD_FAILURE() << engine.err();
    return {};
  }
  XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(enginePort)).c_str());
  XmlRpc::XmlRpcValue params, result;
  params[0] = 1010;
  params[1] = view;
  std::string answer;
  // "*E" until the engine runs its program.
  for (int i = 0; i < 100 && (answer.empty() || answer == "*E"); ++i) {
    if (client.execute("comtaskrunner", params, result) && !client.isFault() &&
        result[0].getType() == XmlRpc::XmlRpcValue::TypeString)
      answer = static_cast<std::string&>(result[0]);
    // At most 100 tries with 100 ms between them, so about ten seconds plus the time of the calls.
    if (answer.empty() || answer == "*E") std::this_thread::sleep_for(100ms);
  }
  XmlRpc::XmlRpcValue stop;
  stop[0] = 300;
  stop[1] = std::string();
  client.execute("comtaskrunner", stop, result);
  engine.wait(15s);
  if (answer.rfind(view + "=", 0) != 0) {
    ADD_FAILURE() << answer;
    return {};
  }
  return answer;
}

}  // namespace designer::testing
