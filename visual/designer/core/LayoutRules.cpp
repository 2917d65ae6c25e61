/*
 * Works out sizes and positions of elements on a view and keeps an object's placement list and its
 * Temp index in step. The geometry functions take plain numbers or lists and return new ones,
 * while AddViewPlan, RemovePlan and ListableObjects change the objects handed to them.
 * ParseScreenSize and ScreenSizeEntryOf translate between the entry texts of the screen-size
 * dialog and a width and height.
 */
#include "visual/designer/core/LayoutRules.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "configurator/model/Operations.h"

namespace designer {

using model::TPSObj;

Bounds NewPlanSize(int textWidth, int textHeight) {
  Bounds b;
  b.height = 3 * textHeight;
  b.width = textWidth + 2 * textHeight;
  if (b.width < 30) b.width = 30;
  if (b.height < 10) b.height = 30;
  return b;
}

int AddViewPlan(model::Project& p, TPSObj& obj, std::string_view view, int x, int y, Bounds size,
                bool viewHasBackground) {
  model::TPlan plan;
  plan.Name = std::string(view);
  plan.Left = x;
  plan.Top = y;
  plan.Width = size.width;
  plan.Height = size.height;
  obj.Plan.push_back(plan);
  const int idx = static_cast<int>(obj.Plan.size()) - 1;
  // Temp is set before the default look is made, so it already points at the new entry during that
  // call.
  obj.Temp = idx;
  if (obj.VisuForm.empty()) {
    int width = plan.Width, height = plan.Height;
    model::SetDefaultVisuForm(p, obj, 0, "Standard", ' ', false, width, height);
    // The local plan was copied into the list, so the size is corrected on the stored entry and
    // not on the local.
    model::TPlan& placed = obj.Plan.back();
    placed.Width = width;
    placed.Height = height;
    if (viewHasBackground) {
      obj.VisuForm[0].VisuType = 'I';
      obj.VisuForm[0].OutForm = 0;
    }
  }
  return idx;
}

bool RemovePlan(TPSObj& obj, std::string_view view) {
  auto it =
      std::find_if(obj.Plan.begin(), obj.Plan.end(), [&](const model::TPlan& pl) { return pl.Name == view; });
  // Both marks are reset even when the view holds no placement and false is returned.
  obj.LPAktiv = false;
  obj.Temp = -1;
  if (it == obj.Plan.end()) return false;
  // Indexes of later placements drop by one here, so an index kept from before the call no longer
  // fits.
  obj.Plan.erase(it);
  return true;
}

bool InBand(int bandLeft, int bandTop, int bandRight, int bandBottom, int x, int y) {
  return x > bandLeft && x < bandRight && y > bandTop && y < bandBottom;
}

int CommonSize(const std::vector<int>& sizes, bool largest) {
  // The start value is also the answer for an empty list: 0 for the largest, 99999 for the
  // smallest.
  int v = largest ? 0 : 99999;
  for (int s : sizes) v = largest ? std::max(v, s) : std::min(v, s);
  return v;
}

// Example: positions 100, 0, 30 with sizes of 20 give a span of 120, a total of 60 and a gap of
// 30, so the result is 100, 0, 50. A remainder of the division is not spread, which can leave the
// last element up to n - 2 pixels off its old place. Overlapping elements give a negative gap.
std::vector<int> EqualSpacing(const std::vector<int>& positions, const std::vector<int>& sizes) {
  const std::size_t n = positions.size();
  std::vector<int> out = positions;
  if (n < 3 || sizes.size() != n) return out;
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < n; ++j)
      if (positions[order[j]] < positions[order[best]]) best = j;
    std::swap(order[i], order[best]);
  }
  const long long span =
      static_cast<long long>(positions[order[n - 1]]) + sizes[order[n - 1]] - positions[order[0]];
  long long total = 0;
  for (int s : sizes) total += s;
  const long long gap = (span - total) / static_cast<long long>(n - 1);
  for (std::size_t i = 1; i < n; ++i)
    out[order[i]] = static_cast<int>(out[order[i - 1]] + sizes[order[i - 1]] + gap);
  return out;
}

GridInput CheckGridSize(int entered) {
  if (entered == 1) return {2, true};
  return {entered, false};
}

std::vector<TPSObj*> ListableObjects(model::Project& p, std::string_view view) {
  std::vector<TPSObj*> out;
  for (std::size_t i = 0; i < p.ObjList.size(); ++i) {
    TPSObj* o = p.ObjList[i].obj;
    if (!o) continue;
    // Numbered before the filter, so placed and unused objects get their index too; empty slots
    // are counted but skipped.
    o->ObjIdx = static_cast<int>(i);
    const bool placed =
        std::any_of(o->Plan.begin(), o->Plan.end(), [&](const model::TPlan& pl) { return pl.Name == view; });
    if (!placed && o->Used && o->ObjArt != 'M') out.push_back(o);
  }
  return out;
}

int KeptSelection(int remembered, int count) {
  if (remembered < 0 || count == 0) return -1;
  return std::min(remembered, count - 1);
}

const std::vector<std::string>& ScreenSizeEntries() {
  static const std::vector<std::string> entries = {"",
                                                   "640 x 480",
                                                   "800 x 600",
                                                   "1024 x 768",
                                                   "1280 x 768",
                                                   "1280 x 1024",
                                                   "1600 x 1024",
                                                   "1680 x 1050",
                                                   "1920 x 1080",
                                                   "1920 x 1200"};
  return entries;
}

// The text must match exactly, spaces included. The empty entry 0 is not found this way, since the
// text built here has an "x".
int ScreenSizeEntryOf(int width, int height) {
  const std::string text = std::to_string(width) + " x " + std::to_string(height);
  const auto& e = ScreenSizeEntries();
  auto it = std::find(e.begin(), e.end(), text);
  return it == e.end() ? -1 : static_cast<int>(it - e.begin());
}

namespace {

// The cast keeps characters above 127 from counting as negative, and so as blanks, where char is
// signed.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

std::optional<int> Number(std::string_view s) {
  s = Trimmed(s);
  // from_chars accepts a minus but no plus, so the plus is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end pointer check refuses trailing characters such as "12a"; a number too large for int
  // fails through ec.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

// "1024 x 768" splits at index 5 into "1024 " and " 768", which Number trims. "800 x" sets the
// width alone.
ScreenSizeChoice ParseScreenSize(std::string_view entry) {
  const std::size_t x = entry.find('x');
  if (x == std::string_view::npos || x == 0) return {0, 0};
  ScreenSizeChoice c;
  c.width = Number(entry.substr(0, x));
  if (c.width) c.height = Number(entry.substr(x + 1));
  return c;
}

Bounds BoundToView(Bounds b, int viewWidth, int viewHeight) {
  auto bound = [](int& pos, int& size, int extent) {
    // The size is settled before the position, because the position's limit is extent - size. With
    // an extent of 100, position 90 and size 30 become 70 and 30; size 150 becomes 100 at position
    // 0.
    size = std::max(size, 1);
    if (extent > 0) {
      size = std::min(size, extent);
      pos = std::min(pos, extent - size);
    }
    pos = std::max(pos, 0);
  };
  bound(b.left, b.width, viewWidth);
  bound(b.top, b.height, viewHeight);
  return b;
}

namespace {

// Strict comparisons: elements that only touch at an edge do not overlap.
bool overlap(const Bounds& a, const Bounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

}  // namespace

Bounds FreePlace(const std::vector<Bounds>& placed, int width, int height, int viewWidth, int viewHeight) {
  constexpr int kGap = 5;
  // Without a view extent the search covers room for four columns of ten elements.
  const int right = viewWidth > 0 ? viewWidth : 4 * (width + kGap) + kGap;
  const int bottom = viewHeight > 0 ? viewHeight : 10 * (height + kGap) + kGap;
  // The first column is tried even when the element is wider than the view.
  for (int x = kGap; x == kGap || x + width <= right; x += width + kGap) {
    Bounds c{x, kGap, width, height};
    for (;;) {
      auto hit = std::find_if(placed.begin(), placed.end(), [&](const Bounds& b) { return overlap(b, c); });
      if (hit == placed.end()) return c;
      // Goes just below the element that was hit and searches the whole list again, as the new
      // place may hit another. The top grows each time, so the loop ends. With a 20 high element
      // at top 5 the next try is at 30.
      c.top = hit->top + hit->height + kGap;
      if (c.top + height > bottom) break;
    }
  }
  return {kGap, kGap, width, height};
}

}  // namespace designer
