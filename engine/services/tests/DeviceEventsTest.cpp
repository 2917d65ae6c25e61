// Device events: what the event methods queue for each key and sender,
// and how the execution thread binds, converts and stores them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/DeviceEventPass.h"
#include "engine/services/DeviceIntake.h"
#include "engine/services/tests/ServicesFixture.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcException.h"
#include "xmlrpc/XmlRpcServer.h"

namespace engine::services::testing {
namespace {

using XmlRpc::XmlRpcValue;

// IPv4 addresses as numbers with the first part in the highest byte: 0x7F is 127, 0x0A is 10.
constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::uint32_t kStranger = 0x0A010203;  // 10.1.2.3

// One queued event in a line: kind, address, key, value type and payload,
// system, bus (status events: the code in place of the value).
std::string line(const EventRecord& e) {
  // Status events are told by their kind and not by a value type, so the kind has to be tested
  // first.
  std::string v;
  if (e.sourceKind == kKindDeviceStatus || e.sourceKind == kKindDeviceStatusCleared)
    v = "status " + std::to_string(e.objectOrStatus);
  else if (e.value.type == ValueType::Real)
    v = "real " + std::to_string(e.value.real);
  else if (e.value.type == ValueType::Text)
    v = "text " + e.value.text.value_or("");
  else
    v = std::to_string(static_cast<int>(e.value.type)) + " " + std::to_string(e.value.number);
  // An empty key still gets its separators, which is why the expected status lines have two spaces
  // after the address, as in "3 LEQ0000001  status 2 6000/2001".
  return std::to_string(e.sourceKind) + " " + e.address + " " + e.valueKey + " " + v + " " +
         std::to_string(e.system) + "/" + std::to_string(e.bus);
}

std::vector<std::string> lines(std::vector<EventRecord> events) {
  std::vector<std::string> out;
  for (const EventRecord& e : events) out.push_back(line(e));
  return out;
}

// Calls go straight to the server's methods, without a connection, and leave their events in the
// house's queue. A test then either takes the events out to compare them or runs pass() to have
// them applied to the objects; events taken out are not applied.
class DeviceEventsTest : public ::testing::Test {
 protected:
  // A call as a peer at the given address sends it.
  XmlRpcValue callFrom(std::uint32_t caller, const std::string& method, XmlRpcValue p) {
    // The methods judge the sender by its address, and a direct call has none, so the scope
    // supplies one for the length of this call.
    XmlRpc::XmlRpcServer::CallerScope scope(h.services.server(), caller);
    return h.call(method, std::move(p));
  }
  std::vector<std::string> event(const std::string& id, const std::string& address, const std::string& key,
                                 XmlRpcValue value) {
    callFrom(kLoopback, "event", params(id, address, key, value));
    // Empties the queue as well, so the result holds this call's events and nothing from an
    // earlier one.
    return lines(h.state.events.takeAll());
  }
  DeviceRecord& addDevice(std::int32_t object, const std::string& address, const std::string& key,
                          std::int32_t system, std::int32_t bus = 2001) {
    return h.addDevice(object, address, key, system, bus);
  }
  // Does the execution thread's part on the test's own thread, so the values can be read as soon
  // as it returns.
  void pass() { processEventQueue(h.interp()); }

  ServicesHouse h;
};

TEST_F(DeviceEventsTest, InterfaceIdsNameSystemAndBus) {
  struct Case {
    const char* id;
    bool centrals;
    std::int32_t system, bus;
  };
  // In the rows with a plain number the bus is that number plus 1930: "71" gives 2001, "10070"
  // gives 12000 and "12345" gives 14275. An id read as no number gives 1930 itself, as "abc" does.
  // "CCU_71" counts as 71 with the centrals flag set and as no number without it. The form with
  // "*" and "&" names system and bus directly.
  const Case cases[] = {
      {"70", false, 6000, 2000},           {"71", false, 6000, 2001},     {"80", false, 6000, 2010},
      {"CCU_71", true, 6000, 2001},        {"CCU_71", false, 6000, 1930}, {"10070", false, 2000, 12000},
      {"*14000&2110", false, 14000, 2110}, {"TK7", false, 1000, 100},     {"12345", false, 14275, 14275},
      {"abc", true, 6000, 1930},
  };
  for (const Case& c : cases) {
    const Sender s = senderOfInterfaceId(c.id, c.centrals);
    EXPECT_EQ(s.system, c.system) << c.id;
    EXPECT_EQ(s.bus, c.bus) << c.id;
  }
}

TEST_F(DeviceEventsTest, EachKeyQueuesWhatItMeans) {
  using V = std::vector<std::string>;
  struct Case {
    const char* key;
    XmlRpcValue value;
    V queued;
  };
  const std::string a = "LEQ0000001:1";
  // Both press keys become "PRESS", with 2 for long and 1 for short. An alarm is queued as kind 3
  // for the whole device, so the channel is cut from its address; "UNREACH" false is kind 4 and
  // keeps the channel. The value matters too: "ERROR" 7 is an alarm while 3 queues nothing, and
  // "UNREACH" 7 is neither true nor false to it. An int stays type 3 under "HUMIDITY" but becomes
  // type 2 under "MOTION".
  const Case cases[] = {
      {"PRESS_LONG", XmlRpcValue(true), {"2 " + a + " PRESS 2 2 6000/2001"}},
      {"PRESS_SHORT", XmlRpcValue(true), {"2 " + a + " PRESS 2 1 6000/2001"}},
      {"SENSOR", XmlRpcValue(true), {"2 " + a + " SENSOR 2 1 6000/2001"}},
      {"STATE", XmlRpcValue(false), {"2 " + a + " STATE 2 0 6000/2001"}},
      {"MOTION", XmlRpcValue(5), {"2 " + a + " MOTION 2 5 6000/2001"}},
      {"UNREACH", XmlRpcValue(true), {"3 LEQ0000001  status 2 6000/2001"}},
      {"STICKY_UNREACH", XmlRpcValue(1), {"3 LEQ0000001  status 2 6000/2001"}},
      {"UNREACH", XmlRpcValue(7), {}},
      {"UNREACH", XmlRpcValue(false), {"4 " + a + "  status 2 6000/2001"}},
      {"LOWBAT", XmlRpcValue(true), {"3 LEQ0000001  status 4 6000/2001"}},
      {"LOW_BAT", XmlRpcValue(false), {}},
      {"ERROR", XmlRpcValue(7), {"3 LEQ0000001  status 8 6000/2001"}},
      {"ERROR", XmlRpcValue(3), {}},
      {"ERROR_SABOTAGE", XmlRpcValue(1), {"3 LEQ0000001  status 8 6000/2001"}},
      {"SABOTAGE", XmlRpcValue(1), {}},
      {"ERROR_POWER", XmlRpcValue(2), {"2 " + a + " ERROR_POWER 2 2 6000/2001"}},
      {"CONNECTED", XmlRpcValue(true), {}},
      {"INSTALL_TEST", XmlRpcValue(true), {}},
      {"CONFIG_PENDING", XmlRpcValue(true), {}},
      {"LEVEL", XmlRpcValue(0.5), {"2 " + a + " LEVEL real 0.500000 6000/2001"}},
      {"HUMIDITY", XmlRpcValue(55), {"2 " + a + " HUMIDITY 3 55 6000/2001"}},
      {"FIRMWARE", XmlRpcValue(std::string("1.4")), {"2 " + a + " FIRMWARE text 1.4 6000/2001"}},
  };
  // The whole list is compared, so a second event for one call fails as well as a missing one.
  for (const Case& c : cases) EXPECT_EQ(event("71", a, c.key, c.value), c.queued) << c.key;

  // A value of the wrong type for its key is the library's type error, and
  // nothing is queued.
  for (const char* key : {"STATE", "SENSOR", "ERROR", "FS20"})
    EXPECT_THROW(callFrom(kLoopback, "event", params("71", a, key, std::string("x"))),
                 XmlRpc::XmlRpcException)
        << key;
  // The interface id must be a string; the number 71 is refused although "71" is a known id.
  EXPECT_THROW(callFrom(kLoopback, "event", params(71, a, "STATE", true)), XmlRpc::XmlRpcException);
  EXPECT_EQ(h.state.events.size(), 0u);
}

// The window is 300 ms and includes its end. It runs from the last command that was queued, not
// from the last one received: 1300 is 300 ms after 1000 and is dropped, 1301 is queued. Had the
// repeat at 1200 restarted it, 1301 would be dropped too.
TEST_F(DeviceEventsTest, RepeatedFs20CommandsInsideTheWindowAreQueuedOnce) {
  const auto at = [&](std::int64_t ms, int value) {
    h.time.setMs(ms);
    return event("10070", "1234", "FS20", value).size();
  };
  EXPECT_EQ(at(1000, 17), 1u);
  EXPECT_EQ(at(1200, 17), 0u);
  EXPECT_EQ(at(1300, 17), 0u);  // 300 ms back: still the same command
  EXPECT_EQ(at(1301, 17), 1u);
  // Another value is a new command, even 9 ms later.
  EXPECT_EQ(at(1310, 18), 1u);
  // The same 17 was queued 19 ms before, but 18 came in between: a command is compared with the
  // last one, not with all inside the window.
  EXPECT_EQ(at(1320, 17), 1u);
}

TEST_F(DeviceEventsTest, ShellyAndEnOceanEvents) {
  // The third parameter names the value's type, here "b" for a boolean. The device id is kept
  // whole, hyphen included, and system and bus are both 20000.
  callFrom(kLoopback, "shellyevt", params("shelly1-A1", "relay", "b", true));
  EXPECT_EQ(lines(h.state.events.takeAll()), std::vector<std::string>{"2 shelly1-A1 relay 2 1 20000/20000"});

  struct Case {
    const char* kind;
    int fourth, fifth;
    std::vector<std::string> queued;
  };
  // The kind decides which number counts. "F6" adds the fifth parameter to the address and queues
  // a press, or nothing when it is 0. "D5" and "A5" take the fifth as the value, "07" takes the
  // fourth. "IFSIGNON" is no device report and queues nothing. The bus 2110 comes from the start
  // of the sender's id.
  const Case cases[] = {
      {"F6", 0, 48, {"2 FF01:48 F6 2 1 14000/2110"}},
      {"F6", 0, 0, {}},
      {"D5", 3, 1, {"2 FF01 D5 2 1 14000/2110"}},
      {"A5", 3, 700, {"2 FF01 A5 3 700 14000/2110"}},
      {"IFSIGNON", 0, 0, {}},
      {"07", 9, 0, {"2 FF01 07 3 9 14000/2110"}},
  };
  for (const Case& c : cases) {
    callFrom(kLoopback, "enoevent", params("2110Q1Q2", "FF01", c.kind, c.fourth, c.fifth, 0));
    EXPECT_EQ(lines(h.state.events.takeAll()), c.queued) << c.kind;
  }
  // The first five parameters are those of the first row, which is accepted; the text in the sixth
  // place alone makes the call fail, before anything is queued.
  EXPECT_THROW(callFrom(kLoopback, "enoevent", params("2110", "FF01", "F6", 0, 48, "x")),
               XmlRpc::XmlRpcException);
  EXPECT_EQ(h.state.events.size(), 0u);
}

TEST_F(DeviceEventsTest, SendersOutsideLoopbackAndTheConfiguredHostsAreRefused) {
  // Needed to read the system log further down.
  h.enableFiles();
  for (int i = 0; i < 3; ++i)
    EXPECT_THROW(callFrom(kStranger, "event", params("71", "LEQ0000001:1", "STATE", true)),
                 XmlRpc::XmlRpcException);
  EXPECT_THROW(callFrom(kStranger, "shellyevt", params("s", "relay", "b", 1)), XmlRpc::XmlRpcException);
  EXPECT_EQ(h.state.events.size(), 0u);
  // One line for a run of refusals from one sender.
  const std::string log = h.syslogText();
  // The log has the umlaut as the single Latin-1 byte E4, not as UTF-8. The escape ends before the
  // "t", which is no hex digit.
  EXPECT_NE(log.find("XS1 - Ger\xE4temeldung von nicht zugelassenem Absender abgewiesen: 10.1.2.3 (event)"),
            std::string::npos)
      << log;
  // Looks for a second line from just behind the first. The refused "shellyevt" came from the same
  // sender and belongs to the same run.
  EXPECT_EQ(log.find("XS1", log.find("XS1") + 1), std::string::npos) << log;

  // The first name cannot be resolved, as "invalid" is a reserved domain; it must not keep the
  // address after it from being admitted.
  h.services.links().senders.setHosts({"ccu3.invalid.", "10.1.2.3"});
  callFrom(kStranger, "event", params("71", "LEQ0000001:1", "STATE", true));
  EXPECT_EQ(h.state.events.size(), 1u);
}

TEST_F(DeviceEventsTest, ValueEventsAreConvertedForTheBoundObject) {
  const auto blind = h.addObject("ROLLO", ValueRecord::list(0));
  const auto dimmer = h.addObject("DIMMER", ValueRecord::integer(0));
  const auto dimmer1350 = h.addObject("DIMMER2", ValueRecord::integer(0));
  const auto fs20 = h.addObject("FS20", ValueRecord::list(0));
  const auto fs20Switch = h.addObject("FS20SCHALTER", ValueRecord::list(0));
  const auto first = h.addObject("ERSTER", ValueRecord::integer(0));
  const auto second = h.addObject("ZWEITER", ValueRecord::integer(0));
  const auto shelly = h.addObject("SHELLY", ValueRecord::list(0));
  // The upper limits and the device code decide how the reported values below are converted, so
  // they are set before the first event.
  h.obj(blind).maxValue = 11;
  h.obj(dimmer1350).devCode = 1350;
  h.obj(fs20).maxValue = 3;
  h.obj(fs20Switch).maxValue = 2;
  h.obj(shelly).maxValue = 2;
  addDevice(blind, "LEQ0000001:1", "LEVEL", 6000);
  addDevice(dimmer, "LEQ0000002:1", "LEVEL", 6000);
  addDevice(dimmer1350, "LEQ0000003:1", "LEVEL", 6000);
  addDevice(fs20, "1234", "PRESS", 2000, 12000);
  // An FS20 actuator's address names its interface; the report names the
  // house code and device alone.
  addDevice(fs20Switch, "/dev/ttyACM0:123401", "ISTATE", 2000, 12000);
  addDevice(first, "LEQ0000004:1", "STATE", 6000);
  addDevice(second, "LEQ0000004:1", "STATE", 6000);
  DeviceRecord& s = addDevice(shelly, "shelly1", "relay", 20000, 20000);
  // A reported text is looked up among these, and its position becomes the value: "on" gives 1. A
  // text that is not there, such as "blinkt", gives 0.
  s.stateCount = 2;
  s.stateTexts = {std::string("off"), std::string("on")};

  struct Step {
    const char* method;
    XmlRpcValue p;
    std::int32_t object;
    std::int64_t value;
  };
  // A level of 0.5 is 50 for the dimmer, but 5 for the blind, whose list has the values 0 to 10.
  // The slightly negative level -0.005 counts as 0, except with device code 1350, where it is kept
  // apart as -1. The FS20 codes 17, 21 and 20 become 1, 2 and 0. Steps on the same object build on
  // each other, so their order matters.
  const Step steps[] = {
      {"event", params("71", "LEQ0000001:1", "LEVEL", 0.5), blind, 5},
      {"event", params("71", "LEQ0000002:1", "LEVEL", 0.5), dimmer, 50},
      {"event", params("71", "LEQ0000002:1", "LEVEL", -0.005), dimmer, 0},
      {"event", params("71", "LEQ0000003:1", "LEVEL", -0.005), dimmer1350, -1},
      {"event", params("10070", "1234", "FS20", 17), fs20, 1},
      {"event", params("10070", "1234", "FS20", 21), fs20, 2},
      {"event", params("10070", "1234", "FS20", 20), fs20, 0},
      {"event", params("10070", "123401", "FS20", 17), fs20Switch, 1},
      {"event", params("10070", "123401", "FS20", 0), fs20Switch, 0},
      {"event", params("71", "LEQ0000004:1", "STATE", 7), first, 7},
      {"shellyevt", params("shelly1", "relay", "s", "on"), shelly, 1},
      {"shellyevt", params("shelly1", "relay", "s", "blinkt"), shelly, 0},
  };
  for (const Step& st : steps) {
    // A second between the steps keeps FS20 commands clear of the repeat window.
    h.time.setMs(h.time.monotonicMs() + 1000);
    callFrom(kLoopback, st.method, st.p);
    // The call has merely queued the event; the object changes in this pass.
    pass();
    EXPECT_EQ(h.valueOf(st.object).value.number, st.value) << st.object << " after " << st.method;
  }
  // Only the first of two objects with the same address and key changes.
  EXPECT_EQ(h.valueOf(second).value.number, 0);
  // An address that no device has changes nothing.
  callFrom(kLoopback, "event", params("71", "LEQ9999999:1", "STATE", 1));
  // The device is known but the channel is not: the whole address has to match, so the 7 of
  // channel 1 stays.
  callFrom(kLoopback, "event", params("71", "LEQ0000004:2", "STATE", 1));
  pass();
  EXPECT_EQ(h.valueOf(first).value.number, 7);
}

TEST_F(DeviceEventsTest, AnOtherKeyReachesStatusVariablesAndAReportClearsTheMarks) {
  const auto sensor = h.addObject("SENSOR", ValueRecord::realValue(0.0));
  const auto humidity = h.addVariable("SENSOR.FEUCHTE", ValueRecord::integer(0), sensor);
  h.var(humidity).varFlags = 6;
  // A report under this key belongs to the variable, although it comes from the address of the
  // sensor, whose own key is "TEMPERATURE".
  h.var(humidity).statusKey = std::string("HUMIDITY");
  // The count and the list have to agree.
  h.obj(sensor).statusVarCount = 1;
  h.obj(sensor).statusVars = {humidity};
  DeviceRecord& d = addDevice(sensor, "LEQ0000005:1", "TEMPERATURE", 6000);
  // Set beforehand as if the device had been unreachable (2) and its battery low (4), to show that
  // a value report removes both.
  d.errorFlags = 2 | 4;
  d.ndLevel = 1;

  callFrom(kLoopback, "event", params("71", "LEQ0000005:1", "HUMIDITY", 55));
  pass();
  EXPECT_EQ(h.var(humidity).value.number, 55);
  // The sensor itself must not take the humidity as its temperature.
  EXPECT_EQ(h.valueOf(sensor).value.real, 0.0);
  EXPECT_EQ(d.errorFlags, 0);
  EXPECT_EQ(d.statusFlags, 1);

  callFrom(kLoopback, "event", params("71", "LEQ0000005:1", "TEMPERATURE", 21.5));
  pass();
  EXPECT_EQ(h.valueOf(sensor).value.real, 21.5);
}

TEST_F(DeviceEventsTest, StatusEventsMarkEveryChannelAndLogOncePerDay) {
  h.enableFiles();
  h.state.log.setLoggingOn(true);
  h.state.log.setLevel(3);
  std::vector<std::int32_t> channels;
  for (int c = 1; c <= 3; ++c) {
    // Three objects on channels 1 to 3 of one device. The events below name channel 0, to which no
    // object is bound, and still have to reach all three.
    channels.push_back(h.addObject("KANAL" + std::to_string(c), ValueRecord::integer(0)));
    addDevice(channels.back(), "LEQ0000006:" + std::to_string(c), "STATE", 6000);
  }
  // Belongs to the first channel and receives the time of the sabotage alarm.
  const auto stamp = h.addVariable("KANAL1.SABOTAGE", ValueRecord::dateTime(0), channels[0]);
  h.obj(channels[0]).statusVarCount = 1;
  h.obj(channels[0]).statusVars = {stamp};
  h.run();

  callFrom(kLoopback, "event", params("71", "LEQ0000006:0", "UNREACH", true));
  callFrom(kLoopback, "event", params("71", "LEQ0000006:0", "LOWBAT", true));
  callFrom(kLoopback, "event", params("71", "LEQ0000006:0", "LOWBAT", true));
  callFrom(kLoopback, "event", params("71", "LEQ0000006:0", "ERROR_SABOTAGE", 1));
  h.drain();
  // 2 is the mark for unreachable and 4 the one for a low battery. The sabotage alarm shows in the
  // log and in the time stamp but adds no bit here.
  for (std::int32_t c : channels) EXPECT_EQ(h.obj(c).device->errorFlags, 2 | 4) << c;
  std::string log = h.syslogText();
  for (int c = 1; c <= 3; ++c) {
    EXPECT_NE(log.find("CE1 - Kommunikationsfehler bei Objekt KANAL" + std::to_string(c)), std::string::npos);
    EXPECT_NE(log.find("SA1 - Sabotagemeldung bei Objekt KANAL" + std::to_string(c)), std::string::npos);
  }
  // One low-battery line per channel and day.
  EXPECT_NE(log.find("LB - Batteriemeldung von Adresse LEQ0000006:1"), std::string::npos);
  // The battery was reported twice, so a second line for this channel would show that the daily
  // limit does not hold.
  EXPECT_EQ(log.find("LB - Batteriemeldung von Adresse LEQ0000006:1",
                     log.find("LB - Batteriemeldung von Adresse LEQ0000006:1") + 1),
            std::string::npos);
  EXPECT_EQ(h.var(stamp).value.number, h.interp().localNow());

  // The device answers again: "UNREACH" false clears the mark of every
  // channel; a day later the battery is reported again.
  h.run();
  callFrom(kLoopback, "event", params("71", "LEQ0000006:0", "UNREACH", false));
  // 86400 seconds are one day, after which the battery may be logged again.
  h.advance(86400);
  callFrom(kLoopback, "event", params("71", "LEQ0000006:0", "LOWBAT", true));
  h.drain();
  // Bit 2 is gone and bit 4 remains: the cleared alarm takes away its own mark and leaves the
  // battery's.
  for (std::int32_t c : channels) EXPECT_EQ(h.obj(c).device->errorFlags, 4) << c;
  log = h.syslogText();
  std::size_t lb = 0;
  for (std::size_t at = log.find("LB - "); at != std::string::npos; at = log.find("LB - ", at + 1)) ++lb;
  // Three channels on two days make six lines; the repeated report on the first day added none.
  EXPECT_EQ(lb, 6u);
}

// A central reports a device's state changes of one moment in one
// "system.multicall"; they apply in the order of the calls.
TEST_F(DeviceEventsTest, UnreachTrueAndFalseOfOneMulticallApplyInOrder) {
  const auto lamp = h.addObject("LAMPE", ValueRecord::integer(0));
  DeviceRecord& d = addDevice(lamp, "LEQ0000007:1", "STATE", 6000);
  XmlRpc::XmlRpcServer& server = h.services.server();
  // Port 0 lets the system choose a free one. The server must be listening before the client below
  // asks for its port.
  ASSERT_TRUE(server.bindAndListen(0));
  // Written by the test and read by the serving thread, hence atomic.
  std::atomic<bool> stop{false};
  std::thread serving([&] {
    while (!stop) server.work(20);
  });
  auto multicall = [&](std::vector<bool> flags) {
    XmlRpcValue calls;
    // Makes the value an array before it is filled by index.
    calls.ensureArray(0);
    for (std::size_t i = 0; i < flags.size(); ++i) {
      calls[static_cast<int>(i)]["methodName"] = std::string("event");
      calls[static_cast<int>(i)]["params"] =
          params("71", "LEQ0000007:0", "UNREACH", static_cast<bool>(flags[i]));
    }
    XmlRpcValue p, result;
    p[0] = calls;
    // A real connection this time, since the server itself takes a multicall apart. It comes from
    // the loopback address, so no caller has to be set.
    XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(server.port())).c_str());
    // Returns once the server has answered, so the events of all calls are queued before the pass
    // at the end applies them.
    EXPECT_TRUE(client.execute("system.multicall", p, result));
    EXPECT_EQ(result.size(), static_cast<int>(flags.size()));
    pass();
  };
  struct Case {
    std::vector<bool> flags;
    int bits;  // error bits of the device afterwards
  };
  // The last flag decides: ending in false leaves no bit, ending in true leaves bit 2. Handling
  // all alarms before all clearings would turn the second and third rows into 0.
  const Case cases[] = {{{true, false}, 0}, {{false, true}, 2}, {{true, false, true}, 2}};
  for (const Case& c : cases) {
    // Each row starts without a mark, so the result comes from its own calls.
    d.errorFlags = 0;
    multicall(c.flags);
    EXPECT_EQ(d.errorFlags, c.bits) << c.flags.size() << " calls, first " << c.flags.front();
  }
  stop = true;
  // The thread must have left the server before its connections are closed, and it has to be
  // joined before its object is destroyed.
  serving.join();
  server.closeAll();
}

}  // namespace
}  // namespace engine::services::testing
