#include "engine/services/VisuCommands.h"

#include "engine/core/NumberText.h"
#include "engine/services/VisuUsers.h"
#include "format/FieldText.h"

namespace engine::services {

namespace {

constexpr char kMsgSignOn[] = "Signon Visu";
constexpr char kMsgSignOff[] = "Signoff Visu ";
constexpr int kLogLevel = 3;

std::string field(const std::string& text, int n) {
  return format::GetSemiField(n, text, format::QuoteRule::Always);
}

std::vector<std::string> programUsers(ServiceContext& ctx) {
  std::vector<std::string> users;
  ctx.access.with([&](interp::Interpreter& it) { users = it.tables.settings.users; });
  return users;
}

int slotNumber(const std::string& text) {
  bool ok = true;
  const std::int32_t n = leadingInt32Checked(text, ok);
  return ok && !text.empty() && n >= 0 && n < kVisuSlotCount ? n : -1;
}

XmlRpcValue signOn(ServiceContext& ctx, const std::string& request) {
  const std::string host = field(request, 1);
  bool ok = true;
  const std::string portText = field(request, 2);
  const std::int32_t port = leadingInt32Checked(portText, ok);
  // A host too long for the slot, or no usable callback port: no slot.
  if (host.size() > kVisuHostMax || host.empty() || !ok || port < 1 || port > 65535) return XmlRpcValue("");
  const std::string type = field(request, 3);
  const std::vector<std::string> users = programUsers(ctx);
  const VisuSlots::SignOn s = ctx.slots.signOn(host, port, type.empty() ? 'V' : type[0], !users.empty());
  if (s.slot < 0) return XmlRpcValue("-1");
  ctx.state.log.writeLog(kLogLevel, kMsgSignOn + host + " -> ", std::to_string(s.slot + 1));
  return XmlRpcValue(std::to_string(s.slot) + ";" + ctx.state.config.versionText +
                     signOnUserList(users, s.nonce));
}

XmlRpcValue signOff(ServiceContext& ctx, const std::string& request) {
  std::string host;
  if (!ctx.slots.signOff(slotNumber(request), host)) return XmlRpcValue("0");
  ctx.state.log.writeLog(kLogLevel, kMsgSignOff + host);
  return XmlRpcValue("1");
}

XmlRpcValue logOn(ServiceContext& ctx, const std::string& request, std::uint32_t caller) {
  const int slot = slotNumber(field(request, 1));
  VisuSlot s;
  if (slot < 0 || !ctx.slots.snapshot(slot, s) || !s.active) return XmlRpcValue("4");
  if (!hostIsCaller(s.host, caller)) return XmlRpcValue("0");
  const std::string name = field(request, 2);
  const std::string response = field(request, 3);
  const int user = findLogonUser(programUsers(ctx), name, response, s.nonce);
  if (user >= 0) {
    ctx.slots.bindUser(slot, user);
    return XmlRpcValue("1");
  }
  if (ctx.slots.refuseLogon(slot)) ctx.state.log.writeLog(kLogLevel, kMsgSignOff + s.host);
  return XmlRpcValue("0");
}

}  // namespace

XmlRpcValue visuCommand(ServiceContext& ctx, int code, const std::string& request, std::uint32_t caller) {
  switch (code) {
    case 1001:
      return signOn(ctx, request);
    case 1002:
      return signOff(ctx, request);
    default:
      return logOn(ctx, request, caller);
  }
}

int visuInputCheck(ServiceContext& ctx, int slot, std::int32_t objectIndex, std::uint32_t caller) {
  VisuSlot s;
  if (!ctx.slots.snapshot(slot, s)) return -3;
  if (!hostIsCaller(s.host, caller)) return -3;
  int verdict = 0;
  ctx.access.with([&](interp::Interpreter& it) {
    const std::vector<std::string>& users = it.tables.settings.users;
    if (users.empty()) return;
    if (s.user < 0 || static_cast<std::size_t>(s.user) >= users.size()) {
      verdict = -3;
      return;
    }
    const ObjectRecord* o = it.tables.object(objectIndex);
    if (!o || !userMayInput(parseVisuUser(users[static_cast<std::size_t>(s.user)]), *o, it.tables))
      verdict = -3;
  });
  return verdict;
}

}  // namespace engine::services
