#pragma once
// TEGauge, the bar gauge: a header, a bar between MinValue and MaxValue
// and the value as text.
#include <string>

#include "visual/ElementFonts.h"
#include "visual/Panel.h"
#include "visual/core/GaugeGeometry.h"

namespace visual {

class TEGauge : public TPanel, public ElementFonts {
 public:
  explicit TEGauge(QWidget* owner = nullptr);

  bool AutoSize = false;
  bool NoHeadline = false;
  bool NoValue = false;
  bool Selected = false;
  std::string Header;
  int MinValue = 0, MaxValue = 100;
  char Kind = ' ';  // ' ' none, 'W' decimals, 'P' percent, other whole number
  char DecimalSep = ',';
  int DezSt = 0;
  int Direction = 0;  // 0 horizontal; other vertical, 1 without header band
  Colour BkColor = clBlue;

  double Value() const { return value_; }
  void SetValue(double v);
  // Computes the frame and the bar top, shows and repaints.
  void Init();
  // What the last paint drew, for the owner and the tests.
  const GaugeBar& LastBar() const { return bar_; }
  const std::string& LastValueText() const { return valueText_; }

 protected:
  void Paint(QPainter& p) override;

 private:
  void compute(const QFont& head);
  double value_ = 0;
  int d_ = 0, h_ = 0, ht_ = 0;
  GaugeBar bar_;
  std::string valueText_;
};

class TPSGauge : public TEGauge {
 public:
  using TEGauge::TEGauge;
  int ObjIdx = 0;
};

}  // namespace visual
