/*
 * Collects message texts, logs each one at once and later shows them in a single box. add() fills
 * the list, and flush() shows it and empties it for the next round.
 */
#include "configurator/hardware/core/CatalogMessages.h"

#include "platform/LogSink.h"

namespace hardware {

void CatalogMessages::add(platform::UserPort::Kind kind, std::string text) {
  platform::errorLine("Modulkatalog: " + text);
  if (kind == platform::UserPort::Kind::Error) anyError_ = true;
  texts_.push_back(std::move(text));
}

std::string CatalogMessages::boxText() const {
  std::string out;
  std::size_t shown = texts_.size() < kShownMax ? texts_.size() : kShownMax;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i) out += "\r\n";
    out += texts_[i];
  }
  // With three texts more than kShownMax, the last line counts 3.
  if (texts_.size() > shown)
    out += "\r\n... und " + std::to_string(texts_.size() - shown) + " weitere Meldungen (siehe Protokoll)";
  return out;
}

void CatalogMessages::flush(platform::UserPort& port) {
  if (texts_.empty()) return;
  // One error among the messages makes the whole box an error box.
  port.message(anyError_ ? platform::UserPort::Kind::Error : platform::UserPort::Kind::Warning, boxText());
  texts_.clear();
  anyError_ = false;
}

}  // namespace hardware
