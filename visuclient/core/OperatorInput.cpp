/*
 * Turns what the operator does on a view or in the list grid into writes to an object's value
 * slots. The decision functions read the look, the device code and the type of slot 0 to say what
 * a click does; the start functions prefill the input, and the apply functions parse the text and
 * store it. View input goes by slot 0's OrgType and grid input by its ExecType, but both run
 * through the same three helpers. Writes end in SetObjValueIfChanged or in direct slot writes that
 * set NewValue themselves, so NewValue is the state shared by all writers.
 */
#include "visuclient/core/OperatorInput.h"

#include <algorithm>
#include <cctype>

#include "visuclient/core/ElementChoice.h"
#include "visuclient/core/TimeTableCells.h"
#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/ValueText.h"

namespace visu {
namespace {

constexpr int kBitInputLocked = 256;

// Cuts blanks only; tabs and other control characters stay. A text of nothing but blanks gives an
// empty string, because b runs up to e before the second loop starts.
std::string trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

// The sizes are compared first because std::equal gets no end for b and would read past a shorter
// one. The casts are needed since std::tolower is undefined for negative char values, which
// umlauts can be.
bool equalNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

TValData intRecord(int v) {
  TValData r;
  r.OrgType = TValueType::TypeInt;
  r.Value.setInt(v);
  return r;
}

TValData realRecord(double v) {
  TValData r;
  r.OrgType = TValueType::TypeDouble;
  r.Value.setDouble(v);
  return r;
}

TValData textRecord(std::string v) {
  TValData r;
  r.OrgType = TValueType::TypeString;
  r.Value.asString = std::move(v);
  return r;
}

// Grows the list up to slot n, so n = 5 on a list of two slots adds four integer slots. Growing
// may move the slots: a reference from an earlier call must not be used after the next one.
TValData& slotFor(TPSObj& obj, std::size_t n) {
  if (obj.ValDataList.size() <= n) {
    TValData fresh;
    fresh.OrgType = fresh.ExecType = TValueType::TypeInt;
    obj.ValDataList.resize(n + 1, fresh);
  }
  return obj.ValDataList[n];
}

// Direct writes of whole numbers; true when one of them changed a slot.
bool writeInts(TPSObj& obj, std::initializer_list<std::pair<std::size_t, int>> values) {
  bool changed = false;
  for (const auto& [n, v] : values) {
    TValData& s = slotFor(obj, n);
    // An equal slot is skipped and marks nothing, though slotFor may already have lengthened the
    // list for it.
    if (s.Value.asInt() == v) continue;
    s.Value.setInt(v);
    changed = true;
  }
  // The flag is only ever set here, never cleared, so an earlier change still waiting to be sent
  // is not lost.
  if (changed) obj.NewValue = true;
  return changed;
}

// Runs the SetObjValueIfChanged writes; true when one of them marked the
// object changed (it stays marked when it was before).
template <typename F>
bool marksChange(TPSObj& obj, F write) {
  const bool before = obj.NewValue;
  // Cleared first so that afterwards the flag tells what write() alone did. If it was set before
  // and write() changes nothing, the result is false, yet the flag is put back to true.
  obj.NewValue = false;
  write();
  const bool changed = obj.NewValue;
  obj.NewValue = before || changed;
  return changed;
}

// The generic form's real text in the client's number format: every "."
// is read as the "," of a German format.
std::optional<double> readReal(std::string text, const ClientFormat& format) {
  if (format.DecimalSeparator == ',') std::replace(text.begin(), text.end(), '.', ',');
  return ReadNumber(text, format);
}

// Builds the prefilled input from slot 0. The caller picks the type: the view passes OrgType, the
// grid ExecType. With intAsShown an integer starts as the object's display text, otherwise as its
// bare digits. No slot, or a type without a case, gives no input at all.
std::optional<ValueInput> startInput(const TPSObj& obj, TValueType type, const ClientFormat& format,
                                     bool intAsShown) {
  if (obj.ValDataList.empty()) return std::nullopt;
  const TValData& s = obj.ValDataList[0];
  switch (type) {
    case TValueType::TypeString:
      return ValueInput{kInputText, s.Value.asString};
    case TValueType::TypeInt:
      return ValueInput{kInputInteger,
                        intAsShown ? ObjValueToText(obj, format) : std::to_string(s.Value.asInt())};
    case TValueType::TypeUser:
      return ValueInput{kInputText, ObjValueToText(obj, format)};
    case TValueType::TypeDouble:
      return ValueInput{kInputReal, trimmed(FormatFixed(s.Value.asDouble(), obj.Format, format))};
    default:
      return std::nullopt;
  }
}

// Parses first and writes last, so a refused text leaves the object untouched. True means the text
// was accepted, not that the value differs from the stored one.
bool applyInput(TPSObj& obj, TValueType type, const std::string& text, const ClientFormat& format) {
  if (obj.ValDataList.empty()) return false;
  switch (type) {
    case TValueType::TypeString:
      // Stored as typed, with leading and trailing blanks, unlike the integer case, which trims
      // before reading.
      SetObjValueIfChanged(obj, textRecord(text), 0);
      return true;
    case TValueType::TypeInt: {
      const std::optional<std::int32_t> v = ReadInteger(trimmed(text));
      if (!v) return false;
      SetObjValueIfChanged(obj, intRecord(*v), 0);
      return true;
    }
    case TValueType::TypeUser: {
      // The operator types the name of a state; the slot receives its number as an integer record.
      const std::optional<int> n = FindStateValue(obj, text);
      if (!n) return false;
      SetObjValueIfChanged(obj, intRecord(*n), 0);
      return true;
    }
    case TValueType::TypeDouble: {
      const std::optional<double> v = readReal(text, format);
      if (!v) return false;
      SetObjValueIfChanged(obj, realRecord(*v), 0);
      return true;
    }
    default:
      return false;
  }
}

// Uses the same readers as applyInput, which keeps the message and the refusal in step: a change
// to the parsing there has to be made here too. Strings need no case because applyInput takes any
// string.
std::string inputError(const TPSObj& obj, TValueType type, const std::string& text,
                       const ClientFormat& format) {
  if (obj.ValDataList.empty()) return {};
  switch (type) {
    case TValueType::TypeInt:
      return ReadInteger(trimmed(text)) ? std::string() : std::string("Bitte eine ganze Zahl eingeben");
    case TValueType::TypeUser:
      return FindStateValue(obj, text) ? std::string() : "Unbekannter Zustand \"" + text + "\"";
    case TValueType::TypeDouble:
      // The sample number is built with the client's own separator, so a German format shows
      // "21,5".
      return readReal(text, format)
                 ? std::string()
                 : std::string("Bitte eine Zahl eingeben, z. B. 21") + format.DecimalSeparator + "5";
    default:
      return {};
  }
}

// None for an object without slots sends the callers' switches to their default branch, so they
// need no extra test for an empty list.
TValueType firstOrgType(const TPSObj& obj) {
  return obj.ValDataList.empty() ? TValueType::None : obj.ValDataList[0].OrgType;
}

TValueType firstExecType(const TPSObj& obj) {
  return obj.ValDataList.empty() ? TValueType::None : obj.ValDataList[0].ExecType;
}

int stateOf(const TPSObj& obj) {
  return obj.ValDataList.empty() ? 0 : obj.ValDataList[0].Value.asInt();
}

// The leading ";" keeps entry 2 from being found inside "12Z:". An entry at the very start of
// TypInfo has no ";" before it and is not matched; StepState, counting from state 0, asks for
// entry 2 at the earliest.
bool hasStateEntry(const TPSObj& obj, int number) {
  return obj.TypInfo.find(";" + std::to_string(number) + "Z:") != std::string::npos;
}

}  // namespace

// The pointer leads into obj.VisuForm and is valid only as long as that list is not changed.
const TVisuForm* FormOnView(const TPSObj& obj, const std::string& viewName) {
  const int fi = FindVisuFormIdx(obj, viewName);
  return fi < 0 ? nullptr : &obj.VisuForm[static_cast<std::size_t>(fi)];
}

// An object without a look on this view counts as not forbidden; callers that need a look must
// test FormOnView themselves, as TextPanelClickAction does.
bool FormNoInput(const TPSObj& obj, const std::string& viewName) {
  const TVisuForm* f = FormOnView(obj, viewName);
  return f != nullptr && f->NoInput;
}

bool LevelInputAllowed(const TPSObj& obj, const std::string& viewName, bool inputOK) {
  return inputOK && !FormNoInput(obj, viewName) && (obj.BitInfos & kBitInputLocked) == 0;
}

std::optional<ValueInput> StartValueInput(const TPSObj& obj, const ClientFormat& format) {
  return startInput(obj, firstOrgType(obj), format, false);
}

bool ApplyValueInput(TPSObj& obj, const std::string& text, const ClientFormat& format) {
  return applyInput(obj, firstOrgType(obj), text, format);
}

std::string ValueInputError(const TPSObj& obj, const std::string& text, const ClientFormat& format) {
  return inputError(obj, firstOrgType(obj), text, format);
}

std::string GridInputError(const TPSObj& obj, const std::string& text, const ClientFormat& format) {
  return inputError(obj, firstExecType(obj), text, format);
}

void StepState(TPSObj& obj) {
  if (obj.ValDataList.empty()) return;
  const int n = stateOf(obj);
  // State n is described by entry n + 1, so the next state needs entry n + 2. With
  // "1Z:Aus;2Z:Ein", state 0 finds ";2Z:" and becomes 1; state 1 finds no ";3Z:" and goes back to
  // 0.
  SetObjValueIfChanged(obj, intRecord(hasStateEntry(obj, n + 2) ? n + 1 : 0), 0);
}

// Row number and state number are the same, which ApplyStateChoice relies on when it stores the
// row. With three state texts, states 0 to 2 are preselected, while 3 or a negative state gives
// -1.
int ChoiceRow(const TPSObj& obj) {
  const int n = stateOf(obj);
  return n >= 0 && n < static_cast<int>(StateTexts(obj).size()) ? n : -1;
}

// Takes the -1 of an empty selection as "leave it". The row is not compared with the list's
// length, so it has to come from the list that was offered.
void ApplyStateChoice(TPSObj& obj, int row) {
  if (row < 0) return;
  SetObjValueIfChanged(obj, intRecord(row), 0);
}

bool ObjPanelSteps(const TPSObj& obj, const std::string& viewName, bool allObjects) {
  const TVisuForm* f = FormOnView(obj, viewName);
  // Without a look to ask, the state list decides: no third entry means at most two states, where
  // stepping is enough and a choice is not needed.
  if (allObjects || f == nullptr) return obj.TypInfo.find("3Z:") == std::string::npos;
  return f->ScreenInputKind == 0;
}

// The all-objects window is answered first, so NoInput has no effect there. Otherwise a missing
// look means no action, and ScreenInputKind matters only for kind 'U'; its values other than 0 and
// 1 lead to the input.
TextPanelAction TextPanelClickAction(const TPSObj& obj, const std::string& viewName, bool allObjects) {
  if (allObjects) return TextPanelAction::Input;
  const TVisuForm* f = FormOnView(obj, viewName);
  if (f == nullptr || f->NoInput) return TextPanelAction::None;
  if (obj.ObjKind == 'U' && f->ScreenInputKind == 0) return TextPanelAction::Step;
  if (obj.ObjKind == 'U' && f->ScreenInputKind == 1) return TextPanelAction::Choice;
  return TextPanelAction::Input;
}

ViewInstruction ParseViewInstruction(std::string_view text) {
  const std::string t = trimmed(text);
  if (t.empty()) return {};
  if (equalNoCase(t, "Vollbild")) return {ViewInstruction::FullScreen, {}};
  if (equalNoCase(t, "Fenster")) return {ViewInstruction::Window, {}};
  // Only the two keywords are compared without case; a view name is passed on with the case it was
  // given.
  return {ViewInstruction::OpenView, t};
}

ViewInstruction TasterInstruction(const TPSObj& obj) {
  // Only the first six characters count, so further text after "TASTER" does not matter. The
  // instruction itself stands in OUnit, and an empty one gives None.
  if (obj.TypInfo.size() < 6 || !equalNoCase(std::string_view(obj.TypInfo).substr(0, 6), "TASTER")) return {};
  return ParseViewInstruction(obj.OUnit);
}

void PressButton(TPSObj& obj) {
  SetObjValueIfChanged(obj, TValData{}, 0);
}

ViewInstruction ButtonInstruction(const TPSObj& obj) {
  return ParseViewInstruction(obj.TypInfo);
}

bool WriteBlinds(TPSObj& obj, int level, int levelSlats) {
  // Both writes share one marksChange, so a report that moves only the slats still returns true.
  return marksChange(obj, [&] {
    SetObjValueIfChanged(obj, intRecord(level), 0);
    SetObjValueIfChanged(obj, intRecord(levelSlats), 1);
  });
}

// For an integer slot the value is rounded before it is compared, so 42.7 and then 43.2 both
// arrive as 43 and the second marks nothing. Other slots get the real value as it is.
bool WriteSlider(TPSObj& obj, double newVal) {
  if (obj.ValDataList.empty()) return false;
  return marksChange(obj, [&] {
    if (obj.ValDataList[0].OrgType == TValueType::TypeInt)
      SetObjValueIfChanged(obj, intRecord(RoundEven(newVal)), 0);
    else
      SetObjValueIfChanged(obj, realRecord(newVal), 0);
  });
}

// These two device codes take state, level and colour temperature in slots 0 to 2. For the others
// only the level is written, to slot 0, and state and colourTemp are ignored.
bool WriteDimmer(TPSObj& obj, int state, double newVal, int colourTemp) {
  if (obj.DevCode == 1250 || obj.DevCode == 1260)
    return writeInts(obj, {{0, state}, {1, RoundEven(newVal)}, {2, colourTemp}});
  return WriteSlider(obj, newVal);
}

bool WriteColorLight(TPSObj& obj, int state, int colorMode, int bright, int hue, int sat, int colourTemp) {
  // This device has a shorter layout: slot 0 is fixed at 1, followed by brightness and hue.
  // DisplayOf in ShowValues.cpp reads the same order, so both must change together.
  if (obj.DevCode == 1410) return writeInts(obj, {{0, 1}, {1, bright}, {2, hue}});
  return writeInts(obj, {{0, state}, {1, colorMode}, {2, bright}, {3, hue}, {4, sat}, {5, colourTemp}});
}

bool WriteRoomSetPoint(TPSObj& obj, double sollwert) {
  return marksChange(obj, [&] { SetObjValueIfChanged(obj, realRecord(sollwert), 0); });
}

// Slots that are missing read as 0, so a short list is no obstacle. Slot 2 is left out because the
// dialog result has no member for it.
RadiatorResult RadiatorValues(const TPSObj& obj) {
  auto real = [&](std::size_t n) {
    if (n >= obj.ValDataList.size()) return 0.0;
    const TValData& s = obj.ValDataList[n];
    return s.OrgType == TValueType::TypeDouble ? s.Value.asDouble() : static_cast<double>(s.Value.asInt());
  };
  auto integer = [&](std::size_t n) {
    return n < obj.ValDataList.size() ? obj.ValDataList[n].Value.asInt() : 0;
  };
  return {real(0), real(1), integer(3), integer(4)};
}

// Slots 1, 3 and 4 are written without comparing, and the object is marked even if nothing
// differs. Slot 2 keeps its value; it is merely created when the list was too short to reach slot
// 3.
void WriteRadiator(TPSObj& obj, const RadiatorResult& r) {
  if (obj.ValDataList.empty()) return;
  SetObjValueIfChanged(obj, realRecord(r.Sollwert), 0);
  slotFor(obj, 1).Value.setDouble(r.CurTemp);
  slotFor(obj, 3).Value.setInt(r.Modus);
  slotFor(obj, 4).Value.setInt(r.Koffer);
  obj.NewValue = true;
}

bool HasObjectPopup(const TPSObj& obj) {
  // Tested before everything else, so it overrides kind and device code.
  if (obj.HdwTyp == 2) return false;
  return obj.ObjKind == 'U' || obj.ObjKind == 'M' || obj.DevCode == 1200 ||
         (obj.DevCode >= 10000 && obj.DevCode <= 10199);
}

std::int64_t TimeTableGuard::WaitMs(int tag, std::int64_t nowMs) const {
  if (tag != LastIdx) return 0;
  const std::int64_t passed = nowMs - LastTimeRequest;
  // The extra millisecond matches the strict comparison. Sent at 10000 and asked at 12000, 2000
  // have passed and the wait is 4001; at 16001 the difference is 6001 and the request may go. Only
  // the tag sent last is held back.
  return passed > kGuardMs ? 0 : kGuardMs + 1 - passed;
}

std::string SwitchingTimesToSend(const std::string& allData) {
  return allData.empty() ? " " : allData;
}

std::string TableToSend(const std::string& allData) {
  return allData.empty() ? "0;" : allData;
}

// isRoomCode in ShowValues.cpp holds the same codes. A code added to only one of them would open
// the dialog without filling the display, or the reverse.
bool IsRoomThermostatCode(int devCode) {
  return (devCode >= 10001 && devCode <= 10019) || devCode == 10060 || devCode == 10065;
}

GridClick GridClickAction(const TPSObj* obj, const std::string& viewName) {
  if (obj == nullptr || obj->HdwTyp == 2) return GridClick::Nothing;
  if (FormNoInput(*obj, viewName)) return GridClick::Beep;
  // The thermostat codes come before the slot type, because their numeric slot 0 would otherwise
  // lead to the plain input.
  if (IsRoomThermostatCode(obj->DevCode)) return GridClick::RoomDialog;
  if (obj->DevCode == 10020) return GridClick::RadiatorDialog;
  switch (firstExecType(*obj)) {
    case TValueType::TypeUser:
      // Without a state list there is nothing to toggle or to choose from.
      if (obj->TypInfo.empty()) return GridClick::Nothing;
      return obj->TypInfo.find("3Z:") == std::string::npos ? GridClick::Toggle : GridClick::Choice;
    case TValueType::TypeInt:
    case TValueType::TypeDouble:
    case TValueType::TypeString:
      return GridClick::Input;
    default:
      return GridClick::Nothing;
  }
}

std::optional<ValueInput> StartGridInput(const TPSObj& obj, const ClientFormat& format) {
  return startInput(obj, firstExecType(obj), format, true);
}

bool ApplyGridInput(TPSObj& obj, const std::string& text, const ClientFormat& format) {
  return applyInput(obj, firstExecType(obj), text, format);
}

void ToggleState(TPSObj& obj) {
  if (obj.ValDataList.empty()) return;
  TValData& s = obj.ValDataList[0];
  // Any state other than 0 goes to 0, so 3 does not become 1. The value differs after every call,
  // which is why the mark needs no comparison.
  s.Value.setInt(s.Value.asInt() == 0 ? 1 : 0);
  obj.NewValue = true;
}

}  // namespace visu
