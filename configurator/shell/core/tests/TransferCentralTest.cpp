// The transfer end to end: the real compiler and control program, and the
// stand-in central on the central's fixed ports (3456 for its control
// service, 2110 for the engine).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "configurator/model/MachineSettings.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/core/Transfer.h"
#include "configurator/shell/core/tests/TestFiles.h"
#include "platform/Cp1252.h"
#include "platform/ProcessRegistry.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Child.h"
#include "testsupport/Programs.h"
#include "testsupport/TempHome.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using namespace std::chrono_literals;

// Polls every 20 ms. The condition is asked again after the loop, so it runs at least twice and
// must be repeatable and stay true once met; in return a success right at the deadline still
// counts.
bool waitFor(const std::function<bool()>& done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
  return done();
}

// Takes \n and \r\n line ends alike: "a\r\n\r\nb" gives "a", "" and "b". A line end at the very
// end adds no empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// A text as the stand-in's JSON records write it (the name is ASCII).
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // For 0x20AC the three parts are 2, 0x02 and 0x2C, giving the bytes E2 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The JSON string starting at record[at] (its opening quote) as UTF-8; at
// moves past its closing quote.
std::string jsonText(const std::string& record, std::size_t& at) {
  std::string out;
  for (++at; at < record.size() && record[at] != '"'; ++at) {
    if (record[at] != '\\') {
      out += record[at];
      continue;
    }
    // Steps over the backslash, so an escaped quote is handled here and cannot end the loop as the
    // closing one.
    const char e = record[++at];
    if (e == 'u') {
      appendUtf8(out, static_cast<unsigned>(std::stoul(record.substr(at + 1, 4), nullptr, 16)));
      // Leaves at on the last hex digit; the loop's own ++at then moves to the next character.
      at += 4;
    } else {
      // The escapes without a case of their own, such as \" and \\, stand for the character
      // itself.
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'b' ? '\b' : e == 'f' ? '\f' : e;
    }
  }
  ++at;
  return out;
}

// The lines of the file the records upload under remoteName, as UTF-8: the
// "rcvfile" batches between its start [0, "N", name] and the end [0, "E"].
std::vector<std::string> uploadedLines(const std::string& records, const std::string& remoteName) {
  const std::string start =
      R"(["rcvfile", [["int", 0], ["string", "N"], ["string", )" + jsonString(remoteName) + "]]]";
  std::vector<std::string> lines;
  bool inFile = false;
  for (const std::string& record : linesOf(records)) {
    if (record == start) {
      inFile = true;
      continue;
    }
    // Passes over other calls mixed in between, and batches logged before this file's start. If
    // the end record has not come yet, the lines found so far are returned, which lets the test
    // poll a growing log.
    if (!inFile || record.rfind(R"(["rcvfile", [["int", )", 0) != 0) continue;
    if (record == R"(["rcvfile", [["int", 0], ["string", "E"]]])") break;
    // The batch's lines follow its count: ["string", "..."] each.
    for (std::size_t at = 0; (at = record.find(R"(["string", ")", at)) != std::string::npos;) {
      // 11 is the length of ["string", with the blank after the comma, so at now stands on the
      // text's opening quote.
      at += 11;
      // Since at ends up past the closing quote, the next search cannot match anything inside the
      // text just read.
      lines.push_back(jsonText(record, at));
    }
  }
  return lines;
}

TEST(TransferCentral, ControlProgramUploadsTheCompiledProgramFileToTheCentral) {
  testsupport::TempHome home;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string pgm = home.file("pgm") + "/";
  fs::create_directories(pgm);
  fs::create_directories(home.file("data"));
  for (const char* f : {"OVCompile", "CompLang1.KVR", "CompLang2.KVR", "CompLang3.KVR", "CompLangKeys.KVR",
                        "TaskrunnerWin"}) {
    std::error_code ec;
    // A link saves copying the programs. Where linking fails, for instance across file systems,
    // the copy below takes over, and that one throws on failure.
    fs::create_hard_link(testsupport::builtProgram(f), pgm + f, ec);
    if (ec) fs::copy_file(testsupport::builtProgram(f), pgm + f);
  }
  // The central: its engine stopped, running again after the new program file.
  testsupport::TempDir central;
  central.write("script.json", R"({"engine": 2, "config": "1"})");
  testsupport::Child standIn(testsupport::pythonScript(
      "centralctl/core/tests/CentralServiceStandIn.py",
      {central.file("calls.log"), central.file("script.json"), "120", "3456", "2110"}));
  ASSERT_FALSE(standIn.waitForLine("PORT ").empty());

  model::Project p;
  p.ProgramFolder = pgm;
  p.DataFolder = home.file("data") + "/";
  p.CurrentProjectFile = home.file("data/Haus.SPG");
  p.CurrentProjectName = "Haus";
  model::LoadBuiltInTypes(p);
  p.GroupList = {" ", ""};
  model::AddNewObject(p, "Licht", true, false);
  p.Einst.TaskRInCent = true;
  p.Einst.IPAdrOwn = "192.168.1.5";
  p.Einst.IPTaskR = p.Einst.IPCentr = "127.0.0.1";
  p.Einst.PortTaskR = 2110;
  // The control program's argument, checked below, holds only a folder and a file name, so the
  // address and port are stored in the settings instead.
  model::WriteConnectionRegistry(p);

  platform::testing::ScriptedPort port;
  // Really sleeps, so that waiting through the port gives the started programs time to work.
  port.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  CompileParts parts;
  parts.port = &port;
  ASSERT_TRUE(TransferToCentral(p, parts)) << ::testing::PrintToString(port.texts());

  platform::RegisteredProcess control;
  ASSERT_TRUE(waitFor([&] { return platform::findProcess(kControlTitle, &control); }, 20));
  EXPECT_EQ(testing::argumentsOf(control.pid),
            (std::vector<std::string>{pgm + "TaskrunnerWin", "&;" + home.file("data") + "/;Haus.KEX"}));
  std::vector<std::string> kex = linesOf(readFile(home.file("data/Haus.KEX")));
  // The program file is in CP1252, while uploadedLines returns UTF-8; both sides need the same
  // encoding to be compared.
  for (std::string& line : kex) line = platform::cp1252ToUtf8(line);
  // With an empty program file the wait below would be met at once, without any upload.
  ASSERT_GT(kex.size(), 2u);
  ASSERT_TRUE(waitFor(
      [&] {
        const std::string calls = readFile(central.file("calls.log"));
        // Only the number of lines is awaited; their content is compared afterwards, so a wrong
        // line shows up as a difference and not as a timeout.
        return uploadedLines(calls, "/usr/local/Orvantium/Haus.KEX").size() >= kex.size();
      },
      60))
      << readFile(central.file("calls.log"));
  EXPECT_EQ(uploadedLines(readFile(central.file("calls.log")), "/usr/local/Orvantium/Haus.KEX"), kex);

  // Its closing box waits for the user: the close request ends it.
  platform::requestClose(kControlTitle);
  const bool ended = waitFor([&] { return !platform::findProcess(kControlTitle); }, 20);
  // Keeps a control program that ignores the request from outliving the test and being found by
  // its title in a later run.
  if (!ended) ::kill(control.pid, SIGKILL);
  EXPECT_TRUE(ended);
  ::unsetenv("QT_QPA_PLATFORM");
}

}  // namespace
}  // namespace shell
