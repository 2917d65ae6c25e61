/*
 * Extracts marker values from an information page and converts their parts: fields, sizes and
 * umlauts. Both extract functions share markerWindow, which finds the marker and limits the search
 * for its end; they differ in what they do when no end sign turns up.
 */
#include "updaters/core/UpdateMarker.h"

#include <charconv>

#include "format/FieldText.h"

namespace updaters {

namespace {

// The at most kMarkerLimit characters after the marker's "=", or npos.
std::string_view markerWindow(std::string_view page, std::string_view key, bool* found) {
  // The "=" belongs to the search text, so the key "APP" does not match "<!APPX=".
  const std::string opener = "<!" + std::string(key) + "=";
  const std::size_t at = page.find(opener);
  *found = at != std::string_view::npos;
  if (!*found) return {};
  return page.substr(at + opener.size(), kMarkerLimit);
}

}  // namespace

std::string ExtractUpdateMarker(std::string_view page, std::string_view key, MarkerEnd end) {
  bool found = false;
  const std::string_view window = markerWindow(page, key, &found);
  if (!found) return {};
  const std::size_t stop = window.find(end == MarkerEnd::Bracket ? ">" : "!>");
  return std::string(stop == std::string_view::npos ? window : window.substr(0, stop));
}

std::string extractClosedMarker(std::string_view page, std::string_view key) {
  bool found = false;
  const std::string_view window = markerWindow(page, key, &found);
  // The ">" must lie inside the window, so a closed value has at most 1023 characters. An absent
  // marker gives an empty window and also ends up empty.
  const std::size_t stop = window.find('>');
  return found && stop != std::string_view::npos ? std::string(window.substr(0, stop)) : std::string();
}

std::string DecodeHtmlUmlauts(std::string_view text) {
  static const struct {
    std::string_view entity;
    char letter;
  } table[] = {{"&Uuml;", '\xDC'}, {"&uuml;", '\xFC'}, {"&Auml;", '\xC4'},
               {"&auml;", '\xE4'}, {"&Ouml;", '\xD6'}, {"&ouml;", '\xF6'}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& e : table)
      if (text.substr(i, e.entity.size()) == e.entity) {
        out.push_back(e.letter);
        i += e.entity.size();
        replaced = true;
        break;
      }
    if (!replaced) out.push_back(text[i++]);
  }
  return out;
}

std::string semiField(std::string_view text, int n) {
  return std::string(format::PlainSemiField(text, n));
}

std::int32_t sizeValue(std::string_view text) {
  std::int32_t n = 0;
  // The whole text must be digits: "12 KB" stops early, "-5" is negative and "2147483648"
  // overflows, so each gives 0.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() && n >= 0 ? n : 0;
}

}  // namespace updaters
