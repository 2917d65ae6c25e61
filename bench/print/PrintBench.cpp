// print_bench [PAIRS]: the printout of all objects of a large house to a
// PDF file against drawing the same texts and rules with a bare QPainter on
// the same QPrinter, in PAIRS interleaved pairs (default 5). Medians, pages
// per second and resident memory after each.
#include <stdlib.h>

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/ResidentMemory.h"
#include "bench/Timing.h"
#include "bench/compile/BenchProject.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/QtPrintCanvas.h"
#include "platform/qt/QtText.h"

namespace {

// Size of the generated house; its source text is built from this number, and all its objects are
// printed.
constexpr int kObjects = 5000;

// Messages go to stderr; the printout asks nothing.
class StderrPort : public platform::UserPort {
 public:
  void message(Kind, const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  bool askYesNo(const std::string&) override { return false; }
  Answer askYesNoCancel(const std::string&) override { return Answer::Cancel; }
  bool input(const std::string&, const std::string&, std::string&, int, int) override { return false; }
  void wait(int) override {}
  // Tests the condition once and returns at once with the result, so no waiting time enters the
  // measurement.
  bool waitUntil(const std::function<bool()>& done, int, int) override { return done(); }
};

// Passes everything on to the Qt canvas and keeps what it drew.
class Recorder : public shell::PrintCanvas {
 public:
  // One drawing step: 't' is a text at x, y in its font, 'r' a rule from x to x2 at height y with
  // a pen of width pen, 'p' a page break with nothing else set.
  struct Op {
    char kind;
    int x, y, x2, pen;
    QString text;
    shell::PrintFont font;
  };
  explicit Recorder(shell::PrintCanvas& to) : to_(to) {}
  // Measures come from the real canvas, so the layout breaks lines and pages just as it would
  // without the recorder.
  int pageWidth() const override { return to_.pageWidth(); }
  int pageHeight() const override { return to_.pageHeight(); }
  int textWidth(const std::string& t) const override { return to_.textWidth(t); }
  int textHeight(const std::string& t) const override { return to_.textHeight(t); }
  shell::PrintFont font() const override { return to_.font(); }
  void setFont(const shell::PrintFont& f) override { to_.setFont(f); }
  void drawText(int x, int y, const std::string& t) override {
    // The font is stored with each text because setFont records no step of its own. The text is
    // converted to a QString here, so the bare run doesn't pay for the conversion.
    ops.push_back({'t', x, y, 0, 0, platform::qt::fromCp1252(t), to_.font()});
    to_.drawText(x, y, t);
  }
  void drawRule(int x1, int x2, int y, int pen) override {
    ops.push_back({'r', x1, y, x2, pen, {}, {}});
    to_.drawRule(x1, x2, y, pen);
  }
  void newPage() override {
    ops.push_back({'p', 0, 0, 0, 0, {}, {}});
    to_.newPage();
  }
  std::vector<Op> ops;

 private:
  // Not owned; the canvas must outlive the recorder.
  shell::PrintCanvas& to_;
};

// Must run before a QPainter is opened on the printer, since QPrinter takes no new output file
// while it is being painted on.
void toPdf(QPrinter& printer, const std::string& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file));
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt picks its platform plugin here, so the variable has to be set before.
  QApplication app(argc, argv);
  // Zero, a negative number or text that is no number gives one pair, so the medians below have at
  // least one value.
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string root = std::filesystem::temp_directory_path().string() + "/orv-print-bench";
  std::filesystem::create_directories(root);
  const std::string source = root + "/Haus.SPG";
  {
    // The block closes the stream, so the whole source is written before it is loaded.
    std::ofstream out(source, std::ios::binary);
    out << bench::benchProjectSource(kObjects);
  }
  model::Project p;
  model::LoadBuiltInTypes(p);
  model::LoadProjectFile(p, source);
  p.CurrentProjectName = "Haus";
  shell::PrintChoice choice;
  choice.onlyMarked = false;
  for (const auto& e : p.ObjList) choice.entries.push_back(e.text);
  choice.date = "17.12.2026";
  StderrPort port;

  // The recording run gives the bare run its lines.
  QPrinter printer(QPrinter::HighResolution);
  toPdf(printer, root + "/recorded.pdf");
  std::vector<Recorder::Op> ops;
  {
    // The painter ends with this block, which completes the PDF and frees the printer for the next
    // file name.
    QPainter painter(&printer);
    shell::QtPrintCanvas canvas(painter, printer);
    Recorder recorder(canvas);
    shell::PrintProject(p, choice, recorder);
    ops = std::move(recorder.ops);
  }

  // Interleaved pairs, each side first in every other pair.
  QFont font;
  int pages = 1;
  long printoutKb = 0;
  bool ok = true;
  const auto printout = [&] {
    toPdf(printer, root + "/printout.pdf");
    const auto t0 = std::chrono::steady_clock::now();
    // Once false, ok stays false and ends the loop over the pairs.
    ok &= shell::PrintProjectOn(printer, font, p, choice, port);
    const double ms = bench::msSince(t0);
    printoutKb = bench::residentKb();
    return ms;
  };
  // Replays the recorded steps without any layout work, so the ratio shows what the printout adds
  // to plain drawing. It also counts the pages: two breaks make three.
  const auto bare = [&] {
    toPdf(printer, root + "/bare.pdf");
    const auto t1 = std::chrono::steady_clock::now();
    pages = 1;
    {
      QPainter painter(&printer);
      QFont f = painter.font();
      for (const Recorder::Op& o : ops) {
        if (o.kind == 'p') {
          printer.newPage();
          ++pages;
        } else if (o.kind == 'r') {
          QPen pen = painter.pen();
          pen.setWidth(o.pen);
          painter.setPen(pen);
          painter.drawLine(o.x, o.y, o.x2, o.y);
        } else {
          f.setPointSize(o.font.points);
          f.setBold(o.font.bold);
          f.setUnderline(o.font.underline);
          painter.setFont(f);
          // QPainter places text by its baseline, while the recorded y is the top of the line.
          // With y 100 and an ascent of 80 the baseline lies at 180. The metrics must be read
          // after setFont.
          painter.drawText(o.x, o.y + painter.fontMetrics().ascent(), o.text);
        }
      }
    }
    return bench::msSince(t1);
  };
  std::vector<double> printoutMs, bareMs, ratios;
  for (int pair = 0; pair < pairs && ok; ++pair) {
    double a = 0, b = 0;
    // Pairs 0, 2, 4 start with the printout and pairs 1, 3 with the bare run, so neither side
    // always gains from a warmed-up process.
    if (pair % 2 == 0) {
      a = printout();
      b = bare();
    } else {
      b = bare();
      a = printout();
    }
    printoutMs.push_back(a);
    bareMs.push_back(b);
    ratios.push_back(a / b);
    std::printf("pair %d: printout %.0f ms, bare QPainter %.0f ms, %.2f\n", pair + 1, a, b, a / b);
  }
  if (!ok) return 1;
  const double a = bench::median(printoutMs), b = bench::median(bareMs);
  // The page count comes from the bare replay and serves both sides; 50 pages in 2000 ms are 25
  // pages/s.
  std::printf("printout %.0f ms, %d pages, %.1f pages/s, %ld kB resident\n", a, pages, pages / (a / 1000.0),
              printoutKb);
  std::printf("bare QPainter %.0f ms, %.1f pages/s, %ld kB resident\n", b, pages / (b / 1000.0),
              bench::residentKb());
  // The ratio is that of the two medians, not the median of the pairs' ratios: 1100 ms against
  // 1000 ms gives 1.10. The smallest and largest pair ratios show the spread.
  std::printf("medians of %d interleaved pairs: ratio %.2f (pairs %.2f to %.2f; target at most 1.1)\n", pairs,
              a / b, *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
  std::filesystem::remove_all(root);
  return 0;
}
