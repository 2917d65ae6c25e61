#pragma once
// The execution context of the byte code: the program tables, the run-time
// fields the tables do not hold, the running object and its code reader.
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/ValueRecord.h"
#include "engine/core/interp/StatementFile.h"
#include "engine/core/program/ProgramTables.h"

namespace engine::interp {

class NetworkJobs;
class MailService;
class HardwarePoll;

// A $CALL chain deeper than this is refused.
inline constexpr int kMaxCallDepth = 16;
// Wait states of a suspended macro.
inline constexpr int kWaitForTime = 1;
inline constexpr int kWaitForJob = 2;

// The little-endian 32-bit number at p; the caller has checked that its
// four bytes lie inside the code.
inline std::int32_t int32At(const std::uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::int32_t n;
    std::memcpy(&n, p, sizeof n);
    return n;
  } else {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
  }
}

// Per-object fields of the run that the object record lacks.
struct ObjectRuntime {
  std::optional<ValueRecord> switchRecord;  // value to return to at the switch-off time
  std::int64_t switchOffTime = 0;           // local seconds
  std::int64_t wakeTime = 0;                // local seconds
  std::uint8_t lastChangeOrigin = 0;
  std::uint8_t changeSource = 0;  // source of the entry on the change list
  std::uint8_t triggerHold = 0;
  std::int32_t holdWord = 0;
  std::int64_t holdUntil = 0;
  bool running = false;  // on the $CALL chain
};

// Per-variable history deadband, made on the first history write.
struct HistoryDeadband {
  bool present = false;
  double lastWritten = -9999.0;
  double minChange = 0.0;
};

class Interpreter {
 public:
  Interpreter(EngineState& state, ProgramTables& tables);

  EngineState& state;
  ProgramTables& tables;
  std::vector<ObjectRuntime> runtime;      // one per object slot
  std::vector<HistoryDeadband> deadbands;  // one per variable slot
  // Table position of each variable record, filled as they are looked up.
  mutable std::unordered_map<const VariableRecord*, std::int32_t> variablePositions;

  // The running object and its code.
  ObjectRecord* current = nullptr;
  int callDepth = 0;
  // Set when a read ran past the end of the running object's code.
  bool codeFault = false;
  // Jump fields of IF blocks are absolute (format version "2.1").
  bool absoluteTargets = true;
  // Pacing sleep of the periodic step; tests replace it.
  std::function<void(std::int64_t ms)> sleepMs;
  std::mt19937 random{12345u};
  // Turns counted within the current second by the timer flags.
  std::uint8_t subSecondTurns = 0;
  // The file of $WRITEFILE; closed when the run ends.
  StatementFile statementFile;
  // The engine's workers that statements hand work to; null where a run has
  // none (the statements then end the run).
  NetworkJobs* jobs = nullptr;
  MailService* mail = nullptr;
  HardwarePoll* poll = nullptr;

  std::int64_t localNow() const { return state.clock.localNow(); }
  std::int32_t objectCount() const { return static_cast<std::int32_t>(tables.objects.size()); }
  std::int32_t variableCount() const { return static_cast<std::int32_t>(tables.variables.size()); }
  ObjectRuntime* runtimeOf(const ObjectRecord* object) {
    if (!object || object->index < 0 || static_cast<std::size_t>(object->index) >= runtime.size())
      return nullptr;
    return &runtime[static_cast<std::size_t>(object->index)];
  }
  HistoryDeadband& deadbandOf(const VariableRecord& variable);
  std::int32_t indexOf(const VariableRecord& variable) const;

  // A whole number from low to high.
  std::int64_t randomInRange(std::int64_t low, std::int64_t high);

  // Code reading of the running object. The end is the smaller of the code
  // length and the bytes held; reads beyond it set `codeFault` and leave the
  // program counter at the end.
  std::int32_t end() const {
    if (current == endOf_) return endCache_;
    return endOfCode(current);
  }
  static std::int32_t endOfCode(const ObjectRecord* object) {
    if (!object) return 0;
    const auto held = static_cast<std::int32_t>(object->code.size());
    const std::int32_t length = object->codeLength < 0 ? 0 : object->codeLength;
    return length < held ? length : held;
  }
  // Takes the end of the current object's code once for the reads that
  // follow; called whenever a run of an object's code begins or resumes.
  void enterCode() {
    endOf_ = current;
    endCache_ = endOfCode(current);
  }
  std::int32_t& pc() { return current->programCounter; }
  bool atEnd() const { return !current || current->programCounter >= end(); }
  // The byte at the program counter, 0xFF at or past the end.
  std::uint8_t peek() const { return peekAt(current ? current->programCounter : 0); }
  std::uint8_t peekAt(std::int32_t offset) const {
    if (!current || offset < 0 || offset >= end()) return 0xFF;
    return current->code[static_cast<std::size_t>(offset)];
  }
  // The byte at the program counter, then one on.
  std::uint8_t take() {
    if (atEnd() || current->programCounter < 0) {
      markFault();
      return 0xFF;
    }
    return current->code[static_cast<std::size_t>(current->programCounter++)];
  }
  // Moves n bytes on; false (fault) when they are not all inside the code.
  bool skip(std::int32_t n) {
    if (!current) return false;
    if (n < 0 || static_cast<std::int64_t>(current->programCounter) + n > end()) {
      markFault();
      return false;
    }
    current->programCounter += n;
    return true;
  }
  std::optional<std::int32_t> takeInt32() {
    if (!current) return std::nullopt;
    const std::int32_t at = current->programCounter;
    if (at < 0 || static_cast<std::int64_t>(at) + 4 > end()) {
      markFault();
      return std::nullopt;
    }
    current->programCounter += 4;
    return int32At(current->code.data() + at);
  }
  // Skips the byte when it stands at the program counter.
  bool skipIf(std::uint8_t byte) {
    if (!atEnd() && peek() == byte) {
      ++current->programCounter;
      return true;
    }
    return false;
  }
  void markFault();

  // The value holder view of a variable: its value, decimals and item list.
  ValueHolder holderOf(const VariableRecord& variable) const;
  bool isMainValue(const VariableRecord& variable) const {
    return variable.owner && variable.owner->valueVar == &variable;
  }
  std::string objectName(const ObjectRecord* object) const;
  bool decimalPoint() const { return state.run.decimalPointOn.load(); }

 private:
  const ObjectRecord* endOf_ = nullptr;
  std::int32_t endCache_ = 0;
};

}  // namespace engine::interp
