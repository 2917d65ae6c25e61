// The compiler program with the statement compiler, on fixture projects.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "compiler/tests/TestSupport.h"
#include "format/ProgramFileLines.h"

namespace {

using compiler::testing::fileExists;
using compiler::testing::readFile;
using compiler::testing::TempDir;
namespace fs = std::filesystem;

// Runs the built OVCompile program as a child process on project sources and checks its exit
// status, its output, the listing and the program file. Compile does the whole run in its
// constructor, so a test only reads the results afterwards. The files lie in its temporary folder,
// so they must be read while the Compile object lives.
const std::string kFixtures = std::string(ORV_SOURCE_DIR) + "/compiler/statements/tests/fixtures/";
const std::string kSource = "Act_File.$$$";

struct Run {
  // Stays -1 unless the child ends by a normal exit, so a crash cannot pass for a status of 0.
  int status = -1;
  std::string out;  // stdout and stderr
};

// Copies the fixture's project source into a fresh folder and compiles it
// there with the fixture language files.
struct Compile {
  TempDir dir;
  Run run;

  // Copying first keeps the fixture folder unchanged, since the compiler's results are looked for
  // beside the source it is given.
  explicit Compile(const std::string& sourcePath) {
    fs::copy_file(sourcePath, dir.file(kSource));
    const std::string outPath = dir.file(".out");
    pid_t pid = fork();
    if (pid == 0) {
      int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // Both streams go to one file before execv, which keeps open descriptors, so the program's
      // messages land there.
      dup2(fd, 1);
      dup2(fd, 2);
      std::string program = std::string(ORV_BIN_DIR) + "/OVCompile";
      std::string source = dir.file(kSource);
      std::string lang = kFixtures + "lang/";
      // execv wants writable char pointers and a null at the end; the strings above must stay
      // alive until the call.
      char* argv[] = {program.data(), source.data(), lang.data(), nullptr};
      execv(program.c_str(), argv);
      // Reached only when execv fails. _exit leaves the child without running the test program's
      // exit handlers or flushing its copied buffers, and 121 shows up as the status.
      _exit(121);
    }
    int ws = 0;
    // Waiting first makes sure that the output file is complete when it is read.
    waitpid(pid, &ws, 0);
    run.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
    run.out = readFile(outPath);
  }
  std::string kex() const { return dir.file("Act_File.KEX"); }
  std::string lst() const { return dir.file("Act_File.LST"); }
};

// Each object's name followed by the lines of its "&CODE" block.
std::vector<std::string> codeBlocks(const std::string& kex) {
  format::ProgramFileText text = format::readProgramFile(kex);
  EXPECT_TRUE(text.ok) << text.error;
  std::vector<std::string> out;
  bool inCode = false;
  std::string name;
  for (const auto& l : text.lines) {
    const std::string& s = l.text;
    // Remembers the latest name, which belongs to the block that follows it.
    if (s.rfind("NA=", 0) == 0) name = s;
    if (s.rfind("&CODE=", 0) == 0) {
      out.push_back(name);
      inCode = true;
    }
    // Stands behind the test for the header so that the "&CODE=" line is taken too; the line
    // ending in "*E" is taken before the flag falls.
    if (inCode) out.push_back(s);
    if (inCode && s.size() >= 2 && s.compare(s.size() - 2, 2, "*E") == 0) inCode = false;
  }
  return out;
}

TEST(OVCompileStatements, MacrosAndObjectsGetTheirCode) {
  Compile c(kFixtures + "macros/" + kSource);
  ASSERT_EQ(c.run.status, 0) << c.run.out;
  EXPECT_EQ(c.run.out, "");
  EXPECT_EQ(readFile(c.lst()), "SUCCESS\n");
  // The count behind "&CODE=" includes the end byte, and a full row holds 32 bytes. In LICHT the
  // targets are hex 13 and 24: byte 19 follows E0, and byte 36 is the FF behind E2, the last of
  // 37. HEIZUNG jumps twice to hex 35, byte 53, once forward and once back.
  const std::vector<std::string> want = {
      "NA=LICHT",
      "&CODE=37",
      "B1 05 00 13 00 00 00 24 00 00 00 01 08 03 00 00 00 EF E0 B1 15 01 08 07 00 00 00 B0 01 08 03 00 ",
      "00 00 A0 E2 FF *E",
      "NA=ABEND",
      "&CODE=56",
      "B1 02 04 08 00 00 00 00 B0 01 08 06 00 00 00 A9 1E 01 08 06 00 00 00 2B 01 08 08 00 00 00 1F B1 ",
      "61 28 01 08 09 00 00 00 2C 01 08 0A 00 00 00 2C 01 08 0B 00 00 00 29 FF *E",
      "NA=HEIZUNG",
      "&CODE=89",
      "B1 05 01 19 00 00 00 2C 00 00 00 01 08 05 00 00 00 EA 01 08 06 00 00 00 E0 B1 15 1E 01 64 01 12 ",
      "28 01 01 3C 29 1F B1 01 35 00 00 00 B1 02 04 08 02 00 00 00 E2 B1 05 00 51 00 00 00 58 00 00 00 ",
      "1E 01 08 06 00 00 00 2D 01 01 02 1F E8 01 01 12 E0 B1 01 35 00 00 00 E2 FF *E",
  };
  EXPECT_EQ(codeBlocks(c.kex()), want);

  // The pooled literals are hidden variables behind the project's own.
  format::ProgramFileText text = format::readProgramFile(c.kex());
  std::vector<std::string> lines;
  for (const auto& l : text.lines) lines.push_back(l.text);
  // Number 7 is the operand that LICHT's B1 15 statement uses above.
  auto at = std::find(lines.begin(), lines.end(), "@VAR=7");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 4),
            (std::vector<std::string>{"@VAR=7", "NA=#7", "VT=6", "SV=300"}));
}

TEST(OVCompileStatements, FaultyStatementReportsAndWritesNoProgram) {
  Compile c(kFixtures + "faulty/" + kSource);
  // An exit status keeps only the low eight bits, so -201 arrives as 55.
  EXPECT_EQ(c.run.status, 256 - 201) << c.run.out;
  EXPECT_EQ(readFile(c.lst()),
            "ERROR 201;OBJECT=ABEND EXP:NIRGENDS\n"
            "SYNTAX ERROR:201; OBJECT:ABEND; ROW:2; TEXT:$CALL Nirgends; EXP:NIRGENDS\n");
  EXPECT_FALSE(fileExists(c.kex()));
}

// The compiler's own fixture projects, plain and scrambled, hold no
// statements and compile as before.
TEST(OVCompileStatements, ProjectsWithoutStatements) {
  for (const char* fixture : {"house", "house-scrambled"}) {
    Compile c(std::string(ORV_SOURCE_DIR) + "/compiler/tests/fixtures/" + fixture + "/" + kSource);
    EXPECT_EQ(c.run.status, 0) << fixture << c.run.out;
    EXPECT_EQ(c.run.out, "") << fixture;
    // Only the beginning is compared, so further lines may follow.
    EXPECT_TRUE(readFile(c.lst()).rfind("SUCCESS\n", 0) == 0) << fixture;
    EXPECT_TRUE(codeBlocks(c.kex()).empty()) << fixture;
  }
}

}  // namespace
