#include "visuclient/model/Placements.h"

#include <algorithm>
#include <string>

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/TextHelpers.h"

namespace visu {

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
    obj.Views.resize(1);
    obj.Views.push_back(std::move(v));
    return;
  }
  const bool known =
      std::any_of(obj.Views.begin(), obj.Views.end(), [&](const TObjView& p) { return p.Name == v.Name; });
  if (!known) obj.Views.push_back(std::move(v));
}

namespace {

void ApplyLookKey(TVisuForm& f, std::string_view key, const std::string& value) {
  const int n = StrToIntDefault(value, 0);
  const bool set = value != "0";
  if (key == "UF")
    f.OutForm = n;
  else if (key == "IN")
    f.ScreenInputKind = n;
  else if (key == "ST")
    f.Stretch = set;
  else if (key == "SI") {
    f.TypInfoB = value;
    std::replace(f.TypInfoB.begin(), f.TypInfoB.end(), '~', ';');
  } else if (key == "NF")
    f.OutKindNumIdx = n;
  else if (key == "CC")
    f.PanelChars = n;
  else if (key == "RC")
    f.PanelRows = n;
  else if (key == "GD")
    f.GgeDir = n;
  else if (key == "CH")
    f.BarColorHigh = n;
  else if (key == "SV")
    f.BarColorSwitchVal = n;
  else if (key == "NV")
    f.NoValue = set;
  else if (key == "VF") {
    f.OutValIdx = n;
    f.NoValue = n <= 0;
  } else if (key == "NH")
    f.NoHeadline = set;
  else if (key == "OS")
    f.Panel.Border = set;
  else if (key == "PC")
    f.Panel.Color = n;
  else if (key == "BI")
    f.Panel.BevelInnerIdx = n;
  else if (key == "BO")
    f.Panel.BevelOuterIdx = n;
  else if (key == "BW")
    f.Panel.BevelWidth = n;
  else if (key == "OW")
    f.Panel.BorderWidth = n;
  else if (key == "CL")
    f.BarColor = n;
  else if (key == "HN")
    f.FontHead.Name = value;
  else if (key == "HS")
    f.FontHead.Size = n;
  else if (key == "HC")
    f.FontHead.Color = n;
  else if (key == "HY")
    f.FontHead.StyleByte = n;
  else if (key == "VN")
    f.FontVal.Name = value;
  else if (key == "VS")
    f.FontVal.Size = n;
  else if (key == "VC")
    f.FontVal.Color = n;
  else if (key == "VY")
    f.FontVal.StyleByte = n;
}

}  // namespace

TVisuForm ParseVisuForm(std::string_view text) {
  TVisuForm f;
  std::string rest(text);
  f.VisuName = CutNextField(rest, ';');
  const std::string kind = CutNextField(rest, ';');
  if (kind.empty()) return f;
  f.VisuType = kind[0];
  const std::string noInput = CutNextField(rest, ';');
  if (noInput.empty()) return f;
  f.NoInput = noInput != "0";
  while (!rest.empty()) {
    const std::string field = CutNextField(rest, ';');
    if (field.size() >= 4 && field[2] == '=')
      ApplyLookKey(f, std::string_view(field).substr(0, 2), field.substr(3, 2048));
  }
  return f;
}

void AddVisuForm(TPSObj& obj, std::string_view text) {
  TVisuForm f = ParseVisuForm(text);
  const bool known = std::any_of(obj.VisuForm.begin(), obj.VisuForm.end(),
                                 [&](const TVisuForm& v) { return v.VisuName == f.VisuName; });
  if (known) return;
  if (obj.BitInfos & kBitNoInput) f.NoInput = true;
  obj.VisuForm.push_back(std::move(f));
}

}  // namespace visu
