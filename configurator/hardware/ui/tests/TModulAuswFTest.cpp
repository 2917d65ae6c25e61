// The module manager window, driven as a user would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "configurator/hardware/core/tests/CatalogFixture.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/hardware/ui/ModulePicture.h"
#include "configurator/hardware/ui/TModulAuswF.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/QtText.h"
#include "platform/qt/testing/WindowFixture.h"

namespace hardware {
namespace {

using testing::addModule;
using testing::FakeReferences;

// Reads the model, not the painted rows, so entries scrolled out of view count too and the order
// is the one shown.
QStringList rows(QListView* v) {
  QStringList out;
  for (int i = 0; i < v->model()->rowCount(); ++i) out << v->model()->index(i, 0).data().toString();
  return out;
}

// Clicks the middle of the row with this text and returns false if there is none, which is why
// callers assert on it. The point comes from visualRect, so the row has to be within the visible
// part of the list.
bool clickRow(QListView* v, const QString& text, Qt::MouseButton button = Qt::LeftButton,
              bool twice = false) {
  for (int i = 0; i < v->model()->rowCount(); ++i) {
    QModelIndex idx = v->model()->index(i, 0);
    if (idx.data().toString() != text) continue;
    QPoint at = v->visualRect(idx).center();
    QTest::mouseClick(v->viewport(), button, {}, at);
    if (twice) QTest::mouseDClick(v->viewport(), button, {}, at);
    return true;
  }
  return false;
}

// Returns the text of the current row, or an empty string when the list has none.
QString selected(QListView* v) {
  return v->currentIndex().isValid() ? v->currentIndex().data().toString() : QString();
}

// Builds a small catalogue, two gateways and four modules, then shows the window over them. Tests
// work through the two lists: the types of the catalogue on one side, the project's modules on the
// other. Dialogs and reference counts are replaced by objects the test fills, and questions go to
// the scripted port.
class ModulAusw : public platform::qt::harness::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    p.SystemList = "HM;FHZ;";
    model::LoadBuiltInTypes(p);
    p.setPrompt(&port);
    p.ProgramFolder = folder.path();
    // The third and sixth fields make up the list entry, as in "HM-LC-Sw1-FM - Funkschalter", and
    // the ninth names the picture. The second type leaves it empty and so has no picture.
    folder.list("MOD6000.KVR", {"6000;6001;HM-LC-Sw1-FM;1;Sw;Funkschalter;A;6001;MOD_Schaltaktor;",
                                "6000;6401;HM-RC-4;4;Fb;Fernbedienung;A;6401;;"});
    folder.list("MOD2000.KVR", {"2000;2001;FS20-ST;1;St;Steckdose;A;2001;;"});
    form = std::make_unique<TModulAuswF>(p, refs);
    form->setDialogs(&dialogs);
    // Comes after the catalogue files are written, since the types listed come from them. The
    // modules are added later and need the RefreshBox below to appear.
    form->InitAll();
    for (const char* gw : {"GW1", "GW2"}) p.HdwIfList.add(gw, std::make_unique<model::THdwInterface>());
    addModule(p, "Zeta", "GW1");
    addModule(p, "alpha", "GW2");
    addModule(p, "Beta", "GW1");
    addModule(p, "\xC4rger", "GW2");
    form->RefreshBox();
    form->show();
    window = form.get();
    platform::qt::harness::processEvents();
  }
  void TearDown() override {
    // The form refers to the project, the references and the dialogs, so it is taken down first.
    form.reset();
    WindowFixture::TearDown();
  }
  QListView* box() { return c<QListView>("Modulbox"); }

  hardware::testing::ProgramFolder folder;
  model::Project p;
  FakeReferences refs;
  ModuleDialogs dialogs;
  // Declared last, so that it is destroyed before the objects it was given.
  std::unique_ptr<TModulAuswF> form;
};

TEST_F(ModulAusw, ShowsTheControlsAndBothLists) {
  expectSound(form.get());
  EXPECT_EQ(form->windowTitle(), "Hardware-Module");
  EXPECT_GE(form->width(), 800);
  EXPECT_GE(form->height(), 480);
  EXPECT_EQ(c<QPushButton>("EditModulBtn")->text(), "&Bearbeiten");
  EXPECT_EQ(c<QPushButton>("DelModulBtn")->toolTip(), "ausgewähltes Modul löschen");
  EXPECT_EQ(c<QListView>("ModulAuswLB")->toolTip(), "Liste aller verfügbaren Module");
  // The order ignores case and places Ä with A. Plain byte order would put "alpha" after "Zeta"
  // and "Ärger" at the end.
  EXPECT_EQ(rows(box()), (QStringList{"alpha", "Ärger", "Beta", "Zeta"}));
  EXPECT_EQ(rows(c<QListView>("ModulAuswLB")),
            (QStringList{"HM-LC-Sw1-FM - Funkschalter", "HM-RC-4 - Fernbedienung", "FS20-ST - Steckdose"}));
  QComboBox* filter = c<QComboBox>("InterfModulCB");
  EXPECT_TRUE(filter->isVisible());
  // Nothing is chosen at first although three entries exist, the one for all devices and the two
  // gateways. The module list is then unfiltered.
  EXPECT_EQ(filter->currentIndex(), -1);
  EXPECT_EQ(filter->count(), 3);
  EXPECT_EQ(filter->itemText(0), "Alle Geräte");
  // Choosing a system narrows the types to its own: just the entry from MOD2000.KVR remains.
  ASSERT_TRUE(platform::qt::harness::choose(c<QComboBox>("SystemSelCB"), "FHZ2000"));
  EXPECT_EQ(rows(c<QListView>("ModulAuswLB")), QStringList{"FS20-ST - Steckdose"});
}

TEST_F(ModulAusw, AtItsMinimumSizeTheTypeListShowsItsEntriesWhole) {
  form->resize(form->minimumSize());
  platform::qt::harness::processEvents();
  // The heights compared below start from this size, so the test stops if the minimum is a
  // different one.
  ASSERT_EQ(form->size(), QSize(800, 480));
  expectSound(form.get());
  // The picture keeps its own size below the list; a taller window gives
  // the list all the height it adds.
  QListView* types = c<QListView>("ModulAuswLB");
  QLabel* picture = c<QLabel>("SelModImg");
  EXPECT_GE(picture->width(), 160);
  EXPECT_EQ(picture->height(), 120);
  EXPECT_LE(types->geometry().bottom(), picture->geometry().top());
  EXPECT_LE(picture->geometry().bottom(), c<QWidget>("Schnittstelle")->geometry().top());
  const int listHeight = types->height();
  // The window grows by 200, and the list must grow by exactly as much while the picture keeps its
  // 120.
  form->resize(800, 480 + 200);
  platform::qt::harness::processEvents();
  EXPECT_EQ(types->height(), listHeight + 200);
  EXPECT_EQ(picture->height(), 120);
}

TEST_F(ModulAusw, AModuleRenamedElsewhereShowsAtOnce) {
  model::TPSModul* beta = p.ModulList.find("Beta");
  // The list finds entries by their text, so the position is looked up before the text changes. It
  // is used again for the second rename.
  const int i = p.ModulList.indexOf("Beta");
  beta->Name = "Gamma";
  p.ModulList.setText(static_cast<std::size_t>(i), "Gamma");
  // The name is held both by the module and by the list, so both are changed before the change is
  // reported.
  p.reportChanged(*beta);
  EXPECT_EQ(rows(box()), (QStringList{"alpha", "Ärger", "Gamma", "Zeta"}));
  // While hidden the list is left alone.
  form->hide();
  beta->Name = "Delta";
  p.ModulList.setText(static_cast<std::size_t>(i), "Delta");
  p.reportChanged(*beta);
  EXPECT_EQ(rows(box()), (QStringList{"alpha", "Ärger", "Gamma", "Zeta"}));
}

TEST_F(ModulAusw, FilterHidesWithoutGateways) {
  // Whether the filter shows is settled when the window is shown, so the gateways are removed
  // while it is hidden.
  form->hide();
  p.HdwIfList.clear();
  form->show();
  EXPECT_FALSE(c<QComboBox>("InterfModulCB")->isVisible());
  EXPECT_FALSE(c<QLabel>("InterfLb")->isVisible());
}

TEST_F(ModulAusw, GatewayFilterThenDeleteShowsAllAgain) {
  ASSERT_TRUE(platform::qt::harness::choose(c<QComboBox>("InterfModulCB"), "GW1"));
  EXPECT_EQ(rows(box()), (QStringList{"Beta", "Zeta"}));
  ASSERT_TRUE(clickRow(box(), "Beta"));
  port.answer(true);
  platform::qt::harness::mouseClick(c<QPushButton>("DelModulBtn"));
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::YesNo),
            std::vector<std::string>{kAskDeleteModule});
  // The modules of GW2 are back although GW1 had been chosen: deleting drops the filter.
  EXPECT_EQ(rows(box()), (QStringList{"alpha", "Ärger", "Zeta"}));
  EXPECT_EQ(p.ModulList.indexOf("Beta"), -1);
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(ModulAusw, DeletingTheFirstSelectsTheNewFirstTheOnlyClearsThePicture) {
  int refreshed = 0;
  form->setObjectListRefresh([&] { ++refreshed; });
  ASSERT_TRUE(clickRow(box(), "alpha"));
  port.answer(true);
  // The Delete key goes to the list, which therefore needs the focus.
  box()->setFocus();
  QTest::keyClick(box(), Qt::Key_Delete);
  // With the first row gone, the selection moves to the row that took its place, and the address
  // shown follows it.
  EXPECT_EQ(selected(box()), "Ärger");
  EXPECT_EQ(c<QLabel>("pnHardwareAddr")->text(), platform::qt::fromCp1252("ADR-\xC4rger"));
  EXPECT_EQ(refreshed, 1);
  // Said no: nothing goes.
  platform::qt::harness::mouseClick(c<QPushButton>("DelModulBtn"));
  EXPECT_EQ(rows(box()).size(), 3);
  // No row is clicked in between. Each deletion has to leave another module selected for the next
  // one, and each asks a question of its own.
  for (int i = 0; i < 3; ++i) {
    port.answer(true);
    platform::qt::harness::mouseClick(c<QPushButton>("DelModulBtn"));
  }
  EXPECT_TRUE(rows(box()).isEmpty());
  EXPECT_TRUE(c<QLabel>("UseModImg")->pixmap().isNull());
  // The list is empty now, so the button reports that nothing is selected and asks no question.
  platform::qt::harness::mouseClick(c<QPushButton>("DelModulBtn"));
  EXPECT_EQ(port.errors(), std::vector<std::string>{kNoEntrySelected});
}

TEST_F(ModulAusw, AUsedModuleStaysUnlessConfirmed) {
  // Usage is counted by object name, and the object of Beta is called "Beta_O0". Two uses are
  // enough to bring up the references instead of deleting at once.
  refs.counts = {{"Beta_O0", 2}};
  ASSERT_TRUE(clickRow(box(), "Beta"));
  platform::qt::harness::mouseClick(c<QPushButton>("DelModulBtn"));
  EXPECT_EQ(rows(box()).size(), 4);
  EXPECT_EQ(refs.shown.size(), 1u);
  // Delete all: the used one stays.
  port.answer(true);
  platform::qt::harness::mouseClick(c<QPushButton>("DelAllModulBtn"));
  EXPECT_EQ(rows(box()), QStringList{"Beta"});
}

TEST_F(ModulAusw, ResetMarksAndTheirColour) {
  ASSERT_TRUE(clickRow(box(), "Zeta"));
  model::TPSModul* zeta = p.ModulList.find("Zeta");
  auto memoColour = [&] { return c<QPlainTextEdit>("ShowModulTypMB")->palette().color(QPalette::Base); };
  // Taken before the first mark, so that the end of the toggle can be compared with the real
  // starting colour of the palette.
  QColor normal = memoColour();
  ASSERT_TRUE(clickRow(box(), "Zeta", Qt::RightButton));
  EXPECT_TRUE(zeta->Reseted);
  EXPECT_EQ(memoColour(), QColor(255, 255, 0));
  ASSERT_TRUE(clickRow(box(), "Zeta", Qt::RightButton));
  EXPECT_FALSE(zeta->Reseted);
  EXPECT_EQ(memoColour(), normal);

  // The reset button marks just the modules the filter shows: alpha is on GW2, while Zeta on GW1
  // stays unmarked.
  ASSERT_TRUE(platform::qt::harness::choose(c<QComboBox>("InterfModulCB"), "GW2"));
  platform::qt::harness::mouseClick(c<QPushButton>("ResetModulesBt"));
  EXPECT_TRUE(p.ModulList.find("alpha")->Reseted);
  EXPECT_FALSE(zeta->Reseted);
}

TEST_F(ModulAusw, NoNamesMarkAndAltV) {
  QCheckBox* noNames = c<QCheckBox>("CBNoNames");
  // A right click puts a star before the text and the next one removes it. The check mark is a
  // separate state and must not change.
  QTest::mouseClick(noNames, Qt::RightButton);
  EXPECT_EQ(noNames->text(), "*Namen nicht importieren");
  QTest::mouseClick(noNames, Qt::RightButton);
  EXPECT_EQ(noNames->text(), "Namen nicht importieren");
  EXPECT_FALSE(noNames->isChecked());
  // Alt+V closes the window from the keyboard.
  QTest::keyClick(form.get(), Qt::Key_V, Qt::AltModifier);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(ModulAusw, PicturesOfTypeAndModule) {
  p.ModulList.find("Zeta")->ResName = "MOD_Schaltaktor";
  p.ModulList.find("Beta")->ResName = "MOD_NoSuchPicture";
  ASSERT_TRUE(clickRow(box(), "Zeta"));
  QLabel* image = c<QLabel>("UseModImg");
  QPixmap shown = image->pixmap();
  ASSERT_FALSE(shown.isNull());
  // Never enlarged beyond the picture, never beyond the panel.
  EXPECT_LE(shown.width(), 160);
  EXPECT_LE(shown.height(), image->contentsRect().height());
  // A pixel near the corner belongs to the blue background, which has been made transparent.
  EXPECT_EQ(qAlpha(shown.toImage().pixel(1, 1)), 0);
  ASSERT_TRUE(clickRow(box(), "Beta"));
  // A name without a picture must clear the label, or the picture of Zeta would stay beside Beta.
  EXPECT_TRUE(image->pixmap().isNull());
  // Types on the left have theirs too.
  ASSERT_TRUE(clickRow(c<QListView>("ModulAuswLB"), "HM-LC-Sw1-FM - Funkschalter"));
  // The tip of the whole list changes to the description of the chosen type.
  EXPECT_EQ(c<QListView>("ModulAuswLB")->toolTip(), "Funkschalter");
  EXPECT_FALSE(c<QLabel>("SelModImg")->pixmap().isNull());
}

// The arrow keys move the pictures, the memo and the address along, as
// clicks do.
TEST_F(ModulAusw, PicturesFollowTheArrowKeys) {
  p.ModulList.find("Beta")->ResName = "MOD_Schaltaktor";
  // This module has no picture and stands right above Beta, so one step down must bring a picture
  // and one step up must remove it.
  ASSERT_TRUE(clickRow(box(), "Ärger"));
  QLabel* image = c<QLabel>("UseModImg");
  EXPECT_TRUE(image->pixmap().isNull());
  QTest::keyClick(box(), Qt::Key_Down);
  EXPECT_EQ(selected(box()), "Beta");
  EXPECT_FALSE(image->pixmap().isNull());
  EXPECT_EQ(c<QLabel>("pnHardwareAddr")->text(), "ADR-Beta");
  QTest::keyClick(box(), Qt::Key_Up);
  EXPECT_TRUE(image->pixmap().isNull());
  EXPECT_EQ(c<QLabel>("pnHardwareAddr")->text(), platform::qt::fromCp1252("ADR-\xC4rger"));

  QListView* types = c<QListView>("ModulAuswLB");
  QLabel* typeImage = c<QLabel>("SelModImg");
  ASSERT_TRUE(clickRow(types, "HM-RC-4 - Fernbedienung"));
  EXPECT_TRUE(typeImage->pixmap().isNull());
  // Goes to the row above, or below if this is the first, so the key press always has somewhere to
  // go whatever the order of the types.
  const int row = types->currentIndex().row();
  const QString other = types->model()->index(row == 0 ? 1 : row - 1, 0).data().toString();
  QTest::keyClick(types, row == 0 ? Qt::Key_Down : Qt::Key_Up);
  EXPECT_EQ(selected(types), other);
  // Takes all that follows the first " - ", which is the description: "Funkschalter" from
  // "HM-LC-Sw1-FM - Funkschalter".
  EXPECT_EQ(types->toolTip(), other.section(" - ", 1));
  EXPECT_EQ(typeImage->pixmap().isNull(), !other.startsWith("HM-LC-Sw1-FM"));
}

TEST_F(ModulAusw, MemoOfAModuleOutsideTheCatalogue) {
  model::TPSModul* m = p.ModulList.find("Beta");
  // This type is not in the catalogue, so the memo falls back on the module's own type and
  // description. Zeta below has a known type and gets the catalogue's text.
  m->ModTyp = "XY-Unbekannt";
  m->Bez = "eigene Beschreibung";
  ASSERT_TRUE(clickRow(box(), "Beta"));
  EXPECT_EQ(c<QPlainTextEdit>("ShowModulTypMB")->toPlainText(), "XY-Unbekannt\neigene Beschreibung");
  ASSERT_TRUE(clickRow(box(), "Zeta"));
  EXPECT_EQ(c<QPlainTextEdit>("ShowModulTypMB")->toPlainText(), "HM-LC-Sw1-FM\nFunkschalter");
}

// Keeps the module's name as a copy taken when the dialog opens, so a rename made in the dialog
// does not alter the record.
struct OpenedDialog {
  ModuleDialog kind;
  std::string module;
  int code;
};

TEST_F(ModulAusw, OpensTheDialogOfTheKindAndShowsARename) {
  std::vector<OpenedDialog> opened;
  auto spy = [&](ModuleDialog kind) {
    // The kind is captured by value because the parameter of spy is gone by the time a dialog
    // opens. The record list outlives the calls and is captured by reference.
    dialogs.add(kind, [&opened, kind](QWidget*, model::TPSModul& m, const DialogChoice& how) {
      opened.push_back({kind, m.Name, how.code});
      if (m.Name == "Beta") {
        // Plays a user who renames the module in the dialog. Only the objects themselves are
        // changed, so the window has to bring the module, device and object lists up to date
        // afterwards.
        m.Name = "Gamma";
        m.DeviceList[0]->DevNam = "Gamma_D0";
        m.DeviceList[0]->ObjP->ObjNam = "Gamma_O0";
      }
    });
  };
  spy(ModuleDialog::BinAktor);
  spy(ModuleDialog::AnalogSensor);
  std::vector<std::string> trace;
  form->setDebugTrace([&](const std::string& line) { trace.push_back(line); });

  // In the catalogue: its code decides.
  ASSERT_TRUE(clickRow(box(), "Beta", Qt::LeftButton, true));
  // A click and a double click were sent, yet just one dialog may open.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].kind, ModuleDialog::BinAktor);
  EXPECT_EQ(trace, std::vector<std::string>{"EditPgm:6001"});
  EXPECT_EQ(rows(box()), (QStringList{"alpha", "Ärger", "Gamma", "Zeta"}));
  EXPECT_EQ(selected(box()), "Gamma");
  EXPECT_GE(p.ModulList.indexOf("Gamma"), 0);
  EXPECT_GE(p.DevList.indexOf("Gamma_D0"), 0);
  EXPECT_GE(p.ObjList.indexOf("Gamma_O0"), 0);

  // Outside the catalogue: the stored "6652" opens the analog sensors' dialog.
  model::TPSModul* zeta = p.ModulList.find("Zeta");
  // With an unknown type the catalogue has no code to offer, so the one stored in the module
  // decides.
  zeta->ModTyp = "XY-Unbekannt";
  zeta->EditPgm = "6652";
  ASSERT_TRUE(clickRow(box(), "Zeta"));
  platform::qt::harness::mouseClick(c<QPushButton>("EditModulBtn"));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].kind, ModuleDialog::AnalogSensor);
  EXPECT_EQ(opened[1].module, "Zeta");

  // A kind whose dialog is not registered: the button is off and nothing opens.
  ASSERT_TRUE(clickRow(box(), "alpha"));
  model::TPSModul* alpha = p.ModulList.find("alpha");
  alpha->ModTyp = "HM-RC-4";
  // The type was changed behind the window's back, so the row is clicked again to make it look at
  // the module anew.
  ASSERT_TRUE(clickRow(box(), "alpha"));
  EXPECT_FALSE(c<QPushButton>("EditModulBtn")->isEnabled());
  ASSERT_TRUE(clickRow(box(), "alpha", Qt::LeftButton, true));
  EXPECT_EQ(opened.size(), 2u);
  // A kind without a dialog is passed over silently, and none of the steps before may have raised
  // a message either.
  EXPECT_TRUE(port.shown().empty());
}

}  // namespace
}  // namespace hardware

namespace hardware {
namespace {

// Pure blue counts as background and becomes transparent, with a little tolerance: 254 still does,
// 240 does not.
TEST(ModulePicture, PureBlueTransparentScaledDownNeverUp) {
  // A QPixmap cannot be made before the application object exists.
  platform::qt::harness::ensureApplication();
  QImage big(400, 200, QImage::Format_RGB32);
  big.fill(QColor(0, 0, 255));
  big.setPixel(0, 0, qRgb(0, 0, 254));
  big.setPixel(1, 0, qRgb(0, 0, 240));
  // The width decides the scale: 400 to 100 is a quarter, so the height of 200 becomes 50 and the
  // proportions are kept.
  QImage fitted = fitModulePicture(big, QSize(100, 100)).toImage();
  EXPECT_EQ(fitted.size(), QSize(100, 50));
  EXPECT_EQ(qAlpha(fitted.pixel(50, 25)), 0);
  // Fitted to its own size, the picture is not scaled, so single pixels can be checked without
  // blending from their neighbours.
  EXPECT_EQ(qAlpha(fitModulePicture(big, big.size()).toImage().pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(fitModulePicture(big, big.size()).toImage().pixel(1, 0)), 255);
  QImage small(20, 10, QImage::Format_RGB32);
  small.fill(QColor(0, 0, 240));
  // The 20 by 10 picture has room to grow to 100 by 50 but must keep its size.
  QImage kept = fitModulePicture(small, QSize(100, 100)).toImage();
  EXPECT_EQ(kept.size(), QSize(20, 10));
  EXPECT_EQ(qAlpha(kept.pixel(5, 5)), 255);
  // An empty image and an unknown name both give a null pixmap, which callers can hand to a label
  // to clear it.
  EXPECT_TRUE(fitModulePicture(QImage(), QSize(10, 10)).isNull());
  EXPECT_TRUE(loadModulePicture(QStringLiteral("NoSuchPicture")).isNull());
}

}  // namespace
}  // namespace hardware
