#pragma once
// A test project compiled by the real OVCompile and run by the real
// Taskrunner, queried over XML-RPC.
#include <memory>
#include <string>

#include "configurator/model/Project.h"
#include "testsupport/Child.h"
#include "testsupport/TempDir.h"
#include "xmlrpc/XmlRpcValue.h"

namespace logic::testing {

// Writes the project into dir and compiles it; the listing's first line.
std::string Compile(model::Project& p, const testsupport::TempDir& dir, std::string* listing = nullptr);

// Taskrunner without hardware on the program compiled into dir, on a free
// port, once it answers with its program's version; port 0 when it did not
// come up (the test has failed then).
struct Engine {
  std::unique_ptr<testsupport::Child> child;
  int port = 0;
};
Engine StartEngine(const testsupport::TempDir& dir);

// The first value of a call's answer as text (numbers in decimal).
std::string CallText(int port, const char* method, XmlRpc::XmlRpcValue params);
std::string ValueOf(int port, const std::string& name);
// Polls ValueOf for up to 10 s; the last answer.
std::string WaitForValue(int port, const std::string& name, const std::string& want);

}  // namespace logic::testing
