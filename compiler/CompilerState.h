#pragma once
// All tables of one compiler run.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/GeneratorState.h"
#include "compiler/HashSlots.h"
#include "compiler/Records.h"

namespace compiler {

constexpr int kSpecialObjectCount = 9;

struct SunValues {
  double le = 10.0;
  double wi = 50.5;
  std::int32_t rk = 0, sk = 0, rf = 0, rs = 0, sf = 0, ss = 0;
};

// Sources larger than this are refused unread (OVCOMPILE_SOURCE_LIMIT).
inline constexpr std::size_t kDefaultSourceLimit = 256u * 1024 * 1024;

struct CompilerState {
  std::string languagePrefix;
  std::string sourcePath;

  // Language files.
  char decimalSeparator = 0;
  std::string hoursWord, minutesWord, secondsWord;
  std::vector<TPgmInst> phrases;
  int conditionStart = 0, assignmentStart = 0, instructionStart = 0, functionStart = 0;
  std::vector<std::string> timePhrases;
  std::vector<TPhrase> wordPairs;
  std::vector<std::string> valueKeys;

  // Project source.
  SunValues sun;
  std::uint8_t sysLogFlag = 0;
  std::int32_t historySetting = 0;
  std::vector<std::string> configLines;
  std::vector<std::string> viewLines;
  std::int32_t viewCount = 0;
  std::vector<std::string> typeLines;
  std::vector<std::string> psLines;
  std::vector<std::string> matLines;
  bool sawDataBlock = false;                      // reading stopped at "@CDATB"
  bool sawSectionHeader = false;                  // the reader knew at least one "@" header
  std::size_t sourceLimit = kDefaultSourceLimit;  // largest source read
  std::size_t sourceBytes = 0;                    // size of the source read
  std::vector<std::string> dataBlockLines;        // plain lines behind it

  std::vector<std::unique_ptr<TOVObject>> objects;
  std::vector<std::unique_ptr<TVar>> variables;  // name order, hidden ones appended
  std::vector<std::unique_ptr<TModule>> modules;
  std::vector<TLabel> labels;
  std::vector<std::string> reportLines;

  // Special objects, slots 1..9 stored at 0..8.
  std::array<std::string, kSpecialObjectCount> specialNames;
  std::array<std::int32_t, kSpecialObjectCount> specialSlots{-1, -1, -1, -1, -1, -1, -1, -1, -1};

  std::int32_t timedObjectCount = 0;
  std::int32_t deviceCount = 0;
  std::int32_t lastModuleMember = 0;
  std::int32_t lastVariableIndex = -1;
  std::int32_t hiddenCount = 0;
  std::int32_t firstHiddenIndex = -1;
  // Lookup aids, each kept by the one function that fills its table:
  // the first object of each name by table position (addObjectPosition)
  // and the first hidden variable of each literal kind and text
  // (poolLiteral: the kind's letter and the text, end to end in
  // literalKeys, and the variable's index, by their order of entry).
  HashSlots objectSlots;
  struct PooledLiteral {
    std::size_t keyAt = 0, keySize = 0;
    std::int32_t index = -1;
  };
  HashSlots literalSlots;
  std::vector<PooledLiteral> pooledLiterals;
  std::string literalKeys;
  std::string literalKey;  // the key asked for, kept for its room
  // The first table position of each named variable, made by the
  // statement compiler's first look-up for the named variables it finds
  // (their count tells a table that has grown since).
  // Open addressing on a hash of the name; a slot without name is free.
  struct NamedVariableSlot {
    const char* name = nullptr;  // the variable's own bytes
    std::uint32_t size = 0;
    std::uint32_t hash = 0;
    std::int32_t position = -1;
  };
  mutable std::vector<NamedVariableSlot> namedVariableSlots;
  // The table positions [first, last) of the variables of the object last
  // asked for (its name and a "."), for the same named variables.
  struct MemberRange {
    std::string object;
    std::size_t first = 0, last = 0;
    std::size_t indexed = static_cast<std::size_t>(-1);
  };
  mutable MemberRange memberRange;
  mutable std::size_t namedVariablesIndexed = static_cast<std::size_t>(-1);
  // While the source is read, variables are appended and put in name order
  // once at its end (orderVariables).
  bool variablesUnordered = false;
  // The key word of each word pair's replaced text (substitutePhrases),
  // made once for the pairs loaded; the same for the time phrases and the
  // first four phrase entries' words (with their blanks).
  std::vector<std::int16_t> wordPairKeys;
  std::vector<std::int16_t> timePhraseKeys;
  std::vector<std::array<std::int16_t, 2>> leadPhraseKeys;
  // The same entries' two words and keyword, each between blanks.
  std::vector<std::array<std::string, 3>> leadPhraseTexts;
  // The key word of the hours, minutes and seconds words (convertTimeUnits),
  // with the words it was made of.
  std::array<std::string, 3> timeUnitWords;
  std::array<std::int16_t, 3> timeUnitKeys{};
  // The keys of each of the three lists together: a line that holds none
  // of them passes over the list.
  std::array<std::uint64_t, 4> timePhraseMask{}, wordPairMask{}, leadPhraseMask{};
  // Per phrase section (substituteToken): each word and the first entry
  // of the section holding it, made for the range and table it was made of.
  struct PhraseWordIndex {
    int first = 0, last = -1;
    std::size_t phraseCount = static_cast<std::size_t>(-1);
    HashSlots slots;  // by the word's hash, the entry's position
  };
  mutable std::array<PhraseWordIndex, 4> phraseWordIndexes;

  std::vector<std::uint8_t> codeBuffer = std::vector<std::uint8_t>(4000);
  std::int32_t codePosition = 0;
  GeneratorState generator;
};

// Enters a variable into the table in name order (byte-wise, unsigned);
// equal names go behind the existing ones.
TVar* insertVariable(CompilerState& state, std::unique_ptr<TVar> var);

// From here insertVariable appends; orderVariables then sorts the table
// into the order the insertions one by one would have given.
void deferVariableOrder(CompilerState& state);
void orderVariables(CompilerState& state);

// Enters objects[position] as the first object of its name, unless an
// earlier one has that name.
void addObjectPosition(CompilerState& state, std::int32_t position);
// The position entered for that name, -1 when none.
std::int32_t objectPositionOf(const CompilerState& state, std::string_view name);

// Appends a hidden variable at the end of the table.
TVar* appendVariable(CompilerState& state, std::unique_ptr<TVar> var);

}  // namespace compiler
