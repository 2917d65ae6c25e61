// History through the history service: the calls a stand-in service on
// 127.0.0.1 receives, the retried open and an unreachable service.
#include <gtest/gtest.h>

#include "engine/core/interp/HistoryService.h"
#include "engine/core/interp/ValueChange.h"
#include "engine/core/interp/tests/InterpFixture.h"
#include "testsupport/Ports.h"
#include "testsupport/StandIn.h"

namespace engine::interp::testing {
namespace {

const std::string kStandIn = "engine/core/interp/tests/HistoryServiceStandIn.py";
// 17.06.2024 10:00:00 local time of the house.
const std::string kTime = std::to_string(utcOf(2024, 6, 17, 8, 0, 0) + 7200);

// Covers the two types the tests expect in a call. Anything else becomes "?", which shows up as a
// difference in the compared line.
std::string textOf(const XmlRpc::XmlRpcValue& v) {
  switch (v.getType()) {
    case XmlRpc::XmlRpcValue::TypeInt:
      return std::to_string(static_cast<const int&>(v));
    case XmlRpc::XmlRpcValue::TypeString:
      return static_cast<const std::string&>(v);
    default:
      return "?";
  }
}

class HistoryServiceCalls : public ::testing::Test {
 protected:
  // The service object is shared by the tests, so a port set by one of them would otherwise stay
  // for the next.
  void TearDown() override { historyService().setPort(kHistoryServicePort); }

  // Starts the stand-in; its first failedOpens "opendb" calls fail.
  void startService(int failedOpens) {
    service_ = std::make_unique<testsupport::StandIn>(kStandIn,
                                                      std::vector<std::string>{std::to_string(failedOpens)});
    ASSERT_TRUE(service_->running()) << service_->process().err();
    historyService().setPort(service_->port());
  }

  // The calls the stand-in received since the last look, one line each:
  // the method and its parameters as type:value.
  std::vector<std::string> calls() {
    const XmlRpc::XmlRpcValue result = service_->takeCalls();
    std::vector<std::string> lines;
    // An answer of another type becomes a line of its own, so the comparison fails with a readable
    // text.
    if (result.getType() != XmlRpc::XmlRpcValue::TypeArray) return {"no answer"};
    for (int i = 0; i < result.size(); ++i) {
      const XmlRpc::XmlRpcValue& call = result[i];
      // A call is a pair of the method and its parameters, and each parameter is a pair of type
      // and value. An opendb with one folder becomes "opendb string:/daten/haus/".
      std::string line = textOf(call[0]);
      for (int p = 0; p < call[1].size(); ++p)
        line += " " + textOf(call[1][p][0]) + ":" + textOf(call[1][p][1]);
      lines.push_back(line);
    }
    return lines;
  }

  House house;

 private:
  std::unique_ptr<testsupport::StandIn> service_;
};

// Follows four changes with a service whose first open fails. The line for LAMPE is sent all the
// same, but the service counts as unopened, so the next change opens it again. After that success
// no further opendb is sent.
TEST_F(HistoryServiceCalls, ChangesGoToTheServiceWhichIsOpenedUntilItAnswers) {
  house.enableFiles();
  house.state.historyMode.store(1);
  house.state.config.sqlHistoryOn = true;
  const std::int32_t lamp = house.addObject("LAMPE", ValueRecord::list(0));
  house.obj(lamp).typeInfo = "1Z:Aus;2Z:Ein;";
  house.obj(lamp).maxValue = 2;
  const std::int32_t temp = house.addObject("TEMP", ValueRecord::realValue(0.0), 'R');
  const std::int32_t target = house.addVariable("TEMP.Soll", ValueRecord::realValue(0.0), temp);
  // The objects need both the history mark and the flag on their value variable. TEMP.Soll belongs
  // to TEMP and gets only the flag.
  for (std::int32_t o : {lamp, temp}) {
    house.obj(o).history = 1;
    house.valueOf(o).varFlags = 1;
  }
  house.var(target).varFlags = 1;
  house.var(target).decimals = 1;
  startService(1);
  Interpreter& it = house.interp();
  const std::string folder = "string:" + house.dir.prefix();

  setObjectValue(it, house.valueOf(lamp), ValueRecord::list(1), kSourceProgram, false, 1);
  EXPECT_FALSE(historyService().opened());
  setObjectValue(it, house.valueOf(temp), ValueRecord::realValue(20.0), kSourceDevice, false, 2);
  // This step of 0.15 must not reach the service: the expected calls hold only the 20.00 for
  // TEMP's own value.
  setObjectValue(it, house.valueOf(temp), ValueRecord::realValue(20.15), kSourceDevice, false, 2);
  setObjectValue(it, house.var(target), ValueRecord::realValue(21.5), kSourceProgram, false, 7);
  EXPECT_TRUE(historyService().opened());

  // The last field of each writehist is the last argument of its setObjectValue: 1, 2 and 7. The
  // numbers are written with the variable's decimals, two by default and one for TEMP.Soll, hence
  // 20.00 and 21.5. LAMPE sends its value 1 along with the text "Ein".
  EXPECT_EQ(calls(),
            (std::vector<std::string>{
                "opendb " + folder,
                "writehist int:" + kTime + " string:LAMPE string:U string:1 string:Ein string:1",
                "opendb " + folder,
                "writehist int:" + kTime + " string:TEMP string:R string:20.00 string:20.00 string:2",
                "writehist int:" + kTime + " string:TEMP string:4 string:21.5 string:21.5 string:7",
            }));
  // With the service in use, nothing goes to the local history file.
  EXPECT_EQ(house.historyText(), "");
}

// Covers a folder without the slash, one that already has it, and an empty one, which is sent as
// "/".
TEST_F(HistoryServiceCalls, TheFolderIsSentWithOneTrailingSlash) {
  startService(0);
  for (const auto& [folder, sent] : std::vector<std::pair<std::string, std::string>>{
           {"/daten/haus", "/daten/haus/"}, {"/daten/haus/", "/daten/haus/"}, {"", "/"}}) {
    house.state.log.setLogFileNames(folder, "");
    EXPECT_TRUE(openHistoryDb(house.state)) << folder;
    // calls() also takes the calls away, so each round sees exactly its own opendb.
    EXPECT_EQ(calls(), std::vector<std::string>{"opendb string:" + sent}) << folder;
  }
}

TEST_F(HistoryServiceCalls, AnUnreachableServiceWritesNothingAndStaysUnopened) {
  house.enableFiles();
  house.state.historyMode.store(1);
  house.state.config.sqlHistoryOn = true;
  const std::int32_t temp = house.addObject("TEMP", ValueRecord::realValue(0.0), 'R');
  house.obj(temp).history = 1;
  house.valueOf(temp).varFlags = 1;
  testsupport::ReservedPort unreachable;
  historyService().setPort(unreachable.port());
  Interpreter& it = house.interp();
  // The value is set directly and not through setObjectValue, so the two calls below are the only
  // attempts to write.
  house.valueOf(temp).value = ValueRecord::realValue(20.0);
  EXPECT_FALSE(writeHistoryLine(it, house.valueOf(temp), 2));
  EXPECT_FALSE(writeHistoryRemote(it, house.valueOf(temp), 2));
  EXPECT_FALSE(historyService().opened());
  // The failed lines are not written to the local file instead.
  EXPECT_EQ(house.historyText(), "");
}

}  // namespace
}  // namespace engine::interp::testing
