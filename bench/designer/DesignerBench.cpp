// designer_bench [ROUNDS] [OBJECTS] [PLACED]: offscreen, the view designer
// on the compile benchmark's generated house (5,000 objects by default)
// with 600 of them placed on one view: (a) the designer's window made and
// TLayoutF::Init to the first paint against (b) as many bare QWidgets of the same geometry in a scroll
// area, painted once; (c) the model's load of the project file; (d)
// "&Alles markieren" then "GleicherAbstand &vertikal" over the placed ones.
// Medians of ROUNDS (default 9).
#include <QApplication>
#include <QScrollArea>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/Timing.h"
#include "bench/compile/BenchProject.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/ProjectWriter.h"
#include "format/ProjectSourceLines.h"
#include "format/ScrambledHeader.h"
#include "visual/designer/LayoutF.h"
#include "visual/designer/core/ElementKinds.h"

namespace {

class NoHost : public designer::DesignerHost {
 public:
  void EditObject(model::TPSObj&, int, int, int, int, int) override {}
  void ShowObjectRefs(const std::string&) override {}
  void ShowPgmMessage(const std::string&, int, int, bool) override {}
  bool InputNumber(const std::string&, int, int, int, int&, QPoint) override { return false; }
  bool InputChoice(const std::string&, const std::vector<std::string>&, int&, QPoint) override {
    return false;
  }
  void ShowHelp(const std::string&) override {}
};

constexpr const char* kView = "Wohnzimmer";

// The generated house read by the loader, a view with `placed` objects on
// a grid of 30 columns, written by the writer.
std::string houseFile(int objects, int placed) {
  format::HeaderRandom random(11);
  format::ProjectSourceWriter writer(false, random);
  for (const std::string& l : bench::benchProjectLines(objects)) writer.writeLine(l);
  model::Project p;
  model::LoadProjectBytes(p, writer.finish(), "Bench.SPG");
  auto view = std::make_unique<model::TViewInfo>();
  view->Name = kView;
  p.ViewList.add(kView, std::move(view));
  int n = 0;
  for (auto& entry : p.ObjList) {
    model::TPSObj* o = entry.obj;
    if (o->ObjArt != 'U' || n >= placed) continue;
    int w = 0, h = 0;
    model::SetDefaultVisuForm(p, *o, 0, "Standard", ' ', false, w, h);
    o->Plan.push_back({kView, "Standard", (n % 30) * 110, (n / 30) * 50, 100, 40});
    ++n;
  }
  const std::string path = (std::filesystem::temp_directory_path() / "designer_bench.SPG").string();
  format::HeaderRandom random2(3);
  std::ofstream(path, std::ios::binary) << model::BuildProjectSource(p, "Bench.SPG", false, random2, 0);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const int objects = argc > 2 ? std::max(10, std::atoi(argv[2])) : 5000;
  const int placed = argc > 3 ? std::max(3, std::atoi(argv[3])) : 600;
  const std::string file = houseFile(objects, placed);

  std::vector<double> init, bare, load, spacing;
  std::size_t shown = 0;
  for (int r = 0; r < rounds; ++r) {
    model::Project p;
    // (c) the model's load of the file.
    auto t0 = std::chrono::steady_clock::now();
    model::LoadProjectFile(p, file);
    load.push_back(bench::msSince(t0));

    NoHost host;
    {
      // (a) The designer's window made, Init to the first paint.
      t0 = std::chrono::steady_clock::now();
      designer::TLayoutF form(p, host);
      form.setGeometry(0, 0, 1200, 900);
      form.ANam = kView;
      form.Init(p.ViewList.indexOf(kView));
      form.show();
      (void)form.grab();
      init.push_back(bench::msSince(t0));
      shown = form.ViewObjects().size();

      // (d) mark everything, space vertically.
      t0 = std::chrono::steady_clock::now();
      form.MarkAllMpClick();
      form.SameDiffVertMpClick();
      spacing.push_back(bench::msSince(t0));
      form.close();
    }

    // (b) bare widgets of the same geometry.
    t0 = std::chrono::steady_clock::now();
    {
      QWidget window;
      window.setGeometry(0, 0, 1200, 900);
      auto* scroll = new QScrollArea(&window);
      scroll->setGeometry(0, 0, 1200, 900);
      auto* content = new QWidget;
      QRect all;
      int n = 0;
      for (auto& entry : p.ObjList) {
        const int idx = designer::FindPlanIdx(*entry.obj, kView);
        if (idx < 0 || n++ >= placed) continue;
        const model::TPlan& pl = entry.obj->Plan[static_cast<std::size_t>(idx)];
        auto* w = new QWidget(content);
        w->setAutoFillBackground(true);
        w->setGeometry(pl.Left, pl.Top, pl.Width, pl.Height);
        all |= w->geometry();
      }
      content->resize(all.right() + 1, all.bottom() + 1);
      scroll->setWidget(content);
      window.show();
      (void)window.grab();
      bare.push_back(bench::msSince(t0));
    }
  }
  const double a = bench::median(init), b = bench::median(bare);
  std::printf("objects %d, placed %zu, rounds %d\n", objects, shown, rounds);
  std::printf("(a) window, Init, 1st paint %8.1f ms\n", a);
  std::printf("(b) bare widgets painted    %8.1f ms   a/b = %.2f (target <= 3)\n", b, a / b);
  std::printf("(c) project file load       %8.1f ms\n", bench::median(load));
  std::printf("(d) mark all + equal space  %8.1f ms\n", bench::median(spacing));
  return 0;
}
