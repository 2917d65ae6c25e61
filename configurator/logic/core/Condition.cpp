/*
 * Turns a condition into a line such as wenn Lampe eingeschaltet dann, and reads such a line back.
 * The constructor collects the entries that can be compared, chooseEntry and chooseOp derive a
 * row's operators, values and value field from the choice, and ok writes the rows as text. Going
 * the other way, init splits the line and makes the same choices from its words, so both ways
 * share one set of rules. Rows are numbered 1 and 2 and refer to entries by position, so whatever
 * re-sorts the list has to correct those positions.
 */
#include "configurator/logic/core/Condition.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "configurator/logic/core/MakroWords.h"
#include "configurator/logic/core/ObjAction.h"
#include "configurator/model/StringList.h"
#include "configurator/model/TextHelpers.h"

namespace logic {

namespace {

const std::vector<std::string> kCompareOps = {"ist gleich", "ist ungleich", "groesser",
                                              "kleiner",    "<=",           ">="};
const std::string kSwitchDuration = "Schaltdauer";

bool startsWith(std::string_view t, std::string_view h) {
  return t.substr(0, h.size()) == h;
}

// Position of word (with its blanks) outside double quotes, from start.
std::size_t findOutsideQuotes(std::string_view text, std::string_view word, std::size_t start = 0) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && i >= start && text.substr(i, word.size()) == word) return i;
  }
  return std::string_view::npos;
}

std::size_t lastBlankOutsideQuotes(std::string_view text) {
  bool quoted = false;
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && text[i] == ' ') last = i;
  }
  return last;
}

std::string unquote(std::string_view t) {
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return std::string(t.substr(1, t.size() - 2));
  return std::string(t);
}

bool hasDotWord(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view rest = name.substr(dot + 1);
  return startsWith(rest, "Temperatur") || startsWith(rest, "Solltemperatur");
}

}  // namespace

// The remainders hold the fields to 2, 2 and 4 digits, so the cut positions fit: 5 March 2024
// gives 05.03.2024, or 05.03.24 with a two-digit year.
std::string DateText(const CivilDay& d, bool twoDigitYear) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day % 100, d.month % 100, d.year % 10000);
  std::string t = buf;
  if (twoDigitYear) t = t.substr(0, 6) + t.substr(8, 2);
  return t;
}

// Accepts two or four year digits, quoted or not, and writes d only on success. The extra %c makes
// trailing text fail, since sscanf then returns 4. A year of 24 becomes 2024.
bool ParseDateText(std::string_view text, CivilDay& d) {
  const std::string t = unquote(model::TrimBlanks(text));
  int day = 0, month = 0, year = 0;
  char tail = 0;
  if (std::sscanf(t.c_str(), "%2d.%2d.%4d%c", &day, &month, &year, &tail) != 3) return false;
  const std::size_t yearDigits = t.size() - t.rfind('.') - 1;
  if (yearDigits == 2)
    year += 2000;
  else if (yearDigits != 4)
    return false;
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  d = {year, month, day};
  return true;
}

// Looks for und through the whole text before it tries oder, so und wins even when oder stands
// earlier. The three results are left alone when neither is found.
bool SplitConnective(std::string_view text, std::string& before, std::string& connective,
                     std::string& after) {
  for (const char* word : {" und ", " oder "}) {
    const std::size_t at = findOutsideQuotes(text, word);
    if (at == std::string_view::npos) continue;
    const std::string_view w = word;
    before = std::string(text.substr(0, at));
    connective = std::string(w.substr(1, w.size() - 2));
    after = std::string(text.substr(at + w.size()));
    return true;
  }
  return false;
}

ConditionModel::ConditionModel(const model::Project& p, CivilDay today, Order order,
                               ConditionEntryCache* cache)
    : p_(p), order_(std::move(order)), today_(today) {
  if (!order_) order_ = model::UpperTextOrder;
  const auto offered = [](const model::TPSObj* o) {
    return o && o->ObjArt != 'B' && o->ObjTyp != "Makro" && (o->InternObj & 2) == 0 && o->Used;
  };
  static const char* const kWords[] = {"Uhrzeit", "Wochentag", "Schaltdauer", "Datum"};
  // The kept entries are compared with the project in place: on a match
  // nothing is copied but the sorted list.
  if (cache && !cache->collected.empty()) {
    const std::vector<ConditionEntry>& kept = cache->collected;
    std::size_t k = 1;
    bool same = kept[0].text.empty() && !kept[0].obj;
    for (auto e = p.ObjList.begin(); same && e != p.ObjList.end(); ++e) {
      const model::TPSObj* o = e->obj;
      if (!offered(o)) continue;
      // Pointer and name are both compared, so a renamed object, a new one, a missing one or a
      // changed sequence leads to a rebuild.
      same = k < kept.size() && kept[k].obj == o && kept[k].text == o->ObjNam;
      ++k;
    }
    for (const char* w : kWords) {
      same = same && k < kept.size() && !kept[k].obj && kept[k].text == w;
      ++k;
    }
    if (same && k == kept.size()) {
      // The order function is not run here, so models that share a cache must share one order too.
      entries_ = cache->sorted;
      for (TermRow& r : rows_) r.date = today;
      return;
    }
  }
  entries_.push_back({"", nullptr});
  for (const auto& e : p.ObjList)
    if (offered(e.obj)) entries_.push_back({e.obj->ObjNam, e.obj});
  for (const char* w : kWords) entries_.push_back({w, nullptr});
  if (cache) {
    cache->collected = entries_;
    sortEntries();
    cache->sorted = entries_;
  } else {
    sortEntries();
  }
  for (TermRow& r : rows_) r.date = today;
}

// Everything after the empty first entry, in the order's sequence.
void ConditionModel::sortEntries() {
  std::vector<std::string> texts;
  texts.reserve(entries_.size() - 1);
  for (std::size_t i = 1; i < entries_.size(); ++i) texts.push_back(entries_[i].text);
  // The order gives positions in texts, which lacks the empty first entry: its position 0 is
  // entries_[1]. Each position has to come exactly once, since the entries are moved out.
  const std::vector<std::size_t> order = order_(texts);
  std::vector<ConditionEntry> sorted;
  sorted.reserve(entries_.size());
  sorted.push_back(entries_[0]);
  for (std::size_t i : order) sorted.push_back(std::move(entries_[i + 1]));
  entries_ = std::move(sorted);
}

int ConditionModel::entryIndex(std::string_view text) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].text == text) return static_cast<int>(i);
  return -1;
}

// Sorting shifts positions, so the rows' choices are remembered by text and looked up again: a row
// at 5 moves to 6 when the new entry sorts before it. An existing text adds nothing, and the cache
// is left as it is.
int ConditionModel::addEntry(std::string text) {
  if (int i = entryIndex(text); i >= 0) return i;
  std::string chosen[2];
  for (int r = 0; r < 2; ++r)
    if (rows_[r].entry >= 0) chosen[r] = entries_[static_cast<std::size_t>(rows_[r].entry)].text;
  entries_.push_back({text, nullptr});
  sortEntries();
  for (int r = 0; r < 2; ++r)
    if (rows_[r].entry >= 0) rows_[r].entry = entryIndex(chosen[r]);
  return entryIndex(text);
}

// Resets row r for the new entry, keeping only its date. True means the bare Schaltdauer was
// picked and the caller should get a device for addSwitchDuration. An entry out of range becomes
// -1.
bool ConditionModel::chooseEntry(int r, int entry) {
  TermRow& row = this->row(r);
  const bool second = r == 2;
  row.entry = entry >= 0 && entry < static_cast<int>(entries_.size()) ? entry : -1;
  row.ops.clear();
  row.op = -1;
  row.shown = ValueEntry::None;
  row.valueEditable = false;
  row.values.clear();
  row.valueText.clear();
  row.clock.clear();
  row.obj = row.entry >= 0 ? entries_[static_cast<std::size_t>(row.entry)].obj : nullptr;
  row.opShown = row.entry > 0;
  const std::string text =
      row.entry >= 0 ? entries_[static_cast<std::size_t>(row.entry)].text : std::string();
  if (const model::TPSObj* o = row.obj) {
    const bool lockOrMotor = o->DevCode == 1300 || o->DevCode == 1190;
    if (o->ValCode <= 4 && o->maxVal < 3) {
      row.varIdx = kVarOnOff;
      row.ops = {"eingeschaltet", "ausgeschaltet", "ist gleich", "ist ungleich"};
    } else if ((o->ValCode == 5 || o->ValCode == 6) && (second || !lockOrMotor)) {
      row.varIdx = kVarOnOff;
      // The literal is split because a hex escape takes every hex digit after it, and the f's of
      // the word would be read into it. The blanks around both words go into the line; parseTerm
      // trims them to compare.
      row.ops = {
          " ge\xF6"
          "ffnet ",
          " geschlossen ", "ist gleich", "ist ungleich"};
    } else if (o->ValCode == 5 || o->ValCode == 6) {
      row.varIdx = kVarStatesFixed;
      row.ops = kCompareOps;
      row.shown = ValueEntry::List;
    } else if (o->ObjArt == 'U') {
      row.varIdx = kVarStatesTyped;
      row.ops = kCompareOps;
      row.shown = ValueEntry::List;
      row.valueEditable = true;
    } else {
      row.varIdx = kVarTyped;
      row.ops = kCompareOps;
      row.shown = ValueEntry::List;
      row.valueEditable = true;
    }
    if (row.varIdx != kVarTyped) fillValues(r);
    return false;
  }
  if (text == "Wochentag") {
    row.varIdx = kVarWeekday;
    row.ops = {"ist", "ist nicht"};
    row.values.assign(std::begin(WeekdayNames), std::end(WeekdayNames));
    row.shown = ValueEntry::List;
    return false;
  }
  row.varIdx = kVarNone;
  row.ops = kCompareOps;
  // A duration comparison needs its clock, also for a device's entry
  // chosen again: without it the line is one the compiler refuses.
  if (text == "Uhrzeit" || startsWith(text, kSwitchDuration)) row.shown = ValueEntry::Clock;
  if (text == "Datum") row.shown = ValueEntry::Date;
  return text == kSwitchDuration;
}

void ConditionModel::addSwitchDuration(int r, std::string_view device) {
  if (device.empty()) return;
  const int i = addEntry(kSwitchDuration + "(" + std::string(device) + ")");
  TermRow& row = this->row(r);
  row.entry = i;
  row.obj = nullptr;
  row.varIdx = kVarNone;
  row.ops = kCompareOps;
  row.opShown = true;
  row.shown = ValueEntry::Clock;
}

void ConditionModel::chooseOp(int r, int op) {
  TermRow& row = this->row(r);
  row.op = op >= 0 && op < static_cast<int>(row.ops.size()) ? op : -1;
  if (row.shown == ValueEntry::Clock || row.shown == ValueEntry::Date) return;
  row.shown = ValueEntry::None;
  // An on/off row needs a value only from position 2 on: eingeschaltet is complete in itself,
  // while ist gleich compares with another object.
  if (row.varIdx < -2 || (row.varIdx == kVarOnOff && row.op >= 2 && row.obj)) row.shown = ValueEntry::List;
}

// Needs row.obj and a valid entry. The second row takes other objects of the same ObjArt whatever
// their type, the first only those of the same ObjTyp.
void ConditionModel::fillValues(int r) {
  TermRow& row = this->row(r);
  const model::TPSObj& o = *row.obj;
  const std::string& name = entries_[static_cast<std::size_t>(row.entry)].text;
  const std::vector<std::string> states =
      o.ObjArt == 'U' ? QuotedStateNames(o.TypInfo) : std::vector<std::string>{};
  const bool thermostat = o.ObjTyp == "Raumthermostat";
  const std::size_t dot = name.find('.');
  // Room for the most that can be added: the states, one name without its variable, and one or two
  // values per object. This is needed, not just quick: the set further down holds views of these
  // strings, and moving the vector's storage could leave them dangling.
  row.values.reserve(row.values.size() + states.size() + 1 + (thermostat ? 2 : 1) * p_.ObjList.size());
  // The states first, each once (a short list, searched as it is).
  const std::size_t fromStates = row.values.size();
  for (const std::string& s : states)
    if (std::find(row.values.begin() + static_cast<std::ptrdiff_t>(fromStates), row.values.end(), s) ==
        row.values.end())
      row.values.push_back(s);
  if (!thermostat && (dot == std::string::npos || r == 1)) {
    // Object names are unique in a project (adding and renaming refuse a
    // taken name), and here every other object gives one value of the same
    // form, so no set is needed: only a state can have been listed before.
    const std::size_t statesEnd = row.values.size();
    for (const auto& e : p_.ObjList) {
      const model::TPSObj* other = e.obj;
      if (!other || !other->Used || other == &o || other->ObjNam == o.ObjNam) continue;
      const bool sameType = other->ObjTyp == o.ObjTyp;
      if (other->ObjArt != o.ObjArt || !(sameType || r == 2)) continue;
      // With Bad.Temperatur selected, another object Flur of the same type is listed as
      // Flur.Temperatur.
      std::string v = dot != std::string::npos && sameType ? other->ObjNam + name.substr(dot) : other->ObjNam;
      const auto listedEnd = row.values.begin() + static_cast<std::ptrdiff_t>(statesEnd);
      if (statesEnd > fromStates &&
          std::find(row.values.begin() + static_cast<std::ptrdiff_t>(fromStates), listedEnd, v) != listedEnd)
        continue;
      row.values.push_back(std::move(v));
    }
    return;
  }
  // Names with and without a variable (a thermostat's, the second row's)
  // can meet: every value goes through a set.
  std::unordered_set<std::string_view> seen;
  seen.reserve(row.values.capacity());
  for (std::size_t i = fromStates; i < row.values.size(); ++i) seen.insert(row.values[i]);
  auto add = [&](std::string_view v) {
    if (seen.count(v)) return;
    row.values.emplace_back(v);
    // The view has to point to the stored string, because v may belong to a temporary that ends
    // with the call.
    seen.insert(row.values.back());
  };
  if (thermostat && hasDotWord(name)) add(name.substr(0, name.find('.')));
  for (const auto& e : p_.ObjList) {
    const model::TPSObj* other = e.obj;
    if (!other || !other->Used || other == &o || other->ObjNam == o.ObjNam) continue;
    const bool sameType = other->ObjTyp == o.ObjTyp;
    if (other->ObjArt == o.ObjArt && (sameType || r == 2))
      add(dot != std::string::npos && sameType ? other->ObjNam + name.substr(dot) : other->ObjNam);
    if (thermostat && other->ObjTyp == "Raumthermostat" && hasDotWord(name)) add(other->ObjNam);
  }
}

// Goes on after a gap and only sets incomplete, which is not cleared here, so one flag serves both
// rows. Blanks in the name become underscores because parseTerm ends the name at the first blank.
std::string ConditionModel::buildTerm(int r, bool& incomplete) {
  TermRow& row = this->row(r);
  const std::string name =
      row.entry >= 0 ? entries_[static_cast<std::size_t>(row.entry)].text : std::string();
  if (name.empty()) incomplete = true;
  std::string t = model::BlanksToUnderscore(name);
  if (row.opShown) {
    if (row.op < 0)
      incomplete = true;
    else
      t += " " + row.ops[static_cast<std::size_t>(row.op)];
  }
  switch (row.shown) {
    case ValueEntry::Clock: {
      std::string c = row.clock;
      // A mask with nothing filled in, such as __:__, counts as empty.
      if (c.empty() ||
          std::all_of(c.begin(), c.end(), [](char ch) { return ch == ' ' || ch == ':' || ch == '_'; })) {
        incomplete = true;
        break;
      }
      if (startsWith(c, "SA"))
        c = "Sonnenaufgang";
      else if (startsWith(c, "SU"))
        c = "Sonnenuntergang";
      else
        c = "\"" + c + "\"";
      // The sun words have 13 and 15 letters, so the cut at 16 leaves them whole.
      t += " " + c.substr(0, 16);
      break;
    }
    case ValueEntry::Date:
      t += " \"" + DateText(row.date, r == 2) + "\"";
      break;
    case ValueEntry::List: {
      const std::string& v = row.valueText;
      if (v.empty()) {
        incomplete = true;
        break;
      }
      // A value from the list may hold quotes. In typed text a quote would mislead the search for
      // blanks and connectives when the line is read again, so it is refused, and so is //.
      const bool listed = std::find(row.values.begin(), row.values.end(), v) != row.values.end();
      if (!listed && (v.find('"') != std::string::npos || v.find("//") != std::string::npos)) {
        valueError_ = true;
        break;
      }
      if (row.varIdx == kVarWeekday)
        t += " \"" + v + "\"";
      else if ((row.varIdx == kVarStatesFixed && r != 2) || v.front() == '"')
        t += " " + v;
      else
        t += " " + model::BlanksToUnderscore(v);
      break;
    }
    case ValueEntry::None:
      break;
  }
  return t;
}

// Gives the whole line, or an empty text with one of two marks: a refused value sets valueError_,
// a gap sets noExit_. The value error is tested first and hides a gap.
std::string ConditionModel::ok() {
  noExit_ = false;
  valueError_ = false;
  bool incomplete = false;
  std::string line = "wenn " + buildTerm(1, incomplete);
  const TermRow& second = row(2);
  if (!connective.empty()) {
    line += " " + connective + " " + buildTerm(2, incomplete);
  } else if (second.entry > 0 || second.op >= 0 || !second.valueText.empty()) {
    // Without a connective the second row is not written, so anything chosen there counts as
    // unfinished rather than being dropped silently.
    incomplete = true;
  }
  if (valueError_) return {};
  if (incomplete) {
    noExit_ = true;
    return {};
  }
  return line + " dann";
}

// Takes the name up to the first blank, the value after the last blank outside quotes, and the
// operator between them. The line wenn Datum ist gleich "05.03.2024" dann gives Datum, ist gleich
// and the quoted date.
void ConditionModel::parseTerm(int r, std::string_view termLine) {
  std::string t(termLine);
  const std::size_t w = t.find("wenn");
  if (w == std::string::npos) return;
  t = t.substr(w + 4);
  const std::size_t d = t.rfind("dann");
  if (d != std::string::npos) t = t.substr(0, d);
  t = model::TrimBlanks(t);
  const std::size_t blank = t.find(' ');
  const std::string name = model::TrimLeadingBlanks(t.substr(0, blank));
  std::string op, value;
  if (blank != std::string::npos) {
    const std::string rest = t.substr(blank);
    const std::size_t last = lastBlankOutsideQuotes(rest);
    value = rest.substr(last + 1);
    op = model::TrimBlanks(rest.substr(0, last));
  }
  if (op == "im") {
    value = "im " + value;
    op.clear();
  } else if (op.empty()) {
    // A single word after the name, as in Lampe eingeschaltet, lands in value first; it is the
    // operator and is moved there.
    op = value;
    value.clear();
  }
  // Device entries are not collected from the project, so this one is added first; otherwise
  // entryIndex could give -1 and the term would be dropped.
  if (startsWith(name, kSwitchDuration) && name != kSwitchDuration) addEntry(name);
  const int entry = entryIndex(name);
  if (entry < 0) return;
  chooseEntry(r, entry);
  TermRow& row = this->row(r);
  if (startsWith(name, kSwitchDuration)) {
    row.shown = ValueEntry::Clock;
    row.opShown = true;
  }
  int opIndex = -1;
  for (std::size_t i = 0; i < row.ops.size(); ++i)
    if (model::TrimBlanks(row.ops[i]) == op) opIndex = static_cast<int>(i);
  // This also settles which value field is shown, which the switch below depends on.
  chooseOp(r, opIndex);
  if (value.empty()) return;
  switch (row.shown) {
    case ValueEntry::Clock:
      if (value == "Sonnenaufgang")
        row.clock = "SA";
      else if (value == "Sonnenuntergang")
        row.clock = "SU";
      else
        row.clock = unquote(value);
      break;
    case ValueEntry::Date:
      // A text that cannot be read leaves the date as it was, which is today in a new model.
      ParseDateText(value, row.date);
      break;
    case ValueEntry::List:
      row.valueText = row.varIdx == kVarWeekday ? unquote(value) : value;
      break;
    case ValueEntry::None:
      break;
  }
}

void ConditionModel::init(std::string_view condition) {
  if (condition.empty()) return;
  std::string first(condition), conn, second;
  std::string before, after;
  if (SplitConnective(condition, before, conn, after)) {
    // Both halves become full lines: wenn A eingeschaltet und B ausgeschaltet dann gives wenn A
    // eingeschaltet dann and wenn B ausgeschaltet dann. Without its wenn, parseTerm would return
    // at once.
    second = "wenn " + after;
    first = before + " dann";
    connective = conn;
  }
  parseTerm(1, first);
  if (!second.empty()) parseTerm(2, second);
}

}  // namespace logic
