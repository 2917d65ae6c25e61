#pragma once
// TETrackPnl, the slider: header, value box and a track bar with which the
// operator sets a number, reported after the debounce.
#include <functional>

#include "visual/TrackElement.h"

namespace visual {

using TChangeTrackPnlEvent = std::function<void(double NewVal, int BackIdx)>;

class TETrackPnl : public TTrackElement {
 public:
  explicit TETrackPnl(QWidget* owner = nullptr);

  TChangeTrackPnlEvent ValChanged;

  // Moves the track bar to the value's position and shows the value; it
  // does not report.
  void SetValue(double val);
  void ShowNew() {}

 protected:
  void Paint(QPainter& p) override;
  bool HasHandler() const override { return static_cast<bool>(ValChanged); }
  void Report() override;
};

class TPSTrackPnl : public TETrackPnl {
 public:
  using TETrackPnl::TETrackPnl;
};

}  // namespace visual
