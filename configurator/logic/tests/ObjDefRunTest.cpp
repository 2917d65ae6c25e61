// The object editor against the project file and the real programs: a
// cancelled editing writes the same file; a program typed into the memo
// with a variable compiles and runs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <chrono>
#include <thread>

#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/RadioGroup.h"
#include "configurator/logic/SelPictureF.h"
#include "configurator/logic/StatePicturesPanel.h"
#include "configurator/logic/VisuPage.h"
#include "configurator/logic/core/tests/EngineRun.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/controls/ExtMemo.h"
#include "platform/qt/GridEditors.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"

namespace logic::testing {
namespace {

using namespace std::chrono_literals;

class ObjDefRun : public DialogFixture {
 public:
  // Opens on the program page, so the memo and grid exist at once and typeProgram needs no page
  // switch after it.
  TObjDefF& open(const char* name) {
    form = std::make_unique<TObjDefF>(*project, port);
    form->AktObj = &Obj(*project, name);
    form->DefStart = {0, 2, 0, "", ' '};
    return show(form);
  }
  // Overwrites row 0 and does not add rows, so it relies on the grid having at least one, if only
  // the empty one at the end.
  void typeProgram(const char* text, const char* var, const char* type, const char* start) {
    c<shell::TExtMemo>("AnwMBox")->setPlainText(text);
    QTableWidget* g = c<QTableWidget>("VGrid");
    platform::qt::setCellText(g, 0, 0, var);
    platform::qt::setCellText(g, 0, 1, type);
    platform::qt::setCellText(g, 0, 2, start);
  }
  // The same seed and the same last argument are used on every call, so two results differ only if
  // the project or the file name differs.
  std::string save(const std::string& file) {
    format::HeaderRandom random(5);
    return model::BuildProjectSource(*project, file, false, random, 1781000000);
  }
  std::unique_ptr<TObjDefF> form;
};

TEST_F(ObjDefRun, CancelWritesTheSameFile) {
  // The fixture's project is replaced, so the prompt has to be set again and the built-in types
  // loaded before the project file is read.
  project = std::make_unique<model::Project>();
  project->setPrompt(&port);
  model::LoadBuiltInTypes(*project);
  model::LoadProjectFile(*project,
                         std::string(ORV_SOURCE_DIR) + "/configurator/logic/tests/fixtures/Logik.SPG");
  // Makes sure the loop below has objects to edit; with an empty list the final comparison would
  // prove nothing.
  ASSERT_GT(project->ObjList.size(), 3u);
  const std::string before = save("/data/Logik.SPG");
  // The number of questions depends on the loaded objects, so a default is set instead of queued
  // answers.
  port.defaultAnswer = platform::UserPort::Answer::Yes;  // every type change confirmed
  for (std::size_t i = 0; i < project->ObjList.size(); ++i) {
    model::TPSObj& o = *project->ObjList[i].obj;
    SCOPED_TRACE(o.ObjNam);
    form = std::make_unique<TObjDefF>(*project, port);
    form->AktObj = &o;
    show(form);
    // Picks a type other than the object's own kind, so that the selection is a real change.
    const std::string type = o.ObjArt == 'S' ? "Zahl" : "Zeichen";
    if (c<QComboBox>("ObjTypBox")->isEnabled()) {
      EXPECT_TRUE(select("ObjTypBox", type));
      EXPECT_EQ(c<QComboBox>("ObjTypBox")->currentText(), logic::q(type));
    }
    c<QLineEdit>("ObjDescrEdt")->setText("anders");
    c<QCheckBox>("ObjActiveCB")->setChecked(!o.NotActive);
    c<QCheckBox>("HistoryCB")->setChecked(!o.History);
    form->pages()->setCurrentIndex(1);  // the program page, as the user goes to it
    platform::qt::harness::processEvents();
    typeProgram("Zaehler := 1", "Neu", "Zahl", "1");
    click("CancelBtn");
  }
  // Compared once after all objects were edited and cancelled, so a change that leaked from any of
  // them shows up as a different text.
  EXPECT_EQ(save("/data/Logik.SPG"), before);
}

TEST_F(ObjDefRun, ATypedProgramWithAVariableCompilesAndRuns) {
  open("Abend");
  // The program refers to its own variable with the object's name in front, and the grid row
  // declares it without.
  typeProgram("Flurlicht einschalten\nAbend.Runden := 7", "Runden", "Zahl", "0");
  click("OKBtn");
  ASSERT_FALSE(form->isVisible());
  ASSERT_EQ(Obj(*project, "Abend").VarList, (std::vector<std::string>{"Runden;Zahl;0;"}));

  testsupport::TempDir dir;
  std::string listing;
  // The engine is started on the same directory afterwards, so a failed compile ends the test here
  // and prints the listing.
  ASSERT_EQ(Compile(*project, dir, &listing), "SUCCESS") << listing;
  const Engine engine = StartEngine(dir);
  const int enginePort = engine.port;
  ASSERT_GT(enginePort, 0);
  XmlRpc::XmlRpcValue macro;
  // The engine is addressed with capital names, unlike the names in the project.
  macro[0] = "ABEND";
  EXPECT_EQ(CallText(enginePort, "startmacroidx", macro), "0");
  // The values are waited for, as the answer to the start call does not show that the statements
  // have run.
  EXPECT_EQ(WaitForValue(enginePort, "FLURLICHT", "FLURLICHT=an"), "FLURLICHT=an");
  EXPECT_EQ(WaitForValue(enginePort, "ABEND.RUNDEN", "ABEND.RUNDEN=7"), "ABEND.RUNDEN=7")
      << engine.child->err();
  engine.child->terminate();
}

// Looks and state pictures set on the page "Visualisierung" compile, and
// the program file carries the placements, the forms and the pictures.
TEST_F(ObjDefRun, LooksAndStatePicturesCompileIntoTheProgram) {
  model::LoadBuiltInTypes(*project);
  project->setPrompt(&port);
  auto view = std::make_unique<model::TViewInfo>();
  view->Name = "Keller";
  project->ViewList.add("Keller", std::move(view));
  TSelPictureF pictures(*project);
  // Opens the named object with the additional page, puts it on the view, runs the given steps and
  // stores with OK. An ASSERT that fails in here leaves only the lambda, and the test itself goes
  // on.
  auto edit = [&](const char* name, const std::function<void(TVisuPage&)>& steps) {
    ObjDefPageFactories pages;
    // The page exists only because its factory is passed in; the start record below depends on it.
    pages.visual = VisuPageFactory(pictures);
    form = std::make_unique<TObjDefF>(*project, port, pages);
    form->AktObj = &Obj(*project, name);
    form->DefStart = {0, 4, 0, "", ' '};  // opened on "Visualisierung"
    form->SetViewAndVisuIdx(0, -2, -2);
    show(form);
    auto* page = dynamic_cast<TVisuPage*>(form->pages()->currentWidget());
    ASSERT_NE(page, nullptr);
    click("AddViewBt");
    auto* views = c<QListWidget>("SelectViewLB");
    views->setCurrentRow(0);
    click("SelectViewBt");
    steps(*page);
    click("OKBtn");
    ASSERT_FALSE(form->isVisible());
  };
  edit("Flurlicht", [&](TVisuPage& page) {
    // Replaces the picture dialog: it sets the chosen name and returns true, as an accepted choice
    // would.
    page.statePictures().ShowPicture = [](TSelPictureF& f) {
      f.PictureName = "RUP_BulbSe";
      return true;
    };
    auto* states = c<QListWidget>("ObjZustBox");
    states->setCurrentRow(1);
    // setCurrentRow does not emit itemClicked, so the click is signalled by hand.
    emit states->itemClicked(states->item(1));
    click("ZustBitBtn");
  });
  edit("Zaehler", [&](TVisuPage&) {
    c<TRadioGroup>("NumOutRB")->button(1)->click();  // "Balken"
  });
  ASSERT_EQ(Obj(*project, "Flurlicht").TypInfoB, "2B:RUP_BulbSe");

  testsupport::TempDir dir;
  std::string listing;
  ASSERT_EQ(Compile(*project, dir, &listing), "SUCCESS") << listing;
  // Prints the compiled program as text, so the settings can be searched for in what was really
  // compiled and not only in the project.
  testsupport::Child cat({std::string(ORV_BIN_DIR) + "/kvrcat", dir.file("Act_File.KEX")});
  ASSERT_EQ(cat.wait(30s), 0) << cat.err();
  const std::string program = cat.out();
  EXPECT_NE(program.find("SI=2B:RUP_BulbSe"), std::string::npos) << program;
  EXPECT_NE(program.find("Keller;Standard;5;5;220;50"), std::string::npos) << program;
  EXPECT_NE(program.find("Standard;I;0;"), std::string::npos) << "the picture form";
  EXPECT_NE(program.find("Standard;G;0;"), std::string::npos) << "the bar";
}

}  // namespace
}  // namespace logic::testing
