// The number field, the list drop, masks and the input dialog's kinds.
#include <gtest/gtest.h>

#include "configurator/shell/controls/core/FloatRule.h"
#include "configurator/shell/controls/core/InputKinds.h"
#include "configurator/shell/controls/core/InputMask.h"
#include "configurator/shell/controls/core/ListDrop.h"

namespace shell {
namespace {

// The cursor is -1 both where the text was accepted and where it was cut to nothing. "1.000" loses
// "0", "0", "0" and "." in turn, because "1." is no number either, and ends as "1" with the cursor
// at 1.
TEST(FloatInp, CutsUntilTheTextReadsAsAGermanNumber) {
  struct Case {
    const char16_t* typed;
    const char16_t* left;
    int cursor;
  };
  const Case cases[] = {
      {u"-", u"-", -1},         {u"12,5", u"12,5", -1}, {u"12,", u"12,", -1},   {u",5", u",5", -1},
      {u"-0,25", u"-0,25", -1}, {u"1E5", u"1E5", -1},   {u" 7 ", u" 7 ", -1},   {u"12,5x", u"12,5", 4},
      {u"abc", u"", -1},        {u"12.", u"12", 2},     {u"12,5,", u"12,5", 4}, {u"1E", u"1", 1},
      {u"--", u"", -1},         {u"1.000", u"1", 1},    {u"", u"", -1},
  };
  for (const Case& c : cases) {
    EditResult r = floatInpChange(c.typed);
    EXPECT_EQ(utf8(r.text), utf8(c.left)) << utf8(c.typed);
    EXPECT_EQ(r.cursor, c.cursor) << utf8(c.typed);
    EXPECT_TRUE(r.reactions.empty());
  }
  // The grammar on its own: a comma without a digit and an exponent sign without digits both fail,
  // while signs on the number and on the exponent may be combined.
  EXPECT_FALSE(isGermanNumber(u","));
  EXPECT_FALSE(isGermanNumber(u"1,2E+"));
  EXPECT_TRUE(isGermanNumber(u"+1,2E-3"));
}

// The row is top plus y / rowHeight, less one when it lies past the selection, since taking the
// entry out moves the later rows up. For y 30 and height 13 that is row 2, then 1. For y 500 it is
// 38, then 37, held to the last index 4. For y -30 it is -2, which gives -1.
TEST(ListDrop, TargetFromTheFontRowsAndTheSelection) {
  struct Case {
    int top, y, rowHeight, selected, count, target;
  };
  const Case cases[] = {
      {0, 0, 13, 3, 5, 0},     // onto the first row
      {0, 30, 13, 0, 5, 1},    // row 2 below the selection counts one less
      {0, 500, 13, 1, 5, 4},   // below the last entry: to the end
      {2, 13, 13, 4, 10, 3},   // scrolled list
      {0, 30, -13, 0, 5, 1},   // a negative font height counts as its size
      {0, 30, 13, -1, 5, -1},  // nothing selected
      {0, -30, 13, 2, 5, -1},  // above the list
      {0, 30, 0, 1, 5, -1},    // no row height: nothing to count
  };
  for (const Case& c : cases)
    EXPECT_EQ(dropTarget(c.top, c.y, c.rowHeight, c.selected, c.count), c.target)
        << c.top << " " << c.y << " " << c.selected;
}

TEST(InputMask, DesignMasksBecomeQtMasks) {
  EXPECT_EQ(qtInputMask(u"99:99:99;1;_", false).mask, u"00:00:00;_");
  EXPECT_EQ(qtInputMask(u"aa:99:99;1;_", true).mask, u">nn:00:00;_");
  EXPECT_EQ(qtInputMask(u"99:99:99", false).mask, u"00:00:00;_");
  // The two notations use 0 and 9 with opposite meanings, so a required "0" turns into "9". The
  // "." needs no escape.
  EXPECT_EQ(qtInputMask(u"00.00;1;*", false).mask, u"99.99;*");
  // The mask here is \9< once the C++ escapes are resolved. The escaped 9 stays a literal, and "<"
  // gains a backslash because Qt would read it as a case marker.
  EXPECT_EQ(qtInputMask(u"\\9<", false).mask, u"\\9\\<;_");
  EXPECT_EQ(designText(u"1_:__:__", u'_'), u"1 :  :  ");
  EXPECT_EQ(maskedText(u" 9: 5:  ", u'_'), u"_9:_5:__");
}

// The mask has 16 positions, 12 of them for input; the blanks around the groups and the "-" are
// literals, so they must vanish from the value and return in the text.
TEST(InputMask, ValueWithoutLiteralsAndBack) {
  const std::u16string fs20 = u"9999 9999 - 9999;0;_";
  EXPECT_EQ(qtInputMask(fs20, true).mask, u">0000 0000 - 0000;_");
  EXPECT_EQ(valueWithoutLiterals(u"1234 1341 - 1442", fs20), u"123413411442");
  // The input positions hold "12 4", "13" with two blanks, and four blanks. Joined and trimmed at
  // the end they give "12 413"; the blank after "12" stays because it belongs to an input
  // position, while the one after "4" is a literal.
  EXPECT_EQ(valueWithoutLiterals(u"12 4 13   -     ", fs20), u"12 413");  // inner blanks stay
  EXPECT_EQ(valueWithoutLiterals(u"          -     ", fs20), u"");
  EXPECT_EQ(textFromValue(u"123413411442", fs20), u"1234 1341 - 1442");
  EXPECT_EQ(textFromValue(u"12345", fs20), u"1234 5    -     ");
  // The blank in the value becomes "_" at the second position and "3" keeps the third. The literal
  // blanks between the groups stay blanks.
  EXPECT_EQ(textFromValue(u"1 345", fs20, u'_'), u"1_34 5___ - ____");
  // The escaped 9 is a literal and appears even for an empty value; the second 9 is an input
  // position and shows the default blank.
  EXPECT_EQ(textFromValue(u"", u"\\99;0;_"), u"9 ");
}

TEST(InputKinds, KindsGiveModeAndLimit) {
  struct Case {
    int kind, anz;
    InputSetup::Input input;
    bool init;
    int mode, len;
  };
  // Kind 10 gets 32 although 64 is passed, because its row fixes the limit, while kind 30 takes
  // the 64. Kinds 12 and 89 have no row and serve as their own mode. 89 and 90 mark the border
  // between a text field and a list.
  const Case cases[] = {
      {0, 64, InputSetup::Text, true, 0, 64},      {10, 64, InputSetup::Text, true, 1, 32},
      {11, 64, InputSetup::Text, true, 3, 32},     {17, 64, InputSetup::Text, true, 7, 32},
      {20, 64, InputSetup::Text, true, 6, 32},     {30, 64, InputSetup::Text, true, 9, 64},
      {31, 64, InputSetup::Text, true, 10, 32},    {32, 64, InputSetup::Text, true, 2, 64},
      {35, 20, InputSetup::Text, true, 5, 20},     {39, 8, InputSetup::Text, true, 11, 8},
      {42, 32, InputSetup::Text, true, 12, 32},    {45, 10, InputSetup::Text, true, 45, 10},
      {12, 64, InputSetup::Text, true, 12, 64},    {89, 5, InputSetup::Text, true, 89, 5},
      {1, 64, InputSetup::Text, false, 0, 0},      {9, 64, InputSetup::Text, false, 0, 0},
      {90, 64, InputSetup::List, false, 0, 0},     {100, 0, InputSetup::List, false, 0, 0},
      {200, 0, InputSetup::Spin, false, 0, 0},     {95, 0, InputSetup::None, false, 0, 0},
      {150, 0, InputSetup::None, false, 0, 0},     {201, 0, InputSetup::None, false, 0, 0},
      {0, 0x10020, InputSetup::Text, true, 0, 32},  // the low 16 bits
  };
  for (const Case& c : cases) {
    InputSetup s = inputSetup(c.kind, c.anz);
    EXPECT_EQ(s.input, c.input) << c.kind;
    EXPECT_EQ(s.initField, c.init) << c.kind;
    // Mode and limit are compared only where the field is set up anew; the zeros in the other rows
    // are not checked.
    if (c.init) {
      EXPECT_EQ(s.mode, c.mode) << c.kind;
      EXPECT_EQ(s.maxLen, c.len) << c.kind;
    }
  }
}

TEST(InputKinds, InputCallKindsStatusAndTrim) {
  // Kinds 4 and 90 have no case of their own and come back unchanged, and 88 is the one that leads
  // to dialog kind 0.
  const std::pair<int, int> kinds[] = {{0, 10}, {1, 11},  {2, 31},  {3, 32}, {5, 35}, {7, 17},
                                       {9, 39}, {12, 42}, {45, 45}, {88, 0}, {4, 4},  {90, 90}};
  for (auto [kind, art] : kinds) EXPECT_EQ(inpArtOfInputKind(kind), art) << kind;
  EXPECT_EQ(inputStatusText(31, 1), "Ung\xFCltiges Zeichen f\xFCr Objektname");
  // Notice 2 gives the same kind of text as notice 1: only 0 is told apart, and the wording
  // depends on whether the kind is 31.
  EXPECT_EQ(inputStatusText(42, 2), "Ung\xFCltiges Zeichen eingegeben");
  EXPECT_EQ(inputStatusText(31, 0), "");
  // Every code up to the blank is trimmed from the end, so tab, carriage return, line feed and
  // \x01 go as well, and a text made only of such characters becomes empty.
  EXPECT_EQ(trimRightInput(u"  Name \t\r\n "), u"  Name");
  EXPECT_EQ(trimRightInput(u" \x01"), u"");
}

}  // namespace
}  // namespace shell
