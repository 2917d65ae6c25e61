/*
 * Gathers the body of an HTTP answer from a socket over as many read() calls as it takes. start()
 * or startChunked() has to come first: each drops the old state and takes the bytes that arrived
 * with the header. That choice settles which way read() goes: through the chunk decoder, into a
 * plain text, or straight into pages. Partial asks for another call, and Closed means the peer
 * ended before the body was whole.
 */
#include "xmlrpc/AnswerBody.h"

#include <sys/socket.h>

#include <cstring>

#include "xmlrpc/XmlRpcSocket.h"

namespace XmlRpc {

void AnswerBody::clear() {
  pages_ = platform::PageBlock();
  // Swapping with a fresh string gives the buffer back, which text_.clear() need not do.
  std::string().swap(text_);
  length_ = size_ = 0;
  chunks_.reset();
  std::string().swap(raw_);
  refused_ = Refused::No;
}

void AnswerBody::startChunked(std::size_t maxBody, std::string_view first) {
  clear();
  chunks_ = std::make_unique<http::ChunkedBody>(maxBody);
  raw_.assign(first);
}

BodyRead AnswerBody::feedChunks(bool eof) {
  std::size_t taken = 0;
  const http::ChunkedBody::Status status = chunks_->feed(raw_, taken, text_);
  // Bytes the decoder has not taken stay in raw_ and are offered again, with the newly read ones
  // behind them.
  raw_.erase(0, taken);
  switch (status) {
    case http::ChunkedBody::Status::Done:
      // Bytes behind the trailer belong to no answer.
      chunks_.reset();
      std::string().swap(raw_);
      return BodyRead::Complete;
    case http::ChunkedBody::Status::Malformed:
      refused_ = Refused::Malformed;
      return BodyRead::Error;
    case http::ChunkedBody::Status::TooLarge:
      refused_ = Refused::TooLarge;
      return BodyRead::Error;
    case http::ChunkedBody::Status::More:
      break;
  }
  return eof ? BodyRead::Closed : BodyRead::Partial;
}

void AnswerBody::start(std::size_t length, std::string_view first) {
  clear();
  length_ = length;
  // The bytes read with the header may reach past the body. With length 10 and 14 bytes in hand,
  // 10 are kept, so the copy below stays inside the pages.
  first = first.substr(0, length);
  if (length >= kPagesFrom) pages_ = platform::PageBlock(length + 1);
  if (paged()) {
    std::memcpy(pages_.data(), first.data(), first.size());
    size_ = first.size();
    return;
  }
  text_.reserve(length);
  text_.assign(first);
}

BodyRead AnswerBody::read(int fd, bool& eof) {
  if (chunks_) {
    eof = false;
    // What came with the header is taken first.
    if (!raw_.empty()) {
      const BodyRead r = feedChunks(false);
      if (r != BodyRead::Partial) return r;
    }
    if (!XmlRpcSocket::nbRead(fd, raw_, eof, raw_.size() + 65536)) return BodyRead::Error;
    return feedChunks(eof);
  }
  if (!paged()) {
    const BodyRead r = readBody(fd, text_, length_, eof);
    if (text_.size() > length_) text_.resize(length_);  // bytes beyond the body are not its own
    return r;
  }
  eof = false;
  // Asks only for the missing bytes, so whatever follows the body stays in the socket. If start()
  // already got everything, no recv happens.
  while (size_ < length_) {
    const ssize_t n = ::recv(fd, pages_.data() + size_, length_ - size_, 0);
    if (n > 0) {
      size_ += static_cast<std::size_t>(n);
    } else if (n == 0) {
      eof = true;
      break;
    } else if (XmlRpcSocket::wouldBlock()) {
      break;
    } else {
      return BodyRead::Error;
    }
  }
  if (size_ >= length_) return BodyRead::Complete;
  return eof ? BodyRead::Closed : BodyRead::Partial;
}

}  // namespace XmlRpc
