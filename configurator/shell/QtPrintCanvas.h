#pragma once
// The printout's canvas on a QPainter (a QPrinter's pages), in the
// device's units; and one print job of the project.
#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "configurator/shell/core/Printout.h"
#include "platform/UserPort.h"

namespace shell {

class QtPrintCanvas : public PrintCanvas {
 public:
  QtPrintCanvas(QPainter& painter, QPrinter& printer) : painter_(painter), printer_(printer) {}

  int pageWidth() const override;
  int pageHeight() const override;
  int textWidth(const std::string& text) const override;
  int textHeight(const std::string& text) const override;
  PrintFont font() const override;
  void setFont(const PrintFont& font) override;
  void drawText(int x, int y, const std::string& text) override;
  void drawRule(int x1, int x2, int y, int penWidth) override;
  void newPage() override;

 private:
  QPainter& painter_;
  QPrinter& printer_;
};

inline constexpr const char* kPrintJobFailed = "Der Druckauftrag konnte nicht gestartet werden.";

// Prints in font (an empty family: the printer's font, which font then
// takes). false, after a German message, when the job cannot start.
bool PrintProjectOn(QPrinter& printer, QFont& font, const model::Project& p, const PrintChoice& choice,
                    platform::UserPort& port);

}  // namespace shell
