/*
 * Follows whole transfers from the form or the command line down to the calls that reach the
 * central. Each run builds an EngineControl and a CtrlTransfer on one recording host, points them
 * at a FakeCentral or a dead address, and then compares return codes, boxes, log lines and the
 * logged calls. The control's mode is set by hand before a run where it matters. The fixture
 * supplies a temporary directory with a program file whose length forces a second batch.
 */
#include "centralctl/core/CtrlTransfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "centralctl/core/tests/FakeCentral.h"

using namespace centralctl;
using centralctl::fixture::FakeCentral;
using centralctl::fixture::uploads;
namespace fs = std::filesystem;

namespace {

// The window's side and its user port in one.
struct RecordingTransferHost : TransferHost, fixture::RecordingHost {
  // Log lines are kept exactly as they arrive, while the boxes of the recording base are converted
  // to UTF-8 before they are stored.
  void log(const std::string& line) override { lines.push_back(line); }
  void showTab(int index) override { tab = index; }
  int activeTab() const override { return tab; }
  void busy(bool) override {}
  void waitCursor(bool) override {}
  void showState() override {}
  void setWebMessage(const std::string& text) override { webMessage = text; }
  void recordCurrentExecFile(const std::string& name) override { currentExecFile = name; }
  void watchState() override { watched = true; }
  std::vector<std::string> lines;
  std::string webMessage, currentExecFile;
  int tab = 0;
  bool watched = false;
};

class CtrlTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path().string() + "/orv-transfer-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::ofstream kex(dir_ + "/Haus.KEX");
    // Twelve lines are one more than a batch of eleven holds. The first ends in CR LF and the
    // others in LF alone, and the expected calls show that neither ending is sent.
    kex << "VER=Haus 1.0\r\n";
    for (int i = 2; i <= 12; ++i) kex << "line " << i << "\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The "rcvfile" calls of a session.
  static std::vector<std::string> scripts(const std::vector<std::string>& calls) {
    // The text before the command, from the opening bracket to the quote after "string", is 28
    // characters long, and the closing quote with three brackets is 4. Cutting 32 from the length
    // therefore leaves the bare command.
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind("[\"execscript\"", 0) == 0) out.push_back(c.substr(28, c.size() - 32));
    return out;
  }

  std::string dir_;
};

TEST_F(CtrlTransferTest, ModesFollowTheFirstArgument) {
  // "*A1" must match exactly, in case and length, whereas a "&" in first place is enough for mode
  // 2 whatever follows it.
  struct Case {
    const char* arg;
    int mode;
  } cases[] = {{"", 0}, {"*A1", 1}, {"*a1", 0}, {"*A1 ", 0}, {"&;/p/;Haus.KEX", 2}, {"&", 2}, {"x&", 0}};
  for (const Case& c : cases) EXPECT_EQ(modeOf(c.arg), c.mode) << c.arg;
}

TEST_F(CtrlTransferTest, CommandLineRunSendsStartFileConfigurationAndProgramFileInBatches) {
  FakeCentral central(R"({"engine": 1, "centraltype": "5", "config": "1"})");
  RecordingTransferHost host;
  EngineControl control(host, central.endpoints());
  control.mode = 2;
  CtrlTransfer transfer(control, host);
  // Semicolons separate the fields: the "&" marker, the folder with its closing slash, and the
  // file name. The run copies the last two into the form, as checked below.
  transfer.commandLine = "&;" + dir_ + "/;Haus.KEX";
  transfer.form.ipText = "192.168.1.5";
  transfer.form.portText = "2110";
  transfer.form.localHost = true;
  transfer.form.delPSimTimeTabs = false;

  EXPECT_EQ(transfer.RunCommandLineTransfer(), 0) << ::testing::PrintToString(host.boxes);
  EXPECT_EQ(control.programState, 1);
  EXPECT_EQ(transfer.form.filePath, dir_ + "/");
  EXPECT_EQ(transfer.form.transFile, "Haus.KEX");
  EXPECT_EQ(host.currentExecFile, "Haus.KEX");
  EXPECT_TRUE(host.boxes.empty()) << ::testing::PrintToString(host.boxes);
  std::string lines = R"([["int", 11])";
  lines += R"(, ["string", "VER=Haus 1.0"])";
  for (int i = 2; i <= 11; ++i) lines += ", [\"string\", \"line " + std::to_string(i) + "\"]";
  lines += "]";
  // Three uploads in a fixed order: the start file naming the program file, the connection
  // configuration, and the program file itself. Each is framed by an "N" and an "E" call, so a
  // batch that went missing or changed places would show up in the comparison.
  const std::vector<std::string> expected = {
      R"([["int", 0], ["string", "N"], ["string", "TASKRN.CFG"]])",
      R"([["int", 1], ["string", "AF=/usr/local/Orvantium/Haus.KEX"]])",
      R"([["int", 0], ["string", "E"]])",
      R"([["int", 0], ["string", "N"], ["string", "CTLTASKRN.CFG"]])",
      R"([["int", 3], ["string", "I127.0.0.1"], ["string", "P2110"], ["string", "TO.M"]])",
      R"([["int", 0], ["string", "E"]])",
      R"([["int", 0], ["string", "N"], ["string", "/usr/local/Orvantium/Haus.KEX"]])",
      lines,
      R"([["int", 1], ["string", "line 12"]])",
      R"([["int", 0], ["string", "E"]])",
  };
  const std::vector<std::string> calls = central.calls();
  EXPECT_EQ(uploads(calls), expected);
  // The backup of the old file, and the interface programs restarted last.
  const std::vector<std::string> s = scripts(calls);
  EXPECT_NE(std::find(s.begin(), s.end(), "mv /usr/local/Orvantium/Haus.KEX  /usr/local/Orvantium/Haus.OLD"),
            s.end());
  ASSERT_GE(s.size(), 3u);
  // Only the last three commands are compared in order. They carry no "sudo", which fits the
  // central type 5 of this session.
  EXPECT_EQ(std::vector<std::string>(s.end() - 3, s.end()),
            (std::vector<std::string>{"killall Fhz1xxxLink", "/usr/local/Orvantium/restartFhz2000Link.sh",
                                      "/usr/local/Orvantium/restartFhz1xxxLink.sh"}));
  EXPECT_NE(std::find(host.lines.begin(), host.lines.end(), dir_ + "/Haus.KEX"), host.lines.end());

  // A second run in the same process sends nothing.
  const std::size_t before = central.calls().size();
  // The result is still 0, so the unchanged number of calls is what shows that the repeat was
  // skipped.
  EXPECT_EQ(transfer.RunCommandLineTransfer(), 0);
  EXPECT_EQ(central.calls().size(), before);
}

TEST_F(CtrlTransferTest, ConnectionConfigurationRunSendsOnlyTheConfiguration) {
  FakeCentral central(R"({"engine": 1})");
  RecordingTransferHost host;
  EngineControl control(host, central.endpoints());
  control.mode = 1;
  CtrlTransfer transfer(control, host);
  transfer.form.ipText = "192.168.1.5";
  transfer.form.portText = "2111";
  // With all three choices off the TOPM line is dropped, which is why the upload below has two
  // lines and not three.
  transfer.form.delObjTimeTabs = transfer.form.delPSimTimeTabs = transfer.form.delMacroTimeTabs = false;
  EXPECT_EQ(transfer.TransferConnectionConfig(1), 0);
  EXPECT_EQ(uploads(central.calls()),
            (std::vector<std::string>{R"([["int", 0], ["string", "N"], ["string", "CTLTASKRN.CFG"]])",
                                      R"([["int", 2], ["string", "I192.168.1.5"], ["string", "P2111"]])",
                                      R"([["int", 0], ["string", "E"]])"}));
  EXPECT_EQ(host.lines.back(), "Konfigurationsdatei korrekt übertragen");

  // An empty port ends the run with 103 and an error box, although the central itself can be
  // reached.
  transfer.form.portText.clear();
  EXPECT_EQ(transfer.TransferConnectionConfig(1), 103);
  EXPECT_EQ(host.boxes.back(), "E:Fehler bei der Übertragung der Konfigurationsdatei");
}

TEST_F(CtrlTransferTest, DeadCentralEndsTheRunWithNoConnection) {
  RecordingTransferHost host;
  CentralEndpoints dead;
  dead.centralAddress = "127.0.0.1";
  dead.controlPort = dead.enginePort = dead.versionPort = dead.fhz2000Port = dead.fhz1xxxPort = "1";
  EngineControl control(host, dead);
  control.mode = 2;
  CtrlTransfer transfer(control, host);
  transfer.commandLine = "&;" + dir_ + "/;Haus.KEX";
  // 101 is the code for a missing connection, and the same code comes back from the configuration
  // run further down.
  EXPECT_EQ(transfer.RunCommandLineTransfer(), 101);
  EXPECT_EQ(host.lines.back(), "Zusatzsoftware auf der CCU nicht installiert.");

  control.mode = 1;
  EXPECT_EQ(transfer.TransferConnectionConfig(1), 101);
}

TEST_F(CtrlTransferTest, NamesWithShellOrPathCharactersAreRefusedBeforeAnyCall) {
  // One central serves all names and both ways of starting, so the check for an empty call log
  // after the loop covers every attempt at once.
  FakeCentral central(R"({"engine": 1})");
  for (const char* name : {"Haus;reboot.KEX", "../Haus.KEX", "Haus $(id).KEX", "-rf.KEX", "a/b.KEX"}) {
    RecordingTransferHost host;
    EngineControl control(host, central.endpoints());
    control.mode = 2;
    CtrlTransfer transfer(control, host);
    // (A ";" ends the command line's name field.)
    if (!std::strchr(name, ';')) {
      transfer.commandLine = "&;" + dir_ + "/;" + name;
      EXPECT_EQ(transfer.RunCommandLineTransfer(), -1) << name;
    }
    // The form is filled directly here, so the name with the semicolon is tested as well, and the
    // check can't sit in the command line parser alone.
    transfer.form.filePath = dir_;
    transfer.form.transFile = name;
    EXPECT_EQ(transfer.TransferAndRestart(), -1) << name;
    EXPECT_LT(transfer.SendStartFile(), 0) << name;
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.boxes.back(), std::string("E:Unzulässiger Dateiname: ") + name);
  }
  EXPECT_TRUE(central.calls().empty()) << ::testing::PrintToString(central.calls());
}

TEST_F(CtrlTransferTest, WebProjectSendsProjectUsersAndPagesAndRefusesUnsafePages) {
  FakeCentral central(R"({"engine": 1})");
  // Line endings are mixed on purpose: a CR left at the end of "Start" would spoil the page's file
  // name.
  std::ofstream(dir_ + "/Haus.KWS") << "*Site=Start\r\n*site=Klein\n*Site=Plan\n*Site=x;reboot\n";
  std::ofstream(dir_ + "/Haus_WEBUSERS.USR") << "u\n";
  std::ofstream(dir_ + "/Haus_Start.SHT") << "s\n";
  std::ofstream(dir_ + "/Haus_Plan.SHT") << "p\n";
  RecordingTransferHost host;
  EngineControl control(host, central.endpoints());
  CtrlTransfer transfer(control, host);
  // The folder has no closing slash here, unlike in the command line run, and the files must still
  // be found.
  transfer.form.filePath = dir_;
  transfer.form.webServerFile = "Haus.KWS";
  transfer.TransferWebSites();
  std::vector<std::string> starts;
  // Only the "N" calls name a file. The search starts just before the last quote and so finds the
  // quote that opens the name; what is cut out is the name plus the closing quote and two
  // brackets.
  for (const std::string& u : uploads(central.calls()))
    if (u.find("\"N\"") != std::string::npos) starts.push_back(u.substr(u.rfind('"', u.size() - 4) + 1));
  EXPECT_EQ(starts,
            (std::vector<std::string>{
                "/usr/local/tkwebserver/Haus.KWS\"]]", "/usr/local/tkwebserver/Haus_WEBUSERS.USR\"]]",
                "/usr/local/tkwebserver/Haus_Start.SHT\"]]", "/usr/local/tkwebserver/Haus_Plan.SHT\"]]"}));
  EXPECT_EQ(host.webMessage, "Dateien für WEB-Server erfolgreich übertragen");
  // A refused page is logged without a box and doesn't stop the rest: the other four files are
  // sent and the success message still appears.
  EXPECT_EQ(host.lines, (std::vector<std::string>{"Unzulässiger Dateiname: x;reboot"}));
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"I:Datei für Webserver wurde auch übertragen"}));
}

}  // namespace
