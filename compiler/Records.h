#pragma once
// Plain records of the compiler's tables. Texts that "may be none" are
// std::optional, or OptionalText in the records kept by the thousand; lists
// are vectors of texts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/LineList.h"
#include "compiler/OptionalText.h"

namespace compiler {

struct TOVObject;

// One variable of the program file's "@VAR=" records.
struct TVar {
  TOVObject* owner = nullptr;  // none for hidden literal variables
  std::string name;            // OWNER.NAME, or "#" + index
  OptionalText startValue;
  std::uint8_t valueType = 0;  // 0..8
  std::uint8_t decimals = 0;
  std::int32_t typeIndex = -1;
  std::int32_t index = -1;
  std::int32_t ownerIndex = -1;
  std::uint8_t flags = 0;
  std::uint8_t vo = 0;
  OptionalText vyText;
};

// Hardware binding of one object (its "@HDW" block).
struct HdwRecord {
  std::int32_t interfaceId = -1;
  std::optional<std::string> address;
  std::optional<std::string> secondAddress;
  std::optional<std::string> mdText;
  std::optional<std::string> valueKey;
  std::optional<std::string> deviceStates;  // "DS=": count and texts, "&"-separated
  std::optional<std::string> eiList;
  std::optional<std::string> ehList;
  std::int32_t ipPort = 0;
  char at = 0;
  std::uint8_t hd = 0;
  std::int32_t di = 0;
  std::int32_t nd = 0;
  std::int32_t sy = 0;
  std::int32_t bt = 0;
  std::int32_t id1 = 0;
  std::int32_t xmlType = 0;
};

// One automation object.
struct TOVObject {
  explicit TOVObject(std::string objectName) : name(std::move(objectName)) {}

  TVar* valueVar = nullptr;
  TVar* counterVar = nullptr;
  TVar* markedStateVar = nullptr;
  std::int32_t index = -1;
  std::int32_t valueVarIndex = -1;
  std::int32_t counterVarIndex = -1;
  std::string name;
  OptionalText otText;
  OptionalText description;
  OptionalText startValue;
  OptionalText otiText;
  OptionalText osiText;
  OptionalText vocText;
  OptionalText stateVarNumbers;
  OptionalText exiText;
  OptionalText unitText;
  OptionalText loText;
  OptionalText rcText;
  OptionalText tcText;
  char kind = ' ';
  std::int8_t ino = 0;
  std::uint8_t vis = 0;
  std::uint8_t sna = 0, stq = 0, vco = 0, bee = 0, his = 0;
  std::uint8_t ona = 1;
  std::int32_t of = 0, exe = 0, eti = 0, on = 0, oui = 0, hwc = 0, miv = 0;
  std::int32_t mav = 999999999;
  std::int32_t hwt = 0, hwk = 0, ovc = 0, odc = 0;
  std::int32_t stateVarCount = 0;
  std::int32_t bi = 0;
  double allv = 0.0;
  std::string groupText;
  std::int32_t groupCount = 0;
  LineList programLines;
  std::vector<std::string> stateVarNames;
  std::vector<std::string> timeTableLines;
  std::vector<std::string> planLines;
  std::vector<std::string> viewLines;
  std::vector<std::uint8_t> byteCode;  // its size is the code length
  std::unique_ptr<HdwRecord> device;
  std::string reductionRefs;
};

// One hardware module ("@SMDO" ... "@EMDO" block plus its settings).
struct TModule {
  std::string name;      // at most 128 characters
  std::string typeName;  // at most 32
  std::string memberList;
  std::string ipAddress;  // at most 16
  std::string ipPort;     // at most 5
  std::int32_t systemType = 0;
  std::int32_t moduleId = 0;
  std::int32_t moduleNumber = 0;
};

// Jump label of the statement compiler.
struct TLabel {
  std::string name;
  char kind = 'S';  // 'S' jump needing a target, 'T' target, 'X' patched jump
  std::int32_t codePosition = 0;
};

// One entry of the phrase table: keyword and up to two words for it.
struct TPgmInst {
  std::string keyword;
  std::optional<std::string> word1;
  std::optional<std::string> word2;
};

// One word pair: the replacement and the text it replaces.
struct TPhrase {
  std::string replacement;
  std::string replaced;
};

}  // namespace compiler
