/*
 * Compiles a house program into a temporary folder, starts the engine on it and connects a link,
 * so that tests can talk to a running engine. startEngine goes through these steps in order, since
 * each needs the result of the one before; slotState then queries over the same link.
 */
#include "visuclient/core/tests/TaskrunnerConnection.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "testsupport/Ports.h"

namespace visutest {

using namespace std::chrono_literals;

namespace {

const std::string kHouse = "engine/services/tests/fixtures/visu-house/Act_File.$$$";

}  // namespace

std::string compileHouse(const testsupport::TempDir& dir, const std::string& configLines) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/" + kHouse, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string source = s.str();
  // The port becomes 0, and startEngine later asks which port the process really listens on.
  const std::size_t at = source.find("PORT");
  if (at == std::string::npos) return "no PORT";
  source.replace(at, 4, "0");
  const std::size_t config = source.find("@Config\r\n");
  if (config == std::string::npos) return "no @Config";
  // The 9 skips "@Config" and its CR LF, so configLines must bring their own line ends. Binary
  // mode keeps the CR that the search needs.
  source.insert(config + 9, configLines);
  std::ofstream(dir.file("Act_File.$$$"), std::ios::binary) << source;
  testsupport::Child compiler({std::string(ORV_BIN_DIR) + "/OVCompile", dir.file("Act_File.$$$"),
                               std::string(ORV_SOURCE_DIR) + "/compiler/tests/fixtures/lang/"});
  if (compiler.wait(60s) != 0) return "OVCompile failed: " + compiler.err();
  std::ifstream report(dir.file("Act_File.LST"));
  std::string first;
  std::getline(report, first);
  return first.rfind("SUCCESS", 0) == 0 ? std::string() : first;
}

void TaskrunnerConnection::startEngine(const std::string& configLines) {
  // A failed ASSERT leaves only this function, so a caller has to check for fatal failures itself.
  ASSERT_EQ(compileHouse(dir, configLines), "");
  testsupport::ChildOptions options;
  options.workDir = dir.path();
  options.env = {"ASAN_OPTIONS=detect_leaks=0"};
  engine = std::make_unique<testsupport::Child>(
      std::vector<std::string>{std::string(ORV_BIN_DIR) + "/Taskrunner", "Act_File.KEX", "NOHDW"}, options);
  const int enginePort = testsupport::waitForListeningPort(engine->pid(), {}, 20s);
  ASSERT_GT(enginePort, 0) << engine->err();
  makeConnection("127.0.0.1", enginePort);
  // Execution runs once the engine answers its state with "1".
  for (int i = 0; i < 200; ++i) {
    const visu::EngineLink::Answer a = link->command(200, "", 64, "127.0.0.1", enginePort);
    if (a.result == 1) return;
    std::this_thread::sleep_for(50ms);
  }
  FAIL() << "the engine does not run its program";
}

int TaskrunnerConnection::slotState(int slot) {
  return link
      ->command(visu::CmdSlotCheck, std::to_string(slot) + ";127.0.0.1", 32, "127.0.0.1",
                settings.Config.IPPortCent)
      .result;
}

}  // namespace visutest
