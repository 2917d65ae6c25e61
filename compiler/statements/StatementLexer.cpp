/*
 * Cuts one statement into tokens in a single pass and hands each to generateCode at once, so code
 * is written while the text is still being read. lexLine makes room and resets the statement
 * state; then run() joins names and numbers itself and sends the other characters through step().
 * The generator also steers the lexer: its state in the context tells whether a comma belongs to a
 * number. The first negative result ends the run.
 */
#include "compiler/statements/StatementLexer.h"
#include "compiler/ErrorCodes.h"

#include <string>
#include <utility>

#include "compiler/CompileReport.h"
#include "compiler/statements/CodeGenerator.h"

namespace compiler::statements {

namespace {

bool isDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
// Taken as unsigned, c > '?' covers letters, '_' and all bytes from 0x80, so umlauts can begin a
// name.
bool startsIdentifier(unsigned char c) {
  return c == '#' || c == '$' || c == '&' || c == '@' || c > '?';
}
bool isComparisonStart(unsigned char c) {
  return c == ':' || c == '<' || c == '=' || c == '>';
}
bool isSingleOperator(unsigned char c) {
  return c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == '/' || c == '%';
}

// Second character that completes a two-character operator.
bool completesOperator(char first, char second) {
  switch (first) {
    case ':':
      return second == '=';
    case '<':
      return second == '=' || second == '>';
    case '>':
      return second == '=';
    case '=':
      return second == '+' || second == '*';
    default:
      return false;
  }
}

class Lexer {
 public:
  Lexer(StatementContext& ctx, const std::string& statement, std::string& errorToken)
      : ctx_(ctx), statement_(statement), errorToken_(errorToken) {}
  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;

  int run() {
    std::size_t i = 0;
    while (i < statement_.size()) {
      // The characters that continue a pending name or number join it at
      // once; the first other one goes through step().
      if (kind_ == 'I' || kind_ == 'N') {
        // Asked again on each pass, since the token before may have opened or closed a parameter
        // list.
        const auto decimal = static_cast<unsigned char>(decimalChar());
        const bool name = kind_ == 'I';
        std::size_t end = i;
        while (end < statement_.size() &&
               continues(static_cast<unsigned char>(statement_[end]), name, decimal))
          ++end;
        token_->append(statement_, i, end - i);
        i = end;
        if (i == statement_.size()) break;
      }
      const unsigned char c = static_cast<unsigned char>(statement_[i]);
      bool again = false;
      int r = step(c, again);
      if (r < 0) return r;
      if (!again) ++i;
    }
    if (kind_ != ' ') {
      // A lone "-" with nothing behind it is an operator, not a number.
      if (kind_ == 'N' && (*token_ == "-" || *token_ == "." || isDecimalOnly())) kind_ = 'C';
      if (int r = complete(); r < 0) return r;
    }
    // The closing 'Q' carries the last token, so an error found only at the end can name it: "X :=
    // (Y + 1" reports 1.
    return emit('Q', *last_);
  }

 private:
  // The decimal character: the language's separator outside every
  // parameter list, "." inside one.
  char decimalChar() const {
    // With ',' as separator "1,5" is one number in an assignment, while in a parameter list the
    // comma must stay free to part the arguments.
    const char sep = ctx_.state.decimalSeparator;
    if (sep != 0 && ctx_.state.generator.depth() == 0 && ctx_.state.generator.current.row == -1) return sep;
    return '.';
  }

  // Whether c continues a pending name or number.
  static bool continues(unsigned char c, bool name, unsigned char decimal) {
    return (name && c > '?') || isDigit(c) || c == '.' || c == decimal;
  }

  bool isDecimalOnly() const { return token_->size() == 1 && (*token_)[0] == decimalChar(); }

  void begin(char kind, unsigned char c) {
    kind_ = kind;
    token_->assign(1, static_cast<char>(c));
    if (kind == 'I' || kind == 'N') ++ctx_.operandTokens;
  }

  // c is one that does not continue a pending name or number: run() has
  // joined those to it.
  int step(unsigned char c, bool& again) {
    switch (kind_) {
      case ' ':
        return between(c);
      case 'I': {
        // Only a statement that is nothing but the name and ':' is a label: "L1:" gives 'L' with
        // L1, while "X:=5" goes on to the operator.
        if (c == ':' && statement_.size() == token_->size() + 1 && statement_.back() == ':' &&
            statement_.compare(0, token_->size(), *token_) == 0) {
          kind_ = 'L';
          return complete();
        }
        // A blank is used up here; another character ended this token but begins the next, so
        // run() passes it in again.
        again = c != ' ';
        return complete();
      }
      case 'N': {
        // "Y-5" yields Y and -5, while "Y - 5" yields Y, the operator - and 5.
        if (*token_ == "-" || *token_ == "." || isDecimalOnly()) kind_ = 'C';
        again = c != ' ';
        return complete();
      }
      default: {  // a pending one-character operator of ":<=>"
        // ">=" becomes one token; in "=-5" the '-' does not complete '=', which goes out alone.
        if (completesOperator((*token_)[0], static_cast<char>(c))) {
          *token_ += static_cast<char>(c);
          return complete();
        }
        again = c != ' ';
        return complete();
      }
    }
  }

  int between(unsigned char c) {
    if (c == ' ') return 1;
    if (startsIdentifier(c)) {
      begin('I', c);
    } else if (c == '-' || isDigit(c)) {
      begin('N', c);
    } else if (isComparisonStart(c)) {
      begin('O', c);
    } else if (isSingleOperator(c)) {
      begin('C', c);
      return complete();
    } else {
      ctx_.state.reportLines.push_back(report::invalidCharacter(ctx_.object.name, static_cast<char>(c)));
      errorToken_.assign(1, static_cast<char>(c));
      return -err::kInvalidCharacter;
    }
    return 1;
  }

  int complete() {
    const char kind = kind_ == 'O' ? 'C' : kind_;
    // Cleared here so that a character passed in again meets between().
    kind_ = ' ';
    const std::string_view t = *token_;
    if (t == "THIS" || t == "SELF" || t == "SELBST") *token_ = ctx_.object.name;
    const int r = emit(kind, *token_);
    // The token becomes the last one; the last one's room takes the next.
    std::swap(token_, last_);
    token_->clear();
    return r;
  }

  int emit(char kind, const std::string& token) {
    int r;
    // A result of 2 asks for the same token once more.
    do {
      r = generateCode(ctx_, kind, token);
    } while (r == 2);
    if (r < 0) errorToken_ = token;
    return r < 0 ? r : 1;
  }

  StatementContext& ctx_;
  const std::string& statement_;
  std::string& errorToken_;
  char kind_ = ' ';  // ' ' between tokens, 'I', 'N', 'O' pending operator
  std::string texts_[2];
  std::string* token_ = &texts_[0];
  std::string* last_ = &texts_[1];
};

}  // namespace

int lexLine(StatementContext& ctx, const std::string& statement, std::string& errorToken) {
  if (statement.empty() || statement == " ") return 1;
  if (!ctx.reserve(500, 1000)) {
    ctx.state.reportLines.push_back(report::codeBufferFull(ctx.object.name));
    return -err::kCodeTooLong;
  }
  resetStatementState(ctx);
  return Lexer(ctx, statement, errorToken).run();
}

}  // namespace compiler::statements
