/*
 * Holds a table of MQTT messages, each a topic with its payload and the list of events it must
 * yield. Expected values are kept as text beside a type letter, so a test converts them by that
 * letter before comparing. An empty event list is an expectation too: it says the message must
 * give nothing. The rows do not depend on one another, and shellyCases() hands the same constant
 * table to each caller.
 */
#pragma once
// Publications of Shelly devices and the events they must give, one row per
// rule of the topic and key table; shared by the parser test and the test
// of the running program.
#include <string>
#include <vector>

namespace shellytest {

// One event a message must yield. The value has to be readable as its type: the parser test passes
// an 'I' value to std::stoi and an 'F' value to std::stod, which throw on text that is no number.
struct Expected {
  std::string key;
  char type;          // 'I', 'F', 'S'
  // The text form matters. A whole number of type 'F' keeps its ".0", so payload "45" for humidity
  // is written "45.0", and "21.50" is written "21.5". External humidity is a rounded 'I', so
  // "45.6" becomes "46".
  std::string value;  // as the engine's Python stand-in prints it
  // Set in the motion sensor's status rows, whose keys also lack the closing slash the other keys
  // carry. Rows that omit it expect false.
  bool always = false;
};

// An aggregate filled by position in the table, so reordering the members would break the rows.
struct ShellyCase {
  std::string topic;
  std::string payload;
  // The order counts, because the parser test compares by index. A status with motion true, lux
  // 123 and bat 87 must give those three in that order; with motion false and lux 0 only lux
  // remains.
  std::vector<Expected> events;  // empty: no event
};

// Being inline, the function can be included by several source files of one program, which then
// share a single table. The reference stays valid until static objects are destroyed.
inline const std::vector<ShellyCase>& shellyCases() {
  // One topic may appear with several payloads, as the payload can decide the key: on input/0 a
  // "1" reports under "input/0/", but "x" gives "input/" with 0. A long push "1" reports as value
  // 2 under the input's key.
  static const std::vector<ShellyCase> cases = {
      {"shellies/shelly1-AB12/relay/0", "on", {{"relay/0/", 'S', "on"}}},
      {"shellies/shelly1-AB12/relay/1", "off", {{"relay/1/", 'S', "off"}}},
      {"shellies/shelly1pm-C3/relay/0/power", "12.5", {{"relay/0/power/", 'F', "12.5"}}},
      {"shellies/shelly1pm-C3/relay/0/energy", "1234", {{"relay/0/energy/", 'I', "1234"}}},
      {"shellies/shellyi3-01/input/0", "1", {{"input/0/", 'I', "1"}}},
      {"shellies/shellyi3-01/input/2", "0", {{"input/2/", 'I', "0"}}},
      {"shellies/shellyi3-01/input/0", "x", {{"input/", 'I', "0"}}},
      {"shellies/shellyi3-01/longpush/0", "1", {{"input/0/", 'I', "2"}}},
      {"shellies/shellyi3-01/longpush/0", "0", {}},
      {"shellies/shelly1-AB12/ext_switch/0", "1", {{"ext_switch/0/", 'I', "1"}}},
      {"shellies/shelly1-AB12/ext_switch/0", "0", {{"ext_switch/0/", 'I', "0"}}},
      {"shellies/shelly1-AB12/ext_temperature/0", "21.50", {{"ext_temperature/0/", 'F', "21.5"}}},
      {"shellies/shelly1-AB12/ext_temperature/1", "5", {}},
      {"shellies/shelly1-AB12/ext_humidity/0", "45.6", {{"ext_humidity/0/", 'I', "46"}}},
      {"shellies/shellydimmer-7/light/0", "on", {{"light/0/", 'S', "on"}}},
      // An RGBW's colour and white channels report as a relay does.
      {"shellies/shellyrgbw2-5/color/0", "off", {{"color/0/", 'S', "off"}}},
      {"shellies/shellyrgbw2-5/white/3", "on", {{"white/3/", 'S', "on"}}},
      {"shellies/shellydimmer-7/light/0/status",
       "{\"ison\":true,\"mode\":\"white\",\"brightness\":75}",
       {{"brightness/0/", 'I', "75"}}},
      {"shellies/shelly25-9/roller/0/pos", "75", {{"roller/0/pos/", 'I', "75"}}},
      {"shellies/shelly25-9/roller/0/power", "3.25", {{"roller/0/power/", 'F', "3.25"}}},
      {"shellies/shelly25-9/roller/0", "stop", {{"roller/0/", 'S', "stop"}}},
      {"shellies/shelly25-9/roller/0/last_direction", "open", {{"roller/0/", 'S', "last_directionopen"}}},
      {"shellies/shelly25-9/roller/1", "open", {{"roller/1/", 'S', "open"}}},
      {"shellies/shellyi3-01/input_event/0",
       "{\"event\":\"S\",\"event_cnt\":2}",
       {{"input_event/0/", 'I', "1"}}},
      {"shellies/shellyi3-01/input_event/1",
       "{\"event\":\"L\",\"event_cnt\":3}",
       {{"input_event/1/", 'I', "2"}}},
      {"shellies/shellyi3-01/input_event/2",
       "{\"event\":\"\",\"event_cnt\":0}",
       {{"input_event/2/", 'I', "0"}}},
      {"shellies/shellydw-5/sensor/0", "close", {{"sensor/0/", 'S', "close"}}},
      {"shellies/shellydw-5/sensor/state", "open", {{"sensor/state/", 'S', "open"}}},
      {"shellies/shellyht-4/sensor/temperature", "21.5", {{"sensor/temperature/", 'F', "21.5"}}},
      {"shellies/shellyht-4/sensor/humidity", "45", {{"sensor/humidity/", 'F', "45.0"}}},
      {"shellies/shellydw-5/sensor/lux", "120", {{"sensor/lux/", 'I', "120"}}},
      {"shellies/shellyht-4/sensor/battery", "98", {{"sensor/battery/", 'I', "98"}}},
      {"shellies/shellyflood-2/sensor/flood", "true", {{"sensor/flood/", 'I', "1"}}},
      {"shellies/shellyflood-2/sensor/flood", "false", {{"sensor/flood/", 'I', "0"}}},
      {"shellies/shellymotion-1/status",
       "{\"motion\":true,\"vibration\":false,\"lux\":123,\"bat\":87}",
       {{"motion", 'I', "1", true}, {"lux", 'I', "123", true}, {"bat", 'I', "87", true}}},
      {"shellies/shellymotion-1/status", "{\"motion\":false,\"lux\":0}", {{"lux", 'I', "0", true}}},
      // A Shelly 1PM's and 2.5's own temperature, as they publish it; the
      // Fahrenheit value beside it is no temperature in degrees Celsius.
      {"shellies/shelly1pm-C3/temperature", "45.31", {{"temperature/", 'F', "45.31"}}},
      {"shellies/shelly25-9/temperature", "52", {{"temperature/", 'F', "52.0"}}},
      {"shellies/shelly1pm-C3/temperature_f", "113.56", {}},
      {"shellies/shelly1pm-C3/overtemperature", "0", {{"overtemperature/", 'I', "0"}}},
      {"shellies/shelly25-9/overtemperature", "1", {{"overtemperature/", 'I', "1"}}},
      // Numbers that read as infinite or NaN give no event.
      {"shellies/shelly1pm-C3/temperature", "1e999", {}},
      {"shellies/shelly1pm-C3/temperature", "nan", {}},
      {"shellies/shelly1pm-C3/relay/0/power", "1e999", {}},
      {"shellies/shelly1pm-C3/relay/0/power", "-inf", {}},
      {"shellies/shelly1-AB12/ext_temperature/0", "1e999", {}},
      {"shellies/shelly1-AB12/ext_humidity/0", "1e999", {}},
      {"shellies/shellyht-4/sensor/temperature", "inf", {}},
      {"shellies/shelly1-AB12/online", "true", {}},
      {"shellies/shelly1-AB12/announce", "{\"id\":\"x\"}", {}},
      {"shellies/x/relay/0", "on", {}},
      {"shellies/shelly1-AB12/relay/0", std::string(130, 'a'), {}},
      {"home/shellies/shelly1-AB12/relay/0", "on", {}},
      {"shelly1-AB12/relay/0", "on", {}},
  };
  return cases;
}

}  // namespace shellytest
