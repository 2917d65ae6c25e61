#pragma once
// The compile report: its lines and the file.
#include <string>
#include <string_view>

#include "compiler/CompilerState.h"

namespace compiler {

// Source path less its last four characters, followed by the extension.
std::string outputPath(std::string_view sourcePath, std::string_view extension);

// 0 when written; -1 when the report cannot be written (no report is left
// then). The report is "SUCCESS" when failed is 0, then every report line.
int writeCompileReport(const CompilerState& state, int failed);

namespace report {

std::string languageFileMissing(std::string_view fileName);
std::string missingObjectName();
std::string damagedSource();
std::string unclosedLiteral(std::string_view object, int row, std::string_view statement);
// 201, 202, 209.
std::string operandError(int code, std::string_view object, std::string_view word);
std::string invalidCharacter(std::string_view object, char c);
// 216, 220, 221, 222, 225, 227, 230, 240, 255.
std::string objectError(int code, std::string_view object);
std::string conditionValueError(std::string_view object);
std::string codeBufferFull(std::string_view object);
std::string syntaxError(int code, std::string_view object, int row, std::string_view statement,
                        std::string_view word);
std::string thenMissing(std::string_view object, int row, std::string_view statement);
std::string endIfMissing(std::string_view object);
std::string ifNestingBelowZero(std::string_view object);
std::string labelMissing(std::string_view object, std::string_view label);
std::string deviceWithoutAddress(std::string_view object);

}  // namespace report
}  // namespace compiler
