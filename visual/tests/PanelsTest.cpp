/*
 * Paints the display elements at fixed sizes and judges them by counting exact colours in the
 * image and by the texts they say they last drew. Many results exist only after a paint, so values
 * are set first, then the element is grabbed, then texts, lines and bars are read. The fixture
 * merely makes sure that an application exists. Pixel checks rely on test colours that do not
 * otherwise occur in the counted strip.
 */
#include <gtest/gtest.h>

#include "visual/ColorButton.h"
#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/Gauge.h"
#include "visual/ObjectFrame.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"
#include "visual/core/HlsColour.h"
#include "visual/tests/ElementTesting.h"

namespace visual {
namespace {

using platform::qt::fromBgr;
using testing::countColour;
using testing::grabbed;

class Elements : public ::testing::Test {
 protected:
  void SetUp() override { platform::qt::harness::ensureApplication(); }
};

// The dotted frame runs on the pixels 2 .. size - 3 (a 2-pixel pen
// reaches one pixel further out).
void expectSelectionFrame(QWidget* w) {
  // Each side is a strip one pixel wide. The line is dotted, so more than a quarter of the pixels
  // must be red: at height 50 the strip has 46 pixels, the limit is 46 / 4 = 11 and at least 12
  // must be red. The outermost columns must stay free of red.
  QImage image = grabbed(w);
  const int W = image.width(), H = image.height();
  EXPECT_GT(countColour(image, Qt::red, QRect(2, 2, 1, H - 4)), (H - 4) / 4);
  EXPECT_GT(countColour(image, Qt::red, QRect(2, 2, W - 4, 1)), (W - 4) / 4);
  EXPECT_GT(countColour(image, Qt::red, QRect(2, H - 3, W - 4, 1)), (W - 4) / 4);
  EXPECT_GT(countColour(image, Qt::red, QRect(W - 3, 2, 1, H - 4)), (H - 4) / 4);
  EXPECT_EQ(countColour(image, Qt::red, QRect(0, 0, 1, H)), 0);
  EXPECT_EQ(countColour(image, Qt::red, QRect(W - 1, 0, 1, H)), 0);
}

// Works for any element with a Selected field. Setting the field asks for no repaint here; the
// grab that follows paints the element with it.
template <class T>
void expectSelected(T& element, int width, int height) {
  element.resize(width, height);
  element.Selected = true;
  expectSelectionFrame(&element);
}

TEST_F(Elements, SelectionFrameOfEveryKind) {
  TEPanel panel;
  expectSelected(panel, 120, 50);
  TEGauge gauge;
  gauge.Init();
  expectSelected(gauge, 120, 50);
  TEObjPnl frame;
  expectSelected(frame, 160, 50);
  TRoomContr room;
  expectSelected(room, 160, 50);
  TColorButton button;
  expectSelected(button, 90, 30);
  // The counter-check: without Selected no red appears, so the red counted above comes from the
  // frame.
  TEPanel plain;
  plain.resize(120, 50);
  EXPECT_EQ(countColour(grabbed(&plain), Qt::red), 0);
}

TEST_F(Elements, TextFrameValuesAndLines) {
  TEPanel p;
  p.resize(160, 200);
  p.SetBottomText("-99999999,0");
  grabbed(&p);
  EXPECT_EQ(p.BottomText, "---");

  // A text with the break mark "<<" switches AutoSize off, and the mark itself is stored as a
  // carriage return.
  p.AutoSize = true;
  p.SetBottomText("Ein<<Aus");
  grabbed(&p);
  EXPECT_EQ(p.BottomText, "Ein\rAus");
  EXPECT_FALSE(p.AutoSize);
  EXPECT_EQ(p.DrawnLines(), (std::vector<std::string>{"Ein", "Aus"}));

  // Five pieces with RowCount 2 give three lines, so RowCount is not simply the number of lines
  // drawn.
  p.RowCount = 2;
  p.SetBottomText("a<<b<<c<<d<<e");
  grabbed(&p);
  EXPECT_EQ(p.DrawnLines().size(), 3u);

  // With a RowLength and no RowCount the break is dropped and the joined text "ABCDEFGHx" is cut
  // after every five characters.
  p.RowCount = 0;
  p.RowLength = 5;
  p.SetBottomText("ABCDEFGH<<x");
  grabbed(&p);
  EXPECT_EQ(p.DrawnLines(), (std::vector<std::string>{"ABCDE", "FGHx"}));

  // No cap behind a break: the lines go on until the panel is full.
  p.RowLength = 10;
  // At ten characters a row the 3000 letters would need 300 lines; the panel's height is what ends
  // them, so doubling the height must show more.
  p.SetBottomText("Kopf<<" + std::string(3000, 'x'));
  grabbed(&p);
  const std::size_t shown = p.DrawnLines().size();
  EXPECT_GT(shown, 5u);
  EXPECT_LT(shown, 30u);
  p.resize(160, 400);
  grabbed(&p);
  EXPECT_GT(p.DrawnLines().size(), shown);
}

// Returns the bar's width in pixels by counting BkColor in a single row, ten pixels above the
// lower edge. BkColor must therefore differ from everything else in that row.
int barLength(TEGauge& g, double value) {
  g.SetValue(value);
  QImage image = grabbed(&g);
  return countColour(image, fromBgr(g.BkColor), QRect(0, image.height() - 10, image.width(), 1));
}

TEST_F(Elements, GaugeBarsAndTexts) {
  TEGauge g;
  g.resize(200, 60);
  g.BkColor = clBlue;
  g.Kind = 'P';
  g.Init();
  const int full = barLength(g, 100);
  // A value above the maximum is cut off, but fills two pixels more than the maximum itself. Half
  // the range gives half the length rounded up: 191 would become 96.
  EXPECT_EQ(barLength(g, 150), full + 2);
  EXPECT_EQ(barLength(g, 50), (full + 1) / 2);
  // A very low value stands for "no value": no bar, and dashes instead of a number.
  EXPECT_EQ(barLength(g, -10000000), 0);
  EXPECT_EQ(g.LastValueText(), "----");
  // The percentage follows the changed maximum without another Init: 50 of 200 is 25 %.
  g.MaxValue = 200;
  barLength(g, 50);
  EXPECT_EQ(g.LastValueText(), " 25 % ");

  // MinValue = MaxValue: no bar, value or header, only the frame.
  g.MinValue = g.MaxValue = 50;
  g.Header = "Pegel";
  g.SetValue(50);
  QImage image = grabbed(&g);
  EXPECT_FALSE(g.LastBar().drawn);
  EXPECT_EQ(g.LastValueText(), "");
  const QColor face = fromBgr(g.Color);
  int other = 0;
  // Leaves out a border of four pixels for the frame, then counts whatever is neither the face
  // colour nor black.
  for (int y = 4; y < image.height() - 4; ++y)
    for (int x = 4; x < image.width() - 4; ++x) {
      QRgb c = image.pixel(x, y);
      other += !testing::near(c, face, 0) && !testing::near(c, Qt::black, 0);
    }
  EXPECT_EQ(other, 0);

  // A vertical gauge narrower than its text plus 4 shows no value.
  TEGauge v;
  v.resize(20, 120);
  v.Direction = 2;
  v.Kind = 'N';
  v.Init();
  v.SetValue(12345);
  grabbed(&v);
  EXPECT_EQ(v.LastValueText(), "");
}

TEST_F(Elements, ObjectFrameStates) {
  TEObjPnl text;
  text.resize(160, 40);
  text.ObjBez = "Pumpe";
  // The entries count from 1 but ShowValue counts from 0: ShowValue(1) finds "2Z:Ein", and
  // ShowValue(2) looks for an entry 3 that does not exist and leaves the text empty.
  text.TypInfo = "1Z:Aus;2Z:Ein";
  text.Init(2);
  ASSERT_NE(text.StatePanel(), nullptr);
  text.ShowValue(1);
  EXPECT_EQ(text.ValueTxt, "Ein");
  EXPECT_EQ(text.StatePanel()->Color, clRed);
  EXPECT_EQ(text.StatePanel()->Caption, "Ein");
  // Only state 1 is red; 0 and 2 are both lime, whether or not they have a text.
  for (int state : {0, 2}) {
    text.ShowValue(state);
    EXPECT_EQ(text.StatePanel()->Color, clLime) << state;
  }
  EXPECT_EQ(text.ValueTxt, "");  // no entry for state 3

  TEObjPnl picture;
  picture.resize(160, 40);
  picture.ObjBez = "Flurlicht";
  picture.TypInfoB = "1B:RUP_BulbSa;2B:RUP_Fehlt";
  picture.Init(1);
  ASSERT_NE(picture.Image, nullptr);
  // The image is a square of the height less 5 above and below, 40 - 10 = 30, and ends 7 pixels
  // before the right edge: 160 - 30 - 7 = 123.
  EXPECT_EQ(picture.Image->geometry(), QRect(123, 5, 30, 30));
  picture.ShowValue(0);
  ASSERT_FALSE(picture.Image->Picture.isNull());
  EXPECT_EQ(picture.Image->PictureRect().size(), QSize(30, 30));  // 32 x 32 shrunk, proportions kept
  const QImage before = picture.Image->Picture;
  picture.ShowValue(1);  // missing picture: the old one stays
  EXPECT_EQ(picture.Image->Picture, before);

  // A header wider than the frame widens it to the text width + 15 (+ image).
  TEObjPnl narrow;
  narrow.resize(40, 40);
  narrow.ObjBez = "Ein recht langer Name";
  narrow.Init(0);
  narrow.ShowValue(0);
  grabbed(&narrow);
  EXPECT_EQ(narrow.width(), TextWidth(narrow.HeadFont(), narrow.ObjBez) + 15);
}

TEST_F(Elements, ThermostatTexts) {
  TRoomContr room;
  room.resize(200, 50);
  room.Init(10012, 0);
  room.ShowHumidity = true;
  // A set point this low reads "Off" instead of a number, and a humidity of 100 is not shown as a
  // number either.
  room.RoomContrRec.SetPoint = 4.5;
  room.RoomContrRec.ActHumidity = 100;
  room.ShowValues();
  grabbed(&room);
  EXPECT_EQ(room.Texts().set, "Off");
  EXPECT_EQ(room.Texts().measured, "------");
  EXPECT_EQ(room.Texts().third, "------");

  TFHTContr fht;
  fht.resize(320, 60);
  fht.FHTRec.SetPoint = 21;
  // The sun shows when the set point equals KomfTemp, the moon when it equals AbsTemp. With all
  // three at 21 both show; with AbsTemp at 17 only the sun remains.
  fht.FHTRec.KomfTemp = 21;
  fht.FHTRec.AbsTemp = 21;
  fht.FHTRec.Modus = 3;
  // The time is held in steps of ten minutes, multiplied by 256: 22:30 is 22 * 6 + 3 = 135 steps,
  // so 135 * 256 = 34560.
  fht.FHTRec.Koffer = 1536 * 22 + 256 * 3;
  QImage image = grabbed(&fht);
  EXPECT_TRUE(fht.ShowsSun());
  EXPECT_TRUE(fht.ShowsMoon());
  EXPECT_EQ(fht.ModeText(), "22:30");
  EXPECT_GT(countColour(image, fromBgr(clLime)), 50);  // the mode box of Modus 2 and above
  fht.FHTRec.AbsTemp = 17;
  fht.FHTRec.Modus = 0;
  image = grabbed(&fht);
  EXPECT_TRUE(fht.ShowsSun());
  EXPECT_FALSE(fht.ShowsMoon());
  EXPECT_EQ(fht.ModeText(), "Auto");
  EXPECT_EQ(countColour(image, fromBgr(clLime)), 0);
}

TEST_F(Elements, DisabledColourButtonIsEmbossed) {
  TColorButton b;
  b.resize(100, 30);
  b.setText(QStringLiteral("WWWW"));
  // A light grey just below white, so that the white edge of the embossed text can be told from
  // the face.
  b.Color = clWhite - 0x0F0F0F;
  QImage enabled = grabbed(&b);
  b.setEnabled(false);
  QImage disabled = grabbed(&b);
  // Only the middle is counted, which keeps the button's border out of the result.
  const QRect middle(20, 8, 60, 14);
  EXPECT_GT(countColour(enabled, Qt::black, middle), 10);
  EXPECT_EQ(countColour(disabled, Qt::black, middle), 0);
  EXPECT_GT(countColour(disabled, fromBgr(clBtnShadow), middle), 10);
  EXPECT_GT(countColour(disabled, Qt::white, middle), 10);
}

TEST_F(Elements, ColourLightLampColours) {
  TColorLight c;
  c.resize(300, 80);
  c.DevCode = 1410;
  // Hue works as three bits here, 1 for blue, 2 for green and 4 for red: 5 is red and blue, so
  // fuchsia. 0 gives grey instead of black.
  const Colour table[] = {clMedGray, clBlue, clLime, clAqua, clRed, clFuchsia, clYellow, clWhite};
  for (int hue = 0; hue < 8; ++hue) {
    c.Hue = hue;
    c.SetValue(1);
    QImage image = grabbed(&c);
    const QPoint centre = c.Shape->geometry().center();
    EXPECT_TRUE(testing::near(image.pixel(centre), fromBgr(table[hue]), 0)) << hue;
  }
  c.Hue = 4;
  // SetValue takes the on/off state of this element, not its brightness. Switched off, the lamp is
  // grey whatever the hue.
  c.SetValue(0);
  QImage off = grabbed(&c);
  EXPECT_TRUE(testing::near(off.pixel(c.Shape->geometry().center()), fromBgr(clMedGray), 0));
  c.DevCode = 1400;
  c.Hue = 0;
  c.Bright = 255;
  c.Sat = 255;
  c.SetValue(1);
  // Brightness and saturation are scaled from 0..255 to the 0..240 of ColorHLSToRGB, so 255
  // becomes 240.
  EXPECT_EQ(c.Shape->BrushColor, ColorHLSToRGB(0, 240, 240));
}

TEST_F(Elements, KindTwoDimmerHasTheColourBar) {
  TDimmerPanel d(nullptr, 2);
  d.resize(200, 80);
  QImage image = grabbed(&d);
  EXPECT_FALSE(d.OnButton->isVisible());
  EXPECT_FALSE(d.OffButton->isVisible());
  EXPECT_EQ(d.TB->minimum(), 0);
  EXPECT_EQ(d.TB->maximum(), 200);
  ASSERT_NE(d.ColorBar, nullptr);
  // The picture has a fixed size; the bar is fitted to the track bar, inset by five pixels on
  // either side.
  EXPECT_EQ(d.ColorBar->Picture.size(), QSize(330, 22));
  const QRect bar = d.ColorBar->geometry();
  EXPECT_EQ(bar.top(), d.TB->geometry().bottom() + 1);
  EXPECT_EQ(bar.left(), d.TB->geometry().left() + 5);
  EXPECT_EQ(bar.width(), d.TB->geometry().width() - 10);
  // Red at the left end of the band, blue about two thirds along.
  const QRgb left = image.pixel(bar.left() + 1, bar.center().y());
  EXPECT_GT(qRed(left), 200);
  EXPECT_LT(qBlue(left), 60);
  // Blue lies at 240 of 360 degrees on the hue circle, which is two thirds of the width.
  const QRgb blue = image.pixel(bar.left() + bar.width() * 2 / 3, bar.center().y());
  EXPECT_GT(qBlue(blue), 200);
  EXPECT_LT(qRed(blue), 60);
}

}  // namespace
}  // namespace visual
