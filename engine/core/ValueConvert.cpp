/*
 * Moves value records between types in three ways. convertValue changes a record in place and
 * reports success, getValueAs builds a fresh record and leaves the holder alone, and
 * setValueFromText parses into a record whose type stays fixed. Each has its own conversion table,
 * and the tables differ in places, so a change to one does not carry over to the others. Non-text
 * values become text through displayText, except that getValueAs formats reals itself for the
 * decimal comma.
 */
#include "engine/core/ValueConvert.h"

#include "engine/core/ItemList.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformPieces.h"
#include "engine/core/ValueText.h"

namespace engine {
namespace {

// Cuts off the time of day: 90061, one day and 1:01:01, gives 86400.
std::int64_t midnightOf(std::int64_t seconds) {
  return floorDays(seconds) * 86400;
}

}  // namespace

// Null comes back for a None value, for a text record without text and for a list index with no
// entry.
std::optional<std::string> displayText(const ValueRecord& v, const ValueHolder* holder, int realDecimals) {
  switch (v.type) {
    case ValueType::Boolean:
      return std::string(v.number ? "WAHR" : "FALSCH");
    case ValueType::List:
      if (!holder) return std::to_string(v.number);
      return listItemText(v.number, *holder);
    case ValueType::Integer:
      return std::to_string(v.number);
    case ValueType::Real:
      return realToText(v.real, realDecimals);
    case ValueType::Text:
      return v.text;
    case ValueType::Time:
      return formatTimeText(v.number);
    case ValueType::Date:
      return formatDateText(v.number);
    case ValueType::DateTime:
      return formatTimestamp(v.number, ' ');
    case ValueType::None:
      break;
  }
  return std::nullopt;
}

ValueRecord makeValueText(const ValueHolder& holder, int listMode, bool withText) {
  ValueRecord r = holder.value;
  // With withText false the copy keeps whatever text the record already had.
  if (!withText || r.type == ValueType::Text) return r;
  // Without a holder, displayText writes a list value as its index.
  const bool asNumber = r.type == ValueType::List && listMode == kListAsNumbers;
  r.text = displayText(r, asNumber ? nullptr : &holder, holder.ownerDecimals.value_or(2));
  return r;
}

int convertValue(ValueType target, ValueRecord& v, const ValueHolder* holder) {
  // Kept because v.type is overwritten before the conversion starts, which is how a failure also
  // leaves the target type behind.
  const ValueType from = v.type;
  if (from == target) return 1;
  v.type = target;
  if (target == ValueType::None) return 1;
  // Nothing can be derived from a None value, so the numbers are zeroed and the conversion counts
  // as failed.
  if (from == ValueType::None) {
    v.number = 0;
    v.real = 0.0;
    return 0;
  }
  // A text source: parse, and drop the text when that succeeds.
  if (from == ValueType::Text) {
    // A view into v.text, so the text may be reset only after parsing is done.
    const std::string_view t = v.text ? std::string_view(*v.text) : std::string_view();
    bool ok = v.text.has_value();
    switch (target) {
      case ValueType::Boolean:
        // Just the exact word counts as true; any other text, or none, is false and still a
        // success.
        v.number = v.text && *v.text == "WAHR";
        ok = true;
        break;
      case ValueType::List: {
        if (!v.text || !holder) return 0;
        const ValueRecord r = listIndexFromText(t, *holder);
        if (r.type == ValueType::None) return 0;
        v.number = r.number;
        break;
      }
      case ValueType::Integer: {
        const std::int32_t n = leadingInt32Checked(t, ok);
        v.number = n;
        break;
      }
      case ValueType::Real: {
        bool parsed = false;
        v.real = ok ? textToReal(t, parsed) : 0.0;
        ok = ok && parsed;
        break;
      }
      case ValueType::Time:
        // The time and date parsers report no error, so unreadable text becomes whatever they
        // return, and these conversions fail only when there was no text.
        v.number = parseTimeText(t, ' ');
        break;
      case ValueType::Date:
        v.number = parseDateText(t, ' ');
        break;
      case ValueType::DateTime:
        v.number = parseDateTimeText(t, ' ');
        break;
      default:
        break;
    }
    // On failure the text stays in the record, and an integer or real target is left at zero.
    if (!ok) {
      if (target == ValueType::Integer || target == ValueType::Real) v.number = 0;
      return 0;
    }
    v.text.reset();
    return 1;
  }
  const std::int64_t n = v.number;
  const double d = v.real;
  const bool isTimeLike = from == ValueType::Time || from == ValueType::Date || from == ValueType::DateTime;
  switch (target) {
    case ValueType::Boolean:
      // The fraction is cut first, so 0.5 becomes false here, while getValueAs takes any nonzero
      // real as true.
      if (from == ValueType::Real)
        v.number = truncToInt64(d) != 0;
      else if (isTimeLike)
        v.number = 0;
      else
        v.number = n != 0;
      return 1;
    case ValueType::List:
    case ValueType::Integer:
      if (from == ValueType::Real) v.number = truncToInt32(d);
      return 1;
    case ValueType::Real:
      // A time counts as seconds of the day, a date as days: 129600 becomes 1.5.
      if (from == ValueType::Time)
        v.real = static_cast<double>(secondsOfDay(n));
      else if (from == ValueType::Date || from == ValueType::DateTime)
        v.real = n / 86400.0;
      else
        v.real = static_cast<double>(n);
      return 1;
    case ValueType::Text: {
      // v already carries the target type, so displayText gets a copy with the old one.
      ValueRecord src = v;
      src.type = from;
      std::optional<std::string> t = displayText(src, holder, 2);
      if (!t) return 0;
      v.text = std::move(t);
      return 1;
    }
    case ValueType::Time:
      if (from == ValueType::Boolean)
        v.number = 0;
      else if (from == ValueType::Real)
        v.number = truncToInt64(d) * 86400;
      else if (from == ValueType::Date || from == ValueType::DateTime)
        v.number = secondsOfDay(n);
      return 1;
    case ValueType::Date:
      if (from == ValueType::Boolean || from == ValueType::List)
        v.number = 0;
      else if (from == ValueType::Real)
        v.number = truncToInt64(d);
      else if (from == ValueType::Time || from == ValueType::DateTime)
        v.number = midnightOf(n);
      return 1;
    case ValueType::DateTime:
      if (from == ValueType::Boolean || from == ValueType::List)
        v.number = 0;
      else if (from == ValueType::Real)
        v.number = truncToInt64(d);
      return 1;
    default:
      return 1;
  }
}

ValueRecord getValueAs(const ValueHolder& holder, ValueType requested, bool decimalPoint) {
  const ValueRecord& v = holder.value;
  if (requested == ValueType::None) requested = v.type;
  // Starts at zero, so a branch that sets nothing, such as Boolean from a time, yields zero.
  ValueRecord r;
  r.type = requested;
  const ValueType from = v.type;
  const std::int64_t n = v.number;
  const double d = v.real;
  const bool isTimeLike = from == ValueType::Time || from == ValueType::Date || from == ValueType::DateTime;
  const bool isText = from == ValueType::Text;
  const std::string_view t = v.text ? std::string_view(*v.text) : std::string_view();
  // Filled by the number parsers but not passed on: unreadable text gives 0.
  bool ok = false;
  if (from == ValueType::None) return r;
  switch (requested) {
    case ValueType::None:
      break;
    case ValueType::Boolean:
      if (isText)
        r.number = v.text.has_value();
      else if (from == ValueType::Real)
        r.number = d != 0.0;
      else if (!isTimeLike)
        r.number = n != 0;
      break;
    case ValueType::List:
      if (isText) {
        const ValueRecord idx = listIndexFromText(t, holder);
        // The one case where the result lacks the requested type: an unmatched text comes back as
        // Text, so callers must look at the type.
        if (idx.type == ValueType::None) return ValueRecord::textValue(std::string(t));
        r.number = idx.number;
      } else if (from == ValueType::Real) {
        r.number = truncToInt32(d);
      } else if (!isTimeLike) {
        r.number = n;
      }
      break;
    case ValueType::Integer:
      if (isText)
        r.number = leadingInt32Checked(t, ok);
      else if (from == ValueType::Real)
        r.number = truncToInt32(d);
      else
        r.number = n;
      break;
    case ValueType::Real:
      if (isText)
        r.real = textToReal(t, ok);
      else if (from == ValueType::Real)
        r.real = d;
      else if (from == ValueType::Time)
        r.real = static_cast<double>(secondsOfDay(n));
      else if (from == ValueType::Date || from == ValueType::DateTime)
        r.real = n / 86400.0;
      else
        r.real = static_cast<double>(n);
      break;
    case ValueType::Text:
      if (isText) {
        r.text = std::string(t);
      } else if (from == ValueType::Real) {
        // 2.5 with two decimals becomes "2,50", or "2.50" with decimalPoint.
        std::string s = realToText(d, holder.decimals);
        if (!decimalPoint)
          for (char& c : s)
            if (c == '.') c = ',';
        r.text = std::move(s);
      } else {
        // r.text stays null when the list has no such entry.
        r.text = displayText(v, &holder, holder.decimals);
      }
      break;
    case ValueType::Time:
      if (isText)
        r.number = parseTimeText(t, ' ');
      else if (from == ValueType::Real)
        r.number = truncToInt64(d);
      else if (from == ValueType::Integer || from == ValueType::Time)
        r.number = n;
      else if (from == ValueType::Date || from == ValueType::DateTime)
        r.number = secondsOfDay(n);
      break;
    // Plain numbers count days here, matching the Real case above: 2 gives 172800, and the date
    // 172800 as Real gives 2.
    case ValueType::Date:
      if (isText)
        r.number = parseDateText(t, ' ');
      else if (from == ValueType::Integer)
        r.number = n * 86400;
      else if (from == ValueType::Real)
        r.number = truncToInt64(d) * 86400;
      else if (from == ValueType::Date)
        r.number = n;
      else if (isTimeLike)
        r.number = midnightOf(n);
      break;
    case ValueType::DateTime:
      if (isText)
        r.number = parseDateTimeText(t, ' ');
      else if (from == ValueType::Real)
        r.number = truncToInt64(d);
      else if (from != ValueType::Boolean && from != ValueType::List)
        r.number = n;
      break;
  }
  return r;
}

// Writes just the field that belongs to the type; unreadable numbers store 0, and a None value
// stays unchanged.
void setValueFromText(ValueRecord& v, std::string_view text) {
  bool ok = false;
  switch (v.type) {
    case ValueType::Boolean:
      v.number = text == "WAHR";
      break;
    // There is no holder to look an entry up in, so a list text is read as an index number.
    case ValueType::List:
    case ValueType::Integer:
      v.number = leadingInt32Checked(text, ok);
      break;
    case ValueType::Real:
      v.real = textToReal(text, ok);
      break;
    case ValueType::Text:
      v.text = std::string(text);
      break;
    case ValueType::Time:
      // The colon is fixed here, so "12.30" is 12 seconds, where a blank separator would make it
      // 12 hours 30 minutes.
      v.number = parseTimeText(text, ':');
      break;
    case ValueType::Date:
      v.number = parseDateText(text, ' ');
      break;
    case ValueType::DateTime:
      v.number = parseDateTimeText(text, ' ');
      break;
    case ValueType::None:
      break;
  }
}

}  // namespace engine
