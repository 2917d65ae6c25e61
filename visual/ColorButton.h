#pragma once
// TColorButton, the owner-drawn push button of button elements: its own
// face and text colours, a pushed frame, a focus frame and an embossed
// caption when disabled.
#include <QPushButton>
#include <functional>

#include "visual/core/Colours.h"

namespace visual {

struct OwnerDrawState {
  bool selected = false;  // pressed
  bool disabled = false;
  bool focused = false;
};
using TDrawButtonEvent =
    std::function<void(QWidget* Control, const QRect& Rect, const OwnerDrawState& State)>;

class TColorButton : public QPushButton {
 public:
  explicit TColorButton(QWidget* owner = nullptr);

  TDrawButtonEvent OnDrawButton;
  bool Selected = false;
  Colour FontColor = clBlack;
  Colour Color = clBtnFace;

  void SetButtonStyle(bool isDefault);
  bool IsFocused() const { return isFocused_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool isFocused_ = false;
};

class TPSButton : public TColorButton {
 public:
  using TColorButton::TColorButton;
  int ObjIdx = 0;
};

}  // namespace visual
