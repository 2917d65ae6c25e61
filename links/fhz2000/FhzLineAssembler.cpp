/*
 * Cuts a byte stream into lines and keeps the unfinished rest in pending_ for the next call; CR LF
 * adds no empty line, since LF finds pending_ empty.
 */
#include "links/fhz2000/FhzLineAssembler.h"

namespace links::fhz {

FhzLineAssembler::Result FhzLineAssembler::feed(const char* bytes, std::size_t count,
                                                std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < count; ++i) {
    // Where char is signed, 0x81 would be negative and pass as a line end.
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c <= 13) {
      if (pending_.size() > 1) lines.push_back(pending_);
      pending_.clear();
    } else if (c < 32 || c > 126) {
      pending_.clear();
      return Result::Garbage;
    } else if (pending_.size() >= kMaxPending) {
      pending_.clear();
      return Result::TooLong;
    } else {
      pending_ += static_cast<char>(c);
    }
  }
  return Result::Ok;
}

}  // namespace links::fhz
