/*
 * Keeps the first fault of a read and the budget that declared counts draw on; later faults leave
 * the message unchanged.
 */
#include "engine/core/program/ReaderContext.h"

namespace engine::program {

int ReaderContext::fail(std::string_view what) {
  if (error.empty()) {
    error = "line " + std::to_string(lineNumber) + ": ";
    error += what;
  }
  return 0;
}

bool ReaderContext::allocate(std::int64_t n, std::string_view what) {
  // Must be refused first, since subtracting a negative count would enlarge the budget.
  if (n < 0) {
    fail(std::string("negative count of ") + std::string(what));
    return false;
  }
  if (n > budget) {
    fail(std::string("count of ") + std::string(what) + " exceeds what the file holds");
    return false;
  }
  budget -= n;
  return true;
}

}  // namespace engine::program
