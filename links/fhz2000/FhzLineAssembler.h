#pragma once
// Joins the text lines of one unit across receive blocks: printable bytes
// make a line, any byte of 13 or less ends it. Other bytes, or a line that
// never ends, mean the peer is not a unit.
#include <string>
#include <vector>

namespace links::fhz {

class FhzLineAssembler {
 public:
  enum class Result { Ok, Garbage, TooLong };
  static constexpr std::size_t kMaxPending = 1024;

  // Appends the completed lines longer than one character to lines. After
  // a fault the unfinished line is dropped.
  Result feed(const char* bytes, std::size_t count, std::vector<std::string>& lines);
  void reset() { pending_.clear(); }

 private:
  std::string pending_;
};

}  // namespace links::fhz
