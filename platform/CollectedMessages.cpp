/*
 * Logs each message as it arrives and keeps it until flush reports the collection in one box and
 * clears the state for the next run.
 */
#include "platform/CollectedMessages.h"

#include "platform/LogSink.h"

namespace platform {

void CollectedMessages::add(UserPort::Kind kind, std::string text) {
  // Logged first, since the move below may leave text empty.
  errorLine(logPrefix_ + text);
  if (kind == UserPort::Kind::Error) anyError_ = true;
  texts_.push_back(std::move(text));
}

std::string CollectedMessages::boxText() const {
  std::string out;
  std::size_t shown = texts_.size() < kShownMax ? texts_.size() : kShownMax;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i) out += "\r\n";
    out += texts_[i];
  }
  // With 23 texts, 20 are shown and the closing line counts 3.
  if (texts_.size() > shown)
    out += "\r\n... und " + std::to_string(texts_.size() - shown) + " weitere Meldungen (siehe Protokoll)";
  return out;
}

void CollectedMessages::flush(UserPort& port) {
  if (texts_.empty()) return;
  port.message(anyError_ ? UserPort::Kind::Error : UserPort::Kind::Warning, boxText());
  texts_.clear();
  anyError_ = false;
}

}  // namespace platform
