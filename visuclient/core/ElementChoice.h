#pragma once
// Which element a view window builds for an object, with its look, its
// kind settings and the handlers its events go to. Widget-free: the view
// window applies the choice to the element controls.
#include <string>

#include "format/StoredStyles.h"
#include "visuclient/model/VisuObject.h"

namespace visu {

enum class ElementClass {
  None,
  TextFrame,           // 'P'
  ObjectFrame,         // 'Q'
  Picture,             // 'I'
  Button,              // 'B'
  Gauge,               // 'G'
  Slider,              // 'R'
  Dimmer,              // 'D'
  RoomThermostat,      // 'X'
  RadiatorThermostat,  // 'X'
  Blinds,              // 'J'
  ColorLight,          // 'C'
};

// The operating handlers an element event can reach.
enum class Handler {
  None,
  TextPanelClick,
  ObjPanelClick,
  ButtonClick,
  GaugeClick,
  RoomContrClick,
  FHTContrClick,
  ElementMouseDown,
  TrackPnlValChanged,
  DimmerValChanged,
  ColorLightValChanged,
  JaloInput,
};

struct ElementFontLook {
  std::string Name = "MS Sans Serif";
  int Size = 8;
  int Color = 0;
  format::FontStyles Style{true};
};

// The look of a panel element: the default look or the form's.
struct ElementLook {
  int Color = clBtnFace;
  format::BevelCut BevelInner = format::BevelCut::Lowered;
  format::BevelCut BevelOuter = format::BevelCut::Raised;
  int BevelWidth = 1;
  int BorderWidth = 2;
  ElementFontLook Head;
  ElementFontLook Val;
  int ValColor = 0xFF0000;  // the gauge's and the blinds' BkColor too
  bool NoHeadline = false;
  bool NoValue = false;
};

struct ElementChoice {
  ElementClass Class = ElementClass::None;
  char Letter = ' ';  // recorded in the placement's ActVisuType
  int FormIdx = -1;
  bool HasForm = false;
  ElementLook Look;
  // Header text and hint; the button's caption.
  bool SetHeader = false;
  std::string Header;
  std::string BottomText;  // a text frame of a text slot
  // Kind settings.
  int RowLength = 0, RowCount = 0;  // text frame
  bool Stretch = false;             // picture
  bool ShowSkala = true;
  bool ShowHumidity = false;
  char GaugeKind = 'W';
  int Direction = 0;
  int DezSt = 0;
  int Min = 0, Max = 0;
  int VK = 0, NK = 0;
  int DimmerKind = 1;
  char DimmerMode = 'H';
  int TimerDelay = 4;
  int ObjectFrameMode = 0;  // Init mode of the object frame
  std::string PictureSet;   // the object frame's state pictures
  // Input wiring.
  bool InputAllowed = false;
  Handler OnClick = Handler::None;
  Handler OnMouseDown = Handler::None;
  Handler ValChanged = Handler::None;
  Handler InputEvent = Handler::None;
  bool Enabled = true;
  bool HandCursor = false;
  bool BlindsNoInput = false;
};

// Index of the placement on the view, -1 when there is none.
int FindViewPlacement(const TPSObj& obj, const std::string& viewName);
// Index of the look the placement names; 0 when the object has looks but
// none of that name (or no placement), -1 without looks.
int FindVisuFormIdx(const TPSObj& obj, const std::string& viewName);
// 0 lowered, 1 none, 2 raised, 3 space, others raised.
format::BevelCut BevelFromIdx(int idx);
// Round to the nearest integer, halves to even.
int RoundEven(double v);

// The element for the placement of the object in the view. The automatic
// layout ignores the looks. A gauge object whose maximum is not above its
// minimum keeps minimum + 1 as its maximum.
ElementChoice ChooseElement(TPSObj& obj, const std::string& viewName, bool automatic, bool inputOK);

}  // namespace visu
