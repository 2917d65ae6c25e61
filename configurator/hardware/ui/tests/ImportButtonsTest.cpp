// The import buttons of the module manager over a scripted library.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "configurator/hardware/core/tests/CatalogFixture.h"
#include "configurator/hardware/core/tests/FakeCommLib.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/hardware/ui/TModulAuswF.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/testing/WindowFixture.h"

namespace hardware {
namespace {

// Clicks the manager's two import buttons with a scripted library answering in place of a gateway.
// The fixture writes a catalogue with one type, scripts one device as the reply and adds two
// gateways before it builds the window. A test hands the library over through setCentral, clicks,
// and then compares the recorded calls, the rows of the list view and the project's own lists.
// Both gateways give the same reply, which is how a module found twice comes about.
QStringList rows(QListView* v) {
  QStringList out;
  for (int i = 0; i < v->model()->rowCount(); ++i) out << v->model()->index(i, 0).data().toString();
  return out;
}

class ImportButtons : public platform::qt::harness::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    p.SystemList = "HM;";
    model::LoadBuiltInTypes(p);
    p.setPrompt(&port);
    p.ProgramFolder = folder.path();
    p.Einst.TaskRInCent = true;
    folder.list("MOD6000.KVR", {"6000;6001;HM-LC-Sw1-FM;1;Schalter;Schaltaktor;A;6001;MOD_Schaltaktor;"});
    folder.list("DEV6000.KVR", {"6001;ALL;U;1;0;x;2;1;2;0;SWITCH;STATE;1;2001;SWITCHSMALL;0"});
    // The reply names two children, ":0" and ":1", but describes only ":1", so an import is
    // expected to create a single object.
    lib.deviceListText =
        R"({[ADDRESS:"KEQ0000001",CHILDREN:{"KEQ0000001:0","KEQ0000001:1"},TYPE:"HM-LC-Sw1-FM",VERSION:1],)"
        R"([ADDRESS:"KEQ0000001:1",DIRECTION:2,PARENT:"KEQ0000001",PARENT_TYPE:"HM-LC-Sw1-FM",TYPE:"SWITCH"]})";
    testing::AddGateway(p, "Zentrale", model::ITypeCentral, model::SysHomeMatic, "10.0.0.2");
    testing::AddGateway(p, "Funk", model::ITypeRFModule, model::SysHomeMatic, "10.0.0.3");
    form = std::make_unique<TModulAuswF>(p, refs);
    form->InitAll();
    form->show();
    window = form.get();
    platform::qt::harness::processEvents();
    // Clears whatever start-up reported, so that a test sees only the messages it causes.
    port.clear();
  }
  void TearDown() override {
    // The window refers to p and refs and is also known to the base fixture through the window
    // pointer, so it goes before the base is torn down.
    form.reset();
    WindowFixture::TearDown();
  }

  hardware::testing::ProgramFolder folder;
  model::Project p;
  testing::FakeReferences refs;
  testing::FakeCommLib lib;
  std::unique_ptr<TModulAuswF> form;
};

TEST_F(ImportButtons, OffWithoutTheLibraryThenImportFromTheChosenGateway) {
  QPushButton* one = c<QPushButton>("GetCentDevBt");
  QPushButton* all = c<QPushButton>("GetAllInterfDevBt");
  EXPECT_EQ(one->text(), "Module importieren aus ausgewähltem Gateway");
  EXPECT_EQ(all->text(), "Module importieren aus allen Gateways");
  EXPECT_FALSE(one->isEnabled());
  form->setCentral(&lib, nullptr, nullptr);
  ASSERT_TRUE(one->isEnabled());

  // No gateway is chosen yet, so this click gives the error alone; the single DeviceList call
  // found further down shows that it never reached the library.
  QTest::mouseClick(one, Qt::LeftButton);
  EXPECT_EQ(port.errors(), std::vector<std::string>{kNoEntrySelected});

  port.clear();
  c<QCheckBox>("CBNoNames")->setChecked(true);
  // Index 1 is the second gateway, "Funk", which is why the recorded call carries 10.0.0.3.
  c<QComboBox>("InterfaceCB")->setCurrentIndex(1);
  QTest::mouseClick(one, Qt::LeftButton);
  EXPECT_TRUE(port.shown().empty());
  EXPECT_EQ(lib.callsOf("DeviceList"), std::vector<std::string>{"896000 0 10.0.0.3 2001"});
  EXPECT_EQ(rows(c<QListView>("Modulbox")), QStringList{"_KEQ0000001"});
  ASSERT_EQ(p.ObjList.size(), 1u);
  // The object takes its name from the channel address with the colon replaced: "KEQ0000001:1"
  // becomes "KEQ0000001_1".
  EXPECT_EQ(p.ObjList[0].text, "KEQ0000001_1");
  EXPECT_EQ(p.ModulList[0].obj->HdwInterf, "Funk");
}

TEST_F(ImportButtons, AllGatewaysClearsTheModuleFilter) {
  form->setCentral(&lib, nullptr, nullptr);
  c<QCheckBox>("CBNoNames")->setChecked(true);
  QComboBox* filter = c<QComboBox>("InterfModulCB");
  // A filter is set beforehand so that the -1 checked at the end proves a reset and not an
  // untouched box.
  filter->setCurrentIndex(2);
  QTest::mouseClick(c<QPushButton>("GetAllInterfDevBt"), Qt::LeftButton);
  EXPECT_EQ(lib.callsOf("DeviceList"),
            (std::vector<std::string>{"896000 0 10.0.0.2 2001", "896000 0 10.0.0.3 2001"}));
  EXPECT_EQ(filter->currentIndex(), -1);
  // The module came through the central first; the radio module moved it.
  EXPECT_EQ(rows(c<QListView>("Modulbox")), QStringList{"_KEQ0000001"});
  EXPECT_EQ(p.ModulList[0].obj->HdwInterf, "Funk");
}

}  // namespace
}  // namespace hardware
