// panorel_view_bench [ROUNDS] [OBJECTS]: offscreen, the all-objects view
// of a generated answer: (a) InitView (layout, elements, first values,
// first paint) against (b) as many bare QFrames of the same geometry in a
// scroll area, painted once (both closed outside the timing); (c) one
// update tick with 100 changed objects spread over the view, most of them
// off-screen, and (d) with 100 changed objects all on the screen (in a
// larger window opened outside the timing).
// Medians of ROUNDS (default 15).
#include <QApplication>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "visuclient/model/ViewContents.h"
#include "visuclient/ui/ViewWindows.h"

namespace {

// Switches, numbers, texts and a few macros, none placed on a view: all
// of them take the all-objects entry.
std::string allObjectsAnswer(int count) {
  std::string a = "Alle Objekte=";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        a += "[" + n + "&S" + n + "&Schalter " + n + "&U&0&0&0&0&0&0;0&2&1&TI=[1Z:aus;2Z:an;]]";
        break;
      case 1:
        a += "[" + n + "&Z" + n + "&Temperatur " + n + "&N&1&0&0&0&0&0;0&4&21,5&MI=0&MA=40]";
        break;
      case 2:
        a += "[" + n + "&T" + n + "&Meldung " + n + "&S&0&0&0&0&0&0;0&5&'Fenster offen']";
        break;
      default:
        a += "[" + n + "&D" + n + "&Dimmer " + n + "&N&0&0&1200&0&0&0;0&3&40&MI=0&MA=100]";
        break;
    }
  }
  return a + "]";
}

void fill(visu::VisuModel& model, const std::string& answer) {
  model.ClearViews();
  model.ClearObjects();
  auto view = std::make_unique<visu::TViewInfo>();
  view->Name = "*ALL1";
  view->Mode = 8;
  model.AddView("Alle Objekte", std::move(view));
  visu::ParseViewContents(model, answer, 0, visu::kItemsOfAllViews);
}

// The window of the on-screen tick: room for more than 100 elements.
constexpr int kLargeWidth = 2400, kLargeHeight = 1600;

// The objects whose elements lie wholly in the window's visible part.
std::vector<int> onScreen(visu::VisuModel& model, visu::TPanorelShowF& w) {
  const QRect screen(
      QPoint(w.ScrollBox->horizontalScrollBar()->value(), w.ScrollBox->verticalScrollBar()->value()),
      w.ScrollBox->viewport()->size());
  std::vector<int> visible;
  for (int i = 0; i < model.ObjectCount(); ++i) {
    const visu::TObjView& v = model.Object(i).Views.at(0);
    if (screen.contains(QRect(v.Left, v.Top, v.Width, v.Height))) visible.push_back(i);
  }
  return visible;
}

// One update tick: the objects' values changed, their elements shown, then
// the repaint.
double timeTick(visu::VisuModel& model, visu::ViewWindows& windows, const std::vector<int>& changed) {
  for (int i : changed) {
    visu::TPSObj& obj = model.Object(i);
    if (!obj.ValDataList.empty()) obj.ValDataList[0].Value.setInt(obj.ValDataList[0].Value.asInt() ^ 1);
    obj.Refresh = true;
  }
  QApplication::processEvents();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < model.ObjectCount(); ++i) {
    visu::TPSObj& obj = model.Object(i);
    if (!obj.Refresh) continue;
    windows.showObject(obj);
    obj.Refresh = false;
  }
  QApplication::processEvents();
  return bench::msSince(t0);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  const int objects = argc > 2 ? std::atoi(argv[2]) : 1000;
  const std::string answer = allObjectsAnswer(objects);

  std::vector<double> initView, frames, tick, tickOnScreen;
  int visibleCount = 0;
  for (int r = 0; r < rounds; ++r) {
    visu::VisuModel model;
    visu::ClientSettings settings;
    settings.Config.AutoLeft = settings.Config.AutoTop = 0;
    settings.Config.AutoWidth = 1200, settings.Config.AutoHeight = 900;
    fill(model, answer);
    visu::ViewWindows windows(model, settings, nullptr);

    // (a) InitView and the first paint.
    auto t0 = std::chrono::steady_clock::now();
    windows.open(0, true, false);
    visu::TPanorelShowF& w = *windows.window(0);
    (void)w.grab();
    initView.push_back(bench::msSince(t0));

    // (b) bare frames of the same geometry.
    t0 = std::chrono::steady_clock::now();
    auto bare = std::make_unique<QWidget>();
    bare->setGeometry(0, 0, 1200, 900);
    auto* scroll = new QScrollArea(bare.get());
    scroll->setGeometry(0, 0, 1200, 900);
    auto* content = new QWidget;
    QRect all;
    for (int i = 0; i < model.ObjectCount(); ++i) {
      const visu::TObjView& v = model.Object(i).Views.at(0);
      auto* f = new QFrame(content);
      f->setFrameShape(QFrame::Panel);
      f->setGeometry(v.Left, v.Top, v.Width, v.Height);
      all |= f->geometry();
    }
    content->resize(all.right() + 1, all.bottom() + 1);
    scroll->setWidget(content);
    bare->show();
    (void)bare->grab();
    frames.push_back(bench::msSince(t0));
    bare.reset();

    // (c) one tick: 100 changed objects spread over the view, most of them
    // off-screen, then the repaint.
    std::vector<int> spread;
    for (int i = 0; i < 100 && i < model.ObjectCount(); ++i) spread.push_back(i * model.ObjectCount() / 100);
    tick.push_back(timeTick(model, windows, spread));
    windows.closeAll();

    // (d) the same tick with 100 changed objects all on the screen, in a
    // view window large enough to show them.
    visu::VisuModel large;
    visu::ClientSettings largeSettings = settings;
    largeSettings.Config.AutoWidth = kLargeWidth, largeSettings.Config.AutoHeight = kLargeHeight;
    fill(large, answer);
    visu::ViewWindows largeWindows(large, largeSettings, nullptr);
    largeWindows.open(0, true, false);
    largeWindows.window(0)->resize(kLargeWidth, kLargeHeight);
    QApplication::processEvents();
    (void)largeWindows.window(0)->grab();
    const std::vector<int> visible = onScreen(large, *largeWindows.window(0));
    visibleCount = static_cast<int>(visible.size());
    std::vector<int> shown;
    for (std::size_t i = 0; i < 100 && i < visible.size(); ++i)
      shown.push_back(visible[i * visible.size() / std::min<std::size_t>(100, visible.size())]);
    tickOnScreen.push_back(timeTick(large, largeWindows, shown));
    largeWindows.closeAll();
  }
  const double a = bench::median(initView), b = bench::median(frames), c = bench::median(tick),
               d = bench::median(tickOnScreen);
  std::printf("objects %d, rounds %d\n", objects, rounds);
  std::printf("(a) InitView of the all-objects view: %.1f ms\n", a);
  std::printf("(b) bare QFrames in a scroll area:    %.1f ms\n", b);
  std::printf("(a) : (b) = %.2f (target at most 2.5)\n", a / b);
  std::printf("(c) update tick, 100 changed objects: %.2f ms (target at most 10 ms)\n", c);
  std::printf("(d) update tick, %d changed on screen (of %d there, %dx%d): %.2f ms (target at most 10 ms)\n",
              std::min(100, visibleCount), visibleCount, kLargeWidth, kLargeHeight, d);
  return 0;
}
