/*
 * Checks that the list models stay in step with a project while it is edited and loaded. The
 * fixture fills a sample project and gives it a scripted prompt; the tests change a project
 * through the model operations or its lists and compare rows, cell texts and signal counts. In the
 * first two tests Qt's model testers watch the signals in fatal mode, so a badly paired begin and
 * end stops the run. The last test times a load of 5000 objects with two views attached.
 */
#include "configurator/qtmodels/ProjectModels.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTableView>
#include <memory>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/testing/ScriptedPort.h"

namespace qtmodels {
namespace {

using model::Project;

QString cell(const QAbstractItemModel& m, int row, int column = 0) {
  return m.data(m.index(row, column)).toString();
}

// Counts of the model's signals.
struct Spies {
  // Counting starts at construction, so the spies are made after the model is filled and before
  // the change under test.
  explicit Spies(QAbstractItemModel* m)
      : inserted(m, &QAbstractItemModel::rowsInserted),
        removed(m, &QAbstractItemModel::rowsRemoved),
        changed(m, &QAbstractItemModel::dataChanged),
        resets(m, &QAbstractItemModel::modelReset) {}
  QSignalSpy inserted, removed, changed, resets;
};

class ProjectModels : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    model::testing::BuildSampleHouse(p);
    p.setPrompt(&prompt);
  }
  // Declared before p, so it is destroyed after the project that was given its address.
  platform::testing::ScriptedPort prompt;
  Project p;
};

TEST_F(ProjectModels, ObjectModelFollowsAddRenameAndRemoveWithoutAReset) {
  // The model removes itself as a listener in its destructor, so it must go before the project. As
  // a local it does, since p belongs to the fixture.
  std::unique_ptr<ObjectModel> objects(makeObjectModel(p));
  QAbstractItemModelTester tester(objects.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  MacroFilterModel macros(objects.get());
  QAbstractItemModelTester macroTester(&macros, QAbstractItemModelTester::FailureReportingMode::Fatal);
  Spies spy(objects.get());
  int n = objects->rowCount();
  ASSERT_EQ(n, static_cast<int>(p.ObjList.size()));
  EXPECT_EQ(objects->columnCount(), 3);
  EXPECT_EQ(objects->headerData(1, Qt::Horizontal).toString(), "Bezeichnung");
  int macroCount = macros.rowCount();

  // Names are CP1252, where 0xFC is the u umlaut. The literal is split because the c of "che" is a
  // hex digit and would be read as part of the escape.
  model::TPSObj* lampe = model::AddNewObject(p,
                                             "K\xFC"
                                             "che Lampe",
                                             true, false);
  ASSERT_EQ(objects->rowCount(), n + 1);
  EXPECT_EQ(spy.inserted.count(), 1);
  // Argument 1 of rowsInserted is the first new row. The list had rows 0 to n - 1, so an appended
  // object lands at n.
  EXPECT_EQ(spy.inserted[0][1].toInt(), n);
  EXPECT_EQ(cell(*objects, n), QString::fromUtf8("Küche Lampe"));
  EXPECT_EQ(objects->record(n), lampe);
  EXPECT_EQ(objects->rowOf(lampe), n);

  // A rename reaches the row and those whose statements name it.
  model::TPSObj* abend = p.ObjList.find("Abend");
  ASSERT_TRUE(model::RenameObject(p, *p.ObjList.find("Flurlicht"), "Diele"));
  EXPECT_EQ(cell(*objects, objects->rowOf(abend), 0), "Abend");
  int diele = objects->rowOf(p.ObjList.find("Diele"));
  EXPECT_EQ(cell(*objects, diele), "Diele");
  EXPECT_EQ(cell(*objects, diele, 1), "Diele");  // the default description follows
  EXPECT_GE(spy.changed.count(), 2);

  // A new macro shows in the macro list once its kind is set and reported.
  model::TPSObj* m = model::AddNewObject(p, "Nacht", true, false);
  EXPECT_EQ(macros.rowCount(), macroCount);
  m->ObjArt = 'M';
  // Writing ObjArt sends no signal. The report makes the object model emit dataChanged, and the
  // filter then tests the row again.
  p.reportChanged(*m);
  ASSERT_EQ(macros.rowCount(), macroCount + 1);
  // The filter keeps the source order, so the newest object is the last macro, at index
  // macroCount.
  EXPECT_EQ(macros.record(macroCount), m);

  model::DeleteObject(p, lampe);
  // Two additions made n + 2 rows, with the lamp at n and Nacht at n + 1. Removing row n leaves n
  // + 1 rows and moves Nacht up to n.
  EXPECT_EQ(objects->rowCount(), n + 1);
  EXPECT_EQ(spy.removed.count(), 1);
  EXPECT_EQ(spy.removed[0][1].toInt(), n);
  // rowOf compares addresses and does not read the record, so it can be asked about an object that
  // has been deleted.
  EXPECT_EQ(objects->rowOf(lampe), -1);
  EXPECT_EQ(cell(*objects, n), "Nacht");
  EXPECT_EQ(spy.resets.count(), 0);
}

TEST_F(ProjectModels, EveryListHasItsModel) {
  std::unique_ptr<ModuleModel> modules(makeModuleModel(p));
  std::unique_ptr<DeviceModel> devices(makeDeviceModel(p));
  std::unique_ptr<ViewModel> views(makeViewModel(p));
  std::unique_ptr<InterfaceModel> gateways(makeInterfaceModel(p, false));
  std::unique_ptr<InterfaceModel> fhz(makeInterfaceModel(p, true));
  std::unique_ptr<UserModel> users(makeUserModel(p));
  // Each tester has its model as parent and is deleted with it.
  for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{
           modules.get(), devices.get(), views.get(), gateways.get(), fhz.get(), users.get()})
    new QAbstractItemModelTester(m, QAbstractItemModelTester::FailureReportingMode::Fatal, m);
  EXPECT_EQ(cell(*modules, 0), "Aktor_Flur");
  EXPECT_EQ(cell(*modules, 0, 2), "HM-LC-Sw2");
  EXPECT_EQ(devices->rowCount(), 2);
  EXPECT_EQ(cell(*devices, 1, 2), "LEQ0000001:2");
  EXPECT_EQ(cell(*gateways, 0, 2), "192.168.1.20");
  EXPECT_EQ(fhz->rowCount(), 0);
  EXPECT_EQ(users->rowCount(), 2);
  EXPECT_EQ(cell(*users, 0), "Anna");
  ASSERT_GT(views->rowCount(), 0);
  EXPECT_EQ(cell(*views, 0), QString::fromStdString(p.ViewList[0].text));

  // Deleting the module takes its devices' rows; the models stay whole.
  Spies deviceSpy(devices.get());
  model::DeleteModule(p, "Aktor_Flur");
  EXPECT_EQ(modules->rowCount(), 0);
  EXPECT_EQ(devices->rowCount(), 0);
  // The two devices leave in two separate reports, so two removals are counted, not one covering
  // both rows.
  EXPECT_EQ(deviceSpy.removed.count(), 2);
  EXPECT_EQ(deviceSpy.resets.count(), 0);

  auto u = std::make_unique<model::TUserData>();
  // Adding straight to the list, without a model operation, must reach the model too. With two
  // users present the new one is row 2.
  p.UserList.add("Carl", std::move(u));
  EXPECT_EQ(cell(*users, 2), "Carl");
}

TEST_F(ProjectModels, FiveThousandObjectsLoadAsOneReset) {
  Project big;
  model::LoadBuiltInTypes(big);
  big.setPrompt(&prompt);
  // Each tenth object is a macro: i = 0, 10, up to 4990, which makes the 500 rows expected of the
  // filter below.
  for (int i = 0; i < 5000; ++i) {
    model::TPSObj* o = model::AddNewObject(big, "Objekt" + std::to_string(i), true, false);
    o->ObjTyp = i % 10 == 0 ? "Makro" : "Licht";
    o->ObjArt = i % 10 == 0 ? 'M' : 'U';
  }
  format::HeaderRandom random(7);
  std::string bytes = model::BuildProjectSource(big, "/data/Gross.SPG", true, random, 1781000000);

  Project q;
  model::LoadBuiltInTypes(q);
  q.setPrompt(&prompt);
  // Models and views are attached to the empty project first, so the load's signals pass through
  // them as they would in an open window.
  std::unique_ptr<ObjectModel> objects(makeObjectModel(q));
  MacroFilterModel macros(objects.get());
  QTableView table, macroTable;
  table.setModel(objects.get());
  macroTable.setModel(&macros);
  table.show();
  macroTable.show();
  Spies spy(objects.get());
  QElapsedTimer timer;
  timer.start();
  model::LoadProjectBytes(q, bytes, "/data/Gross.SPG");
  // Lets the views handle their queued events inside the measured time.
  platform::qt::harness::processEvents();
  qint64 ms = timer.elapsed();
  ASSERT_EQ(objects->rowCount(), 5000);
  EXPECT_EQ(macros.rowCount(), 500);
  EXPECT_EQ(spy.resets.count(), 1);
  EXPECT_EQ(spy.inserted.count(), 0);
  EXPECT_EQ(cell(*objects, 4999), "Objekt4999");
  // Generous for debug and sanitizer builds; a refill row by row through
  // the views takes far longer.
  EXPECT_LT(ms, 10000) << ms << " ms";
  RecordProperty("load_ms", std::to_string(ms));

  // One more object: one row inserted, the rest left alone.
  model::AddNewObject(q, "Noch_eins", true, false);
  // The spies keep counting from the load: the insertion is the first one seen, and the reset
  // count stays at 1.
  EXPECT_EQ(spy.inserted.count(), 1);
  EXPECT_EQ(spy.resets.count(), 1);
  EXPECT_EQ(table.model()->rowCount(), 5001);
}

}  // namespace
}  // namespace qtmodels
