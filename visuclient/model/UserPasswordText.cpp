#include "visuclient/model/UserPasswordText.h"

#include <algorithm>

#include "format/UserPassword.h"

namespace visu {

std::string UnscrambleUserPassword(std::string_view text) {
  if (text.size() < 2) return {};
  if (text[0] != '\0') return format::unscrambleUserPassword(text);
  // The exclusive or with key 0 changes nothing; the text is still reversed.
  std::string out(text.substr(1));
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace visu
