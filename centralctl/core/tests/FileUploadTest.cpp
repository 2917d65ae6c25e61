#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "centralctl/core/EngineControl.h"
#include "centralctl/core/ProgramFileVersion.h"
#include "centralctl/core/tests/FakeCentral.h"
#include "format/ScrambledFile.h"

using namespace centralctl;
using centralctl::fixture::FakeCentral;
using centralctl::fixture::RecordingHost;
namespace fs = std::filesystem;

namespace {

std::string tempFile(const std::string& bytes) {
  std::string pattern = fs::temp_directory_path().string() + "/orv-upload-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  ::close(fd);
  std::ofstream(pattern, std::ios::binary) << bytes;
  return pattern;
}

std::string numbered(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "L" + std::to_string(i) + "\r\n";
  return text;
}

// The counts of the line batches in the logged calls, with "N" and "E" for
// the start and the end.
std::vector<std::string> shape(const std::vector<std::string>& calls) {
  std::vector<std::string> out;
  for (const std::string& c : calls) {
    if (c.find(R"([["int", 0], ["string", "N"])") != std::string::npos)
      out.push_back("N");
    else if (c.find(R"([["int", 0], ["string", "E"]])") != std::string::npos)
      out.push_back("E");
    else
      out.push_back(c.substr(c.find("[[\"int\", ") + 9,
                             c.find(']', c.find("[[\"int\", ")) - c.find("[[\"int\", ") - 9));
  }
  return out;
}

TEST(FileUpload, LinesGoInBatchesOfElevenBetweenStartAndEnd) {
  struct Case {
    int lines;
    std::vector<std::string> calls;
  } cases[] = {
      {25, {"N", "11", "11", "3", "E"}},
      {11, {"N", "11", "E"}},
      {12, {"N", "11", "1", "E"}},
      {1, {"N", "1", "E"}},
  };
  for (const Case& c : cases) {
    FakeCentral central("{}");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    const std::string file = tempFile(numbered(c.lines));
    EXPECT_EQ(control.SendFileByRpc(file, "Haus.KEX", "/usr/local/Orvantium"), 1) << c.lines;
    EXPECT_EQ(shape(central.calls()), c.calls) << c.lines;
    fs::remove(file);
  }
}

TEST(FileUpload, LineEndsPathsAndRefusals) {
  {
    FakeCentral central("{}");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    const std::string file = tempFile("erste\r\nmit \r drin\nohne Ende");
    EXPECT_EQ(control.SendFileByRpc(file, "Haus.KEX", "/usr/local/Orvantium/"), 1);
    const std::vector<std::string> calls = central.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0],
              R"(["rcvfile", [["int", 0], ["string", "N"], ["string", "/usr/local/Orvantium/Haus.KEX"]]])");
    EXPECT_EQ(calls[1].find(R"(["rcvfile", [["int", 3], ["string", "erste"], ["string", )"), 0u);
    // A lone carriage return inside a line stays in it.
    EXPECT_EQ(control.lineBuffer[1], "mit \r drin");
    EXPECT_EQ(control.lineBuffer[2], "ohne Ende");
    fs::remove(file);
  }
  {
    FakeCentral central("{}");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    const std::string empty = tempFile("");
    EXPECT_EQ(control.SendFileByRpc(empty, "Haus.KEX", "/x"), 1);
    EXPECT_TRUE(central.calls().empty());
    EXPECT_EQ(control.SendFileByRpc(empty + ".missing", "Haus.KEX", "/x"), -2);
    EXPECT_EQ(host.boxes, (std::vector<std::string>{"E:Fehler beim Öffnen der Datei " + empty + ".missing"}));
    fs::remove(empty);
  }
  {
    FakeCentral central(R"({"refuse_start": true})");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    const std::string file = tempFile(numbered(3));
    EXPECT_EQ(control.SendFileByRpc(file, "Haus.KEX", "/x"), -1);
    EXPECT_EQ(central.calls().size(), 1u);  // no lines, no end
    EXPECT_EQ(host.boxes, (std::vector<std::string>{"E:Schwerer Fehler bei der Dateiübertragung."}));
    control.quietStartFailure = true;
    host.boxes.clear();
    EXPECT_EQ(control.SendFileByRpc(file, "Haus.KEX", "/x"), -1);
    EXPECT_TRUE(host.boxes.empty());
    fs::remove(file);
  }
  {
    // A line longer than 4095 bytes arrives as several lines.
    FakeCentral central("{}");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    const std::string file = tempFile(std::string(5000, 'x') + "\n");
    EXPECT_EQ(control.SendFileByRpc(file, "a", "/x"), 1);
    EXPECT_EQ(shape(central.calls()), (std::vector<std::string>{"N", "2", "E"}));
    fs::remove(file);
  }
}

TEST(ProgramFileVersion, FromThePlainOrDescrambledVersionLine) {
  format::HeaderRandom random(3);
  const unsigned char key = random.key();
  format::ScrambledTextWriter scrambled(key, random.header(key, format::kProgramFillers));
  for (const char* line : {"@CONFIG", "VER=2.5 (Haus)", "VER=9"}) ASSERT_TRUE(scrambled.addLine(line));
  const std::string a = tempFile(scrambled.bytes());
  const std::string b = tempFile("x\nVER=1.0\r\n");
  const std::string c = tempFile("kein\nVersion\n");
  EXPECT_EQ(ReadProgramFileVersion(a), "2.5 (Haus)");
  EXPECT_EQ(ReadProgramFileVersion(b), "1.0");
  EXPECT_EQ(ReadProgramFileVersion(c), "Error");
  EXPECT_EQ(ReadProgramFileVersion(c + ".missing"), "Error1");
  for (const std::string& f : {a, b, c}) fs::remove(f);
}

}  // namespace
