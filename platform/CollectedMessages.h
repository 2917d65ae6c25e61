#pragma once
// The messages of one run over a file (a load, a catalogue build), shown
// together in one box at its end instead of one box per fault, and every
// one written to the error log.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/UserPort.h"

namespace platform {

class CollectedMessages {
 public:
  static constexpr std::size_t kShownMax = 20;

  // logPrefix goes in front of each message's error-log line.
  explicit CollectedMessages(std::string logPrefix) : logPrefix_(std::move(logPrefix)) {}

  void add(UserPort::Kind kind, std::string text);
  void error(std::string text) { add(UserPort::Kind::Error, std::move(text)); }
  void warning(std::string text) { add(UserPort::Kind::Warning, std::move(text)); }

  bool empty() const { return texts_.empty(); }
  bool anyError() const { return anyError_; }
  const std::vector<std::string>& texts() const { return texts_; }
  // The text of the one box: the first kShownMax messages, one a line, then
  // the count of the rest.
  std::string boxText() const;
  // One box (error when any message was an error, else warning); empties
  // the collection.
  void flush(UserPort& port);

 private:
  std::string logPrefix_;
  std::vector<std::string> texts_;
  bool anyError_ = false;
};

}  // namespace platform
