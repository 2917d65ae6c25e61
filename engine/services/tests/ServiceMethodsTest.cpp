// The methods for the software around the engine: central type, time,
// interface list and registration, and the engine's files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/LogMessages.h"
#include "engine/services/tests/ServicesFixture.h"

namespace engine::services {
namespace {

using engine::testing::readFile;
using testing::params;
using XmlRpc::XmlRpcValue;
namespace fs = std::filesystem;

class ServiceMethodsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HM1", "HM2"}) {
      auto r = std::make_unique<InterfaceRecord>();
      r->name = name;
      r->regState = 3;
      h.tables.interfaces.push_back(std::move(r));
    }
    h.enableFiles();
    h.state.log.setLoggingOn(true);
    h.state.run.centralType.store(1);
    h.run();
  }
  // The methods answer with an array whose first element holds the result, as text here and as a
  // number below.
  std::string text(const XmlRpcValue& v) { return static_cast<const std::string&>(v[0]); }
  int number(const XmlRpcValue& v) { return static_cast<const int&>(v[0]); }
  std::string write(const std::string& path, const std::string& content = "x") {
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  testing::ServicesHouse h;
};

TEST_F(ServiceMethodsTest, CentralTypeAndTime) {
  const XmlRpcValue type = h.call("getcentraltype", XmlRpcValue());
  ASSERT_EQ(type.getType(), XmlRpcValue::TypeArray);
  EXPECT_EQ(text(type), "1");
  EXPECT_EQ(number(h.call("datetimerequest", XmlRpcValue())), h.state.clock.localNow());
  h.advance(3600);
  EXPECT_EQ(number(h.call("datetimerequest", XmlRpcValue())), h.state.clock.localNow());
}

TEST_F(ServiceMethodsTest, AnInterfaceQueryWaitsForTheMainLoop) {
  const std::string accepted(1, '\x01'), pending(1, '\x09');
  EXPECT_EQ(text(h.call("getinterfaces", params(6000, 10, "10.0.0.5:15112"))), accepted);
  // There is room for one waiting query: the second is turned away and does not replace the first,
  // and the same request is accepted once the first has been taken.
  EXPECT_EQ(text(h.call("getinterfaces", params(6000, 11, "10.0.0.6:15114"))), pending);
  // The main loop's turn takes the first query as it was asked.
  const std::optional<InterfaceQuery> query = h.state.interfaceQuery.take();
  ASSERT_TRUE(query);
  EXPECT_EQ(query->kind, 6000);
  EXPECT_EQ(query->type, 10);
  EXPECT_EQ(query->hostAndPort, "10.0.0.5:15112");
  EXPECT_EQ(text(h.call("getinterfaces", params(6000, 11, "10.0.0.6:15114"))), accepted);
}

TEST_F(ServiceMethodsTest, InterfaceStartMarksTheNamedInterface) {
  // Names are compared with their case, so "hm1" marks neither interface although the answer is 1
  // as well.
  EXPECT_EQ(number(h.call("interfacestart", params("hm1"))), 1);
  EXPECT_EQ(h.state.run.interfaceInitRequested.load(), 0);
  EXPECT_EQ(number(h.call("interfacestart", params("HM2"))), 1);
  h.drain();
  EXPECT_EQ(h.tables.interfaces[0]->regState, 3);
  EXPECT_EQ(h.tables.interfaces[1]->regState, 0);
  EXPECT_EQ(h.state.run.interfaceInitRequested.load(), 1);
}

TEST_F(ServiceMethodsTest, DeletingTheLogClosesItAndTheNextLineStartsANewOne) {
  ASSERT_TRUE(h.state.log.writeLog(1, "first"));
  const std::string syslog = h.dir.prefix() + kSyslogName;
  EXPECT_EQ(number(h.call("workfile", params("del", syslog, ""))), 0);
  EXPECT_FALSE(fs::exists(syslog));
  EXPECT_FALSE(h.state.log.syslogFile().isOpen());
  ASSERT_TRUE(h.state.log.writeLog(1, "second"));
  const std::string log = readFile(syslog);
  EXPECT_EQ(log.find("first"), std::string::npos);
  EXPECT_NE(log.find("second"), std::string::npos);
}

TEST_F(ServiceMethodsTest, FilesInTheDataFolderAreDeletedAndRenamed) {
  const std::string a = write(h.dir.prefix() + "a.txt");
  fs::create_directory(h.dir.prefix() + "sub");
  const std::string b = h.dir.prefix() + "sub/b.txt";
  // Renaming may also move a file into another folder below the data folder.
  EXPECT_EQ(number(h.call("workfile", params("ren", a, b))), 0);
  EXPECT_TRUE(fs::exists(b));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(number(h.call("workfile", params("ren", b))), -1);
  EXPECT_EQ(number(h.call("workfile", params("del", b, ""))), 0);
  EXPECT_FALSE(fs::exists(b));
  // Failures only answer -1.
  EXPECT_EQ(number(h.call("workfile", params("del", b, ""))), -1);
  EXPECT_EQ(number(h.call("workfile", params("ren", a, b))), -1);
  // The folder is empty by now, so a plain remove would succeed; the -1 shows that only files are
  // deleted.
  EXPECT_EQ(number(h.call("workfile", params("del", h.dir.prefix() + "sub", ""))), -1);
  EXPECT_TRUE(fs::exists(h.dir.prefix() + "sub"));
  EXPECT_EQ(number(h.call("workfile", params("copy", b, ""))), 0);
  EXPECT_EQ(number(h.call("workfile", XmlRpcValue())), -1);
  // Ordinary failures leave no line in the log, unlike the refused paths in the next test.
  EXPECT_EQ(h.syslogText().find("workfile"), std::string::npos);
}

TEST_F(ServiceMethodsTest, PathsOutsideTheDataFoldersAreRefusedAndNothingIsWritten) {
  engine::testing::TempDir outside;
  const std::string victim = write(outside.prefix() + "victim.txt", "keep");
  const std::string inside = write(h.dir.prefix() + "inside.txt", "mine");
  // A folder inside that leads outside.
  fs::create_directory_symlink(outside.path(), h.dir.prefix() + "link");
  // Both temporary folders have to share a parent for the "../" path below to reach the victim
  // file.
  const std::string name = fs::path(outside.path()).filename().string();
  struct Case {
    const char* op;
    std::string file, newPath;
  } cases[] = {
      {"del", victim, ""},
      {"del", h.dir.prefix() + "../" + name + "/victim.txt", ""},
      {"del", h.dir.prefix() + "link/victim.txt", ""},
      {"del", "victim.txt", ""},
      {"del", h.dir.prefix(), ""},
      {"ren", victim, h.dir.prefix() + "got.txt"},
      {"ren", inside, outside.prefix() + "planted.txt"},
      {"ren", inside, h.dir.prefix() + "link/planted.txt"},
      {"ren", inside, h.dir.prefix() + "..\\planted.txt"},
  };
  // The cases reach outside by absolute path, by "..", through the link and by backslash, and also
  // try a relative path and the data folder itself. For "ren" the source and the target are each
  // tested with the other one inside, so both must be checked.
  for (const Case& c : cases) {
    EXPECT_EQ(number(h.call("workfile", params(c.op, c.file, c.newPath))), -1) << c.file << " " << c.newPath;
  }
  EXPECT_EQ(readFile(victim), "keep");
  EXPECT_EQ(readFile(inside), "mine");
  EXPECT_FALSE(fs::exists(outside.prefix() + "planted.txt"));
  EXPECT_FALSE(fs::exists(h.dir.prefix() + "got.txt"));
  EXPECT_NE(h.syslogText().find("workfile refused outside the data folders: " + victim), std::string::npos);
}

TEST_F(ServiceMethodsTest, EndStopsTheEngine) {
  // Needs no file arguments, and sets the end and the stop request together.
  EXPECT_EQ(number(h.call("workfile", params("end"))), 0);
  EXPECT_TRUE(h.state.run.endRequested.load());
  EXPECT_TRUE(h.state.run.stopRequested.load());
}

}  // namespace
}  // namespace engine::services
