/*
 * Finds the keyword for a token within one section's slice of the phrase table, through a hash
 * index per section that is built when needed and kept in the compiler state.
 */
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
  // Bounds outside the table are pulled in, so a start of -1 becomes 0; if last then lies at or
  // below first, the section is empty and the token comes back unchanged.
  first = std::clamp(first, 0, size);
  last = std::clamp(last, 0, size);
  CompilerState::PhraseWordIndex& index = state.phraseWordIndexes[static_cast<std::size_t>(section)];
  // Whether the entry at that position holds the word.
  const auto holds = [&state](std::int32_t at, std::string_view word) {
    const TPgmInst& entry = state.phrases[static_cast<std::size_t>(at)];
    return (entry.word1 && *entry.word1 == word) || (entry.word2 && *entry.word2 == word);
  };
  // Only the bounds and the phrase count decide on a rebuild; a word changed in place does not
  // trigger one.
  if (index.first != first || index.last != last || index.phraseCount != state.phrases.size()) {
    index.slots = HashSlots();
    // The first entry holding a word wins.
    const auto add = [&](const std::string& word, int at) {
      index.slots.insert(text::hashText(word), at, [&](std::int32_t v) { return holds(v, word); });
    };
    for (int i = first; i < last; ++i) {
      const TPgmInst& entry = state.phrases[static_cast<std::size_t>(i)];
      if (entry.word1) add(*entry.word1, i);
      if (entry.word2) add(*entry.word2, i);
    }
    index.first = first;
    index.last = last;
    index.phraseCount = state.phrases.size();
  }
  const std::int32_t found =
      index.slots.find(text::hashText(token), [&](std::int32_t v) { return holds(v, token); });
  // The result refers to the caller's token or to the phrase entry, so it is valid only while that
  // one lives.
  return found < 0 ? token : state.phrases[static_cast<std::size_t>(found)].keyword;
}

}  // namespace compiler::statements
