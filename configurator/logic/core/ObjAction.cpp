/*
 * Works out what can be done with an object, holds the user's choice and turns it into a statement
 * line, or reads such a line back into the choice. SetupForObject picks a panel and its entries
 * from the object's codes, and ObjActionModel keeps that setup for its lifetime. Choosing an
 * action resets the value and may open a duration or a value list; ok() then joins name, action
 * and value. init() takes apart what ok() writes, so a change to the blanks, quotes or separators
 * in one must be matched in the other.
 */
#include "configurator/logic/core/ObjAction.h"

#include <cmath>

#include "configurator/logic/core/Durations.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/logic/core/SimpleStatements.h"
#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"

namespace logic {

namespace {

// Separates the lines of a text inside one statement: ok() joins with it and init() splits at it.
constexpr char kLineSep = 7;

bool isSwitchType(std::string_view t) {
  return t == "Licht" || t == "Schalter" || t == "EAGeraet";
}

// The list index equals the number. maxVal is rounded, so 99.6 gives "0" to "100"; a negative
// maximum gives an empty list, and 10000 is the highest entry.
std::vector<std::string> countTo(double maxVal) {
  std::vector<std::string> v;
  const long top = std::lround(maxVal);
  for (long i = 0; i <= top && i <= 10000; ++i) v.push_back(std::to_string(i));
  return v;
}

bool isWholeNumber(std::string_view t) {
  if (t.empty()) return false;
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

int indexOf(const std::vector<std::string>& list, std::string_view text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Stops at the first number without an entry, so names after a gap in the numbering are not
// returned.
std::vector<std::string> QuotedStateNames(std::string_view typInfo) {
  std::vector<std::string> names;
  for (int n = 1;; ++n) {
    const std::string key = std::to_string(n) + "Z:";
    if (typInfo.find(key) == std::string_view::npos) break;
    names.push_back("\"" + model::GetKeyValue(key, typInfo) + "\"");
  }
  return names;
}

// Counts in whole tenths, so no rounding error builds up: 65 becomes "6,5". The comma is the
// decimal sign statements use.
std::vector<std::string> ThermostatValues() {
  std::vector<std::string> v;
  for (int tenths = 60; tenths <= 300; tenths += 5)
    v.push_back(std::to_string(tenths / 10) + "," + std::to_string(tenths % 10));
  return v;
}

// The first matching branch wins, so the switch types must be tested before the general case for
// codes 0 and 2.
ActionSetup SetupForObject(int valCode, int devCode, char kind, std::string_view objTyp, double maxVal,
                           const std::vector<std::string>& states) {
  const int code = kind == 'S' ? 9000 : valCode;
  ActionSetup s;
  // varIdx is the index of the first action that needs a value; ok() refuses such an action
  // without one. With four switch actions and 3, just " gleich wie " needs a value; a varIdx equal
  // to the list size means none does.
  auto actions = [&](std::vector<std::string> a, int varIdx) {
    s.panel = ActionPanel::Actions;
    s.actions = std::move(a);
    s.AktVarIdx = varIdx;
    s.StartFocus = 1;
  };
  auto setting = [&](std::vector<std::string> values, int varIdx, int focus, bool given) {
    s.panel = ActionPanel::Setting;
    s.values = std::move(values);
    s.AktVarIdx = varIdx;
    s.StartFocus = focus;
    s.settingShowsGivenName = given;
  };
  if ((code == 0 || code == 2) && isSwitchType(objTyp)) {
    actions({" einschalten", " ausschalten", " umschalten", " gleich wie "}, 3);
  } else if (code == 0 || code == 2 || code == 3) {
    setting(states, 1, 0, false);
  } else if (code == 5) {
    if (devCode == 1190)
      actions({" entriegeln", " verriegeln",
               " T\xFCr\xF6"
               "ffnen"},
              3);
    else
      actions({}, 0);
  } else if (code == 6) {
    std::vector<std::string> a = {" schliessen",
                                  " \xF6"
                                  "ffnen"};
    // Goes in at index 2, ahead of " gleich wie ", so the limit of 2 below covers both actions
    // that need a value.
    if (devCode == 1300) a.push_back(" fahren auf");
    a.push_back(" gleich wie ");
    actions(std::move(a), 2);
  } else if (code == 9) {
    actions({" einschalten", " ausschalten"}, 2);
  } else if (code == 32) {
    if (devCode == 1301 || devCode == 1302)
      setting(countTo(maxVal), 2, 4, true);
    else
      actions({}, 2);
  } else if (code == 40 || (code >= 40000 && code <= 41000)) {
    setting(countTo(maxVal), 0, 4, true);
  } else if (code == 711) {
    setting({"Meldung 1", "Meldung 2", "Meldung 3"}, 3, 4, true);
  } else if (code == 1090 || code == 9000) {
    s.panel = ActionPanel::Text;
    s.AktVarIdx = 1;
    s.StartFocus = 3;
  } else if (code >= 10000 && code <= 10020) {
    setting(ThermostatValues(), 0, 4, true);
  } else {
    actions({}, 0);
  }
  // A number object with nothing to offer (no actions, no values, as a
  // thermostat made by hand without its value code) takes a typed value.
  const bool nothingOffered = (s.panel == ActionPanel::Actions && s.actions.empty()) ||
                              (s.panel == ActionPanel::Setting && s.values.empty());
  // Has to follow the whole chain, because it looks at what the chosen branch left empty. It
  // replaces the panel, so a number object never ends up with an empty one.
  if (kind == 'N' && nothingOffered) {
    setting({}, 0, 4, true);
    s.freeValue = true;
  }
  return s;
}

// Digits are required before the comma and, if there is one, after it: "12,5" and "-3" pass, while
// "12,", ",5", "12.5" and "-" fail.
bool IsStatementNumber(std::string_view t) {
  std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  const std::size_t from = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i == from) return false;
  if (i < t.size() && t[i] == ',') {
    const std::size_t decimals = ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == decimals) return false;
  }
  return i == t.size();
}

// Project and object are held by reference and must outlive the model. code_ follows the same 'S'
// rule as SetupForObject, so isText() agrees with the panel chosen there.
ObjActionModel::ObjActionModel(const model::Project& p, const model::TPSObj& obj, std::string givenName)
    : p_(p), obj_(obj), given_(std::move(givenName)) {
  code_ = obj.ObjArt == 'S' ? 9000 : obj.ValCode;
  setup_ = SetupForObject(obj.ValCode, obj.DevCode, obj.ObjArt, obj.ObjTyp, obj.maxVal,
                          QuotedStateNames(obj.TypInfo));
  ObjNamLb_ = obj.ObjNam;
  startFocus_ = setup_.StartFocus;
  if (setup_.panel == ActionPanel::Setting) {
    ObjZNamLb_ = setup_.settingShowsGivenName ? given_ : obj.ObjNam;
    AktionLb_ = " setzen auf";
    // 7 marks the panel of quoted state names; init() relies on it to look for a quoted value.
    if (!setup_.settingShowsGivenName) AktNewVal_ = 7;
  } else if (setup_.panel == ActionPanel::Text) {
    AktionLb_ = " setzen auf";
  }
}

// Leaves duration_ alone, so a clock entered earlier is still there when switching on is chosen
// again.
void ObjActionModel::resetValue() {
  durationShown_ = false;
  valuesShown_ = false;
  values_.clear();
  valueIndex_ = -1;
  valueText_.clear();
  NewValLb_.clear();
}

// An index outside the list means no action. The reset comes before the branches below, which fill
// the value fields afresh for the new action.
void ObjActionModel::chooseAction(int index) {
  actionIndex_ = index >= 0 && index < static_cast<int>(setup_.actions.size()) ? index : -1;
  AktionLb_ = actionIndex_ >= 0 ? setup_.actions[static_cast<std::size_t>(actionIndex_)] : std::string();
  resetValue();
  if (obj_.ObjArt != 'U' || obj_.ValCode >= 10) return;
  if (AktionLb_ == " einschalten") {
    durationShown_ = true;
    NewValLb_ = "f\xFCr";
  } else if (AktionLb_ == " gleich wie ") {
    for (const auto& e : p_.ObjList) {
      const model::TPSObj* o = e.obj;
      // Offers other objects of the same kind that are in use; the object itself and those with
      // bit 2 of InternObj set are left out.
      if (o && o != &obj_ && o->Used && o->ObjArt == 'U' && o->ValCode < 10 && (o->InternObj & 2) == 0)
        values_.push_back(o->ObjNam);
    }
    valuesShown_ = true;
    AktNewVal_ = 1;
  } else if (AktionLb_ == " fahren auf" && obj_.DevCode == 1300) {
    values_ = QuotedStateNames(obj_.TypInfo);
    valuesShown_ = true;
    AktNewVal_ = 2;
  }
}

void ObjActionModel::chooseValue(int index) {
  valueIndex_ = index >= 0 && index < static_cast<int>(values_.size()) ? index : -1;
  valueText_ = valueIndex_ >= 0 ? values_[static_cast<std::size_t>(valueIndex_)] : std::string();
  NewValLb_ = valueText_;
}

// Turns the clock into the value label. AktNewVal_ becomes 0 so that ok() writes the label as it
// stands, without replacing its blanks by "_".
void ObjActionModel::leaveDuration() {
  const std::string d = DurationWords(duration_);
  if (d.empty()) {
    // A cleared field takes back the duration an old statement brought.
    if (NewValLb_.rfind("f\xFCr ", 0) == 0) NewValLb_ = "f\xFCr";
    return;
  }
  NewValLb_ = "f\xFCr " + d;
  AktNewVal_ = 0;
}

// Tries the forms in turn: number objects, quoted state names, statements with one of the known
// action words, and last a plain split at blanks. An empty statement leaves the constructor's
// state.
void ObjActionModel::init(std::string_view old) {
  if (old.empty()) return;
  const std::string text(old);
  if (obj_.ObjArt == 'N') {
    const std::size_t at = text.find(" setzen auf");
    if (at == std::string::npos) return;
    std::string value;
    if (obj_.HdwKind == 1200) {
      // " setzen auf" has 11 characters and a blank follows, hence 12: in "Temp setzen auf 21,5"
      // it is found at 4 and the value starts at 16.
      value = text.size() > at + 12 ? text.substr(at + 12) : std::string();
      const std::size_t speed = value.find("Geschwindigkeit");
      // Cuts off the speed part together with the one character before it; at position 0 there is
      // no value to keep.
      value = speed != std::string::npos ? value.substr(0, speed == 0 ? 0 : speed - 1)
                                         : model::TrimTrailingBlanks(value);
    } else {
      value = text.size() > at + 12 ? text.substr(at + 12) : std::string();
    }
    ObjZNamLb_ = given_.find('.') != std::string::npos ? given_ : text.substr(0, at);
    if (setup_.freeValue) {
      freeValue_ = value;
    } else if (obj_.HdwKind == 711 || obj_.ValCode == 711) {
      // The statement carries the message number, counted from 1: "2" selects index 1, "Meldung
      // 2". Other values select nothing.
      const auto n = model::ParseInt(value);
      settingIndex_ = n && *n >= 1 && *n <= static_cast<int>(setup_.values.size()) ? *n - 1 : -1;
    } else {
      settingIndex_ = indexOf(setup_.values, value);
    }
    return;
  }
  if (setup_.panel == ActionPanel::Setting && AktNewVal_ == 7) {
    const std::size_t q = text.find('"');
    // The search text keeps its quotes because the entries in the list are quoted too.
    if (q != std::string::npos) settingIndex_ = indexOf(setup_.values, text.substr(q, 255));
    return;
  }
  static const char* const kWords[] = {" gleich wie ", " ist gleich ", " setzen auf", " fahren auf"};
  std::size_t at = std::string::npos;
  std::string word;
  // The order of the words decides, not their position in the text. Searching from 1 leaves at
  // least one character for the name.
  for (const char* w : kWords) {
    const std::size_t f = text.find(w, 1);
    if (f != std::string::npos) {
      at = f;
      word = w;
      break;
    }
  }
  if (at == std::string::npos) {
    // Name, action word and the rest, split at the first two blanks.
    const std::size_t b1 = text.find(' ');
    if (b1 == std::string::npos) return;
    const std::size_t b2 = text.find(' ', b1 + 1);
    const std::string action =
        " " + text.substr(b1 + 1, b2 == std::string::npos ? std::string::npos : b2 - b1 - 1);
    chooseAction(indexOf(setup_.actions, action));
    // An action that is not offered is kept as the label, so ok() can write it back.
    if (actionIndex_ < 0) AktionLb_ = action;
    if (b2 != std::string::npos) {
      const std::string rest = text.substr(b2 + 1);
      const std::string fuer = "f\xFCr";
      if (rest.compare(0, fuer.size(), fuer) == 0) {
        // Skips "für" and the blank after it, four characters in this encoding, to reach the
        // duration. The label must be set after chooseAction(), which clears it.
        duration_ =
            ClockFromDuration(rest.size() > fuer.size() + 1 ? rest.substr(fuer.size() + 1) : std::string());
        NewValLb_ = rest;
        durationShown_ = true;
      } else {
        NewValLb_ = rest;
      }
    }
    return;
  }
  // Skips the blank that ok() puts between label and value. As " gleich wie " ends in a blank
  // itself, such a statement has two blanks before the value.
  const std::size_t valueAt = at + word.size() + 1;
  const std::string value = text.size() > valueAt ? text.substr(valueAt) : std::string();
  if (isText()) {
    AktionLb_ = word;
    startFocus_ = 3;
    // After the blank and the opening quote; the closing quote dropped.
    std::string rest = value.size() > 1 ? value.substr(1) : std::string();
    lines_.clear();
    std::size_t sep;
    while ((sep = rest.find(kLineSep, 1)) != std::string::npos) {
      lines_.push_back(rest.substr(0, sep));
      rest.erase(0, sep + 1);
    }
    if (!rest.empty()) rest.pop_back();
    if (!rest.empty()) lines_.push_back(rest);
    return;
  }
  // Choosing the action fills the value list, in which the old value is then looked up. Because it
  // also clears the value label, that label is set at the very end.
  const int idx = indexOf(setup_.actions, word);
  if (idx >= 0) chooseAction(idx);
  AktionLb_ = word;
  if (valuesShown_) {
    valueIndex_ = indexOf(values_, value);
    valueText_ = value;
  }
  NewValLb_ = value;
}

std::string ObjActionModel::ok() {
  // Takes over the current clock even if leaving the field was never signalled.
  if (durationShown_) leaveDuration();
  noExit_ = false;
  valueError_ = nullptr;
  if (setup_.freeValue) {
    // A number in the statement form, or an object whose value it takes.
    const std::string v = model::TrimBlanks(freeValue_);
    // The name is looked up as typed and with "_" for blanks; the statement gets the second form.
    const bool object = !v.empty() && (p_.ObjList.find(v) || p_.ObjList.find(model::BlanksToUnderscore(v)));
    if (!IsStatementNumber(v) && !object) {
      valueError_ = msg::kNumberValue;
      return {};
    }
    return model::BlanksToUnderscore(ObjZNamLb_) + " setzen auf " + model::BlanksToUnderscore(v);
  }
  // A number object sets a value; one offered actions instead (a blind's
  // "schliessen", "öffnen") takes the action as any other object does.
  if (obj_.ObjArt == 'N' && (setup_.panel != ActionPanel::Actions || setup_.actions.empty())) {
    std::string value;
    const bool chosen = settingIndex_ >= 0 && settingIndex_ < static_cast<int>(setup_.values.size());
    if (chosen && (obj_.HdwKind == 711 || obj_.ValCode == 711)) {
      // Back to counting from 1, the reverse of init(): "Meldung 2" at index 1 is written as 2.
      value = std::to_string(settingIndex_ + 1);
    } else if (chosen) {
      const std::string& t = setup_.values[static_cast<std::size_t>(settingIndex_)];
      value = isWholeNumber(t) ? t : model::BlanksToUnderscore(t);
    }
    if (value.empty()) {
      noExit_ = true;
      return {};
    }
    return model::BlanksToUnderscore(ObjZNamLb_) + " setzen auf " + value;
  }
  // A bare "für" means that no duration was given, so the statement ends after " einschalten".
  if (NewValLb_ == "f\xFCr") NewValLb_.clear();
  if (actionIndex_ >= 0 && actionIndex_ >= setup_.AktVarIdx && NewValLb_.empty()) {
    noExit_ = true;
    return {};
  }
  if (AktionLb_.empty() && obj_.ValCode != 1090) {
    // The object offers actions and none is chosen: the statement is
    // incomplete, not silently nothing.
    noExit_ = !setup_.actions.empty();
    return {};
  }
  std::string out = model::BlanksToUnderscore(ObjNamLb_) + AktionLb_;
  if (obj_.ValCode < 64000 && !NewValLb_.empty()) {
    // Object names get "_"; a quoted state name keeps its blanks.
    out += " " + (AktNewVal_ == 1 ? model::BlanksToUnderscore(NewValLb_) : NewValLb_);
  } else if (isText()) {
    // Without a line the statement ends after the action.
    std::string joined;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (i) joined += kLineSep;
      joined += QuotedTextSafe(lines_[i]);
    }
    if (!lines_.empty()) out += " \"" + joined + "\"";
  } else if (setup_.panel == ActionPanel::Setting) {
    if (settingIndex_ < 0 || settingIndex_ >= static_cast<int>(setup_.values.size())) {
      noExit_ = true;
      return {};
    }
    // State names already carry their quotes, so an entry "offen" gives: Tor setzen auf "offen".
    out += " " + setup_.values[static_cast<std::size_t>(settingIndex_)];
  }
  return out;
}

}  // namespace logic
