/*
 * Joins the folders set at build time with a name, and builds from them the command line that runs
 * a script of the source tree.
 */
#include "testsupport/Programs.h"

namespace testsupport {

std::string builtProgram(const std::string& name) {
  return std::string(ORV_BIN_DIR) + "/" + name;
}

std::string sourceFile(const std::string& relative) {
  return std::string(ORV_SOURCE_DIR) + "/" + relative;
}

std::string python() {
  return ORV_PYTHON;
}

std::vector<std::string> pythonScript(const std::string& relative, const std::vector<std::string>& args) {
  // The interpreter comes first because the script is run as its argument.
  std::vector<std::string> argv = {python(), sourceFile(relative)};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

}  // namespace testsupport
