/*
 * Drives the windows that choose and edit the pictures of an object's states: the picture choice,
 * the type window, the display type window and the state pictures panel. The tests click through
 * real widgets, while the nested windows are replaced by the callbacks ShowPicture and
 * ShowDisplayTypes, and prompts take answers queued on the port before the click that asks.
 * Results are read back as semicolon-separated texts in which nZ names state n, nB gives its
 * picture and OZ carries a display number. One picture choice, owned by the fixture, is shared by
 * the windows of a test.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QListWidget>
#include <QToolButton>

#include "configurator/logic/GetBitmapF.h"
#include "configurator/logic/SelPictureF.h"
#include "configurator/logic/StatePicturesPanel.h"
#include "configurator/logic/TypDefF.h"
#include "configurator/logic/core/DisplayTypes.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/model/Fields.h"
#include "configurator/model/GlobalDataFile.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/Help.h"
#include "visual/Image.h"

namespace logic::testing {
namespace {

using platform::qt::harness::processEvents;

class LooksF : public DialogFixture {
 public:
  // The base set-up goes first, because the lines after it already work on the project and the
  // port.
  void SetUp() override {
    DialogFixture::SetUp();
    model::LoadBuiltInTypes(*project);
    project->setPrompt(&port);
    project->Einst.SysLibBMP = "/bilder";
    pictures = std::make_unique<TSelPictureF>(*project);
  }
  QListWidget* list(const char* name) { return c<QListWidget>(name); }
  // Setting the current row from code doesn't emit itemClicked, so the signal is sent by hand. The
  // row must exist, since its item is passed on unchecked.
  void clickRow(const char* name, int row) {
    QListWidget* l = list(name);
    l->setCurrentRow(row);
    emit l->itemClicked(l->item(row));
    processEvents();
  }
  // Gives -1 when no entry has exactly this text and the first match when several do. Tests check
  // for -1 before they click the row.
  int rowOf(const char* name, const QString& text) {
    const auto found = list(name)->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list(name)->row(found.front());
  }
  // The picture choice answers with this reference (empty: cancelled).
  std::function<bool(TSelPictureF&)> choose(std::string ref) {
    // The reference is captured by value: the window keeps this function and calls it on a later
    // click, when choose has long returned.
    return [ref](TSelPictureF& f) {
      if (ref.empty()) return false;
      f.PictureName = ref;
      return true;
    };
  }
  // Windows under test hold a reference to it. As a fixture member it outlives the windows that
  // are local to a test.
  std::unique_ptr<TSelPictureF> pictures;
};

TEST_F(LooksF, PictureChoiceFromCatalogueAndFiles) {
  show(pictures);
  QListWidget* box = list("PictBoxLB");
  // The box and TempList must have the same length, as a row number is used as an index into
  // TempList. A change to the catalogue changes this number.
  ASSERT_EQ(box->count(), 177);
  ASSERT_EQ(pictures->TempList.size(), 177u);
  clickRow("PictBoxLB", 0);
  // The first letter of a reference tells its source: R for the catalogue, P for a file in the
  // picture folder, B for a file with its full path. A catalogue name UP_BulbSa thus becomes
  // RUP_BulbSa.
  EXPECT_EQ(pictures->PictureName, "R" + pictures->TempList[0]);
  EXPECT_FALSE(c<visual::TImage>("StateImage")->Picture.isNull()) << "the catalogue picture is shown";

  pictures->hide();
  pictures->PictureName = "R" + pictures->TempList[5];
  show(pictures);
  EXPECT_EQ(box->currentRow(), 5) << "the current picture is selected on showing";

  // With this folder, /bilder/Tor.PNG is shortened to PTor.PNG, while a file in the subfolder neu
  // keeps its full path behind the B. The extension is accepted in either case.
  pictures->Path = "/bilder/";
  EXPECT_TRUE(pictures->TakeFile("/bilder/Tor.PNG"));
  EXPECT_EQ(pictures->PictureName, "PTor.PNG");
  // A file isn't a catalogue entry, so the selection is cleared.
  EXPECT_EQ(box->currentRow(), -1);
  EXPECT_TRUE(pictures->TakeFile("/bilder/neu/Tor.bmp"));
  EXPECT_EQ(pictures->PictureName, "B/bilder/neu/Tor.bmp");
  EXPECT_FALSE(pictures->TakeFile("/bilder/Tor.gif"));
  EXPECT_EQ(pictures->PictureName, "B/bilder/neu/Tor.bmp") << "a refused file changes nothing";
  ASSERT_EQ(port.errors().size(), 1u);
  EXPECT_NE(port.errors()[0].find(".BMP, .JPG oder .PNG"), std::string::npos);
}

TEST_F(LooksF, TypeWindowBuildsAUserTypeWithPictures) {
  auto w = std::make_unique<TTypDefF>(*project, *pictures);
  show(w);
  const int reserved = rowOf("TypBox", "Makro - reserviert");
  ASSERT_GE(reserved, 0);
  clickRow("TypBox", reserved);
  EXPECT_EQ(list("TypZustLB")->count(), 0);

  // "makro" is refused although it differs in case from the reserved type Makro. Each click here
  // uses up one typed name: the refusal ends the first, and "Torstatus" goes to the second.
  port.type("makro");
  click("NeuTypBtn");
  port.type("Torstatus");
  click("NeuTypBtn");
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kTypeRefused}));
  EXPECT_TRUE(c<QWidget>("ZustPnl")->isVisible());
  // States are numbered in the order of entry: zu is 1, auf is 2, halb is 3.
  for (const char* s : {"zu", "auf", "halb"}) {
    port.type(s);
    click("NeuZustBtn");
  }
  ASSERT_EQ(list("TypZustLB")->count(), 3);

  clickRow("TypZustLB", 0);
  w->ShowPicture = choose("RUP_BulbSa");
  click("ZustBitBtn");
  clickRow("TypZustLB", 2);
  w->ShowPicture = choose("PTor.png");
  click("ZustBitBtn");
  // The label shows the file name without the leading P of the reference.
  EXPECT_EQ(label("BitmapFileLb").toStdString(), "Tor.png");
  clickRow("TypZustLB", 0);
  EXPECT_FALSE(c<visual::TImage>("TypIm")->Picture.isNull());
  EXPECT_TRUE(c<QPushButton>("ZustBitDelBtn")->isEnabled());

  clickRow("TypZustLB", 2);
  // Cleared here so that the check below proves that moving a state marks the project as changed
  // by itself.
  project->ProjectChanged = false;
  // Moves halb from place 3 to place 2. Its picture has to move with it: 3B:PTor.png becomes
  // 2B:PTor.png, and auf, now state 3, has none.
  platform::qt::harness::mouseClick(c<QToolButton>("ZustUpBtn"));
  processEvents();
  EXPECT_TRUE(project->ProjectChanged);
  EXPECT_EQ(list("TypZustLB")->currentRow(), 1) << "the moved state stays selected";
  EXPECT_EQ(project->TypDefList.find("Torstatus"), nullptr) << "out of the list while the window is open";
  click("OKBtn");

  ASSERT_NE(project->TypDefList.find("Torstatus"), nullptr);
  // The built-in types are loaded too but give no lines, so the user type's two lines are the
  // whole result.
  EXPECT_EQ(model::TypeDefLines(*project),
            (std::vector<std::string>{"TypDef=Torstatus;1Z:zu;2Z:halb;3Z:auf;",
                                      "TypDefB=Torstatus;1B:RUP_BulbSa;2B:PTor.png"}));
}

TEST_F(LooksF, BuiltInTypesAreReadOnly) {
  auto w = std::make_unique<TTypDefF>(*project, *pictures);
  show(w);
  const int licht = rowOf("TypBox", "Licht - reserviert");
  ASSERT_GE(licht, 0);
  clickRow("TypBox", licht);
  EXPECT_EQ(list("TypZustLB")->count(), 2);
  // A built-in type can be looked at, but the panel for changing its states is hidden and its
  // delete button is disabled.
  EXPECT_FALSE(c<QWidget>("ZustPnl")->isVisible());
  EXPECT_FALSE(c<QPushButton>("DelTypBtn")->isEnabled());
  EXPECT_FALSE(c<visual::TImage>("TypIm")->Picture.isNull()) << "its first state's picture";
}

TEST_F(LooksF, DisplayTypeChoiceGivesTheEntryText) {
  model::TPSObj o;
  o.ObjNam = "Flur";
  auto w = std::make_unique<TGetBitmapF>(*project, *pictures);
  w->SetType(kAllDisplayTypes, 0);
  show(w);
  EXPECT_EQ(list("TypPictLB")->item(0)->text(), "Lampe klein");
  EXPECT_EQ(list("ZustLB")->count(), 2);
  EXPECT_FALSE(c<visual::TImage>("Image")->Picture.isNull());
  click("OKBtn");
  // The entry text starts with the display name. ApplyDisplayChoice drops that field and stores
  // the rest, from the type name on, in the object.
  EXPECT_EQ(w->AktTypInfoB, "Lampe klein;Licht;1B:RUP_BulbSa;2B:RUP_BulbSe;OZ:1");
  ASSERT_TRUE(ApplyDisplayChoice(*project, o, w->AktTypInfoB));
  EXPECT_EQ("OSI=" + o.TypInfoB, "OSI=Licht;1B:RUP_BulbSa;2B:RUP_BulbSe;OZ:1");

  w = std::make_unique<TGetBitmapF>(*project, *pictures);
  // An entry made from the object's present look and handed over before SetType appears as the
  // first row, ahead of the standard ones.
  w->AktTypInfoB = CurrentLookEntry("Flur", o.TypInfoB);
  w->SetType(kAllDisplayTypes, 0);
  show(w);
  EXPECT_EQ(list("TypPictLB")->item(0)->text(), "Aktuell: Flur");
  click("MoreBmpsBtn");
  EXPECT_FALSE(c<QPushButton>("MoreBmpsBtn")->isEnabled());

  std::string asked;
  // The handler is global and captures a local variable by reference, so it must be removed again
  // before the test ends.
  platform::qt::setHelpHandler([&](const std::string& k) { asked = k; });
  click("HelpBtn");
  platform::qt::setHelpHandler(nullptr);
  EXPECT_EQ(asked, "Bildsymbole Objekt");
}

TEST_F(LooksF, DisplayTypesCopiedChangedAndDeleted) {
  auto w = std::make_unique<TGetBitmapF>(*project, *pictures);
  w->SetType(kAllDisplayTypes, 0);
  show(w);
  clickRow("TypPictLB", 1);
  // Drops the first two fields of the standard entry: "a;b;c;d" becomes "c;d". A copy has its own
  // mask and name in their place and must keep the rest unchanged.
  const std::string source = model::DropFirstField(model::DropFirstField(StandardEntry(*project, 1)));

  // The click has no effect and gives no message; the error list checked further down contains
  // just the duplicate name.
  click("DelTypViewBtn");  // disabled for a standard set
  port.type("Meine");
  click("NewTypViewBtn");
  ASSERT_NE(project->UsrBMPList.find("Meine"), nullptr);
  EXPECT_EQ(project->UsrBMPList.find("Meine")->s,
            "U" + std::to_string(w->AktGesTypMaske) + ";Meine;" + source);
  EXPECT_EQ(list("TypPictLB")->currentItem()->text(), "Meine");

  // The copy's picture exchanged is the stored user display type itself.
  clickRow("ZustLB", 1);
  w->ShowPicture = choose("RUP_BulbLa");
  click("ChgBMP");
  // The change reaches the stored entry at once, without a click on OK.
  EXPECT_EQ(model::GetKeyValue("2B:", project->UsrBMPList.find("Meine")->s), "RUP_BulbLa");

  clickRow("TypPictLB", 1);
  // Both names are used by one click: the duplicate is refused with a message, then the window
  // asks again and takes the second.
  port.type("Meine");
  port.type("Zweite");
  click("NewTypViewBtn");
  EXPECT_EQ(port.errors(), (std::vector<std::string>{"Dieser Eintrag existiert schon"}));
  EXPECT_NE(project->UsrBMPList.find("Zweite"), nullptr);

  w->DelTypViewBtnClick();  // the copy is selected
  EXPECT_EQ(project->UsrBMPList.find("Zweite"), nullptr);
  EXPECT_EQ(rowOf("TypPictLB", "Zweite"), -1);
  clickRow("TypPictLB", 0);
  // Called directly because the button is disabled for a standard set and a click wouldn't reach
  // the method. The method refuses by itself as well.
  w->DelTypViewBtnClick();
  EXPECT_EQ(
      port.errors().back(),
      "Standard-Definitionen k\xF6nnen nicht gel\xF6scht werden, nur selbst erstellte Eintr\xE4ge k\xF6nnen "
      "gel\xF6scht werden");
}

}  // namespace
}  // namespace logic::testing

namespace logic::testing {
namespace {

// Adds the panel and an object with the same type texts, so a test can compare what the panel
// holds with what the object stores.
class StatePanel : public LooksF {
 public:
  // Texts and object are set before the panel is shown, and FillStates then builds the state list
  // from them. A second call in the same test replaces the panel, so an earlier reference is no
  // longer valid.
  TStatePicturesPanel& open(const std::string& typInfo, const std::string& typInfoB) {
    panel = std::make_unique<TStatePicturesPanel>(*project, *pictures);
    panel->AktTypInfo = typInfo;
    panel->AktTypInfoB = typInfoB;
    obj.ObjNam = "Flur";
    obj.TypInfo = typInfo;
    obj.TypInfoB = typInfoB;
    panel->Obj = &obj;
    show(panel);
    panel->FillStates();
    return *panel;
  }
  std::unique_ptr<TStatePicturesPanel> panel;
  model::TPSObj obj;
};

TEST_F(StatePanel, PictureForAStateGoesBeforeTheDisplayNumber) {
  open("Licht;1Z:aus;2Z:an", "Licht;1B:RUP_BulbSa;OZ:3");
  // The first state is already selected after opening, so its picture shows without a click.
  EXPECT_FALSE(c<visual::TImage>("TypIm")->Picture.isNull());
  clickRow("ObjZustBox", 1);
  EXPECT_TRUE(c<visual::TImage>("TypIm")->Picture.isNull()) << "state 2 has no picture yet";
  EXPECT_TRUE(c<QPushButton>("ZustBitBtn")->isEnabled());
  panel->ShowPicture = choose("RUP_BulbSe");
  click("ZustBitBtn");
  // The new 2B field goes in front of OZ:3, not at the end of the text.
  EXPECT_EQ(panel->AktTypInfoB, "Licht;1B:RUP_BulbSa;2B:RUP_BulbSe;OZ:3");
  EXPECT_FALSE(c<visual::TImage>("TypIm")->Picture.isNull());

  c<QCheckBox>("BitmapSizeCB")->click();
  processEvents();
  EXPECT_TRUE(c<visual::TImage>("TypIm")->Stretch) << "stretching applies at once";
}

TEST_F(StatePanel, TwelveStatesKeepStateElevenApart) {
  std::string states = "Tor";
  // Builds "Tor;1Z:s1;2Z:s2" and so on up to "12Z:s12".
  for (int i = 1; i <= 12; ++i) states += ";" + std::to_string(i) + "Z:s" + std::to_string(i);
  // "1B:" is also the tail of "11B:", and state 11 is put first on purpose: a plain text search
  // for state 1 would hit the picture of state 11.
  open(states, "Tor;11B:RUP_BulbLa;1B:RUP_BulbSa");
  clickRow("ObjZustBox", 0);
  panel->ShowPicture = choose("RUP_BulbSe");
  click("ZustBitBtn");
  EXPECT_EQ(panel->AktTypInfoB, "Tor;11B:RUP_BulbLa;1B:RUP_BulbSe");
  click("BitMapDelBtn");
  // Deleting takes out the whole field with its semicolon and leaves state 11 alone.
  EXPECT_EQ(panel->AktTypInfoB, "Tor;11B:RUP_BulbLa");
}

TEST_F(StatePanel, AReferenceThatDoesNotLoadCanBeRemoved) {
  // A moved file and a resource this program does not have.
  for (const std::string ref : {"PVerschoben.png", "RUP_Fehlt"}) {
    open("Licht;1Z:aus;2Z:an", "Licht;1B:" + ref + ";OZ:3");
    EXPECT_TRUE(c<visual::TImage>("TypIm")->Picture.isNull()) << ref;
    // The button has to go by the reference in the text, not by a loaded picture; otherwise a
    // broken reference could never be removed.
    ASSERT_TRUE(c<QPushButton>("BitMapDelBtn")->isEnabled()) << ref;
    click("BitMapDelBtn");
    EXPECT_EQ(panel->AktTypInfoB, "Licht;OZ:3") << ref;
  }
  EXPECT_TRUE(port.errors().empty());
}

TEST_F(StatePanel, PictureSetAsksOnlyWithSeveralForms) {
  open("Tor;1Z:zu;2Z:auf", "");
  bool shown = false;
  // Stands in for the modal window: shows it, presses OK without choosing and reports acceptance,
  // so the entry selected at the start is taken.
  panel->ShowDisplayTypes = [&](TGetBitmapF& f) {
    shown = true;
    f.show();
    processEvents();
    f.OKBtnClick();
    return true;
  };
  panel->FormCount = 2;
  // With two forms the panel asks first; the answer "no" must keep the display type window from
  // opening.
  port.answer(false);
  click("GetSymBtn");
  EXPECT_FALSE(shown);
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size(), 1u);

  panel->FormCount = 1;
  click("GetSymBtn");
  EXPECT_TRUE(shown);
  // The count covers the whole test, so a total still at 1 means the second click asked nothing.
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size(), 1u)
      << "one form: no question";
  // The choice replaces the object's type along with its pictures: Tor with zu and auf becomes
  // Licht, and the state list is filled again.
  EXPECT_EQ(obj.TypInfoB, "Licht;1B:RUP_BulbSa;2B:RUP_BulbSe;OZ:1");
  EXPECT_EQ(obj.ObjTyp, "Licht");
  EXPECT_EQ(panel->AktTypInfo, obj.TypInfo);
  EXPECT_EQ(list("ObjZustBox")->count(), 2);
}

}  // namespace
}  // namespace logic::testing
