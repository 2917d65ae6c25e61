/*
 * Builds the texts of the report lines and writes the collected lines to a file beside the source.
 * The builders only return text: a line reaches the report once a caller puts it into the state's
 * reportLines. Punctuation differs from builder to builder ("ERROR " or "ERROR:", "OBJECT=" or
 * "OBJECT:"), so one cannot stand in for another without changing the report.
 */
#include "compiler/CompileReport.h"

#include "compiler/ErrorCodes.h"
#include "format/TextLines.h"

namespace compiler {

std::string outputPath(std::string_view sourcePath, std::string_view extension) {
  // The last four characters give way to the extension, but never more
  // than the file name has: the outputs stay in the source's folder.
  const std::size_t slash = sourcePath.find_last_of('/');
  // Without a slash the whole path is the file name.
  const std::size_t nameLength =
      slash == std::string_view::npos ? sourcePath.size() : sourcePath.size() - slash - 1;
  // "/p/house.SRC" with ".LST" gives "/p/house.LST". The name in "/p/abc" has only three
  // characters, so nothing is cut and the result is "/p/abc.LST".
  std::string base(sourcePath.substr(0, nameLength >= 4 ? sourcePath.size() - 4 : sourcePath.size()));
  base.append(extension);
  return base;
}

// The value of failed is only compared with 0; the lines are written either way, so a successful
// run still shows its warnings.
int writeCompileReport(const CompilerState& state, int failed) {
  std::string text;
  if (failed == 0) text += "SUCCESS\n";
  for (const std::string& line : state.reportLines) {
    text += line;
    text += '\n';
  }
  return format::writeFileAtomically(outputPath(state.sourcePath, ".LST"), text) ? 0 : -1;
}

namespace report {

namespace {
std::string str(std::string_view s) {
  return std::string(s);
}
std::string num(int code) {
  return std::to_string(code);
}
}  // namespace

std::string languageFileMissing(std::string_view fileName) {
  return "ERROR " + num(err::kLanguageFileMissing) + " - FILE " + str(fileName) + " NOT FOUND";
}

// The code is printed positive here, although functions return it negated.
std::string missingObjectName() {
  return "ERROR " + num(err::kMissingObjectName) + "; MISSING OBJECT NAME - Objektname fehlt";
}

// \xE4 is a single Latin-1 byte, not UTF-8. The escape ends by itself because "n" is no hex digit;
// a letter from a to f behind it would need a split literal.
std::string damagedSource() {
  return "ERROR " + num(err::kDamagedSource) +
         "; DAMAGED SOURCE FILE - Quelldatei fehlerhaft oder unvollst\xE4ndig";
}

std::string unclosedLiteral(std::string_view object, int row, std::string_view statement) {
  return "SYNTAX ERROR " + num(err::kUnclosedLiteral) + ";OBJECT:" + str(object) +
         ";ROW:" + std::to_string(row) + ";TEXT:" + str(statement);
}

std::string operandError(int code, std::string_view object, std::string_view word) {
  return "ERROR " + std::to_string(code) + ";OBJECT=" + str(object) + " EXP:" + str(word);
}

// The character goes out as the raw byte it is, even when it is not printable.
std::string invalidCharacter(std::string_view object, char c) {
  return "ERROR:" + num(err::kInvalidCharacter) + " OBJECT=" + str(object) + " CHAR:" + std::string(1, c);
}

std::string objectError(int code, std::string_view object) {
  return "ERROR " + std::to_string(code) + ";OBJECT=" + str(object);
}

// The line brings its own line feed and the report adds another, so an empty line follows it in
// the file.
std::string conditionValueError(std::string_view object) {
  return objectError(err::kConditionValue, object) + "\n";
}

std::string codeBufferFull(std::string_view object) {
  return "ERROR:" + num(err::kCodeTooLong) + ";OBJECT=" + str(object);
}

std::string syntaxError(int code, std::string_view object, int row, std::string_view statement,
                        std::string_view word) {
  return "SYNTAX ERROR:" + std::to_string(code) + "; OBJECT:" + str(object) + "; ROW:" + std::to_string(row) +
         "; TEXT:" + str(statement) + "; EXP:" + str(word);
}

std::string thenMissing(std::string_view object, int row, std::string_view statement) {
  return "SYNTAX ERROR:" + num(err::kThenMissing) + "; OBJECT=" + str(object) +
         "; ROW:" + std::to_string(row) + "; TEXT:" + str(statement);
}

std::string endIfMissing(std::string_view object) {
  return "ERROR:" + num(err::kEndIfMissing) + " OBJECT:" + str(object);
}

std::string ifNestingBelowZero(std::string_view object) {
  return "ERROR:" + num(err::kIfNestingBelowZero) + " OBJECT:" + str(object);
}

std::string labelMissing(std::string_view object, std::string_view label) {
  return "ERROR:" + num(err::kLabelMissing) + " OBJECT:" + str(object) + "; LABEL:" + str(label);
}

// The one text without a code: it is worded as a warning, not an error.
std::string deviceWithoutAddress(std::string_view object) {
  return "Warnung: Keine Adresse f\xFCr Ger\xE4t " + str(object);
}

}  // namespace report
}  // namespace compiler
