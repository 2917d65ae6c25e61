// Every statement form of the statement dialogs, written into a project by
// the project writer, compiled by the real OVCompile and run by the real
// Taskrunner.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <thread>

#include <set>

#include "configurator/logic/core/Condition.h"
#include "configurator/logic/core/MakroWords.h"
#include "configurator/logic/core/ObjAction.h"
#include "configurator/logic/core/SimpleStatements.h"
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

// Every term a row of the condition dialog builds: each entry (with a
// device's "Schaltdauer(...)" entry among them), each of its operators, and
// each kind of value the row then shows. Row 2 stands behind "und" or
// "oder" and a first term.
std::vector<std::string> ConditionForms(const model::Project& p) {
  const CivilDay today{2026, 12, 24};
  auto prepared = [&](int r) {
    auto m = std::make_unique<ConditionModel>(p, today);
    m->chooseEntry(r, m->entryIndex("Schaltdauer"));
    m->addSwitchDuration(r, "Flurlicht");
    return m;
  };
  std::vector<std::string> out;
  for (int r : {1, 2}) {
    const std::size_t entries = prepared(r)->entries().size();
    for (std::size_t e = 0; e < entries; ++e) {
      for (std::size_t op = 0;; ++op) {
        bool more = false;
        for (int variant = 0; variant < 2; ++variant) {
          auto m = prepared(r);
          if (r == 2) {
            m->chooseEntry(1, m->entryIndex("Flurlicht"));
            m->chooseOp(1, 0);
            m->connective = variant == 0 ? "und" : "oder";
          }
          if (m->chooseEntry(r, static_cast<int>(e))) m->addSwitchDuration(r, "Dielenlicht");
          TermRow& row = m->row(r);
          if (op >= row.ops.size() && !(op == 0 && row.ops.empty())) break;
          more = op + 1 < row.ops.size();
          m->chooseOp(r, static_cast<int>(op));
          if (row.shown == ValueEntry::Clock) row.clock = variant == 0 ? "07:30:00" : "SU";
          if (row.shown == ValueEntry::List) {
            const std::size_t n = row.values.size();
            if (n == 0 && variant == 1) break;
            row.valueText = n == 0 ? "5" : row.values[variant == 0 ? 0 : n - 1];
          }
          std::string line = m->ok();
          if (!line.empty()) out.push_back(std::move(line));
        }
        if (!more) break;
      }
    }
  }
  return out;
}

// Every statement the object statement dialog builds for each object: each
// action, with and without a duration where one is offered, the first and
// the last value of a list, the text of a text object.
std::vector<std::string> ObjectActionForms(const model::Project& p) {
  std::vector<std::string> out;
  for (const auto& entry : p.ObjList) {
    const model::TPSObj& o = *entry.obj;
    if (o.ObjArt == 'M') continue;
    const ObjActionModel probe(p, o, o.ObjNam);
    auto take = [&](const std::function<void(ObjActionModel&)>& fill) {
      ObjActionModel m(p, o, o.ObjNam);
      fill(m);
      std::string line = m.ok();
      if (!line.empty()) out.push_back(std::move(line));
    };
    const ActionSetup& setup = probe.setup();
    for (int a = 0; a < static_cast<int>(setup.actions.size()); ++a) {
      for (const char* duration : {"", "00:00:05", "00:10:00", "01:30:00"}) {
        for (int v : {0, -1}) {
          take([&](ObjActionModel& m) {
            m.chooseAction(a);
            if (m.valuesShown() && !m.values().empty())
              m.chooseValue(v < 0 ? static_cast<int>(m.values().size()) - 1 : v);
            if (m.durationShown()) {
              m.setDuration(duration);
              m.leaveDuration();
            }
          });
        }
      }
    }
    for (int v : {0, static_cast<int>(setup.values.size()) - 1})
      if (v >= 0) take([&](ObjActionModel& m) { m.chooseSetting(v); });
    if (setup.panel == ActionPanel::Text) {
      take([](ObjActionModel& m) { m.setLines({"Zeile 1", "Zeile 2"}); });
      take([](ObjActionModel& m) { m.setLines({}); });
    }
  }
  return out;
}

// The wait, file, e-mail and choice dialogs' statements. Modes 3 and 4 of
// the choice dialog pick a name, no statement; its "NOSEND" (mode 5) only
// shows a line read from a project and is no statement of the language
// (see below).
std::vector<std::string> SimpleForms(const model::Project& p) {
  std::vector<std::string> out;
  for (const char* clock : {"00:00:05", "00:02:00", "00:02:30", "01:00:00", "12:34:55"})
    out.push_back(BuildWait(clock));
  out.push_back(BuildFileStatement(1, "/usr/share/sounds/gong.wav"));
  out.push_back(BuildFileStatement(2, "/usr/bin/true"));
  out.push_back(BuildMail({"haus@example.de", "", {"Zeile 1", "Zeile 2"}}));
  out.push_back(BuildMail({"haus@example.de", "Betreff", {}}));
  for (int mode = 1; mode <= 2; ++mode)
    for (const std::string& name : ChoiceCandidates(p, mode, "")) out.push_back(BuildChoice(mode, name));
  return out;
}

TEST(CompileCheck, EveryFormTheDialogsBuildCompiles) {
  auto p = MakeLogicProject();
  std::set<std::string> seen;
  std::vector<std::string> all;
  auto add = [&](std::vector<std::string> forms) {
    ASSERT_FALSE(forms.empty());
    for (std::string& f : forms) {
      if (f.empty() || !seen.insert(f).second) continue;
      const bool block = f.rfind("wenn ", 0) == 0;
      all.push_back(std::move(f));
      if (block) {
        all.push_back("Flurlicht einschalten");
        all.push_back("wenn-Block-Ende");
      }
    }
  };
  add(ConditionForms(*p));
  add(ObjectActionForms(*p));
  add(SimpleForms(*p));
  // The device's switching duration chosen again is among them.
  EXPECT_TRUE(seen.count("wenn Schaltdauer(Flurlicht) groesser \"07:30:00\" dann"));
  setProgram(*p, "Abend", all);
  testsupport::TempDir dir;
  std::string listing;
  std::string lines;
  for (const std::string& l : all) lines += l + "\n";
  EXPECT_EQ(Compile(*p, dir, &listing), "SUCCESS") << listing << "\nof:\n" << lines;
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
