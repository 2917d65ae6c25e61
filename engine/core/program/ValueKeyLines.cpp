// "@VALKEYS=": datapoint keys with their value types.
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {

void openValueKeySection(ReaderContext& ctx, std::int32_t n) {
  // Reserves the count before storing it, so a refused count leaves the table untouched.
  if (!ctx.allocate(n, "value keys")) return;
  ctx.tables.valueKeyCount = n;
  ctx.tables.valueKeys.clear();
}

void parseValueKeyLine(ReaderContext& ctx, std::string_view line) {
  ProgramTables& t = ctx.tables;
  // Fewer lines than declared are accepted; one more ends the read.
  if (t.valueKeys.size() >= static_cast<std::size_t>(t.valueKeyCount)) {
    ctx.fail("more value-key lines than the value-key count " + std::to_string(t.valueKeyCount));
    return;
  }
  ValueKeyRecord rec;
  const std::string_view f1 = keytext::field(line, 1);
  // An empty first field gives a zero letter, which avoids reading past its end.
  rec.typeLetter = f1.empty() ? '\0' : f1[0];
  rec.key = keytext::field(line, 2);
  rec.alias = keytext::field(line, 3);
  t.valueKeys.push_back(std::move(rec));
}

}  // namespace engine::program
