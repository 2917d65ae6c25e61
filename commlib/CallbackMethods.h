#pragma once
// The methods of the callback server. They store what arrives in the input
// list or the event buffer and tell the host window; they never call into
// the host. A call from a peer that the host has not signed on to or
// registered with, or one that cannot be stored, is answered with a fault.
#include "commlib/CallbackServer.h"
#include "commlib/EventBuffer.h"
#include "commlib/HostNotifier.h"
#include "commlib/InputList.h"
#include "commlib/TrustedPeers.h"
#include "xmlrpc/XmlRpcServerMethod.h"

namespace commlib {

// What the methods work on; owned by the library.
struct CallbackState {
  CallbackServer& server;
  InputList& inputs;
  EventBuffer& events;
  HostNotifier& notifier;
  TrustedPeers& peers;
};

class CallbackMethod : public XmlRpc::XmlRpcServerMethod {
 public:
  CallbackMethod(const char* name, CallbackState& state);

 protected:
  // Throws the refusal fault unless the running call comes from a peer of
  // that role.
  void requireCaller(TrustedPeers::Role role) const;
  void storeEvent(const std::string& record);

  CallbackState& state_;
};

// "rpcserverdll": any parameters; tells the host that input may be there.
class RPCServerDLL : public CallbackMethod {
 public:
  explicit RPCServerDLL(CallbackState& state) : CallbackMethod("rpcserverdll", state) {}
  void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

// "setvisuval" [object index, text]: one record for the input list.
class SetVisuVal : public CallbackMethod {
 public:
  explicit SetVisuVal(CallbackState& state, const char* name = "setvisuval") : CallbackMethod(name, state) {}
  void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

// "setvisupdate": as "setvisuval".
class SetVisUpdate : public SetVisuVal {
 public:
  explicit SetVisUpdate(CallbackState& state) : SetVisuVal(state, "setvisupdate") {}
};

// "event": any array, stored in its text form.
class xmlEvent : public CallbackMethod {
 public:
  explicit xmlEvent(CallbackState& state) : CallbackMethod("event", state) {}
  void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

// "enoevent": an EnOcean telegram.
class xmlEnoEvent : public CallbackMethod {
 public:
  explicit xmlEnoEvent(CallbackState& state) : CallbackMethod("enoevent", state) {}
  void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

// The device-list calls with which a central follows "init": answered,
// nothing stored.
class DeviceListCallback : public CallbackMethod {
 public:
  DeviceListCallback(const char* name, CallbackState& state) : CallbackMethod(name, state) {}
  void execute(XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue&) override {}
};

class xmllistDevices : public DeviceListCallback {
 public:
  explicit xmllistDevices(CallbackState& state) : DeviceListCallback("listDevices", state) {}
};
class xmlnewDevices : public DeviceListCallback {
 public:
  explicit xmlnewDevices(CallbackState& state) : DeviceListCallback("newDevices", state) {}
};
class xmldeleteDevices : public DeviceListCallback {
 public:
  explicit xmldeleteDevices(CallbackState& state) : DeviceListCallback("deleteDevices", state) {}
};
class xmlupdateDevices : public DeviceListCallback {
 public:
  explicit xmlupdateDevices(CallbackState& state) : DeviceListCallback("updateDevices", state) {}
};
class xmlreplaceDevices : public DeviceListCallback {
 public:
  explicit xmlreplaceDevices(CallbackState& state) : DeviceListCallback("replaceDevices", state) {}
};
class xmlreaddedDevices : public DeviceListCallback {
 public:
  explicit xmlreaddedDevices(CallbackState& state) : DeviceListCallback("readdedDevices", state) {}
};

}  // namespace commlib
