/*
 * Drives the visualisation page of the object dialog through its named controls and checks what
 * the page stores. The fixture's open() builds a fresh dialog for one object, and the tests then
 * click, choose and type, with the scripted port giving the answers to name prompts and recording
 * messages. While the dialog is open the results are read from its working copy through work();
 * after OKBtn they are read from the project itself or from the lines it writes. Picture, colour
 * and look dialogs are replaced by function hooks, so a test decides their result without a second
 * window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/RadioGroup.h"
#include "configurator/logic/SelPictureF.h"
#include "configurator/logic/StatePicturesPanel.h"
#include "configurator/logic/VisuPage.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "visual/designer/DefaultVisuF.h"

namespace logic::testing {
namespace {

using platform::qt::harness::processEvents;

class VisuPage : public DialogFixture {
 public:
  void SetUp() override {
    DialogFixture::SetUp();
    model::LoadBuiltInTypes(*project);
    project->setPrompt(&port);
    pictures = std::make_unique<TSelPictureF>(*project);
  }
  // Not part of SetUp, because one test needs a project without views to see the kNoViews warning.
  void addViews() {
    for (const char* v : {"Keller", "Bad"}) {
      auto info = std::make_unique<model::TViewInfo>();
      info->Name = v;
      project->ViewList.add(v, std::move(info));
    }
  }
  // A visuIdx of -1 makes the page create the form "Standard" for an object that has none. The
  // default -2 creates nothing, so tests using it on such an object call addView() first to get a
  // form.
  TObjDefF& open(const char* name, int visuIdx = -2, int viewIdx = -2,
                 StartRecord start = {0, 4, 0, "", ' '}) {
    // The old dialog is destroyed before the new one is built. References and widget pointers
    // taken from it, page included, are stale from here on.
    form.reset();
    ObjDefPageFactories pages;
    pages.visual = VisuPageFactory(*pictures);
    form = std::make_unique<TObjDefF>(*project, port, pages);
    form->AktObj = &Obj(*project, name);
    form->DefStart = start;
    form->SetViewAndVisuIdx(0, visuIdx, viewIdx);
    show(form);
    page = dynamic_cast<TVisuPage*>(form->pages()->currentWidget());
    // The cast gives null when another tab is current, so the hook is set only on a real page. It
    // sends the name prompt to the scripted port, where port.type() has left the answer.
    if (page)
      page->AskVisuName = [this](std::string& name) {
        return port.input("Eingang", "Darstellung", name, kVisuNameInputKind, kVisuNameMaxLength);
      };
    return *form;
  }
  // The dialog edits a copy; the project's object keeps its old values until OKBtn, which is why
  // tests compare work() before and Obj() after.
  model::TPSObj& work() { return form->copy()->work(); }
  QListWidget* list(const char* name) { return c<QListWidget>(name); }
  TRadioGroup* radios(const char* name) { return c<TRadioGroup>(name); }
  void choose(const char* group, int i) {
    radios(group)->button(i)->click();
    processEvents();
  }
  // Setting the current row does not emit itemClicked, so the signal is sent by hand to reach
  // handlers that wait for a real click. The row must exist, because the item is handed on
  // unchecked.
  void clickRow(const char* name, int row) {
    QListWidget* l = list(name);
    l->setCurrentRow(row);
    emit l->itemClicked(l->item(row));
    processEvents();
  }
  // A failed assertion here leaves only this helper, not the calling test, which goes on without
  // the view.
  void addView(const char* view) {
    click("AddViewBt");
    const auto found = list("SelectViewLB")->findItems(view, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    list("SelectViewLB")->setCurrentItem(found.front());
    click("SelectViewBt");
  }
  void connectView() {
    platform::qt::harness::mouseClick(c<QToolButton>("ConnectViewBt"));
    processEvents();
  }
  bool shown(const char* name) { return c<QWidget>(name)->isVisible(); }
  // Builds the project source and returns the lines between "@Plan" and the next line that starts
  // with "@". The fixed seed and arguments make the text the same on each run.
  std::vector<std::string> planLines() {
    format::HeaderRandom random(5);
    const std::string src = model::BuildProjectSource(*project, "/data/Logik.SPG", false, random, 1781000000);
    std::vector<std::string> lines;
    std::size_t at = 0;
    bool inPlan = false;
    while (at < src.size()) {
      std::size_t end = src.find_first_of("\r\n", at);
      if (end == std::string::npos) end = src.size();
      const std::string line = src.substr(at, end - at);
      // Skips a whole run of line ends, so CR LF counts as one break and blank lines are never
      // returned. At the end of the text, at becomes src.size() and the loop stops.
      at = src.find_first_not_of("\r\n", end);
      if (at == std::string::npos) at = src.size();
      if (line.rfind("@", 0) == 0)
        inPlan = line == "@Plan";
      else if (inPlan)
        lines.push_back(line);
    }
    return lines;
  }
  // Declared before form and therefore destroyed after it, since the page inside form is built
  // from this picture form.
  std::unique_ptr<TSelPictureF> pictures;
  std::unique_ptr<TObjDefF> form;
  // Owned by form and set by each open(); null if the visualisation tab was not the current one.
  TVisuPage* page = nullptr;
};

TEST_F(VisuPage, FirstViewPlacesTheStandardFormAtFiveFive) {
  open("Zaehler");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(form->pages()->tabText(form->pages()->currentIndex()), "Visualisierung");
  click("AddViewBt");
  EXPECT_EQ(port.warnings(), (std::vector<std::string>{kNoViews})) << "a project without views";
  EXPECT_FALSE(shown("SelectViewPn"));

  addViews();
  click("AddViewBt");
  EXPECT_TRUE(shown("SelectViewPn"));
  EXPECT_FALSE(c<QWidget>("ListsPn")->isEnabled());
  // Confirming with no view selected reports the error and places nothing. Button1 then closes the
  // panel and enables the lists again.
  click("SelectViewBt");
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kNoEntrySelected}));
  click("Button1");
  EXPECT_FALSE(shown("SelectViewPn"));
  EXPECT_TRUE(c<QWidget>("ListsPn")->isEnabled());

  addView("Keller");
  EXPECT_EQ(list("DisplayLB")->count(), 1);
  EXPECT_EQ(list("DisplayLB")->item(0)->text(), "Standard");
  EXPECT_EQ(list("ViewLB")->count(), 1);
  addView("Keller");
  EXPECT_EQ(list("ViewLB")->count(), 1) << "a view already placed changes nothing";
  EXPECT_EQ(work().Plan.size(), 1u);
  click("OKBtn");
  EXPECT_EQ(planLines(), (std::vector<std::string>{"Keller;Standard;5;5;220;50"}));
}

TEST_F(VisuPage, NumberControlsFollowTheOutputKind) {
  addViews();
  open("Zaehler");
  addView("Bad");
  ASSERT_TRUE(shown("NumberPn"));
  const std::vector<const char*> gauge{"GaugeDirRG",    "NumValRB",       "MinValSE",           "MaxValSE",
                                       "BarColorLowPn", "BarColorHighPn", "BarColorSwitchValSE"};
  choose("NumOutRB", 1);  // "Balken"
  for (const char* name : gauge) EXPECT_TRUE(shown(name)) << name;
  EXPECT_EQ(work().VisuForm[0].VisuType, 'G');
  // The slider has an upper limit only, so MaxValSE is the one gauge control that stays visible.
  choose("NumOutRB", 2);  // "Schieberegler"
  for (const char* name : gauge) EXPECT_EQ(shown(name), std::string(name) == "MaxValSE") << name;
  EXPECT_EQ(work().VisuForm[0].VisuType, 'R') << "the click resets the form to the slider's look";
  choose("NumOutRB", 0);
  for (const char* name : gauge) EXPECT_FALSE(shown(name)) << name;

  // The range spins keep "von" below "bis".
  c<QSpinBox>("MaxValSE")->setValue(40);
  // With "bis" at 40, an entered 45 is cut to 40 - 1 = 39. The other way round, a "bis" of 10 is
  // raised to 39 + 1 = 40.
  c<QSpinBox>("MinValSE")->setValue(45);
  EXPECT_EQ(c<QSpinBox>("MinValSE")->value(), 39);
  c<QSpinBox>("MaxValSE")->setValue(10);
  EXPECT_EQ(c<QSpinBox>("MaxValSE")->value(), 40);

  // Bar colours through the colour dialog; cancelled keeps the colour.
  choose("NumOutRB", 1);
  // The hook's optional is the dialog's outcome: a value means a colour was chosen, an empty one
  // means cancel. The high colour is therefore replaced and the low one stays as it was.
  page->ChooseColour = [](model::Colour) { return std::optional<model::Colour>(0x00FF00); };
  page->BarColorHighPnClick();
  page->ChooseColour = [](model::Colour) { return std::optional<model::Colour>(); };
  page->BarColorLowPnClick();
  click("OKBtn");
  const model::TPSObj& z = Obj(*project, "Zaehler");
  EXPECT_EQ(z.VisuForm[0].BarColorHigh, 0x00FF00);
  EXPECT_EQ(z.VisuForm[0].BarColor, 0xFF0000);
  EXPECT_EQ(z.VisuForm[0].OutKindNumIdx, 1);
  EXPECT_EQ(z.VisuType, 'G') << "form 0 gives the object its own letter";
  // The corrected values of the spins reach the object, not the 45 and 10 that were entered.
  EXPECT_EQ(z.minVal, 39);
  EXPECT_EQ(z.maxVal, 40);
}

TEST_F(VisuPage, TypedDeviceFormsAndTheirInputModes) {
  open("Flurlicht", -1);
  ASSERT_EQ(work().VisuForm.size(), 1u) << "visual form -1 creates \"Standard\"";
  EXPECT_TRUE(work().EditChanged) << "entering the page";
  EXPECT_TRUE(shown("UserValPn"));
  choose("OutputFormRG", 1);  // "&Textrahmen"
  // Only the text frame offers the third input mode "Text". Changing the output form must rebuild
  // the group, as the counts of two further down show.
  EXPECT_EQ(radios("BSInputRG")->count(), 3);
  EXPECT_EQ(radios("BSInputRG")->button(2)->text(), "Text");
  EXPECT_FALSE(shown("ImagePn"));
  EXPECT_EQ(work().VisuForm[0].VisuType, 'P');
  choose("OutputFormRG", 0);  // "B&ild"
  EXPECT_EQ(radios("BSInputRG")->count(), 2);
  EXPECT_TRUE(shown("ImagePn"));
  EXPECT_FALSE(shown("VisuDefBt"));
  choose("OutputFormRG", 2);
  EXPECT_EQ(radios("BSInputRG")->count(), 2);
  EXPECT_TRUE(shown("ImagePn"));

  // A picture for state 2 reaches the picture form and the object.
  choose("OutputFormRG", 0);
  // Stands in for running the picture form: it fills in the chosen name and returns true as OK
  // would.
  page->statePictures().ShowPicture = [](TSelPictureF& f) {
    f.PictureName = "RUP_BulbSe";
    return true;
  };
  // Rows count from 0 and states from 1, so row 1 is the state written as "2B:" in the picture
  // text.
  clickRow("ObjZustBox", 1);
  click("ZustBitBtn");
  click("OKBtn");
  const model::TPSObj& o = Obj(*project, "Flurlicht");
  EXPECT_EQ(o.VisuForm[0].VisuType, 'I');
  EXPECT_NE(o.VisuForm[0].TypInfoB.find("2B:RUP_BulbSe"), std::string::npos) << o.VisuForm[0].TypInfoB;
  // The object carries the picture text of its form 0, so the two must be equal after OK.
  EXPECT_EQ(o.TypInfoB, o.VisuForm[0].TypInfoB);
}

TEST_F(VisuPage, FormsNewSelectDeleteAndConnect) {
  addViews();
  open("Flurlicht");
  addView("Keller");
  addView("Bad");
  // The answer has to be queued before the click, because the prompt is answered while the
  // button's handler runs.
  port.type("Standard");
  click("NewVisuBT");
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kVisuFormExists})) << "a second form of one name";
  port.type("Gross");
  click("NewVisuBT");
  ASSERT_EQ(list("DisplayLB")->count(), 2);
  EXPECT_EQ(list("DisplayLB")->currentItem()->text(), "Gross");
  port.type("");
  click("NewVisuBT");
  EXPECT_EQ(list("DisplayLB")->count(), 2) << "an empty name creates nothing";

  // Selecting another form stores the shown one first.
  c<QCheckBox>("DisableInputCB")->setChecked(true);
  clickRow("DisplayLB", 0);
  // "Gross" was added second and so has index 1. Its tick was never confirmed by a button; the
  // change of form alone stored it.
  EXPECT_TRUE(work().VisuForm[1].NoInput);
  EXPECT_FALSE(c<QCheckBox>("DisableInputCB")->isChecked());

  // Connecting names the form in the view's placement.
  port.clear();
  // A form is selected but no view, so nothing is connected.
  connectView();
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kConnectNeedsBoth}));
  clickRow("DisplayLB", 1);
  // Only the row is set here, with no itemClicked. A click on the view would select the form it
  // uses, "Standard", and the choice of "Gross" would be lost before connecting.
  list("ViewLB")->setCurrentRow(1);
  connectView();
  EXPECT_EQ(work().Plan[1].VisuName, "Gross");
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information),
            (std::vector<std::string>{"Gross-><-Bad"}));
  // Clicking a view selects the form it uses.
  clickRow("ViewLB", 0);
  EXPECT_EQ(list("DisplayLB")->currentItem()->text(), "Standard");
  clickRow("ViewLB", 1);
  EXPECT_EQ(list("DisplayLB")->currentItem()->text(), "Gross");

  // Deleting: the next form is shown and gets none of the deleted one's settings.
  c<QCheckBox>("DisableInputCB")->setChecked(true);
  click("DelVisuBt");
  ASSERT_EQ(work().VisuForm.size(), 1u);
  EXPECT_EQ(list("DisplayLB")->currentItem()->text(), "Standard");
  EXPECT_FALSE(c<QCheckBox>("DisableInputCB")->isChecked());
  // A click stores the shown controls first, so a tick left over from the deleted form would end
  // up in "Standard" at this point.
  clickRow("DisplayLB", 0);
  EXPECT_FALSE(work().VisuForm[0].NoInput);
  EXPECT_EQ(work().Plan[1].VisuName, "Gross") << "placements keep the deleted form's name";

  port.clear();
  // Qt keeps the current row when a selection is cleared. The two errors show that both buttons go
  // by the selection and not by the current row.
  list("DisplayLB")->clearSelection();
  click("DelVisuBt");
  list("ViewLB")->clearSelection();
  click("RemoveViewBt");
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kNoEntrySelected, kNoEntrySelected}));
  clickRow("ViewLB", 0);
  click("RemoveViewBt");
  ASSERT_EQ(work().Plan.size(), 1u);
  // Row 0 was "Keller", so removing it moves "Bad" to index 0; list rows and Plan entries run in
  // step.
  EXPECT_EQ(work().Plan[0].Name, "Bad");
}

// The look dialog's kind depends on the output entry and also on the device code: "Sollwert" with
// entry 3 opens as a radiator thermostat for 10016 and as a room thermostat for 10000.
TEST_F(VisuPage, LookDialogGetsTheKindAndThePlacementSize) {
  addViews();
  struct Row {
    const char* object;
    int devCode;
    int output;  // "Ausgabe" entry, -1 none
    int wantKind;
  } rows[] = {
      {"Zaehler", 0, 1, designer::kGauge},
      {"Sollwert", 10016, 3, designer::kRadiatorThermostat},
      {"Sollwert", 10000, 3, designer::kRoomThermostat},
      {"Knopf", 0, -1, designer::kButton},
  };
  model::TPSObj& knopf = *model::AddNewObject(*project, "Knopf", true, false);
  knopf.ObjArt = 'B';
  knopf.ObjTyp = "Knopf";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.object);
    Obj(*project, r.object).DevCode = r.devCode;
    // "Sollwert" occurs twice in the table, so forms and placements are emptied to let each row
    // start from a newly created "Standard".
    Obj(*project, r.object).VisuForm.clear();
    Obj(*project, r.object).Plan.clear();
    open(r.object, -1);
    int kind = -1, width = 0, height = 0;
    bool sizeEnabled = true;
    // The hook captures this pass's locals by reference. That holds because the next open()
    // replaces the page, and with it the hook, before anything is clicked again.
    page->ExecLook = [&](designer::TDefaultVisuF& f) {
      kind = f.ActFormIdx;
      width = f.ObjWidth;
      height = f.ObjHeight;
      sizeEnabled = f.WidthSE->isEnabled();
      f.ObjWidth = 333;
      f.ObjHeight = 44;
      return true;
    };
    if (r.output >= 0) choose("NumOutRB", r.output);
    click("VisuDefBt");
    EXPECT_EQ(kind, r.wantKind);
    EXPECT_FALSE(sizeEnabled) << "without a view the size is not edited";

    addView("Keller");
    work().Plan[0].Width = 8;  // not above 10: the kind's default
    work().Plan[0].Height = 77;
    // The click makes the placement the selected one, and only then is its size passed to the look
    // dialog and open to editing.
    clickRow("ViewLB", 0);
    click("VisuDefBt");
    EXPECT_TRUE(sizeEnabled);
    EXPECT_NE(width, 8);
    EXPECT_EQ(height, 77);
    EXPECT_EQ(work().Plan[0].Width, 333) << "OK writes the placement's size";
    EXPECT_EQ(work().Plan[0].Height, 44);
    // Drops the working copy, so the 333 by 44 placement does not reach the project.
    click("CancelBtn");
  }
  // With no form left and the default index -2, none is created, and the look button has nothing
  // to open.
  Obj(*project, "Zaehler").VisuForm.clear();
  open("Zaehler");
  click("VisuDefBt");
  EXPECT_EQ(port.errors().back(), kNoLookSelected);
}

TEST_F(VisuPage, TextObjectsShowTheirRowsAndCharacters) {
  // The type must be set before open(), since the page picks its panels from the object it is
  // opened with.
  Obj(*project, "Laufschrift").ObjTyp = "Zeichen";
  open("Laufschrift", -1);
  EXPECT_TRUE(shown("StringPn"));
  EXPECT_FALSE(shown("NumberPn"));
  EXPECT_FALSE(shown("UserValPn"));
  c<QSpinBox>("PanelCharsSE")->setValue(24);
  c<QSpinBox>("PanelRowsSE")->setValue(3);
  click("OKBtn");
  EXPECT_EQ(Obj(*project, "Laufschrift").VisuForm[0].PanelChars, 24);
  EXPECT_EQ(Obj(*project, "Laufschrift").VisuForm[0].PanelRows, 3);
  EXPECT_EQ(Obj(*project, "Laufschrift").VisuForm[0].VisuType, 'P');
}

}  // namespace
}  // namespace logic::testing
