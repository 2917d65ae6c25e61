// "HIC=" and "HIF=" lines of "@CONFIG": the interface table.
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {

using keytext::toInt;

// Sizes the table that parseInterfaceLine fills, so this line has to come before the interface
// lines. A negative count leaves the present table as it is; a valid one drops the records read so
// far.
void parseInterfaceCount(ReaderContext& ctx, std::string_view value) {
  const std::int32_t n = toInt(value);
  if (n < 0) return;
  if (!ctx.allocate(n, "interfaces")) return;
  ctx.tables.settings.interfaceCount = n;
  ctx.tables.interfaces.clear();
  ctx.tables.interfaces.resize(static_cast<std::size_t>(n));
}

void parseInterfaceLine(ReaderContext& ctx, std::string_view value) {
  ProgramTables& t = ctx.tables;
  const std::int32_t index = toInt(keytext::field(value, 1));
  // Without a preceding count the table is empty and every index is out of range, so the line is
  // skipped without an error.
  if (index < 0 || index >= static_cast<std::int32_t>(t.interfaces.size())) return;
  auto rec = std::make_unique<InterfaceRecord>();
  rec->name = keytext::field(value, 2);
  rec->ifType = toInt(keytext::field(value, 3));
  // The new record is counted before the one it replaces is uncounted below; replacing type 10 by
  // type 20 leaves the total unchanged.
  if (rec->ifType < 50) ++t.settings.centralCount;
  const std::string_view host = keytext::field(value, 4);
  rec->hostAddress = std::string(host.substr(0, kHostAddressMax));
  if (rec->ifType == 2000 && host.size() > 7) t.settings.fhzAddress = rec->hostAddress;
  rec->port = toInt(keytext::field(value, 5));
  rec->sysId = toInt(keytext::field(value, 6));
  const std::string_view device = keytext::field(value, 7);
  if (!device.empty()) rec->deviceText = std::string(device);
  // A second line for the same index replaces the first.
  if (t.interfaces[index] && t.interfaces[index]->ifType < 50) --t.settings.centralCount;
  t.interfaces[index] = std::move(rec);
}

}  // namespace engine::program
