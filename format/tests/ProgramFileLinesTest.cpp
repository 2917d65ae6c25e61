/*
 * Checks that the program file writer and reader agree byte for byte, and likewise the encoder and
 * decoder of code blocks. The writer scrambles lines under the key its header carries, into memory
 * or streamed to an atomic file. The reader takes the key from the header, sets the version line
 * apart and returns the remaining lines. A line break inside a line puts the writer into a failed
 * state, after which saving or finishing is refused. Code blocks travel as lines of hex text with
 * a declared byte count and an end mark.
 */
#include "format/ProgramFileLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "format/CodeLines.h"
#include "format/ProgramFileNames.h"
#include "format/ScrambleRule.h"
#include "platform/AtomicFile.h"
#include "testsupport/TempDir.h"

namespace {

std::vector<std::string> texts(const format::ProgramFileText& file) {
  std::vector<std::string> out;
  for (auto& l : file.lines) out.push_back(l.text);
  return out;
}

// The last byte is 0xFF, but longer results hold one earlier too: index 73 gives 73 * 7 = 511,
// which is 0xFF in a byte. A decoder that stopped at the first 0xFF would fail on them. n = 0
// gives no bytes, n = 1 only the 0xFF.
std::vector<std::uint8_t> codeOfLength(std::size_t n) {
  std::vector<std::uint8_t> code;
  // Written as i + 1 < n because n - 1 would wrap to a huge bound for n = 0.
  for (std::size_t i = 0; i + 1 < n; ++i) code.push_back(static_cast<std::uint8_t>(i * 7));
  if (n > 0) code.push_back(0xFF);
  return code;
}

// The time is given in seconds since 1970 and printed day first. With local time the result would
// depend on the time zone of the machine.
TEST(ProgramFileLines, VersionLineUsesUtcAndTheFixedText) {
  // 2026-03-04 05:06:07 UTC
  EXPECT_EQ(format::makeVersionLine(1772600767), "; 2.1 R201026  / 04.03.2026-05:06:07");
}

TEST(ProgramFileLines, WriterOutputReadsBackLineByLine) {
  format::HeaderRandom random(99);
  // The writer draws its key from this generator, so the checks below compare with writer.key()
  // and not with a fixed number.
  format::ProgramFileWriter writer(random);
  writer.versionLine(1772600767);
  writer.section(format::pf::kConfig);
  writer.line("VER=180628");
  writer.section(format::pf::kInit);
  writer.key(format::pf::init::VarCount, 12);
  writer.key(format::pf::init::ObjCount, -1);
  writer.section(format::pf::kVar, 0);
  // The literal is split because a hex escape swallows every hex digit behind it: "\xFCc" would be
  // one number too large for a char.
  writer.key(format::pf::var::Name,
             "K\xFC"
             "che");
  writer.section(format::pf::kObject, 0);
  writer.key(format::pf::obj::Kind, " ");
  writer.allValue(21.5);
  writer.codeBlock(codeOfLength(33));
  // An empty block leaves no trace, not even a count line: in the expected lines "@ENDOBJ"
  // directly follows the 33-byte block.
  writer.codeBlock({});
  writer.section(format::pf::kEndObject);
  writer.section(format::pf::kModule, "Zentrale 1");
  writer.section(format::pf::kSun);
  writer.degrees(format::pf::sun::Longitude, 10.0);
  // Degrees are rounded to two decimals, so 50.456 reads back as 50.46.
  writer.degrees(format::pf::sun::Latitude, 50.456);
  writer.section(format::pf::kEnd);
  ASSERT_FALSE(writer.failed());

  const std::string& bytes = writer.bytes();
  std::string header = bytes.substr(0, bytes.find("\r\n"));
  ASSERT_EQ(header.size(), 13u);
  // The key character sits at index 11 of the 13, between two fillers.
  EXPECT_EQ(format::keyFromHeader(header, format::KeyPlace::Index11), writer.key());

  format::ProgramFileText file = format::readProgramFileText(bytes);
  ASSERT_TRUE(file.ok) << file.error;
  EXPECT_TRUE(file.scrambled);
  EXPECT_EQ(file.key, writer.key());
  EXPECT_EQ(file.versionLine, "; 2.1 R201026  / 04.03.2026-05:06:07");
  EXPECT_TRUE(file.absoluteIfTargets);
  // The encoder supplies these two lines; their exact form is pinned down by the CodeLines tests
  // below.
  std::vector<std::string> code = format::encodeCodeLines(codeOfLength(33));
  std::vector<std::string> expected = {"@CONFIG",
                                       "VER=180628",
                                       "@INIT",
                                       "VARCNT=12",
                                       "OBJCNT=-1",
                                       "@VAR=0",
                                       "NA=K\xFC"
                                       "che",
                                       "@OBJECT=0",
                                       "OK= ",
                                       "AV=000000021.5000 ",
                                       "&CODE=33",
                                       code[0],
                                       code[1],
                                       "@ENDOBJ",
                                       "@MOD=Zentrale 1",
                                       "@SUN",
                                       "LE=10.00",
                                       "WI=50.46",
                                       "@END"};
  EXPECT_EQ(texts(file), expected);
  EXPECT_EQ(file.lines.front().number, 3u);
}

TEST(ProgramFileLines, WriterMarksALineBreakAsFailure) {
  format::ProgramFileWriter writer(50, format::makeHeaderLine(50, '0', '0'));
  writer.key(format::pf::obj::Description, "zwei\nZeilen");
  EXPECT_TRUE(writer.failed());
  std::string error;
  // The failure sticks: save refuses and must say why, though the bad line was passed in earlier.
  EXPECT_FALSE(writer.save("/tmp/never-written.KEX", &error));
  EXPECT_FALSE(error.empty());
}

// Lines of every length up to 40 holding every byte but CR and LF, at
// every place: the scramble works on eight bytes at a time.
std::vector<std::string> everyByteLines() {
  std::vector<std::string> lines;
  // Runs on across lines and lengths, so a byte value meets changing places. From length 32 up,
  // the eight rounds of one length take at least 256 bytes and so hold all 254 usable values.
  int b = 0;
  for (std::size_t length = 1; length <= 40; ++length) {
    for (int round = 0; round < 8; ++round) {
      std::string line;
      while (line.size() < length) {
        b = (b + 1) % 256;
        if (b != '\r' && b != '\n') line.push_back(static_cast<char>(b));
      }
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(ProgramFileLines, EveryByteOfLongAndShortLinesReadsBack) {
  for (const unsigned char key : {0, 40, 77, 119}) {
    format::ProgramFileWriter writer(key, format::makeHeaderLine(key, '0', '0'));
    // Needed before the other lines: the reader refuses a scrambled file without a version line
    // and does not return it among the lines.
    writer.versionLine(1772600767);
    const std::vector<std::string> lines = everyByteLines();
    for (const std::string& l : lines) writer.line(l);
    // Name and value must be scrambled as one line. Reversing them separately would not read back
    // as "NA=" followed by the value.
    writer.key("NA=", lines.back());
    ASSERT_FALSE(writer.failed());
    const format::ProgramFileText file = format::readProgramFileText(writer.bytes());
    ASSERT_TRUE(file.ok) << file.error;
    std::vector<std::string> expected = lines;
    expected.push_back("NA=" + lines.back());
    EXPECT_EQ(texts(file), expected) << "key " << int{key};
  }
}

// Behind "OD=" the break falls on places 3 to 22 of a 23-character line, so it is looked for in
// whole groups of eight bytes as well as in the seven bytes left over.
TEST(ProgramFileLines, ALineBreakAnywhereInALongLineIsRefused) {
  for (std::size_t at = 0; at < 20; ++at) {
    for (const char brk : {'\r', '\n'}) {
      // A new writer for each break, since one that has failed already would pass the check below
      // whatever the line held.
      format::ProgramFileWriter writer(50, format::makeHeaderLine(50, '0', '0'));
      std::string text(20, 'x');
      text[at] = brk;
      writer.line("vorher");
      const std::size_t before = writer.bytes().size();
      writer.key("OD=", text);
      EXPECT_TRUE(writer.failed()) << at;
      EXPECT_EQ(writer.bytes().size(), before) << "the refused line is not written";
    }
  }
}

// Streamed, the file gets the same bytes as the writer holding them whole;
// a failed writer leaves the old file.
TEST(ProgramFileLines, StreamedFileEqualsTheWholeOne) {
  testsupport::TempDir dir;
  // Both ways of writing get the same calls, key and header text, so a difference in the bytes can
  // only come from the streaming.
  const auto fill = [](format::ProgramFileWriter& w) {
    w.versionLine(1772600767);
    // Most entries take 28 bytes with their line ends ("@VAR=12345" and "NA=LICHT_12345"), so
    // 40000 of them pass 1 MiB. With a small count the streaming writer might not have to hand
    // anything on before the end.
    for (int i = 0; i < 40000; ++i) {
      w.section(format::pf::kVar, i);
      w.key(format::pf::var::Name, "LICHT_" + std::to_string(i));
    }
    w.codeBlock(codeOfLength(5000));
    w.section(format::pf::kEnd);
  };
  format::ProgramFileWriter whole(61, "@KVR317 - aDz");
  fill(whole);
  ASSERT_GT(whole.bytes().size(), std::size_t{1} << 20);

  dir.write("a.KEX", "alt");
  platform::AtomicFileWriter file;
  ASSERT_TRUE(file.open(dir.file("a.KEX")));
  format::ProgramFileWriter streamed(61, "@KVR317 - aDz");
  streamed.streamTo(file);
  fill(streamed);
  // Proves that part of the output has already left the writer's buffer before finish is called.
  EXPECT_LT(streamed.bytes().size(), whole.bytes().size());
  std::string error;
  ASSERT_TRUE(streamed.finish(&error)) << error;
  EXPECT_EQ(dir.read("a.KEX"), whole.bytes());

  platform::AtomicFileWriter second;
  ASSERT_TRUE(second.open(dir.file("a.KEX")));
  format::ProgramFileWriter failing(61, "@KVR317 - aDz");
  failing.streamTo(second);
  fill(failing);
  // The bad line comes last, when much of the output has already been streamed, so finish has to
  // discard it all and keep the previous content.
  failing.line("zwei\nZeilen");
  EXPECT_FALSE(failing.finish(&error));
  EXPECT_EQ(dir.read("a.KEX"), whole.bytes());
  // Only a.KEX may be left. The count is taken while the second file writer is still in scope, so
  // removing a temporary file cannot wait for its destructor.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ProgramFileLines, PlainFileStartsWithTheVersionLine) {
  // Line feeds alone, carriage return with line feed, and an unterminated last line are mixed on
  // purpose.
  format::ProgramFileText file =
      format::readProgramFileText("; 2.0 R1 / x\n\nx\r\n@CONFIG\r\nHDWIP=2110\n@END");
  ASSERT_TRUE(file.ok);
  EXPECT_FALSE(file.scrambled);
  EXPECT_EQ(file.versionLine, "; 2.0 R1 / x");
  EXPECT_FALSE(file.absoluteIfTargets);
  // "x\r" has two characters and stays; the empty line is skipped.
  EXPECT_EQ(texts(file), (std::vector<std::string>{"x", "@CONFIG", "HDWIP=2110", "@END"}));
}

TEST(ProgramFileLines, DamagedFilesAreRefused) {
  EXPECT_FALSE(format::readProgramFileText("").ok);
  EXPECT_FALSE(format::readProgramFileText("@KVR317 - 0a0\r\n").ok);       // no version line
  // "@KVR317 - 0" has eleven characters, index 0 to 10, so the place of the key lies just past its
  // end.
  EXPECT_FALSE(format::readProgramFileText("@KVR317 - 0\r\nabc\r\n").ok);  // no key at index 11
  EXPECT_FALSE(format::readProgramFile("/nonexistent/x.KEX").ok);
}

TEST(ProgramFileLines, SectionHeadersAndKeys) {
  struct Case {
    std::string line;
    bool header;
    std::string word;
    std::string value;
  };
  // The split is at the first "=", so a value may hold more of them: "@MOD=Haus=Garten" gives
  // "Haus=Garten". A missing "=" and an empty value both come out as an empty string.
  const std::vector<Case> cases = {
      {"@OBJECT=12", true, "@OBJECT", "12"},
      {"@MOD=Haus=Garten", true, "@MOD", "Haus=Garten"},
      {"@SUN", true, "@SUN", ""},
      {"@=x", true, "@", "x"},
      {"@", true, "@", ""},
      {"NA=x", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    auto h = format::parseSectionHeader(c.line);
    ASSERT_EQ(h.has_value(), c.header) << c.line;
    if (!h) continue;
    EXPECT_EQ(h->word, c.word) << c.line;
    EXPECT_EQ(h->value, c.value) << c.line;
  }
  EXPECT_EQ(format::keyValue("VOC=abc", format::pf::obj::VoiceCommand), "abc");
  // "OC=" does occur in "VOC=abc", at index 1, but a key counts only at the start of the line.
  EXPECT_EQ(format::keyValue("VOC=abc", format::pf::obj::ValCode), std::nullopt);
  // A key without a value gives an empty string, which callers can tell from nullopt for another
  // key.
  EXPECT_EQ(format::keyValue("OC=", format::pf::obj::ValCode), "");
}

TEST(CodeLines, PairsPerLineAndTheEndMark) {
  EXPECT_EQ(format::encodeCodeLines(std::vector<std::uint8_t>{0xB0, 0x01, 0xFF}),
            std::vector<std::string>{"B0 01 FF *E"});
  auto lines32 = format::encodeCodeLines(codeOfLength(32));
  ASSERT_EQ(lines32.size(), 1u);
  // A byte takes two digits and a blank, so 32 bytes make 96 characters, plus two for "*E". The
  // mark goes on the line of the last byte, not on one of its own.
  EXPECT_EQ(lines32[0].size(), 32u * 3 + 2);
  EXPECT_TRUE(lines32[0].ends_with("FF *E"));
  auto lines33 = format::encodeCodeLines(codeOfLength(33));
  ASSERT_EQ(lines33.size(), 2u);
  EXPECT_EQ(lines33[0].size(), 32u * 3);
  EXPECT_EQ(lines33[1], "FF *E");
  // The lengths lie around the limit of 32 bytes per line, where an extra or a missing line would
  // show.
  for (std::size_t n : {1u, 31u, 32u, 33u, 64u, 65u, 1000u}) {
    std::vector<std::uint8_t> back;
    std::string error;
    ASSERT_TRUE(format::decodeCodeLines(format::encodeCodeLines(codeOfLength(n)), n, back, &error)) << error;
    EXPECT_EQ(back, codeOfLength(n));
  }
}

TEST(CodeLines, DecoderRefusesMalformedBlocks) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::size_t declared;
  };
  // The declared count includes the closing FF, so "B0 01 FF *E" is right only for 3. In the last
  // row a decoder that reserved the declared count first would ask for 2^40 bytes, for a block
  // that holds one.
  const std::vector<Case> cases = {
      {"fewer bytes than declared", {"B0 FF *E"}, 3},
      {"more bytes than declared", {"B0 01 FF *E"}, 2},
      {"no end mark", {"B0 01 FF "}, 3},
      {"bad digit", {"B0 0G FF *E"}, 3},
      {"missing blank", {"B001 FF *E"}, 3},
      {"half a pair", {"B0 0"}, 2},
      {"line after the end mark", {"B0 *E", "01 *E"}, 1},
      {"huge declared count", {"FF *E"}, std::size_t{1} << 40},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> code;
    // Declared inside the loop, or the message of an earlier case would satisfy the check that
    // this one left a message.
    std::string error;
    EXPECT_FALSE(format::decodeCodeLines(c.lines, c.declared, code, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  format::CodeLineDecoder decoder(2);
  // Fed line by line, the decoder asks for more until the end mark arrives. Lower-case digits are
  // accepted, though the encoder writes capitals.
  EXPECT_EQ(decoder.addLine("b0 "), format::CodeLineDecoder::State::More);
  EXPECT_EQ(decoder.addLine("ff *E"), format::CodeLineDecoder::State::Done);
  EXPECT_EQ(decoder.bytes(), (std::vector<std::uint8_t>{0xB0, 0xFF}));
}

}  // namespace
