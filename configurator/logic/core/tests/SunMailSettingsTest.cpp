/*
 * Checks how entered sun and mail settings turn into stored values, with a scripted port in place
 * of message boxes. Sun settings are copied from the model into an entry, edited there and stored
 * back, and a bad coordinate stops the store before anything is written. The mail part consists of
 * plain functions for trimming and port numbers.
 */
#include "configurator/logic/core/SunMailSettings.h"

#include <gtest/gtest.h>

#include "platform/testing/ScriptedPort.h"

namespace logic {
namespace {

using platform::testing::ScriptedPort;

TEST(SunSettings, StoredWhenBothCoordinatesAreSound) {
  model::TAstroData a;
  a.SunriseZ1 = "06:00:00";
  ScriptedPort port;
  SunSettingsEntry e = SunSettingsOf(a);
  EXPECT_EQ(e.longitude, "10,5");
  bool changed = true;
  // Storing an untouched entry must set changed to false, which is why it starts as true.
  ASSERT_TRUE(StoreSunSettings(a, port, e, 10.5, 51.5, changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(a.SunriseZ1, "06:00:00");
  e.latitude = "52,25";
  e.sunriseK = -90;
  e.sunsetK = 300;
  // The four times are sunrise Z1 and Z2, then sunset Z1 and Z2. A mask without digits is stored
  // as empty text, and "08:30:00x" loses what follows the clock time. The sunset offset 300 set
  // above is limited to 240.
  e.times = {"  :  :  ", "08:30:00x", "", "21:00:00"};
  ASSERT_TRUE(StoreSunSettings(a, port, e, 10.5, 51.5, changed));
  EXPECT_TRUE(changed);
  EXPECT_DOUBLE_EQ(a.GeoBreit, 52.25);
  EXPECT_EQ(a.SunriseK, -90);
  EXPECT_EQ(a.SunsetK, 240);
  EXPECT_EQ(a.SunriseZ1, "");
  EXPECT_EQ(a.SunriseZ2, "08:30:00");
  EXPECT_EQ(a.SunsetZ1, "");
  EXPECT_EQ(a.SunsetZ2, "21:00:00");
  EXPECT_TRUE(port.texts().empty());
}

TEST(SunSettings, BadCoordinatesStoreNothing) {
  struct {
    const char* lang;
    const char* breit;
    const char* message;
  } cases[] = {{"abc", "51,5", kBadLongitude}, {"180,5", "51,5", kBadLongitude},
               {"-181", "0", kBadLongitude},   {"10.5", "51,5", kBadLongitude},
               {"10", "", kBadLatitude},       {"10", "90,01", kBadLatitude},
               {"10", "-91", kBadLatitude}};
  for (const auto& k : cases) {
    model::TAstroData a;
    a.SunriseK = 5;
    SunSettingsEntry e = SunSettingsOf(a);
    e.longitude = k.lang;
    e.latitude = k.breit;
    e.sunriseK = 30;
    e.times[0] = "07:00:00";
    ScriptedPort port;
    bool changed = false;
    EXPECT_FALSE(StoreSunSettings(a, port, e, 10.5, 51.5, changed)) << k.lang << " " << k.breit;
    // One refusal gives exactly one message. "10.5" is refused because the entry expects a decimal
    // comma.
    EXPECT_EQ(port.errors(), std::vector<std::string>{k.message});
    EXPECT_DOUBLE_EQ(a.GeoLang, 10.5);
    EXPECT_EQ(a.SunriseK, 5);
    EXPECT_EQ(a.SunriseZ1, "");
  }
  // The limits themselves are valid: 180 passes while "180,5" above does not.
  for (const char* edge : {"-180", "180", "0"}) {
    model::TAstroData a;
    SunSettingsEntry e = SunSettingsOf(a);
    e.longitude = edge;
    ScriptedPort port;
    bool changed = false;
    EXPECT_TRUE(StoreSunSettings(a, port, e, 10.5, 51.5, changed)) << edge;
  }
}

TEST(MailSettings, TrimRightAndPorts) {
  EXPECT_EQ(TrimRightStr("Abend  \t\r\n"), "Abend");
  EXPECT_EQ(TrimRightStr("  Abend "), "  Abend");
  EXPECT_EQ(TrimRightStr("   "), "");
  EXPECT_EQ(TrimRightStr(""), "");
  // A stored port of 0 is shown as 25.
  EXPECT_EQ(ShownSmtpPort(0), 25);
  EXPECT_EQ(ShownSmtpPort(2525), 2525);
  EXPECT_EQ(PortOfEncryption(0), 25);
  EXPECT_EQ(PortOfEncryption(1), 465);
  EXPECT_EQ(PortOfEncryption(2), 587);
}

}  // namespace
}  // namespace logic
