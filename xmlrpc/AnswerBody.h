#pragma once
// The body of an answer whose length is announced, read into room made once
// for that length. A long body (a device list takes megabytes) gets pages
// of its own: it never takes a place among the heap's blocks, and its room
// goes back whole when it is done. A short one is a plain text. A chunked
// body is joined into a plain text as its chunks arrive, up to a bound.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/PageBlock.h"
#include "xmlrpc/HttpChunked.h"
#include "xmlrpc/XmlRpcFraming.h"

namespace XmlRpc {

class AnswerBody {
 public:
  // Bodies of this length and more get pages of their own.
  static constexpr std::size_t kPagesFrom = std::size_t{1} << 20;

  // Room for length bytes, holding the part of them already read.
  void start(std::size_t length, std::string_view first);
  // A chunked body of at most maxBody bytes, first its bytes already read.
  void startChunked(std::size_t maxBody, std::string_view first);
  // Reads from fd until length bytes are held, or the last chunk and its
  // trailer are in (eof as XmlRpcSocket::nbRead). Broken chunks or a body
  // above the bound are an Error, with chunksRefused() telling which.
  BodyRead read(int fd, bool& eof);
  enum class Refused : unsigned char { No, Malformed, TooLarge };
  Refused chunksRefused() const { return refused_; }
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
  std::unique_ptr<http::ChunkedBody> chunks_;  // while a chunked body is read
  std::string raw_;                            // its bytes not taken yet
  Refused refused_ = Refused::No;
  BodyRead feedChunks(bool eof);
};

}  // namespace XmlRpc
