#pragma once
// Geometry of a view window: the automatic layout of the all-objects view
// and the switch between full screen and window mode.
#include <vector>

#include "visuclient/model/VisuModel.h"

namespace visu {

// Text widths in the layout's measuring font.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual int TextWidth(const std::string& text) = 0;
};

inline constexpr int kAutoElementHeight = 45;
inline constexpr int kAutoGap = 10;
inline constexpr int kAutoMinColumn = 110;
inline constexpr int kAutoLayoutLimit = 1000;  // more objects: no layout

// Writes entry 0 of every object that is not a macro (it is created when
// missing) and returns their positions in list order.
std::vector<int> AutoArrange(VisuModel& model, int windowWidth, TextMetrics& metrics);

struct WindowRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const WindowRect&) const = default;
};

// The remembered placement of SetFullMode.
class FullModeKeeper {
 public:
  // Full screen: remembers the current placement, gives the screen's.
  WindowRect EnterFull(const WindowRect& current, const WindowRect& screen) {
    mark_ = current;
    return screen;
  }
  // Window mode: the remembered placement, none before any full screen.
  bool CanLeave() const { return mark_.Width > 0 && mark_.Height > 0; }
  WindowRect Remembered() const { return mark_; }

 private:
  WindowRect mark_;
};

// The placement of a shown window clamped to the screen (width less 20,
// height less 50 where it is larger).
WindowRect ClampToScreen(WindowRect r, int screenWidth, int screenHeight);

}  // namespace visu
