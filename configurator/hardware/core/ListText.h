#pragma once
// The text of a long reply (a central's device list, megabytes) in pages of
// its own: it never takes a place among the heap's blocks, so none of it
// stays resident among them once the text goes.
#include <cstring>
#include <string_view>

#include "platform/PageBlock.h"

namespace hardware {

class ListText {
 public:
  // Room for size bytes, zero-filled; false (and no text) when the system
  // gives no pages.
  bool makeRoom(std::size_t size) {
    clear();
    block_ = platform::PageBlock(size);
    return block_.data() != nullptr;
  }
  char* room() const { return block_.data(); }
  // The text is the room's bytes up to the first zero byte.
  void takeWritten() { length_ = block_.data() ? ::strnlen(block_.data(), block_.size()) : 0; }

  // An empty text takes no room.
  void assign(std::string_view text) {
    if (!makeRoom(text.size())) return;
    std::memcpy(block_.data(), text.data(), text.size());
    length_ = text.size();
  }
  void clear() {
    block_ = platform::PageBlock();
    length_ = 0;
  }

  std::string_view view() const { return {block_.data() ? block_.data() : "", length_}; }
  std::size_t size() const { return length_; }

 private:
  platform::PageBlock block_;
  std::size_t length_ = 0;
};

}  // namespace hardware
