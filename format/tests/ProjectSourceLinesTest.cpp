#include "format/ProjectSourceLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/ScrambleRule.h"
#include "format/UserPassword.h"

namespace {

using Status = format::ProjectSourceText::Status;

std::vector<std::string> texts(const format::ProjectSourceText& text) {
  std::vector<std::string> out;
  for (auto& l : text.lines) out.push_back(l.text);
  return out;
}

std::string writeSource(bool scramble, const std::vector<std::string>& lines) {
  // A fixed seed gives the same header on every run, so a failure can be repeated.
  format::HeaderRandom random(7);
  format::ProjectSourceWriter writer(scramble, random);
  for (auto& l : lines) EXPECT_TRUE(writer.writeLine(l));
  return writer.finish();
}

// Rebuilds a scrambled file from plain lines 2.. (header kept), for damage tests.
std::string rescramble(const std::string& bytes, const std::vector<std::string>& plainLines) {
  // The kept header still names the project key, so the new lines must be scrambled under that
  // same key. No checksum is worked out here: the caller passes the "@CS=" line, right, wrong or
  // not at all.
  std::string header = bytes.substr(0, bytes.find("\r\n"));
  std::string out = header + "\r\n";
  for (auto& l : plainLines) out += format::scrambleLine(l, format::kProjectKey) + "\r\n";
  return out;
}

// Holds an empty line, a byte above 127 and a tab, three things a line may carry and the checksum
// has to cope with.
const std::vector<std::string> kBody = {"@Config", "VER=180628", "",
                                        "Name=K\xFC"
                                        "che\tEG"};

TEST(ProjectSourceLines, ScrambledSaveReadsBackWithAMatchingSum) {
  std::string bytes = writeSource(true, kBody);
  format::ProjectSourceText text = format::readProjectSource(bytes);
  EXPECT_EQ(text.status, Status::Ok);
  EXPECT_TRUE(text.scrambled);
  EXPECT_EQ(text.key, format::kProjectKey);
  EXPECT_TRUE(text.checksumTested);
  std::vector<std::string> expected = {"QUENTA", "#CS#"};
  expected.insert(expected.end(), kBody.begin(), kBody.end());
  // The sum covers the two lines added by the writer as well as the body, but not the "@CS=" line
  // itself, which is therefore appended only after the loop.
  std::int32_t sum = 0;
  for (auto& l : expected) sum += format::lineCodeSum(l);
  expected.push_back("@CS=" + std::to_string(sum));
  EXPECT_EQ(texts(text), expected);
  // One number is read from the "@CS=" line, the other added up from the restored lines.
  EXPECT_EQ(text.expectedSum, sum);
  EXPECT_EQ(text.computedSum, sum);
  // Header: 13 characters, fillers from 32..111.
  std::string header = bytes.substr(0, bytes.find("\r\n"));
  ASSERT_EQ(header.size(), 13u);
  for (int i : {10, 12}) {
    EXPECT_GE(static_cast<unsigned char>(header[i]), 32);
    EXPECT_LE(static_cast<unsigned char>(header[i]), 111);
  }
}

TEST(ProjectSourceLines, PlainSaveHasNoChecksumAndNoTest) {
  std::string bytes = writeSource(false, kBody);
  // 11 bytes: "." and "QUENTA" with two line end bytes each. The "." takes the place of the header
  // and is not among the lines read back.
  EXPECT_EQ(bytes.substr(0, 11), ".\r\nQUENTA\r\n");
  EXPECT_EQ(bytes.find("#CS#"), std::string::npos);
  EXPECT_EQ(bytes.find("@CS="), std::string::npos);
  format::ProjectSourceText text = format::readProjectSource(bytes);
  EXPECT_EQ(text.status, Status::Ok);
  EXPECT_FALSE(text.scrambled);
  EXPECT_FALSE(text.checksumTested);
  std::vector<std::string> expected = {"QUENTA"};
  expected.insert(expected.end(), kBody.begin(), kBody.end());
  EXPECT_EQ(texts(text), expected);
}

TEST(ProjectSourceLines, DamagedFilesAreReportedAndKeepTheirLines) {
  // Only its header is used by the rows; their lines replace the rest.
  const std::string good = writeSource(true, {"A=1", "B=2"});
  const std::int32_t sum = format::lineCodeSum("QUENTA") + format::lineCodeSum("#CS#") +
                           format::lineCodeSum("A=1") + format::lineCodeSum("B=2");
  const std::string cs = "@CS=" + std::to_string(sum);
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    Status status;
  };
  const std::vector<Case> cases = {
      {"intact", {"QUENTA", "#CS#", "A=1", "B=2", cs}, Status::Ok},
      {"changed value", {"QUENTA", "#CS#", "A=1", "B=3", cs}, Status::Damaged},
      {"sum off by one", {"QUENTA", "#CS#", "A=1", "B=2", "@CS=" + std::to_string(sum + 1)}, Status::Damaged},
      {"line behind @CS=", {"QUENTA", "#CS#", "A=1", "B=2", cs, "C=3"}, Status::Damaged},
      {"empty line behind @CS=", {"QUENTA", "#CS#", "A=1", "B=2", cs, ""}, Status::Damaged},
      {"no @CS= line", {"QUENTA", "#CS#", "A=1", "B=2"}, Status::Damaged},
      {"not a number", {"QUENTA", "#CS#", "A=1", "B=2", "@CS=x"}, Status::Damaged},
      {"#CS# in line 4", {"QUENTA", "x", "#CS#", "A=1", "B=2"}, Status::Damaged},
      {"#CS# in line 5 is no mark", {"QUENTA", "x", "y", "#CS#", "A=1"}, Status::Ok},
  };
  for (const Case& c : cases) {
    format::ProjectSourceText text = format::readProjectSource(rescramble(good, c.lines));
    EXPECT_EQ(text.status, c.status) << c.what;
    // Damage is a warning, not a refusal: the text stays usable and complete, including lines
    // behind the checksum.
    EXPECT_TRUE(text.usable()) << c.what;
    EXPECT_EQ(texts(text), c.lines) << c.what;
  }
  EXPECT_EQ(format::readProjectSource(good).status, Status::Ok);
}

TEST(ProjectSourceLines, SumWrapsAsASigned32BitNumber) {
  // 8.5 million bytes of 0xFF sum to more than 2^31.
  std::string big(8500000, '\xFF');
  std::string bytes = writeSource(true, {big});
  std::int64_t wide = 0;
  for (const char* l : {"QUENTA", "#CS#"}) wide += format::lineCodeSum(l);
  // Multiplied out, not taken from lineCodeSum, so the expectation does not share an overflow with
  // the code under test. It also fixes that 0xFF counts as 255 and not as -1.
  wide += 255LL * static_cast<std::int64_t>(big.size());
  // Going through the unsigned type keeps the low 32 bits: 8500000 * 255 = 2167500000 becomes
  // 2167500000 - 4294967296 = -2127467296, before the two short lines are added.
  auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
  ASSERT_LT(wrapped, 0);
  format::ProjectSourceText text = format::readProjectSource(bytes);
  EXPECT_EQ(text.status, Status::Ok);
  EXPECT_EQ(text.lines.back().text, "@CS=" + std::to_string(wrapped));
}

TEST(ProjectSourceLines, HeaderFaults) {
  EXPECT_EQ(format::readProjectSource("@KVR318 - abc\r\nxyz\r\n").status, Status::WrongVersion);
  // The number is right, but the " - " behind it is missing, and that is part of a project header.
  EXPECT_EQ(format::readProjectSource("@KVR317abc\r\n").status, Status::WrongVersion);
  EXPECT_EQ(format::readProjectSource("").status, Status::Empty);
  // Any first line without "@" marks a plain file.
  format::ProjectSourceText text = format::readProjectSource("x\r\nQUENTA\r\n");
  EXPECT_EQ(text.status, Status::Ok);
  EXPECT_EQ(texts(text), std::vector<std::string>{"QUENTA"});
}

TEST(ProjectSourceLines, WriterRejectsLineBreaksAndWritesBoolKeys) {
  format::HeaderRandom random(1);
  format::ProjectSourceWriter writer(true, random);
  // Taken as the base, so the check does not depend on what the writer has counted by itself so
  // far.
  std::int32_t before = writer.runningSum();
  EXPECT_FALSE(writer.writeLine("a\r\nb"));
  // A refused line must not touch the sum, or the checksum would no longer fit the lines really
  // written.
  EXPECT_EQ(writer.runningSum(), before);
  EXPECT_TRUE(writer.writeBoolKey("MULTIPROJ", true));
  EXPECT_TRUE(writer.writeBoolKey("HWOFF", false));
  EXPECT_TRUE(writer.writeLine(""));
  // The empty line is written but adds nothing to the sum.
  EXPECT_EQ(writer.runningSum(),
            before + format::lineCodeSum("MULTIPROJ=TRUE") + format::lineCodeSum("HWOFF=FALSE"));
  format::ProjectSourceText text = format::readProjectSource(writer.finish());
  EXPECT_EQ(text.status, Status::Ok);
  EXPECT_FALSE(writer.writeLine("after finish"));
}

TEST(UserPassword, RoundTripAndFieldLength) {
  for (std::string pw : {"", "x", "geheim", "P\xE4sswort 12!", "\t tab"}) {
    for (unsigned char key : {format::kPasswordKeyLow, format::kPasswordKeyHigh, (unsigned char)64}) {
      std::string field = format::scrambleUserPassword(pw, key);
      // The field is the key character followed by the scrambled password, so an empty password
      // still gives a field of one character.
      ASSERT_EQ(field.size(), pw.size() + 1);
      EXPECT_EQ(static_cast<unsigned char>(field[0]), key);
      EXPECT_EQ(format::unscrambleUserPassword(field), pw);
    }
  }
  format::HeaderRandom random(3);
  // Many draws, because a key outside the printable range 33 to 126 would turn up only now and
  // then.
  for (int i = 0; i < 500; ++i) {
    std::string field = format::scrambleUserPassword("abc", random);
    auto key = static_cast<unsigned char>(field[0]);
    ASSERT_GE(key, 33);
    ASSERT_LE(key, 126);
    ASSERT_EQ(format::unscrambleUserPassword(field), "abc");
  }
  // Without a first character there is no key to read, and the result is simply empty.
  EXPECT_EQ(format::unscrambleUserPassword(""), "");
}

}  // namespace

namespace {

// The compiler's reading and the configuration program's reading of the
// same bytes, as texts of their lines (and the status, when not Ok).
std::vector<std::string> read(const std::string& bytes, bool compiler) {
  // A status other than Ok is put in front as a marker line, so one vector comparison covers both
  // status and text.
  format::ProjectSourceText t = format::readProjectSource(bytes, {.compiler = compiler});
  std::vector<std::string> out = texts(t);
  if (t.status == Status::WrongVersion) out.insert(out.begin(), "<wrong version>");
  if (t.status == Status::Damaged) out.insert(out.begin(), "<damaged>");
  if (t.status == Status::Empty) out.insert(out.begin(), "<empty>");
  return out;
}

}  // namespace

TEST(ProjectSourceLines, CompilerAndConfiguratorReadTheirWays) {
  using V = std::vector<std::string>;
  const std::string scrambled = writeSource(true, {"@Config", "", "X"});
  // The sum is taken from the reader because this case is about which lines are returned; the sum
  // itself is checked further up.
  const std::string sum = "@CS=" + std::to_string(format::readProjectSource(scrambled).expectedSum);
  std::string key0Header = "@KVR317 - q";
  // Key 0 is stored as the bare offset, which is added as a character of its own from the
  // constant.
  key0Header += static_cast<char>(format::kKeyOffset);
  key0Header += 'z';
  struct Case {
    const char* what;
    std::string bytes;
    V compiler, configurator;
  };
  // The compiler drops lines of fewer than two characters, counted with their carriage return.
  // "@Init\r\n\r\nA\r\n\nB" splits into lengths 6, 1, 2, 0 and 1, which leaves "@Init" and "A".
  // Under key 0 the configurator still reverses the lines, so "ATNEUQ" becomes "QUENTA", while the
  // compiler takes them as stored.
  const Case cases[] = {
      {"plain file: line 1 is text to the compiler", ".\r\nQUENTA\r\n@Init\r\n", V{".", "QUENTA", "@Init"},
       V{"QUENTA", "@Init"}},
      {"plain file opening with a section", "@HDW\r\nAD=1\r\n", V{"@HDW", "AD=1"}, V{"<wrong version>"}},
      {"short lines are left out by the compiler", "@Init\r\n\r\nA\r\n\nB", V{"@Init", "A"},
       V{"<wrong version>"}},
      {"scrambled: both see the plain lines", scrambled, V{"QUENTA", "#CS#", "@Config", "X", sum},
       V{"QUENTA", "#CS#", "@Config", "", "X", sum}},
      {"a blank line behind the checksum damages the file for both", scrambled + "\r\n", V{"<damaged>"},
       V{"<damaged>"}},
      {"key 0 leaves the compiler's lines as they are", key0Header + "\r\nATNEUQ\r\n@Init\r\n",
       V{"ATNEUQ", "@Init"}, V{"QUENTA", "tinI@"}},
      {"nothing but short lines", "\r\n\r\nx", V{"<empty>"}, V{"", "x"}},
  };
  for (const Case& c : cases) {
    V compiler = read(c.bytes, true), configurator = read(c.bytes, false);
    // A damaged text keeps its lines, but here only the verdict counts, so they are cut off behind
    // the marker.
    if (!compiler.empty() && compiler.front() == "<damaged>") compiler.resize(1);
    if (!configurator.empty() && configurator.front() == "<damaged>") configurator.resize(1);
    EXPECT_EQ(compiler, c.compiler) << c.what;
    EXPECT_EQ(configurator, c.configurator) << c.what;
  }
}
