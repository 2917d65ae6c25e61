// "@TYPES=": object types with their list texts.
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {

void openTypeSection(ReaderContext& ctx, std::int32_t n) {
  if (!ctx.allocate(n, "types")) return;
  ctx.tables.typeCount = n;
  ctx.tables.types.clear();
}

void parseTypeLine(ReaderContext& ctx, std::string_view line) {
  ProgramTables& t = ctx.tables;
  // The declared count is an upper limit; fewer lines pass.
  if (t.types.size() >= static_cast<std::size_t>(t.typeCount)) {
    ctx.fail("more type lines than the type count " + std::to_string(t.typeCount));
    return;
  }
  TypeRecord rec;
  const std::size_t semi = line.find(';');
  rec.name = line.substr(0, semi);
  // The text always begins and ends with a semicolon: "A;off;on" gives name "A" and text
  // ";off;on;", while "A" and "A;" both give ";".
  if (semi == std::string_view::npos || semi + 1 == line.size()) {
    rec.text = ";";
  } else {
    rec.text = line.substr(semi);
    rec.text += ';';
  }
  t.types.push_back(std::move(rec));
}

}  // namespace engine::program
