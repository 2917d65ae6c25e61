/*
 * Holds the arithmetic behind the handles: where they sit, which cursor and visibility they get,
 * and how a drag changes the element's bounds. It works on plain numbers without touching a
 * widget, so the caller has to apply the results. The functions share one numbering of the
 * handles, and a change to it has to be made in all of them.
 */
#include "visual/designer/core/HandleRules.h"

#include <cstdlib>

namespace designer {

std::array<HandleRect, 8> HandlePlaces(int l, int t, int w, int h, int ps) {
  const int half = ps / 2;
  // The order is top left, top middle, top right, bottom right, bottom middle, bottom left, left
  // middle, right middle. With l 100, w 50 and ps 6 the first three start at x 97, 122 and 146.
  return {{{l - half, t - half},
           {l + w / 2 - half, t - half},
           {l + w - half - 1, t - half},
           {l + w - half - 1, t + h - half},
           {l + w / 2 - half, t + h - half},
           {l - half, t + h - half},
           {l - half, t + h / 2 - half},
           {l + w - half - 1, t + h / 2 - half}}};
}

HandleCursor HandleCursorOf(int handle) {
  switch (handle) {
    case 0:
    case 3:
      return HandleCursor::DiagonalNwSe;
    case 1:
    case 4:
      return HandleCursor::Vertical;
    case 2:
    case 5:
      return HandleCursor::DiagonalNeSw;
    default:
      return HandleCursor::Horizontal;
  }
}

DirsRule ApplyDirs(int dirs) {
  DirsRule r;
  if (dirs >= 15) return r;
  // Bit 1 allows moving, 2 the left and right handles, 4 top and bottom, 8 the corners. A value of
  // 3 allows a move and a change of width.
  if (!(dirs & 1)) r.lockPosition = true;
  if (!(dirs & 2)) r.visible[6] = r.visible[7] = false;
  if (!(dirs & 4)) r.visible[1] = r.visible[4] = false;
  if (!(dirs & 8)) r.visible[0] = r.visible[2] = r.visible[3] = r.visible[5] = false;
  return r;
}

int MoveSizeOnCreate(int grid) {
  int m = grid;
  // A grid of 40 gives 35; a grid of 72 gives 51 and is then set back to 35.
  if (m > 20) m = grid / 2 + 15;
  if (m > 50) m = 35;
  return m;
}

int MoveSizeAfterGridChange(int grid) {
  int m = grid;
  if (m > 20) m = grid / 2 + 15;
  if (m > 30) m = 30;
  return m;
}

MoveStep MoveElement(int left, int top, int downX, int downY, int x, int y, int grid, int moveSize) {
  MoveStep s;
  if (grid < 2) {
    s.moved = true;
    s.left = x + left - downX;
    s.top = y + top - downY;
    return s;
  }
  // The element stays until the pointer has gone moveSize in at least one direction.
  if (std::abs(x - downX) < moveSize && std::abs(y - downY) < moveSize) {
    s.left = left;
    s.top = top;
    return s;
  }
  s.moved = true;
  s.pointerBack = true;
  s.left = x + left - downX;
  s.top = y + top - downY;
  // Snaps towards zero: left 40, grabbed at 5 with the pointer at 18, gives 53 and on a grid of 10
  // ends at 50.
  s.left -= s.left % grid;
  s.top -= s.top % grid;
  return s;
}

ElementBounds ResizeElement(ElementBounds e, int handle, int hl, int ht, int downX, int downY, int x, int y) {
  // The helpers change the by-value copy e. Each one touches a single axis, so a corner can
  // combine two in either order.
  auto topSide = [&] {
    e.top = y + ht - downY + 2;
    e.height = e.height + downY - y;
  };
  auto leftSide = [&] {
    e.left = x + hl - downX + 2;
    e.width = e.width + downX - x;
  };
  auto rightSide = [&] { e.width = x + e.width - downX - 2; };
  auto bottomSide = [&] { e.height = y + e.height - downY - 2; };
  switch (handle) {
    case 0:
      topSide();
      leftSide();
      break;
    case 1:
      topSide();
      break;
    case 2:
      rightSide();
      topSide();
      break;
    case 3:
      rightSide();
      bottomSide();
      break;
    case 4:
      bottomSide();
      break;
    case 5:
      leftSide();
      bottomSide();
      break;
    case 6:
      leftSide();
      break;
    case 7:
      rightSide();
      break;
    default:
      break;
  }
  return AtLeastTen(e);
}

ElementBounds AtLeastTen(ElementBounds e) {
  if (e.width < 10) e.width = 10;
  if (e.height < 10) e.height = 10;
  return e;
}

}  // namespace designer
