// The view window on the offscreen platform: views opened from parsed
// view contents, their elements by name and type, their values after an
// update tick, the marks, the list grid and the window modes.
#include "visuclient/ui/PanorelShowF.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include "configurator/shell/controls/ShowMesF.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "testsupport/TempDir.h"
#include "visual/Blinds.h"
#include "visual/Gauge.h"
#include "visual/Image.h"
#include "visual/ObjectFrame.h"
#include "visual/Slider.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"
#include "visuclient/model/ViewContents.h"
#include "visuclient/ui/ViewWindows.h"
#include "visuclient/ui/tests/ViewFixtures.h"

namespace {

using platform::qt::harness::processEvents;

// Counts every handler call; nothing of a shown value may arrive here.
class RecordingHandlers : public visu::ElementHandlers {
 public:
  // A mouse down is left out of this sum and counted in mouseDowns alone, so a test that expects 0
  // calls says nothing about presses.
  int calls = 0;
  int textClicks = 0;
  int mouseDowns = 0;
  void ElementMouseDown(int, Qt::MouseButton, QPoint) override { ++mouseDowns; }
  void TextPanelClick(int) override { ++calls, ++textClicks; }
  void ObjPanelClick(int) override { ++calls; }
  void ButtonClick(int) override { ++calls; }
  void GaugeClick(int) override { ++calls; }
  void TrackPnlValChanged(double, int) override { ++calls; }
  void DimmerValChanged(int, double, int, int) override { ++calls; }
  void ColorLightValChanged(int, int, int, int, int, int, int) override { ++calls; }
  void JaloInput(int, int, int) override { ++calls; }
};

// Gives each test two views, living room at index 0 and kitchen at index 1, already parsed into
// the model but not yet opened. A test changes the model or the settings first and then calls
// Open.
class ViewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    // The order of the names fixes the indices: "Wohnzimmer" becomes 0 and "Küche" 1. The two
    // parse calls below and the tests' Open(0) and Open(1) rely on that.
    for (const char* name : {"Wohnzimmer", "Küche"}) {
      auto view = std::make_unique<visu::TViewInfo>();
      view->Name = name;
      view->Width = 800;
      view->Height = 600;
      model.AddView(name, std::move(view));
    }
    ASSERT_TRUE(visu::ParseViewContents(model, visutest::kLivingRoom, 0, visu::kItemsOfView));
    ASSERT_TRUE(visu::ParseViewContents(model, visutest::kKitchen, 1, visu::kItemsOfView));
    // The picture folder is a temporary one, so a test can save its own files there and be sure
    // that other names are missing.
    settings.Config.DirBMP = pictures.path();
  }
  // InputOK is read from the model at this moment, so a test that wants input has to set it before
  // it calls Open. The window belongs to the ViewWindows object; do not use the returned reference
  // after closeAll.
  visu::TPanorelShowF& Open(int index) {
    windows.Handlers = &handlers;
    windows.open(index, model.View(index).InputOK, false);
    processEvents();
    return *windows.window(index);
  }
  // Looks below the paint box for a child with this object name and type. A miss is recorded as a
  // failure but does not stop the test, and the result is then null, so callers that go on to use
  // several properties assert the pointer first.
  template <class T>
  T* Element(visu::TPanorelShowF& w, const char* name) {
    auto* e = w.PaintBox->findChild<T*>(name);
    EXPECT_NE(e, nullptr) << name;
    return e;
  }

  // Members are initialised in the order they are declared. This one creates the application
  // before showMes and windows are built; SetUp runs only after the members exist and would be too
  // late for them.
  bool app = (platform::qt::harness::ensureApplication(), true);
  visu::VisuModel model;
  visu::ClientSettings settings;
  testsupport::TempDir pictures;
  shell::TShowMesF showMes;
  RecordingHandlers handlers;
  // Declared last and therefore destroyed first, while the model, the settings, showMes and the
  // handlers it works with still exist.
  visu::ViewWindows windows{model, settings, &showMes};
};

// Opens the view once and compares what the window shows with the parsed contents: window title
// and placement, one text panel, one slider and the list grid. The last part proves that filling
// the controls is not taken for user input.
TEST_F(ViewWindow, LivingRoomShowsItsElementsAndListAndSendsNothing) {
  visu::TPanorelShowF& w = Open(0);
  EXPECT_EQ(w.windowTitle(), "Wohnzimmer");
  EXPECT_EQ(w.geometry().size(), QSize(800, 600));
  EXPECT_EQ(w.pos(), QPoint(0, 0));

  auto* lamp = Element<visual::TPSPanel>(w, "Lampe");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->geometry(), QRect(100, 120, 40, 20));
  EXPECT_EQ(lamp->BottomText, "an");
  EXPECT_EQ(lamp->toolTip(), "Lampe am Sofa");

  auto* outside = Element<visual::TPSTrackPnl>(w, "TEMPERATUR");
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->geometry(), QRect(300, 40, 150, 50));
  EXPECT_FALSE(outside->isEnabled());
  EXPECT_EQ(outside->AktValue(), 12);  // 12.5 rounds half to even
  ASSERT_NE(w.ShowGrid, nullptr);
  EXPECT_EQ(w.ShowGrid->geometry(), QRect(20, 10, 300, 180));
  // The decimal comma in the grid's "12,5" and the slider's whole number 12 come from the same
  // value: the grid keeps the decimal, the slider position rounds it.
  EXPECT_EQ(w.ShowGrid->horizontalHeaderItem(0)->text(), "Name");
  EXPECT_EQ(w.ShowGrid->horizontalHeaderItem(1)->text(), "Wert");
  EXPECT_EQ(w.ShowGrid->item(0, 0)->text(), "Lampe am Sofa");
  EXPECT_EQ(w.ShowGrid->item(0, 1)->text(), "an");
  EXPECT_EQ(w.ShowGrid->item(1, 1)->text(), "12,5");
  EXPECT_EQ(w.GridMinY, 22);
  EXPECT_EQ(w.GridMaxX, 250);
  EXPECT_EQ(w.GridMaxY, 66);

  // Showing values moved the slider; nothing went to the handlers and no
  // object is marked changed, also after the debounce would have run.
  for (int i = 0; i < 20; ++i) {
    // Twenty rounds with a 10 ms sleep let at least 200 ms pass while events are handled, so a
    // delayed value report would have had time to fire before the counters are checked.
    processEvents();
    QThread::msleep(10);
  }
  EXPECT_EQ(handlers.calls, 0);
  for (int i = 0; i < model.ObjectCount(); ++i) EXPECT_FALSE(model.Object(i).NewValue) << i;
}

TEST_F(ViewWindow, KitchenBuildsBlindsAndGaugeAndHidesTheBell) {
  visu::TPanorelShowF& w = Open(1);
  auto* blinds = Element<visual::TPSJaloPn>(w, "Roll");
  auto* gauge = Element<visual::TPSGauge>(w, "HzBad");
  auto* bell = Element<visual::TEObjPnl>(w, "Klingel");
  // The pointers are checked together because the lines below dereference them without another
  // test.
  ASSERT_TRUE(blinds && gauge && bell);
  EXPECT_EQ(blinds->Level, 60);
  EXPECT_FALSE(blinds->NoInput);
  EXPECT_DOUBLE_EQ(gauge->Value(), 21.5);
  // isHidden asks whether the widget itself was hidden, while isVisible also needs its parents to
  // be shown. The blinds' check below thus proves that the window is up and the bell is missing by
  // intent.
  EXPECT_TRUE(bell->isHidden());
  EXPECT_TRUE(blinds->isVisible());
  EXPECT_EQ(w.ShowGrid, nullptr);
  // A view without a list has no grid object, and its right limit then stays at -1.
  EXPECT_EQ(w.GridMaxX, -1);
}

TEST_F(ViewWindow, UpdateTickShowsChangedValues) {
  visu::TPanorelShowF& living = Open(0);
  visu::TPanorelShowF& kitchen = Open(1);
  // FindObject takes the object's own number, not its position in the model; 3 is the lamp and 7
  // the blinds.
  visu::TPSObj& lamp = *model.FindObject(3);
  lamp.ValDataList[0].Value.setInt(0);
  // Writing the value into the model changes nothing on screen by itself. showObject carries it to
  // the open windows, here to both the lamp's panel and its row in the list.
  windows.showObject(lamp);
  EXPECT_EQ(Element<visual::TPSPanel>(living, "Lampe")->BottomText, "aus");
  EXPECT_EQ(living.ShowGrid->item(0, 1)->text(), "aus");
  visu::TPSObj& roll = *model.FindObject(7);
  // The blinds carry two values: the first becomes Level, the second LevelSlats. They are set to
  // different numbers so that a mix-up of the two would show.
  roll.ValDataList[0].Value.setInt(25);
  roll.ValDataList[1].Value.setInt(3);
  windows.showObject(roll);
  EXPECT_EQ(Element<visual::TPSJaloPn>(kitchen, "Roll")->Level, 25);
  EXPECT_EQ(Element<visual::TPSJaloPn>(kitchen, "Roll")->LevelSlats, 3);
  EXPECT_EQ(handlers.calls, 0);
}

TEST_F(ViewWindow, InputWiringReachesTheHandlers) {
  // Set before Open, which hands the flag on to the new window. For the same reason the second
  // half closes the windows before it clears the flag and opens again.
  model.View(0).InputOK = true;
  visu::TPanorelShowF& w = Open(0);
  auto* lamp = Element<visual::TPSPanel>(w, "Lampe");
  ASSERT_NE(lamp, nullptr);
  platform::qt::harness::mouseClick(lamp);
  EXPECT_EQ(handlers.textClicks, 1);
  EXPECT_EQ(handlers.mouseDowns, 1);  // the object pop-up's way in
  windows.closeAll();
  model.View(0).InputOK = false;
  visu::TPanorelShowF& locked = Open(0);
  // Same click on a window without input: the text click is held back and textClicks stays at 1,
  // but the press is still reported and mouseDowns goes from 1 to 2.
  platform::qt::harness::mouseClick(Element<visual::TPSPanel>(locked, "Lampe"));
  EXPECT_EQ(handlers.textClicks, 1);
  EXPECT_EQ(handlers.mouseDowns, 2);  // without input too
}

TEST_F(ViewWindow, StatePicturesFromThePictureFolder) {
  // The size of 16 x 12 differs from the element's placement of 30 x 20, so the size of the shown
  // picture tells whether the file or the substitute was loaded.
  QImage on(16, 12, QImage::Format_RGB32);
  on.fill(Qt::green);
  // The file lies directly in the picture folder, while the contents below name it with two parent
  // folders in front. That it is found shows that the folders in the entry are dropped and the
  // bare file name is used.
  ASSERT_TRUE(on.save(QString::fromStdString(pictures.path() + "/lampe_an.bmp")));
  ASSERT_TRUE(visu::ParseViewContents(
      model,
      "Wohnzimmer=[11&Bild&Lampe Bild&U&0&0&5&0&0&0;0&2&2&SI=[1B:Bfehlt.bmp;3B:B..\\..\\lampe_an.bmp;]"
      "&PL=[Wohnzimmer;B;400;300;30;20]&VI=[B;O;0;UF=3]]]",
      0, visu::kItemsOfView));
  visu::TPanorelShowF& w = Open(0);
  auto* img = Element<visual::TPSImage>(w, "Bild");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->Picture.size(), QSize(16, 12));
  EXPECT_TRUE(img->isVisible());
  visu::TPSObj& obj = *model.FindObject(11);
  // Value 0 selects the state whose picture does not exist. The window then reports the file name
  // through showMes and shows a red picture in the element's placement size instead of the 16 x 12
  // one.
  obj.ValDataList[0].Value.setInt(0);
  windows.showObject(obj);
  EXPECT_EQ(showMes.MsgTextLb->text(), "Datei fehlt.bmp nicht gefunden");
  EXPECT_EQ(img->Picture.size(), QSize(30, 20));
  EXPECT_EQ(img->Picture.pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(ViewWindow, StateMarksOnThePaintBox) {
  // The marks are painted on the paint box around the elements, not by the elements, which is why
  // the pixels are read from a grab of the box and lie just outside the placements.
  visu::TPanorelShowF& w = Open(1);
  visu::TPSObj& heating = *model.FindObject(8);  // 100, 10 (120 x 50)
  visu::TPSObj& bell = *model.FindObject(9);     // 10, 150 (60 x 30), hidden
  heating.DevState = 4;
  bell.DevState = 2;
  w.PaintBox->update();
  processEvents();
  // Converted to plain RGB so that single pixels can be compared with exact colours.
  QImage img = w.PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The heating starts at x = 100, so x = 96 and 93 lie 4 and 7 pixels to its left, inside the
  // mark for state 4.
  EXPECT_EQ(img.pixelColor(96, 19), QColor(Qt::blue));
  EXPECT_EQ(img.pixelColor(96, 14), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(93, 10), QColor(Qt::black));
  int red = 0;
  // The bell's placement starts at 10, 150, so its frame runs one pixel outside it: y = 149, x
  // from 9 to 70, 62 pixels in all. The frame is drawn although the bell itself is hidden.
  for (int x = 9; x < 71; ++x) red += img.pixelColor(x, 149) == QColor(Qt::red);
  EXPECT_GT(red, 10);
  EXPECT_LT(red, 60);  // dotted
  // A placement left of 2 gets no mark.
  heating.Views[1].Left = 1;
  // The element still stands at x = 100, since only the placement in the model was changed. The
  // scan covers the strip to its left, where the blue pixel was found before.
  w.PaintBox->update();
  processEvents();
  img = w.PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int x = 0; x < 100; ++x)
    for (int y = 5; y < 30; ++y) ASSERT_NE(img.pixelColor(x, y), QColor(Qt::blue)) << x << "," << y;
}

TEST_F(ViewWindow, UnreachableDeviceGetsARedFrameInTheListGrid) {
  visu::TPanorelShowF& w = Open(0);
  ASSERT_NE(w.ShowGrid, nullptr);
  // Counts the red pixels along the top edge of a cell. The grid's viewport is grabbed, not the
  // whole grid, because visualItemRect gives its rectangle in viewport coordinates.
  auto redIn = [&](const QRect& cell) {
    const QImage img = w.ShowGrid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int x = cell.left(); x <= cell.right(); ++x) n += img.pixelColor(x, cell.top()) == QColor(Qt::red);
    return n;
  };
  const QRect lampCell = w.ShowGrid->visualItemRect(w.ShowGrid->item(0, 0));
  const QRect valueCell = w.ShowGrid->visualItemRect(w.ShowGrid->item(0, 1));
  // Taken before the state changes, so that red which was there from the start could not pass for
  // the frame.
  EXPECT_EQ(redIn(lampCell), 0);
  model.FindObject(3)->DevState = 2;
  w.ShowGrid->viewport()->update();
  processEvents();
  // More than half of the edge has to be red, which leaves room for gaps or corners. The value
  // cell in the same row stays without red: the frame belongs to the name cell.
  EXPECT_GT(redIn(lampCell), lampCell.width() / 2);
  EXPECT_EQ(redIn(valueCell), 0);
}

TEST_F(ViewWindow, OpenFullScreenAndStayOnTop) {
  settings.Config.ViewOnTop = true;
  // Opened directly instead of through Open, which passes false as the last argument and would
  // start in window mode.
  windows.open(0, true, true);
  processEvents();
  visu::TPanorelShowF& w = *windows.window(0);
  const QRect screen = w.screen()->geometry();
  EXPECT_EQ(w.geometry(), QRect(0, 0, screen.width(), screen.height()));
  QApplication::setActiveWindow(&w);
  processEvents();
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Window mode goes back to the view's placement.
  platform::qt::harness::pressKey(&w, Qt::Key_Escape);
  // The window never had a geometry of its own to return to, having started in full screen, so the
  // size is that of the view, 800 x 600.
  EXPECT_EQ(w.size(), QSize(800, 600));
}

TEST_F(ViewWindow, FullScreenAndWindowMode) {
  visu::TPanorelShowF& w = Open(0);
  // A geometry other than the view's 800 x 600, so that the later comparison can tell the window's
  // last placement from the view's stored one.
  w.setGeometry(30, 40, 500, 400);
  const QRect before = w.geometry();
  w.WinModeMp->trigger();  // never full screen: nothing
  EXPECT_EQ(w.geometry(), before);
  w.FullModeMp->trigger();
  processEvents();
  const QRect screen = w.screen()->geometry();
  EXPECT_EQ(w.geometry(), QRect(0, 0, screen.width(), screen.height()));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  w.WinModeMp->trigger();
  processEvents();
  EXPECT_EQ(w.geometry(), before);
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(ViewWindow, EscapeLeavesFullScreenInEveryWindow) {
  // Set before full screen is entered, since the blank cursor is expected right after the two
  // triggers.
  settings.Config.FullScreenNoCursor = true;
  visu::TPanorelShowF& a = Open(0);
  visu::TPanorelShowF& b = Open(1);
  for (visu::TPanorelShowF* w : {&a, &b}) {
    w->setGeometry(20, 30, 400, 300);
    w->FullModeMp->trigger();
  }
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
  for (visu::TPanorelShowF* w : {&a, &b}) {
    platform::qt::harness::pressKey(w, Qt::Key_Escape);
    EXPECT_EQ(w->geometry(), QRect(20, 30, 400, 300));
  }
  // Qt keeps override cursors on a stack for the whole application. Null here means that whatever
  // the two windows put on it was taken off again; a forgotten one would hide the pointer in later
  // tests too.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The release of Escape anywhere in the program, here in a window that is
// no view window, takes every visible view window out of full screen.
TEST_F(ViewWindow, EscapeReleasedAnywhereLeavesFullScreenInEveryVisibleWindow) {
  visu::TPanorelShowF& a = Open(0);
  visu::TPanorelShowF& b = Open(1);
  for (visu::TPanorelShowF* w : {&a, &b}) {
    w->setGeometry(20, 30, 400, 300);
    w->FullModeMp->trigger();
  }
  processEvents();
  QWidget other;
  other.show();
  processEvents();
  // A widget has its native window only once it was shown, and the key release below needs that
  // handle.
  ASSERT_NE(other.windowHandle(), nullptr);
  // Sent to the QWindow and not to a widget, so the key takes the way of real keyboard input
  // through the application, although neither view window receives it.
  QTest::keyRelease(other.windowHandle(), Qt::Key_Escape);
  processEvents();
  for (visu::TPanorelShowF* w : {&a, &b}) {
    EXPECT_FALSE(w->WinFullMode);
    EXPECT_EQ(w->geometry(), QRect(20, 30, 400, 300));
  }
  // A hidden window keeps its mode.
  a.FullModeMp->trigger();
  a.hide();
  b.FullModeMp->trigger();
  processEvents();
  QTest::keyRelease(other.windowHandle(), Qt::Key_Escape);
  processEvents();
  EXPECT_TRUE(a.WinFullMode);
  EXPECT_FALSE(b.WinFullMode);
}

// Closing the windows while a dialog of one runs (here an inner dialog
// inside an outer one) cancels both, and the window goes only once both
// loops returned and their caller is done.
TEST_F(ViewWindow, ClosingWithDialogsOpenCancelsThemAndDeletesTheWindowAfterThem) {
  visu::TPanorelShowF& w = Open(0);
  // Turns null by itself when the widget is deleted, so the test can ask whether the window still
  // lives without touching it.
  QPointer<QWidget> window(&w);
  {
    // Both dialogs live on the stack but have the window as parent. If the window were deleted
    // first, it would delete them as its children, so this block has to end before the window
    // goes.
    QDialog outer(&w), inner(&w);
    int innerResult = -1;
    bool aliveAfterInner = false;
    // A zero timer fires once the dialog's own event loop runs. The first one starts the inner
    // dialog inside the outer loop, the second closes the windows while both loops are active.
    QTimer::singleShot(0, &outer, [&] {
      QTimer::singleShot(0, &inner, [&] {
        windows.closeAll();
        // The window is out of the list at once, while the widget itself is still there: removal
        // and deletion are two separate steps.
        EXPECT_EQ(windows.window(0), nullptr);
        EXPECT_FALSE(window.isNull());  // still under both loops
      });
      innerResult = windows.dialogs().Run(inner);
      // Noted here because only the inner loop has returned at this point; the outer one is still
      // running.
      aliveAfterInner = !window.isNull();
    });
    EXPECT_EQ(windows.dialogs().Run(outer), QDialog::Rejected);
    EXPECT_EQ(innerResult, QDialog::Rejected);
    EXPECT_TRUE(aliveAfterInner);
    EXPECT_FALSE(window.isNull());  // the caller of Run may still use it
    EXPECT_FALSE(windows.dialogs().Running());
  }
  // Back in the plain event loop with no dialog running, the postponed deletion is carried out.
  processEvents();
  EXPECT_TRUE(window.isNull());
}

TEST_F(ViewWindow, WheelScrollsBy25) {
  visu::TPanorelShowF& w = Open(0);
  // Much smaller than the 800 x 600 view, so the scroll bar gets a range. It must exceed 50, or a
  // step of 25 could be cut off at the end.
  w.resize(200, 100);
  processEvents();
  QScrollBar* bar = w.ScrollBox->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 50);
  // One notch of a common mouse wheel is 120 in Qt, negative for scrolling down. The event goes to
  // the viewport, where a scroll area receives its wheel events.
  QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(w.ScrollBox->viewport(), &down);
  EXPECT_EQ(bar->value(), 25);
  QWheelEvent up(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(w.ScrollBox->viewport(), &up);
  EXPECT_EQ(bar->value(), 0);
}

// Every element that shows a number, fed a real: the text keeps the
// object's decimals (Format), rounded, with the user's separator. The
// thermostats show one decimal of three significant digits whatever the
// Format.
TEST_F(ViewWindow, NumberElementsShowTheObjectsDecimals) {
  // One row per kind of element: the start of its object names, its look text and its device code.
  // Objects of the same kind differ only in their number, name, decimals and top.
  struct Kind {
    const char* name;
    const char* look;
    int devCode;
  } kinds[] = {{"Text", "NF=0", 0},
               {"Balken", "NF=1;VF=1", 0},
               {"Regler", "NF=2", 0},
               {"Raum", "NF=3", 10065},
               {"Heizung", "NF=3", 10020}};
  auto view = std::make_unique<visu::TViewInfo>();
  view->Name = "Zahlen";
  view->Width = 800;
  view->Height = 600;
  model.AddView("Zahlen", std::move(view));
  std::string contents = "Zahlen=";
  // Numbers run from 20 to 34, five kinds with 0, 1 and 2 decimals each. The last top is 14 * 40 =
  // 560, and with a height of 38 the elements just fit into the view's 600.
  int index = 20, top = 0;
  for (const Kind& k : kinds)
    for (int decimals = 0; decimals <= 2; ++decimals, top += 40)
      contents += "[" + std::to_string(index++) + "&" + k.name + std::to_string(decimals) + "&" + k.name +
                  "&N&" + std::to_string(decimals) + "&0&" + std::to_string(k.devCode) +
                  "&0&0&0;0&4&0&MI=-20&MA=40&PL=[Zahlen;L;10;" + std::to_string(top) + ";150;38]&VI=[L;T;0;" +
                  k.look + "]]";
  ASSERT_TRUE(visu::ParseViewContents(model, contents + "]", 2, visu::kItemsOfView));
  visu::TPanorelShowF& w = Open(2);

  // Two literals, because a hex escape takes as many hex digits as follow and would swallow the C.
  // The degree sign is a single Latin-1 byte.
  const std::string degC =
      " \xB0"
      "C";
  // The expected texts differ in padding too: the gauge has a blank on both sides, the slider is
  // filled from the left to five characters, as in "   20". For 7.25 the thermostats' single
  // decimal gives 7,2, even where the object has two.
  struct Case {
    double value;
    int decimals;
    std::string text, gauge, slider, room, radiator;
  } cases[] = {
      {12.5, 1, "12,5", " 12,5 ", " 12,5", "12,5" + degC, "12,5"},
      {19.5, 0, "20", " 20 ", "   20", "19,5" + degC, "19,5"},
      // A tie without decimals: the text frame rounds it away from zero,
      // gauge and slider to the even neighbour.
      {12.5, 0, "13", " 12 ", "   12", "12,5" + degC, "12,5"},
      {19.46, 1, "19,5", " 19,5 ", " 19,5", "19,5" + degC, "19,5"},
      {7.25, 2, "7,25", " 7,25 ", " 7,25", "7,2" + degC, "7,2"},
      {-3.05, 2, "-3,05", " -3,05 ", "-3,05", "-3,0" + degC, "-3,0"},
      {21, 1, "21,0", " 21,0 ", " 21,0", "21,0" + degC, "21,0"},
  };
  // Finds the object from the position of k within kinds, so k must refer to the array element and
  // not to a copy. "Regler" with 1 decimal is 20 + 3 * 2 + 1 = 27.
  auto obj = [&](const Kind& k, int decimals) -> visu::TPSObj& {
    return *model.FindObject(20 + 3 * static_cast<int>(&k - kinds) + decimals);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SCOPED_TRACE(c.decimals);
    for (const Kind& k : kinds) {
      visu::TPSObj& o = obj(k, c.decimals);
      ASSERT_FALSE(o.ValDataList.empty()) << k.name;
      // The type is set along with the value, so the elements get a real whatever type the
      // contents had given the object.
      o.ValDataList[0].OrgType = visu::TValueType::TypeDouble;
      o.ValDataList[0].Value.setDouble(c.value);
      windows.showObject(o);
    }
    const std::string n = std::to_string(c.decimals);
    auto* text = Element<visual::TPSPanel>(w, ("Text" + n).c_str());
    auto* gauge = Element<visual::TPSGauge>(w, ("Balken" + n).c_str());
    auto* slider = Element<visual::TPSTrackPnl>(w, ("Regler" + n).c_str());
    auto* room = Element<visual::TRoomContr>(w, ("Raum" + n).c_str());
    auto* radiator = Element<visual::TFHTContr>(w, ("Heizung" + n).c_str());
    ASSERT_TRUE(text && gauge && slider && room && radiator);
    // Grabbing makes these three paint themselves before their texts are read below.
    for (QWidget* e :
         {static_cast<QWidget*>(gauge), static_cast<QWidget*>(room), static_cast<QWidget*>(radiator)})
      e->grab();
    EXPECT_EQ(text->BottomText, c.text);
    EXPECT_EQ(gauge->LastValueText(), c.gauge);
    EXPECT_EQ(slider->ValueTxt, c.slider);
    EXPECT_EQ(room->Texts().set, c.room);
    EXPECT_EQ(radiator->SetText(), c.radiator);
  }
  EXPECT_EQ(handlers.calls, 0);
}

// The all-objects view: "*ALL1", list text "Alle Objekte", mode 8.
class AllObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    auto view = std::make_unique<visu::TViewInfo>();
    view->Name = "*ALL1";
    view->Mode = 8;
    model.AddView("Alle Objekte", std::move(view));
  }
  // Builds one answer with objects numbered from 0. The first ones are macros, as many as asked
  // for, and the odd numbers get a placement on "Flur", a view that is not in this model.
  void AddObjects(int count, int macros) {
    std::string answer = "Alle Objekte=";
    for (int i = 0; i < count; ++i) {
      const char kind = i < macros ? 'M' : 'U';
      answer += "[" + std::to_string(i) + "&O" + std::to_string(i) + "&Objekt " + std::to_string(i) + "&" +
                kind + "&0&0&0&0&0&0;0&2&1" + (i % 2 ? "&PL=[Flur;L;5;5;50;50]&VI=[L;O;0;UF=3]" : "") + "]";
    }
    answer += "]";
    ASSERT_TRUE(visu::ParseViewContents(model, answer, 0, visu::kItemsOfAllViews));
  }
  // Counts the direct children of the paint box except the list grid, so that widgets inside an
  // element do not count as elements.
  int ElementCount(visu::TPanorelShowF& w) {
    int n = 0;
    for (QWidget* c : w.PaintBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) n += c != w.ShowGrid;
    return n;
  }
  bool app = (platform::qt::harness::ensureApplication(), true);
  visu::VisuModel model;
  visu::ClientSettings settings;
  shell::TShowMesF showMes;
  visu::ViewWindows windows{model, settings, &showMes};
};

TEST_F(AllObjects, LaysOutEveryObjectButMacrosAsObjectFrames) {
  AddObjects(600, 20);
  windows.open(0, true, false);
  visu::TPanorelShowF& w = *windows.window(0);
  EXPECT_TRUE(w.AutoView());
  // 600 objects less the 20 macros, numbers 0 to 19. Both placed and unplaced objects are
  // included.
  EXPECT_EQ(ElementCount(w), 580);
  EXPECT_EQ(w.PaintBox->findChildren<visual::TEObjPnl*>(Qt::FindDirectChildrenOnly).size(), 580);
  // Object 20 is the first that is no macro and so gets the first place of the layout. Its
  // contents held no placement; the one read here was written when the view opened.
  const visu::TObjView& first = model.Object(20).Views[0];
  EXPECT_EQ(first.Left, 10);
  EXPECT_EQ(first.Top, 10);
  EXPECT_EQ(first.Height, 45);
  // "&Neu anordnen" builds them again.
  w.RefreshViewMp->trigger();
  // The same number again shows that the old elements are gone and were not joined by a second
  // set.
  EXPECT_EQ(ElementCount(w), 580);
  // The window's placement goes to the settings when it closes.
  w.setGeometry(11, 12, 613, 414);
  // Closing writes the geometry to the settings and ends the use of w.
  windows.closeAll();
  EXPECT_EQ(settings.Config.AutoLeft, 11);
  EXPECT_EQ(settings.Config.AutoWidth, 613);
}

TEST_F(AllObjects, MoreThanAThousandObjectsUseTheirStoredEntry) {
  AddObjects(1001, 0);
  windows.open(0, true, false);
  visu::TPanorelShowF& w = *windows.window(0);
  // Odd objects are placed on "Flur" and have no "Alle Objekte" entry.
  EXPECT_EQ(ElementCount(w), 501);
  auto* e = w.PaintBox->findChild<QWidget*>("O0");
  ASSERT_NE(e, nullptr);
  // The automatic layout would have put the first object at 10, 10. Position 0, 0 shows that it
  // was not run for this many objects. The 501 elements are the even numbers from 0 to 1000.
  EXPECT_EQ(e->pos(), QPoint(0, 0));
  EXPECT_EQ(w.PaintBox->findChild<QWidget*>("O1"), nullptr);
}

}  // namespace
