#include "engine/services/VisuCommands.h"

#include "engine/core/NumberText.h"
#include "engine/services/ClientProbe.h"
#include "engine/services/VisuUsers.h"
#include "format/FieldText.h"

namespace engine::services {

namespace {

constexpr char kMsgSignOff[] = "Signoff Visu ";
constexpr int kLogLevel = 3;
// How long a client may take to accept the connection that tells whether
// it can still be reached.
constexpr std::chrono::milliseconds kProbeBound{500};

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

// Probes every signed-on client, at most once a second; those that take
// no connection become remembered, as after a failed push. True when one did.
bool freeUnreachable(ServiceContext& ctx) {
  if (!ctx.slots.takeProbeTurn(ctx.state.clock.localNow())) return false;
  const std::vector<PushTarget> targets = ctx.slots.activeTargets();
  const std::vector<bool> reached = clientsReachable(targets, kProbeBound);
  bool freed = false;
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (!reached[i]) freed = ctx.slots.markFailed(targets[i], ctx.state.clock.localNow()) || freed;
  return freed;
}

XmlRpcValue signOn(ServiceContext& ctx, const std::string& request, std::uint32_t caller) {
  const std::string host = field(request, 1);
  bool ok = true;
  const std::string portText = field(request, 2);
  const std::int32_t port = leadingInt32Checked(portText, ok);
  // A host too long for the slot, or no usable callback port: no slot.
  if (host.size() > kVisuHostMax || host.empty() || !ok || port < 1 || port > 65535) return XmlRpcValue("");
  // A caller off this machine signs on only its own address: the pushes
  // would go to the host named, and only that host could sign it off.
  if (caller != 0 && (caller >> 24) != 127 && !hostIsCaller(host, caller)) {
    ctx.serverLog.signOnRefused(caller, host);
    return XmlRpcValue("");
  }
  const std::string type = field(request, 3);
  const std::vector<std::string> users = programUsers(ctx);
  const char letter = type.empty() ? 'V' : type[0];
  VisuSlots::SignOn s = ctx.slots.signOn(host, port, letter, !users.empty());
  // Every slot taken: the clients that cannot be reached make room.
  if (s.slot < 0 && freeUnreachable(ctx)) s = ctx.slots.signOn(host, port, letter, !users.empty());
  if (s.slot < 0) return XmlRpcValue("-1");
  ctx.serverLog.signOn(host, s.slot);
  return XmlRpcValue(std::to_string(s.slot) + ";" + ctx.state.config.versionText +
                     signOnUserList(users, s.nonce));
}

// Only the slot's own host ends it.
XmlRpcValue signOff(ServiceContext& ctx, const std::string& request, std::uint32_t caller) {
  std::string host;
  const auto fromCaller = [caller](const std::string& slotHost) { return hostIsCaller(slotHost, caller); };
  if (!ctx.slots.signOff(slotNumber(request), fromCaller, host)) return XmlRpcValue("0");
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
      return signOn(ctx, request, caller);
    case 1002:
      return signOff(ctx, request, caller);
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
