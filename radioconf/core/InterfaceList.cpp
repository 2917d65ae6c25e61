/*
 * Keeps interfaces in description order with a comparison fixed at construction: each insertion
 * finds its place by binary search, so the vector is never sorted as a whole.
 */
#include "radioconf/core/InterfaceList.h"

#include <algorithm>

#include "platform/Cp1252.h"

namespace radioconf {

InterfaceList::InterfaceList(Less less) : less_(std::move(less)) {
  if (!less_)
    less_ = [](const std::string& a, const std::string& b) {
      return platform::cp1252ToLower(a) < platform::cp1252ToLower(b);
    };
}

int InterfaceList::add(InterfaceObj item) {
  const auto at = std::upper_bound(
      items_.begin(), items_.end(), item,
      [this](const InterfaceObj& a, const InterfaceObj& b) { return less_(a.Descr, b.Descr); });
  return static_cast<int>(items_.insert(at, std::move(item)) - items_.begin());
}

// The index applies before the removal and the result after it: with A, B, C, changing entry 0 to
// Bb returns 1.
int InterfaceList::replace(int index, InterfaceObj item) {
  remove(index);
  return add(std::move(item));
}

void InterfaceList::remove(int index) {
  items_.erase(items_.begin() + index);
}

int InterfaceList::indexOf(const std::string& descr) const {
  for (int i = 0; i < size(); ++i)
    if (items_[static_cast<std::size_t>(i)].Descr == descr) return i;
  return -1;
}

}  // namespace radioconf
