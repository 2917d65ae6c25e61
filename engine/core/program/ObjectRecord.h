#pragma once
// One automation object of the running program and its timed-object entry.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/program/DeviceRecord.h"
#include "engine/core/program/TimeTableEntries.h"

namespace engine {

struct VariableRecord;

inline constexpr std::int32_t kUnboundedMax = 999999999;

// One "&SI" slot: up to eight numbers of a "WC=" line.
struct SignalInfoSlot {
  std::int32_t count = 0;
  std::int32_t values[8] = {};
};

struct ObjectRecord {
  VariableRecord* valueVar = nullptr;       // "IV=", refers
  VariableRecord* changeTimeVar = nullptr;  // "IC=", refers
  std::unique_ptr<DeviceRecord> device;     // "&DEV"
  std::int32_t index = -1;
  std::int32_t valueVarIndex = -1;
  std::int32_t changeTimeVarIndex = -1;
  std::int32_t typeValue = -1;    // "TV="
  std::int32_t moduleIndex = -1;  // the module whose channel list names the object
  std::uint8_t ehPresent = 0;
  std::uint8_t lastChangeSource = 0;
  std::optional<std::string> name;         // "NA="
  std::optional<std::string> description;  // "OD="
  std::optional<std::string> typeInfo;     // "TI=", ends in ";"
  std::optional<std::string> typeInfoB;    // "SI="
  std::optional<std::string> viewMarks;    // "VM="
  std::optional<std::string> unit;         // "VU="
  std::optional<std::string> location;     // "LO="
  std::optional<std::string> typeCode;     // "TC="
  std::optional<std::string> roomCode;     // "RC=", begins "R="
  char kind = ' ';                         // "OK="
  char visuType = ' ';                     // "VIT="
  std::uint8_t internObj = 0;              // "IN="
  std::uint8_t hidden = 0;                 // "VI="
  std::uint8_t sendAssign = 0;             // "SA="
  std::uint8_t statusCheck = 0;            // "SQ="
  std::uint8_t voiceControl = 0;           // "VC="
  std::uint8_t doBeep = 0;                 // "BE="
  std::uint8_t history = 0;                // "HI="
  std::int32_t format = 0;                 // "OF="
  std::int32_t eventMask = 0;              // "EX="
  std::int32_t timerMask = 0;              // "ET="
  std::int32_t ordNo = 0;                  // "ON="
  std::int32_t userInput = 0;              // "UI="
  std::int32_t hdwConfirm = 0;             // "HC="
  std::int32_t minValue = 0;               // "MI="
  std::int32_t maxValue = kUnboundedMax;   // "MA="
  std::int32_t valCode = 0;                // "OC="
  std::int32_t hdwTyp = 0;                 // "HT="
  std::int32_t hdwKind = 0;                // "HK="
  std::int32_t devCode = 0;                // "DC="
  std::int32_t bitInfos = 0;               // "BI="
  std::int32_t codeLength = 0;             // "&CODE="
  double allValue = 0.0;                   // "AV="
  std::uint8_t onChangeList = 0;
  std::uint8_t outputPending = 0;
  std::uint8_t valueChanged = 0;
  std::uint8_t waiting = 0;
  std::uint8_t inRunList = 0;
  std::uint8_t switchState = 0;
  std::uint8_t active = 1;  // "AS="
  std::uint8_t presenceSimulated = 0;
  std::int32_t wakeTime = 0;
  std::int32_t nextSwitchTime = 0;
  std::int32_t lowBatteryLogTime = 0;
  std::int32_t programCounter = 0;
  std::int32_t waitState = 0;
  std::int32_t changeBits = 0;
  std::int32_t outputState = 0;
  std::int32_t groupCount = 0;  // "&G="
  std::int32_t pushPending = 0;
  // CodeLength + 1 bytes: the code and a closing zero.
  std::vector<std::uint8_t> code;
  std::int32_t onShownView = 0;
  std::int32_t signalInfoCount = 0;  // "&SI="
  std::int32_t statusVarCount = 0;   // "SC="
  std::vector<std::string> groups;   // "&G" line, "*" for empty fields
  // "&TT" lines as written; the time-table part turns them into entries.
  std::vector<std::string> timeTableLines;
  std::vector<TimeTableEntry> timeTable;                   // from "&TT" or "ObjTT.TCF"
  std::vector<std::string> plans;                          // "&PL"
  std::vector<std::string> visuForms;                      // "&VI"
  std::vector<std::optional<SignalInfoSlot>> signalInfos;  // "&SI"
  std::vector<std::int32_t> statusVars;                    // "SV="

  std::int32_t planCount() const { return static_cast<std::int32_t>(plans.size()); }
  std::int32_t visuFormCount() const { return static_cast<std::int32_t>(visuForms.size()); }
};

struct TimedObjectEntry {
  ObjectRecord* object = nullptr;
  std::int32_t timerMask = 0;
};

struct MeterScheduleEntry {
  ObjectRecord* object = nullptr;
  std::int32_t timerBits = 0;
  std::int32_t kind = 0;
};
inline constexpr std::size_t kMeterScheduleCapacity = 20;

}  // namespace engine
