#pragma once
// The speech voice over Qt TextToSpeech.
#include <QTextToSpeech>
#include <memory>

#include "visuclient/core/SpeechOutput.h"

namespace visu {

class QtVoice : public SpeechVoice {
 public:
  // nullptr when no speech engine is installed or it cannot start.
  static std::unique_ptr<SpeechVoice> create();
  std::vector<std::string> voices() const override;
  void selectVoice(int index) override;
  std::string voiceName() const override;
  void setVolume(int volume) override;
  void setRate(int rate) override;
  int volume() const override;
  int rate() const override;
  void speak(const std::string& text) override;

 private:
  explicit QtVoice(std::unique_ptr<QTextToSpeech> speech) : speech_(std::move(speech)) {}
  std::unique_ptr<QTextToSpeech> speech_;
  QList<QVoice> voices_;
};

}  // namespace visu
