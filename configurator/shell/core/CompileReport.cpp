/*
 * Translates the compiler's report lines into German messages. readReportLine keeps each line
 * twice: raw for reading fields, display for the message list. It adds the text of the first
 * fitting row in kRows. syntaxErrorOf takes its fields from raw, because the keys in display have
 * been replaced, and syntaxErrorMessage joins these fields with the error text found before.
 */
#include "configurator/shell/core/CompileReport.h"

#include <array>
#include <charconv>

#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"

namespace shell {

void CutAtText(const std::string& pattern, std::string& s) {
  const auto at = s.find(pattern);
  if (at != std::string::npos) s.erase(at);
}

namespace {

void replaceFirst(std::string& s, const std::string& what, const std::string& by) {
  const auto at = s.find(what);
  if (at != std::string::npos) s.replace(at, what.size(), by);
}

enum class Tested { Display, Raw };
enum class Cut { None, AtExpression };

// One row of the table: any of the searched codes selects it. The text is appended to the display
// line, whichever form of the line was tested.
struct ErrorRow {
  std::array<const char*, 3> searched;  // unused entries are null
  Tested in;
  const char* replacement;  // for "ERROR:" in the display line; null keeps it
  const char* text;
  Cut cut;
};

// The codes are searched as plain substrings from top to bottom, so "ERROR 220;" is also found
// inside "SYNTAX ERROR 220;". A new row must not come behind one that already fits its lines.
const ErrorRow kRows[] = {
    {{"ERROR:250"}, Tested::Display, "Fehler ", "endewenn fehlt", Cut::None},
    {{"ERROR:261"}, Tested::Display, "Fehler ", "endewenn ohne zugeh\xF6riges wenn", Cut::AtExpression},
    {{"ERROR:262", "ERROR:265"},
     Tested::Display,
     "Fehler ",
     "sonst ohne zugeh\xF6riges wenn",
     Cut::AtExpression},
    {{"ERROR:251", "ERROR:266"}, Tested::Display, "Fehler ", "endewenn ohne zugeh\xF6riges wenn", Cut::None},
    {{"ERROR:252", "ERROR:263", "ERROR:264"},
     Tested::Display,
     "Fehler ",
     "dann fehlt in Wenn-Bedingung",
     Cut::None},
    {{"ERROR:999"}, Tested::Display, "Fehler - ", "Zuwenig Speicher", Cut::None},
    {{"SYNTAX ERROR 100;"}, Tested::Raw, nullptr, "Fehlendes Hochkomma", Cut::None},
    {{"ERROR 201;"}, Tested::Raw, nullptr, "Objektname nicht gefunden", Cut::None},
    {{"ERROR:209;"}, Tested::Raw, nullptr, "Falscher Objekttyp", Cut::None},
    {{"ERROR 240;"}, Tested::Raw, nullptr, "Unerwarteter Ausdruck", Cut::None},
    {{"ERROR 225;"}, Tested::Raw, nullptr, "offene Klammer erwartet", Cut::None},
    {{"ERROR 227;"}, Tested::Raw, nullptr, "Schliessende Klammer erwartet", Cut::None},
    {{"ERROR 222;"}, Tested::Raw, nullptr, "Klammer zu fehlt", Cut::None},
    {{"ERROR 220;"}, Tested::Raw, nullptr, "Fehler in Ausdruck", Cut::None},
    {{"ERROR 221;"}, Tested::Raw, nullptr, "Fehlender Operator in Ausdruck", Cut::None},
    {{"ERROR 230;"}, Tested::Raw, nullptr, "Konstante ist hier unzul\xE4ssig", Cut::None},
    {{"ERROR 216;"}, Tested::Raw, nullptr, "Komma erwartet", Cut::None},
    {{"ERROR 256;"}, Tested::Raw, nullptr, "fehlerhafter Vergleichsoperator", Cut::None},
};

bool matches(const ErrorRow& row, const std::string& text) {
  for (const char* s : row.searched)
    if (s && text.find(s) != std::string::npos) return true;
  return false;
}

std::string field(const std::string& key, const std::string& raw) {
  return model::GetKeyValueSep(key, raw, ';');
}

}  // namespace

ReportLine readReportLine(const std::string& line) {
  ReportLine r;
  r.raw = line;
  r.display = line;
  // Only the first occurrence of each key is replaced: "OBJECT:LAMPE;ROW:3" becomes
  // "Objekt:LAMPE;Zeile :3". The raw line keeps the compiler's keys for syntaxErrorOf.
  replaceFirst(r.display, "OBJECT:", "Objekt:");
  replaceFirst(r.display, "ROW:", "Zeile :");
  replaceFirst(r.display, "TEXT:", "Text:");
  replaceFirst(r.display, "EXP:", "Text:");
  for (const ErrorRow& row : kRows) {
    if (!matches(row, row.in == Tested::Display ? r.display : r.raw)) continue;
    // This must follow the match, since the display rows search for "ERROR:" themselves. With the
    // text added below, "ERROR:250" turns into "Fehler 250 - endewenn fehlt".
    if (row.replacement) replaceFirst(r.display, "ERROR:", row.replacement);
    r.errorText = std::string(" - ") + row.text;
    r.display += r.errorText;
    if (row.cut == Cut::AtExpression) {
      // Everything from "EXP:" on leaves the raw line, so syntaxErrorOf no longer sees the
      // expression or a field behind it.
      CutAtText("EXP:", r.raw);
      CutAtText("Ausdruck:", r.display);
    }
    break;
  }
  return r;
}

bool syntaxErrorOf(const ReportLine& line, SyntaxError& out) {
  // A search fixed at position 0 tests for the beginning of the line. For other lines out stays
  // untouched.
  if (line.raw.rfind("SYNTAX ERROR", 0) != 0) return false;
  out.object = model::TrimBlanks(field("OBJECT:", line.raw));
  // The source text is taken untrimmed, unlike the other fields.
  out.text = field("TEXT:", line.raw);
  out.expression = model::TrimBlanks(field("EXP:", line.raw));
  const std::string row = model::TrimBlanks(field("ROW:", line.raw));
  int n = -1;
  const auto [end, ec] = std::from_chars(row.data(), row.data() + row.size(), n);
  // The whole field must be a number that fits an int: "12" gives 12, while "12a", an empty field
  // or an overflow gives -1.
  out.row = (ec == std::errc() && end == row.data() + row.size() && !row.empty()) ? n : -1;
  return true;
}

// errorText brings its own " - " in front, so no separator is added: "Syntaxfehler in Zeile: a = -
// Komma erwartet". An empty expression adds nothing.
std::string syntaxErrorMessage(const SyntaxError& e, const std::string& errorText) {
  std::string msg = "Syntaxfehler in Zeile: " + e.text + errorText;
  if (!e.expression.empty()) msg += "- Ausdruck: " + e.expression;
  return msg;
}

}  // namespace shell
