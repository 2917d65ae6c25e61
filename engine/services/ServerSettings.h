#pragma once
// Settings of the engine's server from "@CONFIG" lines:
//   RPCNETS=a.b.c.d/n;...  networks whose hosts may call (default: loopback,
//                          private and link-local networks)
//   RPCBIND=a.b.c.d        the local address the server listens on
//                          (default: all addresses)
//   RPCIDLE=s              seconds a connection may stay silent
//   RPCREQ=s               seconds a request may take to arrive whole
//   RPCBUFMB=n             MiB of request bodies held by all connections
//   RPCCONN=n              open connections
#include <string>
#include <vector>

#include "xmlrpc/XmlRpcServer.h"

namespace engine::services {

struct ServerSettings {
  std::vector<std::string> networks;  // empty: the library's default
  std::string bindAddress;            // empty: all addresses
  XmlRpc::XmlRpcServer::Limits limits;
};

// False, with the line, when a line is malformed.
bool parseServerSettings(const std::vector<std::string>& lines, ServerSettings& settings, std::string& error);

}  // namespace engine::services
