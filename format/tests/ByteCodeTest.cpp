/*
 * Checks the encoding of compiled macro code from both sides: the append helpers must produce
 * exact bytes, and the readers must return the same kinds, values and lengths or refuse the input.
 * Numbers are stored as little-endian int32 fields behind two tag bytes, except literals from 0 to
 * 255, which take a single byte. The $IF test shows the order that jump targets demand: reserve
 * the two fields, append the code, then patch the offsets in once they are known.
 */
#include "format/ByteCode.h"

#include "format/CodeListing.h"

#include <gtest/gtest.h>

#include <vector>

#include "format/KeywordTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace bc = format::bc;

// X := value, with X the variable of index n.
Bytes assignInteger(std::int32_t n, long long value) {
  Bytes code{bc::kObjectStatement};
  code.push_back(bc::kOperand);
  code.push_back(bc::kTagVariable);
  bc::appendInt32(code, n);
  code.push_back(bc::kAssignExpression);
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value. A
  // refused value is reported, and the code returned then ends after the assignment byte.
  EXPECT_TRUE(bc::appendInteger(code, value));
  return code;
}

TEST(ByteCode, AssignmentExamplesEncodeExactly) {
  EXPECT_EQ(assignInteger(3, 5), (Bytes{0xB0, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xA9, 0x01, 0x01, 0x05}));
  EXPECT_EQ(assignInteger(3, 300),
            (Bytes{0xB0, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xA9, 0x01, 0x02, 0x2C, 0x01, 0x00, 0x00}));
  // The index 0x01020304 has four different bytes, so a swapped byte order would show; -1 needs
  // the six-byte form because the one-byte literal is unsigned.
  EXPECT_EQ(assignInteger(0x01020304, -1),
            (Bytes{0xB0, 0x01, 0x08, 0x04, 0x03, 0x02, 0x01, 0xA9, 0x01, 0x02, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// The limits are tested on both sides: 255 takes 3 bytes and 256 takes 6, while anything beyond
// plus or minus 2000000000 is refused. A refusal must leave the code untouched, hence the expected
// length 0.
TEST(ByteCode, IntegerLiteralLimits) {
  struct Case {
    long long value;
    bool inline_;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {0, true, 3},          {255, true, 3},         {256, true, 6},         {-1, true, 6},
      {2000000000, true, 6}, {2000000001, false, 0}, {-2000000000, true, 6}, {-2000000001, false, 0},
  };
  for (const Case& c : cases) {
    Bytes code;
    EXPECT_EQ(bc::appendInteger(code, c.value), c.inline_) << c.value;
    EXPECT_EQ(code.size(), c.length) << c.value;
    if (!c.inline_) continue;
    auto op = bc::readOperand(code, 0);
    ASSERT_TRUE(op) << c.value;
    EXPECT_EQ(op->value, c.value);
    EXPECT_EQ(op->length, c.length);
  }
}

TEST(ByteCode, OperandsDecodeBackExactly) {
  Bytes code;
  bc::appendVariable(code, 7);
  bc::appendNamed(code, 9);
  bc::appendObject(code, 123456);
  const auto& sunrise = format::kKeywordTable[93];
  bc::appendFunction(code, sunrise.b3(), sunrise.a0(), sunrise.a1());
  bc::appendFunction(code, 0x69, 0x09, 0x01);
  bc::appendSmallLiteral(code, 200);
  EXPECT_EQ(code,
            (Bytes{0x01, 0x08, 7,    0,    0,    0,    0x01, 0x10, 9,    0,    0,    0,    0x04, 0x08, 0x40,
                   0xE2, 0x01, 0x00, 0x01, 0x64, 0x01, 0x20, 0x01, 0x69, 0x09, 0x01, 0x01, 0x01, 200}));
  struct Expect {
    bc::Operand::Kind kind;
    std::int32_t value;
    std::uint8_t a0, a1;
    std::size_t length;
  };
  const std::vector<Expect> expected = {
      {bc::Operand::Kind::Variable, 7, 0, 0, 6},         {bc::Operand::Kind::Named, 9, 0, 0, 6},
      {bc::Operand::Kind::Object, 123456, 0, 0, 6},      {bc::Operand::Kind::Function, 0, 0x01, 0x20, 4},
      {bc::Operand::Kind::ObjectTest, 0, 0x09, 0x01, 4}, {bc::Operand::Kind::SmallLiteral, 200, 0, 0, 3},
  };
  // Each length leads to the next operand: 0, 6, 12, 18, 22, 26 and finally 29, the size of the
  // code. One wrong length would put the reads after it out of step.
  std::size_t pos = 0;
  for (const Expect& e : expected) {
    auto op = bc::readOperand(code, pos);
    ASSERT_TRUE(op) << "at " << pos;
    EXPECT_EQ(op->kind, e.kind) << "at " << pos;
    EXPECT_EQ(op->value, e.value) << "at " << pos;
    EXPECT_EQ(op->a0, e.a0);
    EXPECT_EQ(op->a1, e.a1);
    EXPECT_EQ(op->length, e.length);
    pos += op->length;
  }
  EXPECT_EQ(pos, code.size());
}

// Most entries stop short of the bytes their tags call for. The one starting 04 01 has a full six
// bytes, so there the tag pair itself must be refused.
TEST(ByteCode, ReadersNeverRunPastTheCode) {
  const Bytes truncated[] = {{},
                             {0x01},
                             {0x01, 0x02},
                             {0x01, 0x02, 1, 2, 3},
                             {0x01, 0x08, 1},
                             {0x04, 0x08, 0, 0, 0},
                             {0x01, 0x64, 0x01},
                             {0x04, 0x01, 0, 0, 0, 0},
                             {0x01, 0x33, 0, 0},
                             {0xB0, 0x01, 0x01}};
  for (const Bytes& code : truncated) EXPECT_FALSE(bc::readOperand(code, 0)) << code.size();
  Bytes four{1, 2, 3, 4};
  EXPECT_EQ(bc::readInt32(four, 0), 0x04030201);
  EXPECT_FALSE(bc::readInt32(four, 1));
  // Offset 5 lies beyond the end, where size minus offset would wrap around in unsigned
  // arithmetic.
  EXPECT_FALSE(bc::readInt32(four, 5));
  EXPECT_FALSE(bc::readOperand(four, 100));
}

TEST(ByteCode, IfBlockWithoutElsePatchesItsTargets) {
  // $IF V $THEN / $ENDIF with V the variable 2: the then field holds the
  // offset of the E2, the else field the offset just after it.
  Bytes code{bc::kControlStatement, bc::kSubIf, 0};
  const std::size_t thenField = code.size();
  for (int i = 0; i < 8; ++i) code.push_back(bc::kJumpPlaceholderByte);
  bc::appendVariable(code, 2);
  code.push_back(bc::kThen);
  const auto thenTarget = static_cast<std::int32_t>(code.size());
  code.push_back(bc::kEndIf);
  const auto elseTarget = static_cast<std::int32_t>(code.size());
  code.push_back(bc::kEndOfCode);
  ASSERT_TRUE(bc::patchInt32(code, thenField, thenTarget));
  ASSERT_TRUE(bc::patchInt32(code, thenField + 4, elseTarget));
  // The field would start at 17 and need bytes 17 to 20, but the code ends at 19. The comparison
  // below also shows that the refused patch wrote nothing.
  EXPECT_FALSE(bc::patchInt32(code, code.size() - 3, 0));
  EXPECT_EQ(code, (Bytes{0xB1, 0x05, 0x00, 0x12, 0, 0, 0, 0x13, 0,    0,
                         0,    0x01, 0x08, 2,    0, 0, 0, 0xE0, 0xE2, 0xFF}));
  EXPECT_EQ(bc::readInt32(code, thenField), 0x12);
  EXPECT_EQ(code[0x12], bc::kEndIf);
  // Read back by name: the then part is empty, so both targets meet the ENDIF.
  EXPECT_EQ(format::codeWords(code), "$IF flag 0 then 18 else 19 VAR 2 $THEN $ENDIF END");
}

}  // namespace
