#pragma once
// The designer's bookkeeping without windows: placing an object on a view
// and taking it off, marking by a rubber band, same size, equal spacing,
// the grid input, the object list and the screen sizes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"
#include "configurator/model/Records.h"

namespace designer {

struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Bounds&) const = default;
};

// The size of a new placement from the caption's text measures: three
// text heights high, the text width plus two heights wide; a width under
// 30 becomes 30, a height under 10 becomes 30.
Bounds NewPlanSize(int textWidth, int textHeight);

// Appends a placement on the view at (x, y) with the measured size; an
// object without a look gets the default look "Standard" (a picture
// element on a view with a background), whose size the placement takes.
// Temp is the new entry's index, which is returned.
int AddViewPlan(model::Project& p, model::TPSObj& obj, std::string_view view, int x, int y, Bounds size,
                bool viewHasBackground);

// An element's bounds kept on a view of the given extent: the size at
// least 1 and at most the extent, the position so that the whole element
// lies on the view. An extent of 0 or less bounds nothing in that direction
// but the position at 0 or more.
Bounds BoundToView(Bounds b, int viewWidth, int viewHeight);

// Where an element sent from the object list goes: from (5, 5) down the
// view's first column the first place that overlaps no placed element,
// then the next columns (5 pixels apart); (5, 5) when the view is full.
Bounds FreePlace(const std::vector<Bounds>& placed, int width, int height, int viewWidth, int viewHeight);

// Removes the object's placement on the view (the later ones move up):
// LPAktiv false, Temp -1. The looks stay. False when it had none.
bool RemovePlan(model::TPSObj& obj, std::string_view view);

// Whether a corner lies strictly inside the band as drawn (from its first
// to its second point); a band drawn up or left marks nothing.
bool InBand(int bandLeft, int bandTop, int bandRight, int bandBottom, int x, int y);

// The common width or height for "Minimale"/"Maximale Breite/Höhe":
// the smallest from 99999 or the largest from 0.
int CommonSize(const std::vector<int>& sizes, bool largest);

// Equal spacing over the tops (or lefts) with their heights (or widths):
// nothing below three; the order by position (selection sort, the first
// of equals first), the first keeps its place and each next follows the
// previous with gap (span - total) div (n - 1), truncated toward zero.
// Returns the new positions in the input's order.
std::vector<int> EqualSpacing(const std::vector<int>& positions, const std::vector<int>& sizes);

// "Rastergrösse": 1 becomes 2 with a warning; other values as entered.
struct GridInput {
  int value = 0;
  bool corrected = false;
};
GridInput CheckGridSize(int entered);
inline constexpr const char* kGridCorrected = "Mindestwert wurde unterschritten und automatisch berichtigt";

// The object list: the objects not placed on the view (exact name), used
// and not macros, in list order. Every object's ObjIdx is renumbered.
std::vector<model::TPSObj*> ListableObjects(model::Project& p, std::string_view view);
// The selection after a refill: the remembered index, the last item when
// it is beyond the end; none for none remembered or an empty list.
int KeptSelection(int remembered, int count);

// The screen-size dialog's entries, the empty one first.
const std::vector<std::string>& ScreenSizeEntries();
// The entry showing width x height, -1 when none does.
int ScreenSizeEntryOf(int width, int height);
// What choosing an entry sets: 0 x 0 without an "x" after the first
// character; nothing when the width is no number; the height only when
// it is one.
struct ScreenSizeChoice {
  std::optional<int> width, height;
};
ScreenSizeChoice ParseScreenSize(std::string_view entry);

// The wheel's scroll step: -(delta div 5).
inline int WheelScroll(int delta) {
  return -(delta / 5);
}

}  // namespace designer
