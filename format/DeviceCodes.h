#pragma once
// Device codes of project objects ("ODC=" in the project source, "DC=" in
// the program file) and the families they fall into. Engine, compiler,
// configuration program and visualisation client share this one table; the
// hardware kinds of the object types use the same numbers.
#include <cstdint>
#include <span>
#include <string_view>

namespace format::devcode {

using Code = std::int32_t;

inline constexpr Code kNone = 0;
inline constexpr Code kButton = 1;
inline constexpr Code kSwitchLimit = 4;  // codes below: switches and buttons
inline constexpr Code kFirstValueDevice = 5;
inline constexpr Code kLastValueDevice = 999;
inline constexpr Code kFirstCommanded = 1000;  // sent as commands from here on

// Sensors and meters; the value kind of each is named in the apps' data.
inline constexpr Code kTemperatureSensor = 51;
inline constexpr Code kLightSensor = 52;
inline constexpr Code kHumiditySensor = 53;
inline constexpr Code kWindSpeed = 54;
inline constexpr Code kRainAmount = 55;
inline constexpr Code kWindDirection = 56;
inline constexpr Code kWindRange = 57;
inline constexpr Code kAirPressure = 58;
inline constexpr Code kAirPressureKind = 59;  // hardware kind of the type "Luftdruck"
inline constexpr Code kSunshineDuration = 61;
inline constexpr Code kFrequency = 65;
inline constexpr Code kVoltage = 66;
inline constexpr Code kCurrent = 67;
inline constexpr Code kPowerW = 69;
inline constexpr Code kPowerKw = 70;
inline constexpr Code kEnergyKwh = 71;
inline constexpr Code kEnergyWh = 72;
inline constexpr Code kGas = 75;
inline constexpr Code kValve = 80;
inline constexpr Code kPassageCounter = 201;

// Displays and sirens.
inline constexpr Code kDisplay = 1010;
inline constexpr Code kHexText = 1012;
inline constexpr Code kDisplayText = 1013;
inline constexpr Code kAlarmSiren = 3101;
inline constexpr Code kSoundPlayer = 16312;
inline constexpr Code kAlwaysChanged = 17100;

// Dimmers and colour lights.
inline constexpr Code kDimmer = 1200;
inline constexpr Code kRgbwColour = 1210;
inline constexpr Code kWhiteDimmer = 1250;
inline constexpr Code kTunableWhite = 1260;  // level and colour temperature
inline constexpr Code kSignedLevel = 1350;   // a negative level stands for -1
inline constexpr Code kColourLight = 1400;   // brightness up to 255
inline constexpr Code kColourLightPercent = 1405;
inline constexpr Code kColourLightSeven = 1410;  // seven fixed colours

// Blinds. 1300 is also the FS20 dimmer driven in steps (system 2000).
inline constexpr Code kStepDevice = 1300;
inline constexpr Code kBlindSlats = 1301;
inline constexpr Code kBlindLevel = 1302;
inline constexpr Code kShellyRoller = 1309;
inline constexpr Code kFirstBlind = 1300;
inline constexpr Code kLastBlind = 1309;

// Heating: thermostats and room units.
inline constexpr Code kThermostatKind = 10000;  // hardware kind of the thermostat types
inline constexpr Code kFirstRoom = 10001;
inline constexpr Code kThermostatSetPoint = 10010;             // "SETPOINT"
inline constexpr Code kThermostatSetTemperature = 10011;       // "SET_TEMPERATURE"
inline constexpr Code kThermostatSetPointTemperature = 10012;  // "SET_POINT_TEMPERATURE"
inline constexpr Code kWallThermostat = 10014;                 // channels 1 and 8
inline constexpr Code kRadiatorThermostat = 10016;
inline constexpr Code kRadiatorThermostatLevel = 10017;
inline constexpr Code kLastRoom = 10019;
inline constexpr Code kFhtThermostat = 10020;
inline constexpr Code kRoomUnit = 10050;
inline constexpr Code kEnOceanRoomUnit = 10060;
inline constexpr Code kEnOceanRoomUnitSteps = 10065;
inline constexpr Code kLastHeating = 10999;
inline constexpr Code kLastClimateUnit = 10069;
inline constexpr Code kLastEhReader = 10070;
inline constexpr Code kLastTemperatureReduction = 10199;
inline constexpr Code kLastRealStart = 10200;

enum class Family {
  Switch,       // switches and buttons
  Sensor,       // measured values
  Meter,        // counting meters
  Display,      // displays, sirens, sound and text outputs
  Dimmer,       // dimmers
  ColourLight,  // colour and white lights with composite values
  Blind,        // blinds and step devices
  Thermostat,   // thermostats and room units
  Other,
};

struct Entry {
  Code code;
  std::string_view name;
  Family family;
};

// Every named code, in ascending order of code.
std::span<const Entry> table();
// The entry of a code, or nullptr for a code the table does not name.
const Entry* find(Code code);
// The family of a named code; codes the table does not name fall into the
// family of their range (blinds 1300 to 1309, heating 10000 to 10999) or Other.
Family familyOf(Code code);

// Families and ranges the programs test.
constexpr bool isSwitch(Code c) {
  return c < kSwitchLimit;
}
constexpr bool isValueDevice(Code c) {
  return c >= kFirstValueDevice && c <= kLastValueDevice;
}
constexpr bool isCommanded(Code c) {
  return c >= kFirstCommanded;
}
constexpr bool isCountingMeter(Code c) {
  return c == kEnergyKwh || c == kGas;
}
constexpr bool isBlindFamily(Code c) {
  return c >= kFirstBlind && c <= kLastBlind;
}
constexpr bool isBlind(Code c) {
  return c == kBlindSlats || c == kBlindLevel;
}
// Lights whose value travels as "%"-joined fields.
constexpr bool isColourLight(Code c) {
  return c == kColourLight || c == kColourLightPercent || c == kColourLightSeven || c == kWhiteDimmer ||
         c == kTunableWhite;
}
// Lights whose object type is fixed by the device.
constexpr bool isFixedTypeLight(Code c) {
  return c == kColourLight || c == kColourLightPercent || c == kWhiteDimmer || c == kTunableWhite;
}
constexpr bool isHeating(Code c) {
  return c >= kThermostatKind && c <= kLastHeating;
}
// Codes of one room's heating (10001 to 10019).
constexpr bool isRoom(Code c) {
  return c >= kFirstRoom && c <= kLastRoom;
}
// HomeMatic thermostats with a room-climate record.
constexpr bool isHomeMaticThermostat(Code c) {
  return c == kThermostatSetPoint || c == kThermostatSetTemperature || c == kThermostatSetPointTemperature ||
         c == kWallThermostat || c == kRadiatorThermostat || c == kRadiatorThermostatLevel;
}
// Thermostats that run the room control from a measured temperature.
constexpr bool isRoomControlThermostat(Code c) {
  return c == kThermostatSetPoint || c == kThermostatSetTemperature || c == kThermostatSetPointTemperature ||
         c == kWallThermostat;
}
constexpr bool isEnOceanRoomUnit(Code c) {
  return c == kEnOceanRoomUnit || c == kEnOceanRoomUnitSteps;
}
// Codes with a room-climate record: the HomeMatic thermostats and the EnOcean units.
constexpr bool hasRoomClimate(Code c) {
  return isHomeMaticThermostat(c) || isEnOceanRoomUnit(c);
}
// Every thermostat the heating events handle.
constexpr bool isThermostat(Code c) {
  return hasRoomClimate(c) || c == kFhtThermostat;
}
// Room codes up to the EnOcean units (10001 to 10069): the set points a
// client sends.
constexpr bool isClimateUnit(Code c) {
  return c >= kFirstRoom && c <= kLastClimateUnit;
}
// Codes whose device reads its "EH=" list (10010 to 10070).
constexpr bool readsEhList(Code c) {
  return c >= kThermostatSetPoint && c <= kLastEhReader;
}
// Codes the temperature reduction acts on (10001 to 10199).
constexpr bool takesTemperatureReduction(Code c) {
  return c >= kFirstRoom && c <= kLastTemperatureReduction;
}
// Codes whose start value is saved as "0.0" (10001 to 10200).
constexpr bool startsAsReal(Code c) {
  return c >= kFirstRoom && c <= kLastRealStart;
}
// Codes whose "EH=" list names two objects (fields 1 and 3).
constexpr bool ehNamesObjects(Code c) {
  return isRoomControlThermostat(c) || c == kFhtThermostat || c == kRoomUnit;
}

}  // namespace format::devcode
