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

// The blank-separated words of a line, hashed into 256 bits. A text that
// begins with a blank, a word and a blank can only stand in a line that
// holds that word: its key (keyWordOf) passes over all other lines.
using WordSet = std::array<std::uint64_t, 4>;

std::uint8_t wordHash(const char* w, std::size_t n) {
  const auto u = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)); };
  unsigned h = static_cast<unsigned>(n) * 0x9Eu + u(w[0]) * 31u + u(w[n - 1]) * 7u;
  if (n > 2) h = h * 17u + u(w[1]);
  return static_cast<std::uint8_t>(h ^ (h >> 8));
}

void addWords(WordSet& set, std::string_view line) {
  const char* p = line.data();
  const char* const end = p + line.size();
  // A line that ends in a blank (as every statement line does here) stops
  // each word by itself: the bound is tested between words only.
  const bool blankEnd = !line.empty() && line.back() == ' ';
  while (p < end) {
    while (p < end && *p == ' ') ++p;
    if (p == end) break;
    const char* const start = p;
    if (blankEnd) {
      while (*p != ' ') ++p;
    } else {
      while (p < end && *p != ' ') ++p;  // words are short: no library call
    }
    const std::uint8_t h = wordHash(start, static_cast<std::size_t>(p - start));
    set[h >> 6] |= std::uint64_t{1} << (h & 63);
  }
}

WordSet wordsOf(std::string_view line) {
  WordSet set{};
  addWords(set, line);
  return set;
}

// The hash of the word between a text's leading blank and the next blank;
// -1 when the text has no such word (it is then searched in every line).
std::int16_t keyWordOf(std::string_view text) {
  if (text.size() < 3 || text[0] != ' ' || text[1] == ' ') return -1;
  const std::size_t end = text.find(' ', 1);
  if (end == std::string_view::npos) return -1;
  return wordHash(text.data() + 1, end - 1);
}

void addKey(WordSet& mask, std::int16_t key) {
  if (key < 0)
    mask.fill(~std::uint64_t{0});
  else
    mask[static_cast<std::size_t>(key) >> 6] |= std::uint64_t{1} << (key & 63);
}

// Whether the line may hold one of the keys; a full mask (a text searched
// in every line) passes every line, also one without words.
bool holdsAny(const WordSet& set, const WordSet& mask) {
  if ((mask[0] & mask[1] & mask[2] & mask[3]) == ~std::uint64_t{0}) return true;
  return ((set[0] & mask[0]) | (set[1] & mask[1]) | (set[2] & mask[2]) | (set[3] & mask[3])) != 0;
}

bool mayHold(const WordSet& set, std::int16_t key) {
  return key < 0 || ((set[static_cast<std::size_t>(key) >> 6] >> (key & 63)) & 1) != 0;
}

// Where " " + word + " " first stands in the line, npos when nowhere.
std::size_t findSpaced(std::string_view line, std::string_view word) {
  for (std::size_t at = line.find(word, 1); at != std::string_view::npos; at = line.find(word, at + 1)) {
    if (line[at - 1] == ' ' && at + word.size() < line.size() && line[at + word.size()] == ' ') return at - 1;
  }
  return std::string_view::npos;
}

// replaceEvery, where no occurrence of `from` begins before `start`.
void replaceEveryFrom(std::string& line, std::string_view from, std::string_view to, std::size_t start) {
  if (from.empty()) return;
  const bool selfContaining = to.find(from) != std::string_view::npos;
  std::size_t searchFrom = start;
  for (std::size_t n = 0; n < kMaxReplacements && line.size() <= kMaxLineLength; ++n) {
    const std::size_t at = findText(line, from, searchFrom);
    if (at == std::string::npos) return;
    line.replace(at, from.size(), to);
    // The bytes before `at` are as they were and held no occurrence, so a
    // new one can only begin where it reaches into the inserted text.
    searchFrom = selfContaining ? at + to.size() : (at + 1 >= from.size() ? at + 1 - from.size() : 0);
  }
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
  replaceEveryFrom(line, from, to, 0);
}

bool moveLeadingTimeWord(std::string& line, std::string_view word) {
  if (word.empty()) return false;
  // Compared in upper case, byte by byte.
  if (line.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (platform::upperGermanByte(static_cast<unsigned char>(line[i])) !=
        platform::upperGermanByte(static_cast<unsigned char>(word[i])))
      return false;
  }
  line = line.substr(word.size() - 1) + std::string(word);
  return true;
}

namespace {

bool blankEnded(std::string_view text) {
  return !text.empty() && text.front() == ' ' && text.back() == ' ';
}

// The words of the line filter every search below; after a change the
// new line's words are added, so the set may hold more than the line,
// never less. A replacement between blanks by a text between blanks
// brings no words but the new text's.
void substitutePhrases(CompilerState& state, std::string& line, WordSet& words) {
  if (state.timePhraseKeys.size() != state.timePhrases.size()) {
    state.timePhraseKeys.clear();
    state.timePhraseMask.fill(0);
    for (const std::string& word : state.timePhrases) {
      state.timePhraseKeys.push_back(keyWordOf(word));
      if (!word.empty()) addKey(state.timePhraseMask, state.timePhraseKeys.back());
    }
  }
  // The words only grow: a list that may match stays so for the loop.
  const bool times = holdsAny(words, state.timePhraseMask);
  for (std::size_t i = 0; times && i < state.timePhrases.size(); ++i) {
    const std::string& word = state.timePhrases[i];
    if (word.empty() || !mayHold(words, state.timePhraseKeys[i])) continue;
    if (findText(line, word, 0) == std::string::npos || !moveLeadingTimeWord(line, word)) continue;
    // Moved: a word between blanks that now ends a line beginning with a
    // blank adds no word but its own; the rest of the line was there.
    addWords(words, blankEnded(word) && line[0] == ' ' ? std::string_view(word) : std::string_view(line));
  }
  if (state.wordPairKeys.size() != state.wordPairs.size()) {
    state.wordPairKeys.clear();
    state.wordPairMask.fill(0);
    for (const TPhrase& pair : state.wordPairs) {
      state.wordPairKeys.push_back(keyWordOf(pair.replaced));
      if (!pair.replaced.empty()) addKey(state.wordPairMask, state.wordPairKeys.back());
    }
  }
  const bool pairs = holdsAny(words, state.wordPairMask);
  for (std::size_t i = 0; pairs && i < state.wordPairs.size(); ++i) {
    const TPhrase& pair = state.wordPairs[i];
    if (pair.replaced.empty() || !mayHold(words, state.wordPairKeys[i])) continue;
    if (findText(line, pair.replaced, 0) != std::string::npos) {
      replaceEvery(line, pair.replaced, pair.replacement);
      addWords(words, blankEnded(pair.replaced) && blankEnded(pair.replacement) ? pair.replacement : line);
    }
  }
  const std::size_t n = state.phrases.size() < 4 ? state.phrases.size() : 4;
  if (state.leadPhraseKeys.size() != n) {
    state.leadPhraseKeys.clear();
    state.leadPhraseTexts.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const TPgmInst& entry = state.phrases[i];
      state.leadPhraseKeys.push_back(
          {keyWordOf(spaced(entry.word2.value_or(""))), keyWordOf(spaced(entry.word1.value_or("")))});
      state.leadPhraseTexts.push_back(
          {spaced(entry.word2.value_or("")), spaced(entry.word1.value_or("")), spaced(entry.keyword)});
    }
    // Only the words given count: the others are never searched.
    state.leadPhraseMask.fill(0);
    for (std::size_t i = 0; i < n; ++i) {
      const TPgmInst& entry = state.phrases[i];
      if (entry.word2 && !entry.word2->empty()) addKey(state.leadPhraseMask, state.leadPhraseKeys[i][0]);
      if (entry.word1 && !entry.word1->empty()) addKey(state.leadPhraseMask, state.leadPhraseKeys[i][1]);
    }
  }
  const bool leads = holdsAny(words, state.leadPhraseMask);
  for (std::size_t i = 0; leads && i < n; ++i) {
    const TPgmInst& entry = state.phrases[i];
    const std::optional<std::string>* candidates[] = {&entry.word2, &entry.word1};
    for (std::size_t w = 0; w < 2; ++w) {
      const std::optional<std::string>& word = *candidates[w];
      if (!word || word->empty()) continue;
      if (!mayHold(words, state.leadPhraseKeys[i][w])) continue;
      const std::size_t at = findSpaced(line, *word);
      if (at == std::string_view::npos) continue;
      replaceEveryFrom(line, state.leadPhraseTexts[i][w], state.leadPhraseTexts[i][2], at);
      addWords(words, entry.keyword);
      break;
    }
  }
}

void convertTimeUnits(CompilerState& state, std::string& line, const WordSet& words) {
  if (state.hoursWord.empty()) return;
  struct Unit {
    const std::string* word;
    std::int64_t factor;
  };
  const Unit units[] = {{&state.hoursWord, 3600}, {&state.minutesWord, 60}, {&state.secondsWord, 1}};
  std::string unitText;
  for (std::size_t u = 0; u < 3; ++u) {
    const Unit& unit = units[u];
    const std::string_view word = *unit.word;
    if (word.empty()) continue;
    // The key of " " + word + " ", without making it first; made again
    // only when the word has changed.
    if (state.timeUnitWords[u] != word) {
      state.timeUnitWords[u] = word;
      state.timeUnitKeys[u] =
          word[0] == ' ' ? std::int16_t{-1} : wordHash(word.data(), std::min(word.find(' '), word.size()));
    }
    if (!mayHold(words, state.timeUnitKeys[u])) continue;
    unitText.assign(1, ' ').append(word).push_back(' ');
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

}  // namespace

void substitutePhrases(CompilerState& state, std::string& line) {
  WordSet words = wordsOf(line);
  substitutePhrases(state, line, words);
}

void convertTimeUnits(CompilerState& state, std::string& line) {
  convertTimeUnits(state, line, wordsOf(line));
}

void prepareStatementLine(CompilerState& state, std::string& line) {
  WordSet words = wordsOf(line);
  substitutePhrases(state, line, words);
  convertTimeUnits(state, line, words);
}

}  // namespace compiler::statements
