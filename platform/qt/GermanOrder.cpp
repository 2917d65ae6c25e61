#include "platform/qt/GermanOrder.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <mutex>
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

namespace {

std::vector<std::size_t> sortedOrder(const std::vector<std::string>& texts) {
  // Each text's sort key once; the sort then compares the keys (the same
  // order as the collator's compare).
  const QCollator& c = germanCollator();
  std::vector<QCollatorSortKey> keys;
  keys.reserve(texts.size());
  for (const std::string& t : texts) keys.push_back(c.sortKey(fromCp1252(t)));
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
}

// The last few long lists sorted (the windows sort the same names of a
// project again and again): a list equal to one of them takes its order.
struct SortedList {
  std::vector<std::string> texts;
  std::vector<std::size_t> order;
};
constexpr std::size_t kKeptLists = 4, kKeptFrom = 64;

}  // namespace

std::vector<std::size_t> germanOrder(const std::vector<std::string>& texts) {
  if (texts.size() < kKeptFrom) return sortedOrder(texts);
  static std::mutex mutex;
  static std::array<SortedList, kKeptLists> kept;
  static std::size_t next = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    for (const SortedList& k : kept)
      if (k.texts == texts) return k.order;
  }
  std::vector<std::size_t> order = sortedOrder(texts);
  const std::lock_guard<std::mutex> lock(mutex);
  kept[next] = {texts, order};
  next = (next + 1) % kKeptLists;
  return order;
}

bool GermanListItem::operator<(const QListWidgetItem& other) const {
  return germanCollator().compare(text(), other.text()) < 0;
}

GermanListItem* addGermanItem(QListWidget* list, const QString& text) {
  return new GermanListItem(text, list);
}

}  // namespace platform::qt
