#pragma once
// The remote twin of "history.hst": the history service, reached over
// XML-RPC at the history server address.
#include <atomic>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

inline constexpr int kHistoryServicePort = 2501;

class HistoryService {
 public:
  // Another port is another service: an earlier open is forgotten.
  void setPort(int port);
  int port() const { return port_.load(); }
  bool opened() const { return opened_.load(); }
  void markOpened() { opened_.store(true); }

 private:
  std::atomic<int> port_{kHistoryServicePort};
  std::atomic<bool> opened_{false};
};

// The process's one history service.
HistoryService& historyService();

// "opendb" with the history folder ("/" appended when it
// does not end in one); success is remembered. True on success.
bool openHistoryDb(const EngineState& state);
// "writehist" with the local time, the owner's name,
// the kind, the value as number text, the display text and the origin;
// opens the service first while it has not been opened. True when the call
// was answered without fault; nothing is retried.
bool writeHistoryRemote(Interpreter& it, const VariableRecord& holder, int origin);

}  // namespace engine::interp
