/*
 * Writes and reads back the numbers and operands of the byte code. The append functions put a lead
 * byte and a tag before the payload and grow the vector at its end, while patchInt32() overwrites
 * a number already written. readOperand() takes the same forms apart again, and it and readInt32()
 * return nothing rather than read past the code.
 */
#include "format/ByteCode.h"

namespace format::bc {

// The low byte goes first: 258 becomes 02 01 00 00, and -2 becomes FE FF FF FF.
void appendInt32(std::vector<std::uint8_t>& code, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) code.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

bool patchInt32(std::vector<std::uint8_t>& code, std::size_t offset, std::int32_t value) {
  // The offset is compared first because the unsigned subtraction would wrap for one beyond the
  // end. With 10 bytes and offset 7 only 3 remain, so nothing is written.
  if (offset > code.size() || code.size() - offset < kInt32Size) return false;
  auto u = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) code[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
  return true;
}

std::optional<std::int32_t> readInt32(std::span<const std::uint8_t> code, std::size_t offset) {
  if (offset > code.size() || code.size() - offset < kInt32Size) return std::nullopt;
  std::uint32_t u = 0;
  // Each byte is widened before the shift; as a promoted int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(code[offset + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

void appendSmallLiteral(std::vector<std::uint8_t>& code, std::uint8_t value) {
  code.insert(code.end(), {kOperand, kTagSmall, value});
}

void appendIntegerLiteral(std::vector<std::uint8_t>& code, std::int32_t value) {
  code.insert(code.end(), {kOperand, kTagInteger});
  appendInt32(code, value);
}

bool appendInteger(std::vector<std::uint8_t>& code, long long value) {
  // Must come before the casts, which would silently cut a number that does not fit 32 bits.
  if (!isInlineInteger(value)) return false;
  if (value >= 0 && value <= 255) {
    appendSmallLiteral(code, static_cast<std::uint8_t>(value));
  } else {
    // Negative numbers land here too, since the small form holds one unsigned byte: 255 gives 01
    // 01 FF, but 300 gives 01 02 2C 01 00 00.
    appendIntegerLiteral(code, static_cast<std::int32_t>(value));
  }
  return true;
}

void appendVariable(std::vector<std::uint8_t>& code, std::int32_t index) {
  code.insert(code.end(), {kOperand, kTagVariable});
  appendInt32(code, index);
}

void appendNamed(std::vector<std::uint8_t>& code, std::int32_t index) {
  code.insert(code.end(), {kOperand, kTagNamed});
  appendInt32(code, index);
}

// Shares its tag with appendVariable(); only the lead byte tells the two apart.
void appendObject(std::vector<std::uint8_t>& code, std::int32_t index) {
  code.insert(code.end(), {kObjectOperand, kTagVariable});
  appendInt32(code, index);
}

void appendFunction(std::vector<std::uint8_t>& code, std::uint8_t tag, std::uint8_t a0, std::uint8_t a1) {
  code.insert(code.end(), {kOperand, tag, a0, a1});
}

std::optional<Operand> readOperand(std::span<const std::uint8_t> code, std::size_t offset) {
  // Three bytes are the shortest operand, so the lead, the tag and one payload byte can be read
  // below without another check.
  if (offset > code.size() || code.size() - offset < 3) return std::nullopt;
  std::uint8_t lead = code[offset];
  std::uint8_t tag = code[offset + 1];
  Operand op{};
  // Completes the forms with a 32-bit payload, six bytes in all; readInt32() rejects a payload
  // that is cut short.
  auto withInt = [&](Operand::Kind kind) -> std::optional<Operand> {
    auto n = readInt32(code, offset + 2);
    if (!n) return std::nullopt;
    op.kind = kind;
    op.value = *n;
    op.length = 2 + kInt32Size;
    return op;
  };
  if (lead == kObjectOperand) {
    if (tag != kTagVariable) return std::nullopt;
    return withInt(Operand::Kind::Object);
  }
  if (lead != kOperand) return std::nullopt;
  switch (tag) {
    case kTagSmall:
      op.kind = Operand::Kind::SmallLiteral;
      op.value = code[offset + 2];
      op.length = 3;
      return op;
    case kTagInteger:
      return withInt(Operand::Kind::IntegerLiteral);
    case kTagVariable:
      return withInt(Operand::Kind::Variable);
    case kTagNamed:
      return withInt(Operand::Kind::Named);
    case kTagFunction:
    case kTagObjectTest:
      // These forms need a fourth byte, which the check at the top did not cover.
      if (code.size() - offset < 4) return std::nullopt;
      op.kind = tag == kTagFunction ? Operand::Kind::Function : Operand::Kind::ObjectTest;
      op.a0 = code[offset + 2];
      op.a1 = code[offset + 3];
      op.length = 4;
      return op;
    default:
      return std::nullopt;
  }
}

}  // namespace format::bc
