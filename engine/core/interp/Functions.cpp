// Built-in functions (01 64 a0 a1) and object tests (01 69 01 a1).
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/NumberText.h"
#include "engine/core/PlatformPieces.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/ValueText.h"
#include "engine/core/interp/DataPath.h"
#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/StatementParams.h"
#include "engine/core/interp/SunTimes.h"
#include "format/ByteCode.h"
#include "format/KeywordTable.h"
#include "format/WeekdayNames.h"
#include "platform/Cp1252.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {

// Seconds of a day in the requested type. 43200 becomes list value 12 (the hour) and real 0.5 (the
// fraction of a day), whereas secondsAs keeps a real in seconds.
ValueRecord timeAs(std::int64_t seconds, ValueType type) {
  switch (type) {
    case ValueType::None:
      return ValueRecord::time(seconds);
    case ValueType::List:
      return ValueRecord::list(static_cast<std::int32_t>(seconds / 3600));
    case ValueType::Real:
      return ValueRecord::realValue(static_cast<double>(seconds) / 86400.0);
    case ValueType::Text:
      return ValueRecord::textValue(formatTimeText(seconds));
    default:
      return ValueRecord{type, seconds, 0.0, {}};
  }
}

// Seconds of a stop-watch, random time or sun time: time by default, the
// formed text for text; a real carries the seconds, other types the payload.
ValueRecord secondsAs(std::int64_t seconds, ValueType type, std::string (*asText)(std::int64_t)) {
  switch (type) {
    case ValueType::None:
      return ValueRecord::time(seconds);
    case ValueType::Text:
      return ValueRecord::textValue(asText(seconds));
    case ValueType::Real:
      return ValueRecord::realValue(static_cast<double>(seconds));
    default:
      return ValueRecord{type, seconds, 0.0, {}};
  }
}

// Calendar numbers: integer by default; reals and texts carry the number.
ValueRecord calendarAs(std::int64_t n, ValueType type) {
  // A day or month number makes no point in time, so these types get a zero value instead of the
  // number.
  if (type == ValueType::Time || type == ValueType::Date || type == ValueType::DateTime)
    return ValueRecord{type, 0, 0.0, {}};
  return numberAs(n, type);
}

// A function of family 01 that the keyword table writes without a list.
bool writtenWithoutList(std::uint8_t a1) {
  // The first table row with this a1 decides; a byte without a row counts as not written that way.
  for (std::size_t row = format::kOperandRows.first; row <= format::kOperandRows.last; ++row) {
    const format::KeywordRow& r = format::kKeywordTable[row];
    if (r.b3() == 0x64 && r.a0() == 0x01 && r.a1() == a1) return r.b1() == 0;
  }
  return false;
}

// An empty result means that the parameter gave no value. Callers go on reading the remaining
// parameters before they test it, so the program counter still gets behind the call.
std::optional<std::int64_t> numberParam(Interpreter& it) {
  bool ok = false;
  const ValueRecord v = evaluateExpression(it, ValueType::Integer, ok);
  if (!ok) return std::nullopt;
  return v.number;
}

std::optional<double> realParam(Interpreter& it) {
  bool ok = false;
  const ValueRecord v = evaluateExpression(it, ValueType::Real, ok);
  if (!ok) return std::nullopt;
  return v.real;
}

// Only a missing text makes the call fail; an empty one is a valid result. The conversion to
// another requested type happens here, so the cases of textFunction deal with text alone.
ValueRecord textResult(std::optional<std::string> text, ValueType type, bool& ok) {
  ok = text.has_value();
  if (!ok) return ValueRecord{};
  ValueRecord r = ValueRecord::textValue(std::move(*text));
  if (type != ValueType::None && type != ValueType::Text) convertValue(type, r, nullptr);
  return r;
}

}  // namespace

std::string lowerWithUmlauts(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    // Upper and lower case lie 32 apart in Windows-1252 for the umlauts too: 0xC4 becomes 0xE4.
    if (u >= 'A' && u <= 'Z')
      c = static_cast<char>(u + 32);
    else if (u == 0xC4 || u == 0xD6 || u == 0xDC)
      c = static_cast<char>(u + 32);
  }
  return out;
}

// Enters on a1 and normally returns behind the call. The default case is the exception: it leaves
// the counter on a1 with ok false, so that the caller can still treat the byte as a function
// letter.
ValueRecord numericFunction(Interpreter& it, ValueType type, bool& ok) {
  ok = true;
  const std::uint8_t a1 = it.peek();
  // Read once, so that the date and time parts taken from it belong to the same moment even if a
  // second passes meanwhile.
  const std::int64_t now = it.localNow();
  const DateParts date = splitDate(now);
  const TimeParts time = splitTimeOfDay(now);
  ValueRecord r;
  // These functions take no parameters, so the single skip after the switch consumes the whole
  // call.
  if (a1 >= 0x01 && a1 <= 0x0C) {
    switch (a1) {
      case 0x01:
        r = timeAs(it.state.clock.tick().tickTime, type);
        break;
      case 0x02:
        r = timeAs(secondsOfDay(now), type);
        break;
      case 0x03: {
        // Midnight of the current local day. A list gets the day of the month instead, and a real
        // gets the seconds.
        const std::int64_t day = now - secondsOfDay(now);
        if (type == ValueType::None || type == ValueType::Date)
          r = ValueRecord::date(day);
        else if (type == ValueType::List)
          r = ValueRecord::list(date.day);
        else if (type == ValueType::Real)
          r = ValueRecord::realValue(static_cast<double>(day));
        else if (type == ValueType::Text)
          r = ValueRecord::textValue(formatDateText(day));
        else
          r = ValueRecord{type, day, 0.0, {}};
        break;
      }
      case 0x04:
        r = calendarAs(date.day, type);
        break;
      case 0x05:
        r = calendarAs(date.month, type);
        break;
      case 0x06:
        r = calendarAs(date.year, type);
        break;
      case 0x07:
        r = calendarAs(time.hour, type);
        break;
      case 0x08:
        r = calendarAs((it.state.clock.source().utcNow() / 60) % 60, type);
        break;
      case 0x09:
        r = calendarAs(time.second, type);
        break;
      case 0x0A:
        if (type == ValueType::None || type == ValueType::Text)
          r = ValueRecord::textValue(format::kWeekdayNames[date.weekday]);
        else
          r = calendarAs(date.weekday, type);
        break;
      case 0x0B:
        // Counted from 0: 1 January gives 0 and 1 February gives 31.
        r = calendarAs(floorDays(now) - daysFromCivil(date.year, 1, 1), type);
        break;
      case 0x0C:
        // A list keeps only the hour and a real only the whole days; the time of day is lost in
        // the latter.
        if (type == ValueType::None || type == ValueType::DateTime)
          r = ValueRecord::dateTime(now);
        else if (type == ValueType::List)
          r = ValueRecord::list(time.hour);
        else if (type == ValueType::Real)
          r = ValueRecord::realValue(static_cast<double>(floorDays(now)));
        else if (type == ValueType::Text)
          r = ValueRecord::textValue(formatTimestamp(now, ' '));
        else if (type == ValueType::Time)
          r = ValueRecord::time(secondsOfDay(now));
        else if (type == ValueType::Date)
          r = ValueRecord::date(now - secondsOfDay(now));
        else
          r = ValueRecord{type, now, 0.0, {}};
        break;
    }
    it.skip(1);
    return r;
  }
  switch (a1) {
    case 0x10:
    case 0x11: {
      std::int64_t since = 0;
      bool have = false;
      // The two readers start at different places: readObjectIndex expects the byte before the
      // parameter, so a1 is left for it, while readVariableParam needs a1 skipped first.
      if (a1 == 0x10) {
        const std::int32_t index = readObjectIndex(it);
        const ObjectRecord* o = it.tables.object(index);
        // An object without a change time gives no value, rather than a duration counted from 0.
        if (o && o->changeTimeVar) {
          since = o->changeTimeVar->value.number;
          have = true;
        }
      } else {
        it.skip(1);
        if (VariableRecord* v = readVariableParam(it)) {
          // The payload is taken as unsigned 32 bits, so a sign-extended number does not turn into
          // a negative start time.
          since = static_cast<std::uint32_t>(v->value.number);
          have = true;
        }
      }
      if (!have) {
        ok = false;
        return ValueRecord{};
      }
      return secondsAs(now - since, type, formatDurationText);
    }
    case 0x12: {
      it.skip(1);
      const bool paren = it.skipIf(bc::kOpenParen);
      std::int64_t span = 0;
      // An expression is evaluated as a time. A lone operand keeps its own type, because text has
      // to be parsed as a time and a real cut to whole seconds before either can serve as the
      // span.
      if (it.peek() == bc::kExprStart) {
        const ValueRecord v = evaluateExpression(it, ValueType::Time, ok);
        span = v.number;
      } else if (it.peek() == bc::kOperand) {
        bool got = false;
        const ValueRecord v = readOperandValue(it, ValueType::None, got);
        ok = got;
        if (v.type == ValueType::Text)
          span = parseTimeText(v.text.value_or(""), ':');
        else if (v.type == ValueType::Real)
          span = truncToInt64(v.real);
        else
          span = v.number;
      } else {
        ok = false;
      }
      if (paren) it.skipIf(bc::kCloseParen);
      if (!ok) return ValueRecord{};
      const std::int64_t x = it.randomInRange(0, span);
      // Rounded down to a multiple of five seconds: 3599 becomes 3595.
      return secondsAs(x - x % 5, type, formatTimeText);
    }
    case 0x13: {
      it.skip(1);
      const std::string dates =
          selectPublicHolidays(it.state.config.publicHolidays, it.state.clock.buildHolidayCalendar());
      // The clock must take in today's holidays and free days before it is asked for the weekday
      // bit, since that bit alone decides the result.
      it.state.clock.takeToday(dates, it.state.config.freeDays);
      ValueRecord b = ValueRecord::boolean(it.state.clock.todayWeekdayBit() == kSundayBit);
      if (type != ValueType::None && type != ValueType::Boolean) convertValue(type, b, nullptr);
      return b;
    }
    case 0x14: {
      const std::int32_t index = readObjectIndex(it);
      const ObjectRecord* o = it.tables.object(index);
      // An unknown object gives 0 as a regular value; ok stays true.
      return numberAs(o ? o->lastChangeSource : 0, type);
    }
    case 0x15: {
      it.skip(1);
      it.skipIf(bc::kOpenParen);
      const auto t = realParam(it);
      it.skipIf(bc::kComma);
      const auto rh = realParam(it);
      it.skipIf(bc::kCloseParen);
      if (!t || !rh) {
        ok = false;
        return ValueRecord{};
      }
      // Dew point by the Magnus formula: the vapour pressure from temperature and relative
      // humidity in percent, then solved back for the temperature. 20 degrees at 50 percent give a
      // pressure of about 11.66 and a result of about 9.2.
      const double e = *rh / 100.0 * 6.112 * std::exp(17.62 * *t / (243.12 + *t));
      const double x = std::log(e / 6.11);
      ValueRecord v = ValueRecord::realValue(235.0 * x / (17.1 - x));
      if (type != ValueType::None && type != ValueType::Real) convertValue(type, v, nullptr);
      return v;
    }
    case 0x20:
    case 0x21: {
      it.skip(1);
      // A written parameter has no meaning; it is stepped over as a whole so
      // that its value does not stand in for the sun time.
      if (it.skipIf(bc::kOpenParen)) {
        bool read = false;
        evaluateExpression(it, ValueType::Integer, read);
        if (!read || !it.skipIf(bc::kCloseParen)) {
          // Only running off the end of the code is a fault; an unreadable parameter elsewhere
          // just leaves the call without a value.
          if (it.atEnd()) it.markFault();
          ok = false;
          return ValueRecord{};
        }
      }
      // The last argument is the local midnight of today, which picks the day.
      const std::int64_t s = sunTimeOfDay(it, a1 == 0x20 ? kSunrise : kSunset, now - secondsOfDay(now));
      return secondsAs(s, type, formatTimeText);
    }
    case 0x51:
    case 0x54: {
      it.skip(1);
      it.skipIf(bc::kOpenParen);
      const auto a = readTextParam(it);
      std::optional<std::string> b;
      if (a1 == 0x51) {
        it.skipIf(bc::kComma);
        b = readTextParam(it);
      }
      it.skipIf(bc::kCloseParen);
      std::int64_t n = 0;
      // 0x54 gives the length, 0x51 the position counted from 1: "c" in "abc" is 3, and 0 means
      // not found. A missing text also gives 0, with ok still true.
      if (a1 == 0x54)
        n = a ? static_cast<std::int64_t>(a->size()) : 0;
      else if (a && b) {
        const auto at = a->find(*b);
        n = at == std::string::npos ? 0 : static_cast<std::int64_t>(at) + 1;
      }
      return numberAs(n, type);
    }
    case 0x39:
      // Unlike the default case this one consumes a1, so the evaluator cannot take it for a
      // function letter.
      it.skip(1);
      ok = false;
      return ValueRecord{};
    default:
      // Left on a1: a function letter for the evaluator. Without its
      // parameter list the byte names no function, unless it is a word the
      // compiler writes without one ($NOTUSED), which just gives no value.
      if (it.peekAt(it.pc() + 1) != bc::kOpenParen && !writtenWithoutList(it.peek())) it.markFault();
      ok = false;
      return ValueRecord{};
  }
}

// Consumes a1 at once, then each case reads its parameters before it tests them. A case that
// leaves out unset reports no value through ok.
ValueRecord textFunction(Interpreter& it, ValueType type, bool& ok) {
  const std::uint8_t a1 = it.take();
  ok = false;
  auto open = [&] { it.skipIf(bc::kOpenParen); };
  // Tells whether a comma was there, which is how the cases detect an optional last parameter.
  auto comma = [&] { return it.skipIf(bc::kComma); };
  auto close = [&] { it.skipIf(bc::kCloseParen); };
  std::optional<std::string> out;
  switch (a1) {
    case 0x02:
    case 0x03: {
      open();
      const auto t = readTextParam(it);
      comma();
      const auto n = numberParam(it);
      close();
      if (t && n) {
        // The count is held within the text: a negative one takes nothing, one beyond the length
        // takes it all. With "Heizung" and 3, 0x02 gives "Hei" and 0x03 gives "ung".
        const std::size_t k = static_cast<std::size_t>(std::clamp<std::int64_t>(*n, 0, t->size()));
        out = a1 == 0x02 ? t->substr(0, k) : t->substr(t->size() - k);
      }
      break;
    }
    case 0x04: {
      open();
      const auto t = readTextParam(it);
      comma();
      const auto p = numberParam(it);
      std::optional<std::int64_t> n;
      if (comma()) n = numberParam(it);
      close();
      if (t && p) {
        // Positions count from 1, and smaller ones act as 1: "abcdef" from 2 for 3 gives "bcd".
        // The length test below keeps substr from throwing on a start beyond the end.
        const std::int64_t from = std::max<std::int64_t>(*p, 1) - 1;
        if (n && *n <= 0)
          out = std::string();
        else if (from >= static_cast<std::int64_t>(t->size()))
          out = std::string();
        else
          out = n ? t->substr(from, *n) : t->substr(from);
      }
      break;
    }
    case 0x05: {
      open();
      const auto t = readTextParam(it);
      comma();
      const auto n = numberParam(it);
      std::optional<std::string> sep;
      if (comma()) sep = readTextParam(it);
      close();
      if (t && n) {
        // Only the first character of the separator counts; without one, fields are split at ";".
        const char s = sep && !sep->empty() ? (*sep)[0] : ';';
        std::string field;
        std::int64_t k = 1;
        bool found = false;
        // Runs one step past the last character so that the final field is closed without a
        // trailing separator. For field 2 of "a;b;c", k becomes 2 at the first ";" and the second
        // one stops the loop with "b".
        for (std::size_t i = 0; i <= t->size(); ++i) {
          if (i == t->size() || (*t)[i] == s) {
            if (k == *n) {
              found = true;
              break;
            }
            ++k;
            field.clear();
          } else {
            field += (*t)[i];
          }
        }
        // A field number outside the text gives an empty text, which is still a value.
        out = found && !t->empty() ? field : std::string();
      }
      break;
    }
    case 0x06: {
      open();
      const auto t = readTextParam(it);
      comma();
      const auto start = readTextParam(it);
      std::optional<std::string> stop;
      if (comma()) stop = readTextParam(it);
      close();
      if (t && start) {
        // A start mark that does not occur leaves the call without a value, while a missing stop
        // mark yields the rest of the text.
        const auto at = t->find(*start);
        if (at != std::string::npos) {
          const std::size_t from = at + start->size();
          std::size_t to = std::string::npos;
          // The search begins one character further on, so the result is never empty when a stop
          // mark is found: "a[]b]" between "[" and "]" gives "]b".
          if (stop && !stop->empty() && from + 1 <= t->size()) to = t->find(*stop, from + 1);
          out = to == std::string::npos ? t->substr(from) : t->substr(from, to - from);
        }
      }
      break;
    }
    case 0x07:
    case 0x08: {
      open();
      // Only a single operand is accepted here; anything else gives no value.
      if (it.peek() == bc::kOperand) {
        bool got = false;
        const ValueRecord v = readOperandValue(it, ValueType::Text, got);
        if (got && v.text) out = a1 == 0x07 ? platform::upperGerman(*v.text) : lowerWithUmlauts(*v.text);
      }
      close();
      break;
    }
    case 0x10: {
      open();
      const auto t = readTextParam(it);
      comma();
      const auto what = readTextParam(it);
      std::optional<std::string> with;
      if (comma()) with = readTextParam(it);
      close();
      if (t && what) {
        // An empty search text would match without ever advancing, so the loop must not see it.
        if (what->empty())
          out = *t;
        else {
          std::string r;
          std::size_t i = 0;
          for (;;) {
            const auto at = t->find(*what, i);
            if (at == std::string::npos) break;
            r.append(*t, i, at - i);
            r += with.value_or("");
            // Continues behind the match, so inserted text is not searched again and matches do
            // not overlap: "aaa" with "aa" replaced by "b" gives "ba". Without a replacement the
            // matches are removed.
            i = at + what->size();
          }
          r.append(*t, i);
          out = r;
        }
      }
      break;
    }
    case 0x20: {
      open();
      const auto n = numberParam(it);
      close();
      const auto results = it.state.mailResults();
      // Results are numbered 1 to 4; another number, or none, gives an empty text.
      out = n && *n >= 1 && *n <= 4 ? results[static_cast<std::size_t>(*n - 1)] : std::string();
      break;
    }
    case 0x22:
    case 0x23: {
      // Since a1 is already consumed, this uses the reader that starts on the parameter. An
      // unknown object gives no value.
      const std::int32_t index = readObjectParam(it);
      if (const ObjectRecord* o = it.tables.object(index))
        out = a1 == 0x22 ? it.objectName(o) : o->description.value_or("");
      break;
    }
    case 0x14:
      // No site address is kept: an empty text. Its parameter is stepped
      // over so that the statement goes on behind it.
      open();
      readTextParam(it);
      close();
      out = std::string();
      break;
    default:
      // An unknown function counts as an empty text, and nothing beyond a1 is consumed.
      out = std::string();
      break;
  }
  return textResult(std::move(out), type, ok);
}

// Answers false, with ok still true, for an unknown object, an unknown test or a missing file
// name; only a code fault makes it fail.
ValueRecord objectTest(Interpreter& it, ValueType type, bool& ok) {
  const std::uint8_t a1 = it.peek();
  bool result = false;
  ok = true;
  if (a1 == 0x05) {
    it.skip(1);
    it.skipIf(bc::kOpenParen);
    const auto name = readTextParam(it);
    it.skipIf(bc::kCloseParen);
    if (name) {
      // True when the file can be opened for reading. A name that confinedPath refuses simply
      // tests false, with no log entry made here.
      if (const auto path = confinedPath(it, *name)) result = std::ifstream(*path).good();
    }
  } else {
    // Starts on a1, the byte before the parameter, so nothing is skipped beforehand as in the file
    // test.
    const std::int32_t index = readObjectIndex(it);
    const ObjectRecord* o = it.tables.object(index);
    if (o) {
      switch (a1) {
        case 0x01:
          result = o->valueChanged != 0;
          break;
        case 0x02:
          result = o->active != 0;
          break;
        case 0x07:
          // An object without a device has no error bits and tests false; 0x07 looks at bit value
          // 4 and 0x08 at bit value 2.
          result = o->device && (o->device->errorFlags & 4);
          break;
        case 0x08:
          result = o->device && (o->device->errorFlags & 2);
          break;
        default:
          break;
      }
    }
  }
  // Tested last, so that a fault raised while the parameter was read overrides the result.
  if (it.codeFault) ok = false;
  ValueRecord b = ValueRecord::boolean(result);
  if (type != ValueType::None && type != ValueType::Boolean) convertValue(type, b, nullptr);
  return b;
}

}  // namespace engine::interp
