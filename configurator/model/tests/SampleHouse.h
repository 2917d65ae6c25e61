#pragma once
// A small house built in memory: objects of every kind, macros with German
// statements, a module with devices, views, users, time tables.
#include <string>

#include "configurator/model/Project.h"
#include "testsupport/TempHome.h"

namespace model::testing {

void BuildSampleHouse(Project& p);

// A fresh folder under the temporary folder, removed at the end.
using TempDir = testsupport::TempDir;

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

struct RunResult {
  int status = -1;  // exit status, -1 when it did not end in time
  std::string output;
};
// Runs a program of the build with the arguments in folder; output of
// stdout and stderr together; status -2 when a signal ended it. With
// stopAfter set, the program is sent SIGTERM once the file named by
// stopAfter exists in the folder.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const std::string& stopAfter = {});

}  // namespace model::testing
