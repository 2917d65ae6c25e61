#pragma once
// FS20 addresses: kept as six hexadecimal digits (house code, device
// address), read by the user as twelve digits 1 to 4, "dddd dddd - dddd".
#include <string>
#include <string_view>

namespace hardware {

// The twelve digits 1-4 of a hexadecimal address (base 4, each digit + 1).
std::string HexToFS20Code(std::string_view hex);
// Digits 1-4, " ", 5-8, " - ", 9-12.
std::string FormatFS20Code(std::string_view code);
// FormatFS20Code of HexToFS20Code; never fails.
std::string HexToFS20Display(std::string_view hex);

}  // namespace hardware
