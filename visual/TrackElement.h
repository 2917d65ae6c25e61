#pragma once
// What the slider, the dimmer and the colour light share: the track bar
// (a QSlider), header and value box fields, the value rule with its
// factor and the debounce. Only the operator's moves report; a move made
// by SetValue or ShowNew only updates the display.
#include <QPushButton>
#include <QSlider>
#include <memory>
#include <string>

#include "visual/ElementFonts.h"
#include "visual/Panel.h"
#include "visual/core/Debounce.h"
#include "visual/core/ElementLayout.h"

namespace visual {

class TTrackElement : public TPanel, public ElementFonts {
 public:
  TTrackElement(QWidget* owner, int intervalMs, int delay);
  ~TTrackElement() override;

  QSlider* TB;
  std::string TopText;
  std::string ValueTxt;
  std::string TextV_On = "Ein", TextV_Off = "Aus";
  Colour ValColor = clWhite;
  bool NoHeadline = false;
  bool NoValue = false;
  bool ShowSkala = true;
  bool Selected = false;
  int IdxVal = 0;
  int VK = 0, NK = 0;
  char DecimalSep = ',';  // of the value text
  int ObjIdx = 0;
  Colour ValueColor = clBtnFace;
  FontStyles ValueStyle;
  bool ShowValue = true;

  int TimerDelay() const { return debounce_.TimerDelay; }
  void SetTimerDelay(int ticks) { debounce_.TimerDelay = ticks; }
  int Timercnt() const { return debounce_.Timercnt; }
  bool TimerRunning() const { return debounce_.running(); }

  double AktValue() const;
  int AktPos() const { return TB->value(); }

  void SetTopText(const std::string& tz);
  // Only with ShowValue: "-99.0" shows "------ ".
  void SetValueTxt(const std::string& tz);
  void SetMax(double max);
  void SetMin(double min);
  void SetFaktor(double fakt);
  double Faktor() const { return aktFakt_; }
  void SetSkala(int freq);
  void ShowSlider(bool b);

 protected:
  // Ticks below the track bar while ShowSkala has kept them and they fit
  // its length (a range without limit would draw a tick per step).
  void UpdateTicks();
  // A move of the track bar by the program: updates the display only.
  void MoveByCode(int position);
  // After any change of the position: the value text.
  virtual void PositionChanged();
  // Whether an operator's move starts the debounce (a handler is there).
  virtual bool HasHandler() const = 0;
  // The debounced report.
  virtual void Report() = 0;
  void PlaceTrackBar(const Rect& r);
  // Moves the track bar to the value's position and shows the value.
  void ShowTrackValue(double val);
  // Header text, value box and the on and off buttons where a layout puts
  // them; a header longer than its room to right ends in "…".
  void DrawHeader(QPainter& p, Point at, int right);
  void DrawValueBox(QPainter& p, const Rect& box, Point text);
  void PlaceButtons(QPushButton* on, QPushButton* off, const ButtonPair& where);
  // The on and off buttons: "Arial" 8.
  QPushButton* LightButton(const char* name);

 private:
  void trackChanged();
  Debounce debounce_;
  bool ticksCleared_ = false;
  double aktFakt_ = 1.0;
  bool byCode_ = false;
};

}  // namespace visual
