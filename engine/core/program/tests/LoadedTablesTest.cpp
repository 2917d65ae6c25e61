// The hand-written fixture, plain and scrambled, loaded into its tables.
#include <gtest/gtest.h>

#include "engine/core/program/ProgramReader.h"
#include "engine/core/program/tests/ProgramText.h"
#include "format/ProgramFileLines.h"
#include "format/TextLines.h"

namespace engine {
namespace {

// Loads one fixture along two routes and expects the same tables from both. The bool parameter
// chooses the route in SetUp: false reads the file from disk, true passes the bytes built by
// scrambledFixture to readProgramText. Both routes start from the same previous configuration and
// time argument, so a difference can only come from the way the text was read. The tests look at
// the tables through t_, which is valid as long as load_ lives. One test outside the parameterised
// set swaps a fixture line first to study links that are left out.
const std::string kFixture = std::string(ORV_SOURCE_DIR) + "/engine/core/program/tests/fixtures/wohnung.kep";

// The fixture as OVCompile writes it: every line after the header scrambled
// (the line `from` replaced by `to`).
std::string scrambledFixture(const std::string& from = {}, const std::string& to = {}) {
  std::string bytes;
  EXPECT_TRUE(format::readFileBytes(kFixture, bytes));
  if (!from.empty()) {
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos);
    // The check above does not end the function, and replace() would throw on npos, so a fixture
    // that lacks the text needs this guard.
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
  }
  format::ProgramFileWriter w(77, "@KVR317 - 5T5");
  for (const format::TextLine& l : format::splitTextLines(bytes, 2)) w.line(l.text);
  return w.bytes();
}

class LoadedTables : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    EngineConfig previous;
    // A marker that the fixture never overwrites; InterfacesModulesAndSettings looks for it to see
    // that the previous configuration was carried over.
    previous.publicHolidays = "kept";
    if (GetParam()) {
      load_ = readProgramText(scrambledFixture(), previous, 3600);
    } else {
      load_ = readProgramFile(kFixture, previous, 3600);
    }
    // A fatal failure in SetUp keeps the test body from running, so no test reaches t_ while it is
    // still null.
    ASSERT_TRUE(load_.ok()) << load_.error;
    t_ = load_.tables.get();
  }
  ProgramLoad load_;
  const ProgramTables* t_ = nullptr;
};

TEST_P(LoadedTables, VersionAndCounts) {
  EXPECT_EQ(t_->versionLine, "; 2.1 R201026  / 01.02.2026-10:00:00");
  EXPECT_TRUE(t_->formatVersion21);
  EXPECT_EQ(t_->init.variableCount, 5);
  EXPECT_EQ(t_->init.objectCount, 3);
  EXPECT_EQ(t_->init.deviceCount, 2);
  EXPECT_EQ(t_->init.firstSingleObject, 2);
  EXPECT_EQ(t_->init.sam, 2);
  EXPECT_EQ(t_->init.logLevel, 1);
  EXPECT_EQ(t_->init.psSwitch, -1);
  EXPECT_TRUE(t_->init.loggingOn);
  EXPECT_EQ(t_->pushCapacity, 3);
  // An intact file has to load without a single message.
  EXPECT_TRUE(load_.logLines.empty());
}

TEST_P(LoadedTables, Objects) {
  const ObjectRecord& light = *t_->objects[0];
  EXPECT_EQ(light.name, "LICHT");
  EXPECT_EQ(light.valueVar, t_->variables[0].get());
  EXPECT_EQ(light.description, "Licht Wohnzimmer");
  EXPECT_EQ(light.typeInfo, "Schalter;1Z:Aus;2Z:Ein;");
  EXPECT_EQ(light.kind, 'U');
  EXPECT_EQ(light.maxValue, kUnboundedMax);
  EXPECT_EQ(light.eventMask, 2);
  EXPECT_EQ(light.hdwConfirm, 2);
  EXPECT_EQ(light.roomCode, "R=Wohnen");
  EXPECT_EQ(light.statusVars, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(light.code, (std::vector<std::uint8_t>{0xB1, 0x05, 0xFF, 0x00}));
  // The stored code is one byte longer than its length: three code bytes are counted, and the 0x00
  // behind them is not.
  EXPECT_EQ(light.codeLength, 3);
  EXPECT_EQ(light.groups, (std::vector<std::string>{"Licht", "*"}));
  EXPECT_EQ(light.timeTableLines, (std::vector<std::string>{"1;127;25200;0"}));
  EXPECT_EQ(light.plans, (std::vector<std::string>{"Wohnen;Wohnen;10;20;40;20"}));
  EXPECT_EQ(light.visuForms, (std::vector<std::string>{"Wohnen;P;0;UF=0"}));
  EXPECT_EQ(light.moduleIndex, 0);

  const ObjectRecord& alarm = *t_->objects[2];
  EXPECT_EQ(alarm.kind, 'M');
  EXPECT_EQ(alarm.maxValue, 0);
  EXPECT_EQ(alarm.active, 0);
  EXPECT_EQ(alarm.description, " ");
  // Here -1 stands for "in no module", since 0 is the index of the first module, as the light
  // above shows.
  EXPECT_EQ(alarm.moduleIndex, -1);
  ASSERT_EQ(alarm.signalInfos.size(), 1u);
  // The list entry can itself be unset, so it is checked in addition to the size before it is
  // dereferenced.
  ASSERT_TRUE(alarm.signalInfos[0]);
  EXPECT_EQ(alarm.signalInfos[0]->count, 2);
  EXPECT_EQ(alarm.signalInfos[0]->values[1], 7);
  ASSERT_EQ(t_->timedObjects.size(), 1u);
  // The timed entry refers to the object in the table, so the two addresses have to be equal.
  EXPECT_EQ(t_->timedObjects[0].object, &alarm);
  EXPECT_EQ(t_->timedObjects[0].timerMask, 3);
  // The log-level object gets its switch bit.
  EXPECT_EQ(t_->objects[1]->internObj & 1, 1);
}

TEST_P(LoadedTables, VariablesAndTypes) {
  const VariableRecord& status = *t_->variables[3];
  EXPECT_EQ(status.owner, t_->objects[0].get());
  EXPECT_EQ(status.varFlags, 6);
  // Both fields come from the same "VS=" number. 6 is 4 + 2, so the bit of value 1 is clear and
  // this field is 0.
  EXPECT_EQ(status.usesOwnerTypeInfo, 0);
  EXPECT_EQ(status.decimals, 1);
  EXPECT_EQ(status.statusKey, "STATE");
  EXPECT_EQ(status.value.type, ValueType::Real);
  EXPECT_DOUBLE_EQ(status.value.real, 21.5);
  EXPECT_EQ(t_->variables[2]->value.text, "T\xFCr offen");
  EXPECT_EQ(t_->variables[1]->value.number, 2);
  EXPECT_EQ(t_->variables[4]->owner, nullptr);
  EXPECT_EQ(t_->variables[4]->value.type, ValueType::Date);
  // Only checked to be set; the exact number is left open.
  EXPECT_NE(t_->variables[4]->value.number, 0);
  ASSERT_EQ(t_->types.size(), 1u);
  EXPECT_EQ(t_->types[0].name, "Schalter");
  EXPECT_EQ(t_->types[0].text, ";1Z:Aus;2Z:Ein;MAX=2;");
  ASSERT_EQ(t_->valueKeys.size(), 2u);
  EXPECT_EQ(t_->valueKeys[1].typeLetter, 'F');
  EXPECT_EQ(t_->valueKeys[1].key, "LEVEL");
  EXPECT_EQ(t_->valueKeys[1].alias, "STUFE");
}

TEST_P(LoadedTables, Views) {
  ASSERT_EQ(t_->views.size(), 1u);
  const ViewRecord& v = t_->views[0];
  EXPECT_EQ(v.name, "Wohnen;0;0;800;600;wohnen.jpg;0");
  EXPECT_EQ(v.listValues, "1;2;3");
  EXPECT_EQ(v.listColumnWidths, "100;50");
  EXPECT_EQ(v.listHeadlines, "Name;Wert");
  EXPECT_EQ(v.listObjectCount, 2);
  ASSERT_EQ(v.listObjects.size(), 2u);
  EXPECT_EQ(v.listObjects[0].objectIndex, 0);
  // The row gives two value indexes; the row after it gives none, which is valid and leaves an
  // empty list.
  EXPECT_EQ(v.listObjects[0].valueIndexes, (std::vector<std::int32_t>{1, 4}));
  EXPECT_EQ(v.listObjects[1].objectIndex, 2);
  EXPECT_TRUE(v.listObjects[1].valueIndexes.empty());
}

TEST_P(LoadedTables, DevicesAndExtensions) {
  ASSERT_EQ(t_->devices.size(), 2u);
  const DeviceRecord& hm = *t_->devices[0];
  EXPECT_EQ(hm.owner, t_->objects[0].get());
  EXPECT_EQ(hm.address, "LEQ0123456:1");
  EXPECT_EQ(hm.valueKey, "LEVEL");
  EXPECT_EQ(hm.valueKeyParam, "0.5");
  EXPECT_EQ(hm.addressType, '4');
  EXPECT_EQ(hm.ndLevel, 1);
  EXPECT_EQ(hm.sysId, 6000);
  EXPECT_EQ(hm.busType, 2001);
  const auto* climate = std::get_if<RoomClimateRecord>(&hm.extension);
  ASSERT_NE(climate, nullptr);
  // The fields of the line "EI=1;2;3;4;5;3;0;" do not go to the members in numeric order. They
  // fill p0, p1, p6, p7, p2, linkVarA and linkVarB, so the third field, 3, is found in p6 and the
  // fifth, 5, in p2.
  EXPECT_EQ(climate->p0, 1);
  EXPECT_EQ(climate->p1, 2);
  EXPECT_EQ(climate->p6, 3);
  EXPECT_EQ(climate->p7, 4);
  EXPECT_EQ(climate->p2, 5);
  EXPECT_EQ(climate->linkVarA, 3);
  EXPECT_EQ(climate->linkVarB, 0);
  // Variable 3 is the one linkVarA names. Its number reads 1 while VariablesAndTypes finds 21.5 in
  // its real field: the record keeps the two apart, and loading the one must not disturb the
  // other.
  EXPECT_EQ(t_->variables[3]->value.number, 1);
  ASSERT_TRUE(hm.ehRecord);
  EXPECT_EQ(hm.ehRecord->e0, 9);
  EXPECT_EQ(hm.ehRecord->e1, 7);
  EXPECT_EQ(hm.ehRecord->e2, 8);
  EXPECT_EQ(hm.ehRecord->e3, 6);
  EXPECT_EQ(t_->objects[0]->ehPresent, 1);

  const DeviceRecord& fs = *t_->devices[1];
  EXPECT_EQ(fs.stateCount, 2);
  EXPECT_EQ(fs.stateTexts[1], "an");
  EXPECT_EQ(fs.interfaceIndex, 1);
  EXPECT_DOUBLE_EQ(t_->objects[1]->allValue, 1.0);  // DevId 2765
}

// A thermostat whose module names fewer variables than its record links:
// the links left out name no variable (variable 0 would get the set point a
// client sends, and a manual mode's end would send variable 0's value).
TEST(LoadedTablesLinks, AThermostatsLinksLeftOutNameNoVariable) {
  // The shortened line covers both ways to leave a link out: its second field is empty, and the
  // fields after the third are absent. Both have to give -1, while 1 and 3 still reach p0 and p6.
  // The replaced text must match the fixture exactly, or scrambledFixture reports a failure.
  ProgramLoad load = readProgramText(scrambledFixture("EI=1;2;3;4;5;3;0;", "EI=1;;3;"), EngineConfig{}, 3600);
  ASSERT_TRUE(load.ok()) << load.error;
  const auto* climate = std::get_if<RoomClimateRecord>(&load.tables->devices[0]->extension);
  ASSERT_NE(climate, nullptr);
  EXPECT_EQ(climate->p0, 1);
  EXPECT_EQ(climate->p1, -1);
  EXPECT_EQ(climate->p6, 3);
  EXPECT_EQ(climate->p7, -1);
  EXPECT_EQ(climate->p2, -1);
  EXPECT_EQ(climate->linkVarA, -1);
  EXPECT_EQ(climate->linkVarB, -1);
}

TEST_P(LoadedTables, InterfacesModulesAndSettings) {
  ASSERT_EQ(t_->interfaces.size(), 2u);
  EXPECT_EQ(t_->interfaces[0]->name, "CCU-Haus");
  EXPECT_EQ(t_->interfaces[0]->ifType, 10);
  EXPECT_EQ(t_->interfaces[0]->port, 2001);
  EXPECT_FALSE(t_->interfaces[0]->deviceText);
  EXPECT_EQ(t_->interfaces[1]->deviceText, "LAN");
  // Two interfaces are loaded, but only one of them counts as a central.
  EXPECT_EQ(t_->settings.centralCount, 1);
  EXPECT_EQ(t_->settings.fhzAddress, "192.168.1.77");
  ASSERT_EQ(t_->modules.size(), 1u);
  const TModule& m = t_->modules[0];
  EXPECT_EQ(m.name, "Aktor");
  EXPECT_EQ(m.moduleId, 1001);
  EXPECT_EQ(m.channelCount, 2);
  // These two objects are the module's side of the link; Objects checks the way back, where object
  // 0 names module 0 and object 2 names none.
  EXPECT_EQ(m.channelObjects, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(m.ipPort, "2001");
  EXPECT_EQ(t_->psiLines.size(), 1u);
  EXPECT_EQ(t_->macroTimeLines, (std::vector<std::string>{"127;90001;#2"}));
  EXPECT_EQ(t_->settings.users, (std::vector<std::string>{"Anna;geheim;Wohnen:1&"}));
  EXPECT_TRUE(t_->settings.noHomeMatic);
  EXPECT_EQ(t_->settings.sunsetLatest, 79200);

  const EngineConfig& c = load_.config;
  EXPECT_EQ(c.centralAddress, "192.168.1.10");
  EXPECT_EQ(c.ownAddress, "127.0.0.1");
  EXPECT_EQ(c.ownPort, 0);
  EXPECT_EQ(c.historyFolder, "hist/");
  EXPECT_EQ(c.alarmObjectName, "ALARM");
  EXPECT_EQ(c.limitStart, 600);
  EXPECT_EQ(c.publicHolidays, "kept");  // texts the file does not set stay
  EXPECT_DOUBLE_EQ(c.sunPositionA, 8.5);
  EXPECT_DOUBLE_EQ(c.sunPositionB, 49.25);
  EXPECT_EQ(c.sunriseCorrection, 10);
  EXPECT_EQ(c.mail.server, "smtp.example.org");
  EXPECT_EQ(c.mail.sender, "haus@example.org");
  EXPECT_EQ(c.mail.port, 25);
  EXPECT_FALSE(c.mail.authenticate);
}

// The lambda turns the parameter into the suffix of the test name, so that a failure shows at once
// which route broke.
INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, LoadedTables, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Scrambled" : "Plain"; });

}  // namespace
}  // namespace engine
