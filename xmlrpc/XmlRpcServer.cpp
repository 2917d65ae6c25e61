/*
 * Opens the listening socket, takes clients in batches and decides who is admitted, who is closed
 * to make room and who has run out of time. work() drives this: it resumes accepting once a pause
 * is over, waits in the dispatcher no longer than the nearest deadline, then closes expired
 * connections. A connection enters connections_ in acceptConnection() and leaves through
 * removeConnection(), which its destructor calls. The pause is carried from pass to pass by
 * listening_, resumeAtMs_ and pauseMs_, while reservedBody_ totals the larger request bodies of
 * all connections.
 */
#include "xmlrpc/XmlRpcServer.h"

#include <algorithm>
#include <cerrno>

#include "xmlrpc/SystemMethods.h"
#include "xmlrpc/XmlRpcServerConnection.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace XmlRpc {

XmlRpcServer::XmlRpcServer() = default;

XmlRpcServer::~XmlRpcServer() {
  // Comes first: a connection's destructor calls releaseBody() and removeConnection(), which need
  // the server's members intact.
  closeAll();
  listMethods_.reset();
  methodHelp_.reset();
  // Methods that outlive the server must not reach back into it.
  for (auto& entry : methods_)
    if (entry.second->server_ == this) entry.second->server_ = nullptr;
  methods_.clear();
}

void XmlRpcServer::registerMethod(XmlRpcServerMethod* method) {
  // The map holds a plain pointer and does not own the method, so the method has to stay alive
  // while it is entered.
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
      // Disabling only takes the names out of the map; the two objects are kept and entered again
      // here.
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
  // The extra place is for "system.multicall", which needs no entry in methods_ because the
  // connection runs it itself.
  result.ensureArray(static_cast<int>(methods_.size()) + 1);
  int i = 0;
  for (const auto& entry : methods_) result[i++] = XmlRpcValue(entry.first);
  result[i] = "system.multicall";
}

bool XmlRpcServer::bindAndListen(int port, int backlog, const std::string& address) {
  int fd = XmlRpcSocket::openTcp();
  if (fd < 0) {
    writeError("XmlRpcServer::bindAndListen: Socket kann nicht angelegt werden (%s).",
               XmlRpcSocket::errorText().c_str());
    return false;
  }
  setfd(fd);
  auto fail = [this](const char* format) {
    // Fetched before close(), which could replace the error being reported.
    std::string reason = XmlRpcSocket::errorText();
    close();
    writeError(format, reason.c_str());
    return false;
  };
  if (!XmlRpcSocket::makeNonBlocking(fd))
    return fail(
        "XmlRpcServer::bindAndListen: Socket kann nicht auf nicht blockierende Eingabe gestellt werden "
        "(%s).");
  if (!XmlRpcSocket::allowAddressReuse(fd))
    return fail("XmlRpcServer::bindAndListen: Socket-Option SO_REUSEADDR kann nicht gesetzt werden (%s).");
  if (!XmlRpcSocket::bindPort(fd, port, address))
    return fail(
        "XmlRpcServer::bindAndListen: Socket kann nicht an den angegebenen Port gebunden werden (%s).");
  if (!XmlRpcSocket::startListening(fd, backlog))
    return fail(
        "XmlRpcServer::bindAndListen: Socket kann nicht auf Annahme von Verbindungen gestellt werden (%s).");
  writeLog(2, "XmlRpcServer::bindAndListen: server listening on port %d", port);
  // The dispatcher stops watching it while accepting pauses; it stays open.
  setKeepOpen(true);
  dispatch_.registerSource(this, ReadableEvent);
  listening_ = true;
  return true;
}

int XmlRpcServer::port() const {
  return getfd() < 0 ? -1 : XmlRpcSocket::localPort(getfd());
}

int XmlRpcServer::nextDeadline(std::int64_t now, int milliseconds) const {
  // -1 stands for "no bound yet": the first deadline is then taken whatever it is, and later ones
  // can only shorten the wait. With now at 1000, milliseconds 500 and a deadline at 1200, wait
  // drops from 500 to 200.
  std::int64_t wait = milliseconds > 0 ? milliseconds : -1;
  auto bound = [&](std::int64_t at) {
    const std::int64_t left = at > now ? at - now : 0;
    if (wait < 0 || left < wait) wait = left;
  };
  // A paused listener is not watched, so the end of the pause must itself end the wait for work()
  // to register it again.
  if (!listening_ && getfd() >= 0) bound(resumeAtMs_);
  for (const XmlRpcServerConnection* c : connections_) bound(c->deadline(limits_));
  // A pass that ends at a deadline is one more pass, never a busy loop.
  if (wait >= 0 && wait < 10) wait = 10;
  return static_cast<int>(wait);
}

void XmlRpcServer::work(int milliseconds) {
  std::int64_t now = monotonicMs();
  if (!listening_ && getfd() >= 0 && now >= resumeAtMs_) {
    dispatch_.registerSource(this, ReadableEvent);
    listening_ = true;
  }
  dispatch_.work(nextDeadline(now, milliseconds));
  // The clock is read afresh, as the dispatcher may have waited or run methods since now was
  // taken.
  closeExpired(monotonicMs());
  errors_.flush();
}

void XmlRpcServer::closeAll() {
  // While accepting pauses the dispatcher does not hold the listening socket.
  if (!listening_ && getfd() >= 0) close();
  dispatch_.clear();
  listening_ = false;
}

unsigned XmlRpcServer::handleEvent(unsigned) {
  writeLog(5, "XmlRpcServer: handleEvent.");
  // A burst of connections is taken a batch per pass.
  for (int i = 0; i < 32; ++i) {
    if (!acceptConnection()) break;
  }
  // A false from acceptConnection() does not tell an empty queue from a pause; a resume time still
  // ahead does. Returning 0 ends the watching until work() registers the socket again.
  if (resumeAtMs_ > monotonicMs()) {
    listening_ = false;
    return 0;
  }
  return ReadableEvent;
}

bool XmlRpcServer::descriptorsExhausted() {
  errors_.error(
      "XmlRpcServer::acceptConnection: keine Deskriptoren mehr frei (%s); stille Verbindungen machen Platz, "
      "sonst ruht die Annahme.",
      XmlRpcSocket::errorText().c_str());
  if (closeLongestSilent()) return true;
  // Repeated failures pause for 50, 100, 200, 400, 800 and then 1000 ms each; a successful accept
  // sets the step back to 0.
  pauseMs_ = pauseMs_ == 0 ? 50 : std::min(pauseMs_ * 2, 1000);
  resumeAtMs_ = monotonicMs() + pauseMs_;
  return false;
}

bool XmlRpcServer::acceptConnection() {
  bool nonBlocking = false;
  std::uint32_t peer = 0;
  int fd = XmlRpcSocket::acceptClient(getfd(), &nonBlocking, &peer);
  if (fd < 0) {
    // These end the batch without an error line or a pause.
    if (XmlRpcSocket::wouldBlock() || errno == EINTR || errno == ECONNABORTED) return false;
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      // Retry at once when a connection made room.
      return descriptorsExhausted();
    }
    errors_.error("XmlRpcServer::acceptConnection: Verbindung kann nicht angenommen werden (%s).",
                  XmlRpcSocket::errorText().c_str());
    return false;
  }
  writeLog(2, "XmlRpcServer::acceptConnection: socket %d", fd);
  pauseMs_ = 0;
  if (!nonBlocking && !XmlRpcSocket::makeNonBlocking(fd)) {
    std::string reason = XmlRpcSocket::errorText();
    XmlRpcSocket::close(fd);
    errors_.error(
        "XmlRpcServer::acceptConnection: Socket kann nicht auf nicht blockierende Eingabe gestellt werden "
        "(%s).",
        reason.c_str());
    // True here and in the refusals below means only that a client was taken from the queue, so
    // handleEvent() goes on to the next.
    return true;
  }
  // Tested before the connection bound, so that a refused host never costs a silent connection its
  // place.
  if (!networks_.contains(peer)) {
    XmlRpcSocket::close(fd);
    errors_.error(
        "XmlRpcServer::acceptConnection: Verbindung von %u.%u.%u.%u abgewiesen (kein zugelassenes Netz).",
        peer >> 24, (peer >> 16) & 255, (peer >> 8) & 255, peer & 255);
    if (refused_) refused_(peer);
    return true;
  }
  // The order of the two tests matters: closeLongestSilent() closes a connection, so it may run
  // only once the bound is reached.
  if (static_cast<int>(connections_.size()) >= limits_.connections && !closeLongestSilent()) {
    XmlRpcSocket::close(fd);
    errors_.error(
        "XmlRpcServer::acceptConnection: %d Verbindungen offen, keine still; neue Verbindung geschlossen.",
        limits_.connections);
    return true;
  }
  writeLog(2, "XmlRpcServer::acceptConnection: creating a connection");
  XmlRpcServerConnection* connection = createConnection(fd);
  connection->setPeerAddress(peer);
  connections_.push_back(connection);
  // The request usually arrives with the connection: serve it in this pass
  // instead of waiting for the next one.
  unsigned mask = connection->handleEvent(ReadableEvent);
  // With 0 the connection is finished or has failed. It was never registered, so it is closed here
  // rather than by the dispatcher.
  if (mask == 0)
    connection->close();
  else
    dispatch_.registerSource(connection, mask);
  return true;
}

bool XmlRpcServer::closeLongestSilent() {
  // A connection whose bytes wait unread is not silent: its request has come
  // and is read later in this pass.
  XmlRpcServerConnection* oldest = nullptr;
  // pendingInput() is tested last, so only a waiting connection older than the best so far has its
  // socket queried.
  for (XmlRpcServerConnection* c : connections_)
    if (c->waitingForInput() && (!oldest || c->lastInputMs() < oldest->lastInputMs()) &&
        XmlRpcSocket::pendingInput(c->getfd()) == 0)
      oldest = c;
  if (!oldest) return false;
  // Reported before close(), because connections are created with deleteOnClose and oldest must
  // not be used afterwards.
  errors_.error("XmlRpcServer: seit %lld ms stille Verbindung geschlossen, um Platz zu machen.",
                static_cast<long long>(monotonicMs() - oldest->lastInputMs()));
  oldest->close();
  return true;
}

void XmlRpcServer::closeExpired(std::int64_t now) {
  // Gathered first: closing a connection can lead to removeConnection(), which erases from
  // connections_ and would invalidate a loop running over it.
  std::vector<XmlRpcServerConnection*> expired;
  for (XmlRpcServerConnection* c : connections_)
    if (c->deadline(limits_) <= now) expired.push_back(c);
  for (XmlRpcServerConnection* c : expired) {
    errors_.error(c->idle() ? "XmlRpcServer: unbenutzte Verbindung nach %d ms geschlossen."
                            : "XmlRpcServer: Anfrage nicht in %d ms ganz angekommen; Verbindung geschlossen.",
                  c->idle() ? limits_.idleMs : limits_.requestMs);
    c->close();
  }
}

namespace {
std::size_t counted(std::size_t body, int smallBodyBytes) {
  return body > static_cast<std::size_t>(smallBodyBytes) ? body : 0;
}
}  // namespace

bool XmlRpcServer::growBody(std::size_t held, std::size_t wanted) {
  const std::size_t before = counted(held, limits_.smallBodyBytes);
  const std::size_t after = counted(wanted, limits_.smallBodyBytes);
  // With the default small size of 65536, growing from 60000 to 90000 bytes reserves all 90000,
  // and going on to 135000 adds 45000. Growth that stays within the small size, or a smaller size,
  // succeeds without changing the total.
  if (after <= before) return true;
  if (reservedBody_ + (after - before) > limits_.totalBodyBytes) return false;
  reservedBody_ += after - before;
  return true;
}

void XmlRpcServer::releaseBody(std::size_t held) {
  // held must be the size last granted, so that the same amount is taken off as was added. The
  // minimum keeps the unsigned total from wrapping below zero, and 0 releases nothing, so a
  // connection may release repeatedly.
  reservedBody_ -= std::min(counted(held, limits_.smallBodyBytes), reservedBody_);
}

XmlRpcServerConnection* XmlRpcServer::createConnection(int fd) {
  // The last argument sets deleteOnClose, which is why connections_ holds plain pointers and
  // nothing here deletes them.
  return new XmlRpcServerConnection(fd, this, true);
}

void XmlRpcServer::removeConnection(XmlRpcServerConnection* connection) {
  // Also reached for a connection that acceptConnection() closed before registering it. The call
  // comes from the connection's destructor, so the pointer serves only to find the entries.
  dispatch_.unregisterSource(connection);
  connections_.erase(std::remove(connections_.begin(), connections_.end(), connection), connections_.end());
}

}  // namespace XmlRpc
