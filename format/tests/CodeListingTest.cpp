// The code listing by keyword, and kexdump on a program file.
#include "format/CodeListing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "format/ProgramFileLines.h"

namespace {

// Takes two digits and skips one separator, so pairs must stand exactly one blank apart. The bound
// i + 1 lets the last pair count without a blank behind it.
std::vector<std::uint8_t> bytes(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
    out.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

TEST(CodeListing, ItemsByKeyword) {
  struct Case {
    const char* hex;
    const char* words;
  };
  // In the first case the targets 0x13 and 0x22 are the offsets of SET at 19 and of END at 34,
  // just behind $ENDIF. In the cut $IF, one flag byte and two int32 targets would have to follow;
  // since they do not fit, the bytes left over are shown singly.
  const Case cases[] = {
      {"B1 05 00 13 00 00 00 22 00 00 00 01 08 06 00 00 00 EF E0 B0 01 08 04 00 00 00 A2 01 08 11 00 00 00 "
       "E2 FF",
       "$IF flag 0 then 19 else 34 VAR 6 $ISONE $THEN SET VAR 4 $SWITCHONFOR VAR 17 $ENDIF END"},
      {"B0 01 08 02 00 00 00 A9 1E 01 01 05 2B 01 02 E8 03 00 00 1F FF",
       "SET VAR 2 := { INT 5 + INT 1000 } END"},
      {"B1 01 0A 00 00 00 B1 02 01 08 03 00 00 00", "$GOTO 10 $CALL VAR 3"},
      {"B1 03 04 08 07 00 00 00 B1 73 B9 11", "$RUN OBJ 7 $CLOSEFILES $GETURL"},
      {"01 64 01 07 01 64 06 07 01 69 01 02 E6 E3", "$HOUR $UPCASE $ISACTIVE = $NOT"},
      {"B0 01 08 01 00 00 00 A1 B0 01 10 02 00 00 00 A0", "SET VAR 1 $ON SET NAMED 2 $OFF"},
      // Bytes that are no code, and code cut short, are shown as they are.
      {"77 B1 EE B1 05 00 01", "?? 77 B1 EE $IF ?? 00 ?? 01"},
      {"01 08 01", "?? 01 ?? 08 ?? 01"},
  };
  for (const Case& c : cases) EXPECT_EQ(format::codeWords(bytes(c.hex)), c.words) << c.hex;
}

// Offsets are hexadecimal and grow by the item's length: SET takes one byte, VAR six, so $ON
// stands at 0007.
TEST(CodeListing, LinesCarryOffsetAndBytes) {
  EXPECT_EQ(format::formatListing(bytes("B0 01 08 04 00 00 00 A1 FF")),
            "0000  B0                                  SET\n"
            "0001  01 08 04 00 00 00                   VAR 4\n"
            "0007  A1                                  $ON\n"
            "0008  FF                                  END\n");
}

TEST(Kexdump, ListsEachObjectsCodeByName) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("kexdump-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  format::ProgramFileWriter writer(50, format::makeHeaderLine(50, '0', '0'));
  writer.versionLine(0);
  writer.section("@OBJECT", 0);
  // This object has no code block, and the expected output begins with object 1: objects without
  // code are not listed.
  writer.key("NA=", "FLURLICHT");
  writer.line("@ENDOBJ");
  writer.section("@OBJECT", 1);
  writer.key("NA=", "MAKRO");
  const auto code = bytes("B1 1B 04 08 00 00 00 00 FF");
  writer.codeBlock(code);
  writer.line("@ENDOBJ");
  ASSERT_FALSE(writer.failed());
  ASSERT_TRUE(writer.save((dir / "t.KEX").string()));

  const std::string command = std::string(ORV_BIN_DIR) + "/kexdump " + (dir / "t.KEX").string();
  FILE* out = ::popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buf[512];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, out)) text.append(buf, n);
  // The pipe has been read to its end by now, so the tool cannot be stuck on a full pipe while
  // pclose waits for it. Zero means a normal exit with status 0.
  EXPECT_EQ(::pclose(out), 0);
  EXPECT_EQ(text,
            "@OBJECT=1 MAKRO  (9 bytes)\n"
            "0000  B1 1B                               $DIMUP\n"
            "0002  04 08 00 00 00 00                   OBJ 0\n"
            "0008  FF                                  END\n\n");
  // After a failure the directory stays for inspection; a failed ASSERT returns before this line.
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
