// $SETVALUE: the command record it queues, and the "setValue" a fake
// central receives for it.
#include <gtest/gtest.h>

#include "engine/core/interp/DatapointSender.h"
#include "engine/core/interp/tests/InterpFixture.h"
#include "format/TextCodes.h"
#include "testsupport/StandIn.h"

namespace engine::interp::testing {
namespace {

const std::string kCentral = "engine/core/interp/tests/DatapointCentralStandIn.py";

std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}
// Operand for the value of a variable: two kind bytes and the four-byte index.
std::string var(std::int32_t i) {
  return "01 08 " + ref(i);
}

// Holds one object with a device and one without. The statement reads its datapoint name and text
// value from the variables #DP and #V, which the helpers fill just before each run.
class DatapointHouse : public ::testing::Test {
 protected:
  void SetUp() override {
    thermostat = h.addObject("HEIZUNG", ValueRecord::realValue(20.0));
    bare = h.addObject("OHNE", ValueRecord::integer(0));
    dp = h.addVariable("#DP", ValueRecord::textValue(""));
    text = h.addVariable("#V", ValueRecord::textValue(""));
    auto dev = std::make_unique<DeviceRecord>();
    dev->address = "MEQ0012345:4";
    // The numbers differ from field to field, so the record test would notice a field copied from
    // the wrong place.
    dev->interfaceIndex = -1;
    dev->sysId = 6000;
    dev->busType = 2001;
    dev->ipPort = 7;
    // The object record owns the device from here on; tests that change the device go through
    // h.obj(thermostat).
    h.obj(thermostat).device = std::move(dev);
    // Each entry has a type letter, the key that is sent and a second name for it. SOLL is sent as
    // SET_TEMPERATURE with a Real value (F), STUFE as an Integer (I).
    h.tables.valueKeys = {{'F', "SET_TEMPERATURE", "SOLL"}, {'I', "STUFE", ""}};
    h.interp();
  }
  // $SETVALUE(object, "datapoint", value operand)
  int setValue(std::int32_t object, const std::string& datapoint, const std::string& value) {
    h.var(dp).value = ValueRecord::textValue(datapoint);
    // The object is passed as 04 08 with its object index, the other two arguments as value
    // operands; 2C separates the arguments and 28 and 29 enclose them.
    return h.runCode("B1 39 28 04 08 " + ref(object) + " 2C " + var(dp) + " 2C " + value + " 29 FF");
  }
  int setText(const std::string& datapoint, const std::string& value) {
    h.var(text).value = ValueRecord::textValue(value);
    return setValue(thermostat, datapoint, var(text));
  }
  // Empties the queue and expects exactly one record. If there is none, a default record comes
  // back, so the test reports the failure instead of calling front() on an empty vector.
  CommandRecord taken() {
    std::vector<CommandRecord> all = h.state.commands.takeAll();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? CommandRecord{} : all.front();
  }

  House h;
  std::int32_t thermostat = -1, bare = -1, dp = -1, text = -1;
};

TEST_F(DatapointHouse, RecordCarriesTheDeviceAndTheKeysType) {
  // The lower-case soll finds the table entry SOLL. The operand is the integer 0x15 = 21 and
  // arrives as Real 21.0, because the type of the key decides.
  EXPECT_EQ(setValue(thermostat, "soll", "01 01 15"), 1);
  CommandRecord c = taken();
  EXPECT_EQ(c.datapoint, "SET_TEMPERATURE");
  EXPECT_EQ(c.value.type, ValueType::Real);
  EXPECT_DOUBLE_EQ(c.value.real, 21.0);
  EXPECT_EQ(c.changeKind, 1);
  EXPECT_EQ(c.requestKind, 0);
  EXPECT_EQ(c.skip, 0);
  EXPECT_EQ(c.objectIndex, -1);
  EXPECT_EQ(c.address, "MEQ0012345:4");
  EXPECT_EQ(c.interfaceIndex, -1);
  EXPECT_EQ(c.system, 6000);
  EXPECT_EQ(c.bus, 2001);
  EXPECT_EQ(c.addressPort, 7);
  EXPECT_TRUE(isDatapointWrite(c));
  // No object value changes.
  EXPECT_DOUBLE_EQ(h.valueOf(thermostat).value.real, 20.0);
}

TEST_F(DatapointHouse, ValuesByNameAndText) {
  // The expected type selects what is compared: real for Real, number for Boolean and Integer, and
  // neither for Text.
  struct Case {
    const char* datapoint;
    const char* value;
    const char* sentAs;
    ValueType type;
    std::int64_t number;
    double real;
  };
  // STUFE is an Integer key, so the text true, which is no number, becomes 0. BOOST_MODE and
  // AUTO_MODE give true whatever the text says, even for 0. Real values are read with a decimal
  // comma: 19,5 becomes 19.5.
  const Case cases[] = {
      {"STATE", "TRUE", "STATE", ValueType::Boolean, 1, 0},
      {"STATE", "FALSE", "STATE", ValueType::Boolean, 0, 0},
      {"stufe", "true", "STUFE", ValueType::Integer, 0, 0},
      {"BOOST_MODE", "0", "BOOST_MODE", ValueType::Boolean, 1, 0},
      {"AUTO_MODE", "egal", "AUTO_MODE", ValueType::Boolean, 1, 0},
      {"MANU_MODE", "19,5", "MANU_MODE", ValueType::Real, 0, 19.5},
      {"LEVEL", "2,5", "LEVEL", ValueType::Real, 0, 2.5},
      {"LEVEL", "0,5", "LEVEL", ValueType::Text, 0, 0},
      {"NAME", "Flur", "NAME", ValueType::Text, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setText(c.datapoint, c.value), 1) << c.datapoint << " " << c.value;
    const CommandRecord r = taken();
    EXPECT_EQ(r.datapoint, c.sentAs) << c.value;
    EXPECT_EQ(r.value.type, c.type) << c.datapoint << " " << c.value;
    if (c.type == ValueType::Real) {
      EXPECT_DOUBLE_EQ(r.value.real, c.real) << c.value;
    } else if (c.type != ValueType::Text) {
      EXPECT_EQ(r.value.number, c.number) << c.value;
    }
  }
  // The digit at the end of the name does not reach the datapoint: the record goes to SUBMIT, and
  // the 1 is passed to the text encoding instead.
  EXPECT_EQ(setText("DISPLAYSTATE1", "Hi"), 1);
  const CommandRecord r = taken();
  EXPECT_EQ(r.datapoint, "SUBMIT");
  EXPECT_EQ(r.value.text, format::EncodeDisplayText(1, "Hi"));
}

TEST_F(DatapointHouse, FailuresEndTheRun) {
  // In turn: an object without a device, an empty name, a value that cannot be read, an unknown
  // object and a name of 49 characters. The unknown object alone has its own code, -9057; the
  // others give 0.
  EXPECT_EQ(setValue(bare, "STATE", "01 01 01"), 0);
  EXPECT_EQ(setValue(thermostat, "", "01 01 01"), 0);
  EXPECT_EQ(setValue(thermostat, "STATE", "01 08 {9999}"), 0);
  EXPECT_EQ(setValue(9999, "STATE", "01 01 01"), -9057);
  EXPECT_EQ(setValue(thermostat, std::string(49, 'X'), "01 01 01"), 0);
  EXPECT_EQ(h.state.commands.size(), 0u);
  // A queue that stays full.
  while (h.state.commands.freeSlots() > 0) h.state.commands.post(CommandRecord{}, {});
  // Nothing takes records out during this test, so the statement finds no free slot and the run
  // ends with 0.
  EXPECT_EQ(setValue(thermostat, "STATE", "01 01 01"), 0);
}

// The fake central receives what the main loop sends for the records.
TEST_F(DatapointHouse, TheCentralReceivesSetValue) {
  testsupport::StandIn central(kCentral);
  const int port = central.port();
  ASSERT_GT(port, 0) << central.process().err();
  h.state.config.centralAddress = "127.0.0.1";
  // The record takes its bus from busType when the statement runs, so the port has to be set
  // before the first setValue.
  h.obj(thermostat).device->busType = port;
  ASSERT_EQ(setValue(thermostat, "SOLL", "01 01 15"), 1);
  ASSERT_EQ(setText("STATE", "TRUE"), 1);
  ASSERT_EQ(setText("SUBMIT", ""), 1);
  // The three records already queued keep the old address, since they hold a copy. The leading @
  // does not reach the central, which sees MEQ0012345:1.
  h.obj(thermostat).device->address = "@MEQ0012345:1";
  ASSERT_EQ(setText("TEXT", "Flur"), 1);
  for (CommandRecord& c : h.state.commands.takeAll())
    EXPECT_TRUE(sendDatapointWrite(h.state, {}, c, 3000, 5000));

  XmlRpc::XmlRpcValue result = central.takeCalls();
  ASSERT_EQ(result.size(), 4);
  std::vector<std::string> seen;
  for (int i = 0; i < result.size(); ++i) {
    // [setValue, [[type, address], [type, datapoint], [type, value]]]
    EXPECT_EQ(static_cast<std::string&>(result[i][0]), "setValue");
    XmlRpc::XmlRpcValue& call = result[i][1];
    std::string value;
    // The type tag has to be read first, as it tells which C++ type the value may be taken out as.
    const std::string type = static_cast<std::string&>(call[2][0]);
    if (type == "double")
      value = std::to_string(static_cast<double&>(call[2][1]));
    else if (type == "boolean")
      value = static_cast<bool&>(call[2][1]) ? "true" : "false";
    else
      value = static_cast<std::string&>(call[2][1]);
    seen.push_back(static_cast<std::string&>(call[0][1]) + " " + static_cast<std::string&>(call[1][1]) + " " +
                   type + " " + value);
  }
  // The order is that of the queue. The empty text for SUBMIT arrives as a single blank, hence the
  // two blanks at the end of that entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"MEQ0012345:4 SET_TEMPERATURE double 21.000000",
                                            "MEQ0012345:4 STATE boolean true", "MEQ0012345:4 SUBMIT string  ",
                                            "MEQ0012345:1 TEXT string Flur"}));

  // Without hardware nothing is sent.
  h.state.run.noHardware.store(true);
  // The statement still succeeds and queues its record; it is the sending that returns false.
  ASSERT_EQ(setText("STATE", "TRUE"), 1);
  for (CommandRecord& c : h.state.commands.takeAll())
    EXPECT_FALSE(sendDatapointWrite(h.state, {}, c, 3000, 5000));
  result = central.takeCalls();
  // The central must have answered with a list before its size of 0 can mean that no call came in.
  ASSERT_TRUE(result.valid());
  EXPECT_EQ(result.size(), 0);
}

}  // namespace
}  // namespace engine::interp::testing
