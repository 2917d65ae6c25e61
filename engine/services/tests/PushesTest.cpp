// Instruction statements and the pushes that the main loop collects.
#include <gtest/gtest.h>

#include "engine/core/interp/tests/InterpFixture.h"
#include "engine/services/InterfaceService.h"

namespace engine::services {
namespace {

using interp::testing::House;

// Follows pushes from their source to the client. Running a B1 instruction turns a sound variable
// into a text on `pushListB` or into speech text for signed-on apps, and
// `InterfaceService::collect` then gathers the run lists and device state marks into a batch that
// `deliver` sends. The stages share the house's state, above all the `signedOnVisu` count, which
// decides whether anything is queued or pushed. The `Pushes` fixture therefore builds its slots
// and service on that same state.
std::string ref(std::int32_t n) {
  return "{" + std::to_string(n) + "}";
}

TEST(VisuInstructions, PlayGoesToListBOnlyWhileAClientIsSignedOn) {
  House h;
  const std::int32_t sound = h.addVariable("KLANG", ValueRecord::textValue("ding.wav"));
  const std::string play = "B1 41 28 01 08 " + ref(sound) + " 29 FF";
  EXPECT_EQ(h.runCode(play), 1);
  EXPECT_TRUE(h.state.pushListB.empty());
  h.state.counts.signedOnVisu.store(1);
  for (const char* sub : {"41", "42", "43"})
    EXPECT_EQ(h.runCode(std::string("B1 ") + sub + " 28 01 08 " + ref(sound) + " 29 FF"), 1);
  // Taking the texts empties the list, so the capacity check below counts from zero.
  const auto texts = h.state.pushListB.takeAll();
  EXPECT_EQ(texts, (std::vector<std::string>{"PL=ding.wav", "SW=ding.wav", "SA=ding.wav"}));
  // A full list takes nothing more and the macro goes on.
  for (int i = 0; i < 33; ++i) EXPECT_EQ(h.runCode(play), 1);
  EXPECT_EQ(h.state.pushListB.size(), kPushTextCapacity);
  // A parameter cut off by the code's end.
  EXPECT_EQ(h.runCode("B1 41 28 01 08"), -9065);
}

TEST(VisuInstructions, EachInstructionReachesTheSignedOnAppsAsSpeech) {
  House h;
  const std::int32_t sound = h.addVariable("KLANG", ValueRecord::textValue("ding.wav"));
  const auto id = h.state.apps.signOn(1000);
  ASSERT_TRUE(id);
  for (const char* sub : {"41", "42", "43"})
    EXPECT_EQ(h.runCode(std::string("B1 ") + sub + " 28 01 08 " + ref(sound) + " 29 FF"), 1);
  // The three sub-codes differ only for list B; for apps each one becomes the same speech text,
  // closed by %06.
  EXPECT_EQ(h.state.apps.takePending(*id), "*TTS=\"ding.wav\"%06*TTS=\"ding.wav\"%06*TTS=\"ding.wav\"%06");
  EXPECT_TRUE(h.state.pushListB.empty());
}

struct Pushes : ::testing::Test {
  // The house comes first because the members below are initialised from it.
  House h;
  VisuSlots slots{h.state.counts.signedOnVisu};
  InterfaceService service{h.state, slots};
  std::int32_t lamp = h.addObject("LAMPE", ValueRecord::integer(0));

  void SetUp() override {
    h.state.sizeRunLists(4, 4);
    ObjectRecord& o = h.obj(lamp);
    o.device = std::make_unique<DeviceRecord>();
    o.device->owner = &o;
    h.tables.devices.push_back(o.device.get());
    h.interp();
  }
  // Fills one entry for each source that `collect` reads: the view list, the instruction list and
  // the device state mark.
  void queueLists() {
    h.obj(lamp).hidden = 1;
    h.obj(lamp).pushPending = 1;
    h.state.pushListA.push(lamp);
    h.state.pushListB.push("SA=Hallo");
    h.obj(lamp).device->errorFlags = 2;
    h.obj(lamp).device->statusFlags = 1;
    h.state.deviceStatePushPending.store(true);
  }
};

TEST_F(Pushes, ListsBecomeViewInstructionAndStatePushes) {
  slots.signOn("127.0.0.1", 3100, 'V', false);
  queueLists();
  const InterfaceBatch batch = service.collect(h.interp());
  ASSERT_EQ(batch.pushes.size(), 3u);
  EXPECT_EQ(batch.pushes[0].index, lamp);
  EXPECT_EQ(batch.pushes[0].text, "VVI=1");
  EXPECT_EQ(batch.pushes[1].index, kInstructionIndex);
  EXPECT_EQ(batch.pushes[1].text, "ISA=Hallo");
  EXPECT_EQ(batch.pushes[2].index, lamp);
  EXPECT_EQ(batch.pushes[2].text, "SDS=2");
  // Collecting also clears the marks, so the same change is not pushed twice.
  EXPECT_EQ(h.obj(lamp).pushPending, 0);
  EXPECT_EQ(h.obj(lamp).device->statusFlags, 0);
}

TEST_F(Pushes, WithoutClientsTheListsAreEmptiedAndNothingIsPushed) {
  queueLists();
  EXPECT_TRUE(service.collect(h.interp()).empty());
  // The lists are drained even without a client; otherwise the next one to sign on would get stale
  // pushes.
  EXPECT_TRUE(h.state.pushListA.empty());
  EXPECT_TRUE(h.state.pushListB.empty());
}

TEST_F(Pushes, AClientThatDoesNotAnswerIsRemembered) {
  // A port that nothing listens on.
  slots.signOn("127.0.0.1", 1, 'V', false);
  service.setPushTimeouts(500, 500);
  h.state.pushListB.push("PL=a.wav");
  InterfaceBatch batch = service.collect(h.interp());
  service.deliver(batch);
  EXPECT_EQ(slots.check(0, "127.0.0.1"), 3);
  // The failed delivery takes the client out of the count, while its slot keeps the port and the
  // time of failure.
  EXPECT_EQ(h.state.counts.signedOnVisu.load(), 0);
  VisuSlot s;
  ASSERT_TRUE(slots.snapshot(0, s));
  EXPECT_EQ(s.port, 1);
  EXPECT_NE(s.failureTime, 0);
}

}  // namespace
}  // namespace engine::services
