#pragma once
// The order of every sorted list a user sees: German collation, without
// regard to case ("apfel", "Öl", "Zeder").
#include <QCollator>
#include <QListWidgetItem>
#include <string>
#include <vector>

namespace platform::qt {

const QCollator& germanCollator();
// The stable German order of 8-bit texts as indexes.
std::vector<std::size_t> germanOrder(const std::vector<std::string>& texts);

// A row that a sorted QListWidget places in the German order.
class GermanListItem : public QListWidgetItem {
 public:
  using QListWidgetItem::QListWidgetItem;
  bool operator<(const QListWidgetItem& other) const override;
};

// Adds a row of text to a sorted list in the German order.
GermanListItem* addGermanItem(QListWidget* list, const QString& text);

}  // namespace platform::qt
