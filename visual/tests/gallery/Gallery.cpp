/*
 * Fills one window with sample widgets in fixed states, so that their drawing can be compared side
 * by side. BuildGallery places everything by absolute coordinates, without a layout, in rows from
 * top to bottom; making an element bigger can therefore mean moving its neighbours by hand. The
 * widgets are children of the window and are deleted with it. The window itself is returned
 * without a parent and not yet shown, so the caller has to show it and owns it.
 */
#include "visual/tests/gallery/Gallery.h"

#include "visual/Blinds.h"
#include "visual/ColorButton.h"
#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/Gauge.h"
#include "visual/Image.h"
#include "visual/ObjectFrame.h"
#include "visual/Pictures.h"
#include "visual/Slider.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"

namespace visual::gallery {

namespace {

// Hands back the pointer it was given, with its own type, so a widget can be created and placed in
// one expression and then configured.
template <class T>
T* at(T* w, int x, int y, int width, int height) {
  w->setGeometry(x, y, width, height);
  w->show();
  return w;
}

}  // namespace

QWidget* BuildGallery() {
  auto* win = new QWidget;
  win->setWindowTitle(QStringLiteral("Elemente"));
  win->resize(1000, 700);
  win->setAutoFillBackground(true);

  // Text frames: one line, several lines, selected.
  auto* p1 = at(new TEPanel(win), 10, 10, 160, 50);
  p1->TopText = "Temperatur";
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, the C
  // would be read as part of the escape.
  p1->BottomText =
      "21,5 \xB0"
      "C";
  auto* p2 = at(new TEPanel(win), 180, 10, 160, 80);
  p2->TopText = "Meldungen";
  p2->BottomText = "Fenster offen<<Heizung aus<<Alarm scharf";
  auto* p3 = at(new TEPanel(win), 350, 10, 160, 50);
  p3->TopText = "Kein Wert";
  p3->BottomText = "-99999999,0";
  p3->Selected = true;

  // Gauges: horizontal, across zero, vertical, overshoot.
  struct G {
    int min, max;
    double v;
    int dir;
    char kind;
  } gauges[] = {{0, 100, 40, 0, 'P'}, {-50, 50, -20, 0, 'N'}, {0, 100, 70, 2, 'N'}, {0, 100, 150, 0, 'W'}};
  int x = 10;
  for (const G& g : gauges) {
    auto* e = new TPSGauge(win);
    // A non-zero dir gives an upright 60 x 120 box, zero a flat 180 x 60 one. The step at the end
    // of the loop must use the same widths; with its gap of 10 the gauges start at x = 10, 200,
    // 390 and 460.
    e->setGeometry(x, 100, g.dir ? 60 : 180, g.dir ? 120 : 60);
    e->Header = "Pegel";
    e->MinValue = g.min;
    e->MaxValue = g.max;
    e->Kind = g.kind;
    e->DezSt = 1;
    e->Direction = g.dir;
    e->BkColor = 0x00A000;
    e->SetValue(g.v);
    e->Init();
    x += (g.dir ? 60 : 180) + 10;
  }

  // Object frames: picture and text panel.
  for (int mode = 1; mode <= 2; ++mode) {
    auto* o = new TEObjPnl(win);
    o->setGeometry(10 + (mode - 1) * 210, 240, 200, 50);
    o->ObjBez = mode == 1 ? "Flurlicht" : "Pumpe";
    o->TypInfo = "1Z:Aus;2Z:Ein";
    o->TypInfoB = "1B:RUP_BulbSa;2B:RUP_BulbSe";
    o->Init(mode);
    o->ShowValue(1);
    o->show();
  }

  // Slider and buttons.
  auto* s = at(new TPSTrackPnl(win), 430, 240, 200, 60);
  s->TopText = "Sollwert";
  s->SetMax(30);
  s->NK = 1;
  s->SetValue(21);
  auto* b1 = at(new TPSButton(win), 640, 240, 90, 30);
  b1->setText(QStringLiteral("Licht"));
  b1->Color = 0x80FFFF;
  auto* b2 = at(new TPSButton(win), 740, 240, 90, 30);
  b2->setText(QStringLiteral("Gesperrt"));
  b2->setEnabled(false);

  // Dimmers of the three kinds, one in mode 'H'.
  for (int kind = 1; kind <= 3; ++kind) {
    auto* d = new TDimmerPanel(win, kind);
    d->setGeometry(10 + (kind - 1) * 250, 310, 240, 80);
    d->TopText = "Dimmer " + std::to_string(kind);
    d->Mode = kind == 1 ? 'H' : ' ';
    d->State = 1;
    // The common value 60 is thus 30 % of the maximum for kind 2 and 60 % for kinds 1 and 3.
    d->SetMax(kind == 2 ? 200 : 100);
    d->SetValue(60);
    d->show();
  }

  // Thermostats.
  auto* r = at(new TRoomContr(win), 10, 400, 220, 60);
  r->Init(10012, 0);
  r->ShowHumidity = true;
  // Filled by position, so the values must follow the order in which the record declares its
  // fields.
  r->RoomContrRec = {21.5, 20.75, 22, 17, 12, 45, 0, -1};
  r->SetTopText("Wohnzimmer");
  auto* f = at(new TFHTContr(win), 240, 400, 320, 60);
  f->FHTRec.SetPoint = 21;
  f->FHTRec.KomfTemp = 21;
  f->FHTRec.CurTemp = 20.5;
  f->FHTRec.Modus = 3;
  f->FHTRec.Koffer = 1536 * 22 + 256 * 3;
  f->FHTRec.FenstStat = 0x11;
  f->SetTopText("Bad");

  // Blinds: plain, slats, sash.
  for (int i = 0; i < 3; ++i) {
    auto* j = new TPSJaloPn(win);
    j->setGeometry(10 + i * 200, 480, 190, 80);
    j->TopText = "Rollladen";
    // The levels come out as 40, 60 and 80; only the second blind gets a slat level, the others
    // get -1.
    j->Level = 40 + 20 * i;
    j->LevelSlats = i == 1 ? 50 : -1;
    j->Window = i == 2 ? 1 : 0;
    j->Init();
  }

  // Colour lights: seven colours and HLS.
  for (int i = 0; i < 2; ++i) {
    auto* c = new TColorLight(win);
    c->setGeometry(620 + 0, 400 + i * 90, 300, 80);
    c->TopText = i == 0 ? "Farbe 7" : "Farblicht";
    c->DevCode = i == 0 ? 1410 : 1400;
    c->Hue = i == 0 ? 4 : 43690;
    c->Bright = 180;
    c->Sat = 255;
    c->SetValue(1);
    c->show();
  }

  auto* img = at(new TPSImage(win), 10, 580, 48, 48);
  ShowStatePicture(img, "RUP_BulbLe", clBlue, true);
  return win;
}

}  // namespace visual::gallery
