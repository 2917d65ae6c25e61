#include "visual/ColorLight.h"

#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"
#include "visual/core/ElementLayout.h"
#include "visual/core/HlsColour.h"

namespace visual {

using platform::qt::fromBgr;

namespace {

QPushButton* lightButton(QWidget* owner, const char* name) {
  auto* b = new QPushButton(owner);
  b->setObjectName(QString::fromLatin1(name));
  b->setFont(ElementFont("Arial", 8, {}));
  b->setFocusPolicy(Qt::NoFocus);
  b->resize(40, b->height());
  return b;
}

}  // namespace

TColorLight::TColorLight(QWidget* owner)
    : TTrackElement(owner, 200, 15),
      Shape(new TShape(this)),
      OnButton(lightButton(this, "OnButton")),
      OffButton(lightButton(this, "OffButton")) {
  Shape->setObjectName(QStringLiteral("Shape"));
  Shape->OnMouseUp = [this] { lampUp(); };
  TB->setRange(0, 255);
  QObject::connect(OnButton, &QPushButton::clicked, OnButton, [this] { onClicked(); });
  QObject::connect(OffButton, &QPushButton::clicked, OffButton, [this] { offClicked(); });
}

void TColorLight::recolour() {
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
  Bright = TB->value();
  raise();
  ShowNew();
}

void TColorLight::onClicked() {
  State = 1;
  if (DevCode == kDevCodeColor7) TB->setValue(100);
  if (ValChanged)
    Report();
  else
    ShowNew();
}

void TColorLight::offClicked() {
  State = 0;
  if (DevCode == kDevCodeColor7) TB->setValue(0);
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
    Hue = chosen;
    recolour();
    raise();
    return;
  }
  const int keptState = State, keptBright = Bright, keptHue = Hue, keptSat = Sat, keptTemp = ColorTemp;
  ColorLightDialogData data{DevCode, State, Bright, Hue, Sat, ColorTemp, IdxVal, ValChanged};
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
    raise();
  }
}

void TColorLight::Paint(QPainter& p) {
  const int d = BevelWidth + BorderWidth;
  const QFont head = HeadFont(), val = ValFont();
  const int bw = TextWidth(val, TextV_Off) + 8;
  ColorLightLayout l =
      LayoutColorLight(width(), height(), d, TextHeight(head), TextHeight(val), bw,
                       OnButton->font().pointSize(), TextWidth(val, ValueTxt), TextHeight(val));
  QRect lamp(l.lamp.left, l.lamp.top, std::max(l.lamp.width(), 0), std::max(l.lamp.height(), 0));
  if (Shape->geometry() != lamp) Shape->setGeometry(lamp);
  if (!NoHeadline) {
    p.setFont(head);
    p.setPen(fromBgr(FontColorHead));
    TextOut(p, l.header.x, l.header.y, TopText);
  }
  PlaceTrackBar(l.trackBar);
  auto place = [](QPushButton* b, const Rect& r) {
    QRect g(r.left, r.top, std::max(r.width(), 0), std::max(r.height(), 0));
    if (b->geometry() != g) b->setGeometry(g);
  };
  place(OnButton, l.buttons.on);
  place(OffButton, l.buttons.off);
  const QString on = l.buttons.captions ? platform::qt::fromCp1252(TextV_On) : QString();
  const QString off = l.buttons.captions ? platform::qt::fromCp1252(TextV_Off) : QString();
  if (OnButton->text() != on) OnButton->setText(on);
  if (OffButton->text() != off) OffButton->setText(off);
  if (!NoValue) {
    FillRect(p, l.valueBox, fromBgr(ValColor));
    p.setFont(val);
    p.setPen(fromBgr(FontColorVal));
    TextOut(p, l.valueText.x, l.valueText.y, ValueTxt);
  }
  if (Selected) DrawSelection(p, 1);
}

}  // namespace visual
