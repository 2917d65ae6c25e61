// OVCompile on a house written entirely in German statements, with the
// shipped language files as its language prefix.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler/LanguageFiles.h"
#include "compiler/lang/tests/LangProject.h"
#include "format/ScrambledFile.h"

namespace compiler::lang::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(ORV_SOURCE_DIR) + "/compiler/lang/tests/fixtures/haus/Act_File.$$$";

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "orv-lang-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

void writeBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Exit status of OVCompile on the source, run in its folder.
int runCompiler(const std::string& folder, const std::string& source) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    const int fd = open("compile.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    std::string program = ORV_OVCOMPILE;
    std::string src = source;
    std::string prefix = kLangDir;
    char* argv[] = {program.data(), src.data(), prefix.data(), nullptr};
    execv(program.c_str(), argv);
    _exit(121);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (const format::TextLine& l : format::readScrambledText(bytes).lines) out.push_back(l.text);
  return out;
}

// The lines that follow the first line equal to `header`.
std::vector<std::string> sectionAfter(const std::vector<std::string>& program, const std::string& header,
                                      std::size_t count) {
  auto at = std::find(program.begin(), program.end(), header);
  if (at == program.end() || static_cast<std::size_t>(program.end() - at) <= count) return {};
  return std::vector<std::string>(at + 1, at + 1 + static_cast<std::ptrdiff_t>(count));
}

TEST(GermanProject, CompilesWithTheShippedLanguageFiles) {
  TempDir dir;
  writeBytes(dir.path + "/Act_File.$$$", readBytes(kFixture));
  ASSERT_EQ(runCompiler(dir.path, "Act_File.$$$"), 0) << readBytes(dir.path + "/compile.out");
  const std::vector<std::string> report = lines(readBytes(dir.path + "/Act_File.LST"));
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.front(), "SUCCESS");

  const std::vector<std::string> program = lines(readBytes(dir.path + "/Act_File.KEX"));
  int codeBlocks = 0;
  for (const std::string& l : program) {
    if (l.rfind("&CODE=", 0) == 0 && l != "&CODE=0") ++codeBlocks;
  }
  // Flurlicht, Tuer, Temperatur, AnzeigeSA, Gute_Nacht and Morgen carry
  // statements.
  EXPECT_EQ(codeBlocks, 6);

  CompilerState keys;
  readCompLangKeysBytes(keys, readBytes(kLangDir + "CompLangKeys.KVR"));
  ASSERT_FALSE(keys.valueKeys.empty());
  EXPECT_EQ(sectionAfter(program, "@VALKEYS=" + std::to_string(keys.valueKeys.size()), keys.valueKeys.size()),
            keys.valueKeys);

  // The switching times of Flurlicht, the presence simulation and the
  // macro times, with their objects numbered in source order (Flurlicht
  // 0, Gute_Nacht 11, Morgen 12).
  EXPECT_EQ(sectionAfter(program, "&TT=1", 1), std::vector<std::string>{"1;127;90002;1800"});
  EXPECT_EQ(sectionAfter(program, "@PS=1", 1), std::vector<std::string>{"127;64800;79200;#0;1;600;1800"});
  EXPECT_EQ(sectionAfter(program, "@MAT=2", 2), (std::vector<std::string>{"127;90001;#12", "62;81000;#11"}));
}

TEST(GermanProject, TypoIsReportedWithRowAndToken) {
  std::string source = readBytes(kFixture);
  const std::string good = "Rollo schliessen";
  const std::size_t at = source.find(good);
  ASSERT_NE(at, std::string::npos);
  source.replace(at, good.size(), "Rollo schliesen");
  TempDir dir;
  writeBytes(dir.path + "/Act_File.$$$", source);
  EXPECT_NE(runCompiler(dir.path, "Act_File.$$$"), 0);
  EXPECT_FALSE(fs::exists(dir.path + "/Act_File.KEX"));
  const std::vector<std::string> report = lines(readBytes(dir.path + "/Act_File.LST"));
  ASSERT_FALSE(report.empty());
  EXPECT_NE(report.front(), "SUCCESS");
  const std::string want = "SYNTAX ERROR:256; OBJECT:GUTE_NACHT; ROW:3; TEXT:Rollo schliesen; EXP:SCHLIESEN";
  EXPECT_NE(std::find(report.begin(), report.end(), want), report.end()) << report.back();
}

// The repository's example house binds Flurlicht to a Shelly relay and
// Kuechenlicht to a HomeMatic switch; both bindings reach the program file
// in the device section of their object.
TEST(GermanProject, TheExampleHouseCarriesItsDeviceBindings) {
  TempDir dir;
  writeBytes(dir.path + "/Act_File.$$$",
             readBytes(std::string(ORV_SOURCE_DIR) + "/examples/house/Act_File.$$$"));
  ASSERT_EQ(runCompiler(dir.path, "Act_File.$$$"), 0) << readBytes(dir.path + "/compile.out");
  ASSERT_EQ(lines(readBytes(dir.path + "/Act_File.LST")).at(0), "SUCCESS");
  const std::vector<std::string> program = lines(readBytes(dir.path + "/Act_File.KEX"));

  // The lines of the "&DEV" part of the object's block ("NA=" name up to
  // "@ENDOBJ").
  auto deviceOf = [&](const std::string& object) {
    std::vector<std::string> out;
    auto at = std::find(program.begin(), program.end(), "NA=" + object);
    const auto end = std::find(at, program.end(), "@ENDOBJ");
    at = std::find(at, end, "&DEV");
    if (at == end) return out;
    for (++at; at != end && at->rfind("&", 0) != 0; ++at) out.push_back(*at);
    return out;
  };
  auto expectHolds = [](const std::vector<std::string>& device, const std::vector<std::string>& want) {
    for (const std::string& line : want)
      EXPECT_NE(std::find(device.begin(), device.end(), line), device.end())
          << line << " missing in " << ::testing::PrintToString(device);
  };
  expectHolds(deviceOf("FLURLICHT"), {"AD=shelly1-AB12CD", "ADO=http://192.168.178.50/", "MD=relay/0?turn=",
                                      "DS=2&off&on", "VK=relay/0/", "SY=20000", "BT=20000"});
  expectHolds(deviceOf("KUECHENLICHT"), {"AD=LEQ1234567:1", "VK=STATE", "SY=6000", "BT=2001", "DI=6010"});
}

}  // namespace
}  // namespace compiler::lang::testing
