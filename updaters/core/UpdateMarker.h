#pragma once
// Markers of the update server's information pages: "<!" + key + "=" +
// value + end sign, the first occurrence counting, case-sensitive. Values
// are at most kMarkerLimit characters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace updaters {

inline constexpr std::size_t kMarkerLimit = 1024;

enum class MarkerEnd {
  Bracket,      // ">" (product updater)
  BangBracket,  // "!>" (generic updater)
};

// The value, cut at the end sign when it occurs within the limit, else the
// limit's worth of characters (or the rest of the page). Empty when absent.
std::string ExtractUpdateMarker(std::string_view page, std::string_view key, MarkerEnd end);

// The product updater's strict form: empty as well when no ">" follows
// within the limit.
std::string extractClosedMarker(std::string_view page, std::string_view key);

// "&Uuml;" … "&ouml;" as the Windows-1252 letters.
std::string DecodeHtmlUmlauts(std::string_view text);

// The n-th (from 1) ";"-separated field; empty when there are fewer.
std::string semiField(std::string_view text, int n);

// A byte count of the page: a whole number 0 … 2^31-1, else 0.
std::int32_t sizeValue(std::string_view text);

}  // namespace updaters
