/*
 * Keeps variable values across restarts as a text file beside the program: a line with the local
 * time, then one name=value line per saved variable. Loading checks the whole file first and then
 * feeds each line to assignValueLine, which stores through setObjectValue like other value
 * changes. The same text form of a value, from displayOf, also fills the placeholders in
 * expandPlaceholders.
 */
#include "engine/core/interp/SavedValues.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/FileReplace.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/interp/ValueChange.h"
#include "format/DeviceCodes.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"

namespace devcode = format::devcode;

namespace engine::interp {

namespace {

constexpr char kMsgReadError[] = "Error reading %s";
constexpr char kNullText[] = "(null)";
constexpr char kMsgRefused[] = ": incomplete, no value taken";

std::string trimmed(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return std::string(s.substr(a, b - a));
}

// Variables without an owner are left out, as are those using the owner's type info when the owner
// is a button or of kind B or M.
bool isSaved(const Interpreter& it, const VariableRecord& v) {
  if (!v.owner) return false;
  const ObjectRecord& o = *v.owner;
  if (v.usesOwnerTypeInfo && (o.devCode == devcode::kButton || o.kind == 'B' || o.kind == 'M')) return false;
  (void)it;
  return true;
}

std::optional<std::string> displayOf(const Interpreter& it, const VariableRecord& v) {
  // A text value without text is kept apart from an empty one: saveValues writes it as "(null)",
  // and assignValueLine passes over that mark when loading.
  if (v.value.type == ValueType::Text && !v.value.text) return std::nullopt;
  return getValueAs(it.holderOf(v), ValueType::Text, it.decimalPoint()).text;
}

// "%s" in the message replaced by the text.
std::string withText(std::string_view message, std::string_view text) {
  std::string out(message);
  const std::size_t at = out.find("%s");
  // Only the first "%s" is replaced; a message without one comes back unchanged.
  if (at != std::string::npos) out.replace(at, 2, text);
  return out;
}

}  // namespace

std::string savedValuesFileName(const std::string& programFile) {
  // The last three characters give way to the marks, so "house.prg" becomes "house.###". A name of
  // three characters or fewer becomes just "###".
  const std::size_t keep = programFile.size() > 3 ? programFile.size() - 3 : 0;
  return programFile.substr(0, keep) + "###";
}

bool saveValues(Interpreter& it) {
  std::string out = std::to_string(it.localNow()) + "\n";
  for (const auto& slot : it.tables.variables) {
    if (!slot || !isSaved(it, *slot)) continue;
    const auto text = displayOf(it, *slot);
    out += slot->name + "=" + (text ? *text : std::string(kNullText)) + "\n";
  }
  return replaceFileContents(savedValuesFileName(it.state.programFileName), out);
}

int loadSavedValues(Interpreter& it) {
  const std::string path = savedValuesFileName(it.state.programFileName);
  std::string bytes;
  std::string error;
  const platform::ReadStatus read = platform::readWholeFile(path, bytes, &error);
  if (read == platform::ReadStatus::Missing) return kSavedValuesNotOpened;
  // Every line of a saved file ends in a line feed: a file that cannot be
  // read whole or whose last line is cut off is refused before any value
  // is taken, so the values stay as they are.
  if (read == platform::ReadStatus::Failed || bytes.empty() || bytes.back() != '\n') {
    it.state.log.writeLog(1, withText(kMsgReadError, path), kMsgRefused, true);
    return kSavedValuesUnreadable;
  }
  std::size_t at = bytes.find('\n');
  // The first line is the time of saving; text that is no number reads as 0.
  const std::int64_t saved = std::strtoll(bytes.substr(0, at).c_str(), nullptr, 10);
  const std::int64_t now = it.localNow();
  // The increment steps over the line feed that ended the previous line. As the last byte is known
  // to be a line feed, the search below finds an end for each line and the length cannot go wrong.
  while (++at < bytes.size()) {
    const std::size_t end = bytes.find('\n', at);
    std::string_view line(bytes.data() + at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    assignValueLine(it, line, kSourceSilent, 99);
    at = end;
  }
  // The age of the saved values, in the unit of localNow.
  return static_cast<int>(now - saved);
}

int assignValueLine(Interpreter& it, std::string_view line, int source, int origin) {
  // Splits at the first equals sign, so the value may contain more of them. A line without a name
  // or without a value returns 0 and changes nothing.
  const std::size_t e = line.find('=');
  if (e == std::string_view::npos || e == 0) return 0;
  std::string value(line.substr(e + 1));
  if (value.empty() || value == kNullText) return 0;
  // A leading quote takes the last character away with it, so 'abc' gives abc with its inner
  // blanks kept; other values are trimmed. Values of one or two characters are taken unchanged.
  if (value.size() > 2) {
    if (value.front() == '"' || value.front() == '\'')
      value = value.substr(1, value.size() - 2);
    else
      value = trimmed(value);
  }
  const std::string name = trimmed(platform::upperGerman(line.substr(0, e)));
  const std::size_t dot = line.find('.');
  VariableRecord* holder = nullptr;
  // Only a dot in the name part counts. "ROOM.X=1" is searched among the variables by its full
  // name, while "ROOM=21.5" has its dot behind the equals sign and goes to the value variable of
  // object ROOM.
  if (dot != std::string_view::npos && dot > 0 && dot < e) {
    for (const auto& v : it.tables.variables)
      if (v && v->name == name) {
        holder = v.get();
        break;
      }
  } else if (ObjectRecord* o = it.tables.object(it.tables.findObject(name))) {
    holder = o->valueVar;
  }
  // An unknown name stores nothing, yet the result is still 1: it tells that the line was well
  // formed, not that a value was set.
  if (holder) setObjectValue(it, *holder, ValueRecord::textValue(std::move(value)), source, false, origin);
  return 1;
}

// Replaces each %<NAME> by the display text of that object's value: with ROOM at 21.5, "T: %<ROOM>
// C" becomes "T: 21.5 C". An unknown object leaves nothing in its place.
void expandPlaceholders(Interpreter& it, ValueRecord& value) {
  if (value.type != ValueType::Text || !value.text) return;
  std::string text = *value.text;
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find("%<", from);
    if (open == std::string::npos) break;
    const std::size_t close = text.find('>', open + 2);
    // An unclosed or empty placeholder ends the whole expansion, so later ones stay as they are.
    if (close == std::string::npos || close == open + 2) break;
    const std::string name = platform::upperGerman(text.substr(open + 2, close - open - 2));
    std::string shown;
    if (const ObjectRecord* o = it.tables.object(it.tables.findObject(name)); o && o->valueVar)
      shown = displayOf(it, *o->valueVar).value_or(std::string());
    text.replace(open, close + 1 - open, shown);
    // Goes on behind the inserted text. A value that itself contains "%<" is not expanded again,
    // which also keeps an object whose text names itself from looping forever.
    from = open + shown.size();
  }
  value.text = std::move(text);
}

}  // namespace engine::interp
