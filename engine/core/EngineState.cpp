#include "engine/core/EngineState.h"

namespace engine {

void PendingInterfaceQuery::set(InterfaceQuery query) {
  std::lock_guard lock(mutex_);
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
  for (auto* index : {&psSwitch, &sam, &cem, &gem, &lbm, &historyLevel, &logLevel, &heating,
                      &cooling})
    index->store(-1);
}

EngineState::EngineState(const TimeSource& source) : clock(source), log(clock) {}

void EngineState::resetProgramCounts() {
  counts.psi.store(0);
  counts.macroTimes.store(0);
  counts.devices.store(0);
  counts.objects.store(0);
  run.noHomeMatic.store(false);
  special.reset();
}

void EngineState::initRunLists() {
  const std::int32_t objects = counts.objects.load();
  const std::size_t n = objects > 0 ? static_cast<std::size_t>(objects) : 0;
  const std::int32_t push = counts.pushCapacity.load();
  runList.reset(n + 1);
  pushListA.reset((push > 0 ? static_cast<std::size_t>(push) : 0) + 1);
  pushListB.reset(kPushTextCapacity);
  changeList.reset(n);
  changeListPending.store(0);
}

void EngineState::addMailResult(std::string text) {
  std::lock_guard lock(mailResultsMutex_);
  for (int i = kMailResultCount - 1; i > 0; --i) mailResults_[i] = std::move(mailResults_[i - 1]);
  mailResults_[0] = std::move(text);
}

std::array<std::string, kMailResultCount> EngineState::mailResults() const {
  std::lock_guard lock(mailResultsMutex_);
  return mailResults_;
}

void EngineState::clearMailResults() {
  std::lock_guard lock(mailResultsMutex_);
  mailResults_.fill({});
}

EngineState& engineState() {
  static EngineState state;
  return state;
}

void applyLogSwitchObject(EngineState& state, LogSwitch which, std::int32_t value) {
  if (which == LogSwitch::HistoryLevel) {
    if (value <= 0) {
      state.log.historyFile().close();
      state.historyMode.store(0);
    } else {
      state.historyMode.store(value);
    }
  } else {
    state.log.setLoggingOn(value > 0);
  }
}

}  // namespace engine
