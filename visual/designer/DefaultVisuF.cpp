/*
 * Edits one element look through a set of controls and shows the result at once on a live sample
 * element. The look lives in session_; Mode and DemoPnl are references into it, so the caller, the
 * controls and the demo work on one record. showKind switches the session to a kind, shows the
 * controls that kind uses, fills them from the record and builds the demo. From then on each
 * change by the user is written to the record and rebuild replaces the demo widget. loading_
 * blocks that path while code fills the controls.
 */
#include "visual/designer/DefaultVisuF.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "format/StoredStyles.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"
#include "visual/Blinds.h"
#include "visual/ColorButton.h"
#include "visual/Dimmer.h"
#include "visual/Gauge.h"
#include "visual/ObjectFrame.h"
#include "visual/Slider.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"
#include "visual/designer/DialogParts.h"
#include "visual/designer/ExtColorDialogF.h"

namespace designer {

using namespace platform::qt;
using model::TFontInfo;

namespace {

// The position in this list is the bevel index kept in the record, which BevelIdxToBevelCut later
// turns into a bevel. Reordering the entries would change the meaning of stored looks.
const QStringList kBevels = {"vertieft", "kein", "erh\u00f6ht", "leer"};

// A panel used as a colour button: the hand cursor marks it as clickable, and the constructor
// gives it its OnClick.
visual::TPanel* swatch(const char* name, QWidget* owner) {
  auto* p = named(new visual::TPanel(owner), name);
  p->setMinimumSize(40, 20);
  p->setCursor(Qt::PointingHandCursor);
  return p;
}

// Gives a caption such as "Arial (10)". The record keeps the name in code page 1252, hence the
// conversion.
QString fontText(const TFontInfo& f) {
  return fromCp1252(f.Name) + " (" + QString::number(f.Size) + ")";
}

// The record packs the font styles into one byte, while the elements want them unpacked.
void setFonts(visual::ElementFonts& e, const model::TVisuForm& f) {
  e.FontNameHead = f.FontHead.Name;
  e.FontSizeHead = f.FontHead.Size;
  e.FontColorHead = f.FontHead.Color;
  e.FontStyleHead = format::ByteToFontStyles(f.FontHead.StyleByte);
  e.FontNameVal = f.FontVal.Name;
  e.FontSizeVal = f.FontVal.Size;
  e.FontColorVal = f.FontVal.Color;
  e.FontStyleVal = format::ByteToFontStyles(f.FontVal.StyleByte);
}

void setPanel(visual::TPanel& p, const model::TPanelInfo& i) {
  p.Color = i.Color;
  p.BevelInner = format::BevelIdxToBevelCut(i.BevelInnerIdx);
  p.BevelOuter = format::BevelIdxToBevelCut(i.BevelOuterIdx);
  p.BevelWidth = i.BevelWidth;
  p.BorderWidth = i.BorderWidth;
  p.BorderSingle = i.Border;
}

}  // namespace

// The start values are set before the signals are connected at the end, so building the dialog
// does not run ControlChanged.
TDefaultVisuF::TDefaultVisuF(model::Project* project, QWidget* owner)
    : QDialog(owner), Mode(session_.Mode), DemoPnl(session_.DemoPnl), project_(project), session_(project) {
  setObjectName("DefaultVisuF");
  setWindowTitle("Viualisierungsdarstellung");

  FramePn = named(new QFrame, "FramePn");
  FramePn->setFrameShape(QFrame::StyledPanel);
  VisuFormCB = named(new QComboBox, "VisuFormCB");
  // Entries are added in kind order, so the index in the list is the kind number that showKind
  // takes.
  for (int k = 0; k < kKindCount; ++k) VisuFormCB->addItem(fromCp1252(KindEntry(k)));
  // No kind is chosen yet; the first showEvent in Mode 1 turns the -1 into 0.
  VisuFormCB->setCurrentIndex(-1);
  VisuFormCB->hide();
  HeadFontBt = button("HeadFontBt", "Schriftart Header");
  HeadFontLb = label("HeadFontLb", {});
  WidthSE = SpinEdit("WidthSE", 10, 900, 200);
  HeightSE = SpinEdit("HeightSE", 10, 900, 40);
  ButtonColorLb = label("ButtonColorLb", "Farbe");
  ButtonColorPn = swatch("ButtonColorPn", this);

  PanelPn = named(new QFrame, "PanelPn");
  BevelInnerCB = dropDown("BevelInnerCB", kBevels);
  BevelOuterCB = dropDown("BevelOuterCB", kBevels);
  BevelWidthSE = SpinEdit("BevelWidthSE", 0, 12, 1);
  BorderWidthSE = SpinEdit("BorderWidthSE", -2, 12, 0);
  BorderCB = checkBox("BorderCB", "Umrandung");
  PanelColorPn = swatch("PanelColorPn", this);
  NoHeadlineCB = checkBox("NoHeadlineCB", "ohne \u00dcberschrift");
  ValFontBt = button("ValFontBt", "Schriftart Wert");
  ValFontLb = label("ValFontLb", {});
  ValColorLb = label("ValColorLb", "Hintergrundfarbe Wert");
  ValColorPn = swatch("ValColorPn", this);
  ValueShownCB = checkBox("ValueShownCB", "Wertanzeige");
  ThirdCB = checkBox("ThirdCB", "Skala anzeigen");

  auto* pg = new QGridLayout(PanelPn);
  pg->addLayout(labelled(label("BevelInnerLb", "Rahmen innen"), BevelInnerCB), 0, 0);
  pg->addLayout(labelled(label("BevelOuterLb", "Rahmen aussen"), BevelOuterCB), 0, 1);
  pg->addLayout(labelled(label("BevelWidthLb", "Rahmenbreite"), BevelWidthSE), 0, 2);
  pg->addLayout(labelled(label("BorderWidthLb", "Randbreite"), BorderWidthSE), 0, 3);
  pg->addLayout(labelled(label("PanelColorLb", "Rahmenfarbe"), PanelColorPn), 0, 4);
  pg->addWidget(BorderCB, 1, 0);
  pg->addWidget(NoHeadlineCB, 1, 1);
  pg->addWidget(ValueShownCB, 1, 2);
  pg->addWidget(ThirdCB, 1, 3, 1, 2);
  pg->addWidget(ValFontBt, 2, 0);
  pg->addWidget(ValFontLb, 2, 1);
  pg->addLayout(labelled(ValColorLb, ValColorPn), 2, 2, 1, 2);

  auto* fg = new QGridLayout(FramePn);
  fg->addWidget(VisuFormCB, 0, 0, 1, 2);
  fg->addWidget(HeadFontBt, 1, 0);
  fg->addWidget(HeadFontLb, 1, 1);
  fg->addLayout(labelled(label("WidthLb", "Breite"), WidthSE), 0, 2, 2, 1);
  fg->addLayout(labelled(label("HeightLb", "H\u00f6he"), HeightSE), 0, 3, 2, 1);
  fg->addLayout(labelled(ButtonColorLb, ButtonColorPn), 0, 4, 2, 1);
  fg->addWidget(PanelPn, 2, 0, 1, 5);

  DemoArea = named(new QWidget, "DemoArea");
  DemoArea->setMinimumSize(560, 200);
  // The demo lies in no layout, so the filter has to recentre it when the area changes its size.
  DemoArea->installEventFilter(this);
  OKBt = button("OKBt", "&OK");
  OKBt->setDefault(true);
  auto* bottom = named(new QFrame, "BottomPn");
  bottom->setLayout(row({nullptr, OKBt}));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(FramePn);
  outer->addWidget(DemoArea, 1);
  outer->addWidget(bottom);

  PickFont = [this](const QFont& start) { return StandardFontPick(this, start, "Schriftart"); };
  ChooseColour = [this](model::Colour c) { return TExtColorDialogF::Choose(this, c); };

  connect(OKBt, &QPushButton::clicked, this, &TDefaultVisuF::OKBtClick);
  // activated comes only from a choice by the user, so the setCurrentIndex in showEvent does not
  // run showKind a second time.
  connect(VisuFormCB, &QComboBox::activated, this, &TDefaultVisuF::VisuFormCBChange);
  connect(HeadFontBt, &QPushButton::clicked, this, &TDefaultVisuF::HeadFontBtClick);
  connect(ValFontBt, &QPushButton::clicked, this, &TDefaultVisuF::ValFontBtClick);
  PanelColorPn->OnClick = [this] { PanelColorPnClick(); };
  ButtonColorPn->OnClick = [this] { ButtonColorPnClick(); };
  ValColorPn->OnClick = [this] { ValColorPnClick(); };
  // These two signals also fire when code sets a value, which is why setControls and InitObjMode
  // raise loading_.
  for (QComboBox* c : {BevelInnerCB, BevelOuterCB})
    connect(c, &QComboBox::currentIndexChanged, this, &TDefaultVisuF::ControlChanged);
  for (QSpinBox* s : {BevelWidthSE, BorderWidthSE, WidthSE, HeightSE})
    connect(s, &QSpinBox::valueChanged, this, &TDefaultVisuF::ControlChanged);
  // clicked, unlike toggled, stays silent when setChecked is called.
  for (QCheckBox* c : {BorderCB, NoHeadlineCB, ValueShownCB, ThirdCB})
    connect(c, &QCheckBox::clicked, this, &TDefaultVisuF::ControlChanged);
}

// Prepares the object mode and must run after the caller has set ObjWidth and ObjHeight, which it
// copies to the spin edits. With WithPlan false the size is shown but locked, and OKBtClick then
// leaves both fields unchanged.
void TDefaultVisuF::InitObjMode(bool WithPlan) {
  session_.Store();
  removeDemo();
  withPlan_ = WithPlan;
  // Without the flag, setValue would run ControlChanged and rebuild a demo in the middle of the
  // preparation.
  loading_ = true;
  WidthSE->setValue(ObjWidth);
  HeightSE->setValue(ObjHeight);
  loading_ = false;
  WidthSE->setEnabled(WithPlan);
  HeightSE->setEnabled(WithPlan);
}

// Mode 1 lets the user pick the kind from the list and keeps the last choice when shown again.
// Otherwise the kind is fixed by ActFormIdx.
void TDefaultVisuF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (Mode == 1) {
    VisuFormCB->show();
    if (VisuFormCB->currentIndex() < 0) VisuFormCB->setCurrentIndex(0);
    showKind(VisuFormCB->currentIndex());
  } else {
    VisuFormCB->hide();
    showKind(ActFormIdx);
  }
}

// The old demo goes first and the new one comes last, after the session holds the record of kind k
// and the controls are filled from it.
void TDefaultVisuF::showKind(int k) {
  removeDemo();
  // In object mode the demo gets the object's own size. In Mode 1 the size comes from the session,
  // and setControls copies it to the spin edits.
  if (Mode != 1) session_.DemoSize = {ObjWidth, ObjHeight};
  session_.Show(k);
  const KindSwitches s = SwitchesOf(k);
  ValColorLb->setVisible(s.valueColour);
  ValColorPn->setVisible(s.valueColour);
  NoHeadlineCB->setVisible(s.noHeadline);
  PanelPn->setVisible(s.panel);
  // The button colour stands in for the whole panel group, so one of the two is visible at a time.
  ButtonColorLb->setVisible(!s.panel);
  ButtonColorPn->setVisible(!s.panel);
  ValueShownCB->setVisible(s.valueShown);
  ValueShownCB->setText(fromCp1252(s.valueShownCaption));
  // One check box serves several kinds under changing captions, but it edits the field Stretch in
  // each case: the scale for the slider and the dimmer, the humidity for the room control.
  ThirdCB->setVisible(s.third);
  ThirdCB->setText(fromCp1252(s.thirdCaption));
  setControls();
  buildDemo();
}

// Copies the record to the controls, the opposite direction of ControlChanged. The size is copied
// only in Mode 1, as InitObjMode has already set it for an object.
void TDefaultVisuF::setControls() {
  loading_ = true;
  const model::TVisuForm& f = DemoPnl;
  if (Mode == 1) {
    WidthSE->setValue(session_.DemoSize.width);
    HeightSE->setValue(session_.DemoSize.height);
  }
  ButtonColorPn->Color = f.Panel.Color;
  PanelColorPn->Color = f.Panel.Color;
  ValColorPn->Color = f.BarColor;
  for (visual::TPanel* p : {ButtonColorPn, PanelColorPn, ValColorPn}) p->Invalidate();
  BevelInnerCB->setCurrentIndex(f.Panel.BevelInnerIdx);
  BevelOuterCB->setCurrentIndex(f.Panel.BevelOuterIdx);
  // A spin box clamps to its range: a stored width of 15 would show as 12, while the record keeps
  // 15 until the user changes this control.
  BevelWidthSE->setValue(f.Panel.BevelWidth);
  BorderWidthSE->setValue(f.Panel.BorderWidth);
  BorderCB->setChecked(f.Panel.Border);
  HeadFontLb->setText(fontText(f.FontHead));
  ValFontLb->setText(fontText(f.FontVal));
  NoHeadlineCB->setChecked(f.NoHeadline);
  // The box is the inverse of the stored flag: checked means NoValue is false.
  ValueShownCB->setChecked(!f.NoValue);
  ThirdCB->setChecked(f.Stretch);
  loading_ = false;
}

// Shared slot of the bevel, size and check box controls; sender() tells which one changed. Only
// that field is written, so a value that another control can show only clamped survives in the
// record.
void TDefaultVisuF::ControlChanged() {
  if (loading_) return;
  model::TVisuForm& f = DemoPnl;
  QObject* from = sender();
  if (from == BevelInnerCB) f.Panel.BevelInnerIdx = BevelInnerCB->currentIndex();
  if (from == BevelOuterCB) f.Panel.BevelOuterIdx = BevelOuterCB->currentIndex();
  if (from == BevelWidthSE) f.Panel.BevelWidth = BevelWidthSE->value();
  if (from == BorderWidthSE) f.Panel.BorderWidth = BorderWidthSE->value();
  if (from == BorderCB) f.Panel.Border = BorderCB->isChecked();
  if (from == NoHeadlineCB) f.NoHeadline = NoHeadlineCB->isChecked();
  if (from == ValueShownCB) SetValueShown(f, ValueShownCB->isChecked());
  if (from == ThirdCB) f.Stretch = ThirdCB->isChecked();
  // The size changes only the demo here; ObjWidth and ObjHeight wait for OKBtClick.
  if (from == WidthSE) session_.DemoSize.width = WidthSE->value();
  if (from == HeightSE) session_.DemoSize.height = HeightSE->value();
  rebuild();
}

void TDefaultVisuF::VisuFormCBChange() {
  if (VisuFormCB->currentIndex() >= 0) showKind(VisuFormCB->currentIndex());
}

// Works directly on the font inside DemoPnl through the reference, so a cancelled dialog leaves
// the record as it was. setControls then renews the font captions and rebuild the demo.
void TDefaultVisuF::pickFont(TFontInfo& font) {
  const QFont start = visual::ElementFont(font.Name, font.Size, format::ByteToFontStyles(font.StyleByte));
  if (std::optional<QFont> f = PickFont(start)) {
    font.Name = toCp1252(f->family());
    // pointSize is -1 for a font whose size is given in pixels; the old size is kept then.
    font.Size = f->pointSize() > 0 ? f->pointSize() : font.Size;
    font.StyleByte = format::FontStylesToByte({f->bold(), f->italic(), f->underline(), f->strikeOut()});
    setControls();
    rebuild();
  }
}

// Same path as pickFont: the reference points into DemoPnl, and the swatches are repainted by
// setControls.
void TDefaultVisuF::pickColour(model::Colour& colour) {
  if (std::optional<model::Colour> c = ChooseColour(colour)) {
    colour = *c;
    setControls();
    rebuild();
  }
}

void TDefaultVisuF::HeadFontBtClick() {
  pickFont(DemoPnl.FontHead);
}
void TDefaultVisuF::ValFontBtClick() {
  pickFont(DemoPnl.FontVal);
}
void TDefaultVisuF::PanelColorPnClick() {
  pickColour(DemoPnl.Panel.Color);
}
// Edits the same field as PanelColorPnClick, because a button takes its face colour from
// Panel.Color.
void TDefaultVisuF::ButtonColorPnClick() {
  pickColour(DemoPnl.Panel.Color);
}
void TDefaultVisuF::ValColorPnClick() {
  pickColour(DemoPnl.BarColor);
}

// The demo is replaced, not updated, so buildDemo is the one place that carries a look over to an
// element. A negative ActDemoForm means that no kind is shown and there is nothing to replace.
void TDefaultVisuF::rebuild() {
  if (session_.ActDemoForm() < 0) return;
  removeDemo();
  session_.Rebuild();
  buildDemo();
}

// demo_ is a QPointer and turns null by itself if the widget has been destroyed elsewhere, so it
// is not deleted twice.
void TDefaultVisuF::removeDemo() {
  if (demo_) delete demo_.data();
  demo_ = nullptr;
}

// Creates the sample for the session's current kind as a child of DemoArea, with fixed values in
// place of live ones. The order of the calls within a case matters where Init or ShowValue uses
// what was set before.
void TDefaultVisuF::buildDemo() {
  const int k = session_.ActDemoForm();
  if (k < 0) return;
  const model::TVisuForm& f = DemoPnl;
  const std::string& descr = ActObjDescr;
  QWidget* w = nullptr;
  // Common part of the kinds that have a panel and two fonts. It also sets w, which the code after
  // the switch needs in every case.
  auto panelled = [&](auto* e) {
    setPanel(*e, f.Panel);
    setFonts(*e, f);
    w = e;
    return e;
  };
  switch (k) {
    case kText: {
      auto* e = panelled(new visual::TEPanel(DemoArea));
      e->NoHeadline = f.NoHeadline;
      e->TopText = descr;
      e->BottomText = "aus";
      break;
    }
    case kObjectFrame: {
      auto* e = panelled(new visual::TEObjPnl(DemoArea));
      e->ValColor = f.BarColor;
      e->ObjBez = descr;
      e->TopText = descr;
      // The object's own states and pictures are used only if both strings are there; otherwise a
      // two-state sample lamp replaces both, so the two always match.
      if (Mode == 2 && !ActTypInfo.empty() && !ActTypInfoB.empty()) {
        e->TypInfo = ActTypInfo;
        e->TypInfoB = ActTypInfoB;
      } else {
        e->TypInfo = "Licht1Z:aus;2Z:an;";
        e->TypInfoB = "Licht;1B:RUP_BulbSa;2B:RUP_BulbSe";
      }
      // This kind gets its size before Init and ShowValue; the others get theirs only in
      // placeDemo.
      e->resize(session_.DemoSize.width, session_.DemoSize.height);
      e->Init(1);
      // States count from 0 here, as in ObjectStatesMpClick, so 1 is the second one, "an" in the
      // sample.
      e->ShowValue(1);
      break;
    }
    case kGauge: {
      auto* e = panelled(new visual::TEGauge(DemoArea));
      e->NoHeadline = f.NoHeadline;
      e->NoValue = f.NoValue;
      e->Header = descr;
      e->Kind = 'W';
      e->Direction = 0;
      e->MinValue = 0;
      e->MaxValue = 100;
      e->BkColor = f.BarColor;
      e->SetValue(50);
      e->Init();
      break;
    }
    case kSlider: {
      auto* e = panelled(new visual::TETrackPnl(DemoArea));
      e->NoHeadline = f.NoHeadline;
      e->NoValue = f.NoValue;
      e->ShowSkala = f.Stretch;
      e->ValColor = f.BarColor;
      e->SetTopText(descr);
      e->SetMin(0);
      e->SetMax(100);
      e->SetSkala(5);
      e->SetValue(5);
      // Does nothing, so operating the demo slider controls nothing.
      e->ValChanged = [](double, int) {};
      break;
    }
    case kDimmer: {
      auto* e = panelled(new visual::TDimmerPanel(DemoArea, 1));
      e->NoHeadline = f.NoHeadline;
      e->NoValue = f.NoValue;
      e->ShowSkala = f.Stretch;
      e->ValColor = f.BarColor;
      e->SetTopText(descr);
      // The buttons show the element's captions whenever it lays them out.
      e->TextV_On = "an";
      e->TextV_Off = "aus";
      e->SetMin(0);
      e->SetMax(100);
      e->SetSkala(5);
      e->SetValue(50);
      e->ValChanged = [](int, double, int, int) {};
      break;
    }
    case kBlinds: {
      auto* e = panelled(new visual::TJaloPn(DemoArea));
      e->NoHeadline = f.NoHeadline;
      e->NoValue = f.NoValue;
      e->ValColor = f.BarColor;
      e->SetTopText(descr);
      e->SetLevels(60, -1);
      break;
    }
    // Does not go through panelled: a button uses only the panel colour and the header font, with
    // no bevels and no value font.
    case kButton: {
      auto* e = new visual::TColorButton(DemoArea);
      e->setText(fromCp1252(descr));
      e->Color = f.Panel.Color;
      e->FontColor = f.FontHead.Color;
      e->setFont(visual::ElementFont(f.FontHead.Name, f.FontHead.Size,
                                     format::ByteToFontStyles(f.FontHead.StyleByte)));
      e->setCursor(Qt::PointingHandCursor);
      w = e;
      break;
    }
    // Takes each kind without a case of its own, so a newly added kind would appear as a room
    // control until it gets one.
    default: {
      auto* e = panelled(new visual::TRoomContr(DemoArea));
      e->NoHeadline = f.NoHeadline;
      e->NoValue = f.NoValue;
      e->ShowHumidity = f.Stretch;
      e->ValColor = f.BarColor;
      e->RoomContrRec.SetPoint = 22.5;
      e->RoomContrRec.ActTemperature = 22.4;
      e->RoomContrRec.ActHumidity = 39;
      e->SetTopText(descr);
      break;
    }
  }
  w->setObjectName("Demo");
  // Must be set before placeDemo, which works on demo_ and returns at once when it is null.
  demo_ = w;
  placeDemo();
  w->lower();
  // A child added to a parent that is already visible stays hidden until it is shown.
  w->show();
}

// Centres the demo. In an area of 560 x 200 a demo of 200 x 40 lands at (180, 80); one 900 wide
// starts at -170 and is cut off equally on both sides.
void TDefaultVisuF::placeDemo() {
  if (!demo_) return;
  const int width = session_.DemoSize.width, height = session_.DemoSize.height;
  demo_->setGeometry((DemoArea->width() - width) / 2, (DemoArea->height() - height) / 2, width, height);
}

// Only watches: the event is passed on, so DemoArea still handles its own resize.
bool TDefaultVisuF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DemoArea && event->type() == QEvent::Resize) placeDemo();
  return QDialog::eventFilter(watched, event);
}

// The size goes back to the caller only for an object whose size was open for editing.
void TDefaultVisuF::OKBtClick() {
  session_.Store();
  removeDemo();
  if (Mode == 2 && withPlan_) {
    ObjWidth = WidthSE->value();
    ObjHeight = HeightSE->value();
  }
  accept();
}

// Both OK and cancel end here. The locks and the type strings hold for one showing, so the next
// caller starts with open size edits and has to set ActTypInfo and ActTypInfoB again. DemoPnl is
// not rolled back here, so after a cancel its content must not be taken over.
void TDefaultVisuF::done(int result) {
  WidthSE->setEnabled(true);
  HeightSE->setEnabled(true);
  ActTypInfo.clear();
  ActTypInfoB.clear();
  QDialog::done(result);
}

}  // namespace designer
