// Round trips through Python's xmlrpc.client as an independent peer: Python
// reads our XML, and we read Python's XML.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "xmlrpc/XmlRpcUtil.h"
#include "xmlrpc/XmlRpcValue.h"

using XmlRpc::XmlRpcValue;
namespace fs = std::filesystem;

namespace {

// Each key names its case in failure messages and is also the stem of its XML files, so it must be
// a plain file name.
std::map<std::string, XmlRpcValue> cases() {
  std::map<std::string, XmlRpcValue> c;
  c["int"] = 7;
  // The literal 2147483648 does not fit a 32-bit int, so the smallest int is built by subtraction.
  c["int_min"] = -2147483647 - 1;
  c["true"] = true;
  c["false"] = false;
  c["double"] = 2.5;
  c["double_negative"] = -1234.125;
  c["string"] = "a<b>&'\"c";
  c["string_empty"] = "";
  c["string_spaces"] = "  two  ";
  c["string_lines"] = "line1\nline2\ttab";
  struct tm t {};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 3 - 1;
  t.tm_mday = 15;
  t.tm_hour = 10;
  t.tm_min = 20;
  t.tm_sec = 30;
  c["datetime"] = XmlRpcValue(t);
  XmlRpcValue::BinaryData bytes;
  // Bytes 0 to 199 include zero and values above 127; 200 bytes make 67 groups, or 268 base64
  // characters, so the text spans several lines.
  for (int i = 0; i < 200; ++i) bytes.push_back(static_cast<char>(i));
  c["base64"] = XmlRpcValue(bytes);
  c["base64_empty"] = XmlRpcValue(XmlRpcValue::BinaryData{});
  XmlRpcValue& a = c["array"];
  a[0] = 1;
  a[1] = "two";
  a[2] = 3.5;
  a[3][0] = true;
  a[3][1].ensureArray(0);
  a[4]["k"] = "v";
  c["array_empty"].ensureArray(0);
  XmlRpcValue& s = c["struct"];
  s["b"] = 2;
  s["a"] = "x";
  s["x&y"] = "amp";
  s["nested"]["list"][0] = 1;
  s["nested"]["list"][1] = 2;
  s["nested"]["deep"]["z"] = false;
  // Member access alone cannot make an empty struct.
  int offset = 0;
  c["struct_empty"].fromXml("<value><struct></struct></value>", offset);
  return c;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class ValuePeer : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orv-value-peer-XXXXXX";
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directory(dir_ / "ours");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

}  // namespace

TEST_F(ValuePeer, PythonReadsOursAndWeReadPythons) {
  auto values = cases();
  ASSERT_EQ(values["struct_empty"].getType(), XmlRpcValue::TypeStruct);

  for (const auto& [name, value] : values) {
    std::ofstream out(dir_ / "ours" / (name + ".xml"), std::ios::binary);
    // The stream closes at the end of each pass, so the files are complete before the script
    // starts.
    out << value.toXml();
  }
  std::string command = std::string(ORV_PYTHON) + " " + VALUE_PEER_SCRIPT + " " + dir_.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  // Python's verdict on our XML.
  std::istringstream verdicts(readFile(dir_ / "verdicts.txt"));
  std::string line;
  std::size_t seen = 0;
  while (std::getline(verdicts, line)) {
    ++seen;
    // Searching back from position 0 can match only at the start of the line, which makes this a
    // prefix test.
    EXPECT_EQ(line.rfind("OK ", 0), 0u) << line;
  }
  // Catches a missing or short verdict file, which the loop above would accept without complaint.
  EXPECT_EQ(seen, values.size());

  // Our reading of Python's XML.
  for (const auto& [name, value] : values) {
    SCOPED_TRACE(name);
    const std::string xml = readFile(dir_ / "theirs" / (name + ".xml"));
    int at = 0;
    ASSERT_TRUE(XmlRpc::skipPastTag("<param>", xml, at));
    XmlRpcValue back;
    ASSERT_TRUE(back.fromXml(xml, at));
    // Both sides are compared as toXml writes them, so Python may use other tags or spacing for
    // the same value.
    EXPECT_EQ(back.toXml(), value.toXml());
    int rest = at;
    EXPECT_TRUE(XmlRpc::tagFollows("</param>", xml, rest));
  }
}
