#pragma once
// Everything the library keeps while it is loaded: the callback server with
// its eleven methods, its thread, the input list, the event buffer, the
// registered host window and the trusted peers. The exports use one
// instance; tests make their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "commlib/CallbackMethods.h"
#include "commlib/CallbackServer.h"
#include "commlib/EventBuffer.h"
#include "commlib/HostNotifier.h"
#include "commlib/InputList.h"
#include "commlib/TrustedPeers.h"
#include "platform/WindowMessages.h"
#include "xmlrpc/XmlRpcServerThread.h"

namespace commlib {

class Library {
 public:
  // The server's work pass; a port that cannot be bound is tried again
  // after each.
  static constexpr int WorkPassMs = 1000;

  Library();
  ~Library();  // stops the thread first

  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Starts the server thread on port: the thread's id; 1 when it already
  // runs; 0 when no thread could be made. A port that cannot be bound is
  // tried again every work pass until the stop.
  int startServer(int port);
  // Ends the thread and waits for it; the port is free again afterwards.
  void stopServer();
  bool running() const { return serverThread_.running(); }
  // The port the thread listens on, or -1 (for hosts that asked for port 0).
  int boundPort() const { return serverThread_.port(); }

  std::intptr_t setParentHandle(std::intptr_t window, unsigned message);
  int getInputList(char* buffer, int size) { return inputs_.fetch(buffer, size); }
  int getEventBuffer(char* buffer) { return events_.take(buffer); }

  // Runs a served method as a call from caller would run it, on the
  // calling thread while the server thread is not running; false for an
  // unknown name. Throws what the method throws.
  bool call(const std::string& method, XmlRpc::XmlRpcValue& params, const Caller& caller);

  TrustedPeers& peers() { return peers_; }
  InputList& inputs() { return inputs_; }
  EventBuffer& events() { return events_; }

 private:
  EventBuffer events_;
  InputList inputs_;
  HostNotifier notifier_;
  TrustedPeers peers_;
  CallbackServer server_;
  CallbackState state_{server_, inputs_, events_, notifier_, peers_};
  std::vector<std::unique_ptr<CallbackMethod>> methods_;

  XmlRpc::XmlRpcServerThread serverThread_{server_};
};

}  // namespace commlib
