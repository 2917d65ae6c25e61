/*
 * Reads the language files into the CompilerState. A reader loads the bytes of its file and hands
 * them to a byte reader, which walks the lines through forEachLine. That loop takes out a header
 * line, descrambles what follows it and passes plain lines to a handler that fills the state. The
 * phrase reader also records where its groups begin as positions in the phrase list, so the order
 * of phrases must not change afterwards.
 */
#include "compiler/LanguageFiles.h"

#include <optional>
#include <string>

#include "compiler/TextHelpers.h"
#include "format/ScrambleRule.h"
#include "format/ScrambledHeader.h"
#include "format/TextLines.h"

namespace compiler {

namespace {

// Common line handling: skips short lines, restores scrambled ones and
// finds the header. `handle` gets each plain line that is no header and
// returns whether the header test goes on for the next line.
template <typename Handle>
void forEachLine(std::string_view bytes, std::size_t minLength, bool testUntilHandled, Handle handle) {
  // With testUntilHandled false, just the first line that is long enough is tested for a header.
  // With true, testing goes on until the handler returns true, so comments and markers may come
  // before the header.
  bool testing = true;
  bool scrambled = false;
  unsigned char key = 0;
  for (format::TextLine& tl : format::splitTextLines(bytes, minLength)) {
    std::string line = std::move(tl.text);
    // Descrambling comes before the header test and the handler, so both see plain text.
    if (scrambled) format::descrambleLineInPlace(line, key);
    if (testing) {
      if (!testUntilHandled) testing = false;
      if (format::hasHeaderMagic(line)) {
        std::optional<unsigned char> k = format::keyFromHeader(line);
        scrambled = true;
        // A header without a readable key still switches descrambling on, with key 0. The header
        // line itself does not reach the handler.
        key = k.value_or(0);
        continue;
      }
    }
    if (handle(line)) testing = false;
  }
}

int readFile(CompilerState& state, std::string_view name, int failure,
             void (*reader)(CompilerState&, std::string_view)) {
  std::string bytes;
  // On failure the reader is not called, so the state stays as it was.
  if (!format::readFileBytes(state.languagePrefix + std::string(name), bytes)) return failure;
  reader(state, bytes);
  return 1;
}

}  // namespace

void readCompLang1Bytes(CompilerState& state, std::string_view bytes) {
  enum class Section { None, Type, Chars, TimeWords } section = Section::None;
  forEachLine(bytes, 2, false, [&](const std::string& line) {
    if (line.empty() || line[0] == '/') return false;
    // A section lasts until the next known "#" name; an unknown name leaves the current section in
    // force.
    if (line[0] == '#') {
      std::string_view name = std::string_view(line).substr(1);
      if (text::startsWith(name, "TYPE"))
        section = Section::Type;
      else if (text::startsWith(name, "CHARS"))
        section = Section::Chars;
      else if (text::startsWith(name, "TIMEWORDS"))
        section = Section::TimeWords;
      return false;
    }
    if (section == Section::Chars && line[0] == 'S') {
      // "S," stores ','. A lone "S" stores 0, which makes decimalsOf look for '.' only.
      state.decimalSeparator = line.size() >= 2 ? line[1] : 0;
    } else if (section == Section::TimeWords) {
      if (line[0] == 'H')
        state.hoursWord = line.substr(1);
      else if (line[0] == 'M')
        state.minutesWord = line.substr(1);
      else if (line[0] == 'S')
        state.secondsWord = line.substr(1);
    }
    return false;
  });
}

void readCompLang2Bytes(CompilerState& state, std::string_view bytes) {
  bool timeMode = false;
  forEachLine(bytes, 2, true, [&](const std::string& line) {
    if (line.empty() || line[0] == ';') return false;
    if (line[0] == '.') {
      // A marker stores the position the next phrase will get: after 12 phrases, ".AC" sets
      // assignmentStart to 12.
      const int next = static_cast<int>(state.phrases.size());
      if (line == ".TW")
        timeMode = true;
      else if (line == "./TW")
        timeMode = false;
      else if (line == ".CO")
        state.conditionStart = next;
      else if (line == ".AC")
        state.assignmentStart = next;
      else if (line == ".IN")
        state.instructionStart = next;
      else if (line == ".FU")
        state.functionStart = next;
      // Markers return false, as comments do; a stored phrase is what ends the header test.
      return false;
    }
    TPgmInst entry;
    entry.keyword = text::field(line, 1, ';');
    if (entry.keyword.empty()) return false;
    // The third field is looked at only when the second is filled, so word2 implies word1.
    if (std::string w1 = text::field(line, 2, ';'); !w1.empty()) {
      entry.word1 = w1;
      if (std::string w2 = text::field(line, 3, ';'); !w2.empty()) entry.word2 = w2;
    }
    // Time words are kept with a blank on both sides, "ab" as " ab ", and the entry still joins
    // the phrases below.
    if (timeMode) {
      if (entry.word1) state.timePhrases.push_back(" " + *entry.word1 + " ");
      if (entry.word2) state.timePhrases.push_back(" " + *entry.word2 + " ");
    }
    state.phrases.push_back(std::move(entry));
    return true;
  });
}

void readCompLang3Bytes(CompilerState& state, std::string_view bytes) {
  forEachLine(bytes, 1, false, [&](const std::string& line) {
    if (line.empty() || line[0] == ';') return false;
    std::string first = text::field(line, 1, ';');
    // A pair needs its first field; the second may be empty.
    if (first.empty()) return false;
    state.wordPairs.push_back(TPhrase{first, text::field(line, 2, ';')});
    return false;
  });
}

void readCompLangKeysBytes(CompilerState& state, std::string_view bytes) {
  forEachLine(bytes, 1, false, [&](const std::string& line) {
    // A blank line (only its carriage return) would be skipped by every
    // reader of the program file and break the count of "@VALKEYS=".
    if (line.empty() || line[0] == ';' || line[0] == '@') return false;
    state.valueKeys.push_back(line);
    return false;
  });
}

int readCompLang1(CompilerState& state) {
  return readFile(state, kCompLang1, -4, readCompLang1Bytes);
}
int readCompLang2(CompilerState& state) {
  return readFile(state, kCompLang2, -5, readCompLang2Bytes);
}
int readCompLang3(CompilerState& state) {
  return readFile(state, kCompLang3, -6, readCompLang3Bytes);
}
int readCompLangKeys(CompilerState& state) {
  return readFile(state, kCompLangKeys, -6, readCompLangKeysBytes);
}

}  // namespace compiler
