/*
 * Checks the respelling of texts for a speech voice and the output that speaks them. SpeechOutput
 * prepares each text and obtains its voice through a factory on first use, so the tests count
 * factory calls and read back what a recording voice received.
 */
#include <gtest/gtest.h>

#include "platform/testing/ScriptedPort.h"
#include "visuclient/core/SpeechOutput.h"
#include "visuclient/core/SpeechText.h"

namespace {

TEST(SpeechText, NumbersAndRespelling) {
  // Only texts with a leading star are respelled. 21 and 17 become number words, 12345 is read
  // digit by digit, and the spaces count in the comparison.
  const std::pair<const char*, const char*> cases[] = {
      {"*21", "ayn uhntt  zvahnntzzeeg "},
      {"*17", "zeebtzzehehnn "},
      {"*12345", " ayns  zwai  drey  feeer  fuenfff   "},
      {"*3,5", " drey  koma  fuenfff  "},
      {"Licht ist an", "Licht ist an"},
      {"*ist", "eesdt"},
      {"*", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(visu::PrepareSpeechText(in), out) << in;
}

TEST(SpeechText, NumberWords) {
  EXPECT_EQ(visu::NumberToWords("34"), "feeer uhntt drey szeek ");
  EXPECT_EQ(visu::NumberToWords("1234"), "ayn tauzend zwai hoonderd feeer uhntt drey szeek ");
  EXPECT_EQ(visu::NumberToWords("13"), "drey tzzehehnn ");
  EXPECT_EQ(visu::NumberToWords("7"), " zeeben  ");
  EXPECT_EQ(visu::DigitWord('0'), "");
}

struct Voices {
  visu::TConfig config;
  visu::SpeechSettings settings;
  platform::testing::ScriptedPort port;
  visu::RecordingVoice* voice = nullptr;
  int made = 0;
  bool fail = false;
  // The factory captures this, so a Voices must stay where it was built. The output owns the
  // voice; the raw pointer is just for looking at it.
  visu::SpeechOutput output{config, settings, port, [this]() -> std::unique_ptr<visu::SpeechVoice> {
                              ++made;
                              if (fail) return nullptr;
                              auto v = std::make_unique<visu::RecordingVoice>();
                              voice = v.get();
                              return v;
                            }};
};

TEST(SpeechOutput, DisabledSpeechIsSilentAndCreatesNoForm) {
  Voices v;
  v.config.DisableSpeech = true;
  v.output.TextToSpeech("*21");
  EXPECT_EQ(v.made, 0);
  EXPECT_FALSE(v.output.created());
}

TEST(SpeechOutput, SpeaksPreparedTextsWithTheStoredVoice) {
  Voices v;
  // Index 5 falls back to voice 0, while the stored volume of 40 is applied.
  v.settings = {5, 40, 3};  // a voice index beyond the installed ones
  v.output.TextToSpeech("*21");
  v.output.TextToSpeech("Licht ist eingeschaltet");
  ASSERT_NE(v.voice, nullptr);
  EXPECT_EQ(v.voice->spoken,
            (std::vector<std::string>{"ayn uhntt  zvahnntzzeeg ", "Licht ist eingeschaltet"}));
  EXPECT_EQ(v.voice->selected, 0);
  EXPECT_EQ(v.voice->volume(), 40);
  EXPECT_EQ(v.made, 1);

  visu::SpeechDefinition& d = *v.output.definition();
  // Voices count from 0, so 1 names the second; keep() must leave the choice in the settings.
  EXPECT_EQ(d.choose(1), "Name: Stimme 2");
  d.setVolume(70);
  d.keep();
  EXPECT_EQ(v.settings.SpeakerIndex, 1);
  EXPECT_EQ(v.settings.Volume, 70);
}

TEST(SpeechOutput, MissingSpeechSystemShowsTheBoxEachTime) {
  Voices v;
  v.fail = true;
  v.output.TextToSpeech("a");
  v.output.TextToSpeech("b");
  // A failed creation is not remembered: each text tries the factory again and reports again.
  EXPECT_EQ(v.port.errors().size(), 2u);
  EXPECT_EQ(v.made, 2);
}

}  // namespace
