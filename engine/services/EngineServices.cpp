/*
 * Connects the XML-RPC server with the engine. The constructor creates one method object per
 * registered name, and all of them share one context of state, tables, slots, links and log. The
 * "RPC...=" lines arrive separately through applySettings, which hands them on to the server, the
 * registration and the interfaces.
 */
#include "engine/services/EngineServices.h"

#include "engine/services/EngineMethods.h"
#include "engine/services/ServerSettings.h"

namespace engine::services {

namespace {

template <class M>
void add(std::vector<std::unique_ptr<EngineMethod>>& methods, const char* name, XmlRpc::XmlRpcServer* server,
         ServiceContext& context) {
  methods.push_back(std::make_unique<M>(name, server, context));
}

}  // namespace

// Members are built in the order of their declaration in the class: interfaces_ needs slots_, and
// context_ needs access_, slots_, links_ and serverLog_, so those must stay declared before it.
EngineServices::EngineServices(EngineState& state)
    : state_(state),
      slots_(state.counts.signedOnVisu),
      interfaces_(state, slots_),
      links_(state),
      serverLog_(state.log),
      context_{state, access_, slots_, links_, serverLog_} {
  interfaces_.useSenders();
  // The handler uses serverLog_, which is declared before server_ and therefore outlives it.
  server_.setRefusedHandler([this](std::uint32_t address) { serverLog_.refused(address); });
  XmlRpc::XmlRpcServer* s = &server_;
  auto& m = methods_;
  add<xmlComGetVarValueI>(m, "getvarvali", s, context_);
  add<xmlComSetVarValueI>(m, "setobjvalidx", s, context_);
  add<xmlComSetObjValName>(m, "setobjvalname", s, context_);
  add<xmlGetObjIdx>(m, "getobjidx", s, context_);
  add<xmlCreateVarList>(m, "createvarlist", s, context_);
  add<xmlGetVarByIdx>(m, "getvarbyidx", s, context_);
  add<xmlSetVarByIdx>(m, "setvarbyidx", s, context_);
  add<xmlStartMacroIdx>(m, "startmacroidx", s, context_);
  add<xmlGetVarByName>(m, "getvarbyname", s, context_);
  add<xmlSetVarByName>(m, "setvarbyname", s, context_);
  add<xmlGetVarIdx>(m, "getvaridx", s, context_);
  add<xmlgetTimeTable>(m, "gettimetable", s, context_);
  add<xmlsetTimeTable>(m, "settimetable", s, context_);
  add<xmlGetCfgVal>(m, "getcfgval", s, context_);
  add<xmlAppReq>(m, "appreq", s, context_);
  add<xmlWorkFile>(m, "workfile", s, context_);
  add<xmlNewHdwMsg>(m, "newhdwmsg", s, context_);
  add<ComTaskrunner>(m, "comtaskrunner", s, context_);
  add<xmlEvent>(m, "event", s, context_);
  add<xmlShellyEvent>(m, "shellyevt", s, context_);
  add<xmllistDevices>(m, "listDevices", s, context_);
  // Five names share one type, each with its own object; with the 27 single entries this makes 32
  // methods.
  for (const char* name :
       {"newDevices", "deleteDevices", "updateDevices", "replaceDevices", "readdedDevices"})
    add<xmlDeviceListNotice>(m, name, s, context_);
  add<xmlEnoEvent>(m, "enoevent", s, context_);
  add<xmlInterfaceStart>(m, "interfacestart", s, context_);
  add<xmlDateTimeRequest>(m, "datetimerequest", s, context_);
  add<xmlNotifyAlert>(m, "NotifyAlert", s, context_);
  add<xmlgetinterfaces>(m, "getinterfaces", s, context_);
  add<xmlgetcentraltype>(m, "getcentraltype", s, context_);
}

EngineServices::~EngineServices() {
  // The method objects were given the server and the context, so they are destroyed while both
  // still exist, whatever the order of the members.
  methods_.clear();
}

bool EngineServices::applySettings(const std::vector<std::string>& lines, std::string& error) {
  ServerSettings settings;
  if (!parseServerSettings(lines, settings, error)) return false;
  // Without a named network the server's own setting is left as it is.
  if (!settings.networks.empty() && !server_.setAcceptedNetworks(settings.networks)) {
    error = "RPCNETS: malformed network";
    return false;
  }
  server_.setLimits(settings.limits);
  bindAddress_ = settings.bindAddress;
  RegistrationSettings calls;
  if (!parseRegistrationSettings(lines, calls, error)) return false;
  links_.registration.setSettings(calls);
  interfaces_.setDeviceTimeouts(calls.timeouts);
  return true;
}

}  // namespace engine::services
