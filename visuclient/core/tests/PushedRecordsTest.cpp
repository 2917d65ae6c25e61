#include "visuclient/core/PushedRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "testsupport/TempDir.h"
#include "visuclient/model/tests/ModelFixtures.h"

namespace {

class RecordingPushHost : public visu::PushedRecordsHost {
 public:
  bool waiting = false;
  int stops = 0;
  int repaints = 0;
  std::vector<std::string> sounds;
  std::vector<visu::ProgramStart> programs;
  std::vector<std::string> spoken;

  bool waitingForNewEngine() const override { return waiting; }
  void engineStopped() override {
    ++stops;
    waiting = true;
  }
  void repaintViews() override { ++repaints; }
  void playSound(const std::string& file) override { sounds.push_back(file); }
  void startProgram(const visu::ProgramStart& start) override { programs.push_back(start); }
  void speak(const std::string& text) override { spoken.push_back(text); }
};

class PushedRecords : public ::testing::Test {
 protected:
  PushedRecords() {
    for (int index : {12, 14}) {
      auto obj = std::make_unique<visu::TPSObj>(visutest::MakeObject(1000, visu::TValueType::TypeInt));
      obj->ObjIdxMain = index;
      model.AddObject(std::move(obj));
    }
  }
  visu::TPSObj& object(int index) { return *model.FindObject(index); }
  void deliver(const std::string& text) { visu::ApplyDelivery(text, model, host); }

  visu::VisuModel model;
  RecordingPushHost host;
};

TEST_F(PushedRecords, ValueVisibilityAndDeviceStateRecords) {
  // Two values of one object in one delivery: the later stays, one redraw
  // is pending for the next tick.
  deliver("12=D5\a12=D7\a");
  EXPECT_EQ(object(12).ValDataList[0].Value.asInt(), 7);
  EXPECT_TRUE(object(12).Refresh);
  EXPECT_FALSE(object(12).NewValue);
  EXPECT_FALSE(object(14).Refresh);

  deliver("14=VVI=1\a");
  EXPECT_TRUE(object(14).Unvisible);
  deliver("14=VVI=0;X=1\a");
  EXPECT_FALSE(object(14).Unvisible);
  object(14).Refresh = false;
  deliver("14=VX=1\a");  // no value: visibility kept, redrawn anyway
  EXPECT_FALSE(object(14).Unvisible);
  EXPECT_TRUE(object(14).Refresh);

  deliver("12=SDS=3\a");
  EXPECT_EQ(object(12).DevState, 3);
  EXPECT_EQ(host.repaints, 1);
  deliver("12=SDS=x\a");  // no integer: the state stays
  EXPECT_EQ(object(12).DevState, 3);
}

TEST_F(PushedRecords, RecordsThatAreDroppedOrIgnored) {
  struct Case {
    const char* delivery;
    int value12;  // slot 0 of object 12 afterwards
  };
  const Case cases[] = {
      {"99=D5\a12=D4\a", 4},         // an index not loaded is ignored
      {"x1=D5\a12=D4\a", 4},         // an index that is no integer is skipped
      {"12=D6\aohne\a12=D9\a", 6},   // no "=": the rest of the delivery goes
      {"12=\a12=D3\a", 3},           // an empty payload part is skipped
      {"12=Q5\a12=D2", 2},           // an unknown kind; the last record needs no BEL
      {"12=D\"a\ab\"\a12=D8\a", 8},  // a BEL inside quotes does not end a record
  };
  for (const Case& c : cases) {
    object(12).ValDataList[0].Value.setInt(0);
    deliver(c.delivery);
    EXPECT_EQ(object(12).ValDataList[0].Value.asInt(), c.value12) << c.delivery;
  }
}

TEST_F(PushedRecords, TheEnginesStopOnceAndTheInstructions) {
  deliver("-2=IE\a");
  EXPECT_EQ(host.stops, 1);
  deliver("-2=IE\a");  // while waiting: nothing
  EXPECT_EQ(host.stops, 1);
  EXPECT_TRUE(host.programs.empty());

  deliver("0=ISW=/usr/bin/touch , a \"b c\", /tmp/dir \a0=ISW=prog\a0=ISW=prog,p,x\a0=ISW= ,a\a");
  ASSERT_EQ(host.programs.size(), 3u);
  EXPECT_EQ(host.programs[0].Program, "/usr/bin/touch");
  EXPECT_EQ(host.programs[0].Arguments, (std::vector<std::string>{"a", "b c"}));
  EXPECT_EQ(host.programs[0].Folder, "/tmp/dir");
  EXPECT_EQ(host.programs[1].Program, "prog");
  EXPECT_TRUE(host.programs[1].Arguments.empty());
  EXPECT_TRUE(host.programs[1].Folder.empty());
  // A folder needs at least two characters behind the comma.
  EXPECT_EQ(host.programs[2].Arguments, std::vector<std::string>{"p"});
  EXPECT_TRUE(host.programs[2].Folder.empty());

  testsupport::TempDir home;
  const std::string wav = home.path() + "/gong.WaV";
  const std::string mp3 = home.path() + "/gong.mp3";
  std::ofstream(wav) << "RIFF";
  std::ofstream(mp3) << "ID3";
  deliver("0=IPL=" + mp3 + "\a0=IPL=" + home.path() + "/fehlt.wav\a0=IPL=" + wav + "\a");
  EXPECT_EQ(host.sounds, std::vector<std::string>{wav});

  // One instruction a record, looked up as "PL=", "SW=", "SA=".
  deliver("0=ISA=Guten Tag;X=1\a0=ISA=Hallo;SW=prog\a0=IX=1\a");
  EXPECT_EQ(host.spoken, std::vector<std::string>{"Guten Tag"});
  EXPECT_EQ(host.programs.size(), 4u);
}

TEST_F(PushedRecords, TheListIsDrainedWhileBusyAndWhileRecordsRemain) {
  std::vector<std::pair<int, std::string>> answers = {
      {-1, ""}, {-1, ""}, {1, "12=D1\a"}, {-1, ""}, {0, "12=D2\a14=D3\a"}};
  std::size_t call = 0;
  std::vector<int> sizes;
  visu::DrainInputList(
      [&](char* buffer, int size) {
        sizes.push_back(size);
        const auto& [result, text] = answers.at(call++);
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return result;
      },
      model, host);
  EXPECT_EQ(call, answers.size());
  EXPECT_EQ(sizes.front(), visu::kInputListBuffer);
  EXPECT_EQ(object(12).ValDataList[0].Value.asInt(), 2);
  EXPECT_EQ(object(14).ValDataList[0].Value.asInt(), 3);
}

}  // namespace
