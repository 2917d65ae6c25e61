#pragma once
// The blinds element's drawing: window box, blind rows, slats, sash and
// the places of its two texts.
#include <optional>
#include <vector>

#include "visual/core/Geometry.h"

namespace visual {

struct BlindsInput {
  int width = 0, height = 0;
  int d = 0;  // bevel width + border width
  int level = 60;
  int levelSlats = -1;
  int window = 0;  // 0 none, 1 and 2 the two sash drawings
};

struct Slat {
  Line white, black;
};

struct BlindsPicture {
  Rect box;    // grey window box
  Rect inner;  // white inner area
  Rect frame;  // the window frame (fx, fy, fx + fw, fy + fh)
  int f = 0;   // frame inset of a window, 0 without
  Rect blind;  // silver rows: the top c rows of the inner area
  std::vector<Slat> slats;
  std::optional<Line> lowerEdge;
  std::vector<Line> sash;  // grey lines of the open sash
  int textLimitX = 0;      // the level text is drawn only when it ends left of it
  int shrunkWidth = 0;     // inner width - 8
};

BlindsPicture ComputeBlinds(const BlindsInput& in);

// Where the name and level texts go; empty when they do not fit left of
// the window. textWidth is the text's width, th the "H" height.
std::optional<Point> BlindsHeaderPos(const BlindsPicture& p, int panelHeight, int textWidth);
struct BlindsValueBox {
  Rect box;
  Point text;
};
std::optional<BlindsValueBox> BlindsValuePos(const BlindsPicture& p, int panelHeight, int textWidth, int th);

}  // namespace visual
