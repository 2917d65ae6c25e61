/*
 * Works out what choosing a type means for an object and writes the result back.
 * InitialTypeSelection picks the type to start with, EvaluateType turns a type into a
 * TypeEvaluation without touching the object, and ApplyTypeEvaluation stores it or, when refused,
 * puts the old type back. Both take a first flag for the evaluation while showing, which keeps
 * stored values where a new choice brings defaults. SpecialFieldError and StoreSpecialField branch
 * alike over the special field and must change together.
 */
#include "configurator/logic/core/ObjectType.h"

#include <algorithm>
#include <cmath>

#include "configurator/logic/core/HardwareAssign.h"
#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"
#include "format/DeviceCodes.h"

namespace logic {

namespace devcode = format::devcode;

namespace {

constexpr const char* kThermostat = "Raumthermostat";
constexpr const char* kRadiator = "Heizk\xF6perthermostat";

bool isOneOf(std::string_view t, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), t) != names.end();
}

bool isSensorType(std::string_view t) {
  return isOneOf(
      t, {"Feuchtesensor", "Windsensor", "Regenmenge", "TempSensor", "Lichtsensor", "AnalogIn", "Luftdruck"});
}

// An unlisted name and an entry without an object both give an empty text.
std::string typeText(const model::StringList<model::TStrObj>& list, std::string_view name) {
  const int i = list.indexOf(name);
  return i >= 0 && list[static_cast<std::size_t>(i)].obj ? list[static_cast<std::size_t>(i)].obj->s
                                                         : std::string();
}

std::string rounded(double v) {
  return std::to_string(static_cast<long long>(std::llround(v)));
}

}  // namespace

const std::vector<std::string>& OutputChoices() {
  static const std::vector<std::string> choices{"Zahlenfenster", "Balken", "Schieberegler",
                                                "Schieberegler mit Tasten"};
  return choices;
}

std::vector<std::string> ObjectTypeList(const model::Project& p) {
  std::vector<std::string> types;
  for (const auto& e : p.TypDefList) types.push_back(e.text);
  for (const char* t : {"Dimmer", "Jalousie", "JaloLam", "TempSensor", "Temperatur", kThermostat, kRadiator,
                        "RGBW-Contr-Farbe", "Zahl", "Zeichen", "Knopf", "Makro"})
    if (std::find(types.begin(), types.end(), t) == types.end()) types.emplace_back(t);
  return types;
}

// in.obj must not be null. A type that no branch of the chain claims still has kind ' ' afterwards
// and becomes a user-defined one of kind 'U'. The later blocks add states, special field and
// device key, and may replace what the chain set.
TypeEvaluation EvaluateType(const model::Project& p, const TypeEvaluationInput& in) {
  const model::TPSObj& o = *in.obj;
  TypeEvaluation e;
  std::string t = in.chosen;
  const bool thermostatHardware =
      o.DevCode >= devcode::kThermostatKind && o.DevCode <= devcode::kLastRealStart;
  if (!thermostatHardware && (t == kThermostat || t == kRadiator)) {
    e.refusedHardware = true;
    // The evaluation goes on with the previous type, so the result is complete even when the
    // choice is refused.
    t = in.lastType;
  }
  e.type = t;
  e.valCode = o.ValCode;

  if (t == "Zahl" || t == "Temperatur") {
    e.kind = 'N';
    if (o.DevCode == devcode::kStepDevice) {
      e.valCode = 30;
      e.minVal = 0;
      e.maxVal = 100;
    } else if (!in.first) {
      e.valCode = 50;
    }
    e.startMode = StartMode::Plain;
    e.startText = o.Format < 1 ? std::string("0") : o.StartVal;
  } else if (t == "Dimmer" || t == "AnalogOut") {
    e.kind = 'N';
    e.valCode = 40;
    e.startMode = StartMode::Plain;
    e.startText = "0";
  } else if (t == "Jalousie" || t == "JaloLam") {
    e.kind = 'N';
    e.valCode = t == "JaloLam" ? 31 : 32;
    e.startMode = StartMode::Plain;
    e.startText = "0";
    e.minVal = 0;
    e.maxVal = 100;
  } else if (t == "Rolllade" || t == "Rolllade2") {
    // Both get their states in the 'U' block below but no user value panel, since kind is no
    // longer ' ' when that is tested.
    e.kind = 'U';
    e.valCode = 6;
    e.startMode = StartMode::Plain;
    e.startText = "0";
  } else if (t == "RGBW-Contr-Farbe") {
    e.kind = 'N';
    e.valCode = 45;
    e.startMode = StartMode::Plain;
    e.startText = "0";
  } else if (isSensorType(t)) {
    e.kind = 'N';
    e.valCode = model::DefaultHdwKind('N', t, o.ValCode);
    e.startMode = StartMode::Plain;
    e.startText = "-99999999";
    e.outputs.resize(2);
  } else if (t == kThermostat || t == kRadiator) {
    e.kind = 'N';
    e.valCode = model::DefaultHdwKind('N', t, o.ValCode);
    e.startMode = StartMode::Plain;
    e.startText = "0.0";
    e.startEnabled = false;
    // Replaces "Schieberegler mit Tasten"; the index relies on the four entries of OutputChoices.
    e.outputs[3] = t;
  } else if (t == "Zeichen") {
    e.kind = 'S';
    if (!in.first) e.valCode = 9000;
    e.startMode = StartMode::Editable;
  } else if (t == "Knopf") {
    e.kind = 'B';
    e.valCode = 0;
    e.startMode = StartMode::Hidden;
    e.execOnInput = true;
    e.picturesShown = false;
    // ApplyTypeEvaluation writes typInfoB for every kind, so without this line a button would lose
    // its stored text.
    e.typInfoB = o.TypInfoB;
  } else if (t == "Makro") {
    e.kind = 'M';
    e.valCode = 0;
  }
  if (t == "Regenmenge") e.receiveEnabled = false;
  if (e.kind == ' ') {
    e.kind = 'U';
    e.userValuePanel = true;
    e.startMode = StartMode::List;
  }

  if (e.kind == 'U') {
    // While showing, the type texts stored in the object count; a new choice takes them from the
    // project's lists.
    if (in.first) {
      e.typInfo = o.TypInfo;
      e.typInfoB = o.TypInfoB;
    } else {
      e.typInfo = typeText(p.TypDefList, t);
      e.typInfoB = typeText(p.TypDefBList, t);
    }
    // The value code of the chosen type: what reopening the editor gives.
    e.valCode = model::DefaultHdwKind('U', t, e.valCode);
    for (int n = 1;; ++n) {
      std::string text = model::GetKeyValue(std::to_string(n) + "Z:", e.typInfo);
      if (text.empty()) break;
      e.states.push_back(text);
      // With value code 5 the third state can be a start value but is not offered as a switching
      // value.
      if (!(e.valCode == 5 && n == 3)) e.switchValues.push_back(text);
    }
    auto hit = std::find(e.states.begin(), e.states.end(), o.StartVal);
    if (hit != e.states.end()) {
      e.startIndex = static_cast<int>(hit - e.states.begin());
    } else if (!o.StartVal.empty() && !e.states.empty()) {
      const std::optional<std::int32_t> n = model::ParseInt(o.StartVal);
      // A start value that matches no state text is read as a 0-based index: with three states "1"
      // selects the second, while "7" or an unreadable text selects the first. An empty start
      // value leaves -1.
      e.startIndex = n && *n >= 0 && *n < static_cast<int>(e.states.size()) ? *n : 0;
    }
    e.unitShown = false;
  } else if (e.kind == 'B') {
    e.typInfo.clear();
  }

  // The special field.
  if (t == "Knopf") {
    e.special = SpecialField::ButtonAction;
    e.specialLabel = kButtonActionLabel;
    // ApplyTypeEvaluation empties TypInfo for a button, so later evaluations need the action text
    // remembered at opening.
    e.specialText = in.first ? o.TypInfo : in.buttonAction;
  } else if ((o.HdwTyp == 2 && e.kind == 'U' && o.HdwKind >= 1 && o.HdwKind <= 8) || t == "Taster" ||
             t == "Taster2") {
    e.special = SpecialField::ResetTime;
    e.specialText = o.AllVal != 0 ? rounded(o.AllVal) : std::string();
    // An AllVal of 3 with the unit "Min" shows as "3->Min", the form StoreSpecialField takes
    // apart.
    if (t == "Taster" && !model::TrimBlanks(o.VUnit).empty()) e.specialText += "->" + o.VUnit;
  }
  // Stands after the type branches because for this device the run time replaces whatever field
  // the type asked for.
  if (o.DevCode == devcode::kShellyRoller) {
    e.special = SpecialField::RunTime;
    e.specialLabel = kRunTimeLabel;
    if (o.AllVal != 0) e.specialText = rounded(o.AllVal);
  }
  if (!in.first && o.DeviceP) {
    const ValueKey key = ValueKeyByType(*o.DeviceP, t);
    e.valueType = key.valueType;
    e.allVal = key.allVal;
    if (key.special) e.specialText = *key.special;
  }
  // An absent TimeTabList still shows the time table; only an existing empty one hides it.
  e.timeTableShown = !(o.HdwTyp == 2 && o.TimeTabList && o.TimeTabList->empty());
  return e;
}

bool ApplyTypeEvaluation(model::Project& p, model::TPSObj& o, const TypeEvaluation& e, bool first) {
  const std::string oldType = o.ObjTyp;
  const std::string oldTypInfoB = o.TypInfoB;
  // ObjArt and HdwKind are saved although they are not set before the check, so a change made to
  // them during it is undone as well.
  const char oldArt = o.ObjArt;
  const int oldKind = o.HdwKind, oldVal = o.ValCode;
  o.ObjTyp = e.type;
  o.TypInfoB = e.typInfoB;
  o.ValCode = e.valCode;
  if (!first && !model::CheckTypeChange(p, o, oldType)) {
    o.ObjTyp = oldType;
    o.TypInfoB = oldTypInfoB;
    o.ObjArt = oldArt;
    o.HdwKind = oldKind;
    o.ValCode = oldVal;
    return false;
  }
  // Written only once the type is accepted. A preset that is not set leaves the object's value
  // alone, and e.valueType is not stored here but left to the caller.
  o.ObjArt = e.kind;
  o.TypInfo = e.typInfo;
  if (e.minVal) o.minVal = *e.minVal;
  if (e.maxVal) o.maxVal = *e.maxVal;
  if (e.allVal) o.AllVal = *e.allVal;
  return true;
}

TypeSelection InitialTypeSelection(const model::TPSObj& o, const std::vector<std::string>& types) {
  TypeSelection s;
  s.type = o.ObjTyp;
  if ((o.DevCode == devcode::kThermostatSetPoint || o.DevCode == devcode::kFhtThermostat) &&
      s.type == "Makro")
    s.type = kThermostat;
  if (std::find(types.begin(), types.end(), s.type) == types.end()) {
    if (!o.TypInfo.empty()) {
      s.type = model::GetSemiField(1, o.TypInfo);
      s.listEnabled = false;
    } else {
      s.type = "Makro";
    }
  }
  if (((o.ValCode >= 10000 && o.ValCode <= 19999) || o.ValCode == 65535) && o.DeviceP &&
      o.DeviceP->DevCode >= 10001 && o.DeviceP->DevCode <= 19999)
    s.listEnabled = false;
  return s;
}

StartLock StartValueLock(const model::TPSObj& o) {
  StartLock l;
  l.enabled = false;
  // The device code is tested first, so in this range the value code does not count.
  if (o.DevCode >= 10001 && o.DevCode <= 10899) {
    l.text = "0.0";
    return l;
  }
  switch (o.ValCode) {
    case 151:
    case 154:
    case 155:
      l.text = "0.0";
      break;
    case 153:
      // For "HUMIDITYF" the field is locked as well, but its text is left alone.
      if (!(o.DeviceP && o.DeviceP->ValueType == "HUMIDITYF")) l.text = "0";
      break;
    case 156:
    case 159:
    case 161:
    case 180:
    case 195:
      l.text = "0";
      break;
    default:
      l.enabled = true;
  }
  return l;
}

// The device decides first, then the type; an object that fits no branch is left unchanged.
void StoreSpecialField(model::TPSObj& o, std::string_view field) {
  const std::string text = model::TrimBlanks(field);
  if (o.DevCode == devcode::kShellyRoller) {
    if (const std::optional<std::int32_t> n = model::ParseInt(text)) o.AllVal = *n;
    return;
  }
  if (o.ObjTyp == "Knopf") {
    o.TypInfo = text;
    return;
  }
  const bool taster = o.ObjTyp == "Taster" || o.ObjTyp == "Taster2";
  if (!((o.HdwTyp == 2 && o.HdwKind <= 8) || taster)) return;
  if (text.empty()) {
    o.AllVal = 0;
    return;
  }
  const std::size_t arrow = std::string_view(field).find("->");
  const std::string before = std::string(arrow == std::string_view::npos ? field : field.substr(0, arrow));
  if (const std::optional<double> v = model::ParseFloatLocale(model::TrimBlanks(before))) {
    // Only whole seconds are stored: 3.7 becomes 3. An unreadable number leaves the old value.
    o.AllVal = std::trunc(*v);
    o.BitInfos |= 1;
  }
  // Without an arrow the unit is cleared, but an arrow with nothing behind it keeps the old one:
  // "3" clears, "3->" keeps.
  if (o.ObjTyp == "Taster") {
    if (arrow == std::string_view::npos)
      o.VUnit.clear();
    else if (std::string after(field.substr(arrow + 2)); !after.empty())
      o.VUnit = after.substr(0, 255);
  }
}

std::string SpecialFieldError(const model::TPSObj& o, std::string_view field) {
  const std::string text = model::TrimBlanks(field);
  if (text.empty()) return {};
  if (o.DevCode == devcode::kShellyRoller)
    return model::ParseInt(text) ? std::string() : kRunTimeNotNumberMsg;
  if (o.ObjTyp == "Knopf") return {};
  const bool taster = o.ObjTyp == "Taster" || o.ObjTyp == "Taster2";
  if (!((o.HdwTyp == 2 && o.HdwKind <= 8) || taster)) return {};
  const std::size_t arrow = field.find("->");
  const std::string before =
      model::TrimBlanks(arrow == std::string_view::npos ? field : field.substr(0, arrow));
  if (before.empty() || model::ParseFloatLocale(before)) return {};
  return kResetTimeNotNumberMsg;
}

std::string StartValueError(const model::TPSObj& o, std::string_view field) {
  if (o.ObjArt != 'N') return {};
  const std::string text = model::TrimBlanks(field);
  if (text.empty()) return {};
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  // Digits are counted from behind the sign, so "-" and ",5" fail, while "20," passes because
  // nothing is required after the separator.
  const std::size_t digitsFrom = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  bool good = i > digitsFrom;
  if (good && i < text.size() && (text[i] == ',' || text[i] == '.')) {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  // The scan must reach the end of the text, which rejects "20,5x" and "1.000,5".
  good = good && i == text.size();
  return good ? std::string() : kStartValueNotNumberMsg;
}

bool IsShellyShutter(const model::TPSObj& o) {
  // DeviceP may be null, so it is tested first; an object without a device is no shutter.
  return o.DeviceP && o.DeviceP->SysID == model::SysShelly && o.DevCode == devcode::kShellyRoller;
}

bool TypeListLockedByDevice(const model::TPSObj& o) {
  return devcode::isFixedTypeLight(o.DevCode) || IsShellyShutter(o);
}

}  // namespace logic
