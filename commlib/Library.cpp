/*
 * Ties the callback server to its methods and its thread, and can also run a method directly on
 * the calling thread. The methods work on state_, which refers to members of this object, so they
 * must not outlive it. Requests on the server thread and call() both set the server's one caller,
 * so call() belongs to times when the thread is stopped.
 */
#include "commlib/Library.h"

#include <system_error>

#include "xmlrpc/XmlRpcUtil.h"

namespace commlib {

Library::Library() {
  methods_.push_back(std::make_unique<RPCServerDLL>(state_));
  methods_.push_back(std::make_unique<SetVisuVal>(state_));
  methods_.push_back(std::make_unique<SetVisUpdate>(state_));
  methods_.push_back(std::make_unique<xmlEvent>(state_));
  methods_.push_back(std::make_unique<xmllistDevices>(state_));
  methods_.push_back(std::make_unique<xmlnewDevices>(state_));
  methods_.push_back(std::make_unique<xmldeleteDevices>(state_));
  methods_.push_back(std::make_unique<xmlupdateDevices>(state_));
  methods_.push_back(std::make_unique<xmlreplaceDevices>(state_));
  methods_.push_back(std::make_unique<xmlreaddedDevices>(state_));
  methods_.push_back(std::make_unique<xmlEnoEvent>(state_));
}

Library::~Library() {
  // The thread must end before the methods go, or a running request could use a method that is
  // being destroyed.
  stopServer();
  while (!methods_.empty()) methods_.pop_back();
}

std::intptr_t Library::setParentHandle(std::intptr_t window, unsigned message) {
  notifier_.set(window, message);
  return window;
}

bool Library::call(const std::string& method, XmlRpc::XmlRpcValue& params, const Caller& caller) {
  XmlRpc::XmlRpcServerMethod* served = server_.lookupMethod(method);
  if (served == nullptr) return false;
  XmlRpc::XmlRpcValue result;
  server_.setCaller(caller);
  // The caller is cleared on both ways out, so a method that throws does not leave its peer named
  // as the current one.
  try {
    served->execute(params, result);
  } catch (...) {
    server_.setCaller(Caller{});
    throw;
  }
  server_.setCaller(Caller{});
  return true;
}

int Library::startServer(int port) {
  if (serverThread_.running()) return 1;
  XmlRpc::XmlRpcServerThread::Options options;
  options.passMs = WorkPassMs;
  options.retryBind = true;
  options.bindFailed = [](int port) {
    XmlRpc::writeError("Callback server: port %d cannot be bound, trying again.", port);
  };
  try {
    serverThread_.start(port, std::move(options));
  } catch (const std::system_error&) {
    return 0;
  }
  // An id that is 0 after the cast would read as the failure above, so 1 is returned for it.
  const int id = static_cast<int>(serverThread_.threadId());
  return id != 0 ? id : 1;
}

void Library::stopServer() {
  serverThread_.stop();
}

}  // namespace commlib
