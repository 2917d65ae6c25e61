#include "visuclient/core/tests/ConnectionFixture.h"

#include "testsupport/Ports.h"

namespace visutest {

bool RecordingHost::runLogin(visu::CheckSignon& signon) {
  ++loginsShown;
  // A pair is removed before it is tried, so a second login in the same test goes on with the next
  // pair. An outcome other than Accepted or Refused leads to the next try.
  while (!logins.empty()) {
    const auto [name, password] = logins.front();
    logins.erase(logins.begin());
    const auto outcome = signon.ok(name, password);
    if (outcome == visu::CheckSignon::Outcome::Accepted) return true;
    if (outcome == visu::CheckSignon::Outcome::Refused) return true;  // closed with OK, no user
  }
  return false;
}

ConnectionTest::ConnectionTest() {
  library = std::make_unique<visu::VelmlibLibrary>();
  EXPECT_EQ(library->load(visu::FindVelmlib(ORV_BIN_DIR)), visu::VelmlibLibrary::Status::Loaded);
  link = std::make_unique<visu::EngineLink>(library->exports());
  settings.ProgramDir = home.path() + "/";
}

ConnectionTest::~ConnectionTest() {
  // Runs before the members are destroyed, so the library can still be called. It also runs when
  // no server was ever started.
  if (library->loaded()) library->exports().StopXMLServer();
}

void ConnectionTest::makeConnection(const std::string& hostName, int enginePort) {
  // Port 0 leaves the choice of port open, so the new port is found as the one missing from this
  // set; it must be taken before the start.
  const std::set<int> before = testsupport::listeningPorts();
  library->exports().StartXMLServer(0);
  ownPort = testsupport::waitForListeningPort(0, before);
  // A failed assertion leaves only this helper, not the test, and conn then stays null.
  ASSERT_GT(ownPort, 0);
  settings.Config.IPAdrCent = hostName;
  settings.Config.IPPortCent = enginePort;
  settings.Config.IPPortOwn = ownPort;
  // The clock reads both counters anew at each call: with 250 waited and clockOffset 5000 it gives
  // 1005250, without any real delay.
  conn = std::make_unique<visu::PanorelConnection>(settings, connections, model, *link, port, host,
                                                   [this] { return 1000000 + port.waitedMs + clockOffset; });
  conn->ServerRunning = true;
}

void ConnectionTest::startFakeEngine() {
  fake = std::make_unique<testsupport::StandIn>("visuclient/tests/FakeEngine.py",
                                                std::vector<std::string>{"300"});
  ASSERT_TRUE(fake->running());
  makeConnection("127.0.0.1", fake->port());
}

void ConnectionTest::script(int code, const std::vector<XmlRpc::XmlRpcValue>& answers) {
  XmlRpc::XmlRpcValue list;
  // Makes the value an array even for an empty vector, where the loop never touches it.
  list.ensureArray(static_cast<int>(answers.size()));
  for (std::size_t i = 0; i < answers.size(); ++i) list[static_cast<int>(i)] = answers[i];
  fake->call("fake.answer", testsupport::params({code, list}));
}

void ConnectionTest::scriptSetObj(const std::vector<int>& results) {
  XmlRpc::XmlRpcValue list;
  list.ensureArray(static_cast<int>(results.size()));
  for (std::size_t i = 0; i < results.size(); ++i) list[static_cast<int>(i)] = results[i];
  fake->call("fake.setobj", testsupport::params({list}));
}

void ConnectionTest::silence(int code, double seconds) {
  fake->call("fake.silence", testsupport::params({code, seconds}));
}

std::vector<Call> ConnectionTest::takeCalls() {
  std::vector<Call> out;
  XmlRpc::XmlRpcValue records = fake->takeCalls();
  if (records.getType() != XmlRpc::XmlRpcValue::TypeArray) return out;
  for (int i = 0; i < records.size(); ++i) {
    Call c;
    c.method = std::string(records[i][0]);
    for (int j = 0; j < records[i][1].size(); ++j) {
      XmlRpc::XmlRpcValue& p = records[i][1][j];
      const std::string type = std::string(p[0]);
      // Only int and string values are turned into text; another type keeps its name and shows
      // "?".
      std::string value = type == "int"      ? std::to_string(int(p[1]))
                          : type == "string" ? std::string(p[1])
                                             : "?";
      c.params.push_back(type + ":" + value);
    }
    out.push_back(c);
  }
  return out;
}

std::vector<std::string> ConnectionTest::commands() {
  std::vector<std::string> out;
  for (const Call& c : takeCalls()) {
    // A comtaskrunner call with the int 300 and the string x becomes "[int:300, string:x]".
    std::string line = c.method == "comtaskrunner" ? "" : c.method + ":";
    line += "[";
    for (std::size_t i = 0; i < c.params.size(); ++i) line += (i ? ", " : "") + c.params[i];
    out.push_back(line + "]");
  }
  return out;
}

visu::TPSObj& ConnectionTest::addSwitch(int engineIndex, int value) {
  auto obj = std::make_unique<visu::TPSObj>();
  obj->ObjIdxMain = engineIndex;
  obj->ObjNam = "Lampe" + std::to_string(engineIndex);
  obj->ValType = visu::TValueType::TypeInt;
  obj->ValDataList = visu::CreateValueSlots(0, visu::TValueType::TypeInt);
  obj->ValDataList[0].OrgType = obj->ValDataList[0].ExecType = visu::TValueType::TypeInt;
  obj->ValDataList[0].Value.setInt(value);
  // The model owns the object from here on; the test reaches it through the returned reference.
  return model.AddObject(std::move(obj));
}

}  // namespace visutest
