/*
 * Builds the program file of a house of switch and light pairs with optional Shelly relays, and
 * supplies the addresses, ids and port search for a test that plays its central. Pair k takes
 * object 2k for the switch and 2k+1 for the light; the Shelly objects follow all pairs. Variables
 * are numbered like the objects, so a macro reaches a light by its object index. Building and
 * parsing of addresses share the base constants and must change together.
 */
#include "engine/taskrunner/tests/RoadHouse.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "format/ByteCode.h"
#include "format/ProgramFileLines.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace engine::testing {

namespace bc = format::bc;

namespace {

constexpr int kSwitchBase = 2000000;
constexpr int kIdPortOffset = 1930;  // "event" ids name the bus as port - 1930
constexpr int kLightBase = 3000000;

// "LIGHT = this": the running object's value into the variable.
std::vector<std::uint8_t> assignOwnValue(int variable) {
  std::vector<std::uint8_t> code{bc::kObjectStatement, bc::kOperand, bc::kTagVariable};
  // The variable index goes out as four bytes, lowest first: 300 becomes 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) code.push_back(static_cast<std::uint8_t>(variable >> shift));
  code.push_back(bc::kAssignThis);
  code.push_back(bc::kEndOfCode);
  return code;
}

// An object of two states whose value is the variable of its own index.
void objectHead(format::ProgramFileWriter& w, int index, const std::string& name) {
  w.section("@OBJECT", index);
  w.key("NA=", name);
  w.key("IV=", index);
  w.key("OK=", "N");
  w.key("MA=", 2);
}

// Belongs between objectHead and "@ENDOBJ", as the lines describe the device of the object still
// open.
void device(format::ProgramFileWriter& w, const std::string& address, int bus, const char* key = "STATE",
            int system = 6000) {
  w.line("&DEV");
  w.key("AD=", address);
  w.key("VK=", key);
  w.key("SY=", system);
  w.key("BT=", bus);
}

constexpr int kShelly = 20000;  // system and bus

}  // namespace

// Pair 3 gives "LEQ2000003:1" here and "LEQ3000003:1" for its light; the two ranges stay apart
// below a million pairs.
std::string switchAddress(int pair) {
  return "LEQ" + std::to_string(kSwitchBase + pair) + ":1";
}
std::string lightAddress(int pair) {
  return "LEQ" + std::to_string(kLightBase + pair) + ":1";
}
std::string shellyAddress(int k) {
  return "shelly" + std::to_string(k);
}

int pairOfLight(const std::string& address, int pairs) {
  // Ten characters are "LEQ" and seven digits, the shortest form lightAddress yields.
  if (address.size() < 10 || address.compare(0, 3, "LEQ") != 0) return -1;
  // atoi stops at the colon, so "LEQ3000007:1" gives 7. A switch address comes out negative and is
  // refused below; the channel is not looked at.
  const int pair = std::atoi(address.c_str() + 3) - kLightBase;
  return pair >= 0 && pair < pairs ? pair : -1;
}

bool listenAsCentral(XmlRpc::XmlRpcServer& central) {
  class Silent : public XmlRpc::XmlRpcErrorHandler {
   public:
    void error(const char*) override {}
  } silent;
  XmlRpc::XmlRpcErrorHandler* before = XmlRpc::XmlRpcErrorHandler::getErrorHandler();
  // Failed binds are expected during the search, so their error reports are muted.
  XmlRpc::XmlRpcErrorHandler::setErrorHandler(&silent);
  std::mt19937 random(std::random_device{}());
  const int first = static_cast<int>(random() % 5000);
  bool ok = false;
  // Tries each port from 4000 to 8999 at most once, wrapping at the top: with first = 4990, n = 10
  // leads to 4000. The random start keeps test processes running side by side from all trying the
  // same ports.
  for (int n = 0; n < 5000 && !ok; ++n) ok = central.bindAndListen(4000 + (first + n) % 5000, 100);
  // The handler is global and silent lives on this stack, so the old one must be back before
  // returning.
  XmlRpc::XmlRpcErrorHandler::setErrorHandler(before);
  return ok;
}

std::string eventIdOfBus(int bus) {
  // Port 2001 gives "71".
  return std::to_string(bus - kIdPortOffset);
}

std::string makeRoadHouse(const RoadHouse& house) {
  format::ProgramFileWriter w(61, "@KVR317 - aDz");
  w.versionLine(1767225600);
  // Every object has exactly one variable and one device, so this number serves all three counts
  // below; 500 pairs without Shellys make 1000.
  const int objects = 2 * house.pairs + house.shellies;
  w.section("@CONFIG");
  w.key("VER=", "3;Strassenhaus;01.01.2026 / 00:00:00;0;4.1 - 210616");
  w.key("HDWIP=", house.central + ";127.0.0.1;0");
  // No registration at the central: it only takes the commands.
  w.line("NOHOMEMATIC");
  w.key("HIC=", 0);
  w.section("@INIT");
  w.key("VARCNT=", objects);
  w.key("OBJCNT=", objects);
  w.key("DEVCNT=", objects);
  w.key("SYLSI=", 0);
  for (int i = 0; i < objects; ++i) {
    w.section("@VAR", i);
    // With two pairs, indexes 0 to 4 become SCHALTER 0, LICHT 0, SCHALTER 1, LICHT 1 and SHELLY 0,
    // the names the object sections use again.
    const std::string name = i >= 2 * house.pairs ? "SHELLY " + std::to_string(i - 2 * house.pairs)
                                                  : (i % 2 ? "LICHT " : "SCHALTER ") + std::to_string(i / 2);
    w.key("NA=", name + "." + name);
    w.key("OI=", i);
    w.key("VT=", 2);
    w.key("SV=", 0);
  }
  for (int pair = 0; pair < house.pairs; ++pair) {
    const int sw = 2 * pair, light = sw + 1;
    objectHead(w, sw, "SCHALTER " + std::to_string(pair));
    // The macro runs on the device's events.
    w.key("EX=", 1);
    // The light's object index doubles as its variable index, so the macro writes straight into
    // the light's value.
    w.codeBlock(assignOwnValue(light));
    device(w, switchAddress(pair), house.bus);
    w.section("@ENDOBJ");
    objectHead(w, light, "LICHT " + std::to_string(pair));
    w.key("HT=", 1);
    device(w, lightAddress(pair), house.bus);
    w.section("@ENDOBJ");
  }
  for (int k = 0; k < house.shellies; ++k) {
    // shellyObject continues after the last light, matching the variables written above.
    objectHead(w, shellyObject(house.pairs, k), "SHELLY " + std::to_string(k));
    device(w, shellyAddress(k), kShelly, "relay", kShelly);
    w.section("@ENDOBJ");
  }
  w.section("@SUN");
  w.section("@END");
  return w.bytes();
}

}  // namespace engine::testing
