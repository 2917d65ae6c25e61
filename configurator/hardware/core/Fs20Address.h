#pragma once
// FS20 addresses: kept as six hexadecimal digits (house code, device
// address), read by the user as twelve digits 1 to 4, "dddd dddd - dddd".
// FHT codes: four hexadecimal digits, read as two decimal numbers.
#include <optional>
#include <string>
#include <string_view>

namespace hardware {

// The twelve digits 1-4 of a hexadecimal address (base 4, each digit + 1).
std::string HexToFS20Code(std::string_view hex);
// Each digit - 1 read in base 4, six hexadecimal digits (a character below
// "1" counts 0).
std::string FS20CodeToHex(std::string_view code);
// Digits 1-4, " ", 5-8, " - ", 9-12.
std::string FormatFS20Code(std::string_view code);
// Characters 1-4, 6-9 and 13-16 of "dddd dddd - dddd".
std::string UnformatFS20Code(std::string_view display);
// FormatFS20Code of HexToFS20Code; never fails.
std::string HexToFS20Display(std::string_view hex);
std::string FS20DisplayToHex(std::string_view display);

// Each byte of a four-digit hex code as a decimal number of at least two
// digits: "0A1F" is "1031", "6400" is "10000".
std::string HexAdrToDecPairs(std::string_view hex);
// Digits 1-2 and 3-4 as decimal numbers, each in two hex digits; nullopt
// when a pair is no decimal number (or missing).
std::optional<std::string> DecPairsToHexAdr(std::string_view pairs);

// The checks of stored and typed addresses: twelve digits 1-4; four
// decimal digits (two pairs); six hexadecimal digits.
bool IsFS20Code(std::string_view code);
bool IsFhtPairs(std::string_view pairs);
bool IsFS20Hex(std::string_view hex);

}  // namespace hardware
