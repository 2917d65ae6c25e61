#pragma once
// Where an HTTP answer ends: behind its header for answers without a body
// (1xx, 204, 304), behind Content-Length bytes, behind the last chunk of a
// chunked body, or at the end of the stream when nothing says.
#include <cstddef>
#include <string_view>

namespace XmlRpc {

struct HttpAnswerEnd {
  enum State {
    NeedMore,    // the header or the framed body is not complete yet
    Complete,    // the answer is the first `length` bytes
    UntilClose,  // the answer runs to the end of the stream
  } state = NeedMore;
  std::size_t length = 0;
};

// Looks at the bytes received so far. A header that cannot be framed
// (a bad length or chunk size) reads to the end of the stream.
HttpAnswerEnd FindHttpAnswerEnd(std::string_view data);

}  // namespace XmlRpc
