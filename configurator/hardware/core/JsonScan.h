#pragma once
// The small JSON scanners of device-type files, bridge replies and the
// central's device list. They accept only the subset those texts use: no
// escapes inside strings, keys directly before their colon.
#include <string>
#include <string_view>

namespace hardware {

inline constexpr const char* kJsonError = "*Error in JSON-Structure";

// The value of a key path (keys separated by ";"), trimmed, quotes of a
// string kept; an object value lacks its closing brace, an array keeps its
// brackets. Later keys are searched after the match of the earlier ones.
// Empty when a key is missing; kJsonError for an unclosed string.
std::string JsonPathValue(std::string_view text, std::string_view path);

// The n-th element (from 1) of an array text, trimmed; empty when there are
// fewer. Only braces protect a comma, square brackets do not.
std::string JsonArrayItem(std::string_view text, int n);

// The value of one unquoted key (letters and digits; blanks before the
// colon allowed), trimmed, up to the first "}" or "," outside braces and
// brackets. kJsonError for an unclosed string.
std::string JsonBareKeyValue(std::string_view text, std::string_view key);

}  // namespace hardware
