#include "platform/qt/GridEditors.h"

#include <gtest/gtest.h>

#include "platform/qt/testing/WidgetTesting.h"

namespace platform::qt {
namespace {

// Rows of "key|value" texts; "" is an empty row.
std::unique_ptr<QTableWidget> gridOf(const QStringList& rows) {
  auto g = std::make_unique<QTableWidget>(static_cast<int>(rows.size()), 2);
  for (int r = 0; r < rows.size(); ++r) {
    const QStringList cells = rows[r].split('|');
    for (int c = 0; c < cells.size(); ++c) setCellText(g.get(), r, c, cells[c]);
  }
  return g;
}

QStringList rowsOf(const QTableWidget& g) {
  QStringList out;
  for (int r = 0; r < g.rowCount(); ++r) out << cellText(&g, r, 0) + "|" + cellText(&g, r, 1);
  return out;
}

TEST(GridRows, OneEmptyRowStaysAtTheEnd) {
  harness::ensureApplication();
  struct {
    QStringList before, after;
  } cases[] = {
      {{"a|1"}, {"a|1", "|"}},             // a key in the last row appends one
      {{"a|1", "|"}, {"a|1", "|"}},        // already one empty row
      {{"a|1", "|2", "|"}, {"a|1", "|"}},  // a cleared name: the surplus row goes, its value too
      {{}, {"|"}},                         // an empty grid gets its row
  };
  for (const auto& c : cases) {
    auto g = gridOf(c.before);
    keepOneEmptyRow(g.get(), 0);
    EXPECT_EQ(rowsOf(*g), c.after) << c.before.join(";").toStdString();
  }
}

TEST(GridRows, RowsWithoutAKeyAreDropped) {
  harness::ensureApplication();
  auto g = gridOf({" a |1", "|2", "  |3", "b|"});
  const auto rows = keyedRows(g.get(), 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<QString>{"a", "1"}));
  EXPECT_EQ(rows[1], (std::vector<QString>{"b", ""}));
}

}  // namespace
}  // namespace platform::qt
