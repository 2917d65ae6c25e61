#pragma once
// Picking the fields of one channel from a device definition line: the
// channel's selector in field 2 chooses a segment ("<" + marker + ">" then "," and
// fields 3 to 16 with "," for ";"), or "&" and values that may name a
// shared block "{<c>&" of the line.
#include <string>
#include <string_view>

namespace hardware {

struct ChannelSegment {
  bool found = false;
  std::string line;       // fields 3 to 16 at their places
  char hdwDetail = '\0';  // set when the values came from a shared block
  std::string hdwPoss;
};

// The segment "<" + marker + ">" in searchIn (a part of line; a marker
// behind "{" opens a shared block, not a segment), taken up to the next
// ";". prefix holds fields 1 and 2 of the result ("key;x;" or "x;n;").
// dropLast: the last character goes in any case, else only a "]".
ChannelSegment FindSegment(std::string_view line, std::string_view searchIn, std::string_view marker,
                           std::string_view prefix, bool dropLast);

// The forms of field 2.
enum class SpecForm { All, ByChannel /* ..S */, Direction /* V */, Shared /* Y */, Passes /* nX */, Counted };
SpecForm ImportSpecForm(std::string_view spec);
// The number in front of the field's letters (0 when none).
int SpecCount(std::string_view spec);

// The channel number after ":" of a channel address, 16 more for "@"
// addresses; -1 when it is no number.
int ChannelNumber(std::string_view address);

}  // namespace hardware
