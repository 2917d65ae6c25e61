// Definition lines applied to imported channels and to catalogue modules.
#include <gtest/gtest.h>

#include "configurator/hardware/core/DefinitionLines.h"
#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/hardware/core/tests/CatalogFixture.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using platform::testing::ScriptedPort;

// Fields 3 to 16 of a channel, "," separated.
const char* const kTemp = "N,2,1,(-40/80),151,51,151,0,TEMP,TEMPERATURE,0,2001,Temperatur,0";
// The "x" in the range field stands where kTemp has "(-40/80)", so this line carries no limits.
const char* const kSwitch = "U,1,0,x,2,1,2,0,SWITCH,STATE,0,2001,SWITCHSMALL,0";
const char* const kKey = "U,2,0,x,1,12,2,0,BUTTON,PRESS,1,2001,,1";

// An "ALL" line separates its fields by ";" throughout, while a block inside a segment uses ","
// because ";" already stands between the segments. This helper brings a block into the form of an
// "ALL" line.
std::string semi(std::string s) {
  for (char& c : s)
    if (c == ',') c = ';';
  return s;
}

class Definitions : public ::testing::Test {
 protected:
  // The port is set as the prompt first, so that errors and questions are recorded for the tests.
  // ProgramFolder has to point to the temporary folder, since the builder reads its definition
  // file from there.
  void SetUp() override {
    p.setPrompt(&port);
    model::LoadBuiltInTypes(p);
    p.ProgramFolder = folder.path();
    writeLines();
  }
  // The argument replaces the 6100 line alone and the others are written again unchanged. A test
  // may pass a line with a different id, and 6100 is then absent from the list.
  void writeLines(const std::string& first = "6100;ALL;" + semi(kTemp)) {
    folder.list(
        "DEV6000.KVR",
        {"// Testzeilen", first, "6110;ALL;" + semi(kKey),
         std::string("6200;V;[<I>,") + kKey + "];[<O>," + kSwitch + "]",
         std::string("6300;Y;[<1>&X:OKI}];[<2>&") + kKey + "];{<O>&" + kSwitch + "};{<K>&" + kKey + "}",
         std::string("6400;3S;[<1>,") + kSwitch + "];[<17>,U,2,0,x,1,12,2,0,BUTTON,PRESS,0,2001,,0]",
         std::string("6500;2A;[<1>,") + kTemp + "];[<2>," + kSwitch + "]",
         std::string("6600;2X;[<1#0>,") + kTemp + "];[<1#1>," + kKey + "]",
         "6700;ALL;U;2;0;x;0;201;0;0;;COUNT;0;2001;;0", "6710;ALL;S;1;0;x;0;1010;0;0;TEXT;SUB;0;2001;;0",
         "6720;ALL;N;1;0;(0/100);0;1301;30;0;;LEVEL;0;2001;;0",
         "6730;ALL;N;1;1;(6/30);0;10010;0;0;;TEMP;0;2001;;0",
         "6740;ALL;N;1;1;(6/30);0;10016;0;0;;TEMP;0;2001;;0",
         "6750;ALL;N;2;1;(0/9999);0;55;155;0;;RAIN_COUNTER;0;2001;;0",
         "6760;ALL;N;2;0;(x/5);0;0;0;0;;V;0;2001;;0", "6770;ALL;N;2;0;(5/x);0;0;0;0;;V;0;2001;;0",
         "6780;ALL;N;2;0;;0;0;0;0;;V;0;2001;;0"});
  }
  // The module is stored under "M", its id, "_" and its address, for example "M6300_Y1", which is
  // how later checks find it.
  model::TPSModul* imported(int id, const std::string& address, const std::vector<std::string>& channels) {
    return testing::addImportedModule(p, id, address, channels);
  }
  // Builds the central's description of one channel. For a "V" line direction 1 selects the <I>
  // segment and direction 2, the default, selects <O>.
  static std::string record(const std::string& address, int direction = 2) {
    return "[ADDRESS:\"" + address + "\",DIRECTION:" + std::to_string(direction) + ",FLAGS:1]";
  }
  // A channel is split between the device and the object it points to. Some values, such as HdwTyp
  // and DevCode, are kept on both sides, so tests read them through both helpers.
  model::TPSObj& obj(model::TPSModul* m, std::size_t i = 0) { return *m->DeviceList[i]->ObjP; }
  model::TDevice& dev(model::TPSModul* m, std::size_t i = 0) { return *m->DeviceList[i]; }

  testing::ProgramFolder folder;
  ScriptedPort port;
  model::Project p;
  // The builder works on p and p uses port, so this order of declaration keeps each of them alive
  // until its user is gone.
  ModuleBuilder b{p};
};

// Follows one line from text to fields: "(-40/80)" becomes minVal -40 and maxVal 80, and 151, 51,
// 151 become HdwKind, DevCode and ValCode. LastDevice then holds 6100, which lets the next channel
// of this id reuse the line.
TEST_F(Definitions, FreshImportChannelTakesTheRangeLine) {
  model::TPSModul* m = imported(6100, "NEQ1", {"1"});
  b.ApplyCentChannelDef(record("NEQ1:1"), "10.0.0.1");
  const model::TDevice& d = dev(m);
  const model::TPSObj& o = obj(m);
  EXPECT_EQ(d.CreateSource, 'O');
  EXPECT_EQ(o.ObjArt, 'N');
  EXPECT_EQ(d.HdwTyp, 2);
  EXPECT_EQ(o.HdwTyp, 2);
  EXPECT_EQ(o.Format, 1);
  EXPECT_EQ(o.minVal, -40);
  EXPECT_EQ(o.maxVal, 80);
  EXPECT_EQ(o.HdwKind, 151);
  EXPECT_EQ(d.DevCode, 51);
  EXPECT_EQ(o.DevCode, 51);
  EXPECT_EQ(o.ValCode, 151);
  EXPECT_EQ(d.TypeCode, "TEMP");
  EXPECT_EQ(d.ValueType, "TEMPERATURE");
  EXPECT_EQ(d.BusTyp, 2001);
  EXPECT_EQ(d.ValueName, "Temperatur");
  EXPECT_EQ(o.ObjTyp, "Zahl");
  EXPECT_EQ(o.StartVal, "0.0");
  EXPECT_EQ(o.ExecEvent, 5);
  EXPECT_EQ(b.LastDevice, 6100u);
  EXPECT_TRUE(port.shown().empty());
}

// Values that are already set win over the line, so 7, 8 and 9 stay instead of 151, 151 and 51.
// The 9 is set on the object but read from the device, so the kept code must also be carried
// across. ExecEvent is the exception: its 2 is replaced.
TEST_F(Definitions, ImportKeepsWhatTheCentralSet) {
  model::TPSModul* m = imported(6100, "NEQ1", {"1"});
  obj(m).HdwKind = 7;
  obj(m).ValCode = 8;
  obj(m).DevCode = 9;
  obj(m).ExecEvent = 2;
  dev(m).ValueType = "HUMIDITY";
  dev(m).ValueName = "Feuchte";
  b.ApplyCentChannelDef(record("NEQ1:1"), "");
  EXPECT_EQ(obj(m).HdwKind, 7);
  EXPECT_EQ(obj(m).ValCode, 8);
  EXPECT_EQ(dev(m).DevCode, 9);
  EXPECT_EQ(dev(m).ValueType, "HUMIDITY");
  EXPECT_EQ(dev(m).ValueName, "Feuchte");
  EXPECT_EQ(obj(m).ExecEvent, 1);  // sensor with a code below 10
}

// SysVars holds one record per variable, its parts joined by "&" and closed by ";", while ZInfo
// lists the name alone. BitInfos is masked with 4, so the other bits are left open.
TEST_F(Definitions, SabotageFlagAndKeyChannel) {
  model::TPSModul* m = imported(6110, "KEY1", {"1"});
  b.ApplyCentChannelDef(record("KEY1:1"), "");
  EXPECT_EQ(obj(m).SysVars, "Sabotage&-6&0&20&2&;");
  EXPECT_EQ(dev(m).ZInfo, "Sabotage");
  EXPECT_EQ(obj(m).BitInfos & 4, 4);
  EXPECT_EQ(obj(m).AllVal, 3);
  EXPECT_EQ(obj(m).ObjTyp, "Taster");
  EXPECT_EQ(obj(m).HdwConfirm, 1);
}

// Each form picks its segment differently. "V" goes by direction, but an "@" address takes <I>
// even with direction 2. "S" goes by channel number, where "@" adds 16 and so reaches <17>. "A"
// counts the devices, and "X" numbers its passes after "#". In "Y" the text "X:OKI" lists possible
// kinds, and its first letter leads to the shared block <O>.
TEST_F(Definitions, ChannelSpecForms) {
  struct Case {
    int id;
    std::string address;
    std::vector<std::string> channels;
    int direction;
    std::vector<std::string> wantTypes;  // ObjTyp per device after the import
  } cases[] = {
      {6200, "V1", {"1"}, 1, {"Taster"}},
      {6200, "V2", {"1"}, 2, {"Schalter"}},
      {6200, "@V3", {"1"}, 2, {"Taster"}},  // "@" addresses send
      {6300, "Y1", {"1"}, 0, {"Schalter"}},
      {6300, "Y2", {"2"}, 0, {"Taster"}},
      {6400, "S1", {"1"}, 0, {"Schalter"}},
      {6400, "@S2", {"1"}, 0, {"Taster"}},  // channel 1 + 16
      {6500, "C1", {"1", "1"}, 0, {"Zahl", "Schalter"}},
      {6600, "X1", {"1", "2"}, 0, {"Zahl", "Taster"}},
  };
  for (const Case& c : cases) {
    model::TPSModul* m = imported(c.id, c.address, c.channels);
    // Only the first channel's record is applied. For 6500 and 6600 this one call therefore has to
    // define both devices.
    b.ApplyCentChannelDef(record(c.address + ":" + c.channels[0], c.direction), "");
    for (std::size_t i = 0; i < c.wantTypes.size(); ++i) {
      EXPECT_EQ(obj(m, i).ObjTyp, c.wantTypes[i]) << c.id << " " << c.address << " device " << i;
      EXPECT_EQ(dev(m, i).CreateSource, 'O') << c.id << " " << c.address << " device " << i;
    }
  }
  model::TPSModul* y = p.ModulList.find("M6300_Y1");
  EXPECT_EQ(dev(y).HdwDetail, 'O');
  EXPECT_EQ(dev(y).HdwPoss, "OKI");
  // The streamed text is evaluated only when the expectation fails, so front() isn't called on the
  // expected empty list.
  EXPECT_TRUE(port.shown().empty()) << port.texts().front();
}

// Direction 2 asks for <O>, which the rewritten 6100 line doesn't have, so the whole line is
// quoted in the error and the object keeps its empty type. A "Y" line without a segment for
// channel 5 leaves the object just as empty but shows nothing.
TEST_F(Definitions, MissingSegments) {
  writeLines("6100;V;[<X>,U,1,0,x,2,1,2,0,SWITCH,STATE,0,2001,,0]");
  model::TPSModul* v = imported(6100, "V1", {"1"});
  b.ApplyCentChannelDef(record("V1:1"), "");
  EXPECT_EQ(port.errors(),
            (std::vector<std::string>{"Error reading device data: " +
                                      std::string("6100;V;[<X>,U,1,0,x,2,1,2,0,SWITCH,STATE,0,2001,,0]")}));
  EXPECT_EQ(obj(v).ObjTyp, "");
  port.clear();
  // "Y" without the channel's segment ends silently.
  model::TPSModul* y = imported(6300, "Y9", {"5"});
  b.ApplyCentChannelDef(record("Y9:5"), "");
  EXPECT_EQ(obj(y).ObjTyp, "");
  EXPECT_TRUE(port.shown().empty());
  // An empty config field is reported with the channel.
  model::TPSModul* e = imported(6780, "E1", {"1"});
  b.ApplyCentChannelDef(record("E1:1"), "");
  ASSERT_EQ(port.errors().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the quoted line open.
  EXPECT_EQ(port.errors()[0].rfind("Error reading device data: " + dev(e).DevNam + " Config-Data: 6780;", 0),
            0u);
}

// The low limit is read first. In "(x/5)" it fails, so the 5 isn't used and the preset 42 shows
// that maxVal was left alone. In "(5/x)" the 5 is already taken when the high limit fails, and
// maxVal ends at 100.
TEST_F(Definitions, BrokenRanges) {
  model::TPSModul* lowBad = imported(6760, "R1", {"1"});
  model::TPSModul* highBad = imported(6770, "R2", {"1"});
  obj(lowBad).maxVal = 42;
  b.ApplyCentChannelDef(record("R1:1"), "");
  b.ApplyCentChannelDef(record("R2:1"), "");
  EXPECT_EQ(obj(lowBad).minVal, 0);
  EXPECT_EQ(obj(lowBad).maxVal, 42);
  EXPECT_EQ(obj(highBad).minVal, 5);
  EXPECT_EQ(obj(highBad).maxVal, 100);
}

struct CodeCase {
  int id;
  char art;
  const char* type;
  const char* sysVars;
  const char* zInfo;
};

// The device code in the eighth field decides the object type and its extra variables: 201 gives a
// counter and 10010 the room thermostat's set. The texts are compared exactly, including the
// closing ";" that some ZInfo lists have and others don't. Zeittabelle appears in SysVars but not
// in ZInfo.
TEST_F(Definitions, DeviceCodeAdditions) {
  const CodeCase cases[] = {
      {6700, 'U', "Durchgangssensor", "Zaehler&-1&0&36&99&;", "Zaehler"},
      {6710, 'S', "Zeichen",
       "PfeilUnten&-7&0&8&11&ARROW_DOWN;PfeilOben&-7&0&8&11&ARROW_UP;Beleuchtung&-1&0&8&11&BACKLIGHT;"
       "Beep&-1&0&8&11&BEEP;Klingel&-7&0&8&11&BELL;Rollo&-7&0&8&11&BLIND;Licht&-7&0&8&11&BULB;"
       "Uhr&-7&0&8&11&CLOCK;T\xFCr&-7&0&8&11&DOOR;Telefon&-7&0&8&11&PHONE;Szene&-7&0&8&11&SCENE;"
       "Schalter&-7&0&8&11&SWITCH;Einheit&-1&0&8&11&UNIT;Fenster&-7&0&8&11&WINDOW;",
       "PfeilUnten;PfeilOben;Beleuchtung;Beep;Klingel;Rollo;Licht;Uhr;T\xFCr;Telefon;Szene;Schalter;Einheit;"
       "Fenster"},
      {6720, 'N', "JaloLam", "Lamellen&-1&0&46&30&;Zeittabelle&4&1&0&1&;", "Lamellen;"},
      {6730, 'N', "Raumthermostat",
       "Temperatur&-2&0.0&150&51;Luftfeuchtigkeit&-1&0&150&53;TCTemperatur&-2&0.0&0&51;Heizung&-1&1&0&2;"
       "Kuehlung&-1&1&0&2;",
       "Temperatur;Luftfeuchtigkeit;TCTemperatur;Heizung;Kuehlung;"},
      {6740, 'N', "Heizk\xF6perthermostat",
       "Temperatur&-2&0.0&150&51;VentilPos&-1&0&150&80;Modus&-1&1&190&2&CONTROL_MODE;"
       "Batteriestatus&-2&0.0&150&96;TCTemperatur&-2&0.0&0&51;",
       "Temperatur;VentilPos;Modus;Batteriestatus;TCTemperatur;"},
  };
  for (const CodeCase& c : cases) {
    std::string adr = "D" + std::to_string(c.id);
    model::TPSModul* m = imported(c.id, adr, {"1"});
    b.ApplyCentChannelDef(record(adr + ":1"), "");
    EXPECT_EQ(obj(m).ObjArt, c.art) << c.id;
    EXPECT_EQ(obj(m).ObjTyp, c.type) << c.id;
    EXPECT_EQ(obj(m).SysVars, c.sysVars) << c.id;
    EXPECT_EQ(dev(m).ZInfo, c.zInfo) << c.id;
  }
  EXPECT_EQ(obj(p.ModulList.find("M6700_D6700")).AllVal, 3);
  EXPECT_EQ(obj(p.ModulList.find("M6730_D6730")).minVal, 6);
  EXPECT_EQ(obj(p.ModulList.find("M6730_D6730")).maxVal, 30);
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(Definitions, RainCounterDisplayObjectsOnlyAfterYes) {
  const std::string vars = "ATag&-2&0&36&55&;AStunde&-2&0&36&55&;LTag&-2&0&36&55&;LStunde&-2&0&36&55&;";
  for (bool yes : {true, false}) {
    std::string adr = yes ? "RAINY" : "RAINN";
    model::TPSModul* m = imported(6750, adr, {"1"});
    // The answer has to be queued before the import, because the question is asked while the line
    // is applied. It decides only about the display objects; SysVars, ZInfo and IData are the same
    // after yes and no.
    port.answer(yes);
    b.ApplyCentChannelDef(record(adr + ":1"), "");
    const std::string ch = obj(m).ObjNam;
    EXPECT_EQ(obj(m).SysVars, vars);
    EXPECT_EQ(dev(m).ZInfo, "ATag;AStunde;LTag;LStunde");
    EXPECT_EQ(dev(m).IData, std::vector<int>{295});
    struct Shown {
      const char* var;
      int execTime;
    } display[] = {{"ATag", 512}, {"AStunde", 512}, {"LTag", 4096}, {"LStunde", 2048}};
    for (const Shown& s : display) {
      model::TPSObj* o = p.ObjList.find(ch + "_" + s.var);
      if (!yes) {
        EXPECT_EQ(o, nullptr) << s.var;
        continue;
      }
      ASSERT_NE(o, nullptr) << s.var;
      EXPECT_EQ(o->ObjArt, 'N');
      EXPECT_EQ(o->ObjTyp, "Zahl");
      EXPECT_EQ(o->ExecTime, s.execTime);
      EXPECT_EQ(o->DevCode, 55);
      EXPECT_EQ(o->StartVal, "0.0");
      // The program line copies the channel's variable into the display object, for example
      // "-X_ATag:=X.ATag" for a channel named X.
      EXPECT_EQ(o->AnwList, std::vector<std::string>{"-" + ch + "_" + s.var + ":=" + ch + "." + s.var});
    }
  }
  EXPECT_EQ(port.textsOf(ScriptedPort::Shown::YesNo).size(), 2u);
}

// EditChanged holds back the whole line, so Format stays 3 and CreateSource stays unset. Reseted
// overrides it although EditChanged is still true, and the same record then brings Format to 1.
TEST_F(Definitions, HandEditsStayUnlessTheModuleWasReset) {
  model::TPSModul* m = imported(6100, "H1", {"1"});
  obj(m).EditChanged = true;
  obj(m).Format = 3;
  b.ApplyCentChannelDef(record("H1:1"), "");
  EXPECT_EQ(obj(m).Format, 3);
  EXPECT_EQ(dev(m).CreateSource, '\0');
  m->Reseted = true;
  b.ApplyCentChannelDef(record("H1:1"), "");
  EXPECT_EQ(obj(m).Format, 1);
  EXPECT_EQ(dev(m).CreateSource, 'O');
}

TEST_F(Definitions, TwoChannelsOfOneModuleTypeReadTheFileOnce) {
  model::TPSModul* a = imported(6100, "T1", {"1"});
  model::TPSModul* c = imported(6100, "T2", {"1"});
  b.ApplyCentChannelDef(record("T1:1"), "");
  writeLines("6100;ALL;" + semi(kSwitch));
  b.ApplyCentChannelDef(record("T2:1"), "");
  EXPECT_EQ(obj(a).ObjArt, 'N');
  EXPECT_EQ(obj(c).ObjArt, 'N');  // the kept line, not the rewritten file
  // Clearing the remembered id forces the file to be read again. The channel already has its
  // definition from the kept line, and the new line still replaces it.
  b.LastDevice = 0;
  b.ApplyCentChannelDef(record("T2:1"), "");
  EXPECT_EQ(obj(c).ObjArt, 'U');
}

TEST_F(Definitions, DevicesFromDeviceTypeFilesAndOtherChannelsStayUntouched) {
  model::TPSModul* j = imported(6100, "J1", {"1"});
  // A device marked 'J' is skipped, so its object keeps the 'U' it was imported with although the
  // 6100 line says 'N'. An unknown address and an address without its closing quote are ignored as
  // well, without a message.
  dev(j).CreateSource = 'J';
  b.ApplyCentChannelDef(record("J1:1"), "");
  EXPECT_EQ(obj(j).ObjArt, 'U');
  model::TPSModul* one = imported(6003, "W1", {"2"});  // 6003 only on channel 1
  b.ApplyCentChannelDef(record("W1:2"), "");
  EXPECT_EQ(dev(one).CreateSource, '\0');
  b.ApplyCentChannelDef(record("NOWHERE:1"), "");
  b.ApplyCentChannelDef("[ADDRESS:\"offen", "");
  EXPECT_TRUE(port.shown().empty());
}

// Records each question as "address@ip:port" and returns a fixed answer in the "identifier:type"
// form of the real query.
struct FakeCentral : CentralValueQuery {
  std::string answer;
  std::vector<std::string> asked;
  std::string GetDeviceValueIDType(const std::string& address, const std::string& ip,
                                   std::uint16_t port) override {
    asked.push_back(address + "@" + ip + ":" + std::to_string(port));
    return answer;
  }
};

TEST_F(Definitions, MultiIoChannelAsksTheCentralForItsValue) {
  folder.list(
      "DEV6000.KVR",
      {"6065;ALL;N;2;1;(0/100);0;20;0;0;;;0;2001;;0;{<F>&N,2,3,(0/1000),0,21,0,0,,FREQUENCY,0,2001,,0}"});
  FakeCentral central;
  central.answer = "FREQUENCY:FREQUENCY";
  b.centralQuery = &central;
  model::TPSModul* m = imported(6065, "IO1", {"1"});
  // The port in the question is taken from the device, while the IP comes from the second argument
  // of ApplyCentChannelDef.
  m->DeviceList[0]->IPPort = 2001;
  b.ApplyCentChannelDef(record("IO1:1"), "10.1.1.1");
  EXPECT_EQ(central.asked, std::vector<std::string>{"IO1:1@10.1.1.1:2001"});
  EXPECT_EQ(dev(m).HdwDetail, 'F');
  // The line's own part gives Format 1 and the range 0 to 100. The answer FREQUENCY leads to kind
  // F, whose shared block then sets Format 3 and 1000.
  EXPECT_EQ(obj(m).Format, 3);  // the block of the kind letter applied
  EXPECT_EQ(obj(m).maxVal, 1000);
}

// All four passes belong to channel 0. Passes 0 and 1 fill the two devices on channel 0, pass 2
// the one on channel 1 and pass 3 the one on channel 2. A record for channel 1 therefore changes
// nothing.
TEST_F(Definitions, SirenPassesWalkItsChannelsByAddress) {
  writeLines(std::string("6595;4X;[<0#0>,") + kTemp + "];[<0#1>," + kSwitch + "];[<0#2>," + kKey +
             "];[<0#3>," + kSwitch + "]");
  model::TPSModul* m = imported(6595, "SIR", {"0", "0", "1", "2"});
  b.ApplyCentChannelDef(record("SIR:1"), "");  // only the channel ending in "0" starts
  EXPECT_EQ(dev(m, 2).CreateSource, '\0');
  b.ApplyCentChannelDef(record("SIR:0"), "");
  const char* want[] = {"Zahl", "Schalter", "Taster", "Schalter"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(obj(m, i).ObjTyp, want[i]) << i;
}

// One question serves both meters, and the answer is kept in AutoCreateEMObjects. Both channels
// get the same variables, but the display objects belong to the first meter, and the second has no
// _WAktuell object.
TEST_F(Definitions, EnergyMeterAsksOncePerImport) {
  writeLines("6901;ALL;N;2;3;(0/999999);0;71;0;0;;ENERGY_COUNTER;0;2001;Energie;0");
  model::TPSModul* first = imported(6901, "EM1", {"1"});
  model::TPSModul* second = imported(6901, "EM2", {"1"});
  port.answer(true);
  b.ApplyCentChannelDef(record("EM1:1"), "");
  b.ApplyCentChannelDef(record("EM2:1"), "");
  EXPECT_EQ(port.textsOf(ScriptedPort::Shown::YesNo).size(), 1u);
  EXPECT_TRUE(b.AutoCreateEMObjects);
  const std::string vars =
      "WAktuell&-2&0&54&71&;ATag&-2&0&36&71&;LTag&-2&0&36&71&;LStunde&-2&0&36&71&;StandLTag&-2&0&36&71&;"
      "StandLStunde&-2&0&36&71&;ZeitLStunde&-1&0&36&100&;";
  for (model::TPSModul* m : {first, second}) {
    EXPECT_EQ(obj(m).SysVars, vars);
    EXPECT_EQ(dev(m).ZInfo, "WAktuell;ATag;LTag;LStunde;StandLTag;StandLStunde;ZeitLStunde");
  }
  const std::string ch = obj(first).ObjNam;
  struct Shown {
    const char* var;
    int execTime;
  } display[] = {{"WAktuell", 256}, {"ATag", 512}, {"LTag", 4096}, {"LStunde", 2048}};
  for (const Shown& s : display) {
    model::TPSObj* o = p.ObjList.find(ch + "_" + s.var);
    ASSERT_NE(o, nullptr) << s.var;
    EXPECT_EQ(o->ExecTime, s.execTime);
    EXPECT_EQ(o->StartVal, "0.0000");
    EXPECT_EQ(o->DevCode, 71);
  }
  EXPECT_EQ(p.ObjList.find(obj(second).ObjNam + "_WAktuell"), nullptr);
}

class ManualModules : public Definitions {
 protected:
  // The list takes ownership, so the raw pointer is saved before the move and stays usable as long
  // as the module is in the list. The system number selects the file, 6000 for DEV6000.KVR, and
  // count sets how many devices are built. The result goes to ok, which the next call overwrites.
  model::TPSModul* take(int sys, int id, int count, const std::string& name, const std::string& ext = "") {
    auto owned = std::make_unique<model::TPSModul>();
    model::TPSModul* m = owned.get();
    m->ModulP = m;
    m->Name = name;
    m->SysID = static_cast<std::uint16_t>(sys);
    m->ModID = static_cast<std::uint32_t>(id);
    m->CntDev = static_cast<std::uint16_t>(count);
    m->HdwInterf = "CCU";
    p.ModulList.add(name, std::move(owned));
    model::TModuleRec rec;
    rec.ExtDevInfo = ext;
    ok = b.CreateModuleDevices(*m, rec);
    return m;
  }
  bool ok = false;
};

// Without a channel record the choice depends on the line and the device number: "VI" takes <I>
// because of its second letter, and "2A" takes <1> for device 1 and <2> for device 2. Names from
// the extra text are appended to the module name, with "#1" removed; without them a number such as
// 001 is appended.
TEST_F(ManualModules, NamesKindsAndSegmentsByDeviceNumber) {
  folder.list("DEV6000.KVR", {std::string("6200;VI;[<I>,") + kKey + "];[<O>," + kSwitch + "]",
                              std::string("6300;Y;[<1>&X:OKI}];[<2>&") + kKey + "];{<O>&" + kSwitch + "}",
                              std::string("6500;2A;[<1>,") + kTemp + "];[<2>," + kKey + "]",
                              "6720;ALL;N;1;0;(0/100);0;1301;30;0;;LEVEL;0;2001;JALOUSIE;0"});
  model::TPSModul* v = take(6000, 6200, 1, "Flur");
  EXPECT_TRUE(ok);
  EXPECT_EQ(obj(v).ObjTyp, "Taster");  // the segment of the letter after "V"
  EXPECT_EQ(obj(v).ExecEvent, 5);      // a HomeMatic key runs its program on a press
  // A HomeMatic channel made by hand takes the bus of its line and its
  // channel number, so that the module's address makes it reachable.
  EXPECT_EQ(dev(v).BusTyp, model::BusBidCoSRF);
  EXPECT_EQ(dev(v).AdrS, ":1");
  model::TPSModul* y = take(6000, 6300, 2, "Bad", "Licht#1;Taste#2");
  ASSERT_EQ(y->DeviceList.size(), 2u);
  EXPECT_EQ(dev(y, 0).DevNam, "BadLicht");
  EXPECT_EQ(dev(y, 1).DevNam, "BadTaste");
  EXPECT_EQ(dev(y, 0).HdwDetail, 'O');
  EXPECT_EQ(obj(y, 0).ObjTyp, "Schalter");
  EXPECT_EQ(obj(y, 1).ObjTyp, "Taster");
  EXPECT_EQ(dev(y, 1).HdwInterf, "CCU");
  model::TPSModul* c = take(6000, 6500, 2, "Keller");
  EXPECT_EQ(dev(c, 0).DevNam, "Keller001");
  EXPECT_EQ(dev(c, 1).DevNam, "Keller002");
  EXPECT_EQ(dev(c, 0).AdrS, ":1");
  EXPECT_EQ(dev(c, 1).AdrS, ":2");
  EXPECT_EQ(obj(c, 0).ObjTyp, "Zahl");
  EXPECT_EQ(obj(c, 1).ObjTyp, "Taster");
  // The name field says JALOUSIE here and the type is Jalousie. The import test leaves that field
  // empty for the same device code and gets JaloLam, with the same variables.
  model::TPSModul* j = take(6000, 6720, 1, "Rollo");
  EXPECT_EQ(obj(j).ObjTyp, "Jalousie");
  EXPECT_EQ(obj(j).SysVars, "Lamellen&-1&0&46&30&;Zeittabelle&4&1&0&1&;");
  EXPECT_TRUE(port.shown().empty()) << port.texts().front();
}

// An id without a line fails at once. With three devices wanted and one segment present, device 1
// succeeds and device 2 fails after it was added to the list, so two devices remain and the third
// isn't started. Nothing is rolled back: the module can still be found.
TEST_F(ManualModules, FaultsEndTheWork) {
  folder.list("DEV6000.KVR", {"6500;2A;[<1>," + std::string(kTemp) + "]"});
  take(6000, 6999, 1, "Ohne");
  EXPECT_FALSE(ok);
  take(6000, 6500, 3, "Teil");
  EXPECT_FALSE(ok);
  EXPECT_EQ(port.errors(),
            (std::vector<std::string>{"Error reading device ID: 6999",
                                      "Error reading Devicedata: 6500;2A;[<1>," + std::string(kTemp) + "]"}));
  EXPECT_EQ(p.ModulList.find("Teil")->DeviceList.size(), 2u);
}

// The devices share the address "WS71" instead of the ":1", ":2" numbering of HomeMatic modules.
// Only the third, with the rain code 55, gets IData and raises the question, which is why one
// answer is enough.
TEST_F(ManualModules, WeatherStationChannelsAllAnswerAsWs71) {
  folder.list("DEV2000.KVR",
              {"2910;3A;[<1>,N,2,1,(-40/80),0,51,151,0,,TEMP,0,0,,0];"
               "[<2>,N,2,0,(0/100),0,53,153,0,,HUM,0,0,,0];[<3>,N,2,1,(0/9999),0,55,155,0,,RAIN,0,0,,0]"});
  port.answer(false);
  model::TPSModul* m = take(2000, 2910, 3, "Wetter", "Temperatur;Feuchte;Regen");
  EXPECT_TRUE(ok);
  ASSERT_EQ(m->DeviceList.size(), 3u);
  for (const auto& d : m->DeviceList) EXPECT_EQ(d->AdrS, "WS71") << d->DevNam;
  EXPECT_EQ(dev(m, 2).IData, std::vector<int>{295});
  EXPECT_EQ(obj(m, 0).ExecEvent, 5);  // sensor of another system
  EXPECT_EQ(port.textsOf(ScriptedPort::Shown::YesNo).size(), 1u);
}

TEST_F(ManualModules, FhzEnergyModulesGetTheirVariablesAndDisplayObjects) {
  folder.list("DEV2000.KVR", {"2761;ALL;N;2;3;(0/99999);0;0;0;0;;GAS;0;0;;0",
                              "2755;ALL;N;2;3;(0/99999);0;0;0;0;;POWER;0;0;;0",
                              "1200;ALL;N;1;0;(0/100);0;1200;0;0;;LEVEL;0;0;;0"});
  port.answer(true);
  model::TPSModul* gas = take(2000, 2761, 1, "Gas");
  EXPECT_EQ(obj(gas).SysVars,
            "ATag&-2&0&36&75&;AStunde&-2&0&36&75&;LTag&-2&0&36&75&;LStunde&-2&0&36&75&;StandLTag&-2&0&36&75&;"
            "StandLStunde&-2&0&36&75&;ZeitLStunde&-1&0&36&100&;Gesamtzeit&-1&0&36&100&;"
            "Gesamtimpulse&-1&0&36&100&;Z\xE4hlerkonstante&-1&0&36&100&;");
  EXPECT_EQ(dev(gas).ZInfo,
            "ATag;AStunde;LTag;LStunde;StandLTag;StandLStunde;ZeitLStunde;Gesamtzeit;Gesamtimpulse;"
            "Z\xE4hlerkonstante");
  // A module with a single device has no number in its device name, so the objects are called
  // "Gas_ATag" and so on. They carry code 71, although the variables they show are listed with 75.
  for (const char* v : {"ATag", "AStunde", "LTag", "LStunde"}) {
    model::TPSObj* o = p.ObjList.find(std::string("Gas_") + v);
    ASSERT_NE(o, nullptr) << v;
    EXPECT_EQ(o->DevCode, 71);
    EXPECT_EQ(o->StartVal, "0.00000");
  }
  port.answer(false);
  model::TPSModul* power = take(2000, 2755, 1, "Strom");
  EXPECT_NE(obj(power).SysVars.find("Durchschnitt&-2&0&36&71&;Max&-2&0&36&71&;"), std::string::npos);
  EXPECT_EQ(p.ObjList.find("Strom_ATag"), nullptr);
  // Gas and power each asked once; the dimmer that follows needs no answer. Its line allows 0 to
  // 100, but 16 replaces the upper limit.
  EXPECT_EQ(port.textsOf(ScriptedPort::Shown::YesNo).size(), 2u);
  model::TPSModul* dim = take(2000, 1200, 1, "Dimmer");
  EXPECT_EQ(obj(dim).maxVal, 16);  // FS20 dimmers have 16 steps
  EXPECT_EQ(obj(dim).AllVal, 0.01);
  EXPECT_EQ(obj(dim).SysVars, "Zeittabelle&4&1&0&1&;");
}

// The result is the given prefix followed by the block with its commas turned into ";". Marker 2
// holds only the kinds "KO", so the first letter K leads to the block {<K>&c,d} and the result is
// "p;c;d" with detail K. Asking for K directly finds nothing, while <I> is found even without
// brackets.
TEST(DefinitionLineParts, SegmentsTable) {
  const std::string line = "1;Y;[<1>,a,b];[<2>&X:KO}];{<K>&c,d};<I>&e";
  struct Case {
    const char* marker;
    bool dropLast;
    bool found;
    const char* want;
    char detail;
  } cases[] = {
      {"1", false, true, "p;a;b", '\0'}, {"1", true, true, "p;a;b", '\0'},
      {"2", false, true, "p;c;d", 'K'},  {"K", false, false, "", '\0'},  // a shared block is no segment
      {"I", false, true, "p;e", '\0'},   {"9", false, false, "", '\0'},
  };
  for (const Case& c : cases) {
    ChannelSegment s = FindSegment(line, line, c.marker, "p;", c.dropLast);
    EXPECT_EQ(s.found, c.found) << c.marker;
    EXPECT_EQ(s.line, c.want) << c.marker;
    EXPECT_EQ(s.hdwDetail, c.detail) << c.marker;
  }
  // The last letter names the form and a digit before it doesn't change it. ChannelNumber adds 16
  // for an "@" address, so "@ABC:3" gives 19, and returns -1 when the part after the colon is
  // absent or not a number.
  EXPECT_EQ(ImportSpecForm("ALL"), SpecForm::All);
  EXPECT_EQ(ImportSpecForm("4S"), SpecForm::ByChannel);
  EXPECT_EQ(ImportSpecForm("2V"), SpecForm::Direction);
  EXPECT_EQ(ImportSpecForm("Y"), SpecForm::Shared);
  EXPECT_EQ(ImportSpecForm("3X"), SpecForm::Passes);
  EXPECT_EQ(ImportSpecForm("2A"), SpecForm::Counted);
  EXPECT_EQ(ChannelNumber("ABC:3"), 3);
  EXPECT_EQ(ChannelNumber("@ABC:3"), 19);
  EXPECT_EQ(ChannelNumber("ABC:x"), -1);
  EXPECT_EQ(ChannelNumber("ABC"), -1);
}

}  // namespace
}  // namespace hardware
