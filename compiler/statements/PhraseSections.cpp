#include "compiler/statements/PhraseSections.h"

#include <algorithm>

namespace compiler::statements {

std::string substituteToken(const CompilerState& state, PhraseSection section, const std::string& token) {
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
  for (int i = first; i < last; ++i) {
    const TPgmInst& entry = state.phrases[static_cast<std::size_t>(i)];
    if ((entry.word1 && *entry.word1 == token) || (entry.word2 && *entry.word2 == token))
      return entry.keyword;
  }
  return token;
}

}  // namespace compiler::statements
