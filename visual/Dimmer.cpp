/*
 * Runs a dimmer whose child controls depend on the kind given at construction: kind 3 adds a lamp,
 * kind 2 swaps the buttons for a colour bar. Button clicks and lamp releases change State or the
 * track bar, ask for a repaint and then report at once through reportNow(). SetValue() shows a
 * level and leaves State alone. Paint() places the children and colours the lamp from State, so a
 * change of State needs no more than update().
 */
#include "visual/Dimmer.h"

#include "pictures/PictureResources.h"
#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"
#include "visual/LightDialogs.h"
#include "visual/core/ElementLayout.h"
#include "visual/core/HlsColour.h"
#include "visual/core/TrackValue.h"
#include "visual/core/ValueTexts.h"

namespace visual {

using platform::qt::fromBgr;

TDimmerPanel::TDimmerPanel(QWidget* owner, int curKind)
    : TTrackElement(owner, 100, 10),
      OnButton(LightButton("OnButton")),
      OffButton(LightButton("OffButton")),
      kind_(curKind) {
  QObject::connect(OnButton, &QPushButton::clicked, OnButton, [this] { onClicked(); });
  QObject::connect(OffButton, &QPushButton::clicked, OffButton, [this] { offClicked(); });
  if (kind_ == 3) {
    Shape = new TShape(this);
    Shape->setObjectName(QStringLiteral("Shape"));
    // The lamp gets its size here, from the height at construction; Paint() only recolours it and
    // hands its width to the layout.
    Rect r = DimmerLampRect(height());
    Shape->setGeometry(r.left, r.top, r.width(), r.height());
    Shape->BrushColor = clMedGray;
    Shape->OnMouseUp = [this] { lampUp(); };
  }
  if (kind_ == 2) {
    // Buttons exist in every kind, so the pointers stay valid; here they are hidden with no width,
    // and buttonWidth() returns 0 to match.
    OnButton->setFixedWidth(0);
    OffButton->setFixedWidth(0);
    OnButton->hide();
    OffButton->hide();
    ColorBar = new TImage(this);
    ColorBar->setObjectName(QStringLiteral("ColorBar"));
    ColorBar->Stretch = true;
    ColorBar->SetPicture(
        pictures::loadPicture(format::PictureRef{false, "R_Colors", format::PictureFormat::Png}));
    TB->setRange(0, 200);
  }
}

int TDimmerPanel::buttonWidth() const {
  return kind_ == 2 ? 0 : TextWidth(ValFont(), TextV_Off) + 8;
}

void TDimmerPanel::SetValue(double val) {
  ShowTrackValue(val);
}

void TDimmerPanel::Report() {
  // ValChanged is called untested, and an empty std::function would throw. Callers must know that
  // a handler is set: reportNow() tests it, and HasHandler() answers the question for the base
  // class.
  ValChanged(State, AktValue(), ColorTemp, IdxVal);
}

void TDimmerPanel::reportNow() {
  if (ValChanged) Report();
}

void TDimmerPanel::onClicked() {
  // In mode 'H' the level moves and State keeps its value, so the report carries the old State
  // with the new level. In other modes it is the reverse.
  if (Mode == 'H')
    TB->setValue(TB->maximum());  // the operator's move: the debounce reports once more
  else
    State = 1;
  update();
  reportNow();
}

void TDimmerPanel::offClicked() {
  if (Mode == 'H')
    TB->setValue(0);
  else
    State = 0;
  update();
  reportNow();
}

void TDimmerPanel::lampUp() {
  if (DevCode == kDevCodeDimmerColourLight) {
    LightDialogHook* hook = InstalledLightDialogHook();
    if (!hook) return;  // no light dialogs in this program
    // ValChanged stays empty in this data, so the dialog has nothing to report through while it is
    // open; the result goes out once, below.
    ColorLightDialogData data;
    data.DevCode = DevCode;
    data.ValCode = ValCode;
    data.State = State;
    data.Bright = TB->value();
    data.ColorTemp = ColorTemp;
    data.IdxVal = IdxVal;
    if (hook->ColorLight(data)) {
      // Only after OK are the fields read back. MoveByCode sets the bar before reportNow(), which
      // takes the level from AktValue().
      State = data.State;
      MoveByCode(data.Bright);
      ColorTemp = data.ColorTemp;
    }
  } else {
    // Turns 0 into 1 and 1 into 0. State must be one of these two, as 2 would become -1.
    State = 1 - State;
  }
  update();
  reportNow();
}

void TDimmerPanel::Paint(QPainter& p) {
  const int d = BevelWidth + BorderWidth;
  const QFont head = HeadFont(), val = ValFont();
  const int bw = buttonWidth();
  const int lampWidth = Shape ? Shape->width() : 0;
  // The box is measured with a sample derived from the text, not with the text itself.
  const int valueWidth = TextWidth(val, ValueBoxSample(ValueTxt));
  DimmerLayout l =
      LayoutDimmer(kind_, Mode, width(), height(), d, TextHeight(head), TextHeight(val), bw,
                   OnButton->font().pointSize(), lampWidth, valueWidth, TextHeight(val), NoValue);
  DrawHeader(p, l.header, l.headerRight);
  if (Shape) Shape->SetBrushColor(DimmerLampColour(State));
  PlaceTrackBar(l.trackBar);
  // The layout leaves out buttons or colour bar where the kind has none, so both are tested before
  // use.
  if (l.buttons) PlaceButtons(OnButton, OffButton, *l.buttons);
  if (ColorBar && l.colourBar) {
    QRect g(l.colourBar->left, l.colourBar->top, std::max(l.colourBar->width(), 0),
            std::max(l.colourBar->height(), 0));
    if (ColorBar->geometry() != g) ColorBar->setGeometry(g);
  }
  DrawValueBox(p, l.valueBox, l.valueText);
  if (Selected) DrawSelection(p, 1);
}

}  // namespace visual
