#pragma once
// The messages of one catalogue build, shown together in one box at its end
// instead of one box per fault, and every one written to the log.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/UserPort.h"

namespace hardware {

class CatalogMessages {
 public:
  static constexpr std::size_t kShownMax = 20;

  void add(platform::UserPort::Kind kind, std::string text);
  void error(std::string text) { add(platform::UserPort::Kind::Error, std::move(text)); }
  void warning(std::string text) { add(platform::UserPort::Kind::Warning, std::move(text)); }

  bool empty() const { return texts_.empty(); }
  const std::vector<std::string>& texts() const { return texts_; }
  // The text of the one box: the first kShownMax messages, one a line, then
  // the count of the rest.
  std::string boxText() const;
  // One box (error when any message was an error, else warning); empties
  // the collection.
  void flush(platform::UserPort& port);

 private:
  std::vector<std::string> texts_;
  bool anyError_ = false;
};

}  // namespace hardware
