#pragma once
// The round lamp of the dimmer and the colour light: a circle filled in
// its colour that reports a mouse-up.
#include <QWidget>
#include <functional>

#include "visual/core/Colours.h"

namespace visual {

class TShape : public QWidget {
 public:
  explicit TShape(QWidget* owner = nullptr);
  Colour BrushColor = clBlack;
  std::function<void()> OnMouseUp;
  void SetBrushColor(Colour c);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace visual
