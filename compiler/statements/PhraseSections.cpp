#include "compiler/statements/PhraseSections.h"

#include <algorithm>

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
    index.entries.clear();
    for (int i = first; i < last; ++i) {
      const TPgmInst& entry = state.phrases[static_cast<std::size_t>(i)];
      // The first entry holding a word wins.
      if (entry.word1) index.entries.emplace(*entry.word1, static_cast<std::size_t>(i));
      if (entry.word2) index.entries.emplace(*entry.word2, static_cast<std::size_t>(i));
    }
    index.first = first;
    index.last = last;
    index.phraseCount = state.phrases.size();
  }
  if (const auto at = index.entries.find(token); at != index.entries.end())
    return state.phrases[at->second].keyword;
  return token;
}

}  // namespace compiler::statements
