#pragma once
// A readable listing of byte code: one line per item with its offset, its
// bytes and its meaning by keyword, in the manner of an assembler listing.
// Unknown bytes are shown as such; the listing never fails.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace format {

struct ListingLine {
  std::size_t offset;
  std::size_t length;
  std::string text;  // "$IF flag 0 then 19 else 34", "VAR 6", "$ON"
};

std::vector<ListingLine> listCode(std::span<const std::uint8_t> code);

// The items' texts joined by single spaces: "$IF flag 0 then 19 else 34 VAR 6 $ISONE $THEN ...".
std::string codeWords(std::span<const std::uint8_t> code);

// "0012  B0 01 08 04 00 00 00  SET VAR 4" lines.
std::string formatListing(std::span<const std::uint8_t> code);

}  // namespace format
