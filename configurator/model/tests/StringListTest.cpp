#include "configurator/model/StringList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace model {
namespace {

struct Item {};

// The first entry whose text matches without regard to case, by a plain scan.
int scanFor(const StringList<Item>& list, const std::string& text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (sameTextNoCase(list[i].text, text)) return static_cast<int>(i);
  return -1;
}

// Random adds, renames, removals and clears over a few names in several
// letter cases (duplicates included): every look-up through the index
// finds what a scan of the entries finds.
TEST(StringList, IndexFindsWhatAScanFinds) {
  const std::vector<std::string> names = {"Licht",
                                          "LICHT",
                                          "licht",
                                          "\xC4rger",
                                          "\xE4rger",
                                          "Uhr",
                                          "Flur",
                                          "flur",
                                          "Bad",
                                          "",
                                          "Stra\xDF"
                                          "e"};
  std::mt19937 rng(7);
  auto pick = [&] { return names[rng() % names.size()]; };
  StringList<Item> list;
  for (int step = 0; step < 5000; ++step) {
    const unsigned op = rng() % 10;
    if (op < 5 || list.empty()) {
      list.addRef(pick());
    } else if (op < 8) {
      list.setText(rng() % list.size(), pick());
    } else if (op < 9) {
      list.removeAt(rng() % list.size());
    } else if (rng() % 20 == 0) {
      list.clear();
    }
    for (const std::string& n : names)
      ASSERT_EQ(list.indexOf(n), scanFor(list, n)) << "step " << step << " " << n;
  }
}

TEST(StringList, RenamedEntryIsFoundByItsNewNameOnly) {
  StringList<Item> list;
  Item a, b;
  list.addRef(
      "K\xFC"
      "che",
      &a);
  list.addRef("Bad", &b);
  list.setText(0, "Essen");
  EXPECT_EQ(list.find("k\xDC"
                      "CHE"),
            nullptr);
  EXPECT_EQ(list.find("ESSEN"), &a);
  EXPECT_EQ(list[0].text, "Essen");
  list.removeAt(0);
  EXPECT_EQ(list.indexOf("bad"), 0);
  EXPECT_EQ(list.find("Essen"), nullptr);
}

}  // namespace
}  // namespace model
