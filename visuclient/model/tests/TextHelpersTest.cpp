/*
 * Checks the helpers that take engine texts apart: cutting fields at separators, finding bracket
 * blocks, removing quotes and unscrambling passwords. The cutting helpers shorten the text passed
 * in and the bracket helpers move a position, so the tests check that state along with each
 * result.
 */
#include "visuclient/model/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/UserPassword.h"
#include "visuclient/model/UserPasswordText.h"

namespace {

TEST(TextHelpers, CutField) {
  struct Case {
    std::string text;
    std::string field;
    std::string rest;
  };
  // The field is returned and the text keeps what follows the separator; without a separator the
  // whole text is the field and nothing remains.
  const std::vector<Case> cases = {
      {"a&b&c", "a", "b&c"},
      {"abc", "abc", ""},
      {"", "", ""},
      {"&b", "", "b"},
      {"\"a&b\"&c", "\"a&b\"", "c"},  // the quoted "&" does not split
      {"\"a&b\"", "\"a", "b\""},      // a text enclosed in quotes splits plainly
      {"a\"b&c", "", "a\"b&c"},       // an unclosed quote: no field, text unchanged
      {"ab&c\"", "ab", "c\""},
      {"x\"&\"y&z", "x\"&\"y", "z"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(visu::CutField(text, '&'), c.field) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
  // CutField would return nothing here and leave the text as it is, so a loop on it would not
  // advance. CutNextField splits in spite of the open quote.
  std::string stuck = "a\"b&c";
  EXPECT_EQ(visu::CutNextField(stuck, '&'), "a\"b");
  EXPECT_EQ(stuck, "c");
}

// Positions count from 0, and pos moves just behind the closing bracket, so repeated calls walk
// through the blocks: 5, then 10, then -1 when none is left.
TEST(TextHelpers, BracketBlocks) {
  int pos = 0;
  EXPECT_EQ(visu::FindBracketBlock("x[ab]y[cd]", '[', ']', pos), "ab");
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(visu::FindBracketBlock("x[ab]y[cd]", '[', ']', pos), "cd");
  EXPECT_EQ(pos, 10);
  EXPECT_EQ(visu::FindBracketBlock("x[ab]y[cd]", '[', ']', pos), "");
  EXPECT_EQ(pos, -1);

  pos = 0;
  EXPECT_EQ(visu::FindBracketBlock("][a[b]c]d", '[', ']', pos), "a[b]c");  // nesting counted
  EXPECT_EQ(pos, 8);
  pos = 0;
  EXPECT_EQ(visu::FindBracketBlock("[a[b]", '[', ']', pos), "");  // never closed
  EXPECT_EQ(pos, -1);
  // A start beyond the end of the text counts as not found.
  pos = 99;
  EXPECT_EQ(visu::FindBracketBlock("[a]", '[', ']', pos), "");
  EXPECT_EQ(pos, -1);

  // This variant counts positions from 1: 4 is the outer "[" and 17 the "r" behind its "]". A
  // start of 0 is therefore refused below.
  pos = 4;
  EXPECT_EQ(visu::FindBracketBlockW("TI=[1Z:a;2Z:[x]]rest", '[', ']', pos), "1Z:a;2Z:[x]");
  EXPECT_EQ(pos, 17);
  pos = 0;
  EXPECT_EQ(visu::FindBracketBlockW("[a]", '[', ']', pos), "");
  EXPECT_EQ(pos, -1);
}

TEST(TextHelpers, UnquotedAndSeparators) {
  // Quotes are removed only as a pair around at least one character, so two bare quotes stay.
  EXPECT_EQ(visu::Unquoted("\"abc\""), "abc");
  EXPECT_EQ(visu::Unquoted("\"\""), "\"\"");
  EXPECT_EQ(visu::Unquoted("\"a"), "\"a");
  EXPECT_EQ(visu::Unquoted("a\""), "a\"");
  // Quotes count in short texts too (the configurator's rule would find 2).
  EXPECT_EQ(visu::FindSepOutsideQuotes(';', "\";", 1), -1);
  // Fields count from 1, and the quoted ";" does not split.
  EXPECT_EQ(visu::GetSemiField(2, "a;\";\";b"), "\";\"");
}

TEST(TextHelpers, UnscrambleUserPassword) {
  const std::vector<std::string> passwords = {"geheim", "Kennwort 42", "a", "~}|", "\xE4\xF6\xFC"};
  for (const std::string& p : passwords)
    for (unsigned char key : {40, 65, 90})
      EXPECT_EQ(visu::UnscrambleUserPassword(format::scrambleUserPassword(p, key)), p)
          << p << " " << int(key);
  // The first character is the key, so a text of one character holds no password.
  EXPECT_EQ(visu::UnscrambleUserPassword("K"), "");
  EXPECT_EQ(visu::UnscrambleUserPassword(""), "");
  // Characters whose exclusive or with the key would fall below 32 stay;
  // the result is reversed.
  EXPECT_EQ(visu::UnscrambleUserPassword(std::string("A\x01"
                                                     "aB")),
            "B \x01");
  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  EXPECT_EQ(visu::UnscrambleUserPassword(std::string("\0ab", 3)), "ba");  // key 0: only reversed
}

}  // namespace
