#include "compiler/statements/StatementPreparation.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "compiler/Numbering.h"
#include "compiler/TextHelpers.h"

namespace compiler::statements {

namespace {

// Bounds of one replacement run; far beyond any statement line.
constexpr std::size_t kMaxReplacements = 10000;
constexpr std::size_t kMaxLineLength = 1 << 16;

// The pairs of adjacent bytes in a text, hashed into 1024 bits: a text
// can only be found in a line that holds all of its pairs.
constexpr std::size_t kBigramBits = 1024;
using BigramSet = std::array<std::uint64_t, kBigramBits / 64>;

std::uint16_t bigram(char a, char b) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(a) * 67u + static_cast<unsigned char>(b)) &
                                    (kBigramBits - 1));
}

// Up to four of the text's pairs, spread over it: enough to pass over
// most lines, few enough to test quickly.
std::vector<std::uint16_t> bigramsOf(std::string_view text) {
  std::vector<std::uint16_t> out;
  if (text.size() < 2) return out;
  const std::size_t pairs = text.size() - 1;
  const std::size_t picks = pairs < 4 ? pairs : 4;
  for (std::size_t k = 0; k < picks; ++k) {
    const std::size_t i = picks == 1 ? 1 : 1 + k * (pairs - 1) / (picks - 1);
    const std::uint16_t h = bigram(text[i - 1], text[i]);
    if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
  }
  return out;
}

void addBigrams(BigramSet& set, std::string_view line) {
  for (std::size_t i = 1; i < line.size(); ++i) {
    const std::uint16_t h = bigram(line[i - 1], line[i]);
    set[h >> 6] |= std::uint64_t{1} << (h & 63);
  }
}

void fillBigrams(BigramSet& set, std::string_view line) {
  set.fill(0);
  addBigrams(set, line);
}

bool mayHold(const BigramSet& set, const std::vector<std::uint16_t>& bigrams) {
  for (std::uint16_t h : bigrams)
    if (!(set[h >> 6] & (std::uint64_t{1} << (h & 63)))) return false;
  return true;
}

// Whether " " + word + " " stands in the line.
bool holdsSpaced(std::string_view line, std::string_view word) {
  for (std::size_t at = line.find(word, 1); at != std::string_view::npos; at = line.find(word, at + 1)) {
    if (line[at - 1] == ' ' && at + word.size() < line.size() && line[at + word.size()] == ' ') return true;
  }
  return false;
}

std::string spaced(std::string_view word) {
  std::string s = " ";
  s.append(word);
  s += ' ';
  return s;
}

}  // namespace

std::size_t findText(std::string_view line, std::string_view text, std::size_t from) {
  // A text that begins with a blank is found by what follows the blank:
  // blanks are everywhere in a statement, the rest of the text is rare.
  if (text.size() < 2 || text[0] != ' ') return line.find(text, from);
  const std::string_view rest = text.substr(1);
  for (std::size_t at = line.find(rest, from + 1); at != std::string_view::npos; at = line.find(rest, at + 1))
    if (line[at - 1] == ' ') return at - 1;
  return std::string_view::npos;
}

void replaceEvery(std::string& line, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  const bool selfContaining = to.find(from) != std::string_view::npos;
  std::size_t searchFrom = 0;
  for (std::size_t n = 0; n < kMaxReplacements && line.size() <= kMaxLineLength; ++n) {
    const std::size_t at = findText(line, from, selfContaining ? searchFrom : 0);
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

void substitutePhrases(CompilerState& state, std::string& line) {
  // The byte pairs of the line filter every search below; after a change
  // the new line's pairs are added, so the set may hold more than the
  // line, never less.
  BigramSet lineBigrams;
  fillBigrams(lineBigrams, line);
  if (state.timePhraseBigrams.size() != state.timePhrases.size()) {
    state.timePhraseBigrams.clear();
    for (const std::string& word : state.timePhrases) state.timePhraseBigrams.push_back(bigramsOf(word));
  }
  for (std::size_t i = 0; i < state.timePhrases.size(); ++i) {
    const std::string& word = state.timePhrases[i];
    if (word.empty() || !mayHold(lineBigrams, state.timePhraseBigrams[i])) continue;
    if (line.find(word) != std::string::npos) {
      moveLeadingTimeWord(line, word);
      addBigrams(lineBigrams, line);
    }
  }
  if (state.wordPairBigrams.size() != state.wordPairs.size()) {
    state.wordPairBigrams.clear();
    for (const TPhrase& pair : state.wordPairs) state.wordPairBigrams.push_back(bigramsOf(pair.replaced));
  }
  for (std::size_t i = 0; i < state.wordPairs.size(); ++i) {
    const TPhrase& pair = state.wordPairs[i];
    if (pair.replaced.empty() || !mayHold(lineBigrams, state.wordPairBigrams[i])) continue;
    if (line.find(pair.replaced) != std::string::npos) {
      replaceEvery(line, pair.replaced, pair.replacement);
      addBigrams(lineBigrams, line);
    }
  }
  const std::size_t n = state.phrases.size() < 4 ? state.phrases.size() : 4;
  if (state.leadPhraseBigrams.size() != n) {
    state.leadPhraseBigrams.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const TPgmInst& entry = state.phrases[i];
      state.leadPhraseBigrams.push_back(
          {bigramsOf(spaced(entry.word2.value_or(""))), bigramsOf(spaced(entry.word1.value_or("")))});
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const TPgmInst& entry = state.phrases[i];
    const std::optional<std::string>* words[] = {&entry.word2, &entry.word1};
    for (std::size_t w = 0; w < 2; ++w) {
      const std::optional<std::string>& word = *words[w];
      if (!word || word->empty()) continue;
      if (!mayHold(lineBigrams, state.leadPhraseBigrams[i][w]) || !holdsSpaced(line, *word)) continue;
      replaceEvery(line, spaced(*word), spaced(entry.keyword));
      addBigrams(lineBigrams, line);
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
    thread_local std::string unitText;
    unitText.assign(1, ' ').append(*unit.word).push_back(' ');
    const std::size_t at = findText(line, unitText, 0);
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
