// Every statement form of the statement dialogs, written into a project by
// the project writer, compiled by the real OVCompile and run by the real
// Taskrunner.
#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "configurator/logic/core/MakroWords.h"
#include "configurator/logic/core/StatementLines.h"
#include "configurator/logic/core/tests/EngineRun.h"
#include "configurator/logic/core/tests/LogicProject.h"
#include "configurator/logic/core/tests/StatementTable.h"
#include "configurator/model/ProjectWriter.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/TempDir.h"
#include "xmlrpc/XmlRpcClient.h"

namespace logic::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBin = ORV_BIN_DIR;

// The texts as menu statement lines, indented as the statement editor does.
void setProgram(model::Project& p, const char* macro, std::vector<std::string> texts) {
  IndentLines(texts);
  auto& list = Obj(p, macro).AnwList;
  list.clear();
  for (const std::string& t : texts) list.push_back(format::AnwMark + t);
}

TEST(CompileCheck, EveryStatementFormCompilesAndRuns) {
  auto p = MakeLogicProject();
  std::vector<std::string> all;
  for (const TableStatement& s : StatementTable()) {
    if (s.text.rfind("NOSEND", 0) == 0) continue;
    all.push_back(s.text);
    if (s.dialog == Dialog::Condition) {
      all.push_back("Flurlicht einschalten");
      all.push_back("sonst");
      all.push_back("Flurlicht ausschalten");
      all.push_back("wenn-Block-Ende");
    }
  }
  setProgram(*p, "Abend", all);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string tomorrow = WeekdayNames[(local.tm_wday + 1) % 7];
  setProgram(*p, "Morgen",
             {"Markise fahren auf \"halb offen\"", "Laufschrift setzen auf \"Zeile 1\x07Zeile 2\""});
  setProgram(
      *p, "Pruefung",
      {"Flurlicht einschalten", "wenn Wochentag ist nicht \"" + tomorrow + "\" dann",
       "Dielenlicht einschalten", "wenn-Block-Ende", "wenn Schaltdauer(Flurlicht) kleiner \"01:00:00\" dann",
       "Dimmer setzen auf 7", "wenn-Block-Ende", "wenn Markise ist gleich \"halb offen\" dann",
       "Szene setzen auf \"Film ab\"", "wenn-Block-Ende"});
  testsupport::TempDir dir;
  std::string listing;
  ASSERT_EQ(Compile(*p, dir, &listing), "SUCCESS") << listing;

  const Engine engine = StartEngine(dir);
  const int port = engine.port;
  ASSERT_GT(port, 0);
  auto start = [&](const char* macro) {
    XmlRpc::XmlRpcValue params;
    params[0] = macro;
    EXPECT_EQ(CallText(port, "startmacroidx", params), "0") << macro;
  };
  auto waitFor = [&](const std::string& name, const std::string& want) {
    std::string got;
    for (int i = 0; i < 100; ++i) {
      got = ValueOf(port, name);
      if (got == want) return;
      std::this_thread::sleep_for(100ms);
    }
    ADD_FAILURE() << got << " != " << want << "\n" << engine.child->err();
  };
  // The engine knows the names in upper case.
  start("MORGEN");
  waitFor("MARKISE", "MARKISE=halb offen");
  waitFor("LAUFSCHRIFT", "LAUFSCHRIFT=\"Zeile 1\x07Zeile 2\"");
  start("PRUEFUNG");
  waitFor("DIELENLICHT;DIMMER;SZENE", "DIELENLICHT=an;DIMMER=7;SZENE=Film ab");
  engine.child->terminate();
}

TEST(CompileCheck, TheDoNotSendStatementIsRefused) {
  auto p = MakeLogicProject();
  setProgram(*p, "Abend", {"NOSEND Flurlicht"});
  testsupport::TempDir dir;
  std::string listing;
  EXPECT_NE(Compile(*p, dir, &listing), "SUCCESS");
  EXPECT_NE(listing.find("NOSEND"), std::string::npos) << listing;
}

}  // namespace
}  // namespace logic::testing
