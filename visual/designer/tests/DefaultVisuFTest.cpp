/*
 * Runs TDefaultVisuF offscreen in its two uses: with Mode 1 the edits end in the default looks of
 * a model::Project, with Mode 2 in the size and look of one object. The tests set Mode and the
 * object's data before show(), change widgets by name, call the form's handlers directly and
 * replace ChooseColour and PickFont with lambdas so that no dialog waits for input. Results are
 * read in three places: the live demo element, the working look DemoPnl and the project. The demo
 * can be made anew by an edit, so Demo() is asked again instead of keeping its pointer.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "configurator/model/GlobalDataFile.h"
#include "format/ScrambledFile.h"
#include "platform/qt/testing/WindowFixture.h"
#include "visual/Blinds.h"
#include "visual/Gauge.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"
#include "visual/designer/DefaultVisuF.h"

namespace designer {
namespace {

using model::LookKind;
using platform::qt::harness::control;
using platform::qt::harness::processEvents;

// The form works on the address of project, so project is declared first and outlives the form
// even without TearDown.
class DefaultVisuFTest : public platform::qt::harness::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    project.setPrompt(&port);
    form = std::make_unique<TDefaultVisuF>(&project);
    window = form.get();
  }
  void TearDown() override {
    // The form goes before the base class tears down, and window is cleared because it points to
    // the same object without owning it.
    form.reset();
    window = nullptr;
    WindowFixture::TearDown();
  }
  // k is an entry of the kind box, 0 to 8 for its nine entries. The change handler is called
  // directly, so the step does not hang on the box's own signal.
  void showKind(int k) {
    c<QComboBox>("VisuFormCB")->setCurrentIndex(k);
    form->VisuFormCBChange();
  }
  model::Project project;
  std::unique_ptr<TDefaultVisuF> form;
};

// Follows one changed look all the way: edited on the gauge, stored by switching to the slider,
// loaded again on return, confirmed with OK, written into the global data file and read into a
// second project.
TEST_F(DefaultVisuFTest, DefaultsModeStoresEachKindLeftAndTheFileLine) {
  form->Mode = 1;
  form->show();
  processEvents();
  EXPECT_EQ(form->windowTitle(), "Viualisierungsdarstellung");
  expectSound(form.get());
  auto* box = c<QComboBox>("VisuFormCB");
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->count(), 9);
  EXPECT_EQ(box->currentIndex(), 0);
  ASSERT_NE(dynamic_cast<visual::TEPanel*>(form->Demo()), nullptr);
  EXPECT_FALSE(c<QWidget>("ValColorPn")->isVisible());
  // The demo is centred in the demo area.
  const QRect area = c<QWidget>("DemoArea")->rect();
  const QRect demo = form->Demo()->geometry();
  // The halves are integer divisions: an area 401 wide with a demo 200 wide puts the left edge at
  // 100. The check on left() below rules out a demo that merely fills the area.
  EXPECT_EQ(demo.topLeft(), QPoint((area.width() - demo.width()) / 2, (area.height() - demo.height()) / 2));
  EXPECT_GT(demo.left(), 0);

  showKind(kGauge);
  ASSERT_NE(dynamic_cast<visual::TEGauge*>(form->Demo()), nullptr);
  EXPECT_TRUE(c<QCheckBox>("ValueShownCB")->isVisible());
  EXPECT_FALSE(c<QCheckBox>("ThirdCB")->isVisible());
  // Answers the colour question at once with 0x00FF00. For a gauge this is the bar colour, which
  // turns up below as BarColor and as 65280 in the file.
  form->ChooseColour = [](model::Colour) { return std::optional<model::Colour>(0x00FF00); };
  form->ValColorPnClick();
  EXPECT_EQ(dynamic_cast<visual::TEGauge*>(form->Demo())->BkColor, 0x00FF00);
  c<QSpinBox>("WidthSE")->setValue(260);
  // The click unchecks the box, which turns the value off in two fields at once: OutValIdx becomes
  // 0 and NoValue true.
  c<QCheckBox>("ValueShownCB")->click();
  EXPECT_EQ(form->DemoPnl.OutValIdx, 0);
  EXPECT_TRUE(form->DemoPnl.NoValue);

  showKind(kSlider);
  // Choosing another kind is what stores the gauge's edits; the project has the new colour here
  // although OK has not been pressed.
  EXPECT_EQ(project.look(LookKind::Gauge).BarColor, 0x00FF00);
  EXPECT_TRUE(c<QCheckBox>("ThirdCB")->isVisible());
  EXPECT_EQ(c<QCheckBox>("ThirdCB")->text(), "Skala anzeigen");
  showKind(kGauge);
  // The widgets are filled from the stored look on return, so colour, width and the unchecked box
  // must all have survived the visit to the slider.
  EXPECT_EQ(c<visual::TPanel>("ValColorPn")->Color, 0x00FF00);
  EXPECT_EQ(c<QSpinBox>("WidthSE")->value(), 260);
  EXPECT_FALSE(c<QCheckBox>("ValueShownCB")->isChecked());
  c<QCheckBox>("ValueShownCB")->click();
  EXPECT_EQ(form->DemoPnl.OutValIdx, 1);

  form->OKBtClick();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // OK also drops the demo, so Demo() must not be dereferenced after it.
  EXPECT_EQ(form->Demo(), nullptr);
  // The global data file holds the changed line.
  format::HeaderRandom random(5);
  // The generator has a fixed seed, so each run builds the same file. The text is unscrambled
  // before its lines are searched.
  const format::ScrambledText t = format::readScrambledText(model::BuildGlobalDataFile(project, random));
  ASSERT_TRUE(t.ok);
  // rfind with position 0 matches only at the start of the line, so a line that has GAUGEP=
  // further on is not taken.
  const auto at = std::find_if(t.lines.begin(), t.lines.end(),
                               [](const auto& l) { return l.text.rfind("GAUGEP=", 0) == 0; });
  ASSERT_NE(at, t.lines.end());
  const model::DefaultLook& g = project.look(LookKind::Gauge);
  // The fields are joined by semicolons in a fixed order, booleans as -1 or 0 and colours as
  // decimal numbers. The bevel width is written as at least 1, 260 is the width typed above and
  // 65280 is 0x00FF00.
  EXPECT_EQ(at->text,
            "GAUGEP=" + std::to_string(g.Panel.Color) + ";" + std::to_string(g.Panel.BevelInnerIdx) + ";" +
                std::to_string(g.Panel.BevelOuterIdx) + ";" +
                std::to_string(std::max(1, g.Panel.BevelWidth)) + ";" + std::to_string(g.Panel.BorderWidth) +
                ";" + (g.Panel.Border ? "-1" : "0") + ";260;" + std::to_string(g.Height) + ";" +
                (g.NoHeadline ? "-1" : "0") + ";65280;0");
  model::Project back;
  back.setPrompt(&port);
  // A fresh project reads the file, so the values can only come from the line and not from the
  // look edited above.
  model::ReadGlobalData(back, model::BuildGlobalDataFile(project, random));
  EXPECT_EQ(back.look(LookKind::Gauge).BarColor, 0x00FF00);
  EXPECT_EQ(back.look(LookKind::Gauge).Width, 260);
}

TEST_F(DefaultVisuFTest, TheDimmerDemoShowsItsOwnButtonCaptions) {
  form->Mode = 1;
  form->show();
  showKind(kDimmer);
  processEvents();
  ASSERT_NE(form->Demo(), nullptr);
  auto* on = control<QPushButton>(form->Demo(), "OnButton");
  auto* off = control<QPushButton>(form->Demo(), "OffButton");
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->text(), "an");
  EXPECT_EQ(off->text(), "aus");
  // Still on the demo made anew for another width.
  c<QSpinBox>("WidthSE")->setValue(c<QSpinBox>("WidthSE")->value() + 40);
  processEvents();
  ASSERT_NE(form->Demo(), nullptr);
  // The earlier two pointers belong to the demo that the width change replaced, so both buttons
  // must be looked up again.
  on = control<QPushButton>(form->Demo(), "OnButton");
  off = control<QPushButton>(form->Demo(), "OffButton");
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->text(), "an");
  EXPECT_EQ(off->text(), "aus");
}

// A bevel width of 0 is accepted on the first kind's demo but raised to 1 on the blinds. The text
// look also reaches the project as 1, although its demo showed 0.
TEST_F(DefaultVisuFTest, BevelWidthZeroAndFontsOnTheDemo) {
  form->Mode = 1;
  form->show();
  c<QSpinBox>("BevelWidthSE")->setValue(0);
  EXPECT_EQ(dynamic_cast<visual::TPanel*>(form->Demo())->BevelWidth, 0);
  showKind(kBlinds);
  c<QSpinBox>("BevelWidthSE")->setValue(0);
  ASSERT_NE(dynamic_cast<visual::TJaloPn*>(form->Demo()), nullptr);
  EXPECT_EQ(dynamic_cast<visual::TPanel*>(form->Demo())->BevelWidth, 1);
  EXPECT_EQ(form->DemoPnl.Panel.BevelWidth, 1);
  EXPECT_EQ(project.look(LookKind::Text).Panel.BevelWidth, 1);

  // Bold is switched off and italic on, so the StyleByte of 2 below stands for italic alone,
  // whatever the starting font was.
  form->PickFont = [](const QFont& start) {
    QFont f(start);
    f.setFamily("DejaVu Sans");
    f.setPointSize(12);
    f.setBold(false);
    f.setItalic(true);
    return std::optional<QFont>(f);
  };
  form->HeadFontBtClick();
  EXPECT_EQ(form->DemoPnl.FontHead.Size, 12);
  EXPECT_EQ(form->DemoPnl.FontHead.StyleByte, 2);
  EXPECT_EQ(c<QLabel>("HeadFontLb")->text(), "DejaVu Sans (12)");
  EXPECT_EQ(dynamic_cast<visual::TJaloPn*>(form->Demo())->FontSizeHead, 12);
  // An empty optional is a cancelled font dialog; the value font must stay as the blinds' default
  // has it.
  form->PickFont = [](const QFont&) { return std::optional<QFont>(); };
  form->ValFontBtClick();
  EXPECT_EQ(form->DemoPnl.FontVal.Size, project.look(LookKind::Blinds).FontVal.Size);
}

// Without a view the size fields are locked and the object's size passes through unchanged, even a
// height of 7. The look is edited in DemoPnl only, so the project's default for the same kind
// stays as it was.
TEST_F(DefaultVisuFTest, ObjectModeWithoutViewKeepsSizeAndDefaults) {
  const model::DefaultLook before = project.look(LookKind::RoomThermostat);
  form->ActObjDescr = "Bad";
  form->ActFormIdx = KindIndexOf('X', 10016);
  form->ObjWidth = 250;
  form->ObjHeight = 7;
  form->Mode = 2;
  model::TVisuForm look = InitialLook();
  look.Stretch = false;
  // The look is handed over before InitObjMode, with Stretch false. After OK it comes back true,
  // while the project's own Stretch is untouched.
  form->DemoPnl = look;
  form->InitObjMode(false);
  form->ActTypInfo = "1Z:aus;2Z:an;";
  form->show();
  processEvents();
  EXPECT_FALSE(c<QComboBox>("VisuFormCB")->isVisible());
  EXPECT_FALSE(c<QSpinBox>("WidthSE")->isEnabled());
  EXPECT_FALSE(c<QSpinBox>("HeightSE")->isEnabled());
  auto* demo = dynamic_cast<visual::TRoomContr*>(form->Demo());
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->size(), QSize(250, 7));
  EXPECT_EQ(c<QCheckBox>("ThirdCB")->text(), "Ventilstellung anzeigen");
  EXPECT_EQ(c<QCheckBox>("ValueShownCB")->text(), "Ist-Temperatur anzeigen");
  c<QCheckBox>("ThirdCB")->click();
  EXPECT_TRUE(dynamic_cast<visual::TRoomContr*>(form->Demo())->ShowHumidity);
  form->OKBtClick();
  EXPECT_EQ(form->ObjWidth, 250);
  EXPECT_EQ(form->ObjHeight, 7);
  EXPECT_TRUE(form->DemoPnl.Stretch);
  // OK resets what was set for this one object: the state texts are emptied and the size fields
  // can be used again.
  EXPECT_EQ(form->ActTypInfo, "");
  EXPECT_TRUE(c<QSpinBox>("WidthSE")->isEnabled());
  EXPECT_EQ(project.look(LookKind::RoomThermostat).Stretch, before.Stretch);
}

// With a view the size fields are open and OK writes them back: the width typed as 300 arrives in
// ObjWidth, the untouched height stays 40.
TEST_F(DefaultVisuFTest, ObjectModeWithViewTakesTheSize) {
  form->ActFormIdx = kButton;
  form->ObjWidth = 120;
  form->ObjHeight = 40;
  form->Mode = 2;
  form->InitObjMode(true);
  form->show();
  EXPECT_FALSE(c<QWidget>("PanelPn")->isVisible());
  EXPECT_TRUE(c<QWidget>("ButtonColorPn")->isVisible());
  c<QSpinBox>("WidthSE")->setValue(300);
  EXPECT_EQ(form->Demo()->width(), 300);
  // An empty optional is a cancelled colour dialog, after which the button's colour must be the
  // one saved below.
  form->ChooseColour = [](model::Colour) { return std::optional<model::Colour>(); };
  const model::Colour colour = form->DemoPnl.Panel.Color;
  form->ButtonColorPnClick();
  EXPECT_EQ(form->DemoPnl.Panel.Color, colour);
  form->OKBtClick();
  EXPECT_EQ(form->ObjWidth, 300);
  EXPECT_EQ(form->ObjHeight, 40);
}

}  // namespace
}  // namespace designer
