/*
 * Turns the tokens of a program into bytecode, one token per call. generateCode wraps the token in
 * a short-lived Generator, whose run picks a handler by the current mode; whatever must outlast
 * the token lives in the StatementContext and its generator values. The start of a statement
 * switches from Statement mode to Assignment, Parameters or Condition, and the end of the
 * statement switches back. A function with parameters saves the current values on a stack and gets
 * them back when its list ends. Jump targets that are not known yet are written as placeholders
 * and patched later.
 */
#include "compiler/statements/CodeGenerator.h"
#include "compiler/ErrorCodes.h"

#include <vector>

#include "compiler/CompileReport.h"
#include "compiler/Numbering.h"
#include "compiler/statements/Operands.h"
#include "compiler/statements/PhraseSections.h"
#include "format/ByteCode.h"
#include "format/DeviceCodes.h"
#include "format/KeywordTable.h"

namespace devcode = format::devcode;

namespace compiler::statements {

namespace bc = format::bc;
using Mode = GeneratorMode;

namespace {

constexpr int kConsumed = 1;
// The token was not used: the state it ran into has just been popped, and the same token has to be
// offered again to the state below.
constexpr int kAgain = 2;

// Keeps references only, so the context and the token must outlive it. One object handles one
// token; expression makes a second one for the number behind a minus sign.
class Generator {
 public:
  Generator(StatementContext& ctx, char kind, const std::string& token)
      : ctx_(ctx), g_(ctx.gen()), kind_(kind), token_(token) {}

  // Returns kConsumed, kAgain, a negative error code, or 0 when the end token 'Q' arrives between
  // statements.
  int run() {
    if (kind_ == 'Q' && g_.mode == Mode::Statement) return 0;
    // Room is asked for once per token, before any handler writes; the handlers put their bytes
    // without asking again.
    if (!ctx_.reserve(200, 2000)) return fail(report::codeBufferFull(name()), -err::kCodeTooLong);
    // Handlers further down read token_[0] without a check and rely on this line.
    if (token_.empty() || token_[0] == ' ') return kConsumed;
    switch (g_.mode) {
      case Mode::Statement:
        return statementStart();
      case Mode::Assignment:
        return assignmentCode();
      case Mode::Parameters:
        // In Parameters mode operandState is the phase: '$' or '(' waits for the list to open, ' '
        // follows the signature, 'a' expects an operand and 'o' an operator.
        if (g_.operandState == '$' || g_.operandState == '(') return listOpening();
        if (g_.operandState == ' ') return parameterList();
        return expression();
      case Mode::Arithmetic:
      case Mode::Value:
        return g_.operandState == ' ' ? kConsumed : expression();
      case Mode::Condition:
        return g_.operandState == ' ' ? condition() : expression();
      default:
        return kConsumed;
    }
  }

 private:
  const std::string& name() const { return ctx_.object.name; }
  const format::KeywordRow& row(int r) const { return format::kKeywordTable[static_cast<std::size_t>(r)]; }
  // Returns 0 without a row or outside the signature; parameterList takes that 0 as the end of the
  // parameters.
  char sigAt(int pos) const {
    if (g_.row < 0 || pos < 0) return 0;
    const std::string_view sig = row(g_.row).signature;
    return static_cast<std::size_t>(pos) < sig.size() ? sig[static_cast<std::size_t>(pos)] : 0;
  }

  int fail(std::string line, int code) {
    ctx_.state.reportLines.push_back(std::move(line));
    return code;
  }
  // Takes the positive error code: the report gets it as it is and the caller gets it negated.
  // fail itself returns its code unchanged, so direct callers negate it themselves.
  int failObject(int code) { return fail(report::objectError(code, name()), -code); }

  // The token without a leading "@" (which marks a named reference), in
  // `room` when it had one.
  const std::string& withoutNamedMark(std::string& room) const {
    // Callers compare the address of the result with token_ to learn whether there was an "@", so
    // this path must return token_ itself and not a copy.
    if (token_.empty() || token_[0] != '@') return token_;
    room.assign(token_, 1);
    return room;
  }

  void put(std::uint8_t b) { ctx_.put(b); }
  void putVariable(std::uint8_t tag, std::int32_t index) {
    std::vector<std::uint8_t>& bytes = ctx_.scratch();
    if (tag == bc::kTagNamed)
      bc::appendNamed(bytes, index);
    else
      bc::appendVariable(bytes, index);
    ctx_.put(bytes);
  }
  void putInt32(std::int32_t v) {
    std::vector<std::uint8_t>& bytes = ctx_.scratch();
    bc::appendInt32(bytes, v);
    ctx_.put(bytes);
  }

  bool push() { return ctx_.state.generator.push() == 1; }
  void pop() { ctx_.state.generator.pop(); }
  bool stateSaved() const { return ctx_.state.generator.depth() > 0; }

  // A fresh state following the signature of row r from position 1.
  // In an expression the saved state expects an operator next; in a
  // condition the condition state has already moved on.
  int followFunction(int r, bool inExpression) {
    // Has to come before push, because the saved values are the ones that pop brings back.
    if (inExpression) g_.operandState = 'o';
    if (!push()) return failObject(err::kNestingOrParenthesis);
    const char first = row(r).signature.empty() ? 0 : row(r).signature[0];
    g_ = GeneratorValues{};
    g_.mode = Mode::Parameters;
    g_.row = r;
    // Position 0 is covered by operandState. For a signature "(A)" listOpening takes the "(", and
    // parameterList then goes on at the 'A'.
    g_.signaturePos = 1;
    g_.operandState = (first == '$' || first == '(') ? first : ' ';
    return kConsumed;
  }

  // The token at hand is already the first of the expression, so the count starts at 1; after ":="
  // none has come yet and it starts at 0.
  void beginExpression() {
    g_.operandState = 'a';
    ctx_.expressionStart = ctx_.pos();
    ctx_.operandTokens = 1;
    put(bc::kExprStart);
    ++g_.exprDepth;
  }

  // Ends an expression in one of three ways. With fewer than 2 operand tokens the start byte is
  // taken out again and the bare operand stays; otherwise an end byte is written. For arithmetic
  // in a condition, an offset from 0 up names the "(" that is overwritten with the start byte, so
  // the parentheses turn into the expression marks.
  void terminateExpression(std::int32_t offset) {
    if (ctx_.operandTokens < 2 && ctx_.expressionStart > 0 && !ctx_.arithmeticInCondition) {
      ctx_.removeByte(ctx_.expressionStart);
    } else if (!ctx_.arithmeticInCondition || offset < 0) {
      put(bc::kExprEnd);
    } else {
      ctx_.setByte(offset, bc::kExprStart);
      put(bc::kExprEnd);
    }
    ctx_.expressionStart = -1;
  }

  // Closing ")" or other end of an arithmetic expression inside a
  // condition; only the expression's own state ends it, not the
  // parameter list of a function inside it.
  bool conditionArithmetic() const { return ctx_.arithmeticInCondition && g_.mode == Mode::Arithmetic; }
  void endConditionArithmetic(std::int32_t offset) {
    // Must run while arithmeticInCondition is still set, since that flag selects the overwriting
    // of the "(". The pop at the end brings back the values saved at the first arithmetic sign.
    terminateExpression(offset);
    ctx_.arithmeticInCondition = false;
    ctx_.conditionParens = 0;
    pop();
  }

  // --- operands -------------------------------------------------------

  enum class Operand { Written, Function, Unknown };

  // Number, "#" n, "@" name, variable, or function / object test row.
  Operand operand(int& functionRow) {
    // The order decides who wins: numbers, direct variables, variables by name, and function words
    // last. A variable therefore hides a function phrase with the same text. functionRow is valid
    // only with the result Function.
    functionRow = -1;
    if (kind_ == 'N') {
      emitNumber(ctx_, token_);
      return Operand::Written;
    }
    if (std::int32_t n = -1; isDirectVariable(token_, n)) {
      putVariable(bc::kTagVariable, n);
      return Operand::Written;
    }
    std::string stripped;
    const std::string& word = withoutNamedMark(stripped);
    const std::uint8_t tag = &word == &token_ ? bc::kTagVariable : bc::kTagNamed;
    if (std::int32_t idx = resolveVariable(ctx_.state, name(), word); idx >= 0) {
      putVariable(tag, idx);
      return Operand::Written;
    }
    const int r = format::findKeyword(substituteToken(ctx_.state, PhraseSection::Functions, word),
                                      format::kOperandRows);
    if (r < 0) return Operand::Unknown;
    functionRow = r;
    return Operand::Function;
  }

  void putFunction(int r) {
    std::vector<std::uint8_t>& bytes = ctx_.scratch();
    bc::appendFunction(bytes, row(r).b3(), row(r).a0(), row(r).a1());
    ctx_.put(bytes);
  }

  // --- statement start ------------------------------------------------

  int statementStart() {
    if (kind_ == 'L') {
      // A 'T' entry holds the place where the label stands. The 'S' entries made in parameterList
      // hold the place of a field that refers to a label.
      ctx_.state.labels.push_back(TLabel{token_, 'T', ctx_.pos()});
      return kConsumed;
    }
    if (kind_ == 'N') return failObject(err::kNumberAtStart);
    if (kind_ != 'I') return kConsumed;
    std::string stripped;
    const std::string& word = withoutNamedMark(stripped);
    const std::uint8_t tag = &word == &token_ ? bc::kTagVariable : bc::kTagNamed;
    // A word starting with '$' skips the variable lookup and goes straight to the keywords; any
    // other word is tried as a variable first, so a variable name wins over a statement phrase.
    if (word.empty() || word[0] != '$') {
      if (std::int32_t idx = resolveVariable(ctx_.state, name(), word); idx >= 0) {
        put(bc::kObjectStatement);
        putVariable(tag, idx);
        g_.mode = Mode::Assignment;
        return kConsumed;
      }
    }
    const int r = format::findKeyword(substituteToken(ctx_.state, PhraseSection::Instructions, word),
                                      format::kStatementRows);
    // Only the code goes back here, without a report line; the misplaced $ELSE and $ENDIF below do
    // the same.
    if (r < 0) return -err::kUnknownStatement;
    const format::KeywordRow& k = row(r);
    ctx_.heatingCheck = false;
    put(k.b3());
    // These two lead bytes are shared by several statements, so a second byte tells them apart.
    if (k.b3() == bc::kControlStatement || k.b3() == bc::kJobStatement) {
      put(k.subCode());
      // Makes objectParameter test the next object of this statement; every keyword statement
      // clears the flag first.
      if (k.subCode() == 0xB0) ctx_.heatingCheck = true;
    }
    // Signature "1" takes no parameters, so the mode stays Statement and the next token starts a
    // new statement. "X" rows are handled by the methods below; any that is neither $IF nor $ELSE
    // ends up in endIf.
    if (k.signature == "1") return kConsumed;
    if (k.signature != "X") {
      g_.mode = Mode::Parameters;
      g_.row = r;
      g_.signaturePos = 0;
      return kConsumed;
    }
    if (k.keyword == "$IF") return beginIf();
    if (k.keyword == "$ELSE") return elseBranch();
    return endIf();
  }

  // Opens a block: after the statement byte come a flag byte and two 32-bit fields, all 0 for now.
  // $THEN fills the then field, $ELSE or $ENDIF the else field. The stack entry remembers where
  // the flag byte lies, and all patches count from there. Nesting stops at kIfStackSize.
  int beginIf() {
    if (static_cast<int>(ctx_.ifStack.size()) >= kIfStackSize) {
      return fail(report::endIfMissing(name()), -err::kEndIfMissing);
    }
    g_.mode = Mode::Condition;
    ctx_.conditionParens = 0;
    g_.operandState = ' ';
    ctx_.conditionState = 'v';
    ctx_.arithmeticInCondition = false;
    ctx_.ifStack.push_back(IfEntry{ctx_.pos(), 1, -1});
    put(0);
    putInt32(0);
    putInt32(0);
    return kConsumed;
  }

  int elseBranch() {
    if (ctx_.ifStack.empty()) return -err::kElseWithoutIf;
    IfEntry& entry = ctx_.ifStack.back();
    // State 1 is an open block, 2 one that has had its $ELSE, so a second $ELSE is refused.
    if (entry.state != 1) return -err::kSecondElse;
    entry.state = 2;
    // statementStart has already written the byte for $ELSE, but a jump goes in its place: the
    // then part runs into that jump and skips the else part. If the drop leaves position 40, the
    // jump takes 40 and 41, its field 42 to 45, and the else field is patched to 46.
    ctx_.dropLast();  // the E1
    ctx_.setByte(entry.flagPos, 1);
    put(bc::kControlStatement);
    put(bc::kSubJump);
    entry.elseJumpField = ctx_.pos();
    putInt32(-1);
    ctx_.patchInt32(entry.flagPos + kIfElseField, ctx_.pos());
    return kConsumed;
  }

  int endIf() {
    if (ctx_.ifStack.empty()) return -err::kEndIfWithoutIf;
    IfEntry& entry = ctx_.ifStack.back();
    if (entry.state != 1 && entry.state != 2) return -err::kEndIfOutOfPlace;
    entry.state = 0;
    // Flag 1 means there was an $ELSE: its else field is set already and only the jump behind the
    // then part is open. Without one, the else field itself must lead here. Either way the target
    // lies behind the byte written for $ENDIF.
    if (ctx_.byteAt(entry.flagPos) == 1) {
      ctx_.patchInt32(entry.elseJumpField, ctx_.pos());
    } else {
      ctx_.patchInt32(entry.flagPos + kIfElseField, ctx_.pos());
    }
    ctx_.ifStack.pop_back();
    return kConsumed;
  }

  // --- assignment -----------------------------------------------------

  int assignmentCode() {
    if (kind_ != 'Q') {
      const int r = format::findKeyword(substituteToken(ctx_.state, PhraseSection::Assignments, token_),
                                        format::kAssignmentRows);
      if (r >= 0) {
        const format::KeywordRow& k = row(r);
        put(k.b3());
        // Such a word completes the statement by itself, as in "MAKRO $ON"; the other group goes
        // on with the parameters of its row.
        if (k.b2() == format::kGroupAssign) {
          g_.mode = Mode::Statement;
        } else if (k.b2() == format::kGroupAssignWithParam && k.b1() != 0) {
          g_.mode = Mode::Parameters;
          g_.row = r;
          g_.signaturePos = 0;
        }
        return kConsumed;
      }
      if (token_ == ":=") {
        put(bc::kAssignExpression);
        ctx_.expressionStart = ctx_.pos();
        ctx_.operandTokens = 0;
        put(bc::kExprStart);
        ++g_.exprDepth;
        g_.operandState = 'a';
        g_.parenDepth = 0;
        g_.mode = Mode::Arithmetic;
        return kConsumed;
      }
    }
    return condition();
  }

  // --- parameter lists ------------------------------------------------

  int listOpening() {
    // Decides whether a function has a list. After '(' the parenthesis is required. After '$' it
    // may be missing; the saved state is then restored and the token is left for it.
    if (token_ == "(") {
      put(bc::kOpenParen);
      ++g_.parenDepth;
      g_.operandState = ' ';
      return kConsumed;
    }
    if (g_.operandState == '(') return failObject(err::kListNotOpened);
    pop();
    return kAgain;
  }

  // Matches one token against the signature character at signaturePos. Optional characters are
  // stepped over until one fits the token or an error is certain.
  int parameterList() {
    if (kind_ == 'Q') return kConsumed;
    char c = sigAt(g_.signaturePos);
    // '[' and ']' stand for parentheses that may be left out. The position moves on either way,
    // and without the parenthesis the same token is tried on the next character.
    if (c == '[') {
      ++g_.signaturePos;
      if (token_ == "(") {
        put(bc::kOpenParen);
        return kConsumed;
      }
      c = sigAt(g_.signaturePos);
    } else if (c == ']') {
      ++g_.signaturePos;
      if (token_ == ")") {
        put(bc::kCloseParen);
        return kConsumed;
      }
      c = sigAt(g_.signaturePos);
    }
    if (c == 'A') {
      beginExpression();
      return expression();
    }
    if (c == ',') {
      if (token_ == ",") {
        put(bc::kComma);
        ++g_.signaturePos;
        return kConsumed;
      }
      // A lower-case s, a or v after the comma marks a parameter that may be missing. With
      // signature "(V,s)" and a ")" arriving at position 2, the position jumps to 4, where the ")"
      // matches.
      const char next = sigAt(g_.signaturePos + 1);
      if (next != 's' && next != 'a' && next != 'v') return failObject(err::kParameterMissing);
      g_.signaturePos += 2;
      c = sigAt(g_.signaturePos);
      if (c == 'A') {
        beginExpression();
        return expression();
      }
    }
    // Punctuation in the signature stands for itself and is written as its own character; the
    // characters concerned all sort below '0'.
    if (token_.size() == 1 && static_cast<unsigned char>(token_[0]) < '0' && token_[0] == c) {
      put(static_cast<std::uint8_t>(c));
      bool popped = false;
      if (c == '(') ++g_.parenDepth;
      if (c == ')') {
        --g_.parenDepth;
        if (g_.parenDepth == 0 && stateSaved()) {
          pop();
          popped = true;
        }
      }
      // After a pop the position belongs to the outer values and must not move.
      if (!popped) ++g_.signaturePos;
      return kConsumed;
    }
    switch (c) {
      case 0:
      case 'Q': {
        g_.row = -1;
        g_.signaturePos = -1;
        g_.mode = Mode::Statement;
        // If a state was saved, pop replaces the values set just above with the outer ones. An
        // expression still open in those is ended as well.
        if (stateSaved()) pop();
        if (g_.operandState == 'a' || g_.operandState == 'o') {
          terminateExpression(-1);
          --g_.exprDepth;
        }
        return kConsumed;
      }
      case 'O':
        // An object parameter with a leading "@" names a variable and is handled as one.
        if (token_[0] != '@') return objectParameter();
        [[fallthrough]];
      case 'B':
      case 'C':
      case 'F':
      case 'I':
      case 'S':
      case 'V':
      case 'W':
      case 's':
        return variableParameter();
      case 'J':
        ctx_.state.labels.push_back(TLabel{token_, 'S', ctx_.pos()});
        // Placeholder for the target; the label entry above notes its position.
        putInt32(-1);
        ++g_.signaturePos;
        return kConsumed;
      default:
        return failObject(err::kBadSignature);
    }
  }

  int objectParameter() {
    const int idx = findObject(ctx_.state, token_);
    if (idx < 0) return fail(report::operandError(err::kUnknownObject, name(), token_), -err::kUnknownObject);
    std::vector<std::uint8_t>& bytes = ctx_.scratch();
    bc::appendObject(bytes, idx);
    ctx_.put(bytes);
    // The flag is cleared once an object has passed, so later objects of the same statement are
    // not tested.
    if (ctx_.heatingCheck) {
      const std::int32_t deviceClass = checkHeatingObject(ctx_.state, idx, ctx_.object.index);
      if (!devcode::isHeating(deviceClass)) {
        return fail(report::operandError(err::kNoHeatingObject, name(), token_), -err::kNoHeatingObject);
      }
      ctx_.heatingCheck = false;
    }
    ++g_.signaturePos;
    return kConsumed;
  }

  int variableParameter() {
    std::string stripped;
    const std::string& word = withoutNamedMark(stripped);
    const std::uint8_t tag = &word == &token_ ? bc::kTagVariable : bc::kTagNamed;
    const std::int32_t idx = resolveParameterVariable(ctx_.state, name(), word);
    if (idx < 0)
      return fail(report::operandError(err::kUnknownVariable, name(), token_), -err::kUnknownVariable);
    putVariable(tag, idx);
    ++g_.signaturePos;
    return kConsumed;
  }

  // --- expressions ----------------------------------------------------

  int expression() {
    const char separator = g_.mode == Mode::Parameters ? token_[0] : 0;
    if (kind_ == 'Q' || separator == ',') {
      // A comma may come while parenDepth is above 0, because the parenthesis of the function's
      // own list is counted there too. At the end of the statement nothing may be open.
      if (g_.parenDepth > 0 && separator != ',') return failObject(err::kNestingOrParenthesis);
      terminateExpression(-1);
      --g_.exprDepth;
      g_.operandState = ' ';
      if (separator == ',' && kind_ != 'Q') {
        put(bc::kComma);
        ++g_.signaturePos;
        // The position still stood on the 'A' of the finished expression. With "A,A" the first
        // step reaches the comma at 1 and this one the second 'A' at 2.
        if (sigAt(g_.signaturePos) == ',') ++g_.signaturePos;
      }
      if (kind_ == 'Q') {
        g_.mode = Mode::Statement;
        g_.signaturePos = -1;
      }
      return kConsumed;
    }
    // After an operand, a number such as "-5" is a subtraction: the minus is written as an
    // operator and "5" goes through a second Generator as the next operand. A lone "-" writes the
    // sign only.
    if (g_.operandState == 'o' && kind_ == 'N' && token_[0] == '-') {
      put(bc::kMinus);
      if (token_.size() == 1) {
        g_.operandState = 'a';
        return kConsumed;
      }
      const std::string number = token_.substr(1);
      g_.operandState = 'a';
      return Generator(ctx_, 'N', number).expressionOperand();
    }
    if (g_.operandState == 'a') return expressionOperand();
    return expressionOperator();
  }

  int expressionOperand() {
    if (token_ == "(") {
      put(bc::kOpenParen);
      ++g_.parenDepth;
      return kConsumed;
    }
    int r = -1;
    switch (operand(r)) {
      case Operand::Written:
        g_.operandState = 'o';
        return kConsumed;
      case Operand::Unknown:
        return failObject(err::kUnknownOperand);
      case Operand::Function:
        putFunction(r);
        // A function that takes parameters saves this state, and it is followed until its list
        // ends.
        if (row(r).b1() != 0) return followFunction(r, true);
        g_.operandState = 'o';
        return kConsumed;
    }
    return kConsumed;
  }

  int expressionOperator() {
    if (token_ == ")") {
      const bool arithmetic = conditionArithmetic();
      // In condition arithmetic the depth started at the number of open condition parentheses. For
      // "(A + B) > 5" it goes from 1 to 0, below conditionParens, so this ")" closes the
      // condition's "(", whose offset is then overwritten with the start byte.
      --g_.parenDepth;
      // Parentheses opened inside the arithmetic close first; only
      // a ")" beyond them closes a condition parenthesis.
      bool closedConditionParen = false;
      if (arithmetic && ctx_.conditionParens > 0 && g_.parenDepth < ctx_.conditionParens) {
        --ctx_.conditionParens;
        ctx_.lastClosedConditionParen = ctx_.conditionParenOffsets[ctx_.conditionParens];
        closedConditionParen = true;
      }
      // Still inside other parentheses, or with no saved state to return to, the ")" is just a
      // byte of the expression.
      if (g_.parenDepth > 0 || !stateSaved()) {
        put(bc::kCloseParen);
        return kConsumed;
      }
      if (arithmetic) {
        if (!closedConditionParen) return failObject(err::kConditionParenthesis);
        endConditionArithmetic(ctx_.lastClosedConditionParen);
        return kConsumed;
      }
      // The ")" of a function list: the argument ends first, then the outer values return, and the
      // ")" is written behind the argument.
      terminateExpression(-1);
      --g_.exprDepth;
      g_.operandState = ' ';
      pop();
      put(bc::kCloseParen);
      return kConsumed;
    }
    if (token_.size() == 1 &&
        (token_[0] == '+' || token_[0] == '-' || token_[0] == '*' || token_[0] == '/' || token_[0] == '%')) {
      put(static_cast<std::uint8_t>(token_[0]));
      g_.operandState = 'a';
      return kConsumed;
    }
    // Another token may end the arithmetic if the last byte is a ")". In "((A + B) > 5)" the inner
    // ")" was written as a byte because one parenthesis was still open; at ">" it is dropped, the
    // end byte takes its place, and ">" goes back to the condition. Arithmetic without
    // parentheses, as in "A + 1 > 5", fails here.
    if (conditionArithmetic()) {
      const std::int32_t offset = ctx_.lastClosedConditionParen;
      if (ctx_.pos() < 1 || offset < 0 || ctx_.byteAt(ctx_.pos() - 1) != bc::kCloseParen) {
        return failObject(err::kConditionParenthesis);
      }
      ctx_.dropLast();
      endConditionArithmetic(offset);
      return kAgain;
    }
    return failObject(err::kOperandOutOfPlace);
  }

  // --- conditions -----------------------------------------------------

  static char remap(char s) {
    if (s == 'v' || s == 'z') return 'b';
    if (s == 'x') return 'y';
    return s;
  }

  int condition() {
    if (token_ == "(") {
      if (ctx_.conditionParens >= kConditionParenSize) return -1;
      // The offset is kept because arithmetic may follow, and this byte is then overwritten with
      // the start of an expression.
      ctx_.conditionParenOffsets[ctx_.conditionParens++] = ctx_.pos();
      put(bc::kOpenParen);
      return kConsumed;
    }
    const char cs = ctx_.conditionState;
    if (cs != 'b' && cs != 'y') return conditionValue();
    return conditionOperator();
  }

  int conditionValue() {
    const char cs = ctx_.conditionState;
    const bool valueKind = kind_ == 'I' || kind_ == 'N' || kind_ == 'C';
    if (!valueKind || (cs != 'v' && cs != 'x' && cs != 'z')) {
      return fail(report::conditionValueError(name()), -err::kConditionValue);
    }
    int r = -1;
    switch (operand(r)) {
      case Operand::Written:
        break;
      case Operand::Unknown:
        return fail(report::conditionValueError(name()), -err::kConditionValue);
      case Operand::Function:
        // Found by its place, so $NOT has to stay the first of the operand rows. The condition
        // state does not change, since a value must still follow.
        if (r == static_cast<int>(format::kOperandRows.first)) {  // $NOT
          put(row(r).b3());
          return kConsumed;
        }
        putFunction(r);
        ctx_.conditionState = remap(cs);
        if (row(r).b1() != 0) return followFunction(r, false);
        return kConsumed;
    }
    ctx_.conditionState = remap(cs);
    return kConsumed;
  }

  int conditionOperator() {
    if (kind_ == 'Q') return failObject(err::kConditionIncomplete);
    const std::string& word =
        kind_ == 'I' ? substituteToken(ctx_.state, PhraseSection::Conditions, token_) : token_;
    const int r = format::findKeyword(word, format::kOperatorRows);
    if (r >= 0) {
      const format::KeywordRow& k = row(r);
      // Parentheses opened before an operator can no longer enclose arithmetic that comes after
      // it, so their offsets are forgotten.
      ctx_.conditionParens = 0;
      ctx_.arithmeticInCondition = false;
      put(k.b3());
      const char sig = k.signature.empty() ? 0 : k.signature[0];
      if (sig == 'b') {
        if (k.b3() == bc::kThen) {
          // The byte of $THEN has just been written, so the then field points right behind it.
          if (!ctx_.ifStack.empty()) ctx_.patchInt32(ctx_.ifStack.back().flagPos + kIfThenField, ctx_.pos());
          g_.mode = Mode::Statement;
          ctx_.conditionState = ' ';
        } else {
          ctx_.conditionState = ctx_.conditionState == 'b' ? 'v' : 'z';
        }
      } else if (sig == 'v') {
        ctx_.conditionState = 'b';
      } else if (sig == 's') {
        ctx_.conditionState = 'x';
      }
      return kConsumed;
    }
    if (token_.size() == 1 &&
        (token_[0] == '+' || token_[0] == '-' || token_[0] == '*' || token_[0] == '/' || token_[0] == '%')) {
      // Saves the condition's values; endConditionArithmetic restores them. No start byte is
      // written here, as it can only replace the "(" found later.
      if (!push()) return failObject(err::kNestingOrParenthesis);
      ctx_.arithmeticInCondition = true;
      ctx_.lastClosedConditionParen = -1;
      ctx_.operandTokens = 0;
      g_.exprDepth = 1;
      g_.operandState = 'a';
      // Starting from the open condition parentheses lets expressionOperator tell a ")" of the
      // arithmetic from one of the condition.
      g_.parenDepth = ctx_.conditionParens;
      g_.mode = Mode::Arithmetic;
      put(static_cast<std::uint8_t>(token_[0]));
      return kConsumed;
    }
    if (token_ == "(" || token_ == ")") {
      if (token_ == ")") {
        // The count may be 0 already: in "(A = 5)" the operator has reset it before the ")" comes.
        if (ctx_.conditionParens > 0) --ctx_.conditionParens;
      } else {
        if (ctx_.conditionParens >= kConditionParenSize) return -1;
        ctx_.conditionParenOffsets[ctx_.conditionParens++] = ctx_.pos();
      }
      put(static_cast<std::uint8_t>(token_[0]));
      return kConsumed;
    }
    return failObject(err::kConditionIncomplete);
  }

  StatementContext& ctx_;
  GeneratorValues& g_;
  char kind_;
  const std::string& token_;
};

}  // namespace

// Empties the stack of saved values before resetting the current ones, so a statement broken off
// inside a function leaves nothing behind. The stack of open $IF blocks is not touched.
void resetStatementState(StatementContext& ctx) {
  while (ctx.state.generator.pop() == 1) {
  }
  ctx.state.generator.reset();
  ctx.conditionState = ' ';
  ctx.conditionParens = 0;
  ctx.arithmeticInCondition = false;
  ctx.lastClosedConditionParen = -1;
  ctx.expressionStart = -1;
  ctx.operandTokens = 0;
  ctx.heatingCheck = false;
}

int generateCode(StatementContext& ctx, char kind, const std::string& token) {
  return Generator(ctx, kind, token).run();
}

}  // namespace compiler::statements
