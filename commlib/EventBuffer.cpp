/*
 * Joins event records into one text and hands it over in one piece; both steps run under the
 * mutex, so the host gets whole records.
 */
#include "commlib/EventBuffer.h"

#include "commlib/CallerBuffer.h"

namespace commlib {

bool EventBuffer::append(std::string_view record) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The 1 is for the ";": with 7990 characters stored, a record of 8 makes 7999 and is kept, one
  // of 9 is refused.
  const std::size_t grown = text_.size() + (text_.empty() ? 0 : 1) + record.size();
  if (grown >= static_cast<std::size_t>(Limit)) return false;
  if (!text_.empty()) text_ += ';';
  text_ += record;
  return true;
}

int EventBuffer::take(char* buffer) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (text_.empty() || buffer == nullptr) return 0;
  // append keeps the text below Limit, so nothing is cut here.
  copyCut(buffer, Limit, text_);
  text_.clear();
  return 1;
}

bool EventBuffer::hasText() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !text_.empty();
}

}  // namespace commlib
