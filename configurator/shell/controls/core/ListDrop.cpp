#include "configurator/shell/controls/core/ListDrop.h"

#include <cstdlib>

namespace shell {

int dropTarget(int topIndex, int y, int rowHeight, int selected, int count) {
  rowHeight = std::abs(rowHeight);
  if (rowHeight == 0 || selected < 0 || selected >= count) return -1;
  // Integer division towards zero, as the rows are counted.
  int target = topIndex + y / rowHeight;
  if (target > selected) --target;
  if (target >= count) target = count - 1;
  return target < 0 ? -1 : target;
}

}  // namespace shell
