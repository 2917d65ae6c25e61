/*
 * Turns one complete text line into events that each carry a road. parse picks a decoder by the
 * first two characters; the decoder reads fields at fixed offsets in the rest and appends to a
 * shared output list. Events already appended stay when a later field turns out to be missing. The
 * last FS20 line, its time and fhtDecoder_ outlive a call, so one parser must get the lines in
 * order, with a clock that does not run backwards.
 */
#include "links/fhz2000/FhzLineParser.h"

#include <cstdlib>

#include "links/fhz2000/FhzHex.h"
#include "xmlrpc/CStringHelpers.h"

namespace links::fhz {

namespace {

void add(FhzEvents& out, Road road, LinkEvent e) {
  out.push_back({std::move(e), road});
}

bool digits(const std::string& s, std::size_t pos, std::size_t count) {
  if (pos + count > s.size()) return false;
  for (std::size_t i = pos; i < pos + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// "c4 c3 . c2"-style decimal numbers made of single digit characters.
double decimal(char tens, char ones, char tenths) {
  return (tens - '0') * 10 + (ones - '0') + (tenths - '0') * 0.1;
}

}  // namespace

// Drops the three high bits: 0x11 gives 17, while 0x18 and 0x38 both give 0.
int fs20Value(int command) {
  const int v = command & 0x1F;
  return v == 0x18 ? 0 : v;
}

// A line starting with "Si" gives a value even when the name is empty, so a caller can tell a
// nameless sign-on from another kind of line.
std::optional<std::string> FhzLineParser::signOnName(const std::string& line) {
  if (line.compare(0, 2, "Si") != 0) return std::nullopt;
  std::string data = line.substr(2);
  XmlRpc::StrUpper(data.data());
  if (data.find(',') == std::string::npos) return data.substr(0, 63);
  char name[64];
  const int n = XmlRpc::StrField(name, 63, 2, data.c_str(), ',');
  return n > 0 ? std::string(name, n) : std::string();
}

FhzEvents FhzLineParser::parse(const std::string& line, std::int64_t nowMs) {
  FhzEvents out;
  // The size test must come first, because the unsigned subtraction would wrap round for a
  // one-character line.
  if (line.size() < 2 || line.size() - 2 > kMaxData) return out;
  const std::string kind = line.substr(0, 2), data = line.substr(2);
  if (kind == "fs")
    fs20(data, line, nowMs, out);
  else if (kind == "fh")
    fht(data, nowMs, out);
  else if (kind == "hm")
    hms(data, out);
  else if (kind == "ks")
    weather(data, out);
  else if (kind == "es")
    energySensor(data, out);
  else if (kind == "em")
    energyMonitor(data, out);
  return out;
}

void FhzLineParser::fs20(const std::string& data, const std::string& line, std::int64_t nowMs,
                         FhzEvents& out) {
  // A dropped repeat does not refresh lastFs20Ms_, so the window runs from the last line let
  // through: the same line at 0, 300 and 500 ms passes at 0 and 500.
  if (line == lastFs20_ && nowMs - lastFs20Ms_ < kRepeatMs) return;
  lastFs20_ = line;
  lastFs20Ms_ = nowMs;
  const auto command = hexField(data, 6, 2);
  if (!command || !hexField(data, 0, 6)) return;
  const LinkEvent e = LinkEvent::integer(data.substr(0, 6), "FS20", fs20Value(static_cast<int>(*command)));
  add(out, Road::Target, e);
  add(out, Road::Engine, e);
}

void FhzLineParser::fht(const std::string& data, std::int64_t nowMs, FhzEvents& out) {
  const auto reg = hexField(data, 4, 2);
  const auto value = hexField(data, 8, 2);
  if (data.size() < 4 || !reg || !hexField(data, 6, 2) || !value) return;
  const std::string address = data.substr(0, 4);
  if (*reg == 0x00) {
    // The value is scaled from 0..255 to whole percent, cut down: 0x80 gives 50. The line still
    // goes on to fhtDecoder_ afterwards.
    if (data.compare(6, 2, "B6") == 0)
      add(out, Road::EngineAlways,
          LinkEvent::integer(address, "FHTVPOS", static_cast<int>(*value * 100 / 255)));
  }
  fhtDecoder_.decode(address, static_cast<int>(*reg), static_cast<int>(*value), nowMs, out);
}

void FhzLineParser::hms(const std::string& data, FhzEvents& out) {
  int b[7];
  int present = 0;
  // Counts the leading whole bytes; the steps below ask for as many as they read: four for type
  // and state, five for a temperature, six for humidity.
  for (; present < 7; ++present) {
    const auto v = hexField(data, static_cast<std::size_t>(present) * 2, 2);
    if (!v) break;
    b[present] = static_cast<int>(*v);
  }
  // The XOR test applies when a seventh byte is there: 12 34 00 15 52 43 gives 22.
  if (present == 7 && (b[0] ^ b[1] ^ b[2] ^ b[3] ^ b[4] ^ b[5]) != b[6]) return;
  if (present < 4) return;
  const std::string address = data.substr(0, 4);
  const int type = b[2] & 0x0F, flags = (b[2] >> 4) & 0x0F;
  const int state = std::atoi(data.substr(6, 2).c_str());
  if (flags & 4) add(out, Road::Target, LinkEvent::integer(address, "INSTHMS", type));
  if (flags & 2) add(out, Road::Engine, LinkEvent::integer(address, "LOWBAT", 1));
  if (type <= 1) {
    if (present < 5) return;
    // Each half byte is one decimal digit: bytes 15 52 give 2, 1 and 5, so 21.5. The upper half of
    // 52 is the tenths digit of the humidity.
    double t = (b[4] & 0x0F) * 10 + (b[3] >> 4) + (b[3] & 0x0F) * 0.1;
    if (flags & 8) t = -t;
    add(out, Road::Engine, LinkEvent::real(address, "TEMPERATURE", t));
    if (type == 0 && present >= 6)
      add(out, Road::Engine,
          LinkEvent::real(address, "HUMIDITYF", (b[5] >> 4) * 10 + (b[5] & 0x0F) + (b[4] >> 4) * 0.1));
  } else {
    add(out, Road::Engine, LinkEvent::integer(address, "STATE", state != 0 ? 1 : 0));
  }
}

void FhzLineParser::weather(const std::string& d, FhzEvents& out) {
  const int flags = d.size() > 1 ? hexDigit(d[1]) : -1;
  if (flags < 0 || !digits(d, 2, 3)) return;
  const char kind = d[0];
  // Kind 7 takes its number from one bit because its other flag bits hold rain, wind and sign.
  // Other kinds count from 1, so flags 1 gives WS12 for kind 1.
  const int number = kind == '7' ? (flags & 1) : (flags & 7) + 1;
  const std::string address = std::string("WS") + kind + std::to_string(number);
  // Digits come lowest first: the characters 512 mean 21.5.
  double t = decimal(d[4], d[3], d[2]);
  if (flags & 8) t = -t;
  add(out, Road::Engine, LinkEvent::real(address, "TEMPERATURE", t));
  if (kind != '7') {
    if (digits(d, 5, 3))
      add(out, Road::Engine, LinkEvent::real(address, "HUMIDITYF", decimal(d[7], d[6], d[5])));
    return;
  }
  if (!digits(d, 5, 2)) return;
  add(out, Road::Engine, LinkEvent::integer(address, "HUMIDITY", (d[6] - '0') * 10 + (d[5] - '0')));
  add(out, Road::Engine, LinkEvent::integer(address, "RAINING", (flags & 2) ? 1 : 0));
  if (!digits(d, 7, 3)) return;
  // Flag 4 adds the hundreds that three digits cannot hold: 321 gives 12.3, or 112.3 with the
  // flag.
  add(out, Road::Engine,
      LinkEvent::real(address, "WIND_SPEED", decimal(d[9], d[8], d[7]) + ((flags & 4) ? 100 : 0)));
  const int h12 = d.size() > 12 ? hexDigit(d[12]) : -1, h11 = d.size() > 11 ? hexDigit(d[11]) : -1,
            h10 = d.size() > 10 ? hexDigit(d[10]) : -1;
  if (h12 < 0 || h11 < 0 || h10 < 0) return;
  // Lowest digit first again, but in hex: A21 gives 0x12A, which is 298.
  add(out, Road::Engine, LinkEvent::real(address, "RAIN_COUNTER", h12 * 256 + h11 * 16 + h10));
}

void FhzLineParser::energySensor(const std::string& d, FhzEvents& out) {
  const auto kind = hexField(d, 6, 2);
  if (d.size() < 6 || !kind) return;
  const std::string address = d.substr(2, 4);
  // Added before the readings are checked, so a line cut off after the kind still announces the
  // device.
  add(out, Road::Target, LinkEvent::integer(address, "INST-ES-DEV", static_cast<int>(*kind)));
  long cconst = 1;
  if (*kind == 1 || *kind == 3) {
    const auto c = hexField(d, 28, 4);
    if (!c) return;
    cconst = *c;
  }
  const auto status = hexField(d, 8, 4);
  if (!status) return;
  if (*status & 0x8000) add(out, Road::Engine, LinkEvent::integer(address, "LOWBAT", 0));
  if (*kind == 2) {
    const auto kwh = hexField(d, 26, 6), time = hexField(d, 32, 6);
    if (!kwh) return;
    add(out, Road::Engine, LinkEvent::real(address, "ENKWH", *kwh * 0.001));
    if (time) add(out, Road::Engine, LinkEvent::integer(address, "TIMETOT", static_cast<int>(*time * 10)));
  } else if (*kind == 1 || *kind == 3) {
    const auto count = hexField(d, 12, 6), time = hexField(d, 22, 6);
    if (!count || !time) return;
    // A counter constant of 0 gives no energy value rather than a division by 0.
    if (*kind == 1 && cconst != 0)
      add(out, Road::Engine, LinkEvent::real(address, "ENKWH", static_cast<double>(*count) / cconst));
    // Kind 1 divides by the constant and kind 3 multiplies: 200 counts at 50 give 4 as ENKWH or 1
    // as ENGAS.
    if (*kind == 3) add(out, Road::Engine, LinkEvent::real(address, "ENGAS", *count * cconst * 0.0001));
    add(out, Road::Engine, LinkEvent::integer(address, "TIMETOT", static_cast<int>(*time * 10)));
    add(out, Road::Engine, LinkEvent::integer(address, "CCONST", static_cast<int>(cconst)));
  }
}

void FhzLineParser::energyMonitor(const std::string& d, FhzEvents& out) {
  int sum = 0;
  // This loop proves that the first nine bytes are valid hex, which is why the reads further down
  // can dereference hexField without a test.
  for (std::size_t i = 0; i <= 16; i += 2) {
    const auto b = hexField(d, i, 2);
    if (!b) return;
    sum ^= static_cast<int>(*b);
  }
  const auto check = hexField(d, 18, 2);
  if (!check || *check != sum) return;
  const int kind = static_cast<int>(*hexField(d, 0, 2));
  const std::string address = d.substr(2, 2);
  add(out, Road::Target, LinkEvent::integer(address, "INST-EM-DEV", kind));
  static const char* const gas[] = {"ENGAS", "ENGASAV", "ENGASMAX"};
  static const char* const power[] = {"ENKWH", "ENKWHAV", "ENKWHMAX"};
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = 6 + 4 * static_cast<std::size_t>(i);
    const long v = *hexField(d, at, 2) + *hexField(d, at + 2, 2) * 256;  // low byte first
    add(out, Road::Engine, LinkEvent::real(address, (kind == 3 ? gas : power)[i], static_cast<double>(v)));
  }
}

}  // namespace links::fhz
