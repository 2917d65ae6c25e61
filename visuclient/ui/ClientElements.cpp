/*
 * Turns one element choice into a ready Qt widget. CreateElementControl calls build, which
 * switches on the element class, constructs the matching visual control and copies look, ranges
 * and events into it. CreateElementControl then adds what does not depend on that switch: name,
 * geometry, hint, cursor, enabled state, Init and visibility. The event lambdas keep the raw
 * handlers pointer, so the handlers must outlive the widgets.
 */
#include "visuclient/ui/ClientElements.h"

#include <QEvent>
#include <QMouseEvent>

#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"
#include "visual/Blinds.h"
#include "visual/ColorButton.h"
#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/Gauge.h"
#include "visual/Image.h"
#include "visual/ObjectFrame.h"
#include "visual/Slider.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"

namespace visu {
namespace {

// Reports a press on the element (and its children) to ElementMouseDown.
class MouseDownFilter : public QObject {
 public:
  // The element becomes the filter's QObject parent, so the filter is deleted with it and needs no
  // other owner. The children are collected once, here; one added later is not watched, so the
  // filter has to be made after the element is complete.
  MouseDownFilter(QWidget* element, ElementHandlers* h, int objIdx)
      : QObject(element), h_(h), objIdx_(objIdx) {
    element->installEventFilter(this);
    for (QWidget* child : element->findChildren<QWidget*>()) child->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && h_ != nullptr) {
      auto* me = static_cast<QMouseEvent*>(event);
      h_->ElementMouseDown(objIdx_, me->button(), me->globalPosition().toPoint());
    }
    // The press is only observed. Returning true would swallow it, and the element would lose its
    // own click.
    return false;
  }

 private:
  ElementHandlers* h_;
  int objIdx_;
};

void applyFonts(visual::ElementFonts& e, const ElementLook& l) {
  e.FontNameHead = l.Head.Name, e.FontSizeHead = l.Head.Size, e.FontColorHead = l.Head.Color;
  e.FontStyleHead = l.Head.Style;
  e.FontNameVal = l.Val.Name, e.FontSizeVal = l.Val.Size, e.FontColorVal = l.Val.Color;
  e.FontStyleVal = l.Val.Style;
}

void applyPanel(visual::TPanel& p, const ElementLook& l) {
  p.Color = l.Color;
  p.BevelInner = l.BevelInner;
  p.BevelOuter = l.BevelOuter;
  p.BevelWidth = l.BevelWidth;
  p.BorderWidth = l.BorderWidth;
}

// A panel element with the look's panel and fonts.
template <typename T, typename... Args>
T* panelElement(const ElementLook& l, Args&&... args) {
  auto* e = new T(std::forward<Args>(args)...);
  applyPanel(*e, l);
  applyFonts(*e, l);
  return e;
}

// Setup shared by slider, dimmer and colour light. They are reached as a template parameter, so
// each type must offer all the fields and setters used here.
template <typename T>
void applyTrack(T& t, const ElementChoice& c, int objIdx, char decimalSep) {
  t.ObjIdx = objIdx;
  t.DecimalSep = decimalSep;
  t.IdxVal = objIdx;
  t.ValColor = c.Look.ValColor;
  t.NoHeadline = c.Look.NoHeadline;
  t.NoValue = c.Look.NoValue;
  t.ShowSkala = c.ShowSkala;
  t.SetTimerDelay(c.TimerDelay);
  t.VK = c.VK;
  t.NK = c.NK;
  t.SetMin(c.Min);
  t.SetMax(c.Max);
  if (c.SetHeader) t.SetTopText(c.Header);
}

// Binds the handler named in the choice to this object's index. Without handlers, or for a Handler
// value that is no click, the result is an empty std::function, which a caller can test before
// use.
std::function<void()> clickOf(ElementHandlers* h, Handler which, int objIdx) {
  if (h == nullptr) return {};
  switch (which) {
    case Handler::TextPanelClick:
      return [h, objIdx] { h->TextPanelClick(objIdx); };
    case Handler::ObjPanelClick:
      return [h, objIdx] { h->ObjPanelClick(objIdx); };
    case Handler::ButtonClick:
      return [h, objIdx] { h->ButtonClick(objIdx); };
    case Handler::GaugeClick:
      return [h, objIdx] { h->GaugeClick(objIdx); };
    case Handler::RoomContrClick:
      return [h, objIdx] { h->RoomContrClick(objIdx); };
    case Handler::FHTContrClick:
      return [h, objIdx] { h->FHTContrClick(objIdx); };
    default:
      return {};
  }
}

// Does the class-specific part. The widget belongs to ctx.parent through Qt; the result is null
// for ElementClass::None, and CreateElementControl then stops at once.
QWidget* build(const ElementContext& ctx, const TPSObj& obj, const ElementChoice& c) {
  QWidget* parent = ctx.parent;
  ElementHandlers* h = ctx.handlers;
  const int idx = obj.ObjIdx;
  const ElementLook& l = c.Look;
  switch (c.Class) {
    case ElementClass::TextFrame: {
      auto* e = panelElement<visual::TPSPanel>(l, parent);
      e->ObjIdx = idx;
      e->NoHeadline = l.NoHeadline;
      e->RowLength = c.RowLength;
      e->RowCount = c.RowCount;
      e->SetTopText(c.Header);
      if (!c.BottomText.empty()) e->SetBottomText(c.BottomText);
      e->OnClick = clickOf(h, c.OnClick, idx);
      return e;
    }
    case ElementClass::ObjectFrame: {
      auto* e = panelElement<visual::TEObjPnl>(l, parent);
      e->ObjIdx = idx;
      // Without a form the control keeps the ValColor it was constructed with; the second branch
      // assigns the field to itself.
      e->ValColor = c.HasForm ? l.ValColor : e->ValColor;
      e->ObjBez = c.Header;
      e->OnClick = clickOf(h, c.OnClick, idx);
      return e;
    }
    case ElementClass::Picture: {
      auto* e = new visual::TPSImage(parent);
      e->ObjIdx = idx;
      e->Stretch = c.Stretch;
      e->OnClick = clickOf(h, c.OnClick, idx);
      return e;
    }
    case ElementClass::Button: {
      auto* e = new visual::TPSButton(parent);
      e->ObjIdx = idx;
      e->setText(platform::qt::fromCp1252(c.Header));
      e->setFont(visual::ElementFont(l.Head.Name, l.Head.Size, l.Head.Style));
      e->FontColor = l.Head.Color;
      e->Color = l.Color;
      // A button reports through Qt's clicked signal instead of an OnClick field. An empty
      // function is not connected, because calling it would throw std::bad_function_call.
      if (auto f = clickOf(h, c.OnClick, idx)) QObject::connect(e, &QPushButton::clicked, e, f);
      return e;
    }
    case ElementClass::Gauge: {
      auto* e = new visual::TPSGauge(parent);
      e->ObjIdx = idx;
      // Kind is blank while panel and fonts are applied; c.GaugeKind replaces it below.
      e->Kind = ' ';
      applyPanel(*e, l);
      applyFonts(*e, l);
      e->NoHeadline = l.NoHeadline;
      e->NoValue = l.NoValue;
      e->Direction = c.Direction;
      e->Kind = c.GaugeKind;
      e->BkColor = l.ValColor;
      e->DezSt = c.DezSt;
      e->MaxValue = c.Max;
      e->MinValue = c.Min;
      e->DecimalSep = ctx.decimalSep;
      if (c.SetHeader) e->Header = c.Header;
      e->OnClick = clickOf(h, c.OnClick, idx);
      return e;
    }
    case ElementClass::Slider: {
      auto* e = panelElement<visual::TPSTrackPnl>(l, parent);
      applyTrack(*e, c, idx, ctx.decimalSep);
      // No object index is captured here, unlike in clickOf: the handler gets the value and back,
      // both supplied by the control.
      if (h != nullptr) e->ValChanged = [h](double v, int back) { h->TrackPnlValChanged(v, back); };
      return e;
    }
    case ElementClass::Dimmer: {
      auto* e = panelElement<visual::TDimmerPanel>(l, parent, c.DimmerKind);
      e->Mode = c.DimmerMode;
      e->DevCode = obj.DevCode;
      e->ValCode = obj.ValCode;
      e->TextV_Off = "aus";
      e->TextV_On = "an";
      applyTrack(*e, c, idx, ctx.decimalSep);
      if (h != nullptr)
        e->ValChanged = [h](int state, double v, int ct, int back) {
          h->DimmerValChanged(state, v, ct, back);
        };
      return e;
    }
    case ElementClass::RoomThermostat:
    case ElementClass::RadiatorThermostat: {
      // The two thermostat classes are handled through two base pointers, p for the panel side and
      // t for the thermostat fields, so the common settings below are written once. Both point to
      // the same object.
      visual::TPanel* p;
      visual::ThermostatFields* t;
      if (c.Class == ElementClass::RoomThermostat) {
        auto* e = new visual::TRoomContr(parent);
        e->Init(obj.DevCode, 1);
        if (c.SetHeader) e->SetTopText(c.Header);
        p = e, t = e;
      } else {
        auto* e = new visual::TFHTContr(parent);
        if (c.SetHeader) e->SetTopText(c.Header);
        p = e, t = e;
      }
      applyPanel(*p, l);
      applyFonts(*t, l);
      t->ObjIdx = idx;
      t->NoHeadline = l.NoHeadline;
      t->NoValue = l.NoValue;
      t->ShowHumidity = c.ShowHumidity;
      t->ValColor = l.ValColor;
      p->OnClick = clickOf(h, c.OnClick, idx);
      return p;
    }
    case ElementClass::Blinds: {
      auto* e = panelElement<visual::TPSJaloPn>(l, parent);
      e->ObjIdx = idx;
      e->NoHeadline = l.NoHeadline;
      e->NoValue = l.NoValue;
      e->ValColor = l.ValColor;
      e->BkColor = l.ValColor;
      e->Window = 0;
      e->NoInput = c.BlindsNoInput;
      if (c.SetHeader) e->SetTopText(c.Header);
      // The blinds report only if the choice names JaloInput. The control pointer in the event is
      // dropped and the object index is passed on in its place.
      if (h != nullptr && c.InputEvent == Handler::JaloInput)
        e->InputEvent = [h, idx](visual::TJaloPn*, int level, int slats) { h->JaloInput(idx, level, slats); };
      return e;
    }
    case ElementClass::ColorLight: {
      auto* e = panelElement<visual::TColorLight>(l, parent);
      e->DevCode = obj.DevCode;
      e->ValCode = obj.ValCode;
      e->TextV_Off = "aus";
      e->TextV_On = "an";
      applyTrack(*e, c, idx, ctx.decimalSep);
      if (h != nullptr)
        e->ValChanged = [h](int st, int cm, int br, int hue, int sat, int ct, int back) {
          h->ColorLightValChanged(st, cm, br, hue, sat, ct, back);
        };
      return e;
    }
    case ElementClass::None:
      break;
  }
  return nullptr;
}

}  // namespace

// The order of the steps counts: Init runs on a control that already has its settings and
// geometry, the mouse filter comes after Init, and visibility is set last, when nothing is left to
// change.
QWidget* CreateElementControl(const ElementContext& ctx, const TPSObj& obj, const TObjView& placement,
                              const ElementChoice& c) {
  QWidget* e = build(ctx, obj, c);
  if (e == nullptr) return nullptr;
  e->setObjectName(platform::qt::fromCp1252(obj.ObjNam));
  e->setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
  // Text frames, object frames and pictures qualify for a hint in any case, a button never, and
  // the other classes only with SetHeader. A gauge with SetHeader false therefore has no tooltip
  // even while hints are active.
  const bool hinted = c.Class == ElementClass::TextFrame || c.Class == ElementClass::ObjectFrame ||
                      c.Class == ElementClass::Picture || (c.Class != ElementClass::Button && c.SetHeader);
  if (hinted && !ctx.deactivateHints) e->setToolTip(platform::qt::fromCp1252(obj.ObjDescr));
  if (c.HandCursor) e->setCursor(Qt::PointingHandCursor);
  e->setEnabled(c.Enabled);
  // The casts go by the type of the control, not by c.Class, so a control derived from one of
  // these bases gets its Init as well. A failed cast gives null and skips the step.
  if (auto* g = dynamic_cast<visual::TEGauge*>(e)) g->Init();
  if (auto* q = dynamic_cast<visual::TEObjPnl*>(e)) {
    // TypInfoB is in place when Init runs, whereas TypInfo is assigned afterwards and is not yet
    // visible to Init.
    q->TypInfoB = c.PictureSet;
    q->Init(c.ObjectFrameMode);
    q->TypInfo = obj.TypInfo;
  }
  if (auto* j = dynamic_cast<visual::TJaloPn*>(e)) j->Init();
  if (c.OnMouseDown == Handler::ElementMouseDown) new MouseDownFilter(e, ctx.handlers, obj.ObjIdx);
  // An invisible object still gets a complete control, merely hidden; a null result means that the
  // choice has no element.
  e->setVisible(!obj.Unvisible);
  return e;
}

}  // namespace visu
