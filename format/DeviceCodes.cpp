/*
 * Answers which name and family a device code has from one constant table. The look-up by code
 * scans that table, and the family query uses the look-up first, turning to the numeric ranges of
 * the header only for codes without a row. Nothing is built or changed at run time, so the calls
 * need no set-up and may come in any order.
 */
#include "format/DeviceCodes.h"

namespace format::devcode {

namespace {

using F = Family;

// The header promises ascending order and nothing checks it, so a new row has to go in at its
// place by number. The names are data, not just labels for the reader of this table.
constexpr Entry kTable[] = {
    {kButton, "Taster", F::Switch},
    {kTemperatureSensor, "TEMP", F::Sensor},
    {kLightSensor, "BRIGHT", F::Sensor},
    {kHumiditySensor, "HUMI", F::Sensor},
    {kWindSpeed, "WSPEED", F::Sensor},
    {kRainAmount, "RAIN", F::Meter},
    {kWindDirection, "WDIR", F::Sensor},
    {kWindRange, "WRANGE", F::Sensor},
    {kAirPressure, "AIRPR", F::Sensor},
    {kAirPressureKind, "Luftdruck", F::Sensor},
    {kSunshineDuration, "SUNDUR", F::Sensor},
    {kFrequency, "FREQ", F::Sensor},
    {kVoltage, "VOLT", F::Sensor},
    {kCurrent, "AMP", F::Sensor},
    {kPowerW, "ENW", F::Meter},
    {kPowerKw, "ENKW", F::Meter},
    {kEnergyKwh, "ENKWH", F::Meter},
    {kEnergyWh, "ENWH", F::Meter},
    {kGas, "ENGAS", F::Meter},
    {kValve, "PERCOPEN", F::Sensor},
    {kPassageCounter, "Durchgangszaehler", F::Meter},
    {kDisplay, "Anzeige", F::Display},
    {kHexText, "Hextext", F::Display},
    {kDisplayText, "Anzeigetext", F::Display},
    {kDimmer, "Dimmer", F::Dimmer},
    {kRgbwColour, "RGBW-Farbe", F::Dimmer},
    {kWhiteDimmer, "Weisslicht", F::ColourLight},
    {kTunableWhite, "Weisslicht-Farbtemperatur", F::ColourLight},
    {kStepDevice, "Rolllade", F::Blind},
    {kBlindSlats, "JaloLam", F::Blind},
    {kBlindLevel, "Jalousie", F::Blind},
    {kShellyRoller, "Shelly-Rolllade", F::Blind},
    {kSignedLevel, "Dimmer-Vorzeichen", F::Dimmer},
    {kColourLight, "Farblicht", F::ColourLight},
    {kColourLightPercent, "Farblicht-Prozent", F::ColourLight},
    {kColourLightSeven, "Farblicht-7", F::ColourLight},
    {kAlarmSiren, "Alarmsirene", F::Display},
    {kThermostatKind, "Raumthermostat", F::Thermostat},
    {kThermostatSetPoint, "Thermostat-Setpoint", F::Thermostat},
    {kThermostatSetTemperature, "Thermostat-SetTemperature", F::Thermostat},
    {kThermostatSetPointTemperature, "Thermostat-SetPointTemperature", F::Thermostat},
    {kWallThermostat, "Wandthermostat", F::Thermostat},
    {kRadiatorThermostat, "Heizkoerperthermostat", F::Thermostat},
    {kRadiatorThermostatLevel, "Heizkoerperthermostat-Ventil", F::Thermostat},
    {kFhtThermostat, "FHT-Thermostat", F::Thermostat},
    {kRoomUnit, "Raumeinheit", F::Thermostat},
    {kEnOceanRoomUnit, "EnOcean-Raumeinheit", F::Thermostat},
    {kEnOceanRoomUnitSteps, "EnOcean-Raumeinheit-Stufen", F::Thermostat},
    {kSoundPlayer, "Klangausgabe", F::Display},
    {kAlwaysChanged, "Immer-geaendert", F::Other},
};

}  // namespace

std::span<const Entry> table() {
  return kTable;
}

const Entry* find(Code code) {
  // The first match wins, so a second row for the same code would never be returned by this
  // search. The pointer refers to the static table and stays valid for the whole run.
  for (const Entry& e : kTable)
    if (e.code == code) return &e;
  return nullptr;
}

Family familyOf(Code code) {
  if (const Entry* e = find(code)) return e->family;
  // Reached by unnamed codes only. The switch test has no lower bound, so 0 and negative codes
  // count as switches too, while 4 ends as Other. In the same way 1305 becomes Blind and 10030
  // Thermostat.
  if (isSwitch(code)) return Family::Switch;
  if (isBlindFamily(code)) return Family::Blind;
  if (isHeating(code)) return Family::Thermostat;
  return Family::Other;
}

}  // namespace format::devcode
