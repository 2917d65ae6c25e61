/*
 * Turns one publication into typed events in two steps. shellyMessageText joins topic and payload
 * into one text without a separator; parseShellyMessage cuts off the device id, splits the rest at
 * its last slash into key and value, and tries the key rules before the fallback rules. So topic
 * "shellies/d0/relay/0" with payload "on" arrives as key "relay/" and value "0on", and the rules
 * have to take the channel digit off the value again. A rule that does not apply returns nullopt,
 * which lets the next one try.
 */
#include "links/shelly/ShellyMessage.h"

#include <climits>
#include <cmath>
#include <optional>

#include "xmlrpc/CStringHelpers.h"

namespace links::shelly {

namespace {

// Counts the leading "/" as well.
constexpr std::size_t kMaxText = 4095;
constexpr int kMaxId = 63;
// A longer rest is ignored as a whole, not cut; status objects on the device's own topic are
// exempt.
constexpr std::size_t kMaxRest = 127;

bool digit(char c) {
  return c >= '0' && c <= '9';
}
bool startsWith(const std::string& s, const char* prefix) {
  // Searching backwards from position 0 can match only there, so the rest of the string is not
  // scanned.
  return s.rfind(prefix, 0) == 0;
}

std::int32_t wholeOf(const std::string& text) {
  bool ok = false;
  const long n = XmlRpc::StrToLongChecked(text.c_str(), ok);
  // Clamps where long is wider than int: 3000000000 becomes 2147483647 instead of wrapping to a
  // negative number in the cast.
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<std::int32_t>(n);
}

// Infinite and NaN ("1e999", "nan") count as unreadable.
std::optional<double> realOf(const std::string& text) {
  bool ok = false;
  const double d = XmlRpc::StrToDouble(text.c_str(), ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

// realOf gives nullopt both for text that is no number and for NaN or infinity; this tells the two
// apart for deviceValueRules.
bool readsNotFinite(const std::string& text) {
  bool ok = false;
  const double d = XmlRpc::StrToDouble(text.c_str(), ok);
  return ok && !std::isfinite(d);
}

// The value's first character becomes a channel of the key.
void channel(std::string& key, std::string& value) {
  // Key "relay/" and value "0on" become "relay/0/" and "on". The value must not be empty; the
  // callers check its length first.
  key += value[0];
  key += '/';
  value.erase(0, 1);
}

// After the split the key ends in "/" and the value holds the topic's last level with the payload
// attached. For a topic of one level the key holds everything and the value is empty.
struct Message {
  std::string id;
  std::string key;
  std::string value;
};

using Result = std::optional<LinkEvent>;

Result whole(const Message& m, std::int32_t v) {
  return LinkEvent::integer(m.id, m.key, v);
}
Result text(const Message& m, const std::string& v) {
  return LinkEvent::text(m.id, m.key, v);
}
Result real(const Message& m, const std::string& number) {
  if (auto d = realOf(number)) return LinkEvent::real(m.id, m.key, *d);
  return std::nullopt;
}

Result inputRule(Message m) {
  // The first digit is the channel, the second the state: "01" gives "input/0/" with 1. Without
  // two digits the key stays "input/" and the event is 0.
  if (m.value.size() >= 2 && digit(m.value[0]) && digit(m.value[1])) {
    channel(m.key, m.value);
    return whole(m, m.value[0] == '1' ? 1 : 0);
  }
  return whole(m, 0);
}

Result longpushRule(Message m) {
  // The second character must be '1', so "00" yields no event here, and no fallback rule takes it
  // either.
  if (m.value.size() < 2 || m.value[1] != '1') return std::nullopt;
  const char ch = m.value[0];
  channel(m.key, m.value);
  if (m.value.size() == 1) {
    // A long press is reported on the input's own key: "01" gives "input/0/" with 2, which sets it
    // apart from the 0 and 1 of inputRule. A longer value keeps the longpush key and reports 0.
    m.key = std::string("input/") + ch + "/";
    return whole(m, m.value == "1" ? 2 : 0);
  }
  return whole(m, 0);
}

Result extSwitchRule(Message m) {
  // Unlike inputRule, this one declines when the two digits are missing instead of reporting 0.
  if (m.value.size() < 2 || !digit(m.value[0]) || !digit(m.value[1])) return std::nullopt;
  channel(m.key, m.value);
  return whole(m, m.value[0] == '1' ? 1 : 0);
}

Result extTemperatureRule(Message m) {
  // One channel character and at least four of number: "021.5" gives "ext_temperature/0/" with
  // 21.5.
  if (m.value.size() < 5) return std::nullopt;
  channel(m.key, m.value);
  return real(m, m.value);
}

Result extHumidityRule(Message m) {
  if (m.value.size() < 5) return std::nullopt;
  channel(m.key, m.value);
  // The engine gets a whole number here, rounded to the nearest: "045.6" gives 46 on channel 0.
  if (auto d = realOf(m.value)) return whole(m, static_cast<std::int32_t>(std::lround(*d)));
  return std::nullopt;
}

// relay/, color/, white/, light/, roller/, sensor/: a digit first names the
// channel.
Result channelText(Message m) {
  // Declining on a missing digit matters to the callers: it lets light/ and sensor/ go on to their
  // second rule, and "power" and "energy" values reach fallbackRules.
  if (m.value.empty() || !digit(m.value[0])) return std::nullopt;
  channel(m.key, m.value);
  return text(m, m.value);
}

Result lightStatusRule(Message m) {
  static const std::string marker = "\"brightness\":";
  const std::size_t at = m.value.find(marker);
  // Meant for a topic such as "light/0/status" with a JSON payload: the value then begins with
  // "status" and the object follows directly.
  if (!startsWith(m.value, "status") || at == std::string::npos) return std::nullopt;
  m.key = "brightness/0/";
  return whole(m, wholeOf(m.value.substr(at + marker.size())));
}

Result rollerZeroRule(Message m) {
  // Walks back over the trailing digits and dots; what stands before them becomes part of the key.
  // "pos55" gives "roller/0/pos/" with 55, "power12.5" gives "roller/0/power/" with 12.5. A value
  // without a trailing number is passed on as text under the unchanged key.
  std::size_t p = m.value.size();
  while (p > 0 && (digit(m.value[p - 1]) || m.value[p - 1] == '.')) --p;
  const std::string number = m.value.substr(p);
  if (number.empty()) return text(m, m.value);
  m.key += m.value.substr(0, p) + "/";
  const std::size_t dot = number.find('.');
  // Only a dot with something behind it makes the number real; "12." is read as a whole number.
  if (dot != std::string::npos && dot + 1 < number.size()) return real(m, number);
  return whole(m, wholeOf(number));
}

Result inputEventRule(Message m) {
  const std::size_t at = m.value.find("\"event\":");
  if (at == std::string::npos) return std::nullopt;
  // The marker is 8 characters long, so offset 9 skips the opening quote of the event's name as
  // well. In 0{"event":"S"} the letter is S, which gives "input_event/0/" with 1. The bounds check
  // covers an object that ends right after the marker.
  const char letter = at + 9 < m.value.size() ? m.value[at + 9] : 0;
  m.key = std::string("input_event/") + m.value[0] + "/";
  return whole(m, letter == 'S' ? 1 : letter == 'L' ? 2 : 0);
}

Result sensorWordRule(Message m) {
  // No word in the list is the beginning of another, so their order does not affect the match.
  // "temperature21.5" under "sensor/" gives "sensor/temperature/" with 21.5.
  for (const char* word : {"state", "temperature", "humidity", "lux", "flood", "battery"}) {
    if (!startsWith(m.value, word)) continue;
    const std::string w = word;
    m.key += w + "/";
    m.value.erase(0, w.size());
    if (w == "state") return text(m, m.value);
    if (w == "temperature" || w == "humidity") return real(m, m.value);
    if (w == "flood") return whole(m, m.value == "true" ? 1 : 0);
    return whole(m, wholeOf(m.value));
  }
  return std::nullopt;
}

Result keyRules(const Message& m) {
  const std::string& k = m.key;
  if (startsWith(k, "input/")) return inputRule(m);
  if (startsWith(k, "longpush/")) return longpushRule(m);
  if (startsWith(k, "ext_switch/")) return extSwitchRule(m);
  if (startsWith(k, "ext_temperature/")) return extTemperatureRule(m);
  if (startsWith(k, "ext_humidity/")) return extHumidityRule(m);
  if (startsWith(k, "relay/") || startsWith(k, "color/") || startsWith(k, "white/")) return channelText(m);
  if (startsWith(k, "light/")) {
    if (Result r = channelText(m)) return r;
    return lightStatusRule(m);
  }
  // Must stand before the general "roller/" test, which would match these keys too and decline
  // their values for lack of a leading digit.
  if (startsWith(k, "roller/0/")) return rollerZeroRule(m);
  if (startsWith(k, "roller/")) return channelText(m);
  if (startsWith(k, "input_event/")) return inputEventRule(m);
  if (startsWith(k, "sensor/")) {
    if (Result r = channelText(m)) return r;
    return sensorWordRule(m);
  }
  return std::nullopt;
}

// A device's own battery and temperature: the key's remainder is the value.
// A remainder after "_" is another key ("temperature_f", the Fahrenheit
// value, would read as 0 and overwrite the temperature).
Result deviceValueRules(Message m) {
  if (startsWith(m.key, "battery")) {
    // 7, 11 and 15 below are the lengths of the three words. The remainder is copied before the
    // key is overwritten: "battery87" gives "battery/" with 87.
    const std::string rest = m.key.substr(7);
    m.key = "battery/";
    return real(m, rest);
  }
  if (startsWith(m.key, "temperature") && !startsWith(m.key.substr(11), "_")) {
    const std::string rest = m.key.substr(11);
    m.key = "temperature/";
    if (Result r = real(m, rest)) return r;
    // Text that is no number at all counts as 0, but NaN or infinity yields no event.
    if (readsNotFinite(rest)) return std::nullopt;
    return whole(m, 0);
  }
  if (startsWith(m.key, "overtemperature") && !startsWith(m.key.substr(15), "_")) {
    const std::string rest = m.key.substr(15);
    m.key = "overtemperature/";
    return whole(m, wholeOf(rest));
  }
  return std::nullopt;
}

// Meter values and device values that no key rule took.
Result fallbackRules(Message m) {
  // "relay/0/power" with payload "12.3" comes here as key "relay/0/" and value "power12.3",
  // because channelText found no leading digit. The result is "relay/0/power/" with 12.3; energy
  // goes out as a whole number instead.
  if (startsWith(m.value, "power")) {
    m.key += "power/";
    return real(m, m.value.substr(5));
  }
  if (startsWith(m.value, "energy")) {
    m.key += "energy/";
    return whole(m, wholeOf(m.value.substr(6)));
  }
  return deviceValueRules(std::move(m));
}

// A status object on the device's own topic: motion, lux and battery.
std::vector<ShellyEvent> statusEvents(const std::string& id, const std::string& rest) {
  std::vector<ShellyEvent> out;
  if (!startsWith(rest, "status{")) return out;
  static const std::string motion = "\"motion\":", lux = "\"lux\":", bat = "\"bat\":";
  std::size_t at = rest.find(motion);
  // Only a literal true directly after the colon makes an event; false makes none. Events of a
  // status object are marked always, unlike those from the other rules.
  if (at != std::string::npos && rest.compare(at + motion.size(), 4, "true") == 0)
    out.push_back({LinkEvent::integer(id, "motion", 1), true});
  at = rest.find(lux);
  if (at != std::string::npos) {
    std::string digits;
    // At most five digits are read, so the number stays within range for wholeOf.
    for (std::size_t i = at + lux.size(); i < rest.size() && digits.size() < 5 && digit(rest[i]); ++i)
      digits += rest[i];
    out.push_back({LinkEvent::integer(id, "lux", wholeOf(digits)), true});
  }
  at = rest.find(bat);
  if (at != std::string::npos) {
    std::string chars;
    // The range from '*' to '9' also takes in sign, comma, dot and slash. In "bat":77} the brace
    // ends the number.
    for (std::size_t i = at + bat.size();
         i < rest.size() && chars.size() < 5 && rest[i] >= '*' && rest[i] <= '9'; ++i)
      chars += rest[i];
    out.push_back({LinkEvent::integer(id, "bat", wholeOf(chars)), true});
  }
  return out;
}

}  // namespace

std::string shellyMessageText(const std::string& topic, const std::string& payload) {
  static const std::string marker = "shellies/";
  if (topic.compare(0, marker.size(), marker) != 0) return {};
  std::string text = "/";
  // Bytes from 0x80 up are left out whether char is signed (then they are negative) or not (then
  // they exceed 126). The size check cuts the text at kMaxText without an error.
  auto add = [&](const std::string& part, std::size_t from) {
    for (std::size_t i = from; i < part.size() && text.size() < kMaxText; ++i)
      if (part[i] >= 32 && part[i] <= 126) text += part[i];
  };
  add(topic, marker.size());
  add(payload, 0);
  return text;
}

std::vector<ShellyEvent> parseShellyMessage(const std::string& text) {
  char idBuffer[kMaxId + 1];
  const int idLength = XmlRpc::StrField(idBuffer, kMaxId, 2, text.c_str(), '/');
  if (idLength < 2) return {};
  // The 2 stands for the slashes on both sides of the id. "/d0/relay/0on" has 13 characters, so 9
  // remain: "relay/0on". For "/d0" the result is -1, as no second slash follows.
  const long restLength = static_cast<long>(text.size()) - idLength - 2;
  if (restLength < 0) return {};
  Message m;
  m.id.assign(idBuffer, idLength);
  const std::string rest = text.substr(text.size() - restLength);
  const std::size_t slash = rest.rfind('/');
  // Status objects are read whole (their packets are framed at any length);
  // other rests are bounded.
  if (slash == std::string::npos && startsWith(rest, "status{")) return statusEvents(m.id, rest);
  if (rest.size() > kMaxRest) return {};
  if (slash == std::string::npos) {
    // A device's own value on a topic of one level ("temperature" and the
    // payload): its key and remainder.
    m.key = rest;
    if (Result r = deviceValueRules(m)) return {ShellyEvent{std::move(*r), false}};
    return {};
  }
  m.key = rest.substr(0, slash + 1);
  m.value = rest.substr(slash + 1);
  // The key rules come first; the fallback sees the unchanged message, since each rule works on
  // its own copy.
  Result r = keyRules(m);
  if (!r) r = fallbackRules(m);
  if (!r) return {};
  return {ShellyEvent{std::move(*r), false}};
}

}  // namespace links::shelly
