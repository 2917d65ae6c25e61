// A chunked request body from any bytes: the decoder stays inside the data
// and its bound, and gives the same body and end however the bytes arrive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xmlrpc/HttpChunked.h"

namespace {

struct Result {
  XmlRpc::http::ChunkedBody::Status status;
  std::string body;
  std::size_t used;  // bytes taken up to the end (or all)
};

Result decode(const std::string& raw, std::size_t block) {
  constexpr std::size_t kBound = 4096;
  XmlRpc::http::ChunkedBody chunks(kBound);
  Result r{XmlRpc::http::ChunkedBody::Status::More, {}, 0};
  std::string buffer;
  for (std::size_t at = 0; at < raw.size() && r.status == XmlRpc::http::ChunkedBody::Status::More;
       at += block) {
    buffer.append(raw, at, block);
    std::size_t pos = 0;
    r.status = chunks.feed(buffer, pos, r.body);
    if (pos > buffer.size() || r.body.size() > kBound) std::abort();
    r.used += pos;
    buffer.erase(0, pos);
  }
  if (r.status != XmlRpc::http::ChunkedBody::Status::Done) r.used = raw.size();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Result whole = decode(raw, raw.size() + 1);
  const Result split = decode(raw, 1 + data[0] % 16);
  if (whole.status != split.status || whole.body != split.body || whole.used != split.used) std::abort();
  return 0;
}
