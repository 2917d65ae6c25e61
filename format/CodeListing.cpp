/*
 * Turns byte code into readable text by walking it from front to back, one item at a time. A
 * Lister keeps a cursor into the code; item() looks at the byte under it, chooses a wording and
 * passes it to emit(), which records the line and moves the cursor on. Wording comes from the
 * keyword table where a row matches and from hex digits where none does. The joined words and the
 * full listing are both built from the items that listCode returns.
 */
#include "format/CodeListing.h"

#include <cstdio>

#include "format/ByteCode.h"
#include "format/KeywordTable.h"

namespace format {

namespace {

namespace b = bc;

std::string hex2(std::uint8_t v) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", v);
  return buf;
}

// The function or object-test row of 01 64/69 a0 a1.
const KeywordRow* functionRow(std::uint8_t tag, std::uint8_t a0, std::uint8_t a1) {
  for (std::size_t i = kOperandRows.first; i <= kOperandRows.last; ++i) {
    const KeywordRow& r = kKeywordTable[i];
    if (r.b3() == tag && r.a0() == a0 && r.a1() == a1) return &r;
  }
  return nullptr;
}

// The operator, test or assignment row written as the single byte v.
const KeywordRow* byteRow(std::uint8_t v, KeywordRange range) {
  // The range's last row is included. Kind byte 1 is required besides the first byte, so a
  // statement row sharing that byte, as $xxTHEN shares 0xE0 with $THEN, cannot match.
  for (std::size_t i = range.first; i <= range.last; ++i)
    if (kKeywordTable[i].b3() == v && kKeywordTable[i].b0() == 1) return &kKeywordTable[i];
  return nullptr;
}

class Lister {
 public:
  explicit Lister(std::span<const std::uint8_t> code) : code_(code) {}

  // The loop ends only because emit() moves pos_ forward, so an item must have a length of at
  // least 1. The lines are moved out, so a Lister serves for one run.
  std::vector<ListingLine> run() {
    while (pos_ < code_.size()) item();
    return std::move(lines_);
  }

 private:
  void emit(std::size_t length, std::string text) {
    // The offset has to be stored before pos_ moves to the next item.
    lines_.push_back({pos_, length, std::move(text)});
    pos_ += length;
  }
  // Written as a subtraction, which needs pos_ to be no further than the end; beyond it the
  // unsigned difference would wrap to a huge number.
  bool have(std::size_t n) const { return code_.size() - pos_ >= n; }
  std::string int32At(std::size_t at) const {
    auto v = b::readInt32(code_, at);
    return v ? std::to_string(*v) : "?";
  }

  void statement(std::uint8_t cls) {
    // A class byte at the very end has no sub code to read, so it is listed alone with length 1.
    if (!have(2)) return emit(1, "?? " + hex2(cls));
    const std::uint8_t sub = code_[pos_ + 1];
    // Layout in 11 bytes: class, sub code, flag at 2, then two four-byte numbers at 3 and 7. A
    // cut-off $IF falls through to the two-byte keyword form, and the bytes left over are listed
    // as items of their own.
    if (cls == b::kControlStatement && sub == b::kSubIf && have(11))
      return emit(11, "$IF flag " + std::to_string(code_[pos_ + 2]) + " then " + int32At(pos_ + 3) +
                          " else " + int32At(pos_ + 7));
    if (cls == b::kControlStatement && (sub == b::kSubJump || sub == b::kSubRelativeJump) && have(6))
      return emit(6, std::string(sub == b::kSubJump ? "$GOTO " : "JUMP+ ") + int32At(pos_ + 2));
    // Only class and sub code are consumed here; whatever arguments follow are listed as separate
    // items.
    const KeywordRow* row = findStatement(cls, sub);
    emit(2, row ? std::string(row->keyword) : hex2(cls) + " " + hex2(sub));
  }

  void item() {
    const std::uint8_t v = code_[pos_];
    switch (v) {
      case b::kObjectStatement:
        return emit(1, "SET");
      case b::kControlStatement:
      case b::kJobStatement:
        return statement(v);
      case b::kElse:
        return emit(1, "$ELSE");
      case b::kEndIf:
        return emit(1, "$ENDIF");
      case b::kEndOfCode:
        return emit(1, "END");
      case b::kSkip:
        return emit(1, "SKIP");
      case b::kAssignExpression:
        return emit(1, ":=");
      case b::kExprStart:
        return emit(1, "{");
      case b::kExprEnd:
        return emit(1, "}");
      case b::kOpenParen:
      case b::kCloseParen:
      case b::kComma:
      case b::kPlus:
      case b::kMinus:
      case b::kTimes:
      case b::kDivide:
      case b::kRemainder:
        return emit(1, std::string(1, static_cast<char>(v)));
      case b::kOperand:
      case b::kObjectOperand:
        return operand();
      default:
        break;
    }
    if (const KeywordRow* r = byteRow(v, kOperatorRows)) return emit(1, std::string(r->keyword));
    // $NOT needs its own test because the keyword table keeps its row among the operands, not the
    // operators.
    if (v == b::kNot) return emit(1, "$NOT");
    if (const KeywordRow* r = byteRow(v, kAssignmentRows)) return emit(1, std::string(r->keyword));
    emit(1, "?? " + hex2(v));
  }

  void operand() {
    auto op = b::readOperand(code_, pos_);
    // An unreadable operand costs one byte only, and the listing tries again at the next byte.
    if (!op) return emit(1, "?? " + hex2(code_[pos_]));
    using K = b::Operand::Kind;
    switch (op->kind) {
      case K::SmallLiteral:
      case K::IntegerLiteral:
        return emit(op->length, "INT " + std::to_string(op->value));
      case K::Variable:
        return emit(op->length, "VAR " + std::to_string(op->value));
      case K::Named:
        return emit(op->length, "NAMED " + std::to_string(op->value));
      case K::Object:
        return emit(op->length, "OBJ " + std::to_string(op->value));
      case K::Function:
      case K::ObjectTest: {
        const std::uint8_t tag = op->kind == K::Function ? b::kTagFunction : b::kTagObjectTest;
        const KeywordRow* r = functionRow(tag, op->a0, op->a1);
        return emit(op->length, r ? std::string(r->keyword)
                                  : "FN " + hex2(tag) + " " + hex2(op->a0) + " " + hex2(op->a1));
      }
    }
  }

  std::span<const std::uint8_t> code_;
  std::size_t pos_ = 0;
  std::vector<ListingLine> lines_;
};

}  // namespace

std::vector<ListingLine> listCode(std::span<const std::uint8_t> code) {
  return Lister(code).run();
}

std::string codeWords(std::span<const std::uint8_t> code) {
  std::string out;
  for (const ListingLine& line : listCode(code)) {
    if (!out.empty()) out += ' ';
    out += line.text;
  }
  return out;
}

std::string formatListing(std::span<const std::uint8_t> code) {
  std::string out;
  for (const ListingLine& line : listCode(code)) {
    char head[16];
    // The offset is decimal, unlike the bytes, and padded to four digits.
    std::snprintf(head, sizeof head, "%04zu  ", line.offset);
    out += head;
    std::string bytes;
    for (std::size_t i = 0; i < line.length; ++i) bytes += hex2(code[line.offset + i]) + " ";
    // 36 columns hold twelve bytes at three characters each, so an 11-byte $IF (33) still lines
    // up. A longer item is not cut; its text just starts further right.
    if (bytes.size() < 36) bytes.resize(36, ' ');
    out += bytes + line.text + "\n";
  }
  return out;
}

}  // namespace format
