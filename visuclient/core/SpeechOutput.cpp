/*
 * Speaks texts through a voice that the factory makes on first need and that is then kept.
 * TextToSpeech fetches the voice's holder through definition(), and the holder respells each text
 * before the voice gets it. The settings are held by reference: they set up a new voice, and
 * choose and keep write back into them.
 */
#include "visuclient/core/SpeechOutput.h"

#include "visuclient/core/SpeechText.h"

namespace visu {

SpeechDefinition::SpeechDefinition(std::unique_ptr<SpeechVoice> voice, SpeechSettings& settings)
    : voice_(std::move(voice)), settings_(settings) {
  const int count = static_cast<int>(voice_->voices().size());
  // choose also stores the position, so a stored SpeakerIndex outside the list is overwritten with
  // 0.
  if (count > 0)
    choose(settings_.SpeakerIndex >= 0 && settings_.SpeakerIndex < count ? settings_.SpeakerIndex : 0);
  voice_->setVolume(settings_.Volume);
  voice_->setRate(settings_.Rate);
}

std::string SpeechDefinition::choose(int index) {
  // A position outside the list changes neither the voice nor the settings and gives an empty
  // label.
  if (index < 0 || index >= static_cast<int>(voice_->voices().size())) return std::string();
  voice_->selectVoice(index);
  selected_ = index;
  settings_.SpeakerIndex = index;
  return "Name: " + voice_->voiceName();
}

void SpeechDefinition::keep() {
  settings_.Volume = voice_->volume();
  settings_.Rate = voice_->rate();
}

void SpeechDefinition::SpeakText(const std::string& text) {
  voice_->speak(PrepareSpeechText(text));
}

SpeechOutput::SpeechOutput(const TConfig& config, SpeechSettings& settings, platform::UserPort& port,
                           VoiceFactory factory)
    : config_(config), settings_(settings), port_(port), factory_(std::move(factory)) {}

SpeechDefinition* SpeechOutput::definition() {
  if (definition_) return definition_.get();
  std::unique_ptr<SpeechVoice> voice = factory_ ? factory_() : nullptr;
  if (!voice) {
    port_.error(kSpeechInitError);
    return nullptr;
  }
  definition_ = std::make_unique<SpeechDefinition>(std::move(voice), settings_);
  return definition_.get();
}

void SpeechOutput::TextToSpeech(const std::string& text) {
  // Tested first, so with speech disabled no voice is created and no error box appears.
  if (config_.DisableSpeech) return;
  if (SpeechDefinition* d = definition()) d->SpeakText(text);
}

}  // namespace visu
