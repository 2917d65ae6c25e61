/*
 * Loads the real VELMLIB library through VelmLib and checks both outcomes: after a successful load
 * the exports have entries, and after a failed one the calls return fixed failure values. The
 * scripted port collects the messages of a load, so the tests can tell a quiet success from the
 * two kinds of error. The last test stands apart and needs no library: it switches EngineState on
 * and off and checks its panel fields.
 */
#include "configurator/hardware/VelmLib.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "configurator/hardware/EngineState.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/TempDir.h"

namespace hardware {
namespace {

namespace fs = std::filesystem;

TEST(VelmLibTest, BindsEveryExportFromTheProgramFolderOrItsLibFolder) {
  const fs::path built = VELMLIB_PATH;
  testsupport::TempDir dir;
  fs::create_directories(dir.file("pgm/bin"));
  fs::create_directories(dir.file("pgm/lib"));
  fs::copy_file(built, dir.file("pgm/lib/libVELMLIB.so"));
  // The first folder holds the library itself. The second, pgm/bin, is empty, so the load has to
  // find the copy in pgm/lib beside it. Both are passed with a closing slash.
  for (const std::string& folder : {built.parent_path().string() + "/", dir.file("pgm/bin") + "/"}) {
    platform::testing::ScriptedPort port;
    VelmLib lib;
    ASSERT_TRUE(lib.load(folder, port)) << folder;
    EXPECT_TRUE(port.shown().empty());
    for (const char* name : commlib::host::kExportNames) EXPECT_NE(lib.entry(name), nullptr) << name;
    EXPECT_NE(lib.comTaskrunner(), nullptr);
    // No engine listens on this port: the call fails.
    std::string answer;
    EXPECT_EQ(lib.callComTaskrunner(10, 128, "127.0.0.1", 1, answer), -1);
  }
}

TEST(VelmLibTest, MissingOrBrokenLibraryShowsItsTextAndBindsNothing) {
  testsupport::TempDir dir;
  platform::testing::ScriptedPort port;
  {
    VelmLib lib;
    EXPECT_FALSE(lib.load(dir.path() + "/", port));
    EXPECT_EQ(lib.comTaskrunner(), nullptr);
    std::string answer;
    EXPECT_EQ(lib.callComTaskrunner(10, 128, "127.0.0.1", 1, answer), -1);
    // Unbound entries are not called: every call fails as unconnected.
    EXPECT_FALSE(lib.bound("InitInterface"));
    EXPECT_EQ(lib.InitInterface("xmlrpc://127.0.0.1:3101", "81", "127.0.0.1", 2001), CommLib::kUnbound);
    EXPECT_EQ(lib.StartXMLServer(3101), 0);
    // The text is filled beforehand to show that the call empties it even without a library, so a
    // caller does not go on with an old event.
    std::string text = "alt";
    EXPECT_EQ(lib.GetEventBuffer(text), 0);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(lib.found());
  }
  // Now the file exists but cannot be loaded, which leads to the second message instead of "nicht
  // gefunden".
  dir.write("libVELMLIB.so", "kein ELF");
  {
    VelmLib lib;
    EXPECT_FALSE(lib.load(dir.path() + "/", port));
    EXPECT_EQ(lib.entry("ComTaskrunner"), nullptr);
  }
  const std::string file = dir.path() + "/libVELMLIB.so";
  // Both attempts used the same port, so the texts appear in the order of the loads.
  EXPECT_EQ(port.errors(),
            (std::vector<std::string>{
                "Schwerer Fehler. DLL " + file + " nicht gefunden. Programm bitte beenden",
                "Schwerer Fehler. DLL " + file + " konnte nicht geladen werden. Programm bitte beenden"}));
}

TEST(EngineStateTest, PanelFollowsTheMode) {
  EngineState s;
  const std::string v = "3.90 - 210608";
  s.SetPCTRActive(&v, true);
  EXPECT_TRUE(s.PCTRActive);
  EXPECT_EQ(s.panelText, "aktiv");
  EXPECT_TRUE(s.panelLime);
  EXPECT_EQ(s.version, v);
  EXPECT_FALSE(s.hardwareSwitchEnabled);
  // Switching off takes no version, so null is passed. The hardware switch is the opposite of the
  // active state: locked while active, free again now.
  s.SetPCTRActive(nullptr, false);
  EXPECT_FALSE(s.PCTRActive);
  EXPECT_EQ(s.panelText, "nicht aktiv");
  EXPECT_TRUE(s.hardwareSwitchEnabled);
}

}  // namespace
}  // namespace hardware
