/*
 * Decodes a chunked body piece by piece with a small state machine. feed goes from size line to
 * data to the line end behind it and back, until size 0 leads to the trailer. The stage, the bytes
 * left and a cut line live in the object, so the input may be split at any byte, and a status
 * other than More is final.
 */
#include "xmlrpc/HttpChunked.h"

#include <algorithm>

namespace XmlRpc::http {

namespace {
// A size or trailer line longer than this is not an HTTP client's.
constexpr std::size_t kMaxLine = 4096;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ChunkedBody::line(const std::string& raw, std::size_t& pos, std::string& out) {
  const std::size_t end = raw.find('\n', pos);
  // A line cut by the read is parked in partial_ and joined with the rest later: "1" now and
  // "A\r\n" next time give "1A".
  if (end == std::string::npos) {
    partial_.append(raw, pos, std::string::npos);
    pos = raw.size();
    return false;
  }
  out = std::move(partial_);
  partial_.clear();
  out.append(raw, pos, end - pos);
  pos = end + 1;
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return true;
}

ChunkedBody::Status ChunkedBody::feed(const std::string& raw, std::size_t& pos, std::string& body) {
  while (status_ == Status::More && pos < raw.size()) {
    switch (stage_) {
      case Stage::Size: {
        std::string text;
        if (!line(raw, pos, text)) break;
        std::size_t size = 0, digits = 0;
        for (char c : text) {
          const int d = hexDigit(c);
          if (d < 0) break;
          // Checked before the multiplication, so size cannot overflow. With a limit of 100 the
          // bound is 6: "64" passes as 100, "7F" stops at its second digit.
          if (size > (maxBody_ >> 4)) return status_ = Status::TooLarge;
          size = size * 16 + static_cast<std::size_t>(d);
          ++digits;
        }
        if (digits == 0 ||
            (digits < text.size() && text[digits] != ';' && text[digits] != ' ' && text[digits] != '\t'))
          return status_ = Status::Malformed;
        // The limit covers the whole body, so the caller hands in the same body each time, holding
        // at most maxBody_ bytes.
        if (size > maxBody_ - body.size()) return status_ = Status::TooLarge;
        left_ = size;
        stage_ = size == 0 ? Stage::Trailer : Stage::Data;
        break;
      }
      case Stage::Data: {
        const std::size_t take = std::min(left_, raw.size() - pos);
        body.append(raw, pos, take);
        pos += take;
        left_ -= take;
        if (left_ == 0) stage_ = Stage::DataEnd;
        break;
      }
      case Stage::DataEnd: {
        std::string text;
        if (!line(raw, pos, text)) break;
        if (!text.empty()) return status_ = Status::Malformed;
        stage_ = Stage::Size;
        break;
      }
      case Stage::Trailer: {
        std::string text;
        if (!line(raw, pos, text)) break;
        if (text.empty()) {
          stage_ = Stage::Finished;
          status_ = Status::Done;
        }
        break;
      }
      case Stage::Finished:
        status_ = Status::Done;
        break;
    }
    // Bounds the memory taken by a line whose LF never comes.
    if (partial_.size() > kMaxLine) return status_ = Status::Malformed;
  }
  return status_;
}

}  // namespace XmlRpc::http
