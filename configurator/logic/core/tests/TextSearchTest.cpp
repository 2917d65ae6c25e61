/*
 * Checks searching and replacing on plain text with offsets, without an edit control. Finding
 * returns a position for a start offset and two options, whole word and case. Replacing changes
 * the text and the selection together, and the caller passes the offset for the next step from
 * call to call.
 */
#include "configurator/logic/core/TextSearch.h"

#include <gtest/gtest.h>

namespace logic {
namespace {

TEST(TextSearch, OptionsAreIndependentAndTheStartCounts) {
  const std::string text = "Licht einschalten\nLichter aus\nlicht_2 an\nLICHT.Wert";
  struct Case {
    SearchOptions options;
    std::size_t start;
    std::optional<std::size_t> pos;
  };
  // The lines of the text start at 0, 18, 30 and 41. A start of 42 lies behind the last match, and
  // the search does not wrap round.
  const Case cases[] = {
      {{false, false}, 0, 0u},   // a match at the very start
      {{false, false}, 1, 18u},  // inside "Lichter"
      {{true, false}, 1, 41u},   // whole word: not "Lichter", not "licht_2", but "LICHT" before "."
      {{false, true}, 1, 18u},   // case: "Lichter"
      {{true, true}, 1, std::nullopt}, {{false, false}, 42, std::nullopt},
  };
  for (const Case& c : cases) {
    auto m = FindText(text, "Licht", c.start, c.options);
    ASSERT_EQ(m.has_value(), c.pos.has_value()) << c.start;
    if (m) EXPECT_EQ(m->pos, *c.pos) << c.start;
  }
  EXPECT_FALSE(FindText(text, "", 0, {}));
  EXPECT_FALSE(FindText(text, "Licht", text.size() + 1, {}));
  // Beyond the old control's 65535 characters.
  std::string longText(70000, 'x');
  longText += " Licht";
  EXPECT_EQ(FindText(longText, "Licht", 0, {true, true})->pos, 70001u);
}

// The search must go on behind the inserted word; otherwise "Lichter" would match again inside its
// own replacement and never end.
TEST(TextSearch, ReplacingByALongerWordContainingItEnds) {
  EditText e{"Licht an; Licht aus; Lichter", 0, 0};
  EXPECT_EQ(ReplaceAll(e, "Licht", "Lichter", {}), 3u);
  EXPECT_EQ(e.text, "Lichter an; Lichter aus; Lichterer");
  EditText w{"Licht an; Licht aus; Lichter", 0, 0};
  EXPECT_EQ(ReplaceAll(w, "Licht", "Lichter", {true, false}), 2u);
  EXPECT_EQ(w.text, "Lichter an; Lichter aus; Lichter");
}

TEST(TextSearch, ReplaceStepsTakeTheSelectionWhenItIsTheFindText) {
  EditText e{"Licht an; Licht aus", 0, 5};  // the first match selected by a find
  std::size_t next = 0;
  ASSERT_TRUE(ReplaceOnce(e, "Licht", "Lampe", {}, next));
  EXPECT_EQ(e.text, "Lampe an; Licht aus");
  EXPECT_EQ(e.selStart, 0u);
  EXPECT_EQ(e.selLength, 5u);
  EXPECT_EQ(next, 5u);
  // The selection now holds "Lampe", not the find text, so this step searches on and replaces the
  // match at 10.
  ASSERT_TRUE(ReplaceOnce(e, "Licht", "Lampe", {}, next));  // from the selection's end
  EXPECT_EQ(e.text, "Lampe an; Lampe aus");
  EXPECT_FALSE(ReplaceOnce(e, "Licht", "Lampe", {}, next));
  EditText start{"Licht", 0, 0};
  // Without a selection the search starts at next, so it has to be set back to 0 here.
  next = 0;
  EXPECT_TRUE(ReplaceOnce(start, "Licht", "X", {}, next));
  EXPECT_EQ(start.text, "X");
}

}  // namespace
}  // namespace logic
