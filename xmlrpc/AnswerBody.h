#pragma once
// The body of an answer whose length is announced, read into room made once
// for that length. A long body (a device list takes megabytes) gets pages
// of its own: it never takes a place among the heap's blocks, and its room
// goes back whole when it is done. A short one is a plain text.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/PageBlock.h"
#include "xmlrpc/XmlRpcFraming.h"

namespace XmlRpc {

class AnswerBody {
 public:
  // Bodies of this length and more get pages of their own.
  static constexpr std::size_t kPagesFrom = std::size_t{1} << 20;

  // Room for length bytes, holding the part of them already read.
  void start(std::size_t length, std::string_view first);
  // Reads from fd until length bytes are held (eof as XmlRpcSocket::nbRead).
  BodyRead read(int fd, bool& eof);
  // Empty again, its room given back.
  void clear();

  std::string_view view() const {
    return paged() ? std::string_view(pages_.data(), size_) : std::string_view(text_);
  }
  // The bytes, a zero byte behind them.
  const char* c_str() const { return paged() ? pages_.data() : text_.c_str(); }
  std::size_t size() const { return paged() ? size_ : text_.size(); }
  bool paged() const { return pages_.data() != nullptr; }

 private:
  std::string text_;
  platform::PageBlock pages_;  // length_ + 1 bytes for a long body
  std::size_t length_ = 0, size_ = 0;
};

}  // namespace XmlRpc
