// The element factory of the view designer: which control an object gets,
// its settings from the look, the pictures of picture elements, and the
// lookup of the object behind a control.
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "configurator/model/TextHelpers.h"
#include "platform/qt/QtText.h"
#include "visual/Blinds.h"
#include "visual/ColorButton.h"
#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/Gauge.h"
#include "visual/ObjectFrame.h"
#include "visual/Pictures.h"
#include "visual/Slider.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"
#include "visual/designer/LayoutF.h"
#include "visual/designer/core/ElementKinds.h"

namespace designer {

using model::TPSObj;
using model::TVisuForm;

// The colour light has to be tested first: it is also a TTrackElement, so further down it would
// return its index even when withColourLight is false. Null and objects of other classes give -1.
int ElementObjIdx(QObject* c, bool withColourLight) {
  if (!c) return -1;
  if (auto* e = dynamic_cast<visual::TColorLight*>(c)) return withColourLight ? e->ObjIdx : -1;
  if (auto* e = dynamic_cast<visual::TPSImage*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TPSPanel*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TPSGauge*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TTrackElement*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TPSJaloPn*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TPSButton*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TEObjPnl*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TRoomContr*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TFHTContr*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TPnlImage*>(c)) return e->ObjIdx;
  if (auto* e = dynamic_cast<visual::TPnlPanel*>(c)) return e->ObjIdx;
  return -1;
}

namespace {

// A description made only of blanks counts as none; most elements then get neither a top text nor
// a tooltip from the object.
bool Described(const TPSObj& o) {
  return !model::TrimTrailingBlanks(o.ObjDescr).empty();
}

void ApplyPanel(visual::TPanel* e, const TVisuForm& look) {
  e->Color = look.Panel.Color;
  e->BevelInner = format::BevelIdxToBevelCut(look.Panel.BevelInnerIdx);
  e->BevelOuter = format::BevelIdxToBevelCut(look.Panel.BevelOuterIdx);
  e->BevelWidth = look.Panel.BevelWidth;
  e->BorderWidth = look.Panel.BorderWidth;
}

void ApplyFonts(visual::ElementFonts* e, const TVisuForm& look) {
  e->FontNameHead = look.FontHead.Name;
  e->FontSizeHead = look.FontHead.Size;
  e->FontColorHead = look.FontHead.Color;
  e->FontStyleHead = format::ByteToFontStyles(look.FontHead.StyleByte);
  e->FontNameVal = look.FontVal.Name;
  e->FontSizeVal = look.FontVal.Size;
  e->FontColorVal = look.FontVal.Color;
  e->FontStyleVal = format::ByteToFontStyles(look.FontVal.StyleByte);
}

QString Hint(const TPSObj& o) {
  return platform::qt::fromCp1252(o.ObjNam);
}

char DecimalSeparator() {
  const QString sep = QLocale::system().decimalPoint();
  return sep.isEmpty() ? ',' : sep.at(0).toLatin1();
}

// Sets what sliders, dimmers and colour lights have in common. The value range is left to the
// caller, as each of the three derives it differently.
void ApplyTrack(visual::TTrackElement* e, const TPSObj& o, const TVisuForm& look) {
  e->ObjIdx = o.ObjIdx;
  e->IdxVal = o.ObjIdx;
  e->DecimalSep = DecimalSeparator();
  if (Described(o)) {
    e->SetTopText(o.ObjDescr);
    e->setToolTip(Hint(o));
  }
  e->NoHeadline = look.NoHeadline;
  e->NoValue = look.NoValue;
  e->ValColor = look.BarColor;
  e->ShowSkala = look.Stretch;
  e->SetTimerDelay(4);
}

void ApplyRange(visual::TTrackElement* e, const TrackRange& r) {
  e->SetMin(r.min);
  e->SetMax(r.max);
  e->VK = r.vk;
  e->NK = r.nk;
}

}  // namespace

// Replaces the object's control on the edited view. Mode 3 only removes the old one, mode 0 first
// resets the look to the defaults of its kind, and other modes build from the look as it stands.
// Both indices have to point into the object's lists; otherwise nothing happens, not even the
// removal.
void TLayoutF::CreateVisuElement(TPSObj& obj, int mode) {
  if (obj.ViewIdx < 0 || obj.VisuIdx < 0) return;
  if (static_cast<std::size_t>(obj.ViewIdx) >= obj.Plan.size() ||
      static_cast<std::size_t>(obj.VisuIdx) >= obj.VisuForm.size())
    return;
  const model::TPlan& plan = obj.Plan[static_cast<std::size_t>(obj.ViewIdx)];
  TVisuForm& look = obj.VisuForm[static_cast<std::size_t>(obj.VisuIdx)];
  const char kind = ElementKindOf(obj, look);
  auto* old = static_cast<QWidget*>(look.VisuElement);
  if (old) {
    // Handles that sit on the old control are freed while it still exists, because their
    // destruction gives the control back its own cursor, tooltip and event handling.
    if (curResize_ && curResize_->Comp == old) FreeHandles();
    // The look gives up its pointer before the delete, so it does not refer to a dead widget, also
    // when mode 3 ends the work right after.
    look.VisuElement = nullptr;
    delete old;
  }
  if (mode == 3) return;
  // A gauge needs a range that is not empty. With both limits at 20 the maximum becomes 21, and
  // this is stored in the object itself, not just in the control.
  if (kind == 'G' && obj.maxVal <= obj.minVal) obj.maxVal = obj.minVal + 1;
  // The defaults have to be in the look before the switch, which copies the look's fields into the
  // new control.
  if (mode == 0) CopyKindDefaults(project_, kind, look);
  look.VisuType = kind;
  const bool visible = ShowHideObjectsMp->isChecked() || !obj.Unvisible;
  QWidget* surface = Surface();
  QWidget* w = nullptr;
  // The shared start of the panel-like kinds. It also sets w, which the common steps after the
  // switch use; a case that does not call it has to set w itself.
  auto panelKind = [&](visual::TPanel* e) {
    e->setGeometry(plan.Left, plan.Top, plan.Width, plan.Height);
    ApplyPanel(e, look);
    w = e;
  };
  switch (kind) {
    case 'P': {
      auto* e = new visual::TPSPanel(surface);
      panelKind(e);
      ApplyFonts(e, look);
      e->ObjIdx = obj.ObjIdx;
      // Unlike most other kinds, the text panel takes the description even when it is blank.
      e->SetTopText(obj.ObjDescr);
      e->setToolTip(Hint(obj));
      e->RowLength = look.PanelChars;
      e->RowCount = look.PanelRows;
      e->NoHeadline = look.NoHeadline;
      break;
    }
    case 'Q': {
      auto* e = new visual::TEObjPnl(surface);
      panelKind(e);
      ApplyFonts(e, look);
      e->ObjIdx = obj.ObjIdx;
      e->TypInfo = obj.TypInfo;
      e->ObjBez = obj.ObjDescr;
      e->setToolTip(Hint(obj));
      e->ValColor = look.BarColor;
      e->TypInfoB = obj.TypInfoB;
      e->Init(obj.TypInfoB.empty() ? 2 : 1);
      e->ShowValue(1);
      break;
    }
    case 'C': {
      auto* e = new visual::TColorLight(surface);
      panelKind(e);
      ApplyFonts(e, look);
      ApplyTrack(e, obj, look);
      // ApplyTrack sets the tooltip only for an object with a description; here it is set in
      // either case.
      e->setToolTip(Hint(obj));
      e->SetMin(0);
      // Device code 1400 runs from 0 to 255, the other colour lights from 0 to 100.
      e->SetMax(obj.DevCode == 1400 ? 255 : 100);
      e->TextV_Off = "aus";
      e->TextV_On = "an";
      for (QWidget* c : {static_cast<QWidget*>(e->TB), static_cast<QWidget*>(e->Shape),
                         static_cast<QWidget*>(e->OnButton), static_cast<QWidget*>(e->OffButton)})
        if (c) c->setEnabled(false);
      break;
    }
    case 'G': {
      auto* e = new visual::TPSGauge(surface);
      panelKind(e);
      ApplyFonts(e, look);
      e->ObjIdx = obj.ObjIdx;
      e->DezSt = obj.Format;
      e->MaxValue = RoundHalfEven(obj.maxVal);
      e->MinValue = RoundHalfEven(obj.minVal);
      e->DecimalSep = DecimalSeparator();
      if (Described(obj)) {
        e->Header = obj.ObjDescr;
        e->setToolTip(Hint(obj));
      }
      e->NoHeadline = look.NoHeadline;
      e->NoValue = look.NoValue;
      e->Direction = look.GgeDir;
      e->Kind = GaugeKind(look);
      e->Init();
      break;
    }
    case 'R': {
      auto* e = new visual::TPSTrackPnl(surface);
      panelKind(e);
      ApplyFonts(e, look);
      ApplyTrack(e, obj, look);
      e->SetMin(RoundHalfEven(obj.minVal));
      e->SetMax(RoundHalfEven(obj.maxVal));
      // SliderRange may replace the minimum: with value code 40 or from 40001 on the slider starts
      // at 0, whatever the object's lower limit is.
      ApplyRange(e, SliderRange(obj));
      e->TB->setEnabled(false);
      break;
    }
    case 'D': {
      // The range comes first because its kind is a constructor argument of the dimmer panel.
      const TrackRange r = DimmerRange(obj);
      auto* e = new visual::TDimmerPanel(surface, r.kind);
      panelKind(e);
      ApplyFonts(e, look);
      ApplyTrack(e, obj, look);
      ApplyRange(e, r);
      e->TextV_Off = "aus";
      e->TextV_On = "an";
      e->TB->setEnabled(false);
      // The buttons may be null, so each is checked before it is disabled.
      if (e->OnButton) e->OnButton->setEnabled(false);
      if (e->OffButton) e->OffButton->setEnabled(false);
      break;
    }
    case 'X':
    case 'Y': {
      // Both thermostat classes share these fields, so f serves the common settings below, while
      // w, set by panelKind, serves as the widget for the tooltip.
      visual::ThermostatFields* f;
      if (kind == 'X') {
        auto* e = new visual::TRoomContr(surface);
        panelKind(e);
        f = e;
        if (Described(obj)) e->SetTopText(obj.ObjDescr);
      } else {
        auto* e = new visual::TFHTContr(surface);
        panelKind(e);
        f = e;
        if (Described(obj)) e->SetTopText(obj.ObjDescr);
      }
      ApplyFonts(f, look);
      if (Described(obj)) w->setToolTip(Hint(obj));
      f->ObjIdx = obj.ObjIdx;
      f->NoHeadline = look.NoHeadline;
      f->NoValue = look.NoValue;
      f->ShowHumidity = look.Stretch;
      f->ValColor = look.BarColor;
      break;
    }
    case 'J': {
      auto* e = new visual::TPSJaloPn(surface);
      panelKind(e);
      ApplyFonts(e, look);
      e->ObjIdx = obj.ObjIdx;
      e->ValColor = look.BarColor;
      if (Described(obj)) {
        e->SetTopText(obj.ObjDescr);
        e->setToolTip(Hint(obj));
      }
      e->NoHeadline = look.NoHeadline;
      e->NoValue = look.NoValue;
      e->Init();
      break;
    }
    case 'I': {
      // The placement is copied into the look because LoadElementPicture takes the size of its
      // substitute picture from there.
      look.Left = plan.Left;
      look.Top = plan.Top;
      look.Width = plan.Width;
      look.Height = plan.Height;
      auto* e = new visual::TPSImage(surface);
      e->ObjIdx = obj.ObjIdx;
      e->setToolTip(Hint(obj));
      e->setGeometry(look.Left, look.Top, look.Width, look.Height);
      e->Stretch = look.Stretch;
      w = e;
      break;
    }
    case 'B': {
      auto* e = new visual::TPSButton(surface);
      e->setGeometry(plan.Left, plan.Top, plan.Width, plan.Height);
      e->ObjIdx = obj.ObjIdx;
      e->setText(platform::qt::fromCp1252(obj.ObjDescr));
      // A colour of 0 counts as not set. The button colour is written into the look, so it is kept
      // there beyond this control.
      if (look.Panel.Color == 0) look.Panel.Color = model::clBtnFace;
      e->Color = look.Panel.Color;
      e->setFont(visual::ElementFont(look.FontHead.Name, look.FontHead.Size,
                                     format::ByteToFontStyles(look.FontHead.StyleByte)));
      e->FontColor = look.FontHead.Color;
      w = e;
      break;
    }
    default:
      // Leaves before the common steps, which would otherwise use a null w. A new kind letter
      // needs a case above to get a control.
      return;
  }
  w->setObjectName(platform::qt::fromCp1252(obj.ObjNam));
  // The designer handles every press on an element; its inner controls
  // take none.
  for (QWidget* child : w->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setCursor(Qt::PointingHandCursor);
  // The form sees the control's events before the control does. The filter is installed on the
  // outer widget only, which is enough because its children let mouse events through.
  w->installEventFilter(this);
  look.VisuElement = w;
  ++elementsBuilt_;
  // A colour light follows the object's own flag alone; for the other kinds the checked menu item
  // also shows hidden objects.
  w->setVisible(kind == 'C' ? !obj.Unvisible : visible);
  // This has to come after the control is stored in the look, since LoadElementPicture finds it
  // there.
  if (kind == 'I') LoadElementPicture(obj, 1);
}

// Does nothing unless the look holds a TPSImage, so it may be called for an object of another
// kind. An object without an entry for the state keeps the picture it has.
void TLayoutF::LoadElementPicture(TPSObj& obj, int state) {
  if (obj.VisuIdx < 0 || static_cast<std::size_t>(obj.VisuIdx) >= obj.VisuForm.size()) return;
  TVisuForm& look = obj.VisuForm[static_cast<std::size_t>(obj.VisuIdx)];
  auto* e = dynamic_cast<visual::TPSImage*>(static_cast<QWidget*>(look.VisuElement));
  if (!e) return;
  const std::string entry = StatePictureEntry(obj, obj.VisuIdx, state);
  if (entry.empty()) return;
  e->setVisible(!obj.Unvisible);
  QImage picture;
  if (visual::LoadPicture(picture, ' ', entry, '0', visual::clBlue, visual::PictureFolder())) {
    e->SetPicture(picture);
  } else {
    // A missing file is reported and shown as a red area of the look's size. Each side is at least
    // 1, because a QImage with a zero side is null and could not be filled.
    host_.ShowPgmMessage("Datei " + entry + " nicht gefunden", 0, 100, false);
    QImage red(std::max(1, look.Width), std::max(1, look.Height), QImage::Format_RGB32);
    red.fill(Qt::red);
    e->SetPicture(red);
  }
  if (!e->Picture.isNull()) {
    // Without stretching the control takes the picture's own size, so the placed width and height
    // hold only for stretched pictures.
    if (!e->Stretch) e->resize(e->Picture.size());
    e->Transparent = true;
  }
}

}  // namespace designer
