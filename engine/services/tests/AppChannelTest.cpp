// The app channel on a small house: sign-on and the client table, the app
// data texts, the values and their changes, and value setting.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/interp/ValueChange.h"
#include "engine/services/AppRequest.h"
#include "engine/services/tests/ServicesFixture.h"
#include "format/ScrambleRule.h"

namespace engine::services {
namespace {

using testing::params;
using XmlRpc::XmlRpcValue;

// A sign-on text for the token: scrambled with key, four trailing
// characters of which the second-to-last carries the key, and the digits
// 1 to 3 written as escape pairs.
std::string signOnText(const std::string& token, unsigned char key) {
  // The tail is Q, Q, key, Q, which puts the shifted key at the second-to-last place.
  std::string raw = format::scrambleLine(token, key);
  raw += "Q";
  raw += "Q";
  raw += static_cast<char>(key + format::kKeyOffset);
  raw += "Q";
  std::string out;
  for (char c : raw) {
    // Adding 64 turns "1" into "q", "2" into "r" and "3" into "s", so "2" is written "1r". The
    // digit 1 is escaped as well, so that in the finished text a "1" can only begin a pair.
    if (c >= '1' && c <= '3')
      out += std::string("1") + static_cast<char>(c + 64);
    else
      out += c;
  }
  return out;
}

// Builds a house with a thermostat, two keys, a shutter and a meter, and sends app requests to it.
// The members hold table positions, which SetUp fills before the run starts.
class AppChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    therm = h.addObject("THERM", ValueRecord::realValue(21.0), 'N');
    ObjectRecord& t = h.obj(therm);
    t.devCode = 10012;
    t.description = "Raumregler";
    t.format = 1;
    t.minValue = 5;
    t.maxValue = 30;
    t.groups = {"OG", "*"};
    t.visuType = 'T';
    thermIst = h.addVariable("THERM.IST", ValueRecord::realValue(20.5), therm);
    thermHum = h.addVariable("THERM.FEUCHTE", ValueRecord::integer(55), therm);
    t.statusVars = {thermIst, thermHum};
    t.statusVarCount = 2;
    // In this house the values with a flag set here are the ones reported to the app: THERM, KEY1,
    // ROLLO.POS and ROLLO.INFO. KEY2, METER and QUIET get none and stay out of the value texts.
    h.valueOf(therm).varFlags = 1;
    h.valueOf(therm).usesOwnerTypeInfo = 1;

    key1 = h.addObject("KEY1", ValueRecord::list(1), 'B');
    h.obj(key1).typeInfo = "Taster;1Z:kurz;2Z:lang;";
    h.obj(key1).maxValue = 1;
    h.valueOf(key1).varFlags = 2;
    h.valueOf(key1).usesOwnerTypeInfo = 1;
    key2 = h.addObject("KEY2", ValueRecord::list(0), 'B');
    h.obj(key2).typeInfo = "Taster2;1Z:an;";
    h.obj(key2).maxValue = 1;

    rollo = h.addObject("ROLLO", ValueRecord::integer(0));
    h.obj(rollo).devCode = 1301;
    h.obj(rollo).hdwTyp = 2;
    h.obj(rollo).bitInfos = 0x100;
    h.obj(rollo).typeInfo = "Rollo;1Z:auf;2Z:zu;";
    rolloPos = h.addVariable("ROLLO.POS", ValueRecord::integer(40), rollo);
    h.obj(rollo).statusVars = {rolloPos};
    h.obj(rollo).statusVarCount = 1;
    h.var(rolloPos).varFlags = 8;

    meter = h.addObject("METER", ValueRecord::realValue(0.0), 'N');
    h.obj(meter).devCode = 71;
    h.obj(meter).description = "Strom";
    h.obj(meter).format = 3;
    h.obj(meter).typeInfoB = "Z1;Z2";
    h.obj(meter).device = std::make_unique<DeviceRecord>();
    h.obj(meter).device->devId = 2750;
    for (const char* n : {"METER.A", "METER.B", "METER.C"})
      h.obj(meter).statusVars.push_back(h.addVariable(n, ValueRecord::realValue(0.0), meter));
    h.obj(meter).statusVarCount = 3;

    note = h.addVariable("ROLLO.INFO", ValueRecord::textValue("a<<b"), rollo);
    h.var(note).varFlags = 16;
    h.addVariable("QUIET", ValueRecord::integer(1));

    // The second slot is unused; -1 adds no line to the app data.
    h.tables.modules.push_back({"HEIZUNG", "HM-TC", "", "", 6000, 6702, 2, {therm, -1}});
    h.tables.modules.push_back({"TASTEN", "HM-PB", "", "", 6000, 6110, 3, {key1, key2, rollo}});
    // The meter belongs to no module, so it is listed under its own name with empty module fields.
    h.tables.init.firstSingleObject = meter;
    h.tables.versionLine = "3;Haus;01.02.2026 / 09:00:00;0;4.1";
    h.state.config.versionText = "VER7;";
    h.state.config.groups = "OG;EG;";
    // Comes last, when the tables are complete.
    h.run();
  }

  // Sends one request through the method call and returns the first element of its result, the
  // answer text.
  std::string req(int id, int code, const std::string& text = "") {
    return static_cast<const std::string&>(h.call("appreq", params(id, code, text))[0]);
  }
  // A refusal comes back as a negative number, so tests compare the id with 2 or use it in further
  // requests.
  int signOn() { return std::stoi(req(0, kAppSignOn, "x")); }
  // Reads within access, like change below writes; the text stays empty if the callback is not
  // run.
  std::string value(std::int32_t v) {
    std::string out;
    h.services.access().with([&](interp::Interpreter&) { out = std::to_string(h.var(v).value.number); });
    return out;
  }
  // Sets a value as a device would, unless another source is named; the source decides whether the
  // app hears of it.
  void change(std::int32_t v, ValueRecord value, int source = interp::kSourceDevice) {
    h.services.access().with([&](interp::Interpreter& it) {
      interp::setObjectValue(it, h.var(v), std::move(value), source, false, 2);
    });
  }

  testing::ServicesHouse h;
  std::int32_t therm = -1, thermIst = -1, thermHum = -1, key1 = -1, key2 = -1, rollo = -1, rolloPos = -1,
               meter = -1, note = -1;
};

TEST_F(AppChannelTest, SixClientsSignOnTheSeventhIsRefusedUntilOneIsIdle) {
  std::vector<int> ids;
  for (int i = 0; i < 6; ++i) {
    ids.push_back(signOn());
    EXPECT_GE(ids.back(), 2);
    EXPECT_LE(ids.back(), 65534);
    // Spreads the sign-ons over 25 seconds. At the seventh attempt the first client is idle for
    // exactly 30, which is not yet enough to free its record.
    h.advance(5);
  }
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 6u);
  EXPECT_EQ(h.state.counts.appClients.load(), 6);
  EXPECT_EQ(req(0, kAppSignOn, "x"), "-2");
  // Every client, the sixth too, is found by its id.
  for (int id : ids) EXPECT_EQ(req(id, kAppVersion), "VER7;3;Haus;01.02.2026 / 09:00:00;0;4.1;3.90");
  // Idle for exactly 30 seconds: still no record.
  h.advance(30);
  EXPECT_EQ(req(0, kAppSignOn, "x"), "-2");
  // The first client asks again; the others are then more than 30 seconds
  // idle, so the next sign-on takes the second record.
  EXPECT_EQ(req(ids[0], kAppChanges), "");
  // The version requests renewed all six clients, and 30 seconds later only the first asked again.
  // One more second makes the others 31 seconds idle and the first just 1.
  h.advance(1);
  const int seventh = signOn();
  EXPECT_EQ(req(ids[1], kAppVersion), "*ERROR ID");
  EXPECT_NE(req(seventh, kAppVersion), "*ERROR ID");
  // One record changed hands, so the count stays at six.
  EXPECT_EQ(h.state.counts.appClients.load(), 6);
}

TEST_F(AppChannelTest, UnknownIdsAndSignOff) {
  const int id = signOn();
  EXPECT_EQ(h.state.counts.appClients.load(), 1);
  // A free record holds id 0; neither 0 nor an id never handed out is known.
  for (int other : {0, -1, 1, id == 65534 ? 65533 : id + 1, 1 << 20})
    for (int code : {kAppDataMode1, kAppValues, kAppChanges, kAppSetValues, 3})
      EXPECT_EQ(req(other, code, "THERM=1"), "*ERROR ID") << other << " " << code;
  // Code 3 got "*ERROR ID" from unknown ids above and gets "0" here, so the id is checked before
  // the code.
  EXPECT_EQ(req(id, 3), "0");
  EXPECT_EQ(req(id, 0), "0");
  EXPECT_EQ(req(id, kAppGroups), "OG;EG;");
  EXPECT_EQ(req(id, kAppSignOff), "0");
  EXPECT_EQ(h.state.counts.appClients.load(), 0);
  EXPECT_EQ(req(id, kAppChanges), "*ERROR ID");
}

TEST_F(AppChannelTest, TheTokenIsCheckedWhenItHasMoreThanOneCharacter) {
  // A token of one character switches the check off: even an empty sign-on text is accepted.
  h.tables.settings.appUpdateText = "K";
  EXPECT_GE(std::stoi(req(0, kAppSignOn, "")), 2);
  h.tables.settings.appUpdateText = "App2Haus-3";
  const std::string good = signOnText("App2Haus-3", 50);
  // Makes sure the text really holds an escape pair, so that decoding one is covered by the next
  // line.
  ASSERT_NE(good.find("1r"), std::string::npos);
  EXPECT_EQ(decodeKeyedLine(good), "App2Haus-3");
  EXPECT_GE(std::stoi(req(0, kAppSignOn, good)), 2);
  for (const std::string& bad :
       {signOnText("App2Haus-4", 50), std::string("abc"), std::string(""), std::string("App2Haus-3")})
    EXPECT_EQ(req(0, kAppSignOn, bad), "-1") << bad;
  // Two sign-ons succeeded; the refused ones took no record.
  EXPECT_EQ(h.state.counts.appClients.load(), 2);
}

TEST_F(AppChannelTest, AppDataTextsInEachMode) {
  const int id = signOn();
  // In these texts %08 separates fields, %07 separates lines and module fields, and %06 ends a
  // module or single object.
  const std::string thermSubs =
      "%07THERM.IST%08-%08-%08N%08TEMP%08-50%0850%081%081%08-51"
      "%07THERM.FEUCHTE%08-%08-%08N%08HUMI%080%08100%081%081%08-53";
  // The groups "OG" and "*" become "OG|*|", each followed by a bar, and the limits 5 and 30 come
  // from minValue and maxValue.
  const std::string thermLine = "%07THERM%08Raumregler%08OG|*|%08N%08TEMP%085%0830%081%083%08";
  // "Taster;1Z:kurz;2Z:lang;" is split into the kind "Taster" and the state texts "kurz;lang;",
  // without their number prefixes.
  const std::string key1Line = "%07KEY1%08%08%08B%08Taster%080%081%08kurz;lang;%082%081";
  const std::string key2Line = "%07KEY2%08%08%08B%08Taster2%080%081%08an;%082%081";
  const std::string rolloLine = "%07ROLLO%08%08%08U%08Rollo%080%08999999999%08auf;zu;%081%081301";
  const std::string rolloSub = "%07ROLLO.POS%08-%08-%08N%08PERC%080%08100%080%083%08-30";
  const std::string meterLine = "%07METER%08Strom%08%08N%08ENKWH%080%08999999999%083%083%0871";
  const std::string macroLine = "%07M%08%08%08M%080%080%08999999999%08%082%080";

  // In mode 1 the keys stand as single objects ahead of their module, which keeps only the
  // shutter. The thermostat's code 10012 is sent as 10010.
  const std::string mode1 = "HEIZUNG%076000%07HM-TC%076701" + thermLine + "10010" + thermSubs + "%06" +
                            "KEY1%07%07%07" + key1Line + "%06" + "KEY2%07%07%07" + key2Line + "%06" +
                            "TASTEN%076000%07HM-PB%076110" + rolloLine + rolloSub + "%06" + "METER%07%07%07" +
                            meterLine + "%06" + "M%07%07%07" + macroLine + "%06";
  // In mode 3 the keys stay inside their module and the thermostat's code is 10011. One more field
  // follows the code: the visuType "T", a blank where none is set, or the meter's "Z1;Z2".
  const std::string mode3 = "HEIZUNG%076000%07HM-TC%076701" + thermLine + "10011%08T%08" + thermSubs + "%06" +
                            "TASTEN%076000%07HM-PB%076110" + key1Line + "%08 %08" + key2Line + "%08 %08" +
                            rolloLine + "%08 %08" + rolloSub + "%06" + "METER%07%07%07" + meterLine +
                            "%08Z1;Z2%08%06" + "M%07%07%07" + macroLine + "%08 %08%06";
  EXPECT_EQ(req(id, kAppDataMode1), mode1);
  EXPECT_EQ(req(id, kAppDataMode3), mode3);
  EXPECT_EQ(req(id, kAppDataMode7), mode3);
  // The kind "Taster" made the keys buttons.
  EXPECT_EQ(h.obj(key1).devCode, 1);
  // The requests have changed the keys' devCode, and the mode 1 text must still be the same.
  EXPECT_EQ(req(id, kAppDataMode1), mode1);
}

TEST_F(AppChannelTest, AnObjectOutsideTheTableIsAnErrorWithALogLine) {
  h.enableFiles();
  h.state.log.setLoggingOn(true);
  // The module names object 4711, which the table does not have; "ERROR" then takes the place of
  // the object's line, and the list goes on.
  h.tables.modules.push_back({"LEER", "X", "", "", 2000, 2755, 1, {4711}});
  const int id = signOn();
  const std::string list = req(id, kAppDataMode1);
  EXPECT_NE(list.find("LEER%072000%07X%072750ERROR%06"), std::string::npos) << list;
  EXPECT_NE(h.syslogText().find("Error creating App-Data for object-index 4711"), std::string::npos);
}

TEST_F(AppChannelTest, ValuesAndTheirChanges) {
  const int id = signOn();
  // Reals carry six decimals, and texts are quoted with "<<" turned into a line break.
  EXPECT_EQ(req(id, kAppValues), "THERM=21.000000%06KEY1=1%06ROLLO.POS=40%06ROLLO.INFO=\"a\r\nb\"%06");
  // Changes of app-reported values, each once; silent and unreported ones
  // are not sent.
  change(h.valueIndex(therm), ValueRecord::realValue(22.5));
  change(rolloPos, ValueRecord::integer(70));
  // Long texts are cut to 512 characters: 509 of the 600 and three dots.
  change(note, ValueRecord::textValue(std::string(600, 'x')));
  change(rolloPos, ValueRecord::integer(71), interp::kSourceSilent);
  change(h.valueIndex(key2), ValueRecord::list(1));
  EXPECT_EQ(req(id, kAppChanges),
            "THERM=22.500000%06ROLLO.POS=70%06ROLLO.INFO=\"" + std::string(509, 'x') + "...\"%06");
  EXPECT_EQ(req(id, kAppChanges), "");
  // Code 24 gives the full state and drops what was pending.
  change(rolloPos, ValueRecord::integer(72));
  EXPECT_NE(req(id, kAppValues).find("ROLLO.POS=72%06"), std::string::npos);
  EXPECT_EQ(req(id, kAppChanges), "");
}

TEST_F(AppChannelTest, AFullClientGetsOverflowOnce) {
  const int id = signOn();
  // Fills the client's pending text up to the limit, so the next change no longer fits.
  h.state.apps.append(std::string(kAppPendingLimit, 'x'));
  change(rolloPos, ValueRecord::integer(70));
  EXPECT_EQ(req(id, kAppChanges), "*OVERFLOW");
  // The overflow answer empties the pending text; the change to 70 is not delivered later, so a
  // client has to ask for the full values.
  EXPECT_EQ(req(id, kAppChanges), "");
  change(rolloPos, ValueRecord::integer(71));
  EXPECT_EQ(req(id, kAppChanges), "ROLLO.POS=71%06");
}

TEST_F(AppChannelTest, SettingValuesAndStartingMacros) {
  const int id = signOn();
  EXPECT_EQ(req(id, kAppSetValues, "ROLLO.POS=55"), "1");
  EXPECT_EQ(value(rolloPos), "55");
  // The pairs are worked off in order without undoing: the position is already 56 when the unknown
  // name gives the error.
  EXPECT_EQ(req(id, kAppSetValues, "ROLLO.POS=56;NIX=1"), "*ERROR 1");
  EXPECT_EQ(value(rolloPos), "56");
  EXPECT_EQ(req(id, kAppStartMacro, "M=1"), "1");
  EXPECT_EQ(req(id, kAppStartMacro, "NIX"), "*ERROR 2");
  // The value set by the app comes back as a change.
  EXPECT_EQ(req(id, kAppChanges), "ROLLO.POS=55%06ROLLO.POS=56%06");
}

TEST_F(AppChannelTest, AnIdleClientCannotSetValues) {
  const int id = signOn();
  // One second past the limit of 30, so the request itself finds the client expired and the record
  // is freed.
  h.advance(31);
  EXPECT_EQ(req(id, kAppSetValues, "ROLLO.POS=55"), "*ERROR ID");
  EXPECT_EQ(value(rolloPos), "40");
  EXPECT_EQ(h.state.counts.appClients.load(), 0);
  // A client that keeps asking stays.
  const int busy = signOn();
  // Each request renews the client: 80 seconds pass in all, but no gap is longer than 20.
  for (int i = 0; i < 4; ++i) {
    h.advance(20);
    EXPECT_EQ(req(busy, kAppChanges), "");
  }
  EXPECT_EQ(req(busy, kAppSetValues, "ROLLO.POS=57"), "1");
}

TEST_F(AppChannelTest, TheRunStartAndThePeriodicWorkFreeTheRecords) {
  const int id = signOn();
  h.advance(31);
  // Calls the expiry directly, so the record is freed without any request from a client.
  h.services.access().with([&](interp::Interpreter& it) { it.state.apps.expire(it.localNow()); });
  EXPECT_EQ(h.state.counts.appClients.load(), 0);
  change(rolloPos, ValueRecord::integer(70));
  EXPECT_EQ(req(id, kAppChanges), "*ERROR ID");
  const int again = signOn();
  EXPECT_EQ(req(again, kAppChanges), "");
  h.drain();
  // This client has only just asked, so it is the run start and not idleness that frees its
  // record.
  h.state.beginRun();
  EXPECT_EQ(h.state.counts.appClients.load(), 0);
  EXPECT_FALSE(h.state.apps.check(again, h.state.clock.localNow(), false));
}

}  // namespace
}  // namespace engine::services
