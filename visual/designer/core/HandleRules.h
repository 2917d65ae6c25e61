#pragma once
// The arithmetic of the move and resize handles: where the eight handles
// stand, which the direction bits allow, the dead zone before a grid move,
// the snapped move and the resize by one handle.
#include <array>

namespace designer {

struct HandleRect {
  int left = 0, top = 0;
  bool operator==(const HandleRect&) const = default;
};

enum class HandleCursor { DiagonalNwSe, Vertical, DiagonalNeSw, Horizontal };

// The places of handles 0..7 (top left, top middle, top right, bottom
// right, bottom middle, bottom left, middle left, middle right) around an
// element, for handles of pointSize pixels.
std::array<HandleRect, 8> HandlePlaces(int left, int top, int width, int height, int pointSize);
HandleCursor HandleCursorOf(int handle);

// The direction bits (below 15): bit 1 clear locks the position, bit 2
// clear hides handles 6 and 7, bit 4 clear hides 1 and 4, bit 8 clear
// hides the corners.
struct DirsRule {
  bool lockPosition = false;
  std::array<bool, 8> visible{true, true, true, true, true, true, true, true};
};
DirsRule ApplyDirs(int dirs);

// The dead zone on creation (grid / 2 + 15 above 20, more than 50 becomes
// 35) and after a change of the grid (above 20 the same, capped at 30).
int MoveSizeOnCreate(int grid);
int MoveSizeAfterGridChange(int grid);

// One move step of the element: the element at (left, top) pressed at
// (downX, downY) and now under the mouse at (x, y), both relative to the
// element. No move (nullopt-like: moved false) inside the dead zone of a
// grid; with a grid of 2 and more left and top snap down to multiples of
// the grid and the pointer goes back to the grab point.
struct MoveStep {
  bool moved = false;
  int left = 0, top = 0;
  bool pointerBack = false;
};
MoveStep MoveElement(int left, int top, int downX, int downY, int x, int y, int grid, int moveSize);

// One resize step by a handle at (handleLeft, handleTop) pressed at
// (downX, downY), the mouse now at (x, y), both relative to the handle.
// Not snapped; an element narrower or lower than 10 pixels gets 10.
struct ElementBounds {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ElementBounds&) const = default;
};
ElementBounds ResizeElement(ElementBounds e, int handle, int handleLeft, int handleTop, int downX, int downY,
                            int x, int y);
// The last rule of every step: at least 10 by 10 pixels.
ElementBounds AtLeastTen(ElementBounds e);

}  // namespace designer
