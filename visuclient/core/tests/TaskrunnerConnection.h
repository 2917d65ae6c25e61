#pragma once
// The connection against the real Taskrunner running the compiled visu
// house of the engine's tests, on a free port.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testsupport/Child.h"
#include "testsupport/TempDir.h"
#include "visuclient/core/tests/ConnectionFixture.h"

namespace visutest {

// The house source with its port placeholder set to 0 (a free port) and
// extra lines after "@Config", compiled with OVCompile; empty on success.
std::string compileHouse(const testsupport::TempDir& dir, const std::string& configLines);

class TaskrunnerConnection : public ConnectionTest {
 protected:
  // Compiles the house, starts the engine and waits until it runs.
  void startEngine(const std::string& configLines = {});
  int slotState(int slot);

  testsupport::TempDir dir;
  std::unique_ptr<testsupport::Child> engine;
};

}  // namespace visutest
