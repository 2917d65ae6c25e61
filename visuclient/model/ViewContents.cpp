/*
 * Reads an answer of bracketed blocks into the model. ParseViewContents walks over the blocks,
 * hands list views to ParseListViewBlock and passes each object item to ParseObjectItem. There a
 * new object gets its head fields from the item, while a known one skips them; both then take the
 * value type, the initial value and the keyed fields, in that order. The parsers share one view
 * that each step shortens, so every step depends on the one before having consumed exactly its
 * part. A new object joins the model only after its whole item has been read.
 */
#include "visuclient/model/ViewContents.h"

#include <algorithm>
#include <memory>

#include "format/DeviceCodes.h"
#include "visuclient/model/Placements.h"
#include "visuclient/model/SlotWriter.h"
#include "visuclient/model/TextHelpers.h"

namespace devcode = format::devcode;

namespace visu {

namespace {

constexpr std::size_t kHeadFields = 9;
constexpr std::size_t kPlainValueLimit = 1024;

bool InRange(int v, int high) {
  return v >= 0 && v <= high;
}

// Head fields of a new object: name, description, kind, decimals, value
// code, device code, hardware kind, hidden, beep;flags. False when the item
// ends before its value type or a code is out of range.
bool ParseHead(TPSObj& obj, std::string_view& item) {
  // The count includes quoted "&", which do not end a field, so the loop tests again before each
  // cut.
  if (static_cast<std::size_t>(std::count(item.begin(), item.end(), '&')) < kHeadFields) return false;
  std::string_view f[kHeadFields];
  for (std::size_t i = 0; i < kHeadFields; ++i) {
    if (item.find('&') == std::string_view::npos) return false;
    f[i] = CutNextFieldView(item, '&');
  }
  const int format = StrToIntDefault(f[3], 0);
  const int valCode = StrToIntDefault(f[4], 0);
  const int devCode = StrToIntDefault(f[5], 0);
  const int hdwTyp = StrToIntDefault(f[6], 0);
  // The limits are those of the 8-bit and 16-bit members below. Without them a cast would wrap,
  // and device code 65537 would become 1.
  if (!InRange(format, 255) || !InRange(valCode, 65535) || !InRange(devCode, 65535) ||
      !InRange(hdwTyp, 65535))
    return false;
  obj.ObjNam = f[0];
  obj.ObjDescr = f[1];
  obj.ObjKind = f[2].empty() ? 'U' : f[2][0];
  obj.Format = static_cast<std::uint8_t>(format);
  obj.ValCode = static_cast<std::uint16_t>(valCode);
  obj.DevCode = static_cast<std::uint16_t>(devCode);
  obj.HdwTyp = static_cast<std::uint16_t>(hdwTyp);
  // The slots depend on the device code, so it has to be set first. Slot 0 gets its type later, in
  // ParseObjectItem.
  obj.ValDataList = CreateValueSlots(obj.DevCode, TValueType::None);
  obj.Unvisible = f[7] == "1";
  // "1;4" turns the beep on and leaves 4 for the flags.
  std::string_view beep = f[8];
  obj.DoBeep = CutNextFieldView(beep, ';') == "1";
  obj.BitInfos = StrToIntDefault(beep, 0);
  return true;
}

// The item of a known object from behind its ninth "&".
bool SkipHead(std::string_view& item) {
  // The item is shortened only once all nine are found; on false it is unchanged.
  std::size_t pos = 0;
  for (std::size_t i = 0; i < kHeadFields; ++i) {
    const std::size_t p = item.find('&', pos);
    if (p == std::string_view::npos) return false;
    pos = p + 1;
  }
  item.remove_prefix(pos);
  return true;
}

// Results of the writers are ignored: a missing slot is passed over and the remaining fields are
// still read. An unreadable integer becomes 0, while an unreadable number leaves its slot alone.
void ApplyInitialValue(TPSObj& obj, std::string_view text, const ClientFormat& format) {
  SlotWriter w(obj, format);
  auto next = [&text] { return CutNextFieldView(text, '%'); };
  auto setType = [&w](TValueType t) {
    // Changes OrgType alone. ParseObjectItem has already copied the item's type to ExecType, so
    // the display type stays as the item gave it.
    if (TValData* s = w.slot(0)) s->OrgType = t;
  };
  switch (obj.DevCode) {
    case devcode::kBlindSlats:
      w.intOrZero(0, next());
      w.intOrZero(1, next());
      return;
    case devcode::kColourLight:
    case devcode::kColourLightPercent:
      setType(TValueType::TypeInt);
      for (int n = 0; n < 6; ++n) w.intOrZero(n, next());
      return;
    case devcode::kColourLightSeven:
      // The text carries no field for slot 0, so its first field belongs to slot 1.
      w.setInt(0, 1);
      w.intOrZero(1, next());
      w.intOrZero(2, next());
      return;
    case devcode::kWhiteDimmer:
    case devcode::kTunableWhite:
      setType(TValueType::TypeUser);
      w.intOrZero(0, next());
      w.intOrZero(1, next());
      if (obj.DevCode == devcode::kTunableWhite) w.intOrZero(2, next());
      return;
    case devcode::kThermostatSetPoint:
    case devcode::kThermostatSetTemperature:
    case devcode::kThermostatSetPointTemperature:
    case devcode::kWallThermostat:
      w.realField(0, next());
      w.intOrZero(1, next());
      w.realField(2, next());
      if (obj.DevCode == devcode::kThermostatSetTemperature ||
          obj.DevCode == devcode::kThermostatSetPointTemperature) {
        w.intOrZero(3, next());
        w.realField(4, next());
      }
      return;
    case devcode::kRadiatorThermostat:
    case devcode::kRadiatorThermostatLevel:
      w.realField(0, next());
      w.realField(1, next());
      w.intOrZero(2, next());
      return;
    case devcode::kEnOceanRoomUnit:
    case devcode::kEnOceanRoomUnitSteps:
      w.realField(0, next());
      w.realField(1, next());
      return;
    case devcode::kFhtThermostat:
      w.realField(0, next());
      w.realField(1, next());
      for (int n = 2; n <= 4; ++n) w.intOrZero(n, next());
      return;
    default:
      break;
  }
  TValData* first = w.slot(0);
  if (!first) return;
  switch (obj.ValType) {
    case TValueType::TypeString:
      // A leading apostrophe is required: 'abc' gives abc by dropping the first and last
      // characters, and a text without it gives an empty string.
      first->Value.asString =
          (!text.empty() && text.front() == '\'')
              ? (text.size() >= 2 ? std::string(text.substr(1, text.size() - 2)) : std::string())
              : std::string();
      return;
    case TValueType::TypeUser:
      // An unreadable state becomes -1, which keeps it apart from the real state 0.
      w.setInt(0, ReadInteger(text).value_or(-1));
      return;
    case TValueType::TypeInt:
      w.setInt(0, ReadInteger(text).value_or(0));
      return;
    case TValueType::TypeDouble:
      w.setDouble(0, ReadNumber(ToClientSeparator(text, format), format).value_or(0.0));
      return;
    default:
      return;
  }
}

void ApplyKeyedField(TPSObj& obj, std::string_view key, std::string_view value, bool known) {
  // Removes one closing ";" only. StateTextToValue puts it back on a state list when it searches
  // there.
  if (!value.empty() && value.back() == ';') value.remove_suffix(1);
  const int code = KeyCode(key);
  switch (code) {
    case KeyCode("PL"):
      AddPlacement(obj, value);
      return;
    case KeyCode("VI"):
      AddVisuForm(obj, value);
      return;
    case KeyCode("OU"):
      obj.OUnit = value;
      return;
    default:
      break;
  }
  // An object can turn up in several views, so placements, looks and the unit are taken each time.
  // The fields below are read only when the object is new.
  if (known) return;
  switch (code) {
    case KeyCode("TI"):
      obj.TypInfo = value;
      break;
    case KeyCode("SI"):
      obj.TypInfoB = value;
      break;
    case KeyCode("VM"):
      obj.VoiceComand = value;
      break;
    case KeyCode("MI"):
      obj.minVal = StrToIntDefault(value, 0);
      break;
    case KeyCode("MA"):
      obj.maxVal = StrToIntDefault(value, 99999999);
      // A maximum not above the minimum is replaced: 50 and 50 give 150. The comparison uses the
      // minimum known at this moment, so "MI" counts only if it comes before "MA".
      if (!(obj.maxVal > obj.minVal)) obj.maxVal = obj.minVal + 100;
      break;
    case KeyCode("DS"):
      obj.DevState = StrToIntDefault(value, 0);
      break;
    default:
      break;
  }
}

// Keyed fields "XX=[...]" or "XX=value", "&"-separated. A bracketed value
// may itself hold "&".
void ParseKeyedFields(TPSObj& obj, std::string_view item, bool known) {
  // At least four characters are needed to read positions 2 and 3 below, so a trailing "OU="
  // without a value is ignored.
  while (item.size() > 3) {
    if (item[2] == '=' && item[3] == '[') {
      // The position is 1-based and points at the "[" in item[3].
      int pos = 4;
      const std::string_view value = FindBracketBlockWView(item, '[', ']', pos);
      if (pos > 0) {
        const std::string_view key = item.substr(0, 2);
        // For "PL=[a]&OU=x" the position is 7, so six characters go and the "&" after them is
        // dropped next. The key remains usable because only the view moves, not the text.
        item.remove_prefix(static_cast<std::size_t>(pos - 1));
        if (!item.empty() && item.front() == '&') item.remove_prefix(1);
        ApplyKeyedField(obj, key, value, known);
        continue;
      }
    }
    // Reached for plain values and for a bracket that never closes. The cut always shortens the
    // item, which lets the loop end.
    const std::string_view field = CutNextFieldView(item, '&');
    if (field.size() <= 3 || field[2] != '=') continue;
    std::string_view value;
    if (field[3] == '[') {
      int pos = 4;
      // The whole item held no matching "]", so this search finds none either and the value is
      // empty.
      value = FindBracketBlockWView(field, '[', ']', pos);
    } else {
      // A plain value is cut off after 1024 characters; bracketed values have no such limit.
      value = field.substr(3, kPlainValueLimit);
    }
    ApplyKeyedField(obj, field.substr(0, 2), value, known);
  }
}

}  // namespace

bool ParseObjectItem(VisuModel& model, int engineIndex, std::string_view item, int itemMode) {
  TPSObj* obj = model.FindObject(engineIndex);
  // Owns a new object until AddObject takes it over, so an item with a bad head leaves no trace in
  // the model.
  std::unique_ptr<TPSObj> fresh;
  if (obj) {
    if (!SkipHead(item)) return false;
  } else {
    if (engineIndex < 0) return false;
    fresh = std::make_unique<TPSObj>();
    fresh->ObjIdxMain = engineIndex;
    if (!ParseHead(*fresh, item)) return false;
    obj = fresh.get();
  }
  const bool known = fresh == nullptr;

  obj->ValType = ValueTypeFromNumber(StrToIntDefault(CutNextFieldView(item, '&'), 0));
  // Has to precede ApplyInitialValue, which may give slot 0 another OrgType that must not reach
  // ExecType.
  if (!obj->ValDataList.empty()) obj->ValDataList[0].OrgType = obj->ValType;
  for (TValData& slot : obj->ValDataList) slot.ExecType = slot.OrgType;
  ApplyInitialValue(*obj, CutNextFieldView(item, '&'), model.Format);
  ParseKeyedFields(*obj, item, known);
  // Tested after the keyed fields, since a placement read there already gives the object a view.
  if (itemMode == kItemsOfAllViews && obj->Views.empty()) {
    static const TObjView allObjects = ParseObjView("Alle Objekte;Auto-Visu;0;0;1;1");
    obj->Views.push_back(allObjects);
  }
  if (fresh) model.AddObject(std::move(fresh));
  return true;
}

bool ParseViewContents(VisuModel& model, std::string_view answer, int viewIndex, int itemMode) {
  int pos = 0;
  // A block needs at least its two brackets, so a single remaining character ends the loop. An
  // empty answer gives -1 and returns true at once.
  const int last = static_cast<int>(answer.size()) - 1;
  while (pos >= 0 && pos < last) {
    const std::string_view block = FindBracketBlockView(answer, '[', ']', pos);
    if (pos < 0) break;
    if (block.starts_with("LI=")) {
      // Drops the leading "LI=[" and the final "]": a block "LI=[ab]" has seven characters and
      // passes on the two at position 4.
      ParseListViewBlock(model, viewIndex,
                         block.size() > 4 ? block.substr(4, block.size() - 5) : std::string_view());
      continue;
    }
    std::string_view item = block;
    std::string_view index = CutFieldView(item, '&');
    // With doubled brackets the block itself begins with "[", which would keep the index from
    // being read as a number.
    if (!index.empty() && index.front() == '[') index.remove_prefix(1);
    if (index.empty()) continue;
    const auto engineIndex = ReadInteger(index);
    // An index that is no integer ends the whole answer with false, but objects read from earlier
    // blocks stay in the model. A block with an empty index is merely skipped.
    if (!engineIndex) return false;
    // The result is not used, so one rejected item does not stop the blocks after it.
    ParseObjectItem(model, *engineIndex, item, itemMode);
  }
  return true;
}

}  // namespace visu
