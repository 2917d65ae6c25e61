#include "engine/services/ServerLog.h"

#include <chrono>

namespace engine::services {

namespace {
constexpr char kMsgSignOn[] = "Signon Visu";
constexpr int kSignOnLevel = 3;
constexpr char kMsgRefused[] = "RNA - Verbindung abgewiesen, Netz nicht in RPCNETS=: ";
constexpr int kRefusedLevel = 1;

std::string dotted(std::uint32_t a) {
  return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 255) + "." +
         std::to_string((a >> 8) & 255) + "." + std::to_string(a & 255);
}
}  // namespace

ServerLog::ServerLog(EngineLog& log, Clock clock)
    : log_(log),
      clock_(std::move(clock)),
      throttle_([this](const std::string& line) { log_.writeLog(kSignOnLevel, line); }, clock_) {
  if (!clock_)
    clock_ = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
}

void ServerLog::signOn(const std::string& host, int slot) {
  std::lock_guard lock(mutex_);
  throttle_.write(kMsgSignOn, kMsgSignOn + host + " -> " + std::to_string(slot + 1));
}

void ServerLog::refused(std::uint32_t address) {
  std::lock_guard lock(mutex_);
  const std::int64_t now = clock_();
  auto found = refusedAt_.find(address);
  if (found != refusedAt_.end() && now - found->second < kRefusedWindowMs) return;
  if (found == refusedAt_.end() && refusedAt_.size() >= kRefusedAddresses) {
    std::erase_if(refusedAt_, [&](const auto& entry) { return now - entry.second >= kRefusedWindowMs; });
    if (refusedAt_.size() >= kRefusedAddresses) {
      ++refusedHeld_;
      return;
    }
  }
  refusedAt_[address] = now;
  std::string line = dotted(address);
  if (refusedHeld_ > 0) line += " (" + std::to_string(refusedHeld_) + " weitere Adressen zurueckgehalten)";
  refusedHeld_ = 0;
  log_.writeLog(kRefusedLevel, kMsgRefused, line);
}

void ServerLog::flush() {
  std::lock_guard lock(mutex_);
  throttle_.flush();
}

}  // namespace engine::services
