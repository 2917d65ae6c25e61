// "@MOD=" sections: one module record each.
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {

// Appends the record that parseModuleLine then fills through back(), so the key lines of a module
// must follow its own section line.
void openModuleSection(ReaderContext& ctx, std::string_view name) {
  auto& modules = ctx.tables.modules;
  if (modules.size() >= static_cast<std::size_t>(ctx.tables.init.moduleCount)) {
    ctx.fail("more module sections than the module count " + std::to_string(ctx.tables.init.moduleCount));
    return;
  }
  modules.emplace_back();
  modules.back().name = name;
}

void parseModuleLine(ReaderContext& ctx, std::string_view line) {
  // Keys are exactly four characters with their "=", so a shorter line cannot hold one.
  if (ctx.tables.modules.empty() || line.size() < 4) return;
  TModule& m = ctx.tables.modules.back();
  const std::string_view key = line.substr(0, 4);
  const std::string_view rest = line.substr(4);
  // Cuts the value to its limit before it is used; a number limited to 8 characters reads
  // "123456789" as 12345678.
  auto value = [&](std::size_t max) { return rest.substr(0, max); };
  if (key == "MSY=") {
    m.sysId = keytext::toInt(value(8));
  } else if (key == "MKN=") {
    m.kindName = value(32);
  } else if (key == "MOI=") {
    m.moduleId = keytext::toInt(value(8));
  } else if (key == "MDC=") {
    const std::int32_t n = keytext::toInt(value(8));
    if (n < 0) {
      ctx.fail("module " + m.name + " with a negative channel count");
      return;
    }
    if (!ctx.allocate(n, "module channels")) return;
    m.channelCount = n;
    // Channels start at -1 and "MOB=" fills them, so "MDC=" has to come first; with a channel
    // count of 0 the list is not read.
    m.channelObjects.assign(static_cast<std::size_t>(n), -1);
  } else if (key == "MOB=") {
    const std::string_view list = value(1023);
    for (std::int32_t j = 1; j <= m.channelCount; ++j) {
      const std::string_view f = keytext::field(list, static_cast<std::size_t>(j));
      if (f.empty()) {
        // The first empty field ends the list and shrinks the count to match: four channels with
        // "7;9;;5" leave two, 7 and 9.
        m.channelCount = j - 1;
        m.channelObjects.resize(static_cast<std::size_t>(m.channelCount));
        break;
      }
      m.channelObjects[static_cast<std::size_t>(j - 1)] = keytext::toInt(f);
    }
  } else if (key == "IPA=") {
    m.ipAddress = value(16);
  } else if (key == "IPP=") {
    m.ipPort = value(5);
  }
}

}  // namespace engine::program
