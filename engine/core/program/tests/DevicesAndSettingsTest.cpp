// Device blocks, interface and module lines, and the settings sections.
#include <gtest/gtest.h>

#include "engine/core/program/tests/ProgramText.h"

namespace engine {
namespace {

using testing::load;

// Builds small program files in memory and checks how device blocks, interface and module lines
// and settings are converted, cut short or dropped. deviceFile supplies the frame of one object
// with one device, so that a test states only the device code, the device lines and the number of
// variables. loadOk loads such lines and reports the reader's error if they are refused. The
// returned ProgramLoad holds the tables, so each test keeps it in a local while it uses references
// into them.
ProgramLoad loadOk(const std::vector<std::string>& lines) {
  ProgramLoad l = load(lines);
  EXPECT_TRUE(l.ok()) << l.error;
  return l;
}

// One object with a device; devCode and device lines as given.
std::vector<std::string> deviceFile(const std::string& devCode, const std::vector<std::string>& dev,
                                    int vars = 0) {
  std::vector<std::string> lines{"@INIT", "VARCNT=" + std::to_string(vars), "OBJCNT=1", "DEVCNT=1"};
  for (int i = 0; i < vars; ++i) lines.push_back("@VAR=" + std::to_string(i));
  // The device code belongs to the object's own lines, so it has to stand before "&DEV"; what
  // follows that line goes to the device.
  lines.insert(lines.end(), {"@OBJECT=0", "DC=" + devCode, "&DEV"});
  lines.insert(lines.end(), dev.begin(), dev.end());
  return lines;
}

TEST(DeviceLines, StatesAndValueKeys) {
  ProgramLoad l = loadOk(deviceFile("0", {"DS=17&a&b", "VK=LEVEL"}));
  const DeviceRecord& d = *l.tables->devices[0];
  // A count of 17 is not taken over, and the two texts behind it are dropped with it.
  EXPECT_EQ(d.stateCount, 0);
  EXPECT_TRUE(d.stateTexts.empty());
  EXPECT_EQ(d.valueKey, "LEVEL");
  EXPECT_FALSE(d.valueKeyParam);
  ProgramLoad m = loadOk(deviceFile("0", {"DS=3&kurz&&viel zu langer Text"}));
  const DeviceRecord& e = *m.tables->devices[0];
  // The count of 3 stays although just one text is stored: the empty second and the overlong third
  // leave their places unset, so the positions of the texts do not shift.
  EXPECT_EQ(e.stateCount, 3);
  EXPECT_EQ(e.stateTexts[0], "kurz");
  EXPECT_FALSE(e.stateTexts[1]);
  EXPECT_FALSE(e.stateTexts[2]);
}

TEST(DeviceLines, ExtensionRecordsByDeviceCode) {
  // Two variables make 0 and 1 the valid indexes. Of the four fields 0, -2, empty and 9, only the
  // first names a variable; the other three become -1.
  ProgramLoad counter = loadOk(deviceFile("55", {"EI=0;-2;;9;", "ID1=7", "EH=1;2;3;4"}, 2));
  const auto* mc = std::get_if<MeterCounterRecord>(&counter.tables->devices[0]->extension);
  ASSERT_NE(mc, nullptr);
  EXPECT_EQ(mc->varA, 0);
  EXPECT_EQ(mc->varB, -1);  // negative
  EXPECT_EQ(mc->varC, -1);  // empty
  EXPECT_EQ(mc->varD, -1);  // outside the table
  EXPECT_EQ(mc->id1, 7);
  EXPECT_FALSE(counter.tables->devices[0]->ehRecord);  // no "EH=" for code 55
  ASSERT_EQ(counter.tables->meterSchedule.size(), 1u);
  EXPECT_EQ(counter.tables->meterSchedule[0].kind, 55);

  ProgramLoad period = loadOk(deviceFile("71", {"DI=6901", "EI=0;;;;;;1;"}, 2));
  const auto* pa = std::get_if<MeterPeriodRecordA>(&period.tables->devices[0]->extension);
  ASSERT_NE(pa, nullptr);
  // The seventh field of "0;;;;;;1;" is the 1, which lands in v[6]; the empty fields between still
  // count as positions.
  EXPECT_EQ(pa->v[6], 1);
  // The number matches the last argument that load() passes to readProgramText, so a change to
  // that helper has to be followed here.
  EXPECT_EQ(period.tables->variables[1]->value.number, 3600);  // seconds of the day

  // Two lines carry text that looks like another key. "AD=x" inside the "EI=" line must not
  // replace the address HZ1, and "MD=X" behind the semicolon must neither become part of the value
  // key nor set the method.
  ProgramLoad linked = loadOk(deviceFile("10010", {"AD=HZ1", "EI=1;AD=x;;;", "VK=SET;MD=X"}));
  EXPECT_EQ(linked.tables->devices[0]->address, "HZ1");
  EXPECT_EQ(linked.tables->devices[0]->valueKey, "SET");
  EXPECT_FALSE(linked.tables->devices[0]->method);

  ProgramLoad fs = loadOk(deviceFile("1300", {"SY=2000"}));
  EXPECT_TRUE(std::holds_alternative<CommandWorkRecord>(fs.tables->devices[0]->extension));
  // The same device code as above with another "SY=" value: no extension is made, even though an
  // "EI=" line is present.
  ProgramLoad plain = loadOk(deviceFile("1300", {"SY=6000", "EI=1;2"}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(plain.tables->devices[0]->extension));
}

TEST(DeviceLines, ARainGaugeBehindTheFhzKeepsItsCountsWithTheAmountPerCount) {
  // Written out in full because "AV=" has to stand among the object's lines before "&DEV", where
  // deviceFile has no place for it.
  ProgramLoad rain = loadOk({"@INIT", "OBJCNT=1", "DEVCNT=1", "@OBJECT=0", "DC=0", "AV=0,295", "&DEV",
                             "VK=RAIN_COUNTER", "SY=2000"});
  const auto* r = std::get_if<RainGaugeRecord>(&rain.tables->devices[0]->extension);
  ASSERT_NE(r, nullptr);
  // "0,295" is read with a decimal comma and kept as a whole number of thousandths: 0.295 * 1000 =
  // 295.
  EXPECT_EQ(r->amountPerCount, 295);
  EXPECT_EQ(r->lastCount, -1.0);
  ProgramLoad other = loadOk(deviceFile("0", {"VK=RAIN_COUNTER", "SY=6000"}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(other.tables->devices[0]->extension));
}

TEST(DeviceLines, TheTwentyFirstMeterIsNotScheduled) {
  std::vector<std::string> lines{"@INIT", "OBJCNT=21", "DEVCNT=21"};
  // All 21 devices have code 55, so each gets a counter record, but the schedule stops at 20
  // entries. The surplus one is left out of the schedule without the file being refused.
  for (int i = 0; i < 21; ++i)
    lines.insert(lines.end(), {"@OBJECT=" + std::to_string(i), "DC=55", "&DEV", "EI=1;"});
  ProgramLoad l = loadOk(lines);
  EXPECT_EQ(l.tables->meterSchedule.size(), 20u);
  EXPECT_TRUE(std::holds_alternative<MeterCounterRecord>(l.tables->devices[20]->extension));
}

TEST(InterfaceLines, CentralsAndFhzAddress) {
  // A count of 3 allows the indexes 0 to 2, so the line for index 3 is dropped without an error.
  // The last line uses index 1 again with another type and overlong texts.
  ProgramLoad l = loadOk({"@CONFIG", "HIC=3", "HIF=0;CCU;10;ccu;2001;6000;", "HIF=1;FHZ;2000;1.2.3.4;1;2000;",
                          "HIF=2;FHZ2;2000;10.0.0.20;1;2000;", "HIF=3;X;10;h;1;1;",
                          "HIF=1;" + std::string(40, 'n') + ";600;" + std::string(40, 'a') + ";1;1;"});
  const ProgramTables& t = *l.tables;
  EXPECT_EQ(t.settings.centralCount, 1);  // index 3 dropped, index 1 replaced
  // The address comes from index 2, the later of the two lines with type 2000; the replacement of
  // index 1, with type 600, does not change it.
  EXPECT_EQ(t.settings.fhzAddress, "10.0.0.20");
  EXPECT_EQ(t.interfaces[1]->hostAddress.size(), 31u);
}

TEST(ModuleLines, ChannelsAndCutValues) {
  std::vector<std::string> lines{"@INIT", "OBJCNT=15", "MODCNT=1"};
  for (int i = 0; i < 15; ++i) lines.push_back("@OBJECT=" + std::to_string(i));
  // Several values are longer than their fields and are cut, not refused: the id to 8 digits, the
  // address to 16 characters, the port to 5 and the kind name to 32.
  lines.insert(lines.end(), {"@MOD=M", "MSY=1234567890", "MDC=3", "MOB=12;;14", "IPA=192.168.100.200:8080",
                             "IPP=123456", "MKN=" + std::string(40, 'k')});
  ProgramLoad l = loadOk(lines);
  const TModule& m = l.tables->modules.at(0);
  EXPECT_EQ(m.sysId, 12345678);
  // Three channels are declared, but the list "12;;14" ends at its empty field. One channel
  // remains, and object 14 is never linked to the module.
  EXPECT_EQ(m.channelCount, 1);
  EXPECT_EQ(m.channelObjects, (std::vector<std::int32_t>{12}));
  EXPECT_EQ(m.ipAddress, "192.168.100.200:");
  EXPECT_EQ(m.ipPort, "12345");
  EXPECT_EQ(m.kindName.size(), 32u);
  EXPECT_EQ(l.tables->objects[12]->moduleIndex, 0);
  EXPECT_EQ(l.tables->objects[14]->moduleIndex, -1);
}

TEST(ConfigLines, ConversionsAndDefaults) {
  ProgramLoad l =
      loadOk({"@CONFIG", "SAVEVAL=2", "HEATPR=0,5/1;0,2/0,3", "CCMANTD=30", "PFHIST=" + std::string(300, 'h'),
              "SQLADDR=" + std::string(40, '1'), "ALARMOBJ=T\xFCr", "USRCNT=0", "User=ignored", "@INIT",
              "SYSLOG=2", "@CDATB", "SMS=before-gate", "&MD", "US=u", "SMA=1", "&END", "PW=after-gate"});
  const EngineConfig& c = l.config;
  EXPECT_FALSE(c.saveValuesOn);
  // Semicolons separate the profiles and a slash the two numbers of each, with decimal commas:
  // "0,5/1" gives 0.5 and 1.0. Profiles that the line does not reach read 0.
  EXPECT_DOUBLE_EQ(c.heatingProfiles[0].first, 0.5);
  EXPECT_DOUBLE_EQ(c.heatingProfiles[0].second, 1.0);
  EXPECT_DOUBLE_EQ(c.heatingProfiles[1].first, 0.2);
  EXPECT_DOUBLE_EQ(c.heatingProfiles[1].second, 0.3);
  EXPECT_DOUBLE_EQ(c.heatingProfiles[6].second, 0.0);
  // The file gives minutes and the configuration holds seconds: 30 * 60 = 1800.
  EXPECT_EQ(c.manualModeSeconds, 1800);
  EXPECT_EQ(c.historyFolder.size(), 254u);
  EXPECT_EQ(c.historyServerAddress.size(), 31u);
  // The name is turned to upper case in its single-byte form, umlaut included: byte FC becomes DC.
  EXPECT_EQ(c.alarmObjectName, "T\xDCR");
  EXPECT_TRUE(l.tables->settings.users.empty());
  EXPECT_FALSE(l.tables->init.loggingOn);
  // Mail lines count only between "&MD" and "&END", so the server set before the block and the
  // password after it both stay empty, while the login inside is taken.
  EXPECT_EQ(c.mail.server, "");
  EXPECT_EQ(c.mail.login, "u");
  EXPECT_EQ(c.mail.password, "");
  EXPECT_EQ(c.mail.port, 25);
  EXPECT_TRUE(c.mail.authenticate);
  // No "@SUN": the engine's own position.
  EXPECT_DOUBLE_EQ(c.sunPositionA, 10.0);
  EXPECT_DOUBLE_EQ(c.sunPositionB, 50.0);
  EXPECT_EQ(c.limitStart, 900);
}

TEST(ConfigLines, ARestartStartsFromTheDefaultsAgain) {
  EngineConfig previous;
  previous.saveValuesOn = true;
  previous.limitStart = 5;
  previous.mail.server = "old";
  previous.historyFolder = "old/";
  // The file sets nothing but a version, so each value checked below shows whether the previous
  // configuration was reset or carried over. Only the history folder survives.
  const ProgramLoad l = readProgramText(testing::programText({"@CONFIG", "VER=x"}), previous, 0);
  ASSERT_TRUE(l.ok()) << l.error;
  EXPECT_FALSE(l.config.saveValuesOn);
  EXPECT_EQ(l.config.limitStart, 900);
  EXPECT_EQ(l.config.mail.server, "");
  EXPECT_EQ(l.config.historyFolder, "old/");
}

}  // namespace
}  // namespace engine
