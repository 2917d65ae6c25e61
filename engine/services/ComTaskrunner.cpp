// "comtaskrunner" [code, request]: version, alive check, start, stop, end,
// state, view list, the visualisation slots, log-on, view contents and the
// switching times of the command channel.
#include <exception>

#include "engine/core/LogMessages.h"
#include "engine/core/NumberText.h"
#include "engine/services/EngineMethods.h"
#include "engine/services/SwitchingTimeCodes.h"
#include "engine/services/ViewContents.h"
#include "engine/services/VisuCommands.h"
#include "xmlrpc/XmlRpcServer.h"

namespace engine::services {

namespace {

constexpr char kStopped[] = "*E";
constexpr char kMsgCommandFailed[] = "Error receiving command \n";

// With 12 objects and the views "Hall" and "Attic" the text is "(12);[Hall];[Attic];". Views
// without a name are left out.
std::string viewList(const interp::Interpreter& it) {
  std::string out = "(" + std::to_string(it.state.counts.objects.load()) + ");";
  for (const ViewRecord& view : it.tables.views)
    if (!view.name.empty()) out += "[" + view.name + "];";
  return out;
}

}  // namespace

// Answers through the single element of a one-element array. Start, stop and end just set request
// flags, so "OK" means that the request was noted, not that it was carried out. An unknown code
// leaves the element unset.
void ComTaskrunner::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const int code = intParam(params, 0);
  RunControl& run = ctx_.state.run;
  result.invalidate();
  result.ensureArray(1);
  XmlRpcValue& out = result[0];
  try {
    switch (code) {
      case 10:
        out = kEngineVersion;
        break;
      case 99:
        out = 100;
        break;
      case 100:
        // A start is noted only while nothing runs, but the answer is "OK" in both cases.
        if (!run.executionRunning.load()) run.restartRequested.store(true);
        out = "OK";
        break;
      case 110:
        run.stopRequested.store(true);
        out = "OK";
        break;
      case 200:
        out = run.executionRunning.load() ? 1 : 2;
        break;
      case 300:
        run.endRequested.store(true);
        out = "OK";
        break;
      case 1000: {
        std::string list;
        // The running flag alone is not enough: the access itself can still fail, and then the
        // answer is the stopped mark as well.
        if (run.executionRunning.load() &&
            ctx_.access.with([&](interp::Interpreter& it) { list = viewList(it); }))
          out = XmlRpcValue(list);
        else
          out = kStopped;
        break;
      }
      case 1300: {
        const std::string request = textParam(params, 1);
        const std::size_t semi = request.find(';');
        // "3;abc" gives slot 3 and host "abc". Without a ";" the whole text is read as the slot
        // and the host is empty. A slot outside the table is passed on as -1, so it cannot index
        // the slots.
        const std::int64_t slot = leadingInteger(request.substr(0, semi));
        const std::string host = semi == std::string::npos ? std::string() : request.substr(semi + 1);
        out = ctx_.slots.check(slot >= 0 && slot < kVisuSlotCount ? static_cast<int>(slot) : -1, host);
        break;
      }
      case 1110:
      case 1111:
      case 1120:
      case 1121:
      case 1130:
      case 1131:
        out = switchingTimeCode(ctx_, code, textParam(params, 1));
        break;
      case 1001:
      case 1002:
      case 1003:
        if (!run.executionRunning.load()) {
          out = kStopped;
          break;
        }
        // Without a server object the caller's address is passed as 0.
        out = visuCommand(ctx_, code, textParam(params, 1), server_ ? server_->callerAddress() : 0);
        break;
      case 1010:
      case 1020: {
        std::string text;
        // A parameter that is not a text counts as an empty request. The two codes share this path
        // and differ just in the flag given to viewContents.
        const std::string request = isText(params, 1) ? textParam(params, 1) : std::string();
        if (run.executionRunning.load() && ctx_.access.with([&](interp::Interpreter& it) {
              text = viewContents(it, request, code == 1010);
            }))
          out = XmlRpcValue(text);
        else
          out = kStopped;
        break;
      }
      case 1030: {
        std::string text;
        const int view = intParam(params, 1);
        if (run.executionRunning.load() &&
            ctx_.access.with([&](interp::Interpreter& it) { text = listValues(it, view); }))
          out = XmlRpcValue(text);
        else
          out = kStopped;
        break;
      }
      default:
        break;
    }
  } catch (const std::exception&) {
    // The exception ends here and is logged with the request code; the caller gets whatever the
    // element held by then.
    ctx_.state.log.writeLog(1, kMsgCommandFailed, std::to_string(code));
  }
}

}  // namespace engine::services
