/*
 * Builds the statement texts for waiting, sound files, programs, e-mails and macro or device
 * choices, and takes such texts apart again for editing. Each builder puts a fixed German head
 * before the entries, and its parser looks for the same head, so the two must change together.
 * Typed text passes through QuotedTextSafe before it goes between quotes, which lets the parsers
 * take the next quote as the end of a text. A statement that does not fit its head yields empty
 * parts instead of an error.
 */
#include "configurator/logic/core/SimpleStatements.h"

#include "configurator/logic/core/Durations.h"
#include "configurator/model/StringList.h"
#include "configurator/model/TextHelpers.h"

namespace logic {

namespace {

constexpr char kLineSep = 7;
constexpr std::string_view kWait = "warte";
constexpr std::string_view kSound = "Wave-Datei abspielen";
constexpr std::string_view kProgram = "Starte Windows-Programm";
constexpr std::string_view kMail = "e-mail senden";

bool startsWith(std::string_view t, std::string_view h) {
  return t.substr(0, h.size()) == h;
}

// The text after head + skip characters, "" when the statement is shorter.
std::string_view after(std::string_view statement, std::string_view head, std::size_t skip) {
  // The length test keeps substr from throwing when the statement ends right after the head. The
  // skipped characters are not compared with anything.
  if (!startsWith(statement, head) || statement.size() < head.size() + skip) return {};
  return statement.substr(head.size() + skip);
}

}  // namespace

// A raw quote would end the text early and a raw separator would split an e-mail line in two. One
// character replaces one character, so the length stays the same; parsing does not turn them back.
std::string QuotedTextSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"')
      out += '\xB4';
    else if (c == kLineSep)
      out += ' ';
    else
      out += c;
  }
  return out;
}

std::string BuildWait(std::string_view clock) {
  std::string d = DurationWords(clock);
  if (d.empty()) return {};
  // Duration words that begin with a quote are put in brackets behind "warte"; others follow it
  // bare.
  if (d.front() == '"') d = "(" + d + ")";
  return std::string(kWait) + " " + d;
}

WaitParts ParseWait(std::string_view statement) {
  WaitParts w;
  w.oldText = std::string(after(statement, kWait, 1).substr(0, 64));
  if (!w.oldText.empty()) w.clock = ClockFromDuration(w.oldText);
  return w;
}

std::string BuildFileStatement(int mode, std::string_view path) {
  return std::string(mode == 1 ? kSound : kProgram) + " (\"" + QuotedTextSafe(path) + "\")";
}

std::string ParseFileStatement(int mode, std::string_view statement) {
  const std::string head = std::string(mode == 1 ? kSound : kProgram) + " (\"";
  std::string_view rest = after(statement, head, 0);
  if (rest.size() < 2) return {};
  // The closing quote and bracket are cut off by count, so the statement must end with exactly
  // these two characters.
  return std::string(rest.substr(0, rest.size() - 2));
}

bool AddressLooksWrong(std::string_view address) {
  return address.find('@') == std::string_view::npos || address.find('.') == std::string_view::npos;
}

std::string BuildMail(const MailParts& m) {
  std::string body;
  for (const std::string& l : m.lines) {
    // Comparing addresses keeps a leading empty line: for the lines "" and "a" the body is still
    // empty at "a", yet the separator must be written.
    if (!body.empty() || &l != &m.lines.front()) body += kLineSep;
    body += QuotedTextSafe(l);
  }
  const std::string address = QuotedTextSafe(m.address);
  if (address.empty() && body.empty()) return {};
  if (body.size() > kMailTextMax) body.resize(kMailTextMax);
  std::string head = std::string(kMail) + " (\"" + address + "\", \"" + QuotedTextSafe(m.subject) + "\", \"";
  const std::string tail = "\")";
  // The body gives way first, so that address, subject and closing stay whole. Head and tail take
  // 26 characters besides address and subject; with 30 and 40 characters there, the head has 94
  // and a body of 950 shrinks to 1021 - 94 - 2 = 925. The comparison before the subtraction
  // prevents an unsigned wrap.
  if (head.size() + body.size() + tail.size() > kMailStatementMax)
    body.resize(
        head.size() + tail.size() >= kMailStatementMax ? 0 : kMailStatementMax - head.size() - tail.size());
  if (head.size() + tail.size() > kMailStatementMax) head.resize(kMailStatementMax - tail.size());
  return head + body + tail;
}

namespace {

std::vector<std::string> splitLines(std::string_view body) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t sep = body.find(kLineSep, start);
    if (sep == std::string_view::npos) break;
    lines.emplace_back(body.substr(start, sep - start));
    start = sep + 1;
  }
  // The rest behind the last separator is added even when empty, so there is at least one line.
  // ParseMail therefore tests for an empty text first, to get no lines instead of one empty line.
  lines.emplace_back(body.substr(start));
  return lines;
}

// The three quoted texts of the form "a", "b", "c") after the bracket.
bool threeTexts(std::string_view rest, std::string (&out)[3]) {
  // On a mismatch some of the texts may already be filled, which is why ParseMail passes a local
  // array and copies it only on success. Anything behind the closing bracket is ignored.
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    while (pos < rest.size() && rest[pos] == ' ') ++pos;
    if (pos >= rest.size() || rest[pos] != '"') return false;
    std::size_t close = rest.find('"', pos + 1);
    if (close == std::string_view::npos) return false;
    out[i] = std::string(rest.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    while (pos < rest.size() && rest[pos] == ' ') ++pos;
    const char want = i < 2 ? ',' : ')';
    if (pos >= rest.size() || rest[pos] != want) return false;
    ++pos;
  }
  return true;
}

}  // namespace

MailParts ParseMail(std::string_view statement) {
  MailParts m;
  std::string_view rest = after(statement, std::string(kMail) + " (", 0);
  if (rest.empty()) return m;
  std::string texts[3];
  if (threeTexts(rest, texts)) {
    m.address = texts[0];
    m.subject = texts[1];
    if (!texts[2].empty()) m.lines = splitLines(texts[2]);
    return m;
  }
  // The older form: address "," lines, all in one text.
  if (rest.front() != '"') return m;
  std::string t(rest.substr(1));
  while (t.size() >= 3 && (t.back() == ' ' || t.back() == kLineSep)) t.pop_back();
  // What is left must be longer than four characters, the closing quote and bracket included.
  if (t.size() <= 4) return m;
  std::size_t comma = t.find(',');
  // Without a comma the whole text counts as lines and the address stays empty.
  std::string lines = comma == std::string::npos ? t : t.substr(comma + 1);
  if (comma != std::string::npos) m.address = t.substr(0, comma);
  std::size_t start = 0;
  for (;;) {
    std::size_t sep = lines.find(kLineSep, start);
    if (sep == std::string::npos) break;
    m.lines.push_back(lines.substr(start, sep - start));
    start = sep + 1;
  }
  std::string last = lines.substr(start);
  // The last piece still carries the closing quote and bracket: from a,Hallo") come the address
  // "a" and the line "Hallo". A last piece of only these two characters adds no line.
  if (last.size() > 2) m.lines.push_back(last.substr(0, last.size() - 2));
  return m;
}

const ChoiceMode& ChoiceModeInfo(int mode) {
  static const ChoiceMode modes[5] = {
      {"Das ausgew\xE4hlte Makro wird sofort ausgef\xFChrt,\rdanach wird die Ausf\xFChrung des aktuellen "
       "Makros "
       "fortgesetzt",
       "Makro aufrufen", "Makro aufrufen"},
      {"Das ausgew\xE4hlte Makro wird erst nach Beendigung\rdes aktuellen Makros ausgef\xFChrt",
       "Makro starten", "Makro starten"},
      {"Makro ausw\xE4hlen", "Makro ausw\xE4hlen", ""},
      {"Schaltzeit des Ger\xE4tes", "Schaltzeit des Ger\xE4tes", ""},
      {"Nicht senden an", "Nicht senden an", "NOSEND"},
  };
  // A mode outside 1 to 5 gets the entry of mode 1. The table is static, so the returned reference
  // stays valid.
  return modes[mode >= 1 && mode <= 5 ? mode - 1 : 0];
}

std::vector<std::string> ChoiceCandidates(const model::Project& p, int mode, std::string_view leaveOut) {
  std::vector<std::string> names;
  for (const auto& e : p.ObjList) {
    const model::TPSObj* o = e.obj;
    if (!o || !o->Used || o->InternObj != 0 || model::sameTextNoCase(o->ObjNam, leaveOut)) continue;
    // Mode 4 takes every object with a positive HdwTyp, mode 5 the actuators, and the other modes
    // everything but actuators.
    const bool fits = mode == 4 ? o->HdwTyp > 0 : mode == 5 ? o->HdwTyp == 1 : o->HdwTyp != 1;
    if (fits) names.push_back(o->ObjNam);
  }
  return names;
}

std::string BuildChoice(int mode, std::string_view name) {
  if (name.empty()) return {};
  const std::string n = model::BlanksToUnderscore(name);
  switch (mode) {
    case 1:
      return "Makro aufrufen " + n;
    case 2:
      return "Makro starten " + n;
    case 5:
      return "NOSEND " + n;
    default:
      // Modes 3 and 4 give the bare name. Having no leading word, it cannot be recognised later,
      // and ParseChoice returns an empty text for these modes.
      return n;
  }
}

std::string ParseChoice(int mode, std::string_view statement) {
  const std::string_view word = ChoiceModeInfo(mode).leadingWord;
  if (word.empty()) return {};
  return model::BlanksToUnderscore(after(statement, word, 1).substr(0, 128));
}

}  // namespace logic
