// Value files and the saved-values file as the engine reads them: the input
// is both, applied to a small house; each written line expands its
// placeholders.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/interp/Interpreter.h"
#include "engine/core/interp/RunLoop.h"
#include "engine/core/interp/SavedValues.h"
#include "format/ByteCode.h"

namespace {

using namespace engine;

// The static initialiser runs once per process, so each input reuses one directory and overwrites
// its files. mkdtemp fills in the X's inside pattern and returns a pointer into it, which is
// copied before pattern goes away. When it fails, /tmp itself is used. The closing slash is needed
// because file names are appended directly.
std::string folder() {
  static const std::string path = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orv-valuefuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return std::string(made ? made : "/tmp") + "/";
  }();
  return path;
}

// An index is the table's size before the push, so it equals the entry's position. The raw
// pointers between object and variable survive the moves, since only the unique_ptrs move and not
// the records. An object LAMPE gets the value variable "LAMPE.LAMPE".
void add(ProgramTables& tables, const std::string& name, ValueRecord value, bool object) {
  std::unique_ptr<ObjectRecord> o;
  auto var = std::make_unique<VariableRecord>();
  var->name = object ? name + "." + name : name;
  var->value = std::move(value);
  if (object) {
    o = std::make_unique<ObjectRecord>();
    o->index = static_cast<std::int32_t>(tables.objects.size());
    o->name = name;
    o->kind = 'U';
    o->valueVar = var.get();
    o->valueVarIndex = static_cast<std::int32_t>(tables.variables.size());
    var->owner = o.get();
    var->ownerIndex = o->index;
    tables.objects.push_back(std::move(o));
  }
  tables.variables.push_back(std::move(var));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string dir = folder();
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const char* file : {"werte.txt", "Haus.###"}) {
    std::FILE* f = std::fopen((dir + file).c_str(), "wb");
    if (!f) return 0;
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
  EngineState state;
  state.log.setLogFileNames(dir, dir);
  state.programFileName = dir + "Haus.KEX";
  ProgramTables tables;
  add(tables, "LAMPE", ValueRecord::integer(0), true);
  add(tables, "AUSSEN", ValueRecord::realValue(1.5), true);
  add(tables, "NOTIZ", ValueRecord::textValue(""), true);
  add(tables, "LAMPE.ZEIT", ValueRecord::time(0), false);
  // #F, #L and M must stay the last three variables in this order: the code below finds #F at size
  // - 3 and #L at size - 2, here 4 and 5 of 7.
  add(tables, "#F", ValueRecord::textValue("werte.txt"), false);
  add(tables, "#L", ValueRecord::textValue(input.substr(0, 200)), false);
  add(tables, "M", ValueRecord::integer(0), true);
  ObjectRecord& macro = *tables.objects.back();
  // $READVALFILE(#F), then $WRITEFILE(#F*, #L, 1)
  const auto file = tables.variables.size() - 3, line = tables.variables.size() - 2;
  std::vector<std::uint8_t> code = {0xB1, 0x77, 0x28, 0x01, 0x08};
  format::bc::appendInt32(code, static_cast<std::int32_t>(file));
  code.insert(code.end(), {0x29, 0xB1, 0x71, 0x28, 0x01, 0x08});
  format::bc::appendInt32(code, static_cast<std::int32_t>(line));
  code.insert(code.end(), {0x2C, 0x01, 0x08});
  format::bc::appendInt32(code, static_cast<std::int32_t>(line));
  code.insert(code.end(), {0x2C, 0x01, 0x01, 0x01, 0x29, 0xFF});
  // The length is taken before the zero byte is appended, so that byte lies behind the counted
  // code.
  macro.codeLength = static_cast<std::int32_t>(code.size());
  code.push_back(0);
  macro.code = code;
  // The counts are read from the finished tables, so they have to follow the last add.
  state.counts.objects.store(static_cast<std::int32_t>(tables.objects.size()));
  state.counts.variables.store(static_cast<std::int32_t>(tables.variables.size()));
  state.initRunLists();
  interp::Interpreter it(state, tables);
  // Saved values go in first, so the macro's $READVALFILE works on a house that already holds
  // them.
  interp::loadSavedValues(it);
  interp::runObject(it, macro);
  return 0;
}
