#include "visuclient/model/UserPasswordText.h"

#include <algorithm>

#include "format/ScrambleRule.h"

namespace visu {

std::string UnscrambleUserPassword(std::string_view text) {
  if (text.size() < 2) return {};
  const auto key = static_cast<unsigned char>(text[0]);
  std::string out(text.substr(1));
  for (char& c : out) c = static_cast<char>(format::xorByte(static_cast<unsigned char>(c), key));
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace visu
