#pragma once
// Device events kept as one text, records separated by ";", until the host
// fetches them. Shared by the server thread and the host's window thread.
#include <mutex>
#include <string>
#include <string_view>

namespace commlib {

class EventBuffer {
 public:
  // The text stays below this many characters; a host's buffer for take()
  // holds at least this many bytes.
  static constexpr int Limit = 8000;

  // Appends the record (after ";" when the buffer has text). A record that
  // would bring the text to Limit characters is refused and nothing
  // already stored is lost.
  bool append(std::string_view record);

  // Copies the text with its closing zero into buffer (Limit bytes) and
  // empties the buffer: 1. Nothing stored: 0, buffer untouched.
  int take(char* buffer);

  bool hasText() const;

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

}  // namespace commlib
