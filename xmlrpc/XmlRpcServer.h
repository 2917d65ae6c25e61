#pragma once
// Listens on one TCP port and answers XML-RPC calls (HTTP POST or the "Bin"
// framing) with the registered methods. Everything runs on the thread that
// calls work(); a method runs to its end before the next connection is served.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "xmlrpc/XmlRpcDispatch.h"
#include "xmlrpc/XmlRpcNetworks.h"
#include "xmlrpc/XmlRpcSource.h"
#include "xmlrpc/XmlRpcThrottle.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {

class XmlRpcServerConnection;
class XmlRpcServerMethod;

class XmlRpcServer : public XmlRpcSource {
 public:
  // What one connection may send; a connection that breaks a bound is
  // closed with an error line.
  struct Limits {
    int headerBytes = 64 * 1024;
    int bodyBytes = 16 * 1024 * 1024;
    int multicallEntries = 4096;
    // A connection that sends nothing for this long is closed.
    int idleMs = 30 * 1000;
    // A request (or an answer) not through whole within this time is closed.
    int requestMs = 15 * 1000;
    // Bodies above smallBodyBytes held by all connections together (a
    // chunked body with all the room it has taken so far); a request that
    // would pass the bound is refused. Smaller requests are bounded by the
    // connection count alone.
    std::size_t totalBodyBytes = 24u * 1024 * 1024;
    int smallBodyBytes = 64 * 1024;
    // Open connections; at the bound the longest-silent reading connection
    // makes room for a new one.
    int connections = 256;
  };

  XmlRpcServer();
  ~XmlRpcServer() override;

  // Enters the method under its name, replacing an earlier one.
  void registerMethod(XmlRpcServerMethod* method);
  // Removes the entry of the method's name, whichever object it holds.
  void unregisterMethod(XmlRpcServerMethod* method);
  void unregisterMethod(const std::string& name);
  XmlRpcServerMethod* lookupMethod(const std::string& name) const;

  // "system.listMethods" and "system.methodHelp".
  void enableIntrospection(bool enabled = true);
  // The method names in byte order, then "system.multicall".
  void methodNames(XmlRpcValue& result) const;

  // Port 0 picks a free port; port() then tells which. An empty address
  // listens on all local IPv4 addresses.
  bool bindAndListen(int port, int backlog = 5, const std::string& address = {});
  int port() const;

  // One dispatcher pass; milliseconds > 0 bounds the wait, 0 or less waits
  // without limit.
  void work(int milliseconds);
  // Closes the listening socket and every connection (at the end of a pass
  // when called from inside one).
  void closeAll();

  unsigned handleEvent(unsigned eventType) override;
  virtual void removeConnection(XmlRpcServerConnection* connection);

  // A request's body grows from held to wanted bytes: a body of up to the
  // small size counts nothing, a larger one counts whole against the total
  // bound. False (nothing changed) when it would pass the bound.
  bool growBody(std::size_t held, std::size_t wanted);
  // The request that held these bytes is gone.
  void releaseBody(std::size_t held);
  std::size_t reservedBodyBytes() const { return reservedBody_; }
  std::size_t connectionCount() const { return connections_.size(); }

  // Error lines of connections, a few per kind and window.
  ErrorThrottle& errors() { return errors_; }

  // Networks ("a.b.c.d/n") whose hosts may connect; others are closed at
  // once. Default: loopback, private and link-local networks. False, and
  // nothing changed, when an entry is malformed.
  bool setAcceptedNetworks(const std::vector<std::string>& networks) { return networks_.set(networks); }
  // Called on the server's thread with the address (host order) of each
  // connection closed for not being from an accepted network.
  void setRefusedHandler(std::function<void(std::uint32_t)> handler) { refused_ = std::move(handler); }

  // The IPv4 address (host order) of the client whose request is being
  // answered; 0 outside a request. Methods read it to check their caller.
  std::uint32_t callerAddress() const { return callerAddress_; }
  class CallerScope {
   public:
    CallerScope(XmlRpcServer& server, std::uint32_t address) : server_(server) {
      server_.callerAddress_ = address;
    }
    ~CallerScope() { server_.callerAddress_ = 0; }
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;

   private:
    XmlRpcServer& server_;
  };

  void setLimits(const Limits& limits) { limits_ = limits; }
  const Limits& limits() const { return limits_; }

  // Answers with a line end and a tab after "<param>" and a line end before
  // "</param>" (the layout of the FHZ interface programs).
  void setBreakParamLines(bool on) { breakParamLines_ = on; }
  bool breakParamLines() const { return breakParamLines_; }

 protected:
  // False when nothing was waiting or accepting has to pause.
  virtual bool acceptConnection();
  virtual XmlRpcServerConnection* createConnection(int fd);

 private:
  bool introspection_ = false;
  XmlRpcDispatch dispatch_;
  std::map<std::string, XmlRpcServerMethod*> methods_;
  std::unique_ptr<XmlRpcServerMethod> listMethods_;
  std::unique_ptr<XmlRpcServerMethod> methodHelp_;
  // Out of descriptors: make room or stop accepting for a while.
  bool descriptorsExhausted();
  bool closeLongestSilent();
  void closeExpired(std::int64_t now);
  int nextDeadline(std::int64_t now, int milliseconds) const;

  Limits limits_;
  AcceptedNetworks networks_;
  std::vector<XmlRpcServerConnection*> connections_;
  std::size_t reservedBody_ = 0;
  ErrorThrottle errors_;
  bool listening_ = false;       // the listening socket is watched
  std::int64_t resumeAtMs_ = 0;  // accepting paused until then
  int pauseMs_ = 0;
  bool breakParamLines_ = false;
  std::uint32_t callerAddress_ = 0;
  std::function<void(std::uint32_t)> refused_;
};

}  // namespace XmlRpc
