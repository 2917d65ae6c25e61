#include "compiler/statements/StatementPreparation.h"
#include "platform/Cp1252.h"

#include <cstdint>

#include "compiler/Numbering.h"
#include "compiler/TextHelpers.h"

namespace compiler::statements {

namespace {

// Bounds of one replacement run; far beyond any statement line.
constexpr std::size_t kMaxReplacements = 10000;
constexpr std::size_t kMaxLineLength = 1 << 16;

std::string spaced(std::string_view word) {
  std::string s = " ";
  s.append(word);
  s += ' ';
  return s;
}

}  // namespace

void replaceEvery(std::string& line, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  const bool selfContaining = to.find(from) != std::string_view::npos;
  std::size_t searchFrom = 0;
  for (std::size_t n = 0; n < kMaxReplacements && line.size() <= kMaxLineLength; ++n) {
    const std::size_t at = line.find(from, selfContaining ? searchFrom : 0);
    if (at == std::string::npos) return;
    line.replace(at, from.size(), to);
    searchFrom = at + to.size();
  }
}

void moveLeadingTimeWord(std::string& line, std::string_view word) {
  if (word.empty()) return;
  const std::string up = platform::upperGerman(line);
  if (!text::startsWith(up, platform::upperGerman(word))) return;
  line = line.substr(word.size() - 1) + std::string(word);
}

void substitutePhrases(const CompilerState& state, std::string& line) {
  for (const std::string& word : state.timePhrases) {
    if (!word.empty() && line.find(word) != std::string::npos) moveLeadingTimeWord(line, word);
  }
  for (const TPhrase& pair : state.wordPairs) {
    if (!pair.replaced.empty() && line.find(pair.replaced) != std::string::npos) {
      replaceEvery(line, pair.replaced, pair.replacement);
    }
  }
  const std::size_t n = state.phrases.size() < 4 ? state.phrases.size() : 4;
  for (std::size_t i = 0; i < n; ++i) {
    const TPgmInst& entry = state.phrases[i];
    for (const std::optional<std::string>* word : {&entry.word2, &entry.word1}) {
      if (!*word || (*word)->empty()) continue;
      const std::string from = spaced(**word);
      if (line.find(from) == std::string::npos) continue;
      replaceEvery(line, from, spaced(entry.keyword));
      break;
    }
  }
}

void convertTimeUnits(CompilerState& state, std::string& line) {
  if (state.hoursWord.empty()) return;
  struct Unit {
    const std::string* word;
    std::int64_t factor;
  };
  const Unit units[] = {{&state.hoursWord, 3600}, {&state.minutesWord, 60}, {&state.secondsWord, 1}};
  for (const Unit& unit : units) {
    if (unit.word->empty()) continue;
    const std::string unitText = spaced(*unit.word);
    const std::size_t at = line.find(unitText);
    if (at == std::string::npos) continue;
    std::size_t start = at;
    while (start > 0 && line[start - 1] == ' ') --start;
    std::size_t numberStart = start;
    while (numberStart > 0 && line[numberStart - 1] != ' ') --numberStart;
    const std::string number = line.substr(numberStart, start - numberStart);
    const std::int64_t seconds = static_cast<std::int64_t>(text::toLong(number)) * unit.factor;
    const std::string search = line.substr(numberStart, at + unitText.size() - numberStart);
    replaceEvery(line, search, poolTimeLiteral(state, seconds));
    return;
  }
}

}  // namespace compiler::statements
