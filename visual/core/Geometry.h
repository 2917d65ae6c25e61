#pragma once
// Rectangles and lines of the element drawings, in panel pixels. A
// rectangle runs from (left, top) to (right, bottom), the right and bottom
// edges excluded, as the drawing calls take them.
namespace visual {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Line {
  Point from, to;
  int width = 1;
  bool operator==(const Line&) const = default;
};

}  // namespace visual
