/*
 * Turns one telegram body into events for a target or the engine. A body first passes the repeat
 * filter; 0xC9 bodies only report on the unit's buffer, while 0x04 bodies with a valid sum are
 * decoded by the kind in byte 2. Each decoder checks the size before it reads its fixed positions
 * and adds to the same event list. The repeat filter and the FHT decoder keep state between calls,
 * so bodies must come in the order received.
 */
#include "links/fhz1xxx/TelegramParser.h"

#include <cstdio>

#include "links/fhz2000/FhzLineParser.h"

namespace links::fhz {

namespace {

// The caller must have checked that from + count lies within b. Bytes 0x12 0x0A give "120A".
std::string hexAddress(const Bytes& b, std::size_t from, std::size_t count) {
  std::string s;
  char two[3];
  for (std::size_t i = from; i < from + count; ++i) {
    std::snprintf(two, sizeof two, "%02X", b[i]);
    s += two;
  }
  return s;
}

void engineEvent(FhzEvents& out, LinkEvent e) {
  out.push_back({std::move(e), Road::Engine});
}

}  // namespace

bool TelegramParser::repeated(const Bytes& body, std::int64_t nowMs) {
  // Bytes 0, 2 and 3 are left out of the comparison, so a copy that differs only there still
  // counts as a repeat.
  const bool same = haveLast_ && body.size() == last_.size() && body.size() >= 2 && body[1] == last_[1] &&
                    std::equal(body.begin() + std::min<std::size_t>(4, body.size()), body.end(),
                               last_.begin() + std::min<std::size_t>(4, last_.size()));
  // A repeat does not renew lastMs_: the window runs from the last accepted body, so a steady
  // stream of copies gets through once per kRepeatMs.
  if (same && nowMs - lastMs_ < kRepeatMs) return true;
  last_ = body;
  lastMs_ = nowMs;
  haveLast_ = true;
  return false;
}

FhzEvents TelegramParser::parse(const Bytes& body, std::int64_t nowMs, BufferAnswer* answer) {
  FhzEvents out;
  if (body.empty() || repeated(body, nowMs)) return out;
  if (body[0] == 0xC9) {
    // Room is reported only for a value above 6 in byte 6; a lower one leaves the answer
    // untouched.
    if (answer && body.size() > 4 && body[4] == 0x85 && body.size() > 6 && body[6] > 6) answer->room = true;
    if (answer && body.size() > 4 && body[4] == 0xC4) answer->full = true;
    return out;
  }
  if (body[0] != 0x04 || !checksumValid(body)) return out;
  switch (body[2]) {
    case 0x01:
      fs20(body, out);
      break;
    case 0x02:
    case 0x05:
      hms(body, out);
      break;
    case 0x09:
      fht(body, nowMs, out);
      break;
    case 0x40:
      weather(body, out);
      break;
    default:
      break;
  }
  return out;
}

void TelegramParser::fs20(const Bytes& b, FhzEvents& out) {
  if (b.size() < 11) return;
  const LinkEvent e = LinkEvent::integer(hexAddress(b, 6, 3), "FS20", fs20Value(b[10]));
  out.push_back({e, Road::Target});
  engineEvent(out, e);
}

void TelegramParser::hms(const Bytes& b, FhzEvents& out) {
  if (b.size() < 11) return;
  const std::string address = hexAddress(b, 6, 2);
  const int flags = b[3];
  // The low six bits hold the type plus 16, the two high bits are flags: 0x51 is type 1 with
  // LOWBAT.
  const int type = (flags & 0x3F) - 16;
  if (flags & 0x80) out.push_back({LinkEvent::integer(address, "INSTHMS", type), Road::Target});
  if (flags & 0x40) engineEvent(out, LinkEvent::integer(address, "LOWBAT", 1));
  if (type >= 2) {
    engineEvent(out, LinkEvent::integer(address, "STATE", (b[10] & 3) != 0 ? 1 : 0));
  } else if (type >= 0 && b.size() >= 13) {
    // The digits are spread over nibbles: b[12] = 0x42 and b[11] = 0x15 give 20 + 1 + 0.5 = 21.5.
    // The high nibble of b[12] is left for the tenths of the humidity below.
    double t = (b[12] & 0x0F) * 10 + (b[11] >> 4) + (b[11] & 0x0F) * 0.1;
    if (b[10] & 0x80) t = -t;
    engineEvent(out, LinkEvent::real(address, "TEMPERATURE", t));
    if (type == 0 && b.size() >= 14)
      engineEvent(out, LinkEvent::real(address, "HUMIDITYF",
                                       (b[13] >> 4) * 10 + (b[13] & 0x0F) + (b[12] >> 4) * 0.1));
  }
}

void TelegramParser::fht(const Bytes& b, std::int64_t nowMs, FhzEvents& out) {
  if (b.size() < 12 || b[4] != 0xA0) return;
  const std::string address = hexAddress(b, 6, 2);
  const int reg = b[8], status = b[10], value = b[11];
  if (reg == 0x00) {
    if (!(status & 0x08)) {
      const int s = status & 7;
      if (s == 1) engineEvent(out, LinkEvent::integer(address, "FHTVPOS", 100));
      if (s == 2) engineEvent(out, LinkEvent::integer(address, "FHTVPOS", 0));
      // Scales 0 to 255 to percent with integer division, so 128 gives 50.
      if (s == 6) engineEvent(out, LinkEvent::integer(address, "FHTVPOS", value * 100 / 255));
    }
  }
  FhzEvents decoded;
  fhtDecoder_.decode(address, reg, value, nowMs, decoded);
  // Here FHT values go under the engine gate like the others.
  for (FhzEvent& e : decoded) engineEvent(out, std::move(e.event));
}

void TelegramParser::weather(const Bytes& b, FhzEvents& out) {
  if (b.size() < 10) return;
  const int v = b[6];
  const int kind = v >> 4;
  // Kind 7 uses its low bits differently: 8 is the sign, 4 adds 100 to the wind, 2 is rain and 1
  // the number. So 0x79 is a negative "WS71", while 0x13 is a negative "WS11".
  const bool negative = kind == 7 ? (v & 8) : (v & 1);
  const int number = kind == 7 ? (v & 1) : (v >> 1) & 7;
  const std::string address = "WS" + std::to_string(kind) + std::to_string(number);
  double t = (b[8] >> 4) * 10 + (b[7] & 0x0F) + (b[7] >> 4) * 0.1;
  if (negative) t = -t;
  engineEvent(out, LinkEvent::real(address, "TEMPERATURE", t));
  if (kind != 7) {
    engineEvent(
        out, LinkEvent::real(address, "HUMIDITYF", (b[9] & 0x0F) * 10 + (b[9] >> 4) + (b[8] & 0x0F) * 0.1));
    return;
  }
  // A short kind 7 body still gives its temperature; the other values need bytes up to 12.
  if (b.size() < 13) return;
  engineEvent(out, LinkEvent::integer(address, "HUMIDITY", (b[9] >> 4) * 10 + (b[8] & 0x0F)));
  engineEvent(out, LinkEvent::integer(address, "RAINING", (v & 2) ? 1 : 0));
  engineEvent(
      out, LinkEvent::real(address, "WIND_SPEED",
                           (b[10] & 0x0F) * 10 + (b[10] >> 4) + (b[9] & 0x0F) * 0.1 + ((v & 4) ? 100 : 0)));
  // Twelve bits in three nibbles: b[12] = 0x10 and b[11] = 0x32 give 256 + 32 + 3 = 291.
  engineEvent(
      out, LinkEvent::real(address, "RAIN_COUNTER", (b[12] >> 4) * 256 + (b[11] & 0x0F) * 16 + (b[11] >> 4)));
}

}  // namespace links::fhz
