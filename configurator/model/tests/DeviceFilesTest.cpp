/*
 * Checks how lines of a device file are found and applied to a device and its object. The fixture
 * loads the built-in tables, writes a scrambled file into a temporary folder and points the
 * project there. A test then creates a device with an ID and a channel letter, applies the
 * definition and compares the fields of both objects. Messages go to a scripted prompt, so error
 * texts can be checked as well.
 */
#include "configurator/model/DeviceFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "format/ScrambleRule.h"
#include "platform/testing/ScriptedPort.h"

namespace model {
namespace {

// The device file made by the independent scrambler of the tests.
void makeDeviceFile(const std::string& path, const std::string& plain, int key) {
  // The script gets the key, the offset and the target path as arguments, and the plain text
  // through its standard input.
  std::string cmd = std::string(ORV_PYTHON) + " " + ORV_SOURCE_DIR +
                    "/configurator/model/tests/make_kvr.py " + std::to_string(key) + " " +
                    std::to_string(format::kKeyOffset) + " '" + path + "'";
  FILE* f = popen(cmd.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fwrite(plain.data(), 1, plain.size(), f);
  // Closing the pipe ends the input and waits for the script, so the file is ready afterwards; a
  // nonzero exit fails the test.
  ASSERT_EQ(pclose(f), 0);
}

class DeviceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before loading, so the tables include the additions of both systems.
    p.SystemList = "HM;FHZ;";
    LoadBuiltInTypes(p);
    p.ProgramFolder = dir.path() + "/";
    p.setPrompt(&prompt);
    // The lines cover a commented-out entry, a second entry with the same ID, and a device whose
    // channels B and C have an "x" in place of one range bound.
    makeDeviceFile(dir.file("DEV6000.KVR"),
                   "// 6010;kommentar {<A>&U,1,0,,2,1,2,0,,,0,2001,,0}\n"
                   "6010;Schaltaktor;{<A>&U,1,0,,2,1,2,0,SWITCH,STATE,0,2001,SWITCHSMALL,1}"
                   "{<B>&N,1,2,(-20/70),51,55,151,0,GAUGE,TEMPERATURE,0,2001,TEMP@TempSensor,0}\n"
                   "6010;zweite Zeile;{<A>&N,1,0,,0,0,0,0,,,0,0,,0}\n"
                   "6020;Taster;{<A>&U,2,0,,1,12,2,0,BUTTON,PRESS,0,2001,,0}"
                   "{<B>&N,1,0,(5/x),50,0,0,0,,,0,0,,0}{<C>&N,1,0,(x/50),50,0,0,0,,,0,0,,0}\n",
                   61);
  }
  // Replaces the previous pair, so references from an earlier call must not be used any more.
  // Device and object point at each other, as the code under test expects.
  TDevice& device(int id, char channel) {
    obj = std::make_unique<TPSObj>();
    dev = std::make_unique<TDevice>();
    dev->SysID = 6000;
    dev->DevID = static_cast<std::uint32_t>(id);
    dev->HdwDetail = channel;
    dev->ObjP = obj.get();
    obj->DeviceP = dev.get();
    return *dev;
  }
  testing::TempDir dir;
  platform::testing::ScriptedPort prompt;
  Project p;
  std::unique_ptr<TPSObj> obj;
  std::unique_ptr<TDevice> dev;
};

TEST_F(DeviceFiles, LineLookupSkipsCommentsAndTakesTheFirstMatch) {
  std::string l = FindDeviceFileLine(p, "DEV6000.KVR", "6010");
  EXPECT_EQ(l.rfind("6010;Schaltaktor;", 0), 0u);
  // "601" is merely the beginning of an ID in the file and must not match.
  EXPECT_EQ(FindDeviceFileLine(p, "DEV6000.KVR", "601"), "");
  EXPECT_TRUE(prompt.errors().empty());
  EXPECT_EQ(FindDeviceFileLine(p, "DEV2000.KVR", "1"), "");
  ASSERT_EQ(prompt.errors().size(), 1u);
  EXPECT_EQ(prompt.errors()[0], "Datei " + dir.file("DEV2000.KVR") + " nicht gefunden");
  // This file has a first line that the reader refuses, so even its matching second line must not
  // be found.
  testing::WriteFile(dir.file("DEV5000.KVR"), "KVR317 - abc\r\n6010;x\r\n");
  EXPECT_EQ(FindDeviceFileLine(p, "DEV5000.KVR", "6010"), "");
  EXPECT_EQ(prompt.errors().back(), "Invalid KVR-Device-File, Row 1:KVR317 - abc");
}

TEST_F(DeviceFiles, DeviceChannelGetsPicturesOfItsSet) {
  TDevice& d = device(6010, 'A');
  ASSERT_TRUE(ApplyDeviceFileDef(p, d));
  EXPECT_EQ(obj->ObjArt, 'U');
  EXPECT_EQ(d.HdwTyp, 1);
  EXPECT_EQ(obj->HdwTyp, 1);
  EXPECT_EQ(obj->HdwKind, 2);
  EXPECT_EQ(d.DevCode, 1);
  EXPECT_EQ(obj->ValCode, 2);
  EXPECT_EQ(d.TypeCode, "SWITCH");
  EXPECT_EQ(d.ValueType, "STATE");
  EXPECT_EQ(d.BusTyp, 2001);
  // Compared with the table functions rather than fixed text, so the check follows the resources.
  EXPECT_EQ(obj->TypInfoB, StateBitmapInfoByKey(p, "SWITCHSMALL"));
  EXPECT_EQ(obj->TypInfo, BuildTypeInfoStr(p, "Schalter"));
  EXPECT_EQ(obj->ObjTyp, "Schalter");
  EXPECT_EQ(obj->SysVars, "Sabotage&-6&0&20&2&;");
  EXPECT_EQ(d.ZInfo, "Sabotage");
  EXPECT_EQ(obj->ExecEvent, 0);
}

TEST_F(DeviceFiles, NumberChannelGetsRangeValueKeyAndStartValue) {
  TDevice& d = device(6010, 'B');
  ASSERT_TRUE(ApplyDeviceFileDef(p, d));
  EXPECT_EQ(obj->ObjArt, 'N');
  // The bounds come from "(-20/70)" in the channel block.
  EXPECT_EQ(obj->minVal, -20);
  EXPECT_EQ(obj->maxVal, 70);
  EXPECT_EQ(obj->Format, 2);
  // Format 2 asks for two decimals in the start value.
  EXPECT_EQ(obj->StartVal, "0.00");
  EXPECT_EQ(d.ValueName, "TEMP");
  // The type is the part behind the "@" in "TEMP@TempSensor".
  EXPECT_EQ(obj->ObjTyp, "TempSensor");
  EXPECT_EQ(d.TypeCode, "GAUGE");
}

TEST_F(DeviceFiles, ButtonsAndBrokenRanges) {
  TDevice& d = device(6020, 'A');
  ASSERT_TRUE(ApplyDeviceFileDef(p, d));
  EXPECT_EQ(obj->ExecEvent, 5);  // key device with a code above 9
  EXPECT_EQ(obj->AllVal, 3);
  EXPECT_EQ(obj->ObjTyp, "Taster");  // picture set of the type behind the type code
  TDevice& b = device(6020, 'B');
  ASSERT_TRUE(ApplyDeviceFileDef(p, b));
  // From "(5/x)" the readable lower bound is taken, and the upper one is expected to be 100.
  EXPECT_EQ(obj->minVal, 5);
  EXPECT_EQ(obj->maxVal, 100);
  EXPECT_EQ(obj->StartVal, "0");
  TDevice& c = device(6020, 'C');
  // Set beforehand to show that "(x/50)" leaves the upper bound alone: 33 stays and 50 is not
  // taken.
  obj->maxVal = 33;
  ASSERT_TRUE(ApplyDeviceFileDef(p, c));
  EXPECT_EQ(obj->minVal, 0);
  EXPECT_EQ(obj->maxVal, 33);
  TDevice& none = device(6020, 'Z');
  // A marker value: for a channel the line does not contain, the call must fail without touching
  // the object.
  obj->ObjArt = 'S';
  EXPECT_FALSE(ApplyDeviceFileDef(p, none));
  EXPECT_EQ(obj->ObjArt, 'S');
  TDevice& unbound = device(6010, 'A');
  // A device without an object has nothing to receive the definition, so the call must return
  // false.
  unbound.ObjP = nullptr;
  EXPECT_FALSE(ApplyDeviceFileDef(p, unbound));
}

}  // namespace
}  // namespace model
