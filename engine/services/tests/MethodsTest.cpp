// The server methods on a small house: the frame, the query answers and
// what the value-setting methods change.
#include <gtest/gtest.h>

#include "engine/services/tests/ServicesFixture.h"
#include "xmlrpc/XmlRpcException.h"

namespace engine::services {
namespace {

using testing::params;
using XmlRpc::XmlRpcValue;

// Each test gets a fresh house from SetUp. The assignment lists are read back right after the
// call, while the tests of queued events call h.drain() before they look at the result.
class MethodsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lamp = h.addObject("LAMP", ValueRecord::list(1));
    h.obj(lamp).typeInfo = "LAMP;1Z:off;2Z:on;";
    // The value takes its list entries from the object's typeInfo. The entries there are numbered
    // from 1 but the stored index counts from 0, so the lamp's value 1 reads as "on", the entry
    // marked 2Z.
    h.valueOf(lamp).usesOwnerTypeInfo = 1;
    h.obj(lamp).device = std::make_unique<DeviceRecord>();
    h.obj(lamp).device->address = "ABC0001:1";
    // The table gets the bare pointer while the object's unique_ptr stays the owner. Replacing the
    // lamp's device record later would leave this entry dangling.
    h.tables.devices.push_back(h.obj(lamp).device.get());
    note = h.addObject("NOTE", ValueRecord::textValue(""));
    // Leaves NOTE with no text at all rather than an empty one; the queries still have to answer
    // it as "".
    h.valueOf(note).value.text.reset();
    temp = h.addObject("TEMP", ValueRecord::realValue(21.5));
    h.valueOf(temp).decimals = 1;
    oil = h.addVariable("\xD6L", ValueRecord::integer(3));
    kitchen = h.addObject("KITCHEN", ValueRecord::integer(0));
    h.obj(kitchen).location = "KITCHEN";
    h.valueOf(kitchen).usesOwnerTypeInfo = 1;
    // A list variable of a type whose entries are numbers.
    h.tables.types.push_back({"NUMS", ";1Z:9;2Z:7;"});
    numbers = h.addVariable("NUMS", ValueRecord::list(0));
    // Position of NUMS in tables.types, so it has to be the first type there.
    h.var(numbers).typeIndex = 0;
    blinds = h.addObject("BLINDS", ValueRecord::integer(0));
    h.obj(blinds).devCode = 1301;
    slats = h.addVariable("BLINDS.SLATS", ValueRecord::integer(0), blinds);
    h.obj(blinds).statusVars = {slats};
    // Has to match the length of statusVars. The slats are the blinds' first status variable,
    // which takes the second number of a value such as "35%80".
    h.obj(blinds).statusVarCount = 1;
    h.state.config.versionText = "3;Haus;01.02.2026 / 09:00:00;0;4.1";
    h.run();
  }
  std::string text(const XmlRpcValue& v) { return static_cast<const std::string&>(v[0]); }
  int number(const XmlRpcValue& v) { return static_cast<const int&>(v[0]); }
  std::string valueName(std::int32_t object) { return h.valueOf(object).name; }

  testing::ServicesHouse h;
  std::int32_t lamp = -1, note = -1, temp = -1, oil = -1, kitchen = -1, numbers = -1, blinds = -1, slats = -1;
};

TEST_F(MethodsTest, QueriesAnswerTheirTexts) {
  const std::string lampIdx = std::to_string(h.valueIndex(lamp));
  const std::string tempIdx = std::to_string(h.valueIndex(temp));
  // The integer before the names picks the form: 3 gives the lamp's number with its entries, 1
  // gives the entry's text. Given as the string "1" it yields an empty answer. Unknown names,
  // empty items and indices out of range are left out without an error. getvarbyidx takes the
  // index of the value variable, getvarvali that of the object.
  struct Case {
    const char* method;
    XmlRpcValue params;
    std::string answer;
  } cases[] = {
      {"getvarbyname", params(3, "LAMP"), "LAMP=1[off&on&]"},
      {"getvarbyname", params(1, "LAMP"), "LAMP=on"},
      {"getvarbyname", params(0, "NOTE;NIX;TEMP"), "NOTE=\"\";TEMP=21,5"},
      {"getvarbyname", params(1, "!VERSION"), "3;Haus;01.02.2026 / 09:00:00;0;4.1"},
      {"getvarbyname", params("1", "LAMP"), ""},
      {"getvarbyidx", params(0, lampIdx + ";;" + tempIdx), lampIdx + "=on"},
      {"getvarbyidx", params(0, "-1;999"), ""},
      {"getvarvali", params(lamp), "1"},
      {"getvarvali", params(temp), "21,5"},
      {"getvarvali", params(-1), ""},
      {"getvarvali", params(1 << 30), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(text(h.call(c.method, c.params)), c.answer) << c.method;

  EXPECT_EQ(number(h.call("getvaridx", params("LAMP"))), h.valueIndex(lamp));
  // A value is found by its object's name alone or by object and value name together.
  EXPECT_EQ(number(h.call("getvaridx", params("LAMP.LAMP"))), h.valueIndex(lamp));
  EXPECT_EQ(number(h.call("getvaridx", params(7))), -1);
  EXPECT_EQ(number(h.call("getobjidx", params("TEMP"))), temp);
  // A parameter of the wrong type is handled differently by each method: getvaridx answers -1,
  // getobjidx gives no value, and getvarvali throws.
  EXPECT_FALSE(h.call("getobjidx", params(7)).valid());
  EXPECT_THROW(h.call("getvarvali", params("x")), XmlRpc::XmlRpcException);
  EXPECT_FALSE(h.call("getcfgval", params("OTHER")).valid());
}

TEST_F(MethodsTest, VariableListEscapesAndOwnerParts) {
  const XmlRpcValue escaped = h.call("createvarlist", params("#"));
  EXPECT_EQ(static_cast<const int&>(escaped[0]), 3);
  const std::string list = static_cast<const std::string&>(escaped[1]);
  // The umlaut byte D6 goes out as "$O", so the variable's name arrives as "$OL".
  EXPECT_NE(list.find(std::to_string(oil) + ";$OL;2;0;3;;&"), std::string::npos) << list;
  // An object with a location has it in brackets behind the name; the lamp below has none and
  // shows its list entries instead.
  EXPECT_NE(list.find(std::to_string(h.valueIndex(kitchen)) + ";KITCHEN.KITCHEN(KITCHEN);2;0;3;;&"),
            std::string::npos)
      << list;
  EXPECT_NE(list.find("LAMP.LAMP;2;0;2;[off;on;];&"), std::string::npos) << list;
  EXPECT_EQ(number(h.call("createvarlist", params("/tmp/liste.txt"))), 0);
}

TEST_F(MethodsTest, SetterAnswersAndWhatTheyQueue) {
  // Every call here must leave nothing behind, whatever it answers. An unknown name, a macro index
  // past the last and a 49-character key give -1, while an empty value gives no answer value at
  // all.
  struct Case {
    const char* method;
    XmlRpcValue params;
    int answer;  // 99: no answer value
  } cases[] = {
      {"setobjvalidx", params(19, lamp, "1"), -9},
      {"setobjvalidx", params(12, lamp, "1"), 0},
      {"setobjvalidx", params(5, lamp, ""), 99},
      {"setobjvalname", params(5, "NIX", "1", ""), -1},
      {"setobjvalname", params(5, "LAMP", "", ""), 99},
      {"setobjvalname", params(5, "LAMP", "1", std::string(49, 'K')), -1},
      {"startmacroidx", params(h.macro + 1), -1},
      {"startmacroidx", params("NIX"), -1},
      {"startmacroidx", params(1.5), 0},
      {"setvarbyname", params(5), 0},
      {"setvarbyidx", params(5), 0},
  };
  for (const Case& c : cases) {
    const XmlRpcValue r = h.call(c.method, c.params);
    if (c.answer == 99)
      EXPECT_FALSE(r.valid()) << c.method;
    else
      EXPECT_EQ(number(r), c.answer) << c.method;
  }
  h.drain();
  EXPECT_EQ(h.standIn, nullptr);
  EXPECT_TRUE(h.state.events.takeAll().empty());
  // The run list keeps its entries through a drain, so a macro started by mistake would still show
  // up here.
  EXPECT_TRUE(h.state.runList.takeAll().empty());
}

TEST_F(MethodsTest, AssignmentListsStopAtTheFirstUnknownName) {
  // The items are applied from left to right and not rolled back: TEMP keeps its new 19.5, NIX
  // ends the list, and LAMP behind it is never reached.
  EXPECT_EQ(number(h.call("setvarbyname", params("TEMP=19,5;NIX=1;LAMP=0"))), -2);
  EXPECT_EQ(h.valueOf(temp).value.real, 19.5);
  EXPECT_EQ(h.valueOf(lamp).value.number, 1);
  // Quotes do not protect the separator: the item ends at the ";".
  EXPECT_EQ(number(h.call("setvarbyname", params("NOTE=\"a;b\""))), -2);
  EXPECT_NE(h.valueOf(note).value.text.value_or(""), "a;b");
  // A quoted value is a text (the entry named 7), a bare one the list index.
  const std::string n = std::to_string(numbers);
  // In ";1Z:9;2Z:7;" the entry named 7 is the second, so the stored index becomes 1.
  EXPECT_EQ(number(h.call("setvarbyidx", params(n + "=\"7\""))), 1);
  EXPECT_EQ(h.var(numbers).value.number, 1);
  // By index, unknown targets do not turn the answer negative as an unknown name does; the valid
  // first item still sets 0.
  EXPECT_EQ(number(h.call("setvarbyidx", params(n + "=0;999=1;-1=1"))), 1);
  EXPECT_EQ(h.var(numbers).value.number, 0);
}

TEST_F(MethodsTest, MacrosStartByNameAndByIndex) {
  // Success is 0 by name but 1 by index, so the two forms cannot share one check.
  EXPECT_EQ(number(h.call("startmacroidx", params("LAMP"))), 0);
  EXPECT_EQ(number(h.call("startmacroidx", params(temp))), 1);
  h.drain();
  EXPECT_EQ(h.state.runList.takeAll(), (std::vector<std::int32_t>{lamp, temp}));
}

TEST_F(MethodsTest, ClientEventsReachTheirObjects) {
  // The part before the "%" goes to the object, the part after it to its first status variable: 35
  // for the blinds, 80 for the slats.
  EXPECT_EQ(number(h.call("setobjvalidx", params(5, blinds, "35%80"))), 1);
  EXPECT_EQ(number(h.call("setobjvalidx", params(5, -7, "1"))), 1);  // skipped by the execution thread
  EXPECT_EQ(number(h.call("setobjvalname", params(6, "TEMP", "18,5", ""))), 1);
  EXPECT_EQ(number(h.call("newhdwmsg", params(0, 5, lamp, "X", 0))), 1);
  // A value of no usable type carries nothing over from the event before.
  EXPECT_EQ(number(h.call("newhdwmsg", params(0, 5, temp, "X", XmlRpcValue(true)))), 1);
  h.drain();
  EXPECT_EQ(h.valueOf(blinds).value.number, 35);
  EXPECT_EQ(h.var(slats).value.number, 80);
  // Still the 18,5 from setobjvalname. Had the boolean message kept the value of the one before
  // it, this would be 0.
  EXPECT_EQ(h.valueOf(temp).value.real, 18.5);
  EXPECT_EQ(h.obj(temp).lastChangeSource, 2);  // kind 6 stored as a device value
  EXPECT_EQ(h.valueOf(lamp).value.number, 0);
}

TEST_F(MethodsTest, CommunicationErrorMarksTheDevice) {
  EXPECT_EQ(number(h.call("newhdwmsg", params(0, 5, lamp, "COMERR", 0))), 1);
  // An unknown object is accepted with 1 here as well, and the drain has to get past it.
  EXPECT_EQ(number(h.call("newhdwmsg", params(0, 5, -3, "COMERR", 0))), 1);
  h.drain();
  // Only this bit is compared, so other error flags may be set or not.
  EXPECT_EQ(h.obj(lamp).device->errorFlags & 2, 2);
  // A value from a client clears the mark again.
  h.run();
  EXPECT_EQ(number(h.call("setobjvalidx", params(5, lamp, "1"))), 1);
  h.drain();
  EXPECT_EQ(h.obj(lamp).device->errorFlags & 2, 0);
}

}  // namespace
}  // namespace engine::services

namespace engine::services {
namespace {

// The alarm goes to the mail queue under its line as subject; the alarm
// object takes the line and the message and runs its macro.
TEST(NotifyAlert, QueuesTheAlarmMailAndSetsTheAlarmObject) {
  testing::ServicesHouse h;
  const std::int32_t alarm = h.addObject("ALARM", ValueRecord::textValue(""), 'M');
  h.state.config.alarmMailAddress = "alarm@example.org";
  // The alarm object is found through this index, not by its name.
  h.state.alarmObjectIndex.store(alarm);
  h.run();
  const XmlRpc::XmlRpcValue answer = h.call("NotifyAlert", testing::params(3, 12, "Window", "open"));
  EXPECT_EQ(static_cast<const int&>(answer[0]), 1);
  h.drain();
  // takeAll also empties the queue, which lets the second half check that its own call added no
  // mail.
  const auto jobs = h.state.mailQueue.takeAll();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].recipients, "alarm@example.org");
  // The first three parameters joined by " / " form the subject. The object's text has the message
  // appended in the same way.
  EXPECT_EQ(jobs[0].subject, "3 / 12 / Window");
  EXPECT_EQ(jobs[0].body, "open");
  EXPECT_EQ(h.valueOf(alarm).value.text, "3 / 12 / Window / open");
  EXPECT_EQ(h.state.runList.takeAll(), std::vector<std::int32_t>{alarm});

  // Without an alarm address the mail is off; the object is set all the same.
  h.state.config.alarmMailAddress.clear();
  // The address is changed between the drain and this new run, not while calls are being worked
  // on.
  h.run();
  const XmlRpc::XmlRpcValue off = h.call("NotifyAlert", testing::params(1, 2, "T\xFCr", "zu"));
  // -100 reports only that no mail was sent; the object's text below changes even so.
  EXPECT_EQ(static_cast<const int&>(off[0]), -100);
  h.drain();
  EXPECT_TRUE(h.state.mailQueue.empty());
  EXPECT_EQ(h.valueOf(alarm).value.text, "1 / 2 / T\xFCr / zu");
}

}  // namespace
}  // namespace engine::services
