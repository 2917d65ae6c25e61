/*
 * Records what a project reports to its listeners during operations, loads, clears and name syncs,
 * and compares the reports with exact expected lists. The Recorder turns each report into a text
 * line, and a test takes the lines after each step, so that a check sees only that step's reports.
 * Besides the content, the tests fix the order of some reports, that nothing is reported twice,
 * and that refused or needless operations stay silent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "platform/testing/ScriptedPort.h"

namespace model {
namespace {

const char* listName(ProjectList l) {
  switch (l) {
    case ProjectList::Objects:
      return "objects";
    case ProjectList::Modules:
      return "modules";
    case ProjectList::Devices:
      return "devices";
    case ProjectList::Views:
      return "views";
    case ProjectList::Interfaces:
      return "interfaces";
    case ProjectList::FhzInterfaces:
      return "fhz";
    case ProjectList::Users:
      return "users";
    default:
      return "?";
  }
}

// Every report as one line; a removal also names the entry, read while it
// still exists.
class Recorder : public ProjectListener {
 public:
  // Registers itself for its whole lifetime and leaves in the destructor, so the project must
  // outlive it. Each test therefore declares it after the project.
  explicit Recorder(Project& p) : p_(p) { p_.addListener(this); }
  ~Recorder() override { p_.removeListener(this); }
  void added(ProjectList l, std::size_t first, std::size_t count) override {
    log.push_back(std::string("+") + listName(l) + " " + std::to_string(first) + " " + std::to_string(count));
  }
  // The name is that of the first entry only, even if count is larger. Reading it is possible
  // because the report comes before the removal.
  void removing(ProjectList l, std::size_t first, std::size_t count) override {
    log.push_back(std::string("-") + listName(l) + " " + std::to_string(first) + " " + std::to_string(count) +
                  " " + nameAt(l, first));
  }
  void changed(ProjectList l, std::size_t index) override {
    log.push_back(std::string("~") + listName(l) + " " + nameAt(l, index));
  }
  void reset() override { log.push_back("reset"); }
  // Hands out the lines and leaves the log empty for the next step.
  std::vector<std::string> take() { return std::exchange(log, {}); }
  std::vector<std::string> log;

 private:
  // The index is used unchecked, so a report with a wrong index would read outside the list. Lists
  // without a case here give an empty name.
  std::string nameAt(ProjectList l, std::size_t i) {
    switch (l) {
      case ProjectList::Objects:
        return p_.ObjList[i].obj->ObjNam;
      case ProjectList::Devices:
        return p_.DevList[i].obj->DevNam;
      case ProjectList::Modules:
        return p_.ModulList[i].obj->Name;
      case ProjectList::Views:
        return p_.ViewList[i].text;
      default:
        return "";
    }
  }
  Project& p_;
};

class ProjectListeners : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildSampleHouse(p);
    p.setPrompt(&prompt);
  }
  platform::testing::ScriptedPort prompt;
  Project p;
};

TEST_F(ProjectListeners, OperationsReportExactlyWhatChanged) {
  Recorder r(p);
  std::size_t n = p.ObjList.size();
  TPSObj* lampe = AddNewObject(p, "Lampe", true, false);
  EXPECT_EQ(r.take(), (std::vector<std::string>{"+objects " + std::to_string(n) + " 1"}));
  EXPECT_EQ(lampe->OrdNo, NextObjOrdNo(p) - 1);  // set before the listeners see the entry
  // Names that differ only in case count as the same, so this one is refused without a report.
  EXPECT_EQ(AddNewObject(p, "lampe", true, false), nullptr);
  EXPECT_TRUE(r.take().empty());

  // A rename: the object, the objects whose statements name it, the bound
  // device with its name.
  TPSObj* macro = AddNewObject(p, "Schalte", true, false);
  macro->AnwList = {"-Lampe einschalten"};
  TPSObj* flur = p.ObjList.find("Flurlicht");
  ASSERT_NE(flur->DeviceP, nullptr);
  // Drops the report of adding "Schalte", so that only the rename is compared.
  r.take();
  ASSERT_TRUE(RenameObject(p, *lampe, "Licht"));
  EXPECT_EQ(r.take(), (std::vector<std::string>{"~objects Schalte", "~objects Licht"}));
  ASSERT_TRUE(RenameObject(p, *flur, "Flur"));
  auto log = r.take();
  // The order does not matter here, so the lines are compared as a set. Since a set would hide a
  // report made twice, the sizes are compared first.
  std::set<std::string> got(log.begin(), log.end());
  EXPECT_EQ(log.size(), got.size());
  EXPECT_EQ(got, (std::set<std::string>{"~objects Knopf_Alles_Aus", "~objects Abend", "~objects Flur",
                                        "~devices Flur"}))
      << ::testing::PrintToString(log);

  // Deleting an object: its removal, and whoever pointed at it.
  macro->MainP = lampe;
  DeleteObject(p, lampe);
  EXPECT_EQ(r.take(),
            (std::vector<std::string>{"~objects Schalte", "-objects " + std::to_string(n) + " 1 Licht"}));

  // Deleting a module: each device entry and its bound object, then the
  // module, each one entry read while it still exists.
  TPSModul* mod = p.ModulList.find("Aktor_Flur");
  ASSERT_NE(mod, nullptr);
  // The expected names are gathered before the deletion, because the devices and the module are
  // gone after it.
  std::vector<std::string> names;
  for (auto& d : mod->DeviceList) {
    names.push_back("devices " + d->DevNam);
    if (d->ObjP) names.push_back("objects " + d->ObjP->ObjNam);
  }
  names.push_back("modules Aktor_Flur");
  DeleteModule(p, "Aktor_Flur");
  std::vector<std::string> removed;
  for (const std::string& l : r.take()) {
    ASSERT_EQ(l[0], '-') << l;
    // Splits a line such as "-devices 3 1 Flur" at its spaces, here at 8, 10 and 12. The part
    // between the last two is the count, "1", and what is kept is "devices Flur"; the index is
    // left out.
    std::size_t a = l.find(' '), b = l.find(' ', a + 1), c = l.find(' ', b + 1);
    EXPECT_EQ(l.substr(b + 1, c - b - 1), "1") << l;
    removed.push_back(l.substr(1, a) + l.substr(c + 1));
  }
  EXPECT_EQ(removed, names);
}

TEST_F(ProjectListeners, LoadsAndClearsReportOneReset) {
  format::HeaderRandom random(5);
  std::string bytes = BuildProjectSource(p, "/data/Haus.SPG", true, random, 1781000000);
  Project q;
  LoadBuiltInTypes(q);
  q.setPrompt(&prompt);
  Recorder r(q);
  // A load replaces the whole content, so listeners get one reset instead of a report for each
  // entry.
  LoadProjectBytes(q, bytes, "/data/Haus.SPG");
  EXPECT_EQ(r.take(), (std::vector<std::string>{"reset"}));
  EXPECT_FALSE(q.ObjList.empty());
  ClearProject(q);
  EXPECT_EQ(r.take(), (std::vector<std::string>{"reset"}));
  EXPECT_TRUE(q.ObjList.empty());

  // A listener that leaves is told nothing more; one that leaves while it
  // is told does not stop the others.
  struct Leaver : ProjectListener {
    Project* p = nullptr;
    int told = 0;
    void added(ProjectList, std::size_t, std::size_t) override {
      ++told;
      p->removeListener(this);
    }
  } leaver;
  leaver.p = &q;
  q.addListener(&leaver);
  // The recorder already registered itself when it was built; even so, the log below holds each
  // addition once.
  q.addListener(&r);
  AddNewObject(q, "A", true, false);
  AddNewObject(q, "B", true, false);
  // It left during the report for "A" and so never heard of "B", while the recorder got both.
  EXPECT_EQ(leaver.told, 1);
  EXPECT_EQ(r.take(), (std::vector<std::string>{"+objects 0 1", "+objects 1 1"}));
}

TEST_F(ProjectListeners, NameSyncReportsTheEntriesItChanges) {
  Recorder r(p);
  // Entries added under a name with blanks differ from their objects' names.
  SyncObjListNames(p);
  EXPECT_EQ(r.take(), (std::vector<std::string>{"~objects Flurlicht_Treppe", "~objects Wohnzimmer_Rollo"}));
  TPSObj* flur = p.ObjList.find("Flurlicht");
  // Set directly instead of through RenameObject, so the list entry keeps the old name until the
  // sync finds the difference and reports that one entry.
  flur->ObjNam = "Flur2";
  SyncObjListNames(p);
  EXPECT_EQ(r.take(), (std::vector<std::string>{"~objects Flur2"}));
  // The names now agree, so a further run has nothing to change and stays silent.
  SyncObjListNames(p);
  SyncDevListNames(p);
  SyncModulListNames(p);
  EXPECT_TRUE(r.take().empty());
}

}  // namespace
}  // namespace model
