#pragma once
// Speech output: a voice behind a small interface (Qt TextToSpeech in the
// program, a recording voice in tests), created on first use.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/UserPort.h"
#include "visuclient/core/ClientSettings.h"

namespace visu {

inline constexpr const char* kSpeechInitError =
    "Fehler bei der Initialisierung der Sprachausgabe\n\xFC"
    "berpr\xFC"
    "fen Sie ob die n\xF6tigen Dateien in Ihrem Betriebssystem installiert sind";

class SpeechVoice {
 public:
  virtual ~SpeechVoice() = default;
  // The installed voices' descriptions, in order.
  virtual std::vector<std::string> voices() const = 0;
  virtual void selectVoice(int index) = 0;
  // The selected voice's name attribute.
  virtual std::string voiceName() const = 0;
  virtual void setVolume(int volume) = 0;  // 0 to 100
  virtual void setRate(int rate) = 0;      // -10 to 10
  virtual int volume() const = 0;
  virtual int rate() const = 0;
  // Speaks in the background; returns at once.
  virtual void speak(const std::string& text) = 0;
};

// A voice that keeps what it was told, for tests.
class RecordingVoice : public SpeechVoice {
 public:
  std::vector<std::string> installed = {"Stimme 1", "Stimme 2"};
  std::vector<std::string> spoken;
  int selected = -1;
  int volume_ = 100;
  int rate_ = 0;
  std::vector<std::string> voices() const override { return installed; }
  void selectVoice(int index) override { selected = index; }
  std::string voiceName() const override {
    return selected >= 0 && selected < static_cast<int>(installed.size()) ? installed[selected] : "";
  }
  void setVolume(int v) override { volume_ = v; }
  void setRate(int r) override { rate_ = r; }
  int volume() const override { return volume_; }
  int rate() const override { return rate_; }
  void speak(const std::string& text) override { spoken.push_back(text); }
};

// The state of the speech form without its widgets: the voice, the
// chosen voice's position and the settings it is copied into.
class SpeechDefinition {
 public:
  SpeechDefinition(std::unique_ptr<SpeechVoice> voice, SpeechSettings& settings);
  SpeechVoice& voice() { return *voice_; }
  // The stored SPKIDX when it is a valid position, else the first voice;
  // -1 when there are none.
  int selectedIndex() const { return selected_; }
  // SpeakerCBChange: the voice at the position; SPKIDX follows. The label
  // text "Name: ..." of the voice.
  std::string choose(int index);
  void setVolume(int volume) { voice_->setVolume(volume); }
  void setRate(int rate) { voice_->setRate(rate); }
  // OK: the voice's volume and rate go into the settings.
  void keep();
  // PrepareSpeechText, then speak in the background.
  void SpeakText(const std::string& text);

 private:
  std::unique_ptr<SpeechVoice> voice_;
  SpeechSettings& settings_;
  int selected_ = -1;
};

// TextToSpeech of the main window: the speech form is created on first
// use through the factory (nullptr: the speech system is missing; the box
// is shown and the next use tries again).
class SpeechOutput {
 public:
  using VoiceFactory = std::function<std::unique_ptr<SpeechVoice>()>;
  SpeechOutput(const TConfig& config, SpeechSettings& settings, platform::UserPort& port,
               VoiceFactory factory);
  void TextToSpeech(const std::string& text);
  // The form's state, created when missing; nullptr when that failed.
  SpeechDefinition* definition();
  bool created() const { return definition_ != nullptr; }

 private:
  const TConfig& config_;
  SpeechSettings& settings_;
  platform::UserPort& port_;
  VoiceFactory factory_;
  std::unique_ptr<SpeechDefinition> definition_;
};

}  // namespace visu
