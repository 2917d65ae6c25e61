/*
 * Drives the slider, dimmer and colour light as an operator would and checks what they report
 * through ValChanged, and when. Moves on the track bar are held back by a debounce timer, which
 * the tests advance by hand, while values pushed in by code are shown but not reported. Buttons
 * and the lamp report at once, the lamp partly by way of dialogs that a recording hook answers.
 * The timer factory must be in place before an element is created, and timers.last() belongs to
 * the element created last.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/Slider.h"
#include "visual/tests/ElementTesting.h"

namespace visual {
namespace {

using platform::qt::harness::mouseClick;
using testing::grabbed;

// An operator's move: a key on the track bar.
void operatorMove(QSlider* tb) {
  // Uses the slider's own key handling, so the element sees a user's move and not a pushed value.
  // Each call moves the thumb by one step.
  QTest::keyClick(tb, Qt::Key_Right);
}

class TrackElements : public ::testing::Test {
 protected:
  void SetUp() override { platform::qt::harness::ensureApplication(); }
  // A member, so it exists before the test body creates its first element. It keeps plain pointers
  // only; the timers themselves are handed to whoever asked the factory for them.
  testing::ManualTimers timers;
};

TEST_F(TrackElements, SliderReportsTheOperatorsMoveOnceAfterTheDebounce) {
  TETrackPnl s;
  s.resize(200, 60);
  s.SetMax(100);
  s.IdxVal = 7;
  std::vector<std::pair<double, int>> reports;
  s.ValChanged = [&](double v, int back) { reports.emplace_back(v, back); };
  testing::ManualTicks& t = timers.last();
  operatorMove(s.TB);
  EXPECT_EQ(t.interval, 100);
  // Ten ticks of 100 ms are still silent, the eleventh reports: 1.1 s after the move. IdxVal comes
  // back unchanged as the second argument.
  t.tick(10);
  EXPECT_TRUE(reports.empty());
  t.tick();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], std::make_pair(1.0, 7));
  t.tick(20);
  EXPECT_EQ(reports.size(), 1u);

  // Three moves 0.5 s apart: one report, 1.0 to 1.1 s after the last.
  reports.clear();
  // The thumb stands at 1 from the first move, so three more make 4. Each move starts the wait
  // again, otherwise a report would come before the third.
  operatorMove(s.TB);
  t.advance(500);
  operatorMove(s.TB);
  t.advance(500);
  operatorMove(s.TB);
  // Noted before the clock runs on, so that the new handler's time can be measured from the last
  // move.
  const int last = t.now();
  int reportedAt = -1;
  s.ValChanged = [&](double v, int back) {
    reports.emplace_back(v, back);
    reportedAt = t.now();
  };
  t.advance(3000);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, 4.0);
  EXPECT_GE(reportedAt - last, 1000);
  EXPECT_LE(reportedAt - last, 1100);
}

TEST_F(TrackElements, PushedValuesOnlyShow) {
  TETrackPnl s;
  s.SetMax(100);
  int reports = 0;
  s.ValChanged = [&](double, int) { ++reports; };
  // Five characters in all with one decimal: 42 becomes " 42,0", padded on the left.
  s.VK = 5;
  s.NK = 1;
  s.SetValue(42);
  EXPECT_EQ(s.AktPos(), 42);
  EXPECT_EQ(s.ValueTxt, " 42,0");
  EXPECT_FALSE(s.TimerRunning());
  s.SetValue(500);  // clamped to the track bar's range, still not reported
  EXPECT_EQ(s.AktPos(), 100);
  s.ShowNew();
  timers.last().tick(30);
  EXPECT_EQ(reports, 0);

  // -99 stands for "no value" and shows dashes.
  s.SetValue(-99);
  EXPECT_EQ(s.ValueTxt, "------ ");
  // With ShowValue off a new text is not taken over, so the dashes stay.
  s.ShowValue = false;
  s.SetValueTxt("12");
  EXPECT_EQ(s.ValueTxt, "------ ");

  // Factor -10: 2.5 puts the thumb at 25, position 25 is 2.5.
  TETrackPnl f;
  f.SetMax(10);
  // A negative factor multiplies: the maximum of 10 becomes 100 positions, in steps of a tenth.
  f.SetFaktor(-10);
  EXPECT_EQ(f.TB->maximum(), 100);
  f.SetValue(2.5);
  EXPECT_EQ(f.AktPos(), 25);
  EXPECT_DOUBLE_EQ(f.AktValue(), 2.5);
}

TEST_F(TrackElements, WithoutAHandlerNoTimerStarts) {
  TETrackPnl s;
  s.SetMax(100);
  // The thumb still moves; only the timer needs a handler.
  operatorMove(s.TB);
  EXPECT_EQ(s.AktPos(), 1);
  EXPECT_FALSE(s.TimerRunning());
  TDimmerPanel d(nullptr, 1);
  d.resize(200, 80);
  grabbed(&d);
  mouseClick(d.OffButton);
  operatorMove(d.TB);
  EXPECT_FALSE(d.TimerRunning());
  EXPECT_EQ(d.State, 0);
}

TEST_F(TrackElements, DimmerButtons) {
  TDimmerPanel d(nullptr, 1);
  d.resize(200, 80);
  d.SetMax(100);
  d.IdxVal = 3;
  d.ColorTemp = 2700;
  struct Report {
    int state;
    double level;
    int ct, back;
  };
  std::vector<Report> reports;
  d.ValChanged = [&](int s, double v, int ct, int back) { reports.push_back({s, v, ct, back}); };
  testing::ManualTicks& t = timers.last();
  // Shows and lays out the dimmer, which the clicks on its buttons need.
  grabbed(&d);
  ASSERT_TRUE(d.OnButton->isVisible());

  // Mode 'H': the maximum at once and once more after the debounce.
  d.Mode = 'H';
  mouseClick(d.OnButton);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].level, 100);
  t.tick(11);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].level, 100);
  EXPECT_EQ(reports[1].ct, 2700);
  EXPECT_EQ(reports[1].back, 3);

  // Other modes: the off button reports State 0 with the unchanged level.
  reports.clear();
  d.Mode = ' ';
  d.State = 1;
  // A pushed level starts no timer, so the button's report is the only one, even after 20 more
  // ticks.
  d.SetValue(40);
  mouseClick(d.OffButton);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].state, 0);
  EXPECT_EQ(reports[0].level, 40);
  t.tick(20);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(TrackElements, DimmerLampButtonCaptions) {
  TDimmerPanel low(nullptr, 1);
  low.resize(200, 28);  // buttons 14 - 2 - 4 = 8 high: below 8 + 3
  grabbed(&low);
  EXPECT_TRUE(low.OnButton->text().isEmpty());
  TDimmerPanel high(nullptr, 1);
  // Here the buttons are 40 - 2 - 4 = 34 high, well above the 11 a caption needs.
  high.resize(200, 80);
  grabbed(&high);
  EXPECT_EQ(high.OnButton->text(), QStringLiteral("Ein"));
  EXPECT_EQ(high.OffButton->text(), QStringLiteral("Aus"));
}

// Records the dialogs asked for and answers as told.
class RecordingHook : public LightDialogHook {
 public:
  // Notes the colour passed in before replacing it. On cancel the argument is left as it came.
  bool SelectColor7(int& color7) override {
    asked.push_back("color7");
    shownColor7 = color7;
    if (ok) color7 = chosenColor7;
    return ok;
  }
  // The copy is taken before anything is changed, so shown holds what the element passed in. The
  // handler, if there is one, is called while the dialog counts as open and before the answer is
  // written, for OK and cancel alike.
  bool ColorLight(ColorLightDialogData& data) override {
    asked.push_back("colorlight");
    shown = data;
    if (data.ValChanged) data.ValChanged(1, 0, 10, 20, 30, 40, data.IdxVal);  // reports while open
    if (ok) {
      data.State = 1;
      data.Bright = 77;
      data.Hue = 1000;
      data.Sat = 99;
      data.ColorTemp = 5000;
    }
    return ok;
  }
  std::vector<std::string> asked;
  ColorLightDialogData shown;
  int shownColor7 = -1;
  int chosenColor7 = 5;
  bool ok = true;
};

// Installs the hook for the length of a scope and removes it at the end. Declare it after the
// hook, so that it is destroyed first and no pointer to a dead hook stays installed.
class HookInstalled {
 public:
  explicit HookInstalled(LightDialogHook* h) { InstallLightDialogHook(h); }
  ~HookInstalled() { InstallLightDialogHook(nullptr); }
};

TEST_F(TrackElements, DimmerLamp) {
  TDimmerPanel d(nullptr, 3);
  d.resize(200, 80);
  d.SetMax(100);
  std::vector<int> states;
  d.ValChanged = [&](int s, double, int, int) { states.push_back(s); };
  grabbed(&d);
  ASSERT_NE(d.Shape, nullptr);
  // Device code 1250: the lamp toggles the state; the paint recolours it.
  d.DevCode = 1250;
  // The click reports at once, but the lamp's colour changes only with the next paint, hence the
  // grab before each colour check.
  mouseClick(d.Shape);
  EXPECT_EQ(states, std::vector<int>{1});
  grabbed(&d);
  EXPECT_EQ(d.Shape->BrushColor, clYellow);
  mouseClick(d.Shape);
  grabbed(&d);
  EXPECT_EQ(d.Shape->BrushColor, clMedGray);

  // 1260 without light dialogs: nothing happens.
  states.clear();
  d.DevCode = 1260;
  mouseClick(d.Shape);
  EXPECT_TRUE(states.empty());

  RecordingHook hook;
  HookInstalled installed(&hook);
  d.State = 0;
  d.SetValue(30);
  d.ColorTemp = 3000;
  d.IdxVal = 9;
  mouseClick(d.Shape);
  ASSERT_EQ(hook.asked, std::vector<std::string>{"colorlight"});
  EXPECT_EQ(hook.shown.DevCode, 1260);
  // The dimmer passes its track position as the brightness and takes the answer, 77, back into the
  // track bar.
  EXPECT_EQ(hook.shown.Bright, 30);
  EXPECT_EQ(hook.shown.ColorTemp, 3000);
  EXPECT_EQ(hook.shown.IdxVal, 9);
  EXPECT_FALSE(hook.shown.ValChanged);  // the dimmer's dialog has no value handler
  EXPECT_EQ(d.State, 1);
  EXPECT_EQ(d.AktPos(), 77);
  EXPECT_EQ(d.ColorTemp, 5000);
  EXPECT_EQ(states, std::vector<int>{1});
  EXPECT_FALSE(d.TimerRunning());  // taken from the dialog, not an operator's move
}

// The fields stand in the order of ValChanged's arguments, and the generated comparison lets a
// whole report be checked at once.
struct LightReport {
  int state, mode, bright, hue, sat, ct, idx;
  bool operator==(const LightReport&) const = default;
};

TEST_F(TrackElements, ColourLightDebounceAndButtons) {
  TColorLight c;
  c.resize(300, 80);
  c.DevCode = 1410;
  c.IdxVal = 4;
  std::vector<LightReport> reports;
  c.ValChanged = [&](int s, int m, int b, int h, int sat, int ct, int idx) {
    reports.push_back({s, m, b, h, sat, ct, idx});
  };
  testing::ManualTicks& t = timers.last();
  grabbed(&c);
  // Brightness has its own field, since SetValue sets the state; ShowNew then brings both to the
  // display.
  c.Bright = 50;
  c.SetValue(1);
  c.ShowNew();
  EXPECT_FALSE(c.TimerRunning());  // pushed values only show
  EXPECT_EQ(c.ValueTxt, "50");

  operatorMove(c.TB);
  EXPECT_EQ(t.interval, 200);
  // This element's ticks are 200 ms long: nothing after 15 of them, or 3.0 s, and the report on
  // the 16th, at 3.2 s.
  t.tick(15);
  EXPECT_TRUE(reports.empty());
  t.tick();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].bright, 51);
  EXPECT_EQ(c.Bright, 51);

  // On button of a 1410 light: the track bar to 100, State 1 at once.
  reports.clear();
  c.State = 0;
  mouseClick(c.OnButton);
  // At least one, because moving the track bar may add reports; the first one must already carry
  // the new state and level.
  ASSERT_GE(reports.size(), 1u);
  EXPECT_EQ(reports[0].state, 1);
  EXPECT_EQ(reports[0].bright, 100);
  EXPECT_EQ(c.AktPos(), 100);
  mouseClick(c.OffButton);
  EXPECT_EQ(reports.back().state, 0);
  EXPECT_EQ(c.AktPos(), 0);
}

TEST_F(TrackElements, ColourLightDialogs) {
  TColorLight c;
  c.resize(300, 80);
  std::vector<LightReport> reports;
  c.ValChanged = [&](int s, int m, int b, int h, int sat, int ct, int idx) {
    reports.push_back({s, m, b, h, sat, ct, idx});
  };
  grabbed(&c);
  mouseClick(c.Shape);  // no hook: nothing
  EXPECT_TRUE(reports.empty());

  RecordingHook hook;
  HookInstalled installed(&hook);
  c.DevCode = 1410;
  c.State = 1;
  c.Hue = 2;
  c.ShowNew();
  mouseClick(c.Shape);
  EXPECT_EQ(hook.asked, std::vector<std::string>{"color7"});
  EXPECT_EQ(hook.shownColor7, 2);
  // The hook's answer, 5, becomes the hue and is reported and painted at once.
  EXPECT_EQ(c.Hue, 5);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].hue, 5);
  EXPECT_EQ(c.Shape->BrushColor, clFuchsia);
  hook.ok = false;
  mouseClick(c.Shape);
  EXPECT_EQ(reports.size(), 1u);  // cancelled: nothing

  // The colour-light dialog: cancelled, the values from before it are reported.
  reports.clear();
  hook.asked.clear();
  c.DevCode = 1400;
  c.State = 1;
  c.Bright = 120;
  c.Hue = 30000;
  c.Sat = 200;
  c.ColorTemp = 4000;
  c.IdxVal = 6;
  mouseClick(c.Shape);
  ASSERT_EQ(hook.asked, std::vector<std::string>{"colorlight"});
  EXPECT_EQ(hook.shown.Bright, 120);
  EXPECT_EQ(hook.shown.IdxVal, 6);
  // The dialog had already reported its trial values while open, so cancelling needs a second
  // report that puts the old ones back.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], (LightReport{1, 0, 10, 20, 30, 40, 6}));  // from inside the dialog
  EXPECT_EQ(reports[1], (LightReport{1, 0, 120, 30000, 200, 4000, 6}));

  // OK: the dialog's values, ColorTemp kept.
  reports.clear();
  hook.ok = true;
  mouseClick(c.Shape);
  ASSERT_EQ(reports.size(), 2u);
  // The dialog offered a ColorTemp of 5000, but this element keeps its 4000, unlike the dimmer,
  // which takes it over.
  EXPECT_EQ(reports[1], (LightReport{1, 0, 77, 1000, 99, 4000, 6}));
  EXPECT_EQ(c.AktPos(), 77);
}

}  // namespace
}  // namespace visual
