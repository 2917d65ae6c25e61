#include "platform/qt/GermanOrder.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

#include "platform/qt/QtText.h"

namespace platform::qt {

const QCollator& germanCollator() {
  static const QCollator collator = [] {
    QCollator c{QLocale(QLocale::German, QLocale::Germany)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

std::vector<std::size_t> germanOrder(const std::vector<std::string>& texts) {
  std::vector<QString> keys;
  keys.reserve(texts.size());
  for (const std::string& t : texts) keys.push_back(fromCp1252(t));
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  const QCollator& c = germanCollator();
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return c.compare(keys[a], keys[b]) < 0; });
  return order;
}

bool GermanListItem::operator<(const QListWidgetItem& other) const {
  return germanCollator().compare(text(), other.text()) < 0;
}

GermanListItem* addGermanItem(QListWidget* list, const QString& text) {
  return new GermanListItem(text, list);
}

}  // namespace platform::qt
