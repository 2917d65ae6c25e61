// "@VIEWS=": views with their list-view settings and rows.
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {

using keytext::toInt;

// Fills the view table from the lines of one views section. openViewSection takes the declared
// count, makes room for that many views and resets the current view; parseViewLine then takes the
// section's lines one at a time. A line without a leading "-" starts a view and makes it current
// in ctx.view, and the "-" lines after it fill that view. ctx.view points into the vector, so the
// section has to be opened before its lines are parsed.
void openViewSection(ReaderContext& ctx, std::int32_t n) {
  if (!ctx.allocate(n, "views")) return;
  ctx.tables.viewCount = n;
  ctx.tables.views.clear();
  // Never grows past the count, so the current view's address stays.
  ctx.tables.views.reserve(static_cast<std::size_t>(n));
  ctx.view = nullptr;
}

namespace {

void parseViewObjectRow(ReaderContext& ctx, ViewRecord& view, std::string_view text) {
  const auto fields = keytext::split(text, ';');
  ViewObjectEntry entry;
  entry.objectIndex = toInt(fields[0]);
  entry.valueCount = fields.size() > 1 ? toInt(fields[1]) : 0;
  // The sign is tested first because a negative count would become huge in the cast. The 2 stands
  // for the index and count fields: "0;3;1" has 3 fields but would need 5, so it is refused.
  if (entry.valueCount < 0 || static_cast<std::size_t>(entry.valueCount) + 2 > fields.size()) {
    ctx.fail("view row with a value count its fields do not hold");
    return;
  }
  entry.valueIndexes.reserve(static_cast<std::size_t>(entry.valueCount));
  for (std::int32_t k = 0; k < entry.valueCount; ++k) entry.valueIndexes.push_back(toInt(fields[k + 2]));
  // Rows beyond the declared count are not stored: a group row may name
  // more objects than the project counted.
  if (view.listObjects.size() < static_cast<std::size_t>(view.listObjectCount))
    view.listObjects.push_back(std::move(entry));
}

std::string_view behind(std::string_view line, std::string_view key) {
  return line.starts_with(key) ? line.substr(key.size()) : std::string_view{};
}

}  // namespace

void parseViewLine(ReaderContext& ctx, std::string_view line) {
  ProgramTables& t = ctx.tables;
  if (line.empty()) return;
  if (line[0] != '-') {
    if (t.views.size() >= static_cast<std::size_t>(t.viewCount)) {
      ctx.fail("more views than the view count " + std::to_string(t.viewCount));
      return;
    }
    t.views.emplace_back();
    t.views.back().name = line;
    ctx.view = &t.views.back();
    return;
  }
  ViewRecord* view = ctx.view;
  // Settings that come before the first view line have no view to go to and are skipped.
  if (!view) return;
  if (line.starts_with("-Vals")) {
    view->listValues = line.size() > 6 ? line.substr(6) : std::string_view{};
  } else if (line.starts_with("-ColsW")) {
    view->listColumnWidths = behind(line, "-ColsW=");
  } else if (line.starts_with("-Head")) {
    view->listHeadlines = behind(line, "-Head=");
  } else if (line.starts_with("-ObjCnt")) {
    const std::int32_t n = toInt(behind(line, "-ObjCnt="));
    if (!ctx.allocate(n, "view rows")) return;
    view->listObjectCount = n;
    view->listObjects.clear();
    view->listObjects.reserve(static_cast<std::size_t>(n));
  } else if (line.starts_with("-Obj")) {
    // This shorter prefix also matches "-ObjCnt" lines, so it has to be tested after them.
    parseViewObjectRow(ctx, *view, behind(line, "-Obj="));
  }
}

}  // namespace engine::program
