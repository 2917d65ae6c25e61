/*
 * Reads the texts that say where an object is placed and how it looks, and adds the results to the
 * object's Views and VisuForm. Both add functions parse first, because the name in the text
 * decides whether the entry is already known; the first entry of a name stays and later ones are
 * dropped. Parsing reports no errors: missing or unreadable parts keep their defaults.
 */
#include "visuclient/model/Placements.h"

#include <algorithm>
#include <string>

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/TextHelpers.h"

namespace visu {

// Position falls back to 0 and size to 10, each on its own: "A;B;20;x" gives left 20, top 0 and 10
// by 10.
TObjView ParseObjView(std::string_view text) {
  TObjView v;
  v.Name = GetSemiField(1, text);
  v.VisuName = GetSemiField(2, text);
  v.Left = StrToIntDefault(GetSemiField(3, text), 0);
  v.Top = StrToIntDefault(GetSemiField(4, text), 0);
  v.Width = StrToIntDefault(GetSemiField(5, text), 10);
  v.Height = StrToIntDefault(GetSemiField(6, text), 10);
  return v;
}

void AddPlacement(TPSObj& obj, std::string_view text) {
  TObjView v = ParseObjView(text);
  if (obj.Views.empty()) {
    // Entry 0 is a default placeholder, so the placements themselves start at index 1.
    obj.Views.resize(1);
    obj.Views.push_back(std::move(v));
    return;
  }
  const bool known =
      std::any_of(obj.Views.begin(), obj.Views.end(), [&](const TObjView& p) { return p.Name == v.Name; });
  if (!known) obj.Views.push_back(std::move(v));
}

namespace {

void ApplyLookKey(TVisuForm& f, std::string_view key, std::string_view value) {
  const int n = StrToIntDefault(value, 0);
  // Flags are on for any value except exactly "0", even for one that is no number.
  const bool set = value != "0";
  // The case labels need KeyCode at compile time, so two keys with the same code would not
  // compile.
  switch (KeyCode(key)) {
    case KeyCode("UF"):
      f.OutForm = n;
      break;
    case KeyCode("IN"):
      f.ScreenInputKind = n;
      break;
    case KeyCode("ST"):
      f.Stretch = set;
      break;
    case KeyCode("SI"):
      f.TypInfoB = value;
      // A semicolon would end the field in the look text, so it arrives as "~" and is put back
      // here.
      std::replace(f.TypInfoB.begin(), f.TypInfoB.end(), '~', ';');
      break;
    case KeyCode("NF"):
      f.OutKindNumIdx = n;
      break;
    case KeyCode("CC"):
      f.PanelChars = n;
      break;
    case KeyCode("RC"):
      f.PanelRows = n;
      break;
    case KeyCode("GD"):
      f.GgeDir = n;
      break;
    case KeyCode("CH"):
      f.BarColorHigh = n;
      break;
    case KeyCode("SV"):
      f.BarColorSwitchVal = n;
      break;
    case KeyCode("NV"):
      f.NoValue = set;
      break;
    case KeyCode("VF"):
      f.OutValIdx = n;
      // This key sets the same flag as "NV", so the later of the two wins: "VF=0" turns NoValue
      // on, "VF=2" turns it off.
      f.NoValue = n <= 0;
      break;
    case KeyCode("NH"):
      f.NoHeadline = set;
      break;
    case KeyCode("OS"):
      f.Panel.Border = set;
      break;
    case KeyCode("PC"):
      f.Panel.Color = n;
      break;
    case KeyCode("BI"):
      f.Panel.BevelInnerIdx = n;
      break;
    case KeyCode("BO"):
      f.Panel.BevelOuterIdx = n;
      break;
    case KeyCode("BW"):
      f.Panel.BevelWidth = n;
      break;
    case KeyCode("OW"):
      f.Panel.BorderWidth = n;
      break;
    case KeyCode("CL"):
      f.BarColor = n;
      break;
    case KeyCode("HN"):
      f.FontHead.Name = value;
      break;
    case KeyCode("HS"):
      f.FontHead.Size = n;
      break;
    case KeyCode("HC"):
      f.FontHead.Color = n;
      break;
    case KeyCode("HY"):
      f.FontHead.StyleByte = n;
      break;
    case KeyCode("VN"):
      f.FontVal.Name = value;
      break;
    case KeyCode("VS"):
      f.FontVal.Size = n;
      break;
    case KeyCode("VC"):
      f.FontVal.Color = n;
      break;
    case KeyCode("VY"):
      f.FontVal.StyleByte = n;
      break;
    // Unknown keys are skipped without an error.
    default:
      break;
  }
}

}  // namespace

// Name, kind and input flag come first by position, then "XX=value" fields in free order. If the
// kind or the flag is empty, the rest of the text is not read and the defaults stay.
TVisuForm ParseVisuForm(std::string_view text) {
  TVisuForm f;
  std::string_view rest = text;
  f.VisuName = CutNextFieldView(rest, ';');
  const std::string_view kind = CutNextFieldView(rest, ';');
  if (kind.empty()) return f;
  f.VisuType = kind[0];
  const std::string_view noInput = CutNextFieldView(rest, ';');
  if (noInput.empty()) return f;
  f.NoInput = noInput != "0";
  while (!rest.empty()) {
    const std::string_view field = CutNextFieldView(rest, ';');
    // At least four characters means a key, "=" and one character of value, so "UF=" changes
    // nothing. The value is cut at 2048 characters.
    if (field.size() >= 4 && field[2] == '=') ApplyLookKey(f, field.substr(0, 2), field.substr(3, 2048));
  }
  return f;
}

void AddVisuForm(TPSObj& obj, std::string_view text) {
  TVisuForm f = ParseVisuForm(text);
  const bool known = std::any_of(obj.VisuForm.begin(), obj.VisuForm.end(),
                                 [&](const TVisuForm& v) { return v.VisuName == f.VisuName; });
  if (known) return;
  // The object's own bit overrules the text: it can turn input off for this form but does not turn
  // it on.
  if (obj.BitInfos & kBitNoInput) f.NoInput = true;
  obj.VisuForm.push_back(std::move(f));
}

}  // namespace visu
