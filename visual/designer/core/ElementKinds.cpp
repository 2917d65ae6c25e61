/*
 * Decides from an object's data and its look how the object is shown: the kind letter, the
 * defaults that belong to it, the value range and the picture file. The kind letter comes first,
 * as CopyKindDefaults is driven by it. Apart from CopyKindDefaults, which writes into the look it
 * is given, the functions only read their arguments and return a result.
 */
#include "visual/designer/core/ElementKinds.h"

#include <cmath>
#include <cstring>

#include "configurator/model/Fields.h"

namespace designer {

using model::DefaultLook;
using model::LookKind;
using model::TPSObj;
using model::TVisuForm;

int FindPlanIdx(const TPSObj& obj, std::string_view view) {
  for (std::size_t i = 0; i < obj.Plan.size(); ++i)
    if (obj.Plan[i].Name == view) return static_cast<int>(i);
  return -1;
}

int FindVisuIdx(const TPSObj& obj, std::string_view view) {
  const int plan = FindPlanIdx(obj, view);
  if (plan < 0) return -1;
  const std::string& name = obj.Plan[static_cast<std::size_t>(plan)].VisuName;
  for (std::size_t j = 0; j < obj.VisuForm.size(); ++j)
    if (obj.VisuForm[j].VisuName == name) return static_cast<int>(j);
  return obj.VisuForm.empty() ? -1 : 0;
}

char ElementKindOf(const TPSObj& obj, const TVisuForm& look) {
  const bool dimmerCode = obj.DevCode == 1250 || obj.DevCode == 1260;
  // Objects of kind 'N', and 'U' with a dimmer code, are shown by a number k. The object type goes
  // before the look's own choice, so a "Jalousie" gives 'J' whatever OutKindNumIdx says.
  if (obj.ObjArt == 'N' || (obj.ObjArt == 'U' && dimmerCode)) {
    int k;
    if (obj.ObjTyp == "Jalousie" || obj.ObjTyp == "JaloLam")
      k = 99;
    else if (obj.ObjTyp == "Dimmer" || dimmerCode)
      k = 3;
    else
      k = look.OutKindNumIdx;
    // Device codes turn a dimmer into a thermostat: k 3 with code 10005 becomes 4 and gives 'X',
    // with code 10020 it becomes 11 and gives 'Y'.
    if (k == 3 && obj.DevCode >= 10001 && obj.DevCode <= 10019) k = 4;
    if (k == 3 && obj.DevCode == 10020) k = 11;
    switch (k) {
      case 1:
        return 'G';
      case 2:
        return 'R';
      case 3:
        return 'D';
      case 4:
        return 'X';
      case 11:
        return 'Y';
      case 99:
        return 'J';
      default:
        return 'P';
    }
  }
  if (obj.ObjArt == 'S') return 'P';
  if (obj.ObjArt == 'B') return 'B';
  int f = look.OutForm;
  // Without state entries in the object there is nothing to choose a picture from, so form 0 falls
  // back to the object frame.
  if (f == 0 && obj.TypInfoB.empty()) f = 2;
  if (f == 1) return 'P';
  if (f == 2) return obj.DevCode == 1400 || obj.DevCode == 1405 || obj.DevCode == 1410 ? 'C' : 'Q';
  return 'I';
}

bool IsKnownKind(char kind) {
  // strchr also finds the closing zero of the string, so '\0' has to be excluded first.
  return kind != '\0' && std::strchr("BCDGIJPQRXY", kind) != nullptr;
}

void CopyKindDefaults(const model::Project& p, char kind, TVisuForm& look) {
  // The flags tell which single fields a group takes over from its defaults; a field whose flag is
  // false keeps the look's value.
  struct Group {
    LookKind look;
    bool noHeadline, barColor, noValue, stretch;
  };
  Group g;
  switch (kind) {
    case 'P':
      g = {LookKind::Text, true, false, false, false};
      break;
    case 'Q':
    case 'C':
      g = {LookKind::ObjectFrame, false, true, false, false};
      break;
    case 'G':
      g = {LookKind::Gauge, true, true, true, false};
      break;
    case 'R':
      g = {LookKind::Slider, true, false, true, true};
      break;
    case 'D':
      g = {LookKind::Dimmer, true, false, true, true};
      break;
    case 'J':
      g = {LookKind::Blinds, true, false, true, false};
      break;
    case 'X':
    case 'Y':
      g = {LookKind::RoomThermostat, true, false, true, true};
      break;
    case 'B': {
      // A button takes only its size and head font; its panel colour and value font stay as they
      // are.
      const DefaultLook& b = p.look(LookKind::Button);
      look.Width = b.Width;
      look.Height = b.Height;
      look.FontHead = b.FontHead;
      return;
    }
    default:
      return;
  }
  const DefaultLook& d = p.look(g.look);
  look.Width = d.Width;
  look.Height = d.Height;
  look.Panel = d.Panel;
  look.FontHead = d.FontHead;
  look.FontVal = d.FontVal;
  if (g.noHeadline) look.NoHeadline = d.NoHeadline;
  if (g.barColor) look.BarColor = d.BarColor;
  if (g.noValue) look.NoValue = d.NoValue;
  if (g.stretch) look.Stretch = d.Stretch;
}

int RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode, by default to the nearest even number at a half:
  // 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}

TrackRange SliderRange(const TPSObj& obj) {
  TrackRange r;
  r.min = RoundHalfEven(obj.minVal);
  r.max = RoundHalfEven(obj.maxVal);
  if (obj.ValCode == 40 || obj.ValCode >= 40001) {
    r.min = 0;
    r.vk = 2;
    r.nk = 0;
  }
  return r;
}

TrackRange DimmerRange(const TPSObj& obj) {
  const int v = obj.ValCode;
  const int max = RoundHalfEven(obj.maxVal);
  // The results are listed as kind, min, max, vk, nk. Code 40050 gives kind 1 with 0 to 255 and
  // ignores the object's limits; only the last line uses its minimum.
  if (v == 40 || (v >= 40001 && v <= 40049)) return {1, 0, max, 2, 0};
  if (v == 40050) return {1, 0, 255, 2, 0};
  if (v == 40060) return {1, 0, 100, 2, 0};
  if (v == 45 || v == 40110) return {2, 0, max, 2, 0};
  return {1, RoundHalfEven(obj.minVal), max, 5, 1};
}

char GaugeKind(const TVisuForm& look) {
  // A hidden value wins over the value kind chosen in the look.
  if (look.NoValue) return ' ';
  if (look.OutValIdx == 1) return 'W';
  if (look.OutValIdx == 2) return 'P';
  return ' ';
}

std::string StatePictureEntry(const TPSObj& obj, int visuIdx, int state) {
  const std::string* list = &obj.TypInfoB;
  if (visuIdx >= 0 && static_cast<std::size_t>(visuIdx) < obj.VisuForm.size() &&
      !obj.VisuForm[static_cast<std::size_t>(visuIdx)].TypInfoB.empty())
    list = &obj.VisuForm[static_cast<std::size_t>(visuIdx)].TypInfoB;
  // Keys count from 1 while states count from 0, so state 1 reads "2B:". A value such as
  // "Xpics/on.bmp" first loses its leading letter and then its folder, leaving "on.bmp"; a value
  // of one character is kept.
  std::string entry = model::GetKeyValue(std::to_string(state + 1) + "B:", *list);
  if (entry.size() > 1) entry.erase(0, 1);
  const std::size_t slash = entry.find_last_of("/\\");
  if (slash != std::string::npos) entry.erase(0, slash + 1);
  return entry;
}

}  // namespace designer
