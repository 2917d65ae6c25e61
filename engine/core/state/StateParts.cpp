/*
 * Implements the state shared between threads: a one-place request handover, the special object
 * indices, the mail results and the sizing of the run lists. The handover and the results are each
 * guarded by their own mutex.
 */
#include "engine/core/state/ProgramCounts.h"
#include "engine/core/state/RunControl.h"
#include "engine/core/state/SharedLists.h"

namespace engine {

void PendingInterfaceQuery::set(InterfaceQuery query) {
  std::lock_guard lock(mutex_);
  // A request not yet taken is overwritten; the latest one wins.
  query_ = std::move(query);
  pending_.store(true);
}

std::optional<InterfaceQuery> PendingInterfaceQuery::take() {
  std::lock_guard lock(mutex_);
  if (!pending_.load()) return std::nullopt;
  pending_.store(false);
  return std::move(query_);
}

void SpecialObjects::reset() {
  for (auto* index : {&psSwitch, &sam, &cem, &gem, &lbm, &historyLevel, &logLevel, &heating, &cooling})
    index->store(-1);
}

void SharedLists::addMailResult(std::string text) {
  std::lock_guard lock(mailResultsMutex_);
  // Runs from the back so that each text moves before its place is overwritten; the oldest drops
  // out.
  for (int i = kMailResultCount - 1; i > 0; --i) mailResults_[i] = std::move(mailResults_[i - 1]);
  mailResults_[0] = std::move(text);
}

std::array<std::string, kMailResultCount> SharedLists::mailResults() const {
  std::lock_guard lock(mailResultsMutex_);
  return mailResults_;
}

void SharedLists::clearMailResults() {
  std::lock_guard lock(mailResultsMutex_);
  mailResults_.fill({});
}

void SharedLists::sizeRunLists(std::int32_t objects, std::int32_t pushCapacity) {
  // A negative count is treated as 0, as the cast would otherwise turn it into a huge size.
  const std::size_t n = objects > 0 ? static_cast<std::size_t>(objects) : 0;
  runList.reset(n + 1);
  pushListA.reset((pushCapacity > 0 ? static_cast<std::size_t>(pushCapacity) : 0) + 1);
  pushListB.reset(kPushTextCapacity);
  changeList.reset(n);
  changeListPending.store(0);
}

}  // namespace engine
