#pragma once
// Where the elements place their children, boxes and texts.
#include <optional>
#include <string>
#include <string_view>

#include "visual/core/Geometry.h"

namespace visual {

// The text measured for a value box: the text, or "2222" when it has
// fewer than 4 characters.
std::string ValueBoxSample(std::string_view text);

// The header band of slider, dimmer and colour light: the larger of
// 1.5 x the "H" heights of header and value font.
int TrackHeaderBand(int thHead, int thVal);

struct TrackPanelLayout {
  Point header;
  int headerRight = 0;  // the header ends before the value box (or the buttons)
  Rect trackBar;
  Rect valueBox;
  Point valueText;
};
// Slider. valueWidth is the width of ValueBoxSample(ValueTxt), textHeight
// the value font's text height; noValue: the header may take the width.
TrackPanelLayout LayoutTrackPanel(int pw, int ph, int d, int thHead, int thVal, int valueWidth,
                                  int textHeight, bool noValue = false);

struct ButtonPair {
  Rect on, off;
  bool captions = false;  // the font fits the buttons
};
// The on and off buttons at the right (dimmer kinds 1 and 3, colour light).
ButtonPair LayoutButtons(int pw, int ph, int d, int buttonWidth, int fontSize);

struct DimmerLayout {
  Point header;
  int headerRight = 0;
  Rect trackBar;
  int thumbLength = 0;  // kind 2 only, 0 = the track bar's own
  std::optional<Rect> colourBar;
  std::optional<ButtonPair> buttons;
  Rect valueBox;
  Point valueText;
};
DimmerLayout LayoutDimmer(int kind, char mode, int pw, int ph, int d, int thHead, int thVal, int buttonWidth,
                          int buttonFontSize, int lampWidth, int valueWidth, int textHeight,
                          bool noValue = false);
// The kind 3 lamp, placed by the height at construction.
Rect DimmerLampRect(int constructionHeight);

struct ColorLightLayout {
  Rect lamp;
  Point header;
  int headerRight = 0;
  Rect trackBar;
  ButtonPair buttons;
  Rect valueBox;
  Point valueText;
};
ColorLightLayout LayoutColorLight(int pw, int ph, int d, int thHead, int thVal, int buttonWidth,
                                  int buttonFontSize, int valueWidth, int textHeight, bool noValue = false);

struct RoomContrLayout {
  Point header;
  Rect setBox;
  std::optional<Rect> thirdBox;
  std::optional<Rect> measuredBox;
};
// boxWidth: text width of "ausx" (10060) or "-88.8-C."; cWidth of "C.".
RoomContrLayout LayoutRoomContr(int devCode, bool showHumidity, bool noValue, int pw, int ph, int thHead,
                                int thVal, int boxWidth, int cWidth);

struct FHTLayout {
  Point header;
  int th = 0;
  Rect setBox;
  Rect modeBox;
  Point modeText;  // "Auto"/"Manu" or, from Modus 2 on, the end text
  std::optional<Point> caseSymbol;
  Point symbols;  // sun and moon
  std::optional<Rect> bar;
  Point windowSymbol;
  Rect measuredBox;
};
// setWidth: text width of "-88.8-", w2 of "-Manu-".
FHTLayout LayoutFHT(int modus, int pw, int ph, int th, int setWidth, int w2);
// The square under a symbol of size s at p.
Rect SymbolSquare(Point p, int s);

struct ObjPnlChild {
  Rect child;
  int frameWidth = 0;  // widened when the description does not fit
};
// Object frame, mode 1 (picture) or 2 (text panel); textWidth of ObjBez,
// th the "H" height.
ObjPnlChild LayoutObjPnlChild(int mode, int pw, int ph, int textWidth, int th);

}  // namespace visual
