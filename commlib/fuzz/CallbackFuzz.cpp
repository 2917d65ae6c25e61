// Feeds one XML-RPC request body to the callback methods as the engine and
// a registered central would send it, then fetches both buffers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commlib/Library.h"
#include "xmlrpc/XmlRpcException.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/XmlRpcUtil.h"
#include "xmlrpc/XmlRpcValue.h"

namespace {

// Drops error texts, so malformed inputs do not flood the output.
struct Quiet : XmlRpc::XmlRpcErrorHandler {
  void error(const char*) override {}
};

// Ignores each notification, but gives the library a real receiver to post to.
platform::FunctionReceiver window([](unsigned, std::uintptr_t, std::intptr_t) {});

// Built once and never deleted, so its state carries over from one input to the next.
commlib::Library& library() {
  static commlib::Library* lib = [] {
    static Quiet quiet;
    XmlRpc::XmlRpcErrorHandler::setErrorHandler(&quiet);
    auto* l = new commlib::Library;
    l->peers().add(commlib::TrustedPeers::Engine, "127.0.0.1", 2110);
    l->peers().add(commlib::TrustedPeers::DeviceSource, "127.0.0.1", 2001);
    l->setParentHandle(window.handle(), 1134);
    return l;
  }();
  return *lib;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  commlib::Library& lib = library();
  const std::string body(reinterpret_cast<const char*>(data), size);
  // Shared by the searches below, so <params> is looked for only after the method name.
  int offset = 0;
  std::string method = XmlRpc::tagContent("<methodName>", body, offset);
  XmlRpc::XmlRpcValue params;
  if (XmlRpc::skipPastTag("<params>", body, offset)) {
    int i = 0;
    // Takes at most 64 parameters; a value that does not parse ends the list, and the call goes
    // out with those before it.
    while (XmlRpc::skipPastTag("<param>", body, offset) && i < 64) {
      XmlRpc::XmlRpcValue value;
      if (!value.fromXml(body, offset)) break;
      params[i++] = value;
    }
  }
  try {
    lib.call(method, params, commlib::Caller{0x7F000001, 0x7F000001});
  } catch (const XmlRpc::XmlRpcException&) {
  }
  char list[2048];
  // Drains the list so records do not pile up across inputs.
  while (lib.getInputList(list, sizeof list) > 0) {
  }
  char events[commlib::EventBuffer::Limit];
  lib.getEventBuffer(events);
  return 0;
}
