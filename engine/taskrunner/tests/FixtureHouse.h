#pragma once
// A project source of the test fixtures compiled into the folder: its
// "PORT" placeholder becomes the engine's port, OVCompile writes
// "Act_File.KEX" beside it.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/taskrunner/tests/TempFolder.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace engine::testing {

// fixture: the source's path below the source tree. Empty on success,
// else what the compiler said.
inline std::string compileFixtureHouse(const TempFolder& dir, const std::string& fixture, int port) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/" + fixture, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string source = s.str();
  const std::size_t at = source.find("PORT");
  if (at == std::string::npos) return "no PORT in " + fixture;
  source.replace(at, 4, std::to_string(port));
  dir.write("Act_File.$$$", source);
  peer::ChildProcess compiler({std::string(ORV_BIN_DIR) + "/OVCompile", dir.file("Act_File.$$$"),
                               std::string(ORV_SOURCE_DIR) + "/compiler/tests/fixtures/lang/"});
  if (compiler.wait(30000) != 0) return "OVCompile failed: " + compiler.err();
  const std::string report = dir.read("Act_File.LST");
  return report.rfind("SUCCESS", 0) == 0 ? std::string() : report;
}

}  // namespace engine::testing
