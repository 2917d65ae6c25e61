#pragma once
// Column widths of the time grids: the design widths, widened to the
// texts a column's editor offers and to the texts the column holds.
#include <QStringList>
#include <utility>
#include <vector>

class QTableWidget;

namespace logic {

// widths, each column of choices at least as wide as its longest choice.
std::vector<int> WidthsForChoices(const QTableWidget* grid, std::vector<int> widths,
                                  const std::vector<std::pair<int, QStringList>>& choices);
// Each column as wide as its header and its longest text, at least its
// width; measured by the font's advance over the distinct texts (the
// view's own measure walks every item through the style and costs more
// than the filling). The grid's minimum width follows.
void FitToTexts(QTableWidget* grid, const std::vector<int>& widths);

}  // namespace logic
