/*
 * Writes log lines for sign-ons and refusals that remote callers cause, at a limited rate.
 * Sign-ons go through the throttle, which reaches the log by a callback; refusals must first pass
 * due(), which keeps the time of the last line per address, in a separate map for each kind of
 * refusal. The public methods take mutex_ before they touch this state, and due() relies on it
 * being held.
 */
#include "engine/services/ServerLog.h"

#include <chrono>

namespace engine::services {

namespace {
constexpr char kMsgSignOn[] = "Signon Visu";
constexpr int kSignOnLevel = 3;
constexpr char kMsgRefused[] = "RNA - Verbindung abgewiesen, Netz nicht in RPCNETS=: ";
constexpr int kRefusedLevel = 1;
constexpr char kMsgSignOnRefused[] = "RSV - Signon Visu abgewiesen, fremde Rueckrufadresse: ";

// Highest byte first: 0xC0A80001 becomes 192.168.0.1.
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

bool ServerLog::due(std::map<std::uint32_t, std::int64_t>& writtenAt, std::uint32_t address,
                    std::uint64_t& held) {
  const std::int64_t now = clock_();
  auto found = writtenAt.find(address);
  // After a line at 0, a call at 59999 is dropped and one at 60000 is due. A dropped call leaves
  // the old time in place, so a steady caller still gets a line per window.
  if (found != writtenAt.end() && now - found->second < kRefusedWindowMs) return false;
  if (found == writtenAt.end() && writtenAt.size() >= kRefusedAddresses) {
    // Expired entries are removed only when a new address finds the map full; an address already
    // in it needs no room.
    std::erase_if(writtenAt, [&](const auto& entry) { return now - entry.second >= kRefusedWindowMs; });
    if (writtenAt.size() >= kRefusedAddresses) {
      ++held;
      return false;
    }
  }
  writtenAt[address] = now;
  return true;
}

namespace {
// Call it only for a line that will be written, because it also resets the count.
std::string withHeld(std::string line, std::uint64_t& held) {
  if (held > 0) line += " (" + std::to_string(held) + " weitere Adressen zurueckgehalten)";
  held = 0;
  return line;
}
}  // namespace

void ServerLog::refused(std::uint32_t address) {
  std::lock_guard lock(mutex_);
  if (!due(refusedAt_, address, refusedHeld_)) return;
  log_.writeLog(kRefusedLevel, kMsgRefused, withHeld(dotted(address), refusedHeld_));
}

void ServerLog::signOnRefused(std::uint32_t caller, const std::string& host) {
  std::lock_guard lock(mutex_);
  if (!due(signOnRefusedAt_, caller, signOnRefusedHeld_)) return;
  // The host text comes from the caller, so it is cut to 64 characters.
  log_.writeLog(kRefusedLevel, kMsgSignOnRefused,
                withHeld(dotted(caller) + " nannte " + host.substr(0, 64), signOnRefusedHeld_));
}

void ServerLog::flush() {
  std::lock_guard lock(mutex_);
  throttle_.flush();
}

}  // namespace engine::services
