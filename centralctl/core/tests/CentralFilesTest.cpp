/*
 * Checks how names, settings and web projects become the lines and file lists that go to the
 * central. Plain functions are called and compared directly, while one block sends lines through
 * EngineControl to a FakeCentral and reads the logged calls back. The web project case needs real
 * files in a temporary directory, because the upload list depends partly on what is on disk.
 */
#include "centralctl/core/CentralFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "centralctl/core/tests/FakeCentral.h"

using namespace centralctl;
namespace fs = std::filesystem;

namespace {

TEST(CentralFiles, StartFileAndConnectionConfiguration) {
  EXPECT_EQ(startFileLine("Haus.KEX"), "AF=/usr/local/Orvantium/Haus.KEX");
  struct Case {
    ConnectionConfig config;
    std::vector<std::string> lines;
  } cases[] = {
      {{false, "10.0.0.2", "2110", true, true, true}, {"I10.0.0.2", "P2110", "TOPM"}},
      {{false, "10.0.0.2", "2110", false, false, false}, {"I10.0.0.2", "P2110"}},
      {{false, "10.0.0.2", "2110", false, false, true}, {"I10.0.0.2", "P2110", "T..M"}},
      {{true, "10.0.0.2", "2111", true, false, true}, {"I127.0.0.1", "P2111", "TO.M"}},
  };
  for (const Case& c : cases) EXPECT_EQ(controlConfigLines(c.config), c.lines) << c.lines.back();

  fixture::FakeCentral central("{}");
  fixture::RecordingHost host;
  EngineControl control(host, central.endpoints());
  // One upload takes three calls: "N" with the file name, the lines with their count in the int,
  // then "E".
  EXPECT_EQ(control.SendLines("CTLTASKRN.CFG", {"I127.0.0.1", "P2110"}), 1);
  EXPECT_EQ(
      central.calls(),
      (std::vector<std::string>{R"(["rcvfile", [["int", 0], ["string", "N"], ["string", "CTLTASKRN.CFG"]]])",
                                R"(["rcvfile", [["int", 2], ["string", "I127.0.0.1"], ["string", "P2110"]]])",
                                R"(["rcvfile", [["int", 0], ["string", "E"]]])"}));
}

TEST(CentralFiles, NamesWithShellOrPathCharactersAreRefused) {
  // The byte \xFC is a single-byte umlaut, so letters outside ASCII must stay accepted.
  for (const char* ok : {"Haus.KEX", "Haus_2-neu.KEX", "B\xFCro.KEX"})
    EXPECT_TRUE(isSafeRemoteName(ok)) << ok;
  for (const char* bad : {"", "../Haus.KEX", "/etc/passwd", "a b.KEX", "Haus.KEX;reboot", "$(id).KEX", "`id`",
                          "a\\b", "-rf", ".hidden", "a'b", "a\"b", "a*b", "a|b", "a&b", "a\nb"})
    EXPECT_FALSE(isSafeRemoteName(bad)) << bad;
}

TEST(CentralFiles, WebProjectListsProjectUsersAndPagesInOrder) {
  std::string pattern = fs::temp_directory_path().string() + "/orv-web-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern + "/";
  // Only the exact spelling "*Site=" names a page, so "*site=Klein" must not appear in the list.
  std::ofstream(dir + "Haus.KWS")
      << "Titel\r\n*Site=Start\r\n*site=Klein\r\n*Site=Plan\r\n*Site=x;rm -rf\r\n";
  std::ofstream(dir + "Haus_WEBUSERS.USR") << "u";
  const WebProject w = readWebProject(dir + "Haus.KWS");
  ASSERT_TRUE(w.readable);
  std::vector<std::string> names;
  for (const WebUpload& u : w.files) names.push_back(u.remoteName);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Haus.KWS", "Haus_WEBUSERS.USR", "Haus_Start.SHT", "Haus_Plan.SHT"}));
  EXPECT_EQ(w.files[2].localPath, dir + "Haus_Start.SHT");
  EXPECT_EQ(w.refusedPages, (std::vector<std::string>{"x;rm -rf"}));
  // The users file is listed only if it exists, so removing it leaves three entries. The two page
  // files were never written here and are listed all the same.
  fs::remove(dir + "Haus_WEBUSERS.USR");
  EXPECT_EQ(readWebProject(dir + "Haus.KWS").files.size(), 3u);
  EXPECT_FALSE(readWebProject(dir + "None.KWS").readable);
  fs::remove_all(pattern);

  // A single command stays as it is; with several, each one gets a "#" in front.
  EXPECT_EQ(consoleScript({"ls"}), "ls");
  EXPECT_EQ(consoleScript({"cd /tmp", "ls"}), "#cd /tmp#ls");
}

}  // namespace
