#pragma once
// The panel the elements derive from: colour, inner and outer bevel,
// bevel and border width, border style and a centred caption; it paints
// its own background. The helpers measure and draw texts as the elements
// place them (top-left corner, "H" height, opaque background) and draw
// the designer's red dotted selection frame.
#include <QFont>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "format/StoredStyles.h"
#include "visual/core/Colours.h"
#include "visual/core/Geometry.h"

namespace visual {

using format::BevelCut;
using format::FontStyles;

// A font of the design: name (mapped to an installed family), size in
// points and style set.
QFont ElementFont(const std::string& name, int size, const FontStyles& styles);
// The installed family for a design's font name ("MS Sans Serif", "Arial",
// "Tahoma", ...).
QString InstalledFamily(const std::string& name);

// Text measures of the drawing code: the width of a text and the height
// of "H" (a full text line) in a font.
int TextWidth(const QFont& font, const std::string& text);
int TextHeight(const QFont& font);

class TPanel : public QWidget {
 public:
  explicit TPanel(QWidget* owner = nullptr);

  Colour Color = clBtnFace;
  BevelCut BevelInner = BevelCut::None;
  BevelCut BevelOuter = BevelCut::Raised;
  int BevelWidth = 1;
  int BorderWidth = 0;
  bool BorderSingle = false;  // border style single: a 1-pixel frame
  std::string Caption;
  std::function<void()> OnClick;

  // Design names of the bounds.
  void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void Invalidate() { update(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // What an element draws over the base panel.
  virtual void Paint(QPainter& painter) {}
  // Background, bevels, border and caption.
  void PaintBase(QPainter& painter);

  // Text with its top-left corner at (x, y), on an opaque background when
  // bg is given.
  static void TextOut(QPainter& p, int x, int y, const std::string& text, std::optional<QColor> bg = {});
  static void FillRect(QPainter& p, const Rect& r, const QColor& colour);
  static void FrameRect(QPainter& p, const Rect& r, const QColor& colour);
  static void DrawLine(QPainter& p, const Line& l, const QColor& colour);
  // The red dotted frame from (2, 2) to (width - 2, height - 2).
  void DrawSelection(QPainter& p, int penWidth) const;
};

}  // namespace visual
