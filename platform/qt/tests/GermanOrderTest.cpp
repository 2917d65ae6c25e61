#include "platform/qt/GermanOrder.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "platform/qt/testing/WidgetTesting.h"

namespace platform::qt {
namespace {

TEST(GermanOrder, CaseAndUmlautsDoNotSortByByte) {
  // Byte order would give "Zeder", "apfel", "\xD6l".
  const std::vector<std::string> texts = {"Zeder", "apfel", "\xD6l", "Apfel", "Ofen"};
  EXPECT_EQ(germanOrder(texts), (std::vector<std::size_t>{1, 3, 4, 2, 0}));
  EXPECT_TRUE(germanOrder({}).empty());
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
