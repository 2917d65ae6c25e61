/*
 * Checks how central addresses are normalised and split, where the client's files lie and what
 * they are called, and that views and connections survive being written and read back. The file
 * tests work in temporary folders, and the round trips compare single fields so that a swapped
 * column shows.
 */
#include "visuclient/core/ClientFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AtomicFile.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempHome.h"

namespace {

// Leading zeros go from each part of an address, but a part made of zeros keeps one: "001" becomes
// "1" and "000" becomes "0". Host names and the empty text pass unchanged.
TEST(ClientFiles, NormalizeCentralAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://192.168.001.010", "192.168.1.10"}, {"10.0.0.0", "10.0.0.0"},   {"192.168.0.1", "192.168.0.1"},
      {"192.168.000.001", "192.168.0.1"},         {"localhost", "localhost"}, {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(visu::NormalizeCentralAddress(in), out) << in;
}

TEST(ClientFiles, AddressWithPortSplits) {
  const visu::AddressAndPort a = visu::SplitCentralAddress("192.168.1.2:2111");
  EXPECT_EQ(a.Address, "192.168.1.2");
  EXPECT_EQ(a.Port, 2111);
  // A port that is not a number falls back to 2110, while an address without a colon reports no
  // port.
  EXPECT_EQ(visu::SplitCentralAddress("host:x").Port, 2110);
  EXPECT_FALSE(visu::SplitCentralAddress("host").HasPort);
}

// The views and connection files lie in the picture folder when one is
// set, else in the user's data folder (made at first use), never in the
// program folder.
TEST(ClientFiles, ClientFilesLieInThePictureFolderElseTheUserDataFolder) {
  testsupport::TempHome home;
  const std::string data = home.dataHome() + "/Velmorandi/Panorel/";
  // This call must come before the directory check, as it is what creates the folder.
  EXPECT_EQ(visu::ClientFileFolder(""), data);
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_TRUE(
      visu::SaveViewsFile(visu::ClientFileFolder("") + visu::ViewsFileName(0, ""), {{"Flur", 1, 2, 3, 4}}));
  EXPECT_TRUE(std::filesystem::exists(data + "Views.VID"));
  // A missing closing slash is added, an existing one is not doubled.
  EXPECT_EQ(visu::ClientFileFolder("/srv/bilder"), "/srv/bilder/");
  EXPECT_EQ(visu::ClientFileFolder("/srv/bilder/"), "/srv/bilder/");
}

// The connection's name is used only when the first argument is 1 and the name is not empty.
TEST(ClientFiles, ViewsFileNameFollowsTheConnectionList) {
  EXPECT_EQ(visu::ViewsFileName(0, "Haus"), "Views.VID");
  EXPECT_EQ(visu::ViewsFileName(1, "Haus"), "Haus.VID");
  EXPECT_EQ(visu::ViewsFileName(1, ""), "Views.VID");
}

TEST(ClientFiles, ViewsFileRoundTripSkipsUnknownAndBrokenLines) {
  testsupport::TempDir dir;
  const std::string path = dir.file("Views.VID");
  // The numbers are top, left, width and height, as the checks at the end show.
  ASSERT_TRUE(visu::SaveViewsFile(path, {{"Wohnzimmer", 1, 2, 300, 400}, {"*ALL1", 5, 6, 700, 800}}));
  { std::ofstream(path, std::ios::app) << "Wohnzimmer;x;1;1;1\r\nGarten;1;1;1;1\r\n"; }
  // The model lacks "Garten", and the appended "Wohnzimmer" line has a letter for a number. Both
  // must be skipped, so the values of the first, valid line remain.
  visu::VisuModel model;
  auto view = std::make_unique<visu::TViewInfo>();
  view->Name = "Wohnzimmer";
  model.AddView("Wohnzimmer", std::move(view));
  auto all = std::make_unique<visu::TViewInfo>();
  all->Name = visu::kAllViewsName;
  model.AddView(visu::kAllViewsText, std::move(all));
  visu::LoadViewsFile(path, model);
  EXPECT_EQ(model.View(0).Top, 1);
  EXPECT_EQ(model.View(0).Height, 400);
  EXPECT_EQ(model.View(1).Left, 6);
  EXPECT_EQ(model.View(1).Width, 700);
}

TEST(ClientFiles, ConnectionsKeepTheirOrderAndAFailedWriteIsReported) {
  testsupport::TempDir dir;
  const std::string path = dir.file("Panorel.CON");
  // "Zweit" stands before "Haus" so that a list sorted by name would fail the checks.
  const visu::ConnectionList list = {{"Zweit", {"10.0.0.2:2111"}}, {"Haus", {"192.168.1.5"}}};
  ASSERT_TRUE(visu::SaveConnectionsFile(path, list));
  visu::ConnectionList read = visu::LoadConnectionsFile(path);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].first, "Zweit");
  EXPECT_EQ(read[0].second.URL, "10.0.0.2:2111");
  EXPECT_EQ(read[1].first, "Haus");

  // A file that cannot be written is reported; a missing one reads empty.
  EXPECT_FALSE(visu::SaveConnectionsFile(dir.file("fehlt/Panorel.CON"), list));
  EXPECT_TRUE(visu::LoadConnectionsFile(dir.file("fehlt.CON")).empty());
}

}  // namespace
