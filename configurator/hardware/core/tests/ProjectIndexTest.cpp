// The import's look-ups (Windows-1252 names) follow the project's lists: names without regard to
// case, devices by address from a start entry, and a rebuild after removals.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "configurator/hardware/core/ProjectIndex.h"

namespace hardware {
namespace {

// Fills a project the way the index sees it. The two helpers differ in ownership: ObjList takes
// over the object, while DevList gets a plain pointer and the fixture's own vector keeps the
// device alive, even after its entry is removed from DevList.
class ProjectIndexTest : public ::testing::Test {
 protected:
  model::TPSObj* addObject(const std::string& name, int ordNo) {
    auto o = std::make_unique<model::TPSObj>();
    o->ObjNam = name;
    o->OrdNo = ordNo;
    return p.ObjList.add(name, std::move(o));
  }
  void addDevice(const std::string& name, const std::string& address) {
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = name;
    d->AdrS = address;
    // The vector may move its elements when it grows, but the devices stay where they are on the
    // heap, so the pointers in DevList remain valid.
    devices.push_back(std::move(d));
    p.DevList.addRef(name, devices.back().get());
  }

  model::Project p;
  std::vector<std::unique_ptr<model::TDevice>> devices;
};

TEST_F(ProjectIndexTest, NamesWithoutRegardToCase) {
  addObject("K\374che Licht", 3);
  ProjectIndex index(p);
  addDevice("Dev1", "A:1");  // reported after the index was made
  // "object" is the answer for the objects alone, "any" the one for objects and devices together.
  // The bytes \374 and \334 are the small and capital u umlaut, so folding ASCII letters alone
  // would not do. A mere beginning of a name and the empty name are not taken.
  struct Case {
    const char* name;
    bool object, any;
  } cases[] = {
      {"K\374che Licht", true, true},
      {"K\334CHE LICHT", true, true},
      {"k\374che licht", true, true},
      {"K\374che", false, false},
      {"DEV1", false, true},
      {"dev1", false, true},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index.objectTaken(c.name), c.object) << c.name;
    EXPECT_EQ(index.nameTaken(c.name), c.any) << c.name;
  }
  // The next number follows the highest one in use and not the count: one object numbered 3 gives
  // 4, and after a second one numbered 9 it is 10.
  EXPECT_EQ(index.nextObjOrdNo(), 4);
  addObject("Zweites", 9);
  EXPECT_TRUE(index.objectTaken("ZWEITES"));
  EXPECT_EQ(index.nextObjOrdNo(), 10);
}

TEST_F(ProjectIndexTest, DevicesByAddressFromAStartEntry) {
  addDevice("a", "A:1");
  addDevice("b", "B:1");
  addDevice("c", "A:1");
  ProjectIndex index(p);
  // The start entry itself is included in the search. "A:1" stands at 0 and 2, so starting at 0
  // finds 0, starting at 1 finds 2, and starting at 3, just past the end, gives -1.
  EXPECT_EQ(index.findDev(0, "A:1"), 0);
  EXPECT_EQ(index.findDev(1, "A:1"), 2);
  EXPECT_EQ(index.findDev(3, "A:1"), -1);
  EXPECT_EQ(index.findDev(0, "B:1"), 1);
  EXPECT_EQ(index.findDev(0, "a:1"), -1);  // addresses compare exactly
  EXPECT_EQ(index.findDev(0, "C:1"), -1);
}

TEST_F(ProjectIndexTest, RemovalsAreFollowedThroughRepeatedRebuilds) {
  ProjectIndex index(p);
  // Each round leaves both lists empty again, so the next entry takes position 0 under a new name,
  // and anything the index kept from before would show up.
  for (int round = 0; round < 3; ++round) {
    const std::string name = "Objekt" + std::to_string(round);
    addObject(name, round + 1);
    addDevice("Ger\344t" + std::to_string(round), "X:" + std::to_string(round));
    EXPECT_TRUE(index.objectTaken(name));
    p.ObjList.removeAt(0);
    p.DevList.removeAt(0);
    EXPECT_FALSE(index.objectTaken(name)) << round;
    EXPECT_FALSE(index.nameTaken("GER\304T" + std::to_string(round))) << round;
    EXPECT_EQ(index.findDev(0, "X:" + std::to_string(round)), -1) << round;
    EXPECT_EQ(index.nextObjOrdNo(), 1) << round;
  }
  addObject("Bleibt", 7);
  addDevice("Bleibt", "Y:1");
  EXPECT_TRUE(index.objectTaken("bleibt"));
  EXPECT_EQ(index.findDev(0, "Y:1"), 0);
  EXPECT_EQ(index.nextObjOrdNo(), 8);
}

}  // namespace
}  // namespace hardware
