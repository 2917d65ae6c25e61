/*
 * Checks how the engine finds its program file, from the path's folder part and the config text up
 * to parseCommandLine, which joins both. The tests pass the config path explicitly, so the outcome
 * doesn't depend on a config file on the machine.
 */
#include "engine/taskrunner/CommandLine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// A separator at index 0 or 1 yields no folder: "a\Haus.KEX" gives an empty one, while
// "ab/Haus.KEX", with its separator at index 2, gives "ab/".
TEST(ProgramFolder, UpToTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Orvantium\\Haus.KEP", "C:\\Orvantium\\"},
      {"/var/lib/orvantium/Haus.KEX", "/var/lib/orvantium/"},
      {"data/Haus.KEX", "data/"},
      {"Haus.KEX", ""},
      {"\\Haus.KEX", ""},
      {"a\\Haus.KEX", ""},
      {"/Haus.KEX", ""},
      {"ab/Haus.KEX", "ab/"},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(programFolderOf(path), folder) << path;
}

// The key counts at a line's start or after a semicolon, so "XAF=" doesn't match, and an empty
// later value leaves the earlier one standing.
TEST(TaskrunConfig, TheLastAfValueWins) {
  const std::pair<const char*, const char*> cases[] = {
      {"AF=Haus.KEX;rest\n", "Haus.KEX"},
      {"AF=Erst.KEX\nX=1\nAF=Zweit.KEX\n", "Zweit.KEX"},
      {"AF=Haus.KEX\r\n", "Haus.KEX"},
      {"AF=Haus.KEX\nAF=\n", "Haus.KEX"},
      {"X=1;AF=Haus.KEX\n", "Haus.KEX"},
      {"XAF=Haus.KEX\n", ""},
      {"", ""},
  };
  for (const auto& [contents, name] : cases) EXPECT_EQ(programFileFromConfig(contents), name) << contents;
}

TEST(CommandLineArgs, ProgramFileAndHardwareSwitch) {
  const CommandLine two = parseCommandLine({"/x/Haus.KEX", "NOHDW"}, "/nonexistent");
  EXPECT_EQ(two.programFile, "/x/Haus.KEX");
  EXPECT_EQ(two.programFolder, "/x/");
  EXPECT_TRUE(two.noHardware);
  EXPECT_FALSE(parseCommandLine({"Haus.KEX", "nohdw"}, "/nonexistent").noHardware);
  EXPECT_FALSE(parseCommandLine({"Haus.KEX"}, "/nonexistent").noHardware);
}

// A missing config file gives the default name, but an existing one without the key gives an empty
// name.
TEST(CommandLineArgs, WithoutArgumentsTheConfigFileOrTheDefault) {
  EXPECT_EQ(parseCommandLine({}, "/nonexistent/TASKRN.CFG").programFile, "STDKEX.KEX");
  char tmpl[] = "/tmp/ld-cfg-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::string cfg = std::string(tmpl) + "/TASKRN.CFG";
  // The temporary stream closes at the end of the statement, so the text is on file before
  // parsing.
  std::ofstream(cfg) << "AF=Haus.KEX;\r\n";
  const CommandLine cl = parseCommandLine({}, cfg);
  EXPECT_EQ(cl.programFile, "Haus.KEX");
  EXPECT_EQ(cl.programFolder, "");
  EXPECT_FALSE(cl.noHardware);
  std::ofstream(cfg) << "X=1\n";
  EXPECT_EQ(parseCommandLine({}, cfg).programFile, "");
  std::filesystem::remove_all(tmpl);
}

}  // namespace
}  // namespace engine
