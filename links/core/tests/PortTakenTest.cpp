// A link program whose XML-RPC or device port another program holds ends at
// once with the status its service unit restarts on and a line naming the
// address and port, rather than running on deaf.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "links/core/tests/NetSupport.h"

namespace {

using namespace std::chrono_literals;

struct PortCase {
  const char* program;
  const char* what;  // the port's name in the line
  bool devicePort;   // else the XML-RPC port is taken
};

// GoogleTest finds this by argument type and uses it to show the parameter in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const PortCase& c, std::ostream* out) {
  *out << c.program << " " << c.what;
}

class PortTaken : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortTaken, EndsAtOnceWithStatusThreeAndALineNamingThePort) {
  const PortCase& c = GetParam();
  const std::string program = c.program;
  // The holder lives until the end of the test, so the port stays taken for the whole run of the
  // child.
  testsupport::ListeningSocket holder;
  testsupport::ReservedPort engine;
  linktest::TempDir dir;
  const int taken = holder.port();
  // One port setting gets the taken number and the other 0, so just one of them can collide. With
  // 41000 taken and devicePort true, the file says Port=41000 and RpcPort=0.
  dir.write("Velmorandi/" + program + ".ini", "Port=" + std::to_string(c.devicePort ? taken : 0) +
                                                  "\nRpcPort=" + std::to_string(c.devicePort ? 0 : taken) +
                                                  "\nBind=127.0.0.1\nStartDelayMs=50\n");
  std::vector<std::string> argv = {testsupport::builtProgram(program)};
  // This program takes a serial device ahead of the engine address; the path given does not exist,
  // and the port line is expected all the same.
  if (program == "Fhz1xxxLink") argv.push_back(dir.path() + "/no-such-tty");
  argv.push_back("127.0.0.1:" + std::to_string(engine.port()));
  const auto started = std::chrono::steady_clock::now();
  linktest::Child child(
      argv, linktest::ChildOptions{{"XDG_CONFIG_HOME=" + dir.path()}, dir.path(), dir.path() + "/out.txt"});
  EXPECT_EQ(child.wait(5s), 3);
  // Measured from before the start of the child, and tighter than the 5 s allowed for the wait, so
  // a slow exit with the right status still fails.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  std::ifstream in(dir.path() + "/out.txt");
  std::stringstream out;
  out << in.rdbuf();
  const std::string line = program + ": " + c.what + " 127.0.0.1:" + std::to_string(taken) +
                           " kann nicht geoeffnet werden (von einem anderen Programm belegt?), " + program +
                           " wird beendet\n";
  // Searched for within the output, so other lines may stand around it; the full output is shown
  // on failure.
  EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Programs, PortTaken,
                         ::testing::Values(PortCase{"ShellyLink", "MQTT-Port", true},
                                           PortCase{"ShellyLink", "XML-RPC-Port", false},
                                           PortCase{"Fhz2000Link", "LAN-Port", true},
                                           PortCase{"Fhz2000Link", "XML-RPC-Port", false},
                                           PortCase{"Fhz1xxxLink", "LAN-Port", true},
                                           PortCase{"Fhz1xxxLink", "XML-RPC-Port", false}),
                         [](const auto& info) {
                           // Test names must be unique and may not contain a hyphen, so the port's
                           // display name cannot serve. The results are names like
                           // ShellyLinkDevice and ShellyLinkRpc.
                           return std::string(info.param.program) +
                                  (info.param.devicePort ? "Device" : "Rpc");
                         });

}  // namespace
