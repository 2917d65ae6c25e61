#pragma once
// The compiler's report, line by line: the display form with German words
// and error texts, and the fields of a syntax error.
#include <string>

namespace shell {

// S keeps only the part before the first occurrence of pattern.
void CutAtText(const std::string& pattern, std::string& s);

struct ReportLine {
  std::string raw;        // the line as read, cut for the codes 261, 262 and 265
  std::string display;    // the line as the message list shows it
  std::string errorText;  // " - " + the error text, empty when no row matched
};

ReportLine readReportLine(const std::string& line);

struct SyntaxError {
  std::string object, text, expression;
  int row = -1;
};

// The fields of a line that begins with "SYNTAX ERROR"; false for others.
bool syntaxErrorOf(const ReportLine& line, SyntaxError& out);

// The object editor's message for a syntax error.
std::string syntaxErrorMessage(const SyntaxError& e, const std::string& errorText);

}  // namespace shell
