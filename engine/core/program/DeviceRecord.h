#pragma once
// The device record of an object's "&DEV" block and its extension records.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct ObjectRecord;

// DevCode 55.
struct MeterCounterRecord {
  std::int32_t varA = -1, varB = -1, varC = -1, varD = -1;
  std::int32_t id1 = 0;
  std::int32_t reserved0 = 0;
  double startA = -1.0;
  double startB = -1.0;
  std::uint8_t state = 0xFF;
};

// DevCode 1010: fourteen variable indexes.
struct VariableGroupRecord {
  std::array<std::int32_t, 14> vars;
  VariableGroupRecord() { vars.fill(-1); }
};

// What the room control keeps between its calls.
struct RoomControlState {
  double lastSwitch = 0.0;  // measured value at the last switching, 0 = none
};

// DevCode 10010, 10011, 10012, 10014, 10016, 10017, 10060, 10065.
struct RoomClimateRecord {
  // Variable indexes, -1 for none.
  std::int32_t p0 = -1, p1 = -1, p2 = -1;
  std::int32_t linkVarA = -1, linkVarB = -1;
  std::int32_t p5 = -1, p6 = -1, p7 = -1, p8 = -1;
  std::int32_t reserved1 = 0;
  double workA = -1.0, workB = -1.0, workC = 0.0, workD = 50.0, workE = 50.0;
  std::uint8_t modeA = 5, modeB = 0, stateA = 0xFF;
  double workF = 0.0;
  RoomControlState control;
};

// DevCode 10020.
struct ClimateDeviceRecord {
  std::array<std::int32_t, 7> q{{-1, -1, -1, -1, -1, -1, -1}};  // variable indexes, -1 for none
  std::int32_t reserved2 = 0;
  double workA = -1.0, workB = -1.0, workC = 0.0, workD = 50.0;
  std::uint8_t modeA = 0, stateA = 0xFF;
  std::int32_t workG = 0;
  RoomControlState control;
};

// A rain gauge behind the FHZ (value key "RAIN_COUNTER"): its working values.
struct RainGaugeRecord {
  double lastCount = -1.0;  // -1 until the first report
  std::int32_t lowerReadings = 0;
  std::int32_t amountPerCount = 0;  // thousandths
};

// DevCode 71 or 75 with DevId 6901.
struct MeterPeriodRecordA {
  std::array<std::int32_t, 7> v;
  MeterPeriodRecordA() { v.fill(-1); }
};

// DevCode 71 or 75 of system 2000: W0 .. W11 in declared order.
struct MeterPeriodRecordB {
  std::array<std::int32_t, 12> w;
  MeterPeriodRecordB() { w.fill(-1); }
};

// DevCode 1300 of system 2000: the FS20 dimmer steps.
struct CommandWorkRecord {
  std::int32_t stepCount = 0;
  std::array<std::int32_t, 2> stepDelay{};
  std::array<std::int32_t, 2> stepCode{};
  std::array<std::int32_t, 2> stepKind{};  // 0 or 11
};

using DeviceExtension = std::variant<std::monostate, MeterCounterRecord, VariableGroupRecord,
                                     RoomClimateRecord, ClimateDeviceRecord, MeterPeriodRecordA,
                                     MeterPeriodRecordB, CommandWorkRecord, RainGaugeRecord>;

// "EH=" fields 1, 3, 2, 4.
struct EhRecord {
  std::int32_t e0 = 0, e1 = 0, e2 = 0, e3 = 0;
};

inline constexpr std::int32_t kMaxDeviceStates = 16;
inline constexpr std::size_t kMaxDeviceStateText = 16;

struct DeviceRecord {
  std::int32_t interfaceIndex = -1;          // "II="
  std::optional<std::string> address;        // "AD="
  std::optional<std::string> outputAddress;  // "ADO="
  std::optional<std::string> valueKey;       // "VK="
  std::optional<std::string> valueKeyParam;  // "VK=" behind "="
  std::optional<std::string> method;         // "MD="
  std::int32_t stateCount = 0;               // "DS="
  std::vector<std::optional<std::string>> stateTexts;
  std::int32_t ipPort = 0;   // "IP="
  std::int32_t xmlType = 0;  // "XT="
  std::uint8_t errorFlags = 0;
  std::uint8_t statusFlags = 0;
  char addressType = 0;           // "AT="
  std::uint8_t formatData = 0;    // "HD="
  std::uint8_t ndLevel = 2;       // "ND="
  std::int32_t devId = 0;         // "DI="
  std::int32_t sysId = 0;         // "SY="
  std::int32_t busType = 0;       // "BT="
  ObjectRecord* owner = nullptr;  // refers
  DeviceExtension extension;
  std::optional<EhRecord> ehRecord;  // "EH="
};

}  // namespace engine
