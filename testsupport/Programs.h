#pragma once
// Paths of the build and the tree for tests: the built programs, the
// Python interpreter and the recording stand-ins.
#include <string>
#include <vector>

namespace testsupport {

// The built program name in the build's bin folder.
std::string builtProgram(const std::string& name);
// A file of the source tree, relative to its root.
std::string sourceFile(const std::string& relative);
// The Python interpreter the stand-ins run with.
std::string python();
// The argument vector that runs the Python script (relative to the source
// root) with args.
std::vector<std::string> pythonScript(const std::string& relative, const std::vector<std::string>& args = {});

}  // namespace testsupport
