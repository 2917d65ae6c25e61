// Every Shelly type of the supplied catalogue taken over as a module, its
// device name and HTTP address given as the module dialogs give them,
// written by the project writer, compiled by the real compiler and run by
// the real engine: a publication of the device at the real ShellyLink
// switches the module's objects.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/hardware/core/CatalogModules.h"
#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "format/ScrambledHeader.h"
#include "links/core/tests/NetSupport.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using namespace std::chrono_literals;

// One publication of a device and the value its object then shows (the
// engine writes numbers with the German decimal comma).
struct Publication {
  int device;         // index in the module's device list
  std::string topic;  // after "shellies/" + device name + "/"
  std::string payload;
  std::string value;  // the object's value as the engine names it
};

// The keys serve twice: as the types the selector must offer and as the modules to publish for.
// The device number is the position in the module's list and not the relay's number; "relay/1" of
// SHELLY-2, for example, belongs to device 3.
const std::map<std::string, std::vector<Publication>>& publications() {
  static const std::map<std::string, std::vector<Publication>> table = {
      {"SHELLY-1", {{0, "relay/0", "on", "an"}, {0, "relay/0", "off", "aus"}, {1, "input/0", "1", "an"}}},
      {"SHELLY-1PM",
       {{0, "relay/0", "on", "an"},
        {0, "relay/0", "off", "aus"},
        {2, "relay/0/power", "12.5", "12,5"},
        {3, "relay/0/energy", "1234", "1234"}}},
      {"SHELLY-2",
       {{0, "relay/0", "on", "an"},
        {3, "relay/1", "on", "an"},
        {3, "relay/1", "off", "aus"},
        {2, "input/1", "1", "an"}}},
      {"SHELLY-25",
       {{0, "relay/0", "on", "an"}, {4, "relay/1", "on", "an"}, {3, "relay/1/power", "7.5", "7,5"}}},
      {"SHELLY-PLUG",
       {{0, "relay/0", "on", "an"}, {0, "relay/0", "off", "aus"}, {1, "relay/0/power", "60", "60,0"}}},
      {"SHELLY-DIM",
       {{0, "light/0/status", "{\"ison\":true,\"brightness\":75}", "75"},
        {1, "light/0/power", "9.5", "9,5"}}},
      {"SHELLY-RGBW", {{1, "color/0/power", "4.5", "4,5"}}},
      {"SHELLY-I3", {{0, "input/0", "1", "an"}, {2, "input/2", "1", "an"}, {2, "input/2", "0", "aus"}}},
      {"SHELLY-EM", {{1, "emeter/0/power", "230.5", "230,5"}, {4, "emeter/1/energy", "99", "99"}}},
      {"SHELLY-ROLLER",
       {{0, "roller/0", "open", "oben"}, {0, "roller/0", "close", "unten"}, {1, "roller/0/pos", "40", "40"}}},
      {"SHELLY-MOTION",
       {{0, "status", "{\"motion\":true,\"lux\":120,\"bat\":87}", "an"},
        {1, "status", "{\"motion\":false,\"lux\":120}", "120"},
        {2, "status", "{\"bat\":86}", "86"}}},
      {"SHELLY-HT",
       {{0, "sensor/temperature", "21.5", "21,5"},
        {1, "sensor/humidity", "45", "45"},
        {2, "sensor/battery", "98", "98"}}},
      {"SHELLY-DW",
       {{0, "sensor/state", "open", "offen"},
        {0, "sensor/state", "close", "geschlossen"},
        {1, "sensor/lux", "300", "300"}}},
  };
  return table;
}

// "NAME=value" of the engine's "getvarbyname"; "" when the call failed.
std::string valueOf(int port, const std::string& object) {
  XmlRpc::XmlRpcValue r = testsupport::callLocal(port, "getvarbyname", testsupport::params({0, object}));
  // The answer may come as an array, whose first element then counts. An empty array or another
  // type ends in "".
  if (r.getType() == XmlRpc::XmlRpcValue::TypeArray && r.size() > 0) r = r[0];
  return r.getType() == XmlRpc::XmlRpcValue::TypeString ? static_cast<std::string>(r) : "";
}

std::string waitForValue(int port, const std::string& object, const std::string& want) {
  std::string now;
  // Asks up to 250 times with 20 ms between, so at least 5 seconds pass before it gives up. The
  // last value read is returned even then, so that a failed comparison shows what the engine
  // really held.
  for (int i = 0; i < 250 && (now = valueOf(port, object)) != want; ++i) std::this_thread::sleep_for(20ms);
  return now;
}

TEST(ShellyRoad, EveryShellyTypeCompilesAndItsObjectsFollowThePublications) {
  platform::testing::ScriptedPort port;
  model::Project p;
  p.setPrompt(&port);
  model::LoadBuiltInTypes(p);
  p.ProgramFolder = ORV_BIN_DIR;
  p.Einst.IPCentr = p.Einst.IPTaskR = "127.0.0.1";
  // No fixed port is given; the one the engine really listens on is read from its process further
  // down.
  p.Einst.PortTaskR = 0;
  ModuleCatalogBuild catalog;
  const std::vector<std::string> systems = catalog.InitAll(p);
  // The text after << is evaluated only when the check fails, and then the list has an entry for
  // front().
  ASSERT_TRUE(port.shown().empty()) << port.texts().front();
  EXPECT_EQ(systems.back(), kSystemShelly);

  // The selector's entry "Shelly" lists exactly the types of the table,
  // each from its device-type file.
  ModuleBuilder builder(p);
  bool warned = false;
  std::set<std::string> offered;
  std::map<std::string, model::TPSModul*> modules;
  for (int i : FillModulTypeList(p, kSystemShelly)) {
    const model::TModulType& type = *p.ModTypeList[static_cast<std::size_t>(i)].obj;
    EXPECT_FALSE(type.Filename.empty()) << type.ModType;
    EXPECT_EQ(type.System, "20000");
    // The size of the set after this insertion is the running number for the module and its
    // device: the first type gets "Modul1" and "shelly-1", the second "Modul2" and "shelly-2".
    // Different device names keep the topics of the modules apart later on.
    offered.insert(type.ModType);
    // The name must be waiting in the port before AddCatalogModule asks for it.
    port.type("Modul" + std::to_string(offered.size()));
    ASSERT_TRUE(AddCatalogModule(p, builder, type, warned, "")) << type.ModType;
    // A new module is appended, so it is the last of the list.
    model::TPSModul* m = p.ModulList[p.ModulList.size() - 1].obj;
    ASSERT_EQ(m->DeviceList.size(), m->CntDev) << type.ModType;
    // "Gerätename" and the actuator dialog's HTTP address.
    ASSERT_TRUE(
        ChangeDeviceAddresses(*m, "shelly-" + std::to_string(offered.size()), DeviceAddressRule::Plain));
    // The view is loaded first and saved as a whole, so the channel's other fields and its object
    // name stay as they were and just the address changes. This is done for channel 0 alone.
    ChannelView view = LoadChannelView(*m, 0);
    view.ipAddr = "http://127.0.0.1/";
    SaveChannelView(p, *m, 0, view, view.objNam, false);
    modules[type.ModType] = m;
  }
  std::set<std::string> expected;
  for (const auto& [type, rows] : publications()) expected.insert(type);
  // Comparing the sets works both ways: a type missing from the selector fails, and so does a new
  // one that has no publications in the table.
  EXPECT_EQ(offered, expected);
  EXPECT_FALSE(warned);
  EXPECT_TRUE(port.errors().empty()) << port.errors().front();

  testsupport::TempDir dir;
  // The fixed seed makes the generated source the same in each run.
  format::HeaderRandom random(7);
  const std::string source = model::BuildProjectSource(p, "Haus.SPG", false, random, 0);
  // The relay's block carries what the engine needs of a Shelly relay.
  const model::TDevice& relay = *modules.at("SHELLY-1")->DeviceList[0];
  // The ADO line is the address saved through the channel view above, which shows that the
  // dialog's value reaches the source.
  const std::string block = "@HDW\r\nAD=" + relay.AdrS +
                            "\r\nADO=http://127.0.0.1/\r\nAT=1\r\nHD=0\r\nND=2\r\nMD=relay/0?turn=\r\n"
                            "DS=2&off&on\r\nVK=relay/0/\r\nXT=4\r\nSY=20000\r\nBT=20000\r\nDI=20001\r\n";
  EXPECT_NE(source.find(block), std::string::npos)
      << source.substr(source.find("@Object=" + relay.ObjP->ObjNam), 1500);
  // One base name links the steps: the compiler reads Act_File.$$$ and reports in Act_File.LST,
  // and the engine is started with Act_File.KEX from the same folder.
  model::testing::WriteFile(dir.file("Act_File.$$$"), source);
  auto run = model::testing::RunProgram(
      "OVCompile", {dir.file("Act_File.$$$"), std::string(ORV_LANG_DIR) + "/"}, dir.path());
  const std::string report = model::testing::ReadFile(dir.file("Act_File.LST"));
  ASSERT_EQ(report.substr(0, 7), "SUCCESS") << report.substr(0, 4000) << run.output;

  // The shell is needed for the change of folder; exec then replaces it with the engine, so
  // engine.pid() is the engine's own process, whose listening port is looked up next.
  testsupport::Child engine({"/bin/sh", "-c",
                             "cd '" + dir.path() + "' && exec '" + testsupport::builtProgram("Taskrunner") +
                                 "' Act_File.KEX NOHDW"});
  const int enginePort = testsupport::waitForListeningPort(engine.pid(), {}, 10s);
  ASSERT_GT(enginePort, 0) << engine.err();
  ASSERT_TRUE(testsupport::waitForPort(enginePort));

  // Must be written before the link starts, since XDG_CONFIG_HOME points the link to this folder.
  // The ports are 0 here too and are found from the running process.
  dir.write("config/Velmorandi/ShellyLink.ini", "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n");
  std::unique_ptr<linktest::Child> link;
  // Beginning with the ambiguous value makes the loop run at least once. While the ports remain
  // ambiguous, the old link is destroyed before another is started, five starts at most; the check
  // after the loop then decides.
  linktest::LinkPorts ports{linktest::LinkPorts::kAmbiguous};
  for (int attempt = 0; attempt < 5 && ports.ambiguous(); ++attempt) {
    link.reset();
    link = std::make_unique<linktest::Child>(
        std::vector<std::string>{testsupport::builtProgram("ShellyLink"),
                                 "127.0.0.1:" + std::to_string(enginePort)},
        linktest::ChildOptions{{"XDG_CONFIG_HOME=" + dir.file("config")}, "", dir.file("link.txt")});
    ports = linktest::waitForLinkPorts(link->pid());
  }
  ASSERT_GT(ports.device, 0);

  // The rows of a type run in their order against the same engine, so an "off" after an "on"
  // proves a real change and not just the value the object began with.
  for (const auto& [type, rows] : publications()) {
    const model::TPSModul& m = *modules.at(type);
    for (const Publication& pub : rows) {
      const model::TDevice& d = *m.DeviceList.at(static_cast<std::size_t>(pub.device));
      // The engine's answer carries the name in capitals, so the expected text is built the same
      // way: an object "Lampe" and the value "12,5" would give "LAMPE=12,5".
      const std::string name = model::UpperText(d.ObjP->ObjNam);
      testsupport::Child publish({"mosquitto_pub", "-h", "127.0.0.1", "-p", std::to_string(ports.device),
                                  "-t", "shellies/" + m.AdrS + "/" + pub.topic, "-m", pub.payload});
      // An exit code of 0 shows that the publication went out, so a wrong value below points to
      // the link or the engine and not to the sender.
      ASSERT_EQ(publish.wait(10s), 0) << publish.err();
      const std::string want = name + "=" + pub.value;
      EXPECT_EQ(waitForValue(enginePort, name, want), want) << type << " " << pub.topic << " " << pub.payload;
    }
  }
  // The link goes first, while the engine it reports to is still running.
  link->terminate();
  engine.terminate();
}

}  // namespace
}  // namespace hardware
