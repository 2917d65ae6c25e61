// "appreq" [client id, request code, text]: sign-on and sign-off of app
// clients, the app data, the values and their changes, value setting and
// macro starts.
#include "engine/services/AppRequest.h"

#include "engine/core/LogMessages.h"
#include "engine/core/interp/ValueChange.h"
#include "engine/services/AppData.h"
#include "engine/services/EngineMethods.h"
#include "engine/services/SetVariables.h"
#include "format/ScrambleRule.h"
#include "format/TextCodes.h"

namespace engine::services {

namespace {

const std::string kUnknownId = "*ERROR ID";

// The engine's version number: its version text up to the first "-",
// without blanks around it.
std::string versionNumber() {
  std::string v(kEngineVersion);
  v = v.substr(0, v.find('-'));
  const std::size_t a = v.find_first_not_of(' ');
  const std::size_t b = v.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : v.substr(a, b - a + 1);
}

std::string signOn(interp::Interpreter& it, const std::string& text) {
  const std::string& token = it.tables.settings.appUpdateText;
  if (token.size() > 1) {
    const std::optional<std::string> decoded = decodeKeyedLine(text);
    if (!decoded || *decoded != token) return "-1";
  }
  const std::optional<std::int32_t> id = it.state.apps.signOn(it.localNow());
  return id ? std::to_string(*id) : "-2";
}

// The macro of the object named by the text before its first "=".
int startMacroByName(interp::Interpreter& it, const std::string& text) {
  const std::int32_t index = it.tables.findObject(text.substr(0, text.find('=')));
  if (index < 0) return -1;
  interp::queueMacro(it, index, 1);
  return 1;
}

}  // namespace

std::optional<std::string> decodeKeyedLine(const std::string& text) {
  std::string line = format::DecodeEscapes(text);
  if (line.size() < 4) return std::nullopt;
  const auto keyChar = static_cast<unsigned char>(line[line.size() - 2]);
  line.resize(line.size() - 4);
  return format::DescrambleLine(line, static_cast<unsigned char>(keyChar - format::kKeyOffset));
}

std::string appRequest(interp::Interpreter& it, std::int32_t id, int code, const std::string& text) {
  AppClients& apps = it.state.apps;
  if (code >= kAppSignOff && !apps.check(id, it.localNow(), code >= kAppVersion)) return kUnknownId;
  switch (code) {
    case kAppSignOn:
      return signOn(it, text);
    case kAppSignOff:
      apps.signOff(id);
      return "0";
    case kAppVersion:
      return it.state.config.versionText + it.tables.versionLine + ";" + versionNumber();
    case kAppDataMode1:
      return buildAppDataList(it, 1);
    case kAppGroups:
      return it.state.config.groups;
    case kAppDataMode3:
      return buildAppDataList(it, 3);
    case kAppDataMode7:
      return buildAppDataList(it, 7);
    case kAppValues: {
      std::string values = buildAppValueList(it);
      apps.clearPending(id);
      return values;
    }
    case kAppChanges:
      return apps.takePending(id);
    case kAppSetValues:
      return setVariablesByName(it, text) < 1 ? "*ERROR 1" : "1";
    case kAppStartMacro:
      return startMacroByName(it, text) < 1 ? "*ERROR 2" : "1";
    default:
      return "0";
  }
}

// Without a running execution no client can sign on or be known.
void xmlAppReq::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const int id = intParam(params, 0);
  const int code = intParam(params, 1);
  const std::string text = textParam(params, 2);
  std::string out = code == kAppSignOn ? "-2" : code >= kAppSignOff ? kUnknownId : "0";
  ctx_.access.with([&](interp::Interpreter& it) { out = appRequest(it, id, code, text); });
  answer(result, out);
}

}  // namespace engine::services
