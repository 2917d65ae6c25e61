// Feeds arbitrary bytes to the program-file reader: it must refuse or read
// them without a fault, and a read file must keep its numbering.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/program/ProgramReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const engine::ProgramLoad load = engine::readProgramText(bytes, engine::EngineConfig{}, 0);
  if (!load.ok()) return 0;
  const engine::ProgramTables& t = *load.tables;
  for (const auto& o : t.objects) {
    if (!o || !o->name) std::abort();
    if (o->valueVar && !t.variable(o->valueVarIndex)) std::abort();
    if (o->device && o->device->owner != o.get()) std::abort();
  }
  for (const auto& v : t.variables)
    if (!v || (v->ownerIndex != -1 && !t.object(v->ownerIndex))) std::abort();
  for (const engine::DeviceRecord* d : t.devices)
    if (!d) std::abort();
  return 0;
}
