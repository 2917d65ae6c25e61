/*
 * Turns an object, its placement in a view and an optional form into a widget-free ElementChoice.
 * ChooseElement is the entry: it looks up the form, sends the object to numericBranch or
 * otherBranch for the class, then lets applyLook, kindSettings and wireInput fill in the rest of
 * the choice. Those three steps depend on the class already being set, and kindSettings also on
 * applyLook having run before it. A null form means built-in defaults in each step. The object
 * itself is changed in one case, a gauge with an empty value range.
 */
#include "visuclient/core/ElementChoice.h"

#include <cmath>

namespace visu {
namespace {

bool isRoomThermostatCode(int dc) {
  return (dc >= 10001 && dc <= 10019) || dc == 10060 || dc == 10065;
}

std::string trimRight(const std::string& s) {
  // Strips spaces only; tabs stay. A text of nothing but spaces becomes empty, which ChooseElement
  // uses to detect a blank description.
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

ElementFontLook fontOf(const TFontInfo& f) {
  // Just the low four bits of the stored style byte are passed on, so higher bits cannot reach the
  // conversion.
  return {f.Name, f.Size, f.Color, format::ByteToFontStyles(static_cast<std::uint8_t>(f.StyleByte & 0x0F))};
}

ElementClass otherBranch(const TPSObj& obj, const TVisuForm* form, bool automatic, ElementChoice& c) {
  const bool hasSlot = !obj.ValDataList.empty();
  // The text slot is tested first, so an object of kind 'B' or a colour light code with a string
  // in slot 0 still becomes a text frame.
  if (hasSlot && obj.ValDataList[0].OrgType == TValueType::TypeString) {
    c.BottomText = obj.ValDataList[0].Value.asString;
    return ElementClass::TextFrame;
  }
  if (obj.ObjKind == 'B') return ElementClass::Button;
  // 1410 gets here whatever its value type, while 1400 and 1405 do so only if their type is
  // neither integer nor double, since ChooseElement sends those to numericBranch.
  if (obj.DevCode == 1400 || obj.DevCode == 1405 || obj.DevCode == 1410) return ElementClass::ColorLight;
  if (!hasSlot || obj.ValDataList[0].OrgType == TValueType::None) return ElementClass::None;
  // A non-empty set of the form wins over the object's own. Here it only matters whether the
  // result is empty.
  const std::string& set = form != nullptr && !form->TypInfoB.empty() ? form->TypInfoB : obj.TypInfoB;
  int outForm = form != nullptr ? form->OutForm : 0;
  // Without pictures there is nothing for a picture element to show, so OutForm 0 with an empty
  // set becomes 2, an object frame. The automatic layout forces 2 as well. OutForm 0 with a
  // non-empty set stays 0 and ends as Picture.
  if ((outForm == 0 && set.empty()) || automatic) outForm = 2;
  if (outForm == 1) return ElementClass::TextFrame;
  if (outForm == 2) return ElementClass::ObjectFrame;
  return ElementClass::Picture;
}

ElementClass numericBranch(const TPSObj& obj, const TVisuForm* form) {
  const int dc = obj.DevCode;
  int k;
  // Both halves produce k in the numbering of the form's OutKindNumIdx, extended by 4, 11 and 99.
  // Without a form the device code alone decides, and an unlisted code becomes a gauge.
  if (form == nullptr) {
    if (dc == 1200 || dc == 1210 || dc == 1250 || dc == 1260)
      k = 3;
    else if (dc == 1301 || dc == 1302)
      k = 99;
    else if (dc == 1350)
      k = 2;
    else if (isRoomThermostatCode(dc))
      k = 4;
    else if (dc == 10020)
      k = 11;
    else
      k = 1;
  } else {
    // The stored index holds except where the device code overrules it: 1250 and 1260 are always
    // 3, 1301 and 1302 always 99. For thermostats only index 3 is redirected, so code 10020 with
    // index 3 gives 11, a radiator thermostat, but with index 2 it stays a slider.
    k = (dc == 1250 || dc == 1260) ? 3 : form->OutKindNumIdx;
    if (isRoomThermostatCode(dc) && k == 3) k = 4;
    if (dc == 1301 || dc == 1302) k = 99;
    if (dc == 10020 && k == 3) k = 11;
  }
  switch (k) {
    case 1:
      return ElementClass::Gauge;
    case 2:
      return ElementClass::Slider;
    case 3:
      return ElementClass::Dimmer;
    case 4:
      return ElementClass::RoomThermostat;
    case 11:
      return ElementClass::RadiatorThermostat;
    case 99:
      return ElementClass::Blinds;
    default:
      // An index without a case, such as 0, shows the value as text.
      return ElementClass::TextFrame;
  }
}

// Both thermostat classes share 'X', so the class cannot be recovered from the letter alone.
char letterOf(ElementClass k) {
  switch (k) {
    case ElementClass::TextFrame:
      return 'P';
    case ElementClass::ObjectFrame:
      return 'Q';
    case ElementClass::Picture:
      return 'I';
    case ElementClass::Button:
      return 'B';
    case ElementClass::Gauge:
      return 'G';
    case ElementClass::Slider:
      return 'R';
    case ElementClass::Dimmer:
      return 'D';
    case ElementClass::RoomThermostat:
    case ElementClass::RadiatorThermostat:
      return 'X';
    case ElementClass::Blinds:
      return 'J';
    case ElementClass::ColorLight:
      return 'C';
    case ElementClass::None:
      break;
  }
  return ' ';
}

void applyLook(ElementChoice& c, const TVisuForm* form) {
  ElementLook& l = c.Look;
  // Without a form the defaults of ElementLook stand, apart from a thinner border for blinds and
  // the value colour: black on text frames and gauges, white on the others.
  if (form == nullptr) {
    if (c.Class == ElementClass::Blinds) l.BorderWidth = 1;
    const bool blackValue = c.Class == ElementClass::TextFrame || c.Class == ElementClass::Gauge;
    l.Val.Color = blackValue ? 0x000000 : 0xFFFFFF;
    return;
  }
  l.Color = form->Panel.Color;
  l.BevelInner = BevelFromIdx(form->Panel.BevelInnerIdx);
  l.BevelOuter = BevelFromIdx(form->Panel.BevelOuterIdx);
  l.BevelWidth = form->Panel.BevelWidth;
  l.BorderWidth = form->Panel.BorderWidth;
  l.Head = fontOf(form->FontHead);
  l.Val = fontOf(form->FontVal);
  // An object frame keeps its headline even when the form switches headlines off. NoValue is not
  // copied here because kindSettings decides it for each class.
  if (c.Class != ElementClass::ObjectFrame) l.NoHeadline = form->NoHeadline;
  l.ValColor = form->BarColor;
}

// Runs after applyLook because some cases replace what that set, such as the button's colour.
// Cases that leave a field alone rely on the defaults in ElementChoice.
void kindSettings(ElementChoice& c, TPSObj& obj, const TVisuForm* form) {
  const bool f = form != nullptr;
  const int dc = obj.DevCode;
  switch (c.Class) {
    case ElementClass::TextFrame:
      if (f) {
        c.RowLength = form->PanelChars;
        c.RowCount = form->PanelRows;
      }
      break;
    case ElementClass::ObjectFrame:
      c.PictureSet = obj.TypInfoB;
      // Mode 2 goes with an empty picture set, mode 1 with a filled one. The object's own set is
      // used here, not the form's.
      c.ObjectFrameMode = obj.TypInfoB.empty() ? 2 : 1;
      break;
    case ElementClass::Picture:
      c.Stretch = f && form->Stretch;
      break;
    case ElementClass::Button:
      if (f) {
        c.Look.Head = fontOf(form->FontHead);
        // Colour 0 in the form counts as not set for a button, so a black button face cannot be
        // chosen.
        c.Look.Color = form->Panel.Color == 0 ? clBtnFace : form->Panel.Color;
      } else {
        c.Look.Head = ElementFontLook{};
        c.Look.Color = clBtnFace;
      }
      break;
    case ElementClass::Gauge:
      // Writes to the caller's object, which is why ChooseElement takes it non-const. With minimum
      // and maximum both 20 the maximum becomes 21, so the range is not empty.
      if (obj.maxVal <= obj.minVal) obj.maxVal = obj.minVal + 1;
      c.GaugeKind = 'W';
      if (f) {
        c.Look.NoValue = form->NoValue;
        c.Direction = form->GgeDir;
        // With a form the kind stays blank if the value is hidden or OutValIdx is neither 1 nor 2;
        // without one it is 'W'.
        c.GaugeKind = ' ';
        if (!form->NoValue) {
          if (form->OutValIdx == 1) c.GaugeKind = 'W';
          if (form->OutValIdx == 2) c.GaugeKind = 'P';
        }
      }
      c.DezSt = obj.Format;
      c.Max = RoundEven(obj.maxVal);
      c.Min = RoundEven(obj.minVal);
      break;
    case ElementClass::Slider:
      c.ShowSkala = f ? form->Stretch : true;
      if (f) c.Look.NoValue = form->NoValue;
      // These value codes always start at 0 and ignore the object's minimum and Format; other
      // codes take both from the object.
      if (obj.ValCode == 40 || obj.ValCode > 40000) {
        c.Min = 0, c.Max = RoundEven(obj.maxVal), c.VK = 2, c.NK = 0;
      } else {
        c.Min = RoundEven(obj.minVal), c.Max = RoundEven(obj.maxVal), c.VK = 5, c.NK = obj.Format;
      }
      break;
    case ElementClass::Dimmer: {
      const int vc = obj.ValCode;
      // General values first; the value code branches below overwrite only what differs. Code
      // 40050 ends with 0 to 255 and 40060 with 0 to 100 whatever the object's limits, while 45
      // and 40110 keep the object's maximum.
      c.DimmerKind = 1, c.Min = RoundEven(obj.minVal), c.Max = RoundEven(obj.maxVal), c.VK = 5;
      c.DimmerMode = 'H';
      if (vc == 40 || (vc >= 40001 && vc <= 40049)) {
        c.Min = 0, c.VK = 2;
      } else if (vc == 40050 || vc == 40060) {
        c.DimmerKind = 3, c.Min = 0, c.Max = vc == 40050 ? 255 : 100, c.VK = 2, c.DimmerMode = 'Z';
      } else if (vc == 45 || vc == 40110) {
        c.DimmerKind = 3, c.Min = 0, c.VK = 2;
      }
      c.NK = 0;
      if (f) c.Look.NoValue = form->NoValue;
      // Mode 'Z' suppresses the scale even if the form asks for it, so this must follow the
      // branches that set the mode.
      c.ShowSkala = c.DimmerMode != 'Z' && (f ? form->Stretch : true);
      break;
    }
    case ElementClass::RoomThermostat: {
      // Of the codes isRoomThermostatCode accepts, 10060 and 10065 fall in this range: they show
      // neither humidity nor value, whatever the form says.
      const bool noHumidity = dc >= 10050 && dc <= 10099;
      c.Look.NoValue = noHumidity || (f && form->NoValue);
      c.ShowHumidity = !noHumidity && (f ? form->Stretch : true);
      break;
    }
    case ElementClass::RadiatorThermostat:
      c.Look.NoValue = f && form->NoValue;
      c.ShowHumidity = f ? form->Stretch : true;
      break;
    case ElementClass::Blinds:
      if (f) c.Look.NoValue = form->NoValue;
      break;
    case ElementClass::ColorLight:
      if (f) c.Look.NoValue = form->NoValue;
      c.ShowSkala = false;
      c.Min = 0;
      c.Max = dc == 1400 ? 255 : 100;
      break;
    case ElementClass::None:
      break;
  }
}

// Combines three permissions: the caller's inputOK, the form's NoInput and the object's lock bit.
// InputAllowed needs all three.
void wireInput(ElementChoice& c, const TPSObj& obj, bool inputOK, const TVisuForm* form) {
  const bool f = form != nullptr;
  const bool byForm = inputOK && !(f && form->NoInput);
  const bool locked = (obj.BitInfos & kBitNoInput) != 0;
  const int dc = obj.DevCode;
  c.InputAllowed = byForm && !locked;
  // Text frames, object frames and gauges: with a form the lock bit is
  // not consulted.
  const bool clickAllowed = byForm && (f || !locked);
  // Without a form, codes 5 to 999 get no click handler; with one, the code does not matter.
  const bool lowHighCode = f || dc < 5 || dc > 999;
  // The hand cursor follows the permission alone, so it is also set where the code rule withholds
  // the handler, as for code 500 without a form.
  auto click = [&](bool allowed, bool codeRule, Handler h) {
    if (allowed && codeRule) c.OnClick = h;
    c.HandCursor = allowed;
  };
  switch (c.Class) {
    case ElementClass::TextFrame:
      click(clickAllowed, lowHighCode, Handler::TextPanelClick);
      c.OnMouseDown = Handler::ElementMouseDown;
      break;
    case ElementClass::ObjectFrame:
      click(clickAllowed, lowHighCode, Handler::ObjPanelClick);
      c.OnMouseDown = Handler::ElementMouseDown;
      break;
    case ElementClass::Picture:
      // Unlike the frames, a picture obeys the lock bit even with a form, and its excluded codes
      // without a form are 11 to 1000.
      click(c.InputAllowed, f || dc < 11 || dc > 1000, Handler::ObjPanelClick);
      c.OnMouseDown = Handler::ElementMouseDown;
      break;
    case ElementClass::Gauge:
      click(clickAllowed, lowHighCode, Handler::GaugeClick);
      break;
    case ElementClass::Button:
      click(c.InputAllowed, true, Handler::ButtonClick);
      c.Enabled = c.InputAllowed;
      break;
    case ElementClass::Slider:
      c.HandCursor = c.InputAllowed;
      c.Enabled = c.InputAllowed;
      // Connected even when input is not allowed; Enabled carries the restriction.
      c.ValChanged = Handler::TrackPnlValChanged;
      break;
    case ElementClass::Dimmer:
    case ElementClass::ColorLight:
      c.HandCursor = c.InputAllowed;
      c.Enabled = c.InputAllowed;
      if (c.InputAllowed) c.OnMouseDown = Handler::ElementMouseDown;
      c.ValChanged =
          c.Class == ElementClass::Dimmer ? Handler::DimmerValChanged : Handler::ColorLightValChanged;
      break;
    case ElementClass::RoomThermostat:
    case ElementClass::RadiatorThermostat:
      click(c.InputAllowed, true,
            c.Class == ElementClass::RoomThermostat ? Handler::RoomContrClick : Handler::FHTContrClick);
      if (c.InputAllowed) c.OnMouseDown = Handler::ElementMouseDown;
      c.Enabled = c.InputAllowed;
      break;
    case ElementClass::Blinds:
      c.HandCursor = c.InputAllowed;
      c.BlindsNoInput = !c.InputAllowed;
      if (c.InputAllowed) c.InputEvent = Handler::JaloInput;
      break;
    case ElementClass::None:
      break;
  }
}

}  // namespace

int FindViewPlacement(const TPSObj& obj, const std::string& viewName) {
  // The first placement with the name wins if there are duplicates.
  for (std::size_t i = 0; i < obj.Views.size(); ++i)
    if (obj.Views[i].Name == viewName) return static_cast<int>(i);
  return -1;
}

int FindVisuFormIdx(const TPSObj& obj, const std::string& viewName) {
  const int p = FindViewPlacement(obj, viewName);
  if (p >= 0)
    for (std::size_t j = 0; j < obj.VisuForm.size(); ++j)
      if (obj.VisuForm[j].VisuName == obj.Views[static_cast<std::size_t>(p)].VisuName)
        return static_cast<int>(j);
  // With no match the first look is used, so -1 means that the object has no looks at all.
  return obj.VisuForm.empty() ? -1 : 0;
}

format::BevelCut BevelFromIdx(int idx) {
  switch (idx) {
    case 0:
      return format::BevelCut::Lowered;
    case 1:
      return format::BevelCut::None;
    case 3:
      return format::BevelCut::Space;
    default:
      return format::BevelCut::Raised;
  }
}

int RoundEven(double v) {
  // NaN and infinities give 0. Finite values are clamped before the cast, because converting a
  // double outside the int range is undefined. Halves go to the even neighbour: 2.5 gives 2 and
  // 3.5 gives 4.
  if (!std::isfinite(v)) return 0;
  const double r = std::nearbyint(v);  // the default rounding mode: halves to even
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

ElementChoice ChooseElement(TPSObj& obj, const std::string& viewName, bool automatic, bool inputOK) {
  ElementChoice c;
  c.FormIdx = automatic ? -1 : FindVisuFormIdx(obj, viewName);
  // Points into obj.VisuForm, so that vector must not be resized while the choice is being built.
  const TVisuForm* form = c.FormIdx >= 0 ? &obj.VisuForm[static_cast<std::size_t>(c.FormIdx)] : nullptr;
  c.HasForm = form != nullptr;
  // 1250 and 1260 count as numeric whatever their value type; 1410 never does.
  const bool numeric = (obj.ValType == TValueType::TypeInt || obj.ValType == TValueType::TypeDouble ||
                        obj.DevCode == 1250 || obj.DevCode == 1260) &&
                       obj.DevCode != 1410;
  c.Class = numeric ? numericBranch(obj, form) : otherBranch(obj, form, automatic, c);
  c.Letter = letterOf(c.Class);
  // Nothing to build: the caller gets default look and settings, no header and no handlers, though
  // FormIdx and HasForm are already filled.
  if (c.Class == ElementClass::None) return c;
  applyLook(c, form);
  kindSettings(c, obj, form);
  const bool always = c.Class == ElementClass::TextFrame || c.Class == ElementClass::ObjectFrame ||
                      c.Class == ElementClass::Picture || c.Class == ElementClass::Button;
  // Frames, pictures and buttons take the header even when blank; other classes only if the
  // description has more than spaces. Header itself keeps the untrimmed text.
  c.SetHeader = always || !trimRight(obj.ObjDescr).empty();
  c.Header = obj.ObjDescr;
  wireInput(c, obj, inputOK, form);
  return c;
}

}  // namespace visu
