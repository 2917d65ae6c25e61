// A macro and a value-range section made in the statement editor window,
// compiled by OVCompile and run by Taskrunner without hardware.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <chrono>
#include <functional>
#include <thread>

#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/core/tests/EngineRun.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"

namespace logic::testing {
namespace {

using namespace std::chrono_literals;
using platform::qt::harness::processEvents;

class EditorRun : public DialogFixture {
 public:
  void SetUp() override {
    DialogFixture::SetUp();
    form = std::make_unique<TEditMakroF>(*project, port);
  }
  // The next statement dialog: one action chosen and confirmed.
  void nextAction(const char* action) {
    form->ExecDialog = [this, action](QDialog& d) {
      QWidget* editor = window;
      window = &d;
      d.show();
      processEvents();
      EXPECT_TRUE(pick("AktionCB", action));
      click("OKBtn");
      window = editor;
      return d.result();
    };
  }
  void add(const char* object, const char* action) {
    nextAction(action);
    ASSERT_TRUE(pick("ObjektCB", object));
  }
  std::unique_ptr<TEditMakroF> form;
};

TEST_F(EditorRun, MacroAndValueRangeCompileAndRun) {
  // The macro "Abend": two lights on.
  form->AktObjP = &Obj(*project, "Abend");
  form->Init0();
  form->Init();
  show(form);
  add("Flurlicht", " einschalten");
  add("Dielenlicht", " einschalten");
  click("OKBtn");
  // A value range of "Zaehler": the cellar light on between 10 and 20; its
  // program runs when its value changes.
  Obj(*project, "Zaehler").ExecEvent = 2;
  form->AktObjP = &Obj(*project, "Zaehler");
  form->Mode = 3;
  form->Wert1 = "10";
  form->Wert2 = "20";
  form->Init();
  show(form);
  add("Keller_Licht", " einschalten");
  click("OKBtn");
  ASSERT_EQ(Obj(*project, "Zaehler").AnwList.size(), 5u)
      << form->model().Lines().size() << " " << port.texts().size();

  testsupport::TempDir dir;
  std::string listing;
  ASSERT_EQ(Compile(*project, dir, &listing), "SUCCESS") << listing;
  const Engine engine = StartEngine(dir);
  const int enginePort = engine.port;
  ASSERT_GT(enginePort, 0);

  XmlRpc::XmlRpcValue macro;
  macro[0] = "ABEND";
  EXPECT_EQ(CallText(enginePort, "startmacroidx", macro), "0");
  EXPECT_EQ(WaitForValue(enginePort, "FLURLICHT;DIELENLICHT", "FLURLICHT=an;DIELENLICHT=an"),
            "FLURLICHT=an;DIELENLICHT=an");
  EXPECT_EQ(ValueOf(enginePort, "KELLER_LICHT"), "KELLER_LICHT=aus");
  XmlRpc::XmlRpcValue set;
  set[0] = "ZAEHLER=15";
  CallText(enginePort, "setvarbyname", set);
  EXPECT_EQ(WaitForValue(enginePort, "KELLER_LICHT", "KELLER_LICHT=an"), "KELLER_LICHT=an")
      << engine.child->err();
  engine.child->terminate();
}

}  // namespace
}  // namespace logic::testing
