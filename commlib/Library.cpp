#include "commlib/Library.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <future>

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
  std::lock_guard<std::mutex> lock(threadMutex_);
  if (running_) return 1;
  if (thread_.joinable()) thread_.join();  // a thread that ended by itself
  stop_ = false;
  std::promise<int> started;
  std::future<int> id = started.get_future();
  try {
    running_ = true;
    thread_ = std::thread([this, port, started = std::move(started)]() mutable {
      started.set_value(static_cast<int>(::syscall(SYS_gettid)));
      serve(port);
    });
  } catch (...) {
    running_ = false;
    return 0;
  }
  return id.get();
}

void Library::stopServer() {
  std::lock_guard<std::mutex> lock(threadMutex_);
  {
    std::lock_guard<std::mutex> wait(waitMutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Library::serve(int port) {
  bool bound = false;
  bool reported = false;
  while (!stop_) {
    if (!bound) {
      bound = server_.bindAndListen(port, 100);
      if (bound) {
        server_.enableIntrospection(true);
        boundPort_ = server_.port();
      } else {
        if (!reported) XmlRpc::writeError("Callback server: port %d cannot be bound, trying again.", port);
        reported = true;
        std::unique_lock<std::mutex> wait(waitMutex_);
        wake_.wait_for(wait, std::chrono::milliseconds(WorkPassMs), [this] { return stop_.load(); });
        continue;
      }
    }
    server_.work(WorkPassMs);
  }
  server_.closeAll();
  boundPort_ = -1;
  running_ = false;
}

}  // namespace commlib
