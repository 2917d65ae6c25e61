// Command records from the change list, and the device calls made of them.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/interp/ValueChange.h"
#include "engine/core/interp/tests/InterpFixture.h"
#include "engine/services/CommandGeneration.h"
#include "engine/services/DeviceCalls.h"
#include "engine/services/EngineServices.h"
#include "engine/services/InterfaceService.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace engine::services {
namespace {

using interp::testing::House;

// Binds the object to a fresh record, replacing one it already had. The object owns the record and
// owner points back at the object, so the returned reference lasts until the object's device is
// replaced.
DeviceRecord& bindDevice(House& h, std::int32_t object, std::int32_t system, std::int32_t bus,
                         const std::string& key) {
  ObjectRecord& o = h.obj(object);
  o.device = std::make_unique<DeviceRecord>();
  o.device->sysId = system;
  o.device->busType = bus;
  o.device->valueKey = key;
  o.device->address = "ABC0001:1";
  o.device->owner = &o;
  return *o.device;
}

// A program store of the value, then one command generation.
std::vector<CommandRecord> changeValue(House& h, std::int32_t object, ValueRecord value) {
  // The store puts the object on the change list, the generation turns that list into records, and
  // takeAll empties the queue. Without that last step, a second change in the same house would
  // also return the first one's records.
  interp::Interpreter& it = h.interp();
  interp::setObjectValue(it, h.valueOf(object), std::move(value), interp::kSourceProgram, false,
                         interp::kSourceProgram);
  queueDeviceCommands(it);
  return h.state.commands.takeAll();
}

struct Commands : ::testing::Test {
  House h;
  DeviceRecord& bind(std::int32_t object, std::int32_t system, std::int32_t bus, const std::string& key) {
    return bindDevice(h, object, system, bus, key);
  }
  std::vector<CommandRecord> change(std::int32_t object, ValueRecord value) {
    return changeValue(h, object, std::move(value));
  }
};

TEST_F(Commands, ObjectWithoutBindingGivesOnePushOnlyRecord) {
  const std::int32_t n = h.addObject("ZAHL", ValueRecord::realValue(1.0));
  // The value's text is rounded to two decimals, so 3.14159 becomes "3.14"; the push puts a "D" in
  // front of that text.
  const auto records = change(n, ValueRecord::realValue(3.14159));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].skip, 1);
  EXPECT_EQ(records[0].changeKind, 1);
  EXPECT_EQ(records[0].value.text.value_or(""), "3.14");
  const auto push = valuePushOf(h.interp(), records[0]);
  ASSERT_TRUE(push);
  EXPECT_EQ(push->text, "D3.14");
  // The same record that gives a push gives no device call: with no device bound, the generation
  // has marked it with skip 1.
  EXPECT_FALSE(planDeviceCall(records[0], h.tables, h.state.config));
}

TEST_F(Commands, HomeMaticValuesInDeviceForm) {
  // A start value and the value stored over it, then the datapoint and the value expected in the
  // record. Start and value differ in each row, so the store is a real change. A level of 55 goes
  // out as the fraction 0.55. With devId 6350 the list value also picks the datapoint: 2 sends
  // true to "OPEN", 0 sends true to "STATE" and 1 sends false to "STATE".
  const struct {
    const char* key;
    std::int32_t devId;
    ValueRecord start, value;
    const char* datapoint;
    ValueType type;
    double real;
    std::int64_t number;
  } cases[] = {
      {"LEVEL", 0, ValueRecord::integer(0), ValueRecord::integer(55), "LEVEL", ValueType::Real, 0.55, 0},
      {"STATE", 0, ValueRecord::list(0), ValueRecord::list(1), "STATE", ValueType::Boolean, 0, 1},
      {"STATE", 6350, ValueRecord::list(0), ValueRecord::list(2), "OPEN", ValueType::Boolean, 0, 1},
      {"STATE", 6350, ValueRecord::list(2), ValueRecord::list(0), "STATE", ValueType::Boolean, 0, 1},
      {"STATE", 6350, ValueRecord::list(0), ValueRecord::list(1), "STATE", ValueType::Boolean, 0, 0},
  };
  for (const auto& c : cases) {
    // A house per row, so that no binding, mark or queued record of one row reaches the next. The
    // fixture's own house stays unused here.
    House x;
    const std::int32_t o = x.addObject("AKTOR", c.start);
    x.obj(o).maxValue = 3;
    bindDevice(x, o, 6000, 2001, c.key).devId = c.devId;
    x.obj(o).hdwTyp = 1;  // an output
    const auto records = changeValue(x, o, c.value);
    // Must stop the test on failure, because the next line takes the first record.
    ASSERT_EQ(records.size(), 1u) << c.key;
    const CommandRecord& r = records[0];
    EXPECT_EQ(r.skip, 0) << c.key;
    EXPECT_EQ(r.datapoint, c.datapoint) << c.key << c.devId;
    EXPECT_EQ(r.value.type, c.type) << c.key;
    // A row fills the column that its type uses and leaves the other at 0, so just that column is
    // compared.
    if (c.type == ValueType::Real)
      EXPECT_DOUBLE_EQ(r.value.real, c.real);
    else
      EXPECT_EQ(r.value.number, c.number) << c.key << c.devId;
    const auto call = planDeviceCall(r, x.tables, x.state.config);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->method, "setValue");
    // The port of the call is the bus number given to bindDevice.
    EXPECT_EQ(call->port, 2001);
  }
}

TEST_F(Commands, DeviceReportedChangeIsPushedButNotSent) {
  const std::int32_t o = h.addObject("AKTOR", ValueRecord::integer(0));
  bind(o, 6000, 2001, "LEVEL");
  // The source is what differs from a program's store: the record gets change kind 2 instead of 1.
  // Clients still have to see the new value, but sending it would return to the device what it has
  // just reported.
  interp::setObjectValue(h.interp(), h.valueOf(o), ValueRecord::integer(3), interp::kSourceDevice, false,
                         interp::kSourceDevice);
  queueDeviceCommands(h.interp());
  const auto records = h.state.commands.takeAll();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].changeKind, 2);
  EXPECT_FALSE(planDeviceCall(records[0], h.tables, h.state.config));
  EXPECT_TRUE(valuePushOf(h.interp(), records[0]));
}

TEST_F(Commands, ReadBackAndStopMarks) {
  const std::int32_t o = h.addObject("ROLLO", ValueRecord::integer(0));
  bind(o, 6000, 2001, "LEVEL");
  // No value is stored here. The change is queued directly with two marks in one mask, and this
  // single change gives two records: the read request first, then the stop.
  interp::queueObjectChange(h.interp(), interp::kSourceProgram, h.obj(o), true, 2 | 16);
  queueDeviceCommands(h.interp());
  const auto records = h.state.commands.takeAll();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].requestKind, 2);
  EXPECT_EQ(records[0].datapoint, "LEVEL");
  EXPECT_EQ(records[1].datapoint, "STOP");
  const auto read = planDeviceCall(records[0], h.tables, h.state.config);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->method, "getValue");
  // The flag tells the read from a write, as its answer is a value to be taken over.
  EXPECT_TRUE(read->readBack);
  // Generating the records uses up the object's marks. If they stayed set, a later generation
  // could make the same two requests again.
  EXPECT_EQ(h.obj(o).changeBits, 0);
  EXPECT_EQ(h.obj(o).outputPending, 0);
}

TEST_F(Commands, FullQueueLeavesTheRestForTheNextTurn) {
  std::vector<std::int32_t> objects;
  for (int i = 0; i < 5; ++i)
    objects.push_back(h.addObject("O" + std::to_string(i), ValueRecord::integer(0)));
  interp::Interpreter& it = h.interp();
  // Empty records fill the queue up to three free places, fewer than the five changes that follow.
  for (std::size_t i = 0; i < kCommandQueueCapacity - 3; ++i) h.state.commands.post(CommandRecord{}, {});
  for (std::int32_t o : objects)
    interp::setObjectValue(it, h.valueOf(o), ValueRecord::integer(1), interp::kSourceProgram, false, 1);
  queueDeviceCommands(it);
  // Three of the five changes fit and fill the queue to its capacity; the other two must stay on
  // the change list and not be lost.
  EXPECT_EQ(h.state.commands.size(), kCommandQueueCapacity);
  EXPECT_EQ(h.state.changeList.size(), 2u);
  // 1022 or more pending: nothing is generated.
  queueDeviceCommands(it);
  EXPECT_EQ(h.state.changeList.size(), 2u);
  // Makes room. With the queue still full, the next generation would do nothing, as the one before
  // it did.
  h.state.commands.takeAll();
  queueDeviceCommands(it);
  const auto rest = h.state.commands.takeAll();
  ASSERT_EQ(rest.size(), 2u);
  // The first three objects went out in the first generation, so the rest are those at 3 and 4,
  // still in the order of their changes.
  EXPECT_EQ(rest[0].objectIndex, objects[3]);
  EXPECT_EQ(rest[1].objectIndex, objects[4]);
}

TEST_F(Commands, TextValuesAndCompositeTextsArePushedInQuotes) {
  // The record is built by hand and changed step by step, so each check depends on the fields set
  // before it.
  CommandRecord r;
  r.objectIndex = 0;
  r.value = ValueRecord::textValue("Hallo");
  EXPECT_EQ(valuePushOf(h.interp(), r)->text, "D\"Hallo\"");
  r.value = ValueRecord::integer(5);
  // The value's type is still integer, yet request kind 10 puts its text in quotes. Back at kind 0
  // the same text goes out without them.
  r.value.text = "5%1";
  r.requestKind = 10;
  EXPECT_EQ(valuePushOf(h.interp(), r)->text, "D\"5%1\"");
  r.requestKind = 0;
  PushItem item = *valuePushOf(h.interp(), r);
  // The change source is added as "&8" for port 3311 and left out for port 3100, so one item can
  // have two texts.
  item.changeSource = 8;
  EXPECT_EQ(pushTextFor(item, 3311), "D5%1&8");
  EXPECT_EQ(pushTextFor(item, 3100), "D5%1");
  // Without a text there is nothing to show, so the result is empty; an integer alone is not
  // enough.
  r.value.text.reset();
  EXPECT_FALSE(valuePushOf(h.interp(), r));
}

// A push's call is encoded once for every slot it fits, and where it is
// used it is the call the slot's own text would make.
TEST(SharedPushCall, UsedOnlyWhereItIsTheSlotsOwnCall) {
  // The value item has change source 8, so its text depends on the port: "D5" for 3100 but "D5&8"
  // for 3311. The view item has none and its text is the same for both.
  PushItem value{12, "D5", true, "Licht", 8};
  PushItem view{12, "VVI=1", false, {}, 0};
  struct Case {
    const PushItem* item;
    char type;
    std::int32_t port;
    bool shared;
  } cases[] = {
      {&value, 'V', 3100, true}, {&value, 'V', 3311, false}, {&value, 'A', 3100, false},
      {&view, 'V', 3311, true},  {&view, 'V', 3100, true},
  };
  for (const Case& c : cases) {
    QueuedPush push(*c.item);
    // The call is encoded before a slot is looked at; sharedCallFor hands out this stored string
    // and returns null where the slot needs a call of its own.
    push.encoded = encodeSharedPush(*c.item);
    PushTarget target{0, "127.0.0.1", c.port, c.type, 1};
    const std::string* call = sharedCallFor(target, push);
    ASSERT_EQ(call != nullptr, c.shared) << c.item->text << " " << c.type << c.port;
    if (!call) continue;
    XmlRpc::XmlRpcValue params;
    // Builds the call as the slot would by itself, from the index and the text for its port. The
    // shared string must equal it character for character.
    params[0] = c.item->index;
    params[1] = pushTextFor(*c.item, c.port);
    EXPECT_EQ(*call, XmlRpc::XmlRpcClient::encodeCall("setvisuval", params)) << c.port;
  }
  // This target would fit, as in the first row, but nothing was encoded for the push, so there is
  // no call to share.
  QueuedPush none(value);
  EXPECT_EQ(sharedCallFor({0, "127.0.0.1", 3100, 'V', 1}, none), nullptr);
}

// A program's change that is to be sent: change kind 1 and skip 0. The defaults describe a device
// of system 6000 on bus 2001; tests for other systems override them.
CommandRecord record(const std::string& datapoint, ValueRecord value, std::int32_t system = 6000,
                     std::int32_t bus = 2001) {
  CommandRecord r;
  r.changeKind = 1;
  r.skip = 0;
  r.address = "ABC0001:1";
  r.datapoint = datapoint;
  r.value = std::move(value);
  r.system = system;
  r.bus = bus;
  r.objectIndex = 0;
  return r;
}

TEST(DeviceCalls, DatapointAndValueBySystem) {
  ProgramTables tables;
  EngineConfig config;
  config.centralAddress = "10.0.0.2";
  CommandRecord at = record("STATE", ValueRecord::boolean(true));
  // The leading "@" is not part of the device's address: the call goes to the configured central
  // and its first parameter has the address without it.
  at.address = "@ABC0001:1";
  auto call = planDeviceCall(at, tables, config);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->host, "10.0.0.2");
  // The reference casts throw if the parameter holds another type, so they check the XML-RPC type
  // along with the value.
  EXPECT_EQ(static_cast<std::string&>(call->params[0]), "ABC0001:1");
  EXPECT_TRUE(static_cast<bool&>(call->params[2]));

  // For "PRESS" the value picks the datapoint: 2 becomes "PRESS_LONG", while 3 has no counterpart
  // and gives no call.
  EXPECT_FALSE(planDeviceCall(record("PRESS", ValueRecord::integer(3)), tables, config));
  call = planDeviceCall(record("PRESS", ValueRecord::integer(2)), tables, config);
  ASSERT_TRUE(call);
  EXPECT_EQ(static_cast<std::string&>(call->params[1]), "PRESS_LONG");

  call = planDeviceCall(record("STOP", ValueRecord::integer(0), 11000), tables, config);
  ASSERT_FALSE(call);  // no interface with that index: not sent
  CommandRecord fhz = record("FS20", ValueRecord::integer(0x3900), 2000, 12000);
  // The interface index is added to the bus to get the port: 12000 + 1 = 12001. The command value
  // 0x3900 is passed on unchanged as an int.
  fhz.interfaceIndex = 1;
  call = planDeviceCall(fhz, tables, config);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->port, 12001);
  EXPECT_EQ(call->host, "10.0.0.2");
  EXPECT_EQ(static_cast<int&>(call->params[2]), 0x3900);
}

TEST(DeviceCalls, DisplayParameterSetWithOneField) {
  ProgramTables tables;
  EngineConfig config;
  config.centralAddress = "10.0.0.2";
  // This datapoint is sent as a parameter set instead of a single value, so the third parameter is
  // a struct. The record gives just the text; the ID, alignment and colours checked below are
  // filled in by the planner.
  CommandRecord r = record("*WRCD", ValueRecord::textValue("Hallo"), 6000, 2010);
  auto call = planDeviceCall(r, tables, config);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->method, "putParamset");
  EXPECT_EQ(call->port, 2010);
  XmlRpc::XmlRpcValue& v = call->params[2];
  EXPECT_EQ(static_cast<int&>(v["DISPLAY_DATA_ID"]), 3);
  EXPECT_EQ(static_cast<int&>(v["DISPLAY_DATA_ALIGNMENT"]), 1);
  EXPECT_EQ(static_cast<int&>(v["DISPLAY_DATA_BACKGROUND_COLOR"]), 0);
  EXPECT_EQ(static_cast<int&>(v["DISPLAY_DATA_TEXT_COLOR"]), 1);
  EXPECT_EQ(static_cast<std::string&>(v["DISPLAY_DATA_STRING"]), "Hallo");
  EXPECT_TRUE(static_cast<bool&>(v["DISPLAY_DATA_COMMIT"]));
  // Asked with hasMember because indexing a missing member would create it, and the size check
  // below would then count it.
  EXPECT_FALSE(v.hasMember("DISPLAY_DATA_ICON"));
  EXPECT_FALSE(v.hasMember("INTERVAL"));
  EXPECT_EQ(v.size(), 6);
}

}  // namespace
}  // namespace engine::services

namespace engine::services {
namespace {

// PIN and HTTP switch requests become the URLs of HTTP jobs.
TEST(JobRequests, PinAndSwitchRequestsBuildTheirUrls) {
  interp::testing::House h;
  const std::int32_t o = h.addObject("TOR", ValueRecord::list(1));
  h.obj(o).device = std::make_unique<DeviceRecord>();
  DeviceRecord& d = *h.obj(o).device;
  // The first two rows build their URL from the address, this method and the value key; the system
  // 20000 rows use the output address and the state texts instead.
  d.method = "cmd.php";
  d.valueKey = "OUT";
  d.outputAddress = "http://10.0.0.9/set?";
  d.stateTexts = {"aus", "an"};
  struct Case {
    const char* address;
    std::int32_t system, bus;
    ValueRecord value;
    std::optional<std::string> url;
  };
  // What follows "#" in an address becomes the PIN parameter, and without it the parameter is left
  // out. A real is written with two decimals, 2.5 as "2.50". For system 20000 the datapoint and
  // the state text are joined, so list value 1 gives "R1an"; the integer 7 goes as its number,
  // "R1" and "7" making "R17". The last row's bus gives no URL.
  const Case cases[] = {
      {"10.0.0.8#4711", 10000, 10000, ValueRecord::list(1), "10.0.0.8/cmd.php?PIN=4711&OUT=1"},
      {"10.0.0.8", 10000, 10000, ValueRecord::realValue(2.5), "10.0.0.8/cmd.php?OUT=2.50"},
      {"10.0.0.8", 20000, 0, ValueRecord::list(1), "http://10.0.0.9/set?R1an"},
      {"10.0.0.8", 20000, 0, ValueRecord::integer(7), "http://10.0.0.9/set?R17"},
      {"10.0.0.8", 10000, 2001, ValueRecord::list(1), std::nullopt},
  };
  for (const Case& c : cases) {
    // The record itself has no address; the planner finds the device through the object index, so
    // the row's address is set there.
    d.address = c.address;
    CommandRecord r;
    r.changeKind = 1;
    r.skip = 0;
    r.objectIndex = o;
    r.system = c.system;
    r.bus = c.bus;
    r.datapoint = "R1";
    r.value = c.value;
    EXPECT_EQ(planJobRequest(r, h.tables), c.url) << c.address << " " << c.system;
  }
}

// A central that takes the connection and never answers holds each device
// call, write, read-back and datapoint write alike, no longer than the
// "@CONFIG" bounds allow, and holds only its own queue.
TEST(DeviceCallBounds, AHungCentralDelaysEachCallByAtMostItsBounds) {
  House h;
  // Declared after the house, whose state it works on, so that it is destroyed first.
  EngineServices services(h.state);
  std::string error;
  // One second each for making the connection and for waiting for the answer; the times checked
  // below follow from these two.
  ASSERT_TRUE(services.applySettings({"RPCOUTCONN=1", "RPCOUTANS=1"}, error)) << error;
  peer::Listener hung;  // connections wait in its queue, unanswered
  h.state.config.centralAddress = "127.0.0.1";

  DeviceCall write;
  write.host = "127.0.0.1";
  write.port = hung.port();
  write.method = "setValue";
  write.params[0] = "ABC0001:1";
  write.params[1] = "STATE";
  write.params[2] = true;
  // The read-back starts as a copy of the write, with the flag set and the address and datapoint
  // that its answer would belong to.
  DeviceCall read = write;
  read.readBack = true;
  read.address = "ABC0001:1";
  read.datapoint = "STATE";
  CommandRecord datapoint;
  datapoint.changeKind = 1;
  datapoint.skip = 0;
  datapoint.address = "ABC0001:1";
  datapoint.datapoint = "STATE";
  datapoint.value = ValueRecord::integer(1);
  // A datapoint write carries no host or port of its own: it goes to the configured central at the
  // port given by the bus, which is why both point at the listener.
  datapoint.bus = hung.port();
  ASSERT_TRUE(interp::isDatapointWrite(datapoint));

  for (const char* kind : {"write", "read-back", "datapoint"}) {
    InterfaceBatch batch;
    // The kind's first letter picks the one entry of the batch, so the time measured is that of a
    // single call.
    if (kind[0] == 'w') batch.calls.push_back(write);
    if (kind[0] == 'r') batch.calls.push_back(read);
    if (kind[0] == 'd') batch.datapointWrites.push_back(datapoint);
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
          .count();
    };
    services.interfaces().deliver(batch);
    // The call waits in the central's queue, not in deliver.
    EXPECT_LT(since(), 200) << kind;
    // True means that the queue became empty within five seconds, not that the call succeeded.
    EXPECT_TRUE(services.interfaces().drainCalls(std::chrono::seconds(5))) << kind;
    // Read once, so that both bounds are checked against the same time.
    const auto ms = since();
    // The answer bound ran out (the connection itself is made at once).
    EXPECT_GE(ms, 900) << kind;
    // Both bounds used up, 1000 + 1000 ms, and 500 ms for a loaded machine.
    EXPECT_LE(ms, 2000 + 500) << kind;
  }
  // Calls without an answer leave no event behind, not even the read-back, which would otherwise
  // report a value.
  EXPECT_EQ(h.state.events.size(), 0u);
}

}  // namespace
}  // namespace engine::services
