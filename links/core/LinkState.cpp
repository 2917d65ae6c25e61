/*
 * Guards the engine URL and the configuration target with one mutex and hands out copies, so no
 * caller holds a reference into state that another thread may change. Each change of the target is
 * one locked step, so its URL and times are not seen half updated.
 */
#include "links/core/LinkState.h"

#include <utility>

namespace links {

void LinkState::setEngineUrl(std::string url) {
  std::lock_guard lock(mutex_);
  engineUrl_ = std::move(url);
}

std::string LinkState::engineUrl() const {
  std::lock_guard lock(mutex_);
  return engineUrl_;
}

void LinkState::setTarget(std::string url, std::string id, std::int64_t nowMs, std::int64_t timeoutMs) {
  std::lock_guard lock(mutex_);
  target_.url = std::move(url);
  target_.id = std::move(id);
  target_.registeredMs = nowMs;
  target_.timeoutMs = timeoutMs;
}

void LinkState::restartTarget(std::int64_t nowMs, std::int64_t timeoutMs) {
  std::lock_guard lock(mutex_);
  target_.registeredMs = nowMs;
  target_.timeoutMs = timeoutMs;
}

void LinkState::clearTarget() {
  std::lock_guard lock(mutex_);
  target_ = ConfigTarget{};
}

ConfigTarget LinkState::target() const {
  std::lock_guard lock(mutex_);
  return target_;
}

ConfigTarget LinkState::takeLapsedTarget(std::int64_t nowMs, bool fromTwo) {
  std::lock_guard lock(mutex_);
  const std::int64_t t = target_.timeoutMs;
  // 0 means no time-out under both rules.
  const bool armed = fromTwo ? t >= 2 : (t != 1 && t != 0);
  // Reaching the limit is not yet a lapse: with 600000 the target goes at 600001 ms. A negative
  // time-out, armed only without fromTwo, lapses at once.
  if (target_.empty() || !armed || nowMs - target_.registeredMs <= t) return ConfigTarget{};
  ConfigTarget lapsed = std::move(target_);
  target_ = ConfigTarget{};
  return lapsed;
}

}  // namespace links
