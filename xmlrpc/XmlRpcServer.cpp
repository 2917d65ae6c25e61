#include "xmlrpc/XmlRpcServer.h"

#include "xmlrpc/SystemMethods.h"
#include "xmlrpc/XmlRpcServerConnection.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace XmlRpc {

XmlRpcServer::XmlRpcServer() = default;

XmlRpcServer::~XmlRpcServer() {
  closeAll();
  listMethods_.reset();
  methodHelp_.reset();
  // Methods that outlive the server must not reach back into it.
  for (auto& entry : methods_)
    if (entry.second->server_ == this) entry.second->server_ = nullptr;
  methods_.clear();
}

void XmlRpcServer::registerMethod(XmlRpcServerMethod* method) {
  if (method) methods_[method->name()] = method;
}

void XmlRpcServer::unregisterMethod(XmlRpcServerMethod* method) {
  if (method) unregisterMethod(method->name());
}

void XmlRpcServer::unregisterMethod(const std::string& name) {
  methods_.erase(name);
}

XmlRpcServerMethod* XmlRpcServer::lookupMethod(const std::string& name) const {
  auto it = methods_.find(name);
  return it == methods_.end() ? nullptr : it->second;
}

void XmlRpcServer::enableIntrospection(bool enabled) {
  if (introspection_ == enabled) return;
  introspection_ = enabled;
  if (enabled) {
    if (!listMethods_) {
      listMethods_ = std::make_unique<ListMethods>(this);
      methodHelp_ = std::make_unique<MethodHelp>(this);
    } else {
      registerMethod(listMethods_.get());
      registerMethod(methodHelp_.get());
    }
  } else {
    unregisterMethod("system.listMethods");
    unregisterMethod("system.methodHelp");
  }
}

void XmlRpcServer::methodNames(XmlRpcValue& result) const {
  result.invalidate();
  result.ensureArray(static_cast<int>(methods_.size()) + 1);
  int i = 0;
  for (const auto& entry : methods_) result[i++] = XmlRpcValue(entry.first);
  result[i] = "system.multicall";
}

bool XmlRpcServer::bindAndListen(int port, int backlog) {
  int fd = XmlRpcSocket::openTcp();
  if (fd < 0) {
    writeError("XmlRpcServer::bindAndListen: Could not create socket (%s).",
               XmlRpcSocket::errorText().c_str());
    return false;
  }
  setfd(fd);
  auto fail = [this](const char* format) {
    std::string reason = XmlRpcSocket::errorText();
    close();
    writeError(format, reason.c_str());
    return false;
  };
  if (!XmlRpcSocket::makeNonBlocking(fd))
    return fail("XmlRpcServer::bindAndListen: Could not set socket to non-blocking input mode (%s).");
  if (!XmlRpcSocket::allowAddressReuse(fd))
    return fail("XmlRpcServer::bindAndListen: Could not set SO_REUSEADDR socket option (%s).");
  if (!XmlRpcSocket::bindPort(fd, port))
    return fail("XmlRpcServer::bindAndListen: Could not bind to specified port (%s).");
  if (!XmlRpcSocket::startListening(fd, backlog))
    return fail("XmlRpcServer::bindAndListen: Could not set socket in listening mode (%s).");
  writeLog(2, "XmlRpcServer::bindAndListen: server listening on port %d", port);
  dispatch_.registerSource(this, ReadableEvent);
  return true;
}

int XmlRpcServer::port() const {
  return getfd() < 0 ? -1 : XmlRpcSocket::localPort(getfd());
}

void XmlRpcServer::work(int milliseconds) {
  dispatch_.work(milliseconds);
}

void XmlRpcServer::closeAll() {
  dispatch_.clear();
}

unsigned XmlRpcServer::handleEvent(unsigned) {
  writeLog(5, "XmlRpcServer: handleEvent.");
  acceptConnection();
  return ReadableEvent;
}

void XmlRpcServer::acceptConnection() {
  bool nonBlocking = false;
  std::uint32_t peer = 0;
  int fd = XmlRpcSocket::acceptClient(getfd(), &nonBlocking, &peer);
  writeLog(2, "XmlRpcServer::acceptConnection: socket %d", fd);
  if (fd < 0) {
    writeError("XmlRpcServer::acceptConnection: Could not accept connection (%s).",
               XmlRpcSocket::errorText().c_str());
    return;
  }
  if (!nonBlocking && !XmlRpcSocket::makeNonBlocking(fd)) {
    std::string reason = XmlRpcSocket::errorText();
    XmlRpcSocket::close(fd);
    writeError("XmlRpcServer::acceptConnection: Could not set socket to non-blocking input mode (%s).",
               reason.c_str());
    return;
  }
  if (!networks_.contains(peer)) {
    XmlRpcSocket::close(fd);
    writeError(
        "XmlRpcServer::acceptConnection: refused connection from %u.%u.%u.%u (not an accepted network).",
        peer >> 24, (peer >> 16) & 255, (peer >> 8) & 255, peer & 255);
    return;
  }
  writeLog(2, "XmlRpcServer::acceptConnection: creating a connection");
  XmlRpcServerConnection* connection = createConnection(fd);
  // The request usually arrives with the connection: serve it in this pass
  // instead of waiting for the next one.
  unsigned mask = connection->handleEvent(ReadableEvent);
  if (mask == 0)
    connection->close();
  else
    dispatch_.registerSource(connection, mask);
}

XmlRpcServerConnection* XmlRpcServer::createConnection(int fd) {
  return new XmlRpcServerConnection(fd, this, true);
}

void XmlRpcServer::removeConnection(XmlRpcServerConnection* connection) {
  dispatch_.unregisterSource(connection);
}

}  // namespace XmlRpc
