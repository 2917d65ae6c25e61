/*
 * Checks germanOrder, which returns indices into the given texts and not the texts themselves, on
 * a short list with a known result and on a long one against germanCollator. The last test checks
 * the rows of a sorting QListWidget filled through addGermanItem.
 */
#include "platform/qt/GermanOrder.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "platform/qt/testing/WidgetTesting.h"

namespace platform::qt {
namespace {

TEST(GermanOrder, CaseAndUmlautsDoNotSortByByte) {
  // Byte order would give "Zeder", "apfel", "\xD6l".
  const std::vector<std::string> texts = {"Zeder", "apfel", "\xD6l", "Apfel", "Ofen"};
  // Read as texts this is apfel, Apfel, Ofen, Öl, Zeder: lower case goes first on a tie, and Ö
  // sorts as O, so the second letters f and l decide.
  EXPECT_EQ(germanOrder(texts), (std::vector<std::size_t>{1, 3, 4, 2, 0}));
  EXPECT_TRUE(germanOrder({}).empty());
}

// A long list: the collator's order, kept for an equal list and made anew
// for a changed one.
TEST(GermanOrder, ALongListSortedAgainAndChanged) {
  harness::ensureApplication();
  std::vector<std::string> texts;
  // 7919 shares no factor with 200, so the numbers cover 0 to 199 without a repeat and out of
  // order: Öl_0, apfel_119, Ofen_38, Öl_157.
  for (int i = 0; i < 200; ++i)
    texts.push_back(std::string(i % 3 == 0   ? "\xD6l_"
                                : i % 3 == 1 ? "apfel_"
                                             : "Ofen_") +
                    std::to_string(i * 7919 % 200));
  const auto inCollatorOrder = [&](const std::vector<std::size_t>& order) {
    const QCollator& c = germanCollator();
    // Comparing neighbours is enough to prove the whole order; equal neighbours are allowed.
    for (std::size_t k = 1; k < order.size(); ++k)
      if (c.compare(QString::fromLatin1(texts[order[k - 1]]), QString::fromLatin1(texts[order[k]])) > 0)
        return false;
    return order.size() == texts.size();
  };
  const std::vector<std::size_t> first = germanOrder(texts);
  EXPECT_TRUE(inCollatorOrder(first));
  EXPECT_EQ(germanOrder(texts), first);
  texts[first[0]] = "Zeder";  // the first goes last
  const std::vector<std::size_t> changed = germanOrder(texts);
  EXPECT_TRUE(inCollatorOrder(changed));
  EXPECT_EQ(changed.back(), first[0]);
}

TEST(GermanOrder, ASortedListPlacesItsRowsSo) {
  harness::ensureApplication();
  QListWidget list;
  list.setSortingEnabled(true);
  for (const char* t : {"Zeder", "apfel", "\xC3\x96l", "Birke"}) addGermanItem(&list, QString::fromUtf8(t));
  QStringList rows;
  for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
  EXPECT_EQ(rows, (QStringList{"apfel", "Birke", QString::fromUtf8("\xC3\x96l"), "Zeder"}));
}

}  // namespace
}  // namespace platform::qt
