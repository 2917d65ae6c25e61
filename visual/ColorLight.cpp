/*
 * Keeps the state of a colour light and shows it on a lamp, a track bar and a value text. Outside
 * calls (SetValue, ShowNew) only change the display, while operator input from the buttons, the
 * track bar or the lamp ends in raise(), which sends all fields to ValChanged. Bright is the
 * stored brightness: Report() reads it from the track bar, and the other paths write it back to
 * the bar with MoveByCode.
 */
#include "visual/ColorLight.h"

#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"
#include "visual/core/ElementLayout.h"
#include "visual/core/HlsColour.h"

namespace visual {

using platform::qt::fromBgr;

TColorLight::TColorLight(QWidget* owner)
    : TTrackElement(owner, 200, 15),
      Shape(new TShape(this)),
      OnButton(LightButton("OnButton")),
      OffButton(LightButton("OffButton")) {
  Shape->setObjectName(QStringLiteral("Shape"));
  OnButton->resize(40, OnButton->height());
  OffButton->resize(40, OffButton->height());
  Shape->OnMouseUp = [this] { lampUp(); };
  TB->setRange(0, 255);
  QObject::connect(OnButton, &QPushButton::clicked, OnButton, [this] { switchTo(1); });
  QObject::connect(OffButton, &QPushButton::clicked, OffButton, [this] { switchTo(0); });
}

void TColorLight::recolour() {
  // For this device code Color7 follows from Hue, so it is derived again at each recolouring;
  // setting Color7 alone would not last.
  if (DevCode == kDevCodeColor7) Color7 = Color7Of(Hue);
  Shape->SetBrushColor(LampColour(DevCode, State, Hue, Bright, Sat));
}

void TColorLight::SetValue(int val) {
  State = val;
  recolour();
  MoveByCode(Bright);
  SetValueTxt(std::to_string(Bright));
}

void TColorLight::ShowNew() {
  recolour();
  MoveByCode(Bright);
}

void TColorLight::raise() {
  if (ValChanged) ValChanged(State, ColorMode, Bright, Hue, Sat, ColorTemp, IdxVal);
}

void TColorLight::Report() {
  // The bar's position has to be taken over first, because raise() sends Bright and ShowNew()
  // moves the bar to it.
  Bright = TB->value();
  raise();
  ShowNew();
}

void TColorLight::switchTo(int state) {
  State = state;
  if (DevCode == kDevCodeColor7) TB->setValue(state == 1 ? 100 : 0);  // the operator's move
  // With a handler, Report() takes Bright from the bar, 100 after switching a seven-colour light
  // on. Without one, Bright stays as it was and ShowNew() shows that value again.
  if (ValChanged)
    Report();
  else
    ShowNew();
}

void TColorLight::lampUp() {
  LightDialogHook* hook = InstalledLightDialogHook();
  if (!hook) return;  // no light dialogs in this program
  if (DevCode == kDevCodeColor7) {
    int chosen = Color7;
    if (!hook->SelectColor7(chosen)) return;
    // The choice is stored as Hue; recolour() then derives Color7 and the lamp colour from it. A
    // cancelled dialog has already returned and changes nothing.
    Hue = chosen;
    recolour();
    raise();
    return;
  }
  // ValChanged goes into the dialog data and can be called while the dialog is open, so the old
  // values are kept for a cancel.
  const int keptState = State, keptBright = Bright, keptHue = Hue, keptSat = Sat, keptTemp = ColorTemp;
  ColorLightDialogData data{DevCode, ValCode, State,     ColorMode, Bright,
                            Hue,     Sat,     ColorTemp, IdxVal,    ValChanged};
  if (hook->ColorLight(data)) {
    State = data.State;
    Bright = data.Bright;
    Hue = data.Hue;
    Sat = data.Sat;
    recolour();
    raise();
    MoveByCode(Bright);
  } else {
    // Undo what the dialog reported while it was open.
    State = keptState;
    Bright = keptBright;
    Hue = keptHue;
    Sat = keptSat;
    ColorTemp = keptTemp;
    recolour();
    // The receiver may already have followed the dialog, so the old state is reported too. If the
    // light was opened at Bright 80 and the dialog reported 200, a cancel reports 80 again.
    raise();
  }
}

void TColorLight::Paint(QPainter& p) {
  const int d = BevelWidth + BorderWidth;
  const QFont head = HeadFont(), val = ValFont();
  const int bw = TextWidth(val, TextV_Off) + 8;
  ColorLightLayout l =
      LayoutColorLight(width(), height(), d, TextHeight(head), TextHeight(val), bw,
                       OnButton->font().pointSize(), TextWidth(val, ValueTxt), TextHeight(val), NoValue);
  // A small element can give negative sizes, which are raised to 0. The lamp is moved only when
  // its place changed, since this runs in each paint.
  QRect lamp(l.lamp.left, l.lamp.top, std::max(l.lamp.width(), 0), std::max(l.lamp.height(), 0));
  if (Shape->geometry() != lamp) Shape->setGeometry(lamp);
  DrawHeader(p, l.header, l.headerRight);
  PlaceTrackBar(l.trackBar);
  PlaceButtons(OnButton, OffButton, l.buttons);
  DrawValueBox(p, l.valueBox, l.valueText);
  if (Selected) DrawSelection(p, 1);
}

}  // namespace visual
