// The view designer offscreen on the flat of LayoutFixture, read by the
// project loader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "platform/qt/testing/RecordingBeeper.h"
#include "platform/qt/testing/WindowFixture.h"
#include "visual/ColorButton.h"
#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/Gauge.h"
#include "visual/ObjectFrame.h"
#include "visual/Pictures.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"
#include "visual/designer/LayoutF.h"
#include "visual/designer/ListViewDefF.h"
#include "visual/designer/ObjPositionF.h"
#include "visual/designer/ScreenSizeF.h"
#include "visual/designer/SelectObjF.h"
#include "visual/designer/core/ElementKinds.h"
#include "visual/designer/tests/LayoutFixture.h"

namespace designer {
namespace {

using model::TPSObj;
using platform::qt::harness::processEvents;

// Each test gets its own project with the flat loaded and a host that records what the designer
// asks of it. The form refers to both, so they are declared before it and outlive it. Tests that
// need other placements or settings from the start change p before calling open().
class LayoutFTest : public platform::qt::harness::WindowFixture {
 public:
  void SetUp() override {
    WindowFixture::SetUp();
    pictures_ = home_ + "/pictures";
    std::filesystem::create_directories(pictures_);
    // The pictures are on disk and the picture folder is set before any view opens, because a
    // picture element loads its file and takes its size from it.
    testing::WriteFlatPictures(pictures_);
    visual::SetPictureFolder(pictures_);
    p.setPrompt(&port);
    testing::LoadFlat(p, pictures_);
  }
  void TearDown() override {
    form.reset();
    WindowFixture::TearDown();
  }

  // The designer on a view, shown.
  TLayoutF& open(const std::string& view = "Wohnzimmer") {
    // Replaces a form that is still there, so pointers to its elements are no longer valid after a
    // second open().
    form = std::make_unique<TLayoutF>(p, host);
    form->ANam = view;
    // Pop-up menus are recorded by name and not opened, as an open menu would wait for the user.
    form->PopupAt = [this](QMenu* m, QPoint) { popups.push_back(m->objectName().toStdString()); };
    form->Init(p.ViewList.indexOf(view));
    form->show();
    window = form.get();
    processEvents();
    return *form;
  }
  // Dereferences the search result, so the name must exist in the flat.
  TPSObj& obj(const char* name) { return *p.ObjList.find(name); }
  QWidget* element(const char* name) { return form->Element(obj(name)); }
  // Works only for an object with an element on the open view; the element's geometry is read
  // live, not the stored placement.
  QRect bounds(const char* name) { return element(name)->geometry(); }
  // The names come in the order of ViewObjects(), not in the order of marking: in AlignAndSpace
  // Deckenlicht is clicked first and still listed last.
  std::vector<std::string> marked() {
    std::vector<std::string> out;
    for (TPSObj* o : form->ViewObjects())
      if (o->Selected) out.push_back(o->ObjNam);
    return out;
  }
  // A whole drag over the surface in surface coordinates. It calls the handlers directly, so no
  // element can catch the press.
  void band(QPoint from, QPoint to) {
    form->PaintBoxMouseDown(Qt::LeftButton, from);
    form->PaintBoxMouseMove(Qt::LeftButton, to);
    form->PaintBoxMouseUp();
  }

  model::Project p;
  testing::RecordingHost host;
  std::unique_ptr<TLayoutF> form;
  std::vector<std::string> popups;
  std::string pictures_;
};

// An index of -1 means there is no view. The user gets a hint, and the project is not flagged as
// changed, which opening a real view does.
TEST_F(LayoutFTest, InitWithoutViewsShowsTheHintAndBuildsNothing) {
  model::Project empty;
  empty.setPrompt(&port);
  TLayoutF f(empty, host);
  f.Init(-1);
  // The text is Latin-1. The literal is split after \xFC because the c that follows is a hex digit
  // and would become part of the escape.
  EXPECT_EQ(port.errors(), (std::vector<std::string>{"Erstellen Sie zuerst eine Ansicht, dr\xFC"
                                                     "cken Sie dazu den Knopf [ Neu ]"}));
  EXPECT_TRUE(f.ViewObjects().empty());
  EXPECT_FALSE(empty.ProjectChanged);
}

TEST_F(LayoutFTest, OpensTheViewWithTheElementOfEveryKind) {
  open();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Ansicht bearbeiten : Wohnzimmer"));
  EXPECT_TRUE(p.ProjectChanged);
  struct Case {
    const char* name;
    char kind;
  };
  // Pairs each object with the letter its look must carry. The table has twelve names; the
  // thirteenth object of the view, Fehlbild, is checked on its own further down.
  const Case cases[] = {{"Stehlampe", 'Q'}, {"Raumregler", 'X'}, {"Heizkoerper", 'Y'}, {"Deckenlicht", 'D'},
                        {"Rollo", 'J'},     {"Farblicht", 'C'},  {"Pegel", 'G'},       {"Regler", 'R'},
                        {"Meldung", 'P'},   {"Taster", 'B'},     {"Versteckt", 'Q'},   {"Bild", 'I'}};
  for (const Case& c : cases) {
    ASSERT_NE(element(c.name), nullptr) << c.name;
    EXPECT_EQ(obj(c.name).VisuForm[0].VisuType, c.kind) << c.name;
    EXPECT_EQ(ElementObjIdx(element(c.name)), obj(c.name).ObjIdx) << c.name;
    EXPECT_EQ(element(c.name)->cursor().shape(), Qt::PointingHandCursor) << c.name;
  }
  EXPECT_EQ(form->ViewObjects().size(), 13u);  // also the missing picture
  EXPECT_NE(dynamic_cast<visual::TRoomContr*>(element("Raumregler")), nullptr);
  EXPECT_NE(dynamic_cast<visual::TFHTContr*>(element("Heizkoerper")), nullptr);
  auto* light = dynamic_cast<visual::TColorLight*>(element("Farblicht"));
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->TB->maximum(), 100);
  EXPECT_FALSE(light->TB->isEnabled());
  EXPECT_FALSE(light->OnButton->isEnabled());
  EXPECT_EQ(light->TextV_On, "an");
  EXPECT_EQ(light->TimerDelay(), 4);
  auto* dimmer = dynamic_cast<visual::TDimmerPanel*>(element("Deckenlicht"));
  ASSERT_NE(dimmer, nullptr);
  EXPECT_FALSE(dimmer->TB->isEnabled());
  // A gauge whose limits are equal gets a maximum one higher.
  EXPECT_EQ(obj("Pegel").maxVal, 11);
  // The raised maximum is written to the object itself and then reaches the element: both limits
  // were 10, so the maximum becomes 11.
  EXPECT_EQ(dynamic_cast<visual::TPSGauge*>(element("Pegel"))->MaxValue, 11);
  // A button of colour 0 shows and stores the button face.
  EXPECT_EQ(obj("Taster").VisuForm[0].Panel.Color, model::clBtnFace);
  EXPECT_EQ(dynamic_cast<visual::TPSButton*>(element("Taster"))->Color, visual::clBtnFace);
  EXPECT_EQ(dynamic_cast<visual::TEObjPnl*>(element("Stehlampe"))->Mode(), 2);
  // The picture of state 1 ("2B:"), its size taken; the missing one red
  // with the self-closing message.
  auto* picture = dynamic_cast<visual::TPSImage*>(element("Bild"));
  // The pixel colour tells which of the state pictures was loaded, without comparing whole images.
  EXPECT_EQ(picture->Picture.pixelColor(5, 5), QColor(Qt::yellow));
  EXPECT_EQ(picture->size(), QSize(32, 32));
  auto* missing = dynamic_cast<visual::TPSImage*>(element("Fehlbild"));
  EXPECT_EQ(missing->Picture.pixelColor(1, 1), QColor(Qt::red));
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Datei fehlt_auch.png nicht gefunden|0|100"}));
  // Hidden objects stay hidden while "unsichtbare Objekte anzeigen" is off.
  EXPECT_FALSE(element("Versteckt")->isVisible());
  EXPECT_TRUE(element("Stehlampe")->isVisible());
  // The bounds come straight from the stored placement. Other tests build on these numbers, such
  // as the width of 160 and the corner at (150, 10).
  EXPECT_EQ(element("Raumregler")->geometry(), QRect(150, 10, 160, 60));
  EXPECT_TRUE(port.errors().empty()) << ::testing::PrintToString(port.errors());
}

TEST_F(LayoutFTest, ShowingHiddenObjectsTwiceRebuildsEveryElementTwice) {
  open();
  // Taken as a starting count, because opening the view has already built every element once.
  const int built = form->ElementsBuilt();
  const int n = static_cast<int>(form->ViewObjects().size());
  // Set after the elements were built, so it takes effect only with the rebuild that the menu
  // command starts.
  obj("Farblicht").Unvisible = true;
  form->ShowHideObjectsMpClick();
  EXPECT_TRUE(p.Einst.ShowUnvisibleObjInLayout);
  EXPECT_TRUE(form->ShowHideObjectsMp->isChecked());
  EXPECT_TRUE(element("Versteckt")->isVisible());
  EXPECT_FALSE(element("Farblicht")->isVisible());  // a colour light follows its object only
  form->ShowHideObjectsMpClick();
  EXPECT_FALSE(p.Einst.ShowUnvisibleObjInLayout);
  EXPECT_FALSE(element("Versteckt")->isVisible());
  // Each of the two switches rebuilds the whole view: with 13 objects the count grows by 26.
  EXPECT_EQ(form->ElementsBuilt(), built + 2 * n);
}

TEST_F(LayoutFTest, RubberBandMarksCornersStrictlyInside) {
  open();
  // A band drawn backwards is not turned round, so it marks nothing, yet releasing the button
  // still ends the marking mode.
  band({500, 400}, {0, 0});  // drawn from bottom right to top left
  EXPECT_TRUE(marked().empty());
  EXPECT_EQ(form->AktAct(), TAktAct::acNone);
  form->RemoveMarkMpClick();
  // Only the top left corner counts. Raumregler reaches from 150 to 310, beyond the band's end at
  // 260, but its corner (150, 10) is inside, as is Rollo's at (230, 100).
  band({10, 5}, {260, 150});  // Stehlampe's corner lies on the left edge
  EXPECT_EQ(marked(), (std::vector<std::string>{"Raumregler", "Rollo"}));
  form->RemoveMarkMpClick();
  EXPECT_TRUE(marked().empty());
  // A press and release at one point keeps marking pending: the next drag
  // extends the band from the first point.
  form->PaintBoxMouseDown(Qt::LeftButton, {5, 5});
  form->PaintBoxMouseUp();
  EXPECT_EQ(form->AktAct(), TAktAct::acMark);
  // The second press does not restart the band: it runs from (5, 5) to (160, 90). From (100, 100)
  // it could not have reached Stehlampe near the left edge.
  form->PaintBoxMouseDown(Qt::LeftButton, {100, 100});
  form->PaintBoxMouseMove(Qt::LeftButton, {160, 90});
  form->PaintBoxMouseUp();
  EXPECT_EQ(marked(), (std::vector<std::string>{"Stehlampe", "Raumregler"}));
}

TEST_F(LayoutFTest, AlignAndSpace) {
  const std::pair<const char*, int> tops[] = {{"Stehlampe", 0}, {"Raumregler", 10}, {"Deckenlicht", 100}};
  for (auto [n, top] : tops) {
    // The placements are changed before open(), since the elements take their bounds from them
    // when they are built.
    model::TPlan& pl = obj(n).Plan[static_cast<std::size_t>(FindPlanIdx(obj(n), "Wohnzimmer"))];
    pl.Top = top;
    pl.Height = 20;
  }
  open();
  // Shift and a click mark an element in addition to those already marked, and no resize handles
  // appear.
  for (const char* n : {"Deckenlicht", "Stehlampe", "Raumregler"})
    QTest::mouseClick(element(n), Qt::LeftButton, Qt::ShiftModifier, {3, 3});
  EXPECT_EQ(marked(), (std::vector<std::string>{"Stehlampe", "Raumregler", "Deckenlicht"}));
  EXPECT_EQ(form->CurResizeControl(), nullptr);
  form->SameDiffVertMpClick();
  EXPECT_EQ(bounds("Stehlampe").top(), 0);
  // The outer two stay and the middle one is moved. With heights of 20 between 0 and 120, 60
  // pixels are free, which makes two gaps of 30: 0 to 20, 50 to 70, 100 to 120.
  EXPECT_EQ(bounds("Raumregler").top(), 50);
  EXPECT_EQ(bounds("Deckenlicht").top(), 100);

  form->AdjustVertMpClick();
  form->PaintBoxMouseDown(Qt::LeftButton, {40, 300});
  // The command stays active after the first press, so the second one aligns again and the left
  // edges end at 80, not 40. Rollo is not marked and keeps its 230.
  form->PaintBoxMouseDown(Qt::LeftButton, {80, 310});
  for (const char* n : {"Stehlampe", "Raumregler", "Deckenlicht"}) EXPECT_EQ(bounds(n).left(), 80) << n;
  EXPECT_EQ(bounds("Rollo").left(), 230);
  EXPECT_EQ(form->AktAct(), TAktAct::acPosX);  // pending until Esc
  // Esc ends the pending command and clears the marks, but must not close the window.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_EQ(form->AktAct(), TAktAct::acNone);
  EXPECT_TRUE(marked().empty());
  EXPECT_TRUE(form->isVisible());

  // Same width: none marked changes nothing; the largest of the marked.
  const QRect before = bounds("Rollo");
  form->SameWidthMinMpClick();
  EXPECT_EQ(bounds("Rollo"), before);
  for (const char* n : {"Rollo", "Raumregler"})
    QTest::mouseClick(element(n), Qt::LeftButton, Qt::ShiftModifier);
  form->SameWidthMaxMpClick();
  // Raumregler is the widest of the marked with 160, so it keeps its width and Rollo grows to
  // match.
  EXPECT_EQ(bounds("Rollo").width(), 160);
  EXPECT_EQ(bounds("Raumregler").width(), 160);
  // Moving the marked ones with the mouse.
  form->MoveMpClick();
  form->PaintBoxMouseDown(Qt::LeftButton, {400, 400});
  form->PaintBoxMouseMove(Qt::LeftButton, {407, 395});
  // The marked elements follow the mouse by its offset from the press: 7 right and 5 up takes
  // Rollo from (230, 100) to (237, 95).
  EXPECT_EQ(bounds("Rollo").topLeft(), QPoint(237, 95));
}

TEST_F(LayoutFTest, GridInputAndWheel) {
  open();
  struct Case {
    int entered, stored;
    bool warned;
  };
  // An entry of 1 is raised to 2 with a warning, while 0 is accepted as it is and gives no
  // warning.
  for (const Case& c : {Case{1, 2, true}, Case{0, 0, false}, Case{20, 20, false}}) {
    const std::size_t warnings = port.warnings().size();
    host.number = c.entered;
    form->GridSizeMpClick();
    EXPECT_EQ(p.Einst.GridSize, c.stored) << c.entered;
    EXPECT_EQ(port.warnings().size(), warnings + (c.warned ? 1 : 0)) << c.entered;
  }
  EXPECT_EQ(port.warnings().front(), "Mindestwert wurde unterschritten und automatisch berichtigt");
  EXPECT_EQ(host.inputLabels.front(), "Rastergr\xF6sse");
  // Stands for a cancelled input: the number 50 is there but must not be taken, so the grid stays
  // at 20.
  host.confirm = false;
  host.number = 50;
  form->GridSizeMpClick();
  EXPECT_EQ(p.Einst.GridSize, 20);

  p.Einst.VisuScreenX = 800;
  p.Einst.VisuScreenY = 3000;
  // The dialog is never run, only its untouched result returned. The surface still grows, because
  // the size was put into the settings just above.
  form->ShowModal = [](QDialog* d) { return d->result(); };
  form->ScreensizeMpClick();
  // The scroll bar's visibility and range are settled by layout events, so these must run before
  // it is checked.
  processEvents();
  QScrollBar* bar = form->ScrollBox()->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_GE(form->Surface()->height(), 3000);
  QWidget* viewport = form->ScrollBox()->viewport();
  QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  // One notch down is an angle of -120, which scrolls 24 pixels from the top.
  EXPECT_EQ(bar->value(), 24);
}

TEST_F(LayoutFTest, DroppedObjectsGetTheirLooks) {
  p.look(model::LookKind::ObjectFrame).Width = 140;
  p.look(model::LookKind::ObjectFrame).Height = 44;
  p.look(model::LookKind::ObjectFrame).Panel.Color = 0x00FFFF;
  // Given a colour of its own so that the stored look can be told from the kind's default, which
  // is 0x00FFFF here.
  obj("OhnePlatz").VisuForm[0].Panel.Color = 0x123456;
  open();
  form->InsertObj(0, obj("Neu").ObjIdx);
  TPSObj& fresh = obj("Neu");
  // Stops the test before the first look is indexed when none was made.
  ASSERT_EQ(fresh.VisuForm.size(), 1u);
  EXPECT_EQ(fresh.VisuForm[0].VisuName, "Standard");
  EXPECT_EQ(fresh.VisuForm[0].VisuType, 'Q');
  EXPECT_EQ(fresh.VisuForm[0].Panel.Color, 0x00FFFF);  // the kind's defaults
  // The kind's size; at (5, 5) down the first column, below the element
  // that lies at the view's top left already.
  EXPECT_EQ(bounds("Neu"), QRect(5, 55, 140, 44));
  // Placed on another view before: its stored look (mode 1).
  form->InsertObj(0, obj("OhnePlatz").ObjIdx);
  EXPECT_EQ(obj("OhnePlatz").VisuForm[0].Panel.Color, 0x123456);
  // Sent one after the other, the two do not lie on top of each other.
  EXPECT_FALSE(bounds("OhnePlatz").intersects(bounds("Neu"))) << bounds("OhnePlatz").x();
  // The position found for the element is stored in the newest placement at once, not only when
  // the window closes.
  EXPECT_EQ(obj("OhnePlatz").Plan.back().Top, bounds("OhnePlatz").y());
  EXPECT_EQ(obj("OhnePlatz").Plan.size(), 2u);
  form->InsertObj(0, -1);
  // The 13 objects of the view plus Neu and OhnePlatz make 15; the index of -1 adds nothing.
  EXPECT_EQ(form->ViewObjects().size(), 15u);

  // On a view with a background a new object's first look is a picture.
  form->ViewMenuClick("Keller");
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Ansicht bearbeiten : Keller"));
  form->InsertObj(0, obj("NeuBild").ObjIdx);
  EXPECT_EQ(obj("NeuBild").VisuForm[0].VisuType, 'I');
  EXPECT_NE(dynamic_cast<visual::TPSImage*>(element("NeuBild")), nullptr);
  EXPECT_GE(form->Surface()->width(), 900);  // the background's size
}

TEST_F(LayoutFTest, ObjectListAndItsDrop) {
  // Created before the window so that it is in place when the list beeps.
  platform::qt::harness::RecordingBeeper beeper;
  open();
  form->ObjectListMpClick();
  processEvents();
  TSelectObjF* list = form->SelectObjF();
  ASSERT_TRUE(list->isVisible());
  auto names = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < list->LayObjLB->count(); ++i)
      out.push_back(list->LayObjLB->item(i)->text().toStdString());
    return out;
  };
  // The list offers just the objects without a placement on this view; each one that is placed
  // drops out of it.
  EXPECT_EQ(names(), (std::vector<std::string>{"Neu", "NeuBild", "OhnePlatz"}));
  list->LayObjLB->clearSelection();
  list->LayObjLB->setCurrentRow(-1);
  // Sending without a selection must not place anything: the user gets a text and one beep, and
  // the view keeps its 13 objects.
  list->SelectBtnClick();
  EXPECT_EQ(list->Panel1->text(), QStringLiteral("Kein Eintrag ausgewählt"));
  EXPECT_EQ(beeper.beeps.size(), 1u);
  EXPECT_EQ(form->ViewObjects().size(), 13u);
  // The last entry sent: it leaves the list and the new last one is selected.
  list->LayObjLB->setCurrentRow(2);
  list->SelectBtnClick();
  EXPECT_EQ(names(), (std::vector<std::string>{"Neu", "NeuBild"}));
  // Row 2 was the last of three, so row 1 becomes the last and is selected, ready for the next
  // click.
  EXPECT_EQ(list->LayObjLB->currentRow(), 1);
  EXPECT_NE(element("OhnePlatz"), nullptr);
  // A drop places the selected entry at the drop point.
  list->LayObjLB->setCurrentRow(0);
  form->PaintBoxDragDrop({200, 330});
  // A drop uses the given point as the top left corner, unlike sending from the list, which looks
  // for a free place.
  EXPECT_EQ(bounds("Neu").topLeft(), QPoint(200, 330));
  EXPECT_EQ(names(), (std::vector<std::string>{"NeuBild"}));
}

TEST_F(LayoutFTest, ScreenSizeDialog) {
  struct Case {
    int x, y;
    int entry;
  };
  // A size from the list selects its entry, here number 3; 1000 x 700 is not in the list and gives
  // -1. The last case leaves the settings at 1000 x 700, which the checks after the loop rely on.
  for (const Case& c : {Case{1024, 768, 3}, Case{1000, 700, -1}}) {
    p.Einst.VisuScreenX = c.x;
    p.Einst.VisuScreenY = c.y;
    TScreenSizeF d(p.Einst);
    d.xvalSE->setValue(c.x);
    d.yvalSE->setValue(c.y);
    d.show();
    processEvents();
    EXPECT_EQ(d.ScreenSizeCB->currentIndex(), c.entry) << c.x;
    if (c.entry == 3) {
      EXPECT_EQ(d.ScreenSizeCB->currentText(), QStringLiteral("1024 x 768"));
      expectSound(&d);
    }
  }
  TScreenSizeF d(p.Einst);
  // Selecting an entry splits its text into the two number fields; the settings are written by the
  // OK handler alone.
  d.ScreenSizeCBSelect(d.ScreenSizeCB->findText(QStringLiteral("1920 x 1080")));
  EXPECT_EQ(d.xvalSE->value(), 1920);
  EXPECT_EQ(d.yvalSE->value(), 1080);
  EXPECT_EQ(p.Einst.VisuScreenX, 1000);  // only OK stores
  d.OKBtClick();
  EXPECT_EQ(p.Einst.VisuScreenX, 1920);
  EXPECT_EQ(p.Einst.VisuScreenY, 1080);
  // Entry 0 carries no size and sets both fields to 0.
  d.ScreenSizeCBSelect(0);
  EXPECT_EQ(d.xvalSE->value(), 0);
  EXPECT_EQ(d.yvalSE->value(), 0);
}

TEST_F(LayoutFTest, HandlesMoveOnTheGridAndGiveTheElementBack) {
  // Set before the handles exist, because they take the grid as their step when they are made.
  p.Einst.GridSize = 10;
  open();
  QWidget* e = element("Rollo");
  e->setToolTip(QStringLiteral("Rollo"));
  // The press does two things: it creates the handles and starts the drag, so the moves below need
  // no second press.
  QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, {20, 20});
  TResizeControl* rc = form->CurResizeControl();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->MoveSize(), 10);
  // While the handles are there, the element shows the move cursor and has no tooltip; both are
  // given back later.
  EXPECT_EQ(e->cursor().shape(), Qt::SizeAllCursor);
  EXPECT_TRUE(e->toolTip().isEmpty());
  EXPECT_TRUE(obj("Rollo").Selected);
  EXPECT_TRUE(rc->Label()->isVisible());
  QTest::mouseMove(e, {29, 29});
  // Nine pixels are less than one grid step of 10, so nothing moves yet.
  EXPECT_EQ(e->pos(), QPoint(230, 100));
  QTest::mouseMove(e, {33, 20});
  // From 20 to 33 is 13 pixels, which makes one whole step: 230 becomes 240. The vertical position
  // is back at the press point, so the top stays 100.
  EXPECT_EQ(e->pos(), QPoint(240, 100));
  // The handles follow the element; the first one sits two pixels outside its top left corner.
  EXPECT_EQ(rc->Handle(0)->pos(), QPoint(238, 98));
  QTest::mouseRelease(e, Qt::LeftButton, Qt::NoModifier, {33, 20});
  EXPECT_FALSE(rc->Label()->isVisible());
  // Resized by the bottom-right handle down to below ten pixels: ten.
  visual::TPanel* h3 = rc->Handle(3);
  QTest::mousePress(h3, Qt::LeftButton, Qt::NoModifier, {2, 2});
  QTest::mouseMove(h3, {-200, -200});
  // The drag asks for a negative size, which stops at ten pixels in both directions.
  EXPECT_EQ(e->size(), QSize(10, 10));
  QTest::mouseRelease(h3, Qt::LeftButton, Qt::NoModifier, {-200, -200});

  // A right click: one notification, no drag; the element pop-up opens.
  int notes = 0;
  // Counts only the notification with the values 1 and 0; any other one leaves the counter alone.
  QObject::connect(rc, &TResizeControl::NotifyParent, [&](int w, int l) { notes += w == 1 && l == 0; });
  QTest::mousePress(rc->Handle(1), Qt::RightButton, Qt::NoModifier, {2, 2});
  // The press goes to a handle but the release to the element, and together they must still open
  // the element's menu once.
  QTest::mouseRelease(e, Qt::RightButton, Qt::NoModifier, {2, 2});
  EXPECT_EQ(notes, 1);
  EXPECT_FALSE(rc->Dragging());
  EXPECT_EQ(popups, (std::vector<std::string>{"ObjPopUpAll"}));
  EXPECT_EQ(form->ObjPopUpAllTag, obj("Rollo").ObjIdx);
  EXPECT_EQ(form->CurResizeControl(), nullptr);
  // The handles are deleted later through the event queue. It is emptied here so that cursor and
  // tooltip are restored before the checks; rc must not be used from here on.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The element's own cursor and tooltip are back, and a press reaches the
  // designer again.
  EXPECT_EQ(e->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(e->toolTip(), QStringLiteral("Rollo"));
  QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, {5, 5});
  EXPECT_NE(form->CurResizeControl(), nullptr);
  // A press on the surface takes the bounds into the placement.
  QTest::mouseRelease(e, Qt::LeftButton, Qt::NoModifier, {5, 5});
  // Pressing an empty spot removes the handles and writes the element's bounds into the placement,
  // which until then may differ from what is shown.
  form->PaintBoxMouseDown(Qt::LeftButton, {600, 500});
  EXPECT_EQ(form->CurResizeControl(), nullptr);
  const model::TPlan& plan = obj("Rollo").Plan[0];
  EXPECT_EQ((std::vector<int>{plan.Left, plan.Top, plan.Width, plan.Height}),
            (std::vector<int>{240, 100, 10, 10}));
}

// After a right click the handles are released but their deletion is still queued. In that gap
// either the element or the whole window is destroyed, and running the queue afterwards must not
// touch anything already gone.
TEST_F(LayoutFTest, HandlesLeftByARightClickOutliveTheirElementAndTheWindow) {
  open();
  auto rightClickHandles = [&](const char* name) {
    QTest::mouseClick(element(name), Qt::LeftButton, Qt::NoModifier, {5, 5});
    visual::TPanel* handle = form->CurResizeControl()->Handle(0);
    QTest::mousePress(handle, Qt::RightButton, Qt::NoModifier, {2, 2});
    QTest::mouseRelease(handle, Qt::RightButton, Qt::NoModifier, {2, 2});
    EXPECT_EQ(form->CurResizeControl(), nullptr);
  };
  // The element goes before the handles are freed.
  rightClickHandles("Rollo");
  // Works on the object chosen by the right click, so its name is not passed.
  form->ObjektausAnsichtentfernen1Click();
  EXPECT_TRUE(obj("Rollo").Plan.empty());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The whole window goes first.
  rightClickHandles("Pegel");
  // Destroys the window with its elements while the deletion of the handles is still pending; the
  // queue is run only after that.
  form.reset();
  window = nullptr;
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Uses TResizeControl without the designer, on a plain widget, so that its constructor arguments
// can be varied freely.
TEST_F(LayoutFTest, HandlesWithoutMoveOrGrid) {
  QWidget surface;
  surface.resize(400, 300);
  // The surface owns the element. The handles on it are declared later or live in an inner block,
  // so they are gone before the surface is.
  auto* e = new QWidget(&surface);
  e->setGeometry(50, 50, 60, 40);
  e->setCursor(Qt::CrossCursor);
  surface.show();
  processEvents();
  {
    // With the position locked, the element keeps its own cursor and a drag of 30 pixels leaves it
    // at (50, 50), though its size can still be changed.
    TResizeControl rc(e, true, 5, visual::clBlack, 14, 10, &surface, 400, 300);
    EXPECT_TRUE(rc.LockPosition);
    EXPECT_EQ(e->cursor().shape(), Qt::CrossCursor);
    QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, {10, 10});
    QTest::mouseMove(e, {40, 40});
    EXPECT_EQ(e->pos(), QPoint(50, 50));
    QTest::mouseRelease(e, Qt::LeftButton, Qt::NoModifier, {40, 40});
    QTest::mousePress(rc.Handle(7), Qt::LeftButton, Qt::NoModifier, {2, 2});
    QTest::mouseMove(rc.Handle(7), {22, 2});
    EXPECT_EQ(e->width(), 78);  // resizing still works
  }
  {
    TResizeControl rc(e, false, 5, visual::clBlack, 15, 0, &surface, 400, 300);
    QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, {10, 10});
    QTest::mouseMove(e, {13, 11});
    EXPECT_EQ(e->pos(), QPoint(53, 51));  // pixel by pixel without grid
    EXPECT_FALSE(rc.Label()->isVisible());
    rc.GridSize = 80;
    rc.DrawGridInit();
    // A large grid is not taken as the step: changing it to 80 and calling DrawGridInit gives 30,
    // while building the control with 80, as below, gives 35.
    EXPECT_EQ(rc.MoveSize(), 30);
    // DrawGridInit also moves the grab point to the middle of the element, rounded down: a width
    // of 78 gives 39.
    EXPECT_EQ(rc.GrabPoint(), QPoint(e->width() / 2, e->height() / 2));
  }
  // The end of each block destroyed its handles, so the element must have its own cursor again.
  EXPECT_EQ(e->cursor().shape(), Qt::CrossCursor);
  TResizeControl rc80(e, true, 5, visual::clBlack, 15, 80, &surface, 400, 300);
  EXPECT_EQ(rc80.MoveSize(), 35);
}

TEST_F(LayoutFTest, ObjectCommands) {
  open();
  // "Objektzustände": the state texts in order; the second shows state 2.
  form->ObjPopUpAllTag = obj("Stehlampe").ObjIdx;
  // The host's choice is an index counted from 0, so 1 picks the second text.
  host.choice = 1;
  form->ObjectStatesMpClick();
  ASSERT_EQ(host.choices.size(), 1u);
  EXPECT_EQ(host.choices[0], (std::vector<std::string>{"aus", "an"}));
  EXPECT_EQ(dynamic_cast<visual::TEObjPnl*>(element("Stehlampe"))->ValueTxt, "an");
  // On a picture: the picture of the chosen state.
  form->ObjPopUpAllTag = obj("Bild").ObjIdx;
  host.choice = 0;
  form->ObjectStatesMpClick();
  EXPECT_EQ(dynamic_cast<visual::TPSImage*>(element("Bild"))->Picture.pixelColor(5, 5), QColor(Qt::darkGray));
  // Not a device object: nothing.
  form->ObjPopUpAllTag = obj("Meldung").ObjIdx;
  form->ObjectStatesMpClick();
  // The lamp and the picture each asked once; the message object must not have asked at all.
  EXPECT_EQ(host.choices.size(), 2u);

  // "&Objekt bearbeiten": the editor at the look and placement of the view,
  // the element rebuilt from the changed look.
  form->CurPopUpObjP = &obj("Meldung");
  // Changes the object while the editor is supposed to be open, so the rebuilt element can show
  // whether the new look was used.
  host.onEdit = [](TPSObj& o) { o.VisuForm[0].NoHeadline = true; };
  const int built = form->ElementsBuilt();
  form->Objektbearbeiten1Click();
  ASSERT_EQ(host.edits.size(), 1u);
  EXPECT_EQ(host.edits[0].name, "Meldung");
  EXPECT_EQ((std::vector<int>{host.edits[0].code, host.edits[0].page, host.edits[0].position,
                              host.edits[0].visuIdx, host.edits[0].viewIdx}),
            (std::vector<int>{1, 1, 0, 0, 0}));
  // Only the edited element is built again, not the whole view as when hidden objects are
  // switched.
  EXPECT_EQ(form->ElementsBuilt(), built + 1);
  EXPECT_TRUE(dynamic_cast<visual::TEPanel*>(element("Meldung"))->NoHeadline);
  // A double click on an element opens the editor too; on a colour light nothing.
  QCursor::setPos(form->Surface()->mapToGlobal(QPoint(600, 500)));
  for (const char* n : {"Rollo", "Farblicht"}) {
    QTest::mouseDClick(element(n), Qt::LeftButton);
    QTest::mouseRelease(element(n), Qt::LeftButton);
  }
  processEvents();
  // One edit from the menu and one from Rollo make two, so the double click on Farblicht added
  // none.
  ASSERT_EQ(host.edits.size(), 2u);
  EXPECT_EQ(host.edits[1].name, "Rollo");

  form->CurPopUpObjP = &obj("Taster");
  form->Bezge3Click();
  EXPECT_EQ(host.refs, (std::vector<std::string>{"Taster"}));

  // Removing keeps the looks and the other placements in order.
  form->CurPopUpObjP = &obj("Stehlampe");
  form->ObjektausAnsichtentfernen1Click();
  const TPSObj& lamp = obj("Stehlampe");
  // The lamp had a third placement, the one on this view. Only that one is erased, and the rest
  // keep their order.
  ASSERT_EQ(lamp.Plan.size(), 2u);
  EXPECT_EQ(lamp.Plan[0].Name + "," + lamp.Plan[1].Name, "Keller,Flur");
  EXPECT_EQ(lamp.VisuForm.size(), 1u);
  // The look stays with the object, but its pointer to the element must be cleared because the
  // element no longer exists.
  EXPECT_EQ(lamp.VisuForm[0].VisuElement, nullptr);
  EXPECT_EQ(form->ViewObjects().size(), 12u);

  // "markierte Objekte &entfernen": every marked one.
  form->PaintBoxMouseDown(Qt::LeftButton, {600, 500});
  form->PaintBoxMouseUp();
  for (const char* n : {"Pegel", "Regler"}) QTest::mouseClick(element(n), Qt::LeftButton, Qt::ShiftModifier);
  form->RemoveMarkedMpClick();
  // Of the 12 objects left, the two marked ones go. Like the single removal, this takes the
  // placement and keeps the look.
  EXPECT_EQ(form->ViewObjects().size(), 10u);
  EXPECT_TRUE(obj("Pegel").Plan.empty());
  EXPECT_EQ(obj("Pegel").VisuForm.size(), 1u);
}

TEST_F(LayoutFTest, PositionDialogAndListView) {
  open();
  form->ObjPopUpAllTag = obj("Bild").ObjIdx;
  // Plays the user while the designer waits for the dialog: checks the fields, fills them and
  // presses OK. Any other kind of dialog is answered as cancelled.
  form->ShowModal = [&](QDialog* d) {
    auto* f = dynamic_cast<TObjPositionF*>(d);
    if (!f) return 0;
    EXPECT_EQ(f->ObjNameLb->text(), QStringLiteral("Bild"));
    EXPECT_EQ(f->XPosSE->value(), 270);
    EXPECT_FALSE(f->StretchCB->isHidden());
    f->XPosSE->setValue(300);
    f->WidthSE->setValue(64);
    f->HeightSE->setValue(48);
    f->StretchCB->setChecked(true);
    f->show();
    processEvents();
    expectSound(f);
    f->OKBt->click();
    return f->result();
  };
  form->ObjPositionMpClick();
  // The fields that were not changed keep their values, so the top stays at 290 while left, width
  // and height are the typed ones.
  EXPECT_EQ(bounds("Bild"), QRect(300, 290, 64, 48));
  EXPECT_TRUE(dynamic_cast<visual::TPSImage*>(element("Bild"))->Stretch);
  EXPECT_FALSE(obj("Bild").VisuForm[0].Stretch);  // only the element
  EXPECT_EQ(obj("Bild").Plan[0].Left, 300);
  EXPECT_EQ(obj("Bild").Plan[0].Height, 48);

  model::TViewInfo* view = p.ViewList.find("Wohnzimmer");
  ASSERT_EQ(view->ListInfoViewP, nullptr);
  bool listShown = false;
  form->ShowModal = [&](QDialog* d) {
    // Notes which dialog was asked for and cancels it, so a list begun for it has to be taken away
    // again.
    listShown = dynamic_cast<TListViewDefF*>(d) != nullptr;
    return 0;
  };
  // A list begun and cancelled leaves no empty grid on the view.
  form->EditListMpClick();
  EXPECT_TRUE(listShown);
  EXPECT_EQ(view->ListInfoViewP, nullptr);
  EXPECT_FALSE(form->ShowGrid->isVisible());
  // Accepting is enough to keep the new list, even though nothing was entered.
  form->ShowModal = [&](QDialog*) { return static_cast<int>(QDialog::Accepted); };
  form->EditListMpClick();
  EXPECT_NE(view->ListInfoViewP, nullptr);
  EXPECT_TRUE(form->ShowGrid->isVisible());
  // Cancelling the dialog on a list that is there keeps it.
  form->ShowModal = [&](QDialog*) { return 0; };
  form->EditListMpClick();
  EXPECT_NE(view->ListInfoViewP, nullptr);
  EXPECT_TRUE(form->ShowGrid->isVisible());
  // Removes the list from the view and hides the grid, without asking through a dialog.
  form->RemoveListGridMpClick();
  EXPECT_EQ(view->ListInfoViewP, nullptr);
  EXPECT_FALSE(form->ShowGrid->isVisible());
}

// "Position/Grösse" keeps the element on the view: an x of 99999 puts it
// at the view's right edge.
TEST_F(LayoutFTest, PositionDialogKeepsTheElementOnTheView) {
  p.Einst.VisuScreenX = 800;
  p.Einst.VisuScreenY = 600;
  open();
  form->ObjPopUpAllTag = obj("Bild").ObjIdx;
  form->ShowModal = [&](QDialog* d) {
    auto* f = dynamic_cast<TObjPositionF*>(d);
    if (!f) return 0;
    f->XPosSE->setValue(99999);
    f->YPosSE->setValue(-40);
    f->WidthSE->setValue(64);
    f->HeightSE->setValue(48);
    return static_cast<int>(QDialog::Accepted);
  };
  form->ObjPositionMpClick();
  // The size is kept and the position pulled in: 800 less the width of 64 gives a left edge of
  // 736, and a top of -40 becomes 0.
  EXPECT_EQ(bounds("Bild"), QRect(736, 0, 64, 48));
  EXPECT_EQ(obj("Bild").Plan[0].Left, 736);
  EXPECT_EQ(obj("Bild").Plan[0].Top, 0);
}

// Closing the window stores the bounds of all objects. One whose placement cannot be found is
// reported by name, and the others are still stored.
TEST_F(LayoutFTest, BoundsErrorNamesTheObjectAndTheWorkGoesOn) {
  open();
  // Moved directly, past the handles, so the placement can learn of it only when the window
  // closes.
  element("Rollo")->move(250, 120);
  obj("Pegel").ViewIdx = 7;  // a placement that is not there
  form->close();
  // The literal is split after \xFC because the f that follows is a hex digit and would be read
  // into the escape.
  EXPECT_EQ(port.errors(), (std::vector<std::string>{
                               "Fehler beim Bearbeiten eines Objekts, bitte pr\xFC"
                               "fen Sie Einstellungen des folgenden Objekts auf der Seite Visualisierung "
                               "der Objektdefinition: Pegel"}));
  EXPECT_EQ(obj("Rollo").Plan[0].Left, 250);
  EXPECT_EQ(obj("Rollo").Plan[0].Top, 120);
  // The window's elements are gone after closing, so the look must not keep a pointer to one.
  EXPECT_EQ(obj("Rollo").VisuForm[0].VisuElement, nullptr);
}

TEST_F(LayoutFTest, WindowBoundsAndStateGoIntoTheView) {
  open();
  form->setGeometry(100, 80, 700, 500);
  QTest::keyClick(form.get(), Qt::Key_F1);
  form->HelpMpClick();
  // F1 and the menu entry lead to two different help topics, recorded in the order of the calls.
  EXPECT_EQ(host.help, (std::vector<std::string>{"Entwurfsfenster", "Fenster Visualisierung"}));
  form->close();
  const model::TViewInfo& v = *p.ViewList.find("Wohnzimmer");
  EXPECT_EQ((std::vector<int>{v.Left, v.Top, v.Width, v.Height}), (std::vector<int>{100, 80, 700, 500}));
  EXPECT_EQ(v.WindowsState, model::WindowState::Normal);
  // Closing empties the view's object list while the form itself still exists, so it can be asked
  // here.
  EXPECT_TRUE(form->ViewObjects().empty());
  // Opened again: the stored bounds.
  form.reset();
  // The second form is built from the same project, so it finds the bounds that the first one left
  // in the view.
  open();
  EXPECT_EQ(form->geometry(), QRect(100, 80, 700, 500));
}

}  // namespace
}  // namespace designer
