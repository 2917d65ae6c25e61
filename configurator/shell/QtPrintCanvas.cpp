/*
 * Carries the printout's drawing calls to a QPainter and measures text for the printer. The
 * painter holds the current font and pen, so measuring and drawing agree as long as the font is
 * set before either. PrintProjectOn starts the painter, settles the font, lets PrintProject draw
 * through the canvas and ends the job.
 */
#include "configurator/shell/QtPrintCanvas.h"

#include <QFontMetrics>

#include "platform/qt/QtText.h"

namespace shell {

using platform::qt::fromCp1252;

int QtPrintCanvas::pageWidth() const {
  return printer_.width();
}
int QtPrintCanvas::pageHeight() const {
  return printer_.height();
}

int QtPrintCanvas::textWidth(const std::string& text) const {
  // Metrics are taken for the printer, as those of the screen would give widths in another
  // resolution.
  return QFontMetrics(painter_.font(), &printer_).horizontalAdvance(fromCp1252(text));
}

// The font's line height, whatever the text.
int QtPrintCanvas::textHeight(const std::string&) const {
  return QFontMetrics(painter_.font(), &printer_).height();
}

PrintFont QtPrintCanvas::font() const {
  const QFont f = painter_.font();
  return PrintFont{f.pointSize(), f.bold(), f.underline()};
}

void QtPrintCanvas::setFont(const PrintFont& font) {
  // Starts from the current font, so the family stays and only size, bold and underline change.
  QFont f = painter_.font();
  f.setPointSize(font.points);
  f.setBold(font.bold);
  f.setUnderline(font.underline);
  painter_.setFont(f);
}

// The position is the text's top left, as the layout counts it.
void QtPrintCanvas::drawText(int x, int y, const std::string& text) {
  // QPainter places text by its baseline, so the ascent is added: y 100 with an ascent of 40 draws
  // at 140.
  painter_.drawText(x, y + QFontMetrics(painter_.font(), &printer_).ascent(), fromCp1252(text));
}

void QtPrintCanvas::drawRule(int x1, int x2, int y, int penWidth) {
  QPen pen = painter_.pen();
  pen.setWidth(penWidth);
  painter_.setPen(pen);
  painter_.drawLine(x1, y, x2, y);
  // Leaves the pen at width 1, so a thick rule does not affect what is drawn next.
  pen.setWidth(1);
  painter_.setPen(pen);
}

void QtPrintCanvas::newPage() {
  printer_.newPage();
}

bool PrintProjectOn(QPrinter& printer, QFont& font, const model::Project& p, const PrintChoice& choice,
                    platform::UserPort& port) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    port.error(kPrintJobFailed);
    return false;
  }
  // An empty family takes over the painter's font and hands it back to the caller through the
  // reference.
  if (font.family().isEmpty())
    font = painter.font();
  else
    painter.setFont(font);
  QtPrintCanvas canvas(painter, printer);
  PrintProject(p, choice, canvas);
  painter.end();
  return true;
}

}  // namespace shell
