/*
 * Computes column widths from font metrics. WidthsForChoices widens the given widths to the
 * editor's choices and returns them, touching nothing in the grid; FitToTexts takes such widths as
 * lower bounds and applies the result.
 */
#include "configurator/logic/GridWidths.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

namespace logic {

namespace {

// Room around a text: with a focus margin of 3 pixels this gives 2 * 3 + 8 = 14.
int margin(const QTableWidget* grid) {
  return 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 8;
}

}  // namespace

std::vector<int> WidthsForChoices(const QTableWidget* grid, std::vector<int> widths,
                                  const std::vector<std::pair<int, QStringList>>& choices) {
  const QFontMetrics metrics(grid->font());
  // A drop-down shows its arrow beside the text.
  const int extra = margin(grid) + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
  for (const auto& [column, texts] : choices)
    for (const QString& t : texts) {
      // Each column named in choices must have an entry in widths; the index is not checked.
      int& w = widths[static_cast<std::size_t>(column)];
      w = std::max(w, metrics.horizontalAdvance(t) + extra);
    }
  return widths;
}

void FitToTexts(QTableWidget* grid, const std::vector<int>& widths) {
  const QFontMetrics metrics(grid->font());
  const int m = margin(grid);
  int total = 0;
  for (int c = 0; c < grid->columnCount(); ++c) {
    // Columns beyond the end of widths count as 0, so their header and texts alone decide.
    const int design = c < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(c)] : 0;
    int w = std::max(design, grid->horizontalHeader()->sectionSizeHint(c));
    QSet<QString> texts;  // most columns repeat a few texts
    for (int r = 0; r < grid->rowCount(); ++r)
      if (const QTableWidgetItem* item = grid->item(r, c)) texts.insert(item->text());
    // With a width of 60, a header of 50, a text advance of 70 and a margin of 14, the column
    // becomes 84.
    for (const QString& t : texts) w = std::max(w, metrics.horizontalAdvance(t) + m);
    grid->setColumnWidth(c, w);
    total += w;
  }
  // The grid as wide as its columns, a vertical scroll bar beside them.
  grid->setMinimumWidth(total + 2 * grid->frameWidth() +
                        grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) + 2);
}

}  // namespace logic
