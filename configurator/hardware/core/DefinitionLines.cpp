/*
 * Reads pieces of device definition lines. FindSegment cuts out the values behind a marker,
 * fetching them from a shared block when the segment refers to one, and joins them with semicolons
 * behind a prefix. The other functions classify a spec text and read the numbers in specs and
 * channel addresses.
 */
#include "configurator/hardware/core/DefinitionLines.h"

#include "configurator/model/DeviceFiles.h"
#include "configurator/model/TextHelpers.h"

namespace hardware {

ChannelSegment FindSegment(std::string_view line, std::string_view searchIn, std::string_view marker,
                           std::string_view prefix, bool dropLast) {
  ChannelSegment s;
  std::string mark = "<" + std::string(marker) + ">";
  std::size_t at = 0;
  for (;; ++at) {
    at = searchIn.find(mark, at);
    if (at == std::string_view::npos) return s;
    // A marker directly after an opening brace is skipped and the search goes on one character
    // later.
    if (at == 0 || searchIn[at - 1] != '{') break;
  }
  std::size_t end = searchIn.find(';', at);
  std::string text(searchIn.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
  // With dropLast the last character goes whatever it is; otherwise only a closing bracket is
  // removed.
  if (dropLast && !text.empty())
    text.pop_back();
  else if (!text.empty() && text.back() == ']')
    text.pop_back();
  std::string values;
  std::size_t amp = text.find('&');
  if (text.size() > mark.size() && text[mark.size()] == '&') {
    values = text.substr(amp + 1);
    if (values.size() >= 3 && values[0] == 'X') {
      s.hdwDetail = values[2];
      std::size_t close = values.find('}', 2);
      // For "X{a,b}" the detail is 'a' and this text is "a,b". It is cut at 16 characters and runs
      // to the end when no brace closes it.
      s.hdwPoss = values.substr(
          2, std::min<std::size_t>(close == std::string::npos ? values.size() - 2 : close - 2, 16));
      bool shared = false;
      values = model::SharedBlockValues(line, s.hdwDetail, shared);
      // Without the shared block the result stays not found, though hdwDetail and hdwPoss are
      // already filled.
      if (!shared) return s;
    }
    if (!values.empty() && (values.back() == ']' || values.back() == '}')) values.pop_back();
  } else {
    std::size_t comma = text.find(',');
    // A segment without a comma still counts as found; its line is then the prefix alone.
    values = comma == std::string::npos ? std::string() : text.substr(comma + 1);
  }
  s.found = true;
  s.line = std::string(prefix) + values;
  // Starting behind the prefix keeps the prefix's own commas.
  for (std::size_t i = prefix.size(); i < s.line.size(); ++i)
    if (s.line[i] == ',') s.line[i] = ';';
  return s;
}

// The order of the tests matters: a final S wins over a V or Y elsewhere in the text. "4X" gives
// Passes, but "X" without a count falls through to Counted.
SpecForm ImportSpecForm(std::string_view spec) {
  if (spec == "ALL") return SpecForm::All;
  if (!spec.empty() && spec.back() == 'S') return SpecForm::ByChannel;
  if (spec.find('V') != std::string_view::npos) return SpecForm::Direction;
  if (spec.find('Y') != std::string_view::npos) return SpecForm::Shared;
  if (!spec.empty() && spec.back() == 'X' && SpecCount(spec) > 0) return SpecForm::Passes;
  return SpecForm::Counted;
}

// Reads leading digits only: "12X3" gives 12, and no digit gives 0. Stopping once n passes 9999
// bounds the result at 99999.
int SpecCount(std::string_view spec) {
  int n = 0;
  for (char c : spec) {
    if (c < '0' || c > '9' || n > 9999) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

int ChannelNumber(std::string_view address) {
  std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return -1;
  auto n = model::ParseInt(address.substr(colon + 1));
  if (!n || *n < 0 || *n > 9999) return -1;
  // An address starting with '@' is numbered 16 higher, so ":3" at its end gives 19 instead of 3.
  // The limit of 9999 applies before the shift.
  return !address.empty() && address.front() == '@' ? *n + 16 : *n;
}

}  // namespace hardware
