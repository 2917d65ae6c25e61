/*
 * Describes the kinds of look an element can have and moves their defaults between the project and
 * an edited look. KindIndexOf turns a stored type into a kind, and LookKindOf names the project
 * default that the kind uses. LookSession shows one kind at a time: changing the kind first stores
 * the current look, then loads the next default, both only in Mode 1. An actDemoForm_ below 0
 * means that no kind is shown.
 */
#include "visual/designer/core/LookRules.h"

#include <algorithm>

namespace designer {

using model::DefaultLook;
using model::LookKind;
using model::TVisuForm;

namespace {

// Indexed by the kind constants, so the order must follow their values.
constexpr const char* kEntries[kKindCount] = {
    "Text/Zahlenrahmen", "Objektrahmen", "Balkenrahmen",   "Schieberegler",          "Dimmer",
    "Jalousie",          "Knopf",        "Raumthermostat", "Heizk\xF6rperthermostat"};

// The kind's own switches besides panel and fonts.
struct Extras {
  bool noHeadline = false, valueColour = false, noValue = false, stretch = false;
};

// LoadDefault and StoreDefault both ask here, so a kind loads and stores the same fields. Both
// deal with the button before they get this far.
Extras ExtrasOf(int kind) {
  switch (kind) {
    case kText:
      return {true, false, false, false};
    case kObjectFrame:
      return {false, true, false, false};
    case kGauge:
    case kBlinds:
      return {true, true, true, false};
    case kSlider:
    case kDimmer:
    case kRoomThermostat:
    case kRadiatorThermostat:
      return {true, true, true, true};
    default:
      return {};
  }
}

}  // namespace

const char* KindEntry(int kind) {
  return kind >= 0 && kind < kKindCount ? kEntries[kind] : "";
}

int KindIndexOf(char visuType, int devCode) {
  switch (visuType) {
    case 'B':
    case ' ':
      return kButton;
    case 'D':
      return kDimmer;
    case 'G':
      return kGauge;
    case 'J':
      return kBlinds;
    case 'P':
      return kText;
    case 'Q':
      return kObjectFrame;
    case 'R':
      return kSlider;
    case 'X':
    case 'Y':
      // The device code matters for these two types alone; it tells the radiator thermostat from
      // the room thermostat.
      return devCode == 10016 || devCode == 10017 ? kRadiatorThermostat : kRoomThermostat;
    default:
      return kText;
  }
}

LookKind LookKindOf(int kind) {
  switch (kind) {
    case kObjectFrame:
      return LookKind::ObjectFrame;
    case kGauge:
      return LookKind::Gauge;
    case kSlider:
      return LookKind::Slider;
    case kDimmer:
      return LookKind::Dimmer;
    case kBlinds:
      return LookKind::Blinds;
    case kButton:
      return LookKind::Button;
    case kRoomThermostat:
    // Both thermostats share one default, so storing either replaces what the other will load.
    case kRadiatorThermostat:
      return LookKind::RoomThermostat;
    default:
      return LookKind::Text;
  }
}

KindSwitches SwitchesOf(int kind) {
  // Starts from the struct's defaults; each case sets only what differs. The third switch is on
  // for the same four kinds whose Stretch is part of the default.
  KindSwitches s;
  switch (kind) {
    case kText:
      s.valueColour = false;
      break;
    case kObjectFrame:
      s.noHeadline = false;
      break;
    case kGauge:
    case kBlinds:
      s.valueShown = true;
      break;
    case kSlider:
    case kDimmer:
      s.valueShown = s.third = true;
      break;
    case kButton:
      s.panel = false;
      break;
    case kRoomThermostat:
    case kRadiatorThermostat:
      s.valueShown = s.third = true;
      s.valueShownCaption = "Ist-Temperatur anzeigen";
      s.thirdCaption = kind == kRoomThermostat ? "Luftfeuchtigkeit anzeigen" : "Ventilstellung anzeigen";
      break;
    default:
      break;
  }
  return s;
}

Size LoadDefault(const model::Project& p, int kind, TVisuForm& look) {
  const DefaultLook& d = p.look(LookKindOf(kind));
  // A button takes over only its colour, head font and size; the other fields of the look keep
  // their earlier values.
  if (kind == kButton) {
    look.Panel.Color = d.ButtonColor;
    look.FontHead = d.FontHead;
    return {d.Width, d.Height};
  }
  look.Panel = d.Panel;
  look.FontHead = d.FontHead;
  look.FontVal = d.FontVal;
  const Extras e = ExtrasOf(kind);
  if (e.noHeadline) look.NoHeadline = d.NoHeadline;
  if (e.valueColour) look.BarColor = d.BarColor;
  if (e.noValue) look.NoValue = d.NoValue;
  if (e.stretch) look.Stretch = d.Stretch;
  return {d.Width, d.Height};
}

void StoreDefault(model::Project& p, int kind, const TVisuForm& look, Size size) {
  DefaultLook& d = p.look(LookKindOf(kind));
  d.Width = size.width;
  d.Height = size.height;
  d.FontHead = look.FontHead;
  if (kind == kButton) {
    d.ButtonColor = look.Panel.Color;
    return;
  }
  d.Panel = look.Panel;
  // A bevel width of 0 is stored as 1, while the look passed in stays unchanged.
  d.Panel.BevelWidth = std::max(1, look.Panel.BevelWidth);
  d.FontVal = look.FontVal;
  const Extras e = ExtrasOf(kind);
  if (e.noHeadline) d.NoHeadline = look.NoHeadline;
  if (e.valueColour) d.BarColor = look.BarColor;
  if (e.noValue) d.NoValue = look.NoValue;
  if (e.stretch) d.Stretch = look.Stretch;
}

// NoValue and OutValIdx are set together so that they cannot contradict each other.
void SetValueShown(TVisuForm& look, bool checked) {
  look.NoValue = !checked;
  look.OutValIdx = checked ? 1 : 0;
}

// Raises the width in the look itself, not only in the result. Text, gauge and button keep a width
// of 0.
int DemoBevelWidth(int kind, TVisuForm& look) {
  switch (kind) {
    case kObjectFrame:
    case kSlider:
    case kDimmer:
    case kBlinds:
    case kRoomThermostat:
    case kRadiatorThermostat:
      look.Panel.BevelWidth = std::max(1, look.Panel.BevelWidth);
      break;
    default:
      break;
  }
  return look.Panel.BevelWidth;
}

TVisuForm InitialLook() {
  TVisuForm f;
  f.Panel.BevelInnerIdx = 1;
  f.Panel.BevelOuterIdx = 0;
  f.Panel.BevelWidth = 1;
  f.Panel.BorderWidth = 0;
  f.Panel.Border = false;
  f.Panel.Color = model::clBtnFace;
  f.FontHead = {"Arial", 8, 0x000000, 1};
  f.FontVal = {"Arial", 8, model::clBtnFace, 1};
  return f;
}

void LookSession::Show(int k) {
  // Must come before the load, which overwrites DemoPnl and DemoSize while they still hold the old
  // kind's edits.
  if (actDemoForm_ >= 0) Store();
  if (Mode == 1 && project_) DemoSize = LoadDefault(*project_, k, DemoPnl);
  // Set before Rebuild, which does nothing without a shown kind.
  actDemoForm_ = k;
  Rebuild();
}

void LookSession::Store() {
  if (actDemoForm_ < 0) return;
  if (Mode == 1 && project_) StoreDefault(*project_, actDemoForm_, DemoPnl, DemoSize);
  // Closes the session's current kind, so a second Store has no effect until Show is called again.
  actDemoForm_ = -1;
}

void LookSession::Rebuild() {
  // The result is not needed; the call matters because it corrects the bevel width in DemoPnl.
  if (actDemoForm_ >= 0) DemoBevelWidth(actDemoForm_, DemoPnl);
}

}  // namespace designer
