#pragma once
// Pure text and byte helpers of the engine: escape pairs, numbered items,
// replace-all, the timing-datapoint duration byte and the display bytes.
#include <string>
#include <string_view>

namespace format {

// "1"+c gives c-64, "2"+c gives c-128, "3"+c gives c+64 (as bytes); any
// other character, and a lone marker at the end, stands for itself.
std::string DecodeEscapes(std::string_view text);

// Joins the values of the items "1Z:", "2Z:", ... (each up to ";"), each
// followed by ";", until an item is missing. Items are found at the start
// of the text or behind a ";".
std::string CollectNumberedLines(std::string_view text);

// Replaces every occurrence of from, left to right, going on behind each
// inserted text (so it ends also when to contains from). An empty from
// changes nothing. Returns the number of replacements.
std::size_t StringReplaceAll(std::string& text, std::string_view from, std::string_view to);

// Mantissa m (low nibble) and exponent e (high nibble, 0..12), smallest e,
// then smallest m, with m * 2^e >= 4 * seconds; 208 when none fits.
unsigned char EncodeDurationCode(double seconds);

// The display datapoint text: "0x%02X," items, "0x03" at the end; kind 1
// starts "0x02,0x12,", kind 2 "0x02,0x0A,0x12,". "OVERFLOW" when
// length * 5 + 32 exceeds 1024. The text is Latin-1 / Windows-1252.
std::string EncodeDisplayText(int kind, std::string_view text);

}  // namespace format
