#pragma once
// The fixed inner vocabulary of the macro language: 130 rows of code, aux,
// keyword and parameter signature. The compiler writes with it, the
// interpreter's sub-codes are its values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace format {

struct KeywordRow {
  std::uint32_t code;  // b3 (written first) b2 (group) b1 (takes a list) b0 (kind)
  std::uint32_t aux;   // statements: sub-code; functions: a0 | a1 << 8
  std::string_view keyword;
  std::string_view signature;

  constexpr std::uint8_t b3() const { return static_cast<std::uint8_t>(code >> 24); }
  constexpr std::uint8_t b2() const { return static_cast<std::uint8_t>(code >> 16); }
  constexpr std::uint8_t b1() const { return static_cast<std::uint8_t>(code >> 8); }
  constexpr std::uint8_t b0() const { return static_cast<std::uint8_t>(code); }
  constexpr std::uint8_t subCode() const { return static_cast<std::uint8_t>(aux); }
  constexpr std::uint8_t a0() const { return static_cast<std::uint8_t>(aux); }
  constexpr std::uint8_t a1() const { return static_cast<std::uint8_t>(aux >> 8); }
};

inline constexpr std::size_t kKeywordCount = 130;
extern const std::array<KeywordRow, kKeywordCount> kKeywordTable;

// Row ranges searched by the code generator (first and last row).
struct KeywordRange {
  std::size_t first;
  std::size_t last;
};
inline constexpr KeywordRange kOperatorRows{0, 14};
inline constexpr KeywordRange kAssignmentRows{15, 20};
inline constexpr KeywordRange kStatementRows{21, 72};
inline constexpr KeywordRange kOperandRows{73, 129};

// Group bytes (b2).
inline constexpr std::uint8_t kGroupOperator = 0xE0;
inline constexpr std::uint8_t kGroupAssign = 0xA0;
inline constexpr std::uint8_t kGroupAssignWithParam = 0xA2;
inline constexpr std::uint8_t kGroupStatement = 0xB0;
inline constexpr std::uint8_t kGroupFunction = 0x10;
inline constexpr std::uint8_t kGroupMath = 0x11;
inline constexpr std::uint8_t kGroupText = 0x19;
inline constexpr std::uint8_t kGroupObjectTest = 0x17;

// First row in range whose keyword equals token exactly (case-sensitive);
// -1 when none.
int findKeyword(std::string_view token, KeywordRange range);

}  // namespace format
