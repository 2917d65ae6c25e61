// kvrcat against the independent Python scrambler, both ways, and kvrcat's
// own error results.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "format/ProjectSourceLines.h"
#include "format/ScrambleRule.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR and LF as they are, which the comparisons of line ends rely on.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  // The stream is closed on return, so the bytes are in the file before a tool is started on it.
  out << bytes;
}

// Runs argv with stdout to outFile; the exit status, or -1.
int run(const std::vector<std::string>& argv, const fs::path& outFile) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // O_TRUNC matters because output files are used again for the next key; a longer earlier
    // result would otherwise leave its tail behind.
    int fd = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) _exit(127);
    dup2(fd, 1);
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which live until execv replaces the process. The
    // list must end with a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv fails. _exit leaves out the exit handlers and buffered output copied
    // from the test process, which would otherwise appear twice.
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A tool ended by a signal gives -1 and so matches none of the expected results.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class KvrcatTool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kvrcat-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, and dir_ can be
    // set only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  const std::string kvrcat_ = std::string(ORV_BIN_DIR) + "/kvrcat";
  const std::string python_ = ORV_PYTHON;
  const std::string scrambler_ = std::string(ORV_SOURCE_DIR) + "/format/tests/scrambler.py";
};

std::string samplePlain() {
  std::string all;
  for (int c = 0; c < 256; ++c)
    if (c != '\n' && c != '\r') all += static_cast<char>(c);
  // The literal is split after \xFC because a hex escape would take the c of "che" as another
  // digit. The line starting with @KVR317 is not the first one and must come back as text.
  return all +
         "\n\nK\xFC"
         "che;1Z:aus;2Z:an\n\tmit Tab\t\n@KVR317 - kein Kopf\nx\n";
}

TEST_F(KvrcatTool, AgreesWithTheIndependentScramblerBothWays) {
  const std::string plain = samplePlain();
  const fs::path in = dir_ / "plain.txt";
  writeAll(in, plain);
  // Key 3 is missing because the tool refuses it, see ErrorResults.
  for (int key : {0, 1, 2, 31, 32, 33, 40, 64, 90, 119, 127, 128, 200, 248, 249, 254, 255}) {
    SCOPED_TRACE("key " + std::to_string(key));
    const fs::path py = dir_ / "py.KVR", ours = dir_ / "ours.KVR", back = dir_ / "back.txt";
    ASSERT_EQ(run({python_, scrambler_, "scramble", std::to_string(key), in, py}, dir_ / "null"), 0);
    ASSERT_EQ(run({kvrcat_, py}, back), 0);
    EXPECT_EQ(readAll(back), plain);

    // With -s the scrambled file goes to standard output, which run stores in ours; the Python
    // script gets its output path as an argument instead.
    ASSERT_EQ(run({kvrcat_, "-s", std::to_string(key), in}, ours), 0);
    ASSERT_EQ(run({python_, scrambler_, "descramble", ours, back}, dir_ / "null"), 0);
    EXPECT_EQ(readAll(back), plain);

    // Same bytes after the header, same key character in it.
    std::string a = readAll(py), b = readAll(ours);
    // The header takes 15 bytes: the ten fixed characters, three more with the key at index 11,
    // and the line end. Indexes 10 and 12 may differ between the tools, so they are not compared.
    ASSERT_GE(a.size(), 15u);
    ASSERT_GE(b.size(), 15u);
    EXPECT_EQ(a.substr(15), b.substr(15));
    EXPECT_EQ(a[11], b[11]);
    EXPECT_EQ(b.substr(0, 10), "@KVR317 - ");
  }
}

TEST_F(KvrcatTool, PrintsPlainFilesAsTheyAre) {
  const fs::path in = dir_ / "plain.SPG", out = dir_ / "out.txt";
  writeAll(in, ".\r\nQUENTA\r\n@Config\nlast");
  ASSERT_EQ(run({kvrcat_, in}, out), 0);
  // CR LF comes out as LF, and the last line gets the line end it lacked.
  EXPECT_EQ(readAll(out), ".\nQUENTA\n@Config\nlast\n");
}

TEST_F(KvrcatTool, ReportsADamagedProjectSource) {
  format::HeaderRandom random(5);
  format::ProjectSourceWriter writer(true, random);
  writer.writeLine("@Config");
  writer.writeLine("VER=180628");
  const std::string good = writer.finish();
  const fs::path file = dir_ / "p.SPG", out = dir_ / "out.txt";

  writeAll(file, good);
  EXPECT_EQ(run({kvrcat_, file}, out), 0);

  // The added line is scrambled with the project key, so it reads as proper text and only the
  // checksum can give it away.
  writeAll(file, good + format::scrambleLine("@Object=X", format::kProjectKey) + "\r\n");
  EXPECT_EQ(run({kvrcat_, file}, out), 3);
  EXPECT_NE(readAll(out).find("@Object=X\n"), std::string::npos);  // lines still printed

  std::string changed = good;
  changed[changed.find("\r\n") + 2] ^= 1;  // one bit of line 2
  writeAll(file, changed);
  EXPECT_EQ(run({kvrcat_, file}, out), 3);
}

// Status 1 stands for input that cannot be read or stored, 2 for wrong arguments; the damaged
// sources above give 3.
TEST_F(KvrcatTool, ErrorResults) {
  const fs::path in = dir_ / "plain.txt", out = dir_ / "out.txt";
  writeAll(in, "a\r\n");
  EXPECT_EQ(run({kvrcat_, (dir_ / "missing").string()}, out), 1);
  EXPECT_EQ(run({kvrcat_, "-s", "3", in}, out), 2);  // key character would be LF
  EXPECT_EQ(run({kvrcat_, "-s", "256", in}, out), 2);
  EXPECT_EQ(run({kvrcat_, "-s", "x", in}, out), 2);
  EXPECT_EQ(run({kvrcat_}, out), 2);
  writeAll(in, "a\rb\n");
  EXPECT_EQ(run({kvrcat_, "-s", "40", in}, out), 1);  // a CR inside a line cannot be stored
  writeAll(in, "@KVR317\r\nx\r\n");
  EXPECT_EQ(run({kvrcat_, in}, out), 0);  // second-to-last character carries the key
}

}  // namespace
