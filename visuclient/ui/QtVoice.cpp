/*
 * Adapts QTextToSpeech to whole-number settings and one-byte texts. The list of voices is read
 * once in create(), and its order gives the index that selectVoice() expects, so the names from
 * voices() and that index belong together.
 */
#include "visuclient/ui/QtVoice.h"

#include <cmath>

#include "platform/qt/QtText.h"

namespace visu {

std::unique_ptr<SpeechVoice> QtVoice::create() {
  if (QTextToSpeech::availableEngines().isEmpty()) return nullptr;
  auto speech = std::make_unique<QTextToSpeech>();
  if (speech->state() == QTextToSpeech::Error) return nullptr;
  std::unique_ptr<QtVoice> voice(new QtVoice(std::move(speech)));
  voice->voices_ = voice->speech_->availableVoices();
  return voice;
}

std::vector<std::string> QtVoice::voices() const {
  std::vector<std::string> out;
  for (const QVoice& v : voices_)
    out.push_back(platform::qt::toCp1252(v.name() + QStringLiteral(" (") +
                                         QLocale::languageToString(v.locale().language()) +
                                         QStringLiteral(")")));
  return out;
}

void QtVoice::selectVoice(int index) {
  // An index outside the list, such as -1 for no selection, leaves the current voice in use.
  if (index >= 0 && index < voices_.size()) speech_->setVoice(voices_[index]);
}

std::string QtVoice::voiceName() const {
  return platform::qt::toCp1252(speech_->voice().name());
}

void QtVoice::setVolume(int volume) {
  speech_->setVolume(volume / 100.0);
}

void QtVoice::setRate(int rate) {
  speech_->setRate(rate / 10.0);
}

int QtVoice::volume() const {
  // Rounding matters: 0.29 * 100 lies just under 29 as a double, and the cast alone would give 28.
  return static_cast<int>(std::lround(speech_->volume() * 100));
}

int QtVoice::rate() const {
  return static_cast<int>(std::lround(speech_->rate() * 10));
}

void QtVoice::speak(const std::string& text) {
  speech_->say(platform::qt::fromCp1252(text));
}

}  // namespace visu
