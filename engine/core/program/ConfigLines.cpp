// "@CONFIG": addresses, folders, holidays, climate, alarm and user settings.
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"
#include "platform/Cp1252.h"

namespace engine::program {
namespace {

using keytext::keyValue;
using keytext::toDouble;
using keytext::toInt;

// Sorts one configuration line by its key and puts the value into the engine configuration or the
// program settings. The keys are tried from top to bottom and the first match ends the work; a
// line that matches nothing is passed over without a message. Most lines stand alone, but the user
// lines rely on the count that USRCNT= has set before them.
constexpr std::size_t kFolderMax = 254;

// Shorter text is kept whole. The result is a copy, so it does not depend on the line it was cut
// from.
std::string cut(std::string_view text, std::size_t max) {
  return std::string(text.substr(0, max));
}

// Profiles are separated by ';' and their two numbers by '/'. Commas become points first, so
// "21,5/18;20/17" gives {21.5, 18} and {20, 17}. The size of the table sets the number of rounds,
// and further profiles in the text are ignored.
void parseHeatProfiles(EngineConfig& config, std::string_view value) {
  std::string text(value);
  for (char& c : text)
    if (c == ',') c = '.';
  for (std::size_t k = 1; k <= config.heatingProfiles.size(); ++k) {
    // f points into the local copy, which therefore has to live until the loop ends.
    const std::string_view f = keytext::field(text, k, ';');
    config.heatingProfiles[k - 1] = {toDouble(keytext::field(f, 1, '/')),
                                     toDouble(keytext::field(f, 2, '/'))};
  }
}

}  // namespace

void parseConfigLine(ReaderContext& ctx, std::string_view line) {
  EngineConfig& c = ctx.config;
  ProgramSettings& s = ctx.tables.settings;
  if (auto v = keyValue(line, "HDWIP=", ']')) {
    c.centralAddress = cut(keytext::field(*v, 1), kHostAddressMax);
    c.ownAddress = cut(keytext::field(*v, 2), kHostAddressMax);
    c.ownPort = toInt(keytext::field(*v, 3));
    return;
  }
  if (auto v = keyValue(line, "HIC=", ']')) return parseInterfaceCount(ctx, *v);
  if (auto v = keyValue(line, "HIF=", ']')) return parseInterfaceLine(ctx, *v);
  if (auto v = keyValue(line, "GROUPS=", ']')) {
    c.groups = *v;
    return;
  }
  if (auto v = keyValue(line, "CCMAXT=", ']')) {
    c.coolingMaximum = toDouble(*v);
    return;
  }
  if (auto v = keyValue(line, "CCMINT=", ']')) {
    c.coolingMinimum = toDouble(*v);
    return;
  }
  if (auto v = keyValue(line, "CCMANTD=", ']')) {
    // Minutes become seconds, 90 giving 5400. Multiplying unsigned lets a huge number wrap around
    // instead of being a signed overflow.
    c.manualModeSeconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(toInt(*v)) * 60u);
    return;
  }
  if (auto v = keyValue(line, "HEATPR=", ']')) return parseHeatProfiles(c, *v);
  if (auto v = keyValue(line, "VER=", ']')) {
    c.versionText = *v;
    return;
  }
  if (auto v = keyValue(line, "SMSCode=", ']')) {
    s.smsCode = *v;
    return;
  }
  if (auto v = keyValue(line, "APPUP1=", ']')) {
    s.appUpdateText = *v;
    return;
  }
  if (auto v = keyValue(line, "SQLHIST=", ']')) {
    // Only the exact text "1" switches this on; any other value switches it off.
    c.sqlHistoryOn = *v == "1";
    return;
  }
  if (auto v = keyValue(line, "SQLADDR=", ']')) {
    c.historyServerAddress = cut(*v, kHostAddressMax);
    return;
  }
  if (auto v = keyValue(line, "PFHIST=", ']')) {
    c.historyFolder = cut(*v, kFolderMax);
    return;
  }
  if (auto v = keyValue(line, "PFWRITE=", ']')) {
    c.writeFolder = cut(*v, kFolderMax);
    return;
  }
  if (auto v = keyValue(line, "PUBHOLIS=", ']')) {
    c.publicHolidays = *v;
    return;
  }
  if (auto v = keyValue(line, "FREEDAYS=", ']')) {
    c.freeDays = *v;
    return;
  }
  if (auto v = keyValue(line, "ALARMMAILADDR=", ']')) {
    c.alarmMailAddress = *v;
    return;
  }
  if (auto v = keyValue(line, "ALARMOBJ=", ']')) {
    c.alarmObjectName = platform::upperGerman(*v);
    return;
  }
  // This key and the next end at ';' and not at ']'.
  if (auto v = keyValue(line, "NOHDWREQ=", ';')) {
    c.noHardwareRequest = toInt(*v);
    return;
  }
  if (auto v = keyValue(line, "LIMSTART=", ';')) {
    c.limitStart = toInt(*v);
    return;
  }
  if (auto v = keyValue(line, "SAVEVAL=", ']')) {
    c.saveValuesOn = *v == "1";
    return;
  }
  if (auto v = keyValue(line, "USRCNT=", ']')) {
    const std::int32_t n = toInt(*v);
    // A negative count leaves an earlier user list as it was, while 0 empties it.
    if (n < 0) return;  // no users
    // The amount is requested before anything is changed, so a refusal also keeps the earlier list
    // and count.
    if (!ctx.allocate(n, "users")) return;
    s.userCount = n;
    s.users.clear();
    s.users.reserve(static_cast<std::size_t>(n));
    return;
  }
  if (auto v = keyValue(line, "User=", ']')) {
    // Users beyond the announced count are dropped: after USRCNT=2 a third line has no effect.
    if (s.users.size() < static_cast<std::size_t>(s.userCount)) s.users.emplace_back(*v);
    return;
  }
  // The line is kept whole, key included, and not taken apart here.
  if (line.starts_with("RPC")) {
    s.serverSettings.emplace_back(line);
    return;
  }
  if (line == "NOHOMEMATIC") s.noHomeMatic = true;
}

}  // namespace engine::program
