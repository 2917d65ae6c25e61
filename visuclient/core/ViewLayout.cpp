/*
 * Lays out all objects except macros in a grid of equal columns, and shrinks window rectangles to
 * the screen. AutoArrange goes through the model twice: first for the widest text and the count,
 * then to fill each column from top to bottom.
 */
#include "visuclient/core/ViewLayout.h"

#include <algorithm>

namespace visu {

std::vector<int> AutoArrange(VisuModel& model, int windowWidth, TextMetrics& metrics) {
  int w = kAutoMinColumn;
  int n = 0;
  for (int i = 0; i < model.ObjectCount(); ++i) {
    const TPSObj& obj = model.Object(i);
    if (obj.ObjKind == 'M') continue;
    const int dc = obj.DevCode;
    int width;
    if (dc >= 1200 && dc <= 1298) {
      width = metrics.TextWidth(obj.ObjDescr) + metrics.TextWidth(" aus ") + 28;
    } else if (dc >= 10010 && dc <= 10099) {
      width = metrics.TextWidth(obj.ObjDescr) + 70;
      if (width < 200) width = 180;
    } else {
      width = metrics.TextWidth(obj.ObjDescr) + 20;
    }
    w = std::max(w, width);
    ++n;
  }
  // At least one column keeps the next line from dividing by zero. With w = 110 and a window of
  // 640 there are 640 / 170 = 3 columns, and 7 objects need 2 + 1 = 3 rows.
  const int columns = std::max(1, windowWidth / (w + 60));
  const int rows = n / columns + (n % columns > 0 ? 1 : 0);
  std::vector<int> placed;
  int x = 10, y = 10, row = 0;
  for (int i = 0; i < model.ObjectCount(); ++i) {
    TPSObj& obj = model.Object(i);
    if (obj.ObjKind == 'M') continue;
    if (obj.Views.empty()) obj.Views.emplace_back();
    TObjView& v = obj.Views[0];
    v.Left = x, v.Top = y, v.Width = w + 30, v.Height = kAutoElementHeight;
    placed.push_back(i);
    ++row;
    y += kAutoElementHeight + kAutoGap;
    if (row >= rows) {
      row = 0, y = 10, x += w + 60;
    }
  }
  return placed;
}

// Left and Top stay as they are, and a size equal to the screen's is kept.
WindowRect ClampToScreen(WindowRect r, int screenWidth, int screenHeight) {
  if (r.Width > screenWidth) r.Width = screenWidth - 20;
  if (r.Height > screenHeight) r.Height = screenHeight - 50;
  return r;
}

}  // namespace visu
