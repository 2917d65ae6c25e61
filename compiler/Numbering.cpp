/*
 * Turns names into numbers once the objects and variables are in their lists. numberObjects has to
 * run before resolveVariableOwners, which copies the index it wrote. The resolve passes look names
 * up in upper case and overwrite the name lists with positions, so running one twice would look
 * numbers up as names. The literal pool appends hidden variables behind the numbered ones and
 * finds equal literals again through hashes kept in the state.
 */
#include "compiler/Numbering.h"
#include "platform/Cp1252.h"

#include <memory>

#include "compiler/ObjectBlockReader.h"
#include "compiler/TextHelpers.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace compiler {

// Numbers the objects from 0 in list order and returns their count. timedObjectCount is added to,
// not reset, so a second call would count the timed objects twice.
int numberObjects(CompilerState& state) {
  int n = 0;
  for (auto& object : state.objects) {
    object->index = n;
    if (object->eti != 0) ++state.timedObjectCount;
    for (int s = 0; s < kSpecialObjectCount; ++s) {
      // An empty special name is skipped so it cannot match. When two objects bear the same
      // special name, the later one keeps the slot.
      if (!state.specialNames[s].empty() && state.specialNames[s] == object->name) {
        state.specialSlots[s] = n;
      }
    }
    ++n;
  }
  return n;
}

// The index equals the position in the list, which is also what findVariable returns, as long as
// the list keeps its order.
int numberVariables(CompilerState& state) {
  int n = 0;
  for (auto& var : state.variables) var->index = n++;
  return n;
}

void resolveVariableOwners(CompilerState& state) {
  for (auto& var : state.variables) {
    // A variable without an owner keeps the ownerIndex it had.
    if (var->owner) var->ownerIndex = var->owner->index;
  }
}

int findVariable(const CompilerState& state, std::string_view name) {
  for (std::size_t i = 0; i < state.variables.size(); ++i) {
    if (state.variables[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

int findObject(const CompilerState& state, std::string_view name) {
  // The position index is asked first; the scan over the list covers names it does not give.
  if (const std::int32_t at = objectPositionOf(state, name); at >= 0) return at;
  for (std::size_t i = 0; i < state.objects.size(); ++i) {
    if (state.objects[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

// The module stays owned by the state; null when no module has that exact name.
TModule* findModule(CompilerState& state, std::string_view name) {
  for (auto& module : state.modules) {
    if (module->name == name) return module.get();
  }
  return nullptr;
}

std::int32_t poolLiteralIndex(CompilerState& state, std::string_view literal, std::uint8_t valueType) {
  const bool number = valueType == 3 || valueType == 4;
  // Numbers of type 3 and 4 share one kind.
  std::string& key = state.literalKey;
  // The kind is the key's first byte, so number 5 gives "N5" and text 5 gives "55" and they stay
  // apart. The first request for a number decides the type and decimals of the shared variable.
  key.assign(1, number ? 'N' : static_cast<char>('0' + valueType));
  key.append(literal);
  const std::uint32_t hash = text::hashText(key);
  // Different literals can have the same hash, so the stored key text decides. It is cut from
  // literalKeys by the entry's start and size.
  const auto sameKey = [&state, &key](std::int32_t entry) {
    const CompilerState::PooledLiteral& p = state.pooledLiterals[static_cast<std::size_t>(entry)];
    return std::string_view(state.literalKeys).substr(p.keyAt, p.keySize) == key;
  };
  if (const std::int32_t entry = state.literalSlots.find(hash, sameKey); entry >= 0)
    return state.pooledLiterals[static_cast<std::size_t>(entry)].index;
  auto var = std::make_unique<TVar>();
  // lastVariableIndex must hold the last number given out: it is raised first and then used. The
  // first hidden variable also marks where the hidden range begins.
  ++state.lastVariableIndex;
  if (state.hiddenCount == 0) state.firstHiddenIndex = state.lastVariableIndex;
  var->index = state.lastVariableIndex;
  var->name = "#" + std::to_string(var->index);
  var->startValue = std::string(literal);
  var->valueType = valueType;
  if (valueType == 4) {
    int d = decimalsOf(state, literal);
    var->decimals = static_cast<std::uint8_t>(d < 0 ? 0 : (d > 255 ? 255 : d));
  }
  // Copied now, because var is moved away before the return.
  const std::int32_t index = var->index;
  // The slot gets the position the next push_back will fill, so it is entered before the list
  // grows. In the same way keyAt is the size of literalKeys before the key is appended: after
  // "N5", the key "55" starts at 2.
  state.literalSlots.insert(hash, static_cast<std::int32_t>(state.pooledLiterals.size()), sameKey);
  state.pooledLiterals.push_back({state.literalKeys.size(), key.size(), index});
  state.literalKeys += key;
  appendVariable(state, std::move(var));
  ++state.hiddenCount;
  return index;
}

std::string poolLiteral(CompilerState& state, std::string_view literal, std::uint8_t valueType) {
  return "#" + std::to_string(poolLiteralIndex(state, literal, valueType));
}

// Durations are pooled as whole seconds: 90 becomes the literal "90" of type 6, with the key
// "690".
std::string poolTimeLiteral(CompilerState& state, std::int64_t seconds) {
  return poolLiteral(state, std::to_string(seconds), 6);
}

namespace {

// Fields of a ";" list from the first up to the first empty one.
template <typename Fn>
void forEachField(std::string_view list, Fn fn) {
  for (int n = 1;; ++n) {
    std::string f = text::field(list, n, ';');
    if (f.empty()) break;
    fn(f);
  }
}

// Gives -1 both for an empty field and for an unknown name.
int objectIndexOf(const CompilerState& state, const std::string& field) {
  return field.empty() ? -1 : findObject(state, platform::upperGerman(field));
}

}  // namespace

void resolveObjectReferences(CompilerState& state, TOVObject& object) {
  HdwRecord* device = object.device.get();
  if (device && device->eiList) {
    std::string numbers;
    forEachField(*device->eiList, [&](const std::string& f) {
      // The list holds names without their object, so the object's name is put in front, in the
      // spelling ownedVar builds. Unknown names drop out: if A is variable 12 and B is unknown,
      // "a;b" becomes "12;".
      int idx = findVariable(state, object.name + "." + platform::upperGerman(f));
      if (idx >= 0) numbers += std::to_string(idx) + ";";
    });
    device->eiList = numbers;
  }
  if (!object.stateVarNames.empty()) {
    // Numbers already present are kept and the new ones appended; stateVarCount rises only for
    // names that were found.
    std::string numbers = object.stateVarNumbers.value_or("");
    for (const std::string& name : object.stateVarNames) {
      int idx = findVariable(state, name);
      if (idx >= 0) {
        numbers += std::to_string(idx) + ";";
        ++object.stateVarCount;
      }
    }
    object.stateVarNumbers = numbers;
  }
  if (device && device->ehList && devcode::ehNamesObjects(object.odc)) {
    const std::string& eh = *device->ehList;
    // Fields 1 and 3 become object positions, -1 when empty or unknown, while 2 and 4 stay as
    // text. The new text is complete before it replaces the one that eh refers to.
    device->ehList =
        std::to_string(objectIndexOf(state, text::field(eh, 1, ';'))) + ";" + text::field(eh, 2, ';') + ";" +
        std::to_string(objectIndexOf(state, text::field(eh, 3, ';'))) + ";" + text::field(eh, 4, ';');
  }
}

void resolveModuleMembers(CompilerState& state) {
  for (auto& module : state.modules) {
    std::string numbers;
    forEachField(module->memberList, [&](const std::string& f) {
      int idx = findObject(state, platform::upperGerman(f));
      if (idx >= 0) {
        numbers += std::to_string(idx) + ";";
        // Holds the last member resolved over all modules, not one per module.
        state.lastModuleMember = idx;
      }
    });
    module->memberList = numbers;
  }
}

namespace {

void resolveField(const CompilerState& state, std::vector<std::string>& lines, int fieldNo) {
  for (std::string& line : lines) {
    std::string name = text::field(line, fieldNo, ';');
    if (name.empty()) continue;
    int idx = findObject(state, platform::upperGerman(name));
    // A found object is written as "#" and its position, an unknown one as a single blank. Lines
    // with an empty field are left alone.
    std::string replacement = idx >= 0 ? "#" + std::to_string(idx) : " ";
    line = text::replaceAll(line, name, replacement);
  }
}

}  // namespace

void resolvePsLines(CompilerState& state) {
  resolveField(state, state.psLines, 4);
}
void resolveMatLines(CompilerState& state) {
  resolveField(state, state.matLines, 3);
}

}  // namespace compiler
