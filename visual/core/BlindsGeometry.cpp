/*
 * Turns a panel size, a blind level and a window kind into drawing coordinates. ComputeBlinds
 * narrows one running rectangle x, y, w, h and saves it after each stage, so the order frame,
 * inner area, blind, slats matters. The two position functions then read the finished picture to
 * place texts in the strip left of the frame.
 */
#include "visual/core/BlindsGeometry.h"

#include <algorithm>
#include <cmath>

namespace visual {

BlindsPicture ComputeBlinds(const BlindsInput& in) {
  BlindsPicture p;
  const int pw = in.width, ph = in.height, d = in.d;
  int x, y, w, h, s;
  if (ph < pw - 16) {
    int e = ph / 8;
    int side = ph - 2 * d - 2 - 2 * e;
    int x0 = pw - (ph - 2 * d - 2) - d - e;
    // Near the right edge when there is room, otherwise centred. With ph 100 and d 2, e is 12 and
    // side 70, so from pw 120 on the square starts at pw - 96.
    x = e <= x0 ? x0 + e : (pw - side) / 2;
    y = d + 1 + e;
    w = h = side;
    s = 4;
  } else {
    x = 0;
    y = 0;
    w = pw;
    h = ph;
    s = 8;
  }
  if (in.window != 0) {
    p.f = h / 6;
    x += p.f;
    y += p.f;
    w -= 2 * p.f;
    h -= 2 * p.f;
  }
  p.frame = {x, y, x + w, y + h};
  p.box = p.frame;
  x += s;
  y += s;
  w -= 2 * s;
  h -= 2 * s;
  p.inner = {x, y, x + w, y + h};
  const int level = std::clamp(in.level, 0, 100);
  // Level 100 is fully open, 0 fully covered: an inner height of 62 at level 60 gives 24.8, so 25
  // rows.
  const int c = static_cast<int>(std::nearbyint(h * (100 - level) / 100.0));
  p.blind = {x, y, x + w, y + std::max(c, 0)};
  w -= 8;
  p.shrunkWidth = w;
  if (in.levelSlats > 0 && h > 0) {
    int pitch = std::max(h / 10, 8);
    if (h / pitch > 10) pitch = h / 10;
    // Thickness grows with the slat level but stays within the pitch: for pitch 8, level 50 gives
    // 5, and level 100 gives 9, cut to 8.
    int t = std::min(std::min(in.levelSlats, 100) * pitch / 100 + 1, pitch);
    for (int yy = y + 4; yy < y + c; yy += pitch + 2) {
      Slat slat;
      slat.white = {{x + 3, yy}, {x + 3 + w, yy}, t};
      int by = yy + t / 2 - 1;
      slat.black = {{x + 1, by}, {x + w + 5, by}, 1};
      p.slats.push_back(slat);
    }
    p.lowerEdge = Line{{x, y + c}, {x + w + 6, y + c}, 2};
  }
  p.textLimitX = in.levelSlats > 0 ? x : x - 3;
  const int fx = p.frame.left, fy = p.frame.top, fw = p.frame.width(), fh = p.frame.height(), f = p.f;
  if (in.window == 1) {
    p.sash = {{{fx + fw - 4, fy + 4}, {fx + f + 4, fy - f + 4}, 4},
              {{fx + f + 4, fy - f + 4}, {fx + f + 4, fy + fw + f - 4}, 6},
              {{fx + f + 4, fy + fw + f - 4}, {fx + fw - 4, fy + fh - 4}, 4}};
  } else if (in.window == 2) {
    p.sash = {{{fx + 4, fy + fw - 4}, {fx - f + 4, fy + f}, 4},
              {{fx - f + 4, fy + f}, {fx + fw + f - 4, fy + f}, 6},
              {{fx + fw + f - 4, fy + f}, {fx + fw - 4, fy + fw - 4}, 4}};
  }
  return p;
}

std::optional<Point> BlindsHeaderPos(const BlindsPicture& p, int panelHeight, int textWidth) {
  if (textWidth + 4 >= p.frame.left) return std::nullopt;
  return Point{(p.frame.left - textWidth) / 2, panelHeight / 10};
}

std::optional<BlindsValueBox> BlindsValuePos(const BlindsPicture& p, int panelHeight, int textWidth, int th) {
  const int tw = textWidth + 4;
  if (tw + 4 >= p.textLimitX) return std::nullopt;
  BlindsValueBox b;
  b.box.left = (p.frame.left - tw) / 2;
  b.box.top = p.f > 0 ? panelHeight - th - p.frame.top : p.shrunkWidth / 2 + p.frame.top + 5;
  b.box.right = b.box.left + tw + 10;
  b.box.bottom = b.box.top + th + 6;
  b.text = {b.box.left + 5, b.box.top + 3};
  return b;
}

}  // namespace visual
