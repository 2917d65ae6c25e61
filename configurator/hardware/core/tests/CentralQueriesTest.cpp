// The central queries over the real libVELMLIB.so and the stand-in
// central's script interface.
#include <gtest/gtest.h>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/CentralQueries.h"
#include "engine/tests/FakeCentral.h"
#include "platform/LogSink.h"
#include "platform/SettingsStore.h"
#include "platform/UserSecret.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/TempHome.h"
#include "xmlrpc/Base64.h"

namespace hardware {
namespace {

using engine::testing::FakeCentral;
using Strings = std::vector<std::string>;
using XmlRpc::XmlRpcValue;

// The rule takes the first member of the reply and ignores the rest, so STATE and its BOOL don't
// appear in the first result. Quotes are stripped, while bare values such as 7 or INTEGER pass as
// they are. The colon is written even for an empty reply.
TEST(CentralQueriesText, ValueIdAndTypeRule) {
  struct Case {
    const char* reply;
    const char* expected;
  } cases[] = {
      {R"([LEVEL:[DEFAULT:0.0,FLAGS:1,ID:"LEVEL",MAX:1.0,TYPE:"FLOAT"],STATE:[ID:"STATE",TYPE:"BOOL"]])",
       "LEVEL:FLOAT"},
      // No type: the identifier and an empty type part.
      {R"([LEVEL:[DEFAULT:0,ID:"LEVEL",UNIT:"%"]])", "LEVEL:"},
      // A comma inside quotes belongs to the value.
      {R"([X:[A:1,ID:"A,B",TYPE:"ENUM"]])", "A,B:ENUM"},
      {R"([X:[A:1,ID:7,TYPE:INTEGER]])", "7:INTEGER"},
      {"", ":"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueIdAndType(c.reply), c.expected) << c.reply;
}

// Thirteen newlines and no closing one make fourteen lines. The two searched lines are compared
// with their indentation, and they print the ";@" and ";&" marks that start each device and
// channel entry in the central's answer.
TEST(CentralQueriesText, ScriptIsFourteenLinesOf330Characters) {
  const std::string s = NameListScript();
  EXPECT_EQ(s.size(), 330u);
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 13);
  EXPECT_NE(s.back(), '\n');
  EXPECT_NE(s.find("\n    WriteLine(\";@\"#dev.Address()#\"=\"#dev.Name()#\";\");\n"), std::string::npos);
  EXPECT_NE(s.find("\n        WriteLine(\";&\"#ch.Address()#\"=\"#ch.Name()#\";\");\n"), std::string::npos);
}

// The closed flag decides what a short body means: with length 9 and three bytes the reply is
// Incomplete while the connection is open and Failed once it has closed. Without a length or
// chunks only the close ends the body. Surplus bytes are cut, so length 3 turns "abcdef" into
// "abc", and body stays empty unless the state is Ok.
TEST(CentralQueriesText, HttpReplyByLengthChunksOrEnd) {
  struct Case {
    const char* raw;
    bool closed;
    HttpReply state;
    const char* body;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", false, HttpReply::Ok, "abc"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", false, HttpReply::Incomplete, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", true, HttpReply::Failed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", false,
       HttpReply::Ok, "abcde"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nab", false, HttpReply::Incomplete, ""},
      {"HTTP/1.0 200 OK\r\n\r\nbis zum Ende", false, HttpReply::Incomplete, ""},
      {"HTTP/1.0 200 OK\r\n\r\nbis zum Ende", true, HttpReply::Ok, "bis zum Ende"},
      {"HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n", false, HttpReply::Failed, ""},
      {"<html>\r\n\r\n", true, HttpReply::Failed, ""},
      {"HTTP/1.1 200", true, HttpReply::Failed, ""},
  };
  for (const Case& c : cases) {
    std::string body;
    EXPECT_EQ(ReadHttpReply(c.raw, c.closed, body), c.state) << c.raw;
    EXPECT_EQ(body, c.body) << c.raw;
  }
}

class CentralQueriesTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no query is made without the
  // loaded library.
  void SetUp() override { ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port)); }

  // The script bodies the central received, with their log-on headers.
  Strings scripts() {
    // A default XmlRpcValue has no type yet, and ensureArray(0) turns it into an empty parameter
    // array.
    XmlRpcValue none;
    none.ensureArray(0);
    XmlRpcValue got = central.control("scripts", none);
    Strings out;
    for (int i = 0; i < got.size(); ++i) {
      // The script body arrives as binary data and is copied byte by byte. The header follows
      // after "|", so a request without a log-on ends in a bare "|".
      const auto& bytes = static_cast<const std::vector<char>&>(got[i][0]);
      out.push_back(std::string(bytes.begin(), bytes.end()) + "|" +
                    static_cast<const std::string&>(got[i][1]));
    }
    return out;
  }
  // The value is filed under method, address and key together. A query for another channel or
  // another key, such as "LINK" instead of "MASTER", finds nothing.
  void paramset(const char* method, const std::string& address, const char* key, const XmlRpcValue& value) {
    XmlRpcValue p;
    p[0] = method;
    p[1] = address;
    p[2] = key;
    p[3] = value;
    central.control("paramset", p);
  }

  testsupport::TempHome home;
  platform::testing::ScriptedPort port;
  VelmLib lib;
  FakeCentral central;
  // Members are built in the order they are declared, so queries has to stay below lib and port,
  // which it is given.
  CentralQueries queries{lib, port};
};

TEST_F(CentralQueriesTest, NameScriptIsPostedAndItsAnswerTakenAs8BitText) {
  // The literals are split because a hex escape takes in every hex digit that follows: the "c" of
  // "che" and the last "e" would otherwise join the escape. The central sends UTF-8, and the pair
  // C3 BC has to come back as the single byte FC.
  central.set("names", std::string(";@KEQ0000001=Licht K\xC3\xBC"
                                   "che;\n;&KEQ0000001:1=Stra\xC3\x9F"
                                   "e;\n"));
  std::vector<std::string> trace;
  platform::setLogLevel(1);
  platform::setLogSink([&](std::string_view l) { trace.emplace_back(l); });
  EXPECT_EQ(queries.RequestCCUDevicesPost(central.address()),
            ";@KEQ0000001=Licht K\xFC"
            "che;\n;&KEQ0000001:1=Stra\xDF"
            "e;\n");
  // The sink refers to the local trace vector, so it is removed before that vector goes out of
  // scope.
  platform::setLogSink({});
  platform::setLogLevel(0);
  EXPECT_EQ(scripts(), Strings{NameListScript() + "|"});
  EXPECT_EQ(trace, Strings{"Inside RequestCCUDevicesPost HTTPPost IPCentr=" + central.address()});
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(CentralQueriesTest, LogOnFromTheSecretKeyIsSentAndNeverLogged) {
  {
    platform::SettingsStore key(kScriptApiKey, platform::SettingsStore::Access::Secret);
    key.writeString("User", "admin");
    // The password is stored sealed, yet the header below holds the Base64 form of the plain
    // "admin:geheim", so the query has to unseal it first.
    key.writeString("Password", platform::sealForUser("geheim"));
    ASSERT_TRUE(key.save());
  }
  central.set("script", std::string("auth:admin:geheim"));
  central.set("names", std::string(";@A=B;"));
  std::vector<std::string> logged;
  platform::setLogLevel(9);
  platform::setLogSink([&](std::string_view l) { logged.emplace_back(l); });
  EXPECT_EQ(queries.RequestCCUDevicesPost(central.address()), ";@A=B;");
  platform::setLogSink({});
  platform::setLogLevel(0);
  EXPECT_EQ(scripts(), Strings{NameListScript() + "|Basic " + XmlRpc::Base64Encode("admin:geheim")});
  for (const std::string& l : logged) EXPECT_EQ(l.find("geheim"), std::string::npos) << l;
}

TEST_F(CentralQueriesTest, RefusedOrUnauthorisedScriptShowsTheFirewallMessage) {
  for (const char* mode : {"refuse", "auth:admin:anders"}) {
    // Without this the second round would still see the message of the first and compare two
    // errors with one.
    port.clear();
    central.set("script", std::string(mode));
    EXPECT_EQ(queries.RequestCCUDevicesPost(central.address()), "") << mode;
    EXPECT_EQ(port.errors(), Strings{kScriptApiBlocked}) << mode;
  }
}

TEST_F(CentralQueriesTest, ValueDescriptionAndParameterSet) {
  const std::string a = "NEQ0000001:1";
  XmlRpcValue desc;
  desc["LEVEL"]["ID"] = "LEVEL";
  desc["LEVEL"]["TYPE"] = "FLOAT";
  desc["LEVEL"]["DEFAULT"] = 0.0;
  desc["STATE"]["ID"] = "STATE";
  desc["STATE"]["TYPE"] = "BOOL";
  paramset("getParamsetDescription", a, "VALUES", desc);
  // XmlRpcValue keeps struct members sorted by name, so LEVEL comes before STATE whatever the
  // order of the assignments, and the first member rule yields "LEVEL:FLOAT".
  EXPECT_EQ(queries.GetDeviceValueIDType(a, central.address(), 2001), "LEVEL:FLOAT");
  // A fault (no description for this channel) gives nothing.
  EXPECT_EQ(queries.GetDeviceValueIDType("NEQ0000001:2", central.address(), 2001), "");

  XmlRpcValue master;
  master["METER_TYPE"] = 1;
  paramset("getParamset", a, "MASTER", master);
  EXPECT_EQ(queries.GetParamSet(a, central.address(), "MASTER", 2001), "[METER_TYPE:1]");
  EXPECT_EQ(queries.GetParamSet(a, central.address(), "LINK", 2001), "");
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(CentralQueriesTest, AnAnswerOverTheLibraryBufferCountsAsNoneWithALogLine) {
  const std::string a = "NEQ0000002:1";
  XmlRpcValue big;
  // The text alone is as long as the buffer, and the member name and brackets around it push the
  // answer over. The result is then empty, not a shortened text.
  big["DATA"] = std::string(CommLib::kParamInfoBuffer, 'x');
  paramset("getParamset", a, "MASTER", big);
  std::vector<std::string> logged;
  platform::setLogLevel(1);
  platform::setLogSink([&](std::string_view l) { logged.emplace_back(l); });
  EXPECT_EQ(queries.GetParamSet(a, central.address(), "MASTER", 2001), "");
  platform::setLogSink({});
  platform::setLogLevel(0);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("getParamset " + a + " MASTER"), std::string::npos);
}

}  // namespace
}  // namespace hardware
