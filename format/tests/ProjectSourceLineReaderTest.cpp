/*
 * Feeds the same bytes to the line-by-line reader and to the whole-file reader and demands equal
 * results. The whole-file result serves as the expectation, so a row needs only a name and its
 * bytes. The rows cover plain and scrambled input, damaged checksums and unusual line ends. The
 * reader's flags are compared after its last line has been fetched.
 */
#include "format/ProjectSourceLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/ProjectSourceLines.h"
#include "format/ScrambleRule.h"
#include "format/testing/SourceSamples.h"

namespace {

// The line-by-line reading must give what the whole-file reading gives:
// the same lines, key, checksum test and damage verdict.
TEST(ProjectSourceLineReader, AgreeWithTheWholeFileReading) {
  using format::testing::scrambledProjectSource;
  using format::testing::scrambledText;
  const std::string good =
      scrambledProjectSource({"@Config", "VER=3", "@Object=A", "#CREATE", "*P=A ein", "@C"});
  std::string changed = good;
  // Searching from offset 40 gets past the header line, which takes 15 bytes with its line end.
  // Flipping the lowest bit of the byte before a line end alters that line's content but not its
  // length.
  changed[changed.find("\r\n", 40) - 1] ^= 0x01;
  std::string checksumSecond = good;
  // The search starts one before the final line feed and so finds the one that ends the line
  // before the checksum. The empty line goes in right behind it.
  checksumSecond.insert(checksumSecond.rfind('\n', checksumSecond.size() - 2) + 1, "\r\n");
  // Stored lines that begin with a carriage return: restored, it ends the
  // line, behind a line feed alone, before one with a carriage return and
  // at the unterminated end.
  const std::string header = format::makeHeaderLine(61, 'q', 'z') + "\r\n";
  // Scrambling reverses the line and leaves control bytes alone, which brings a closing carriage
  // return to the front: "ab\r" is stored as 13, 98 ^ 61 = 95, 97 ^ 61 = 92.
  const auto stored = [](std::string_view plain) { return format::scrambleLine(plain, 61); };
  const std::string ownReturns = header + stored("QUENTA") + "\r\n" + stored("ab\r") + "\n" + stored("cd\r") +
                                 "\r\n" + stored("\r") + "\n" + stored("e\r\rf\r") + "\n" + stored("g\r");
  // For the line behind the checksum, a second scrambled text is made and its header cut off with
  // the two line end bytes, so that just the stored line is appended.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"only line ends", "\r\n\n\r\n"},
      {"plain", ".\r\nQUENTA\r\n@Config\r\nVER=3\r\n"},
      {"plain, leading empty lines", "\r\n\r\n.\r\n@Config\r\n"},
      {"plain, tabs and lone carriage returns", ".\r\n\r\r\na\tb\r\r\n"},
      {"plain, one byte at the unterminated end", ".\r\n@Config\r\nx"},
      {"plain, one byte at the terminated end", ".\r\n@Config\r\nx\r\n"},
      {"plain, line feeds only", ".\n@Config\nVER=3"},
      {"scrambled with checksum", good},
      {"scrambled, cut short", good.substr(0, good.size() - 12)},
      {"scrambled, changed byte", changed},
      {"scrambled, line behind the checksum",
       good + scrambledText(format::kProjectKey, {"@Object=B"}).substr(format::kHeaderLength + 2)},
      {"scrambled, empty line before the checksum", checksumSecond},
      {"scrambled without checksum", scrambledText(61, {"QUENTA", "@Config", "", "VER=3", "x"})},
      {"scrambled with key 0", scrambledText(0, {"QUENTA", "@Config", "VER=3"})},
      {"scrambled header not in line 1", "\r\n" + good},
      {"scrambled, lines ending in their own carriage return", ownReturns},
      {"scrambled, the same at the end", ownReturns + "\n"},
  };
  for (const Case& c : cases) {
    const format::ProjectSourceText whole = format::readProjectSource(c.bytes, {.compiler = true});
    std::vector<std::string> expected;
    for (const format::TextLine& l : whole.lines) expected.push_back(l.text);
    std::string bytes = c.bytes;
    format::ProjectSourceLineReader lines(bytes);
    std::vector<std::string> got;
    // The text is copied at once, so nothing here relies on a view after the next call.
    for (std::string_view line; lines.next(line);) got.emplace_back(line);
    EXPECT_EQ(got, expected) << c.what;
    EXPECT_EQ(lines.scrambled(), whole.scrambled) << c.what;
    EXPECT_EQ(lines.key(), whole.key) << c.what;
    EXPECT_EQ(lines.checksumTested(), whole.checksumTested) << c.what;
    // Asked only after the loop, because a line behind the checksum shows up at the very end. An
    // empty source counts as not damaged in both readings.
    EXPECT_EQ(lines.damaged(), whole.status == format::ProjectSourceText::Status::Damaged) << c.what;
  }
}

}  // namespace
