#pragma once
// The body of an HTTP request sent with "Transfer-Encoding: chunked": chunk
// sizes in hex (extensions after ";" skipped), the chunks, the last chunk of
// size 0 and the trailer up to its blank line, taken as they arrive.
#include <cstddef>
#include <string>

namespace XmlRpc::http {

class ChunkedBody {
 public:
  enum class Status { More, Done, Malformed, TooLarge };

  explicit ChunkedBody(std::size_t maxBody) : maxBody_(maxBody) {}

  // Reads raw from pos on, appending the chunks' data to body; pos ends
  // behind what was taken (behind the trailer once Done). After Malformed
  // or TooLarge nothing more is read.
  Status feed(const std::string& raw, std::size_t& pos, std::string& body);

 private:
  enum class Stage { Size, Data, DataEnd, Trailer, Finished };
  // One line from pos (without its CR LF), false while it is incomplete.
  bool line(const std::string& raw, std::size_t& pos, std::string& out);

  std::size_t maxBody_;
  Stage stage_ = Stage::Size;
  Status status_ = Status::More;
  std::size_t left_ = 0;  // data bytes of the current chunk still to come
  std::string partial_;   // a size or trailer line cut by the read
};

}  // namespace XmlRpc::http
