#pragma once
// TDimmerPanel, the dimmer: a level on a track bar with, by kind, on and
// off buttons (1), a colour bar under the track bar and no buttons (2),
// or buttons and a round status lamp (3).
#include <QPushButton>
#include <functional>

#include "visual/Image.h"
#include "visual/Shape.h"
#include "visual/TrackElement.h"

namespace visual {

using TChangeDimmerEvent = std::function<void(int State, double NewVal, int ct, int BackIdx)>;

class TDimmerPanel : public TTrackElement {
 public:
  TDimmerPanel(QWidget* owner, int curKind);

  TChangeDimmerEvent ValChanged;
  int State = 0;
  int ColorTemp = 0;
  int DevCode = 0;
  int ValCode = 0;  // passed to the light dialog
  char Mode = ' ';  // 'H': the buttons move the track bar
  QPushButton* OnButton;
  QPushButton* OffButton;
  TShape* Shape = nullptr;     // kind 3
  TImage* ColorBar = nullptr;  // kind 2

  int Kind() const { return kind_; }
  void SetValue(double val);
  void ShowNew() {}

 protected:
  void Paint(QPainter& p) override;
  bool HasHandler() const override { return static_cast<bool>(ValChanged); }
  void Report() override;

 private:
  void onClicked();
  void offClicked();
  void lampUp();
  void reportNow();
  int buttonWidth() const;
  int kind_;
};

}  // namespace visual
