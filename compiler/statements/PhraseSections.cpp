#include "compiler/statements/PhraseSections.h"

#include <algorithm>

#include "compiler/TextHelpers.h"

namespace compiler::statements {

const std::string& substituteToken(const CompilerState& state, PhraseSection section,
                                   const std::string& token) {
  const int size = static_cast<int>(state.phrases.size());
  int first = 0;
  int last = size;  // one behind
  switch (section) {
    case PhraseSection::Conditions:
      first = state.conditionStart;
      last = state.assignmentStart;
      break;
    case PhraseSection::Assignments:
      first = state.assignmentStart;
      last = state.instructionStart;
      break;
    case PhraseSection::Instructions:
      first = state.instructionStart;
      break;
    case PhraseSection::Functions:
      first = state.functionStart;
      break;
  }
  first = std::clamp(first, 0, size);
  last = std::clamp(last, 0, size);
  CompilerState::PhraseWordIndex& index = state.phraseWordIndexes[static_cast<std::size_t>(section)];
  if (index.first != first || index.last != last || index.phraseCount != state.phrases.size()) {
    std::size_t size = 16;
    while (size < 4 * static_cast<std::size_t>(std::max(last - first, 0))) size *= 2;
    index.slots.assign(size, {});
    const auto add = [&](const std::string& word, std::size_t entry) {
      const std::uint32_t h = text::hashText(word);
      for (std::size_t at = h & (size - 1);; at = (at + 1) & (size - 1)) {
        CompilerState::PhraseWordIndex::Slot& slot = index.slots[at];
        if (slot.entry == static_cast<std::size_t>(-1)) {
          slot = {word, h, entry};
          return;
        }
        if (slot.hash == h && slot.word == word) return;  // the first entry holding a word wins
      }
    };
    for (int i = first; i < last; ++i) {
      const TPgmInst& entry = state.phrases[static_cast<std::size_t>(i)];
      if (entry.word1) add(*entry.word1, static_cast<std::size_t>(i));
      if (entry.word2) add(*entry.word2, static_cast<std::size_t>(i));
    }
    index.first = first;
    index.last = last;
    index.phraseCount = state.phrases.size();
  }
  const std::size_t mask = index.slots.size() - 1;
  const std::uint32_t h = text::hashText(token);
  for (std::size_t at = h & mask;; at = (at + 1) & mask) {
    const CompilerState::PhraseWordIndex::Slot& slot = index.slots[at];
    if (slot.entry == static_cast<std::size_t>(-1)) return token;
    if (slot.hash == h && slot.word == token) return state.phrases[slot.entry].keyword;
  }
}

}  // namespace compiler::statements
