// The settings window's general, folders, security and PC-mode pages
// offscreen: what they show, what their controls store at once, what the
// page exits and OK store, and the windows they open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "configurator/model/MachineSettings.h"
#include "configurator/shell/EinstellF.h"
#include "configurator/shell/PubHolisF.h"
#include "configurator/shell/core/AccessRights.h"
#include "configurator/shell/core/FoldersPage.h"
#include "configurator/shell/tests/ModalDialog.h"
#include "platform/SettingsStore.h"
#include "platform/qt/testing/WindowFixture.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using namespace platform::qt::harness;

// Reads the bytes unchanged, line ends included. A missing file gives an empty string, so a test
// on its lines fails without an exception.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An ofstream makes no folders, so they are created first. The temporary stream closes at the end
// of its statement, and the text is on disk before a window reads it.
void writeText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Plays the user in the file dialogs: each call takes the next queued answer, and an empty queue
// means a cancel.
class Chooser : public FileChooser {
 public:
  std::deque<std::string> folders;
  std::deque<FontChoice> fonts;
  std::vector<std::string> startFolders;
  bool chooseFolder(const std::string&, std::string& chosen) override {
    // chosen comes in as the folder to start from and goes out as the answer, so it is recorded
    // before it is overwritten. A cancel leaves it as it was.
    startFolders.push_back(chosen);
    if (folders.empty()) return false;
    chosen = folders.front();
    folders.pop_front();
    return true;
  }
  bool chooseColour(std::uint32_t&) override { return false; }
  bool chooseFont(FontChoice& font) override {
    if (fonts.empty()) return false;
    font = fonts.front();
    fonts.pop_front();
    return true;
  }
  bool openFile(const std::string&, const std::string&, const std::string&, const std::string&,
                std::string&) override {
    return false;
  }
  bool saveFile(const std::string&, const std::string&, const std::string&, const std::string&,
                std::string&) override {
    return false;
  }
};

// The logic editor's dialogs: counted; the sun-time dialog moves the place.
class Logic : public LogicEditorWindows {
 public:
  // Must be set before the sun-time dialog is opened, since sunTimes() writes through it.
  model::Project* p = nullptr;
  int mails = 0, presences = 0;
  void editObject(model::TPSObj&, const TDefStart&, int, int) override {}
  void presenceSimulation() override { ++presences; }
  bool offersMailSettings() const override { return true; }
  void mailSettings() override { ++mails; }
  bool offersSunTimes() const override { return true; }
  // Changes the longitude alone and returns true, as the real dialog does after its OK.
  bool sunTimes() override {
    p->Astro.GeoLang = 8.25;
    return true;
  }
};

class EinstellPagesTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    p.setPrompt(&port);
    parts.port = &port;
    parts.files = &chooser;
    // Both folders end in a slash, because the tests append file names directly. They lie below
    // the test's own home folder.
    p.ProgramFolder = home_ + "/pgm/";
    fs::create_directories(p.ProgramFolder);
    p.DataFolder = home_ + "/spg/";
    fs::create_directories(p.DataFolder);
  }
  TEinstellF& open() {
    w = std::make_unique<TEinstellF>(p, parts);
    window = w.get();
    w->show();
    w->FormActivate();
    processEvents();
    return *w;
  }
  // Changing the page runs the exit of the old page and the entry of the new one. Going to the
  // page already shown changes nothing, as Qt then sends no signal.
  void goTo(QWidget* page) {
    w->PageControl1->setCurrentWidget(page);
    processEvents();
  }
  std::string geoFile() const { return dataHome() + "/Velmorandi/GEOPOS.DAT"; }
  std::string initAll() const { return fileText(platform::settingsRoot() + "k-varenta/INITALL.ini"); }
  // Finds whole lines only: the added line breaks keep "HIST=1" from matching inside "SQLHIST=1",
  // and "DIRBMP=" matches only when nothing follows it. Lines ending in a carriage return are not
  // found.
  bool holds(const std::string& text, const std::string& line) const {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
  }

  model::Project p;
  Chooser chooser;
  SettingsParts parts;
  std::unique_ptr<TEinstellF> w;
};

TEST_F(EinstellPagesTest, AutoStartNeedsTheAutoLoadAndOKStoresTheGeneralSettings) {
  // Autostart without AutoLoad is a contradiction; opening the window settles it by switching
  // Autostart off.
  p.Einst.AutoLoad = false;
  p.Einst.Autostart = true;
  p.Einst.AutoSaveMinutes = 15;
  p.Einst.SaveFilesCount = 1;
  // Level 2 shows as a checked box and is written as HIST=1 at the end. The database flag starts
  // as true and is written as SQLHIST=0.
  p.ProjectData.HistoryLevel = 2;
  p.ProjectData.UseSQLiteHist = true;
  p.Einst.CentTypeName = "k-varenta";
  TEinstellF& f = open();
  EXPECT_FALSE(f.PCModeAutostartCB->isChecked());
  EXPECT_FALSE(f.PCModeAutostartCB->isEnabled());
  EXPECT_FALSE(p.Einst.Autostart);
  EXPECT_TRUE(f.HistoryCB->isChecked());
  EXPECT_EQ(p.ProjectData.HistoryLevel, 2);  // until the page is left
  EXPECT_TRUE(f.pnHistory->isHidden());
  EXPECT_TRUE(f.seRequestLimit->isHidden());

  goTo(f.GeneralPg);
  expectSound(&f);
  // One click switches automatic loading on and frees the autostart box, the next locks it again.
  // Both therefore end up stored as 0.
  f.AutoLoadCB->click();
  EXPECT_TRUE(f.PCModeAutostartCB->isEnabled());
  f.AutoLoadCB->click();
  EXPECT_FALSE(f.PCModeAutostartCB->isEnabled());
  f.SaveReloadExeValsCB->click();
  EXPECT_FALSE(f.seRequestLimit->isHidden());
  EXPECT_TRUE(p.Einst.SaveExeFile);  // stored by the click
  f.SaveFilesCountSE->setValue(7);
  f.AutoSaveMinutesSE->setValue(30);
  f.AutoSaveCB->click();
  EXPECT_FALSE(p.Einst.AutoSave);  // stored only by the exit
  // Closing leaves the current page, which stores its fields, and then the settings are in the
  // files.
  f.btClose->click();
  processEvents();
  const std::string ini = initAll();
  // The keys are spread over two settings files; each line may be in either of them.
  for (const char* line : {"AUTOSTART=0", "AUTOLOAD=0", "AUTOSAVE=1", "AUTOSAVECOUNT=7", "AUTOSAVEMIN=30",
                           "HIST=1", "SQLHIST=0", "SAVEEXEVALS=1"})
    EXPECT_TRUE(holds(ini, line) || holds(fileText(platform::settingsRoot() + "central/SETTINGS.ini"), line))
        << line << "\n"
        << ini;
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(EinstellPagesTest, TheHistoryPanelShowsForTheKVarentaCentralAndOnlyThenTakesTheDatabase) {
  p.Einst.CentTypeName = "k-varenta";
  TEinstellF& f = open();
  goTo(f.GeneralPg);
  // This click stores the level at once and brings up the panel that holds the database box.
  f.HistoryCB->click();
  EXPECT_EQ(p.ProjectData.HistoryLevel, 1);
  EXPECT_FALSE(f.pnHistory->isHidden());
  f.cbSQLiteHistory->click();
  // Switching the database on leaves the local address in the field, and closing writes it as
  // SQLADDR.
  EXPECT_EQ(f.edIPSQLiteServer->text(), QStringLiteral("127.0.0.1"));
  f.btClose->click();
  EXPECT_TRUE(p.ProjectData.UseSQLiteHist);
  EXPECT_TRUE(holds(initAll(), "SQLHIST=1"));
  EXPECT_TRUE(holds(initAll(), "SQLADDR=127.0.0.1"));

  // Another central: the panel stays hidden and the database is off.
  p.Einst.CentTypeName = "PC";
  // Closing only hid the window. Showing it again starts on the objects page, so goTo really
  // enters the general page.
  w->show();
  processEvents();
  goTo(f.GeneralPg);
  // Off and on again: the box ends up checked, and the click handler itself has to keep the panel
  // hidden for this central.
  f.HistoryCB->click();
  f.HistoryCB->click();
  EXPECT_TRUE(f.HistoryCB->isChecked());
  EXPECT_TRUE(f.pnHistory->isHidden());
  f.btClose->click();
  // The flag was true from the first half, so this shows that it is actively reset.
  EXPECT_FALSE(p.ProjectData.UseSQLiteHist);
  EXPECT_TRUE(holds(initAll(), "SQLHIST=0"));
}

TEST_F(EinstellPagesTest, AChosenPlaceReachesTheLabelsAndTheAstroSettings) {
  // Each line holds place, longitude and latitude, with a decimal point.
  writeText(geoFile(), "10115 Berlin;13.40;52.52\r\n20095 Hamburg;10.00;53.55\r\n");
  // The postcode alone is enough to find "20095 Hamburg", the entry at index 1. After a choice the
  // whole entry is stored.
  p.Astro.PLZ = "20095";
  TEinstellF& f = open();
  goTo(f.GeneralPg);
  EXPECT_FALSE(f.PLZBox->isHidden());
  EXPECT_TRUE(f.CountryCB->isHidden());
  ASSERT_EQ(f.PLZBox->count(), 2);
  EXPECT_EQ(f.PLZBox->itemText(0), QStringLiteral("10115 Berlin"));
  EXPECT_EQ(f.PLZBox->currentIndex(), 1);
  // Qt sends activated for a choice by the user, not for setCurrentIndex, so the test sends it.
  // The box still stands on index 1, so the handler has to go by the index it is given.
  emit f.PLZBox->activated(0);
  // The labels use a decimal comma and drop the closing zero: 13.40 becomes 13,4. The settings
  // file below keeps the point.
  EXPECT_TRUE(f.GeoLLb->text().endsWith(QStringLiteral(" 13,4"))) << f.GeoLLb->text().toStdString();
  EXPECT_TRUE(f.GeoBLb->text().endsWith(QStringLiteral(" 52,52"))) << f.GeoBLb->text().toStdString();
  f.btClose->click();
  const std::string astro = fileText(platform::settingsRoot() + "k-varenta/ASTRO.ini");
  EXPECT_TRUE(holds(astro, "GEOLANG=13.4")) << astro;
  EXPECT_TRUE(holds(astro, "GEOBREIT=52.52")) << astro;
  // A fresh project reads the files back, which proves that what was written can also be read.
  model::Project next;
  model::ReadSettingsFromRegistry(next);
  EXPECT_DOUBLE_EQ(next.Astro.GeoLang, 13.4);
  EXPECT_DOUBLE_EQ(next.Astro.GeoBreit, 52.52);
  EXPECT_EQ(next.Astro.PLZ, "10115 Berlin");
  EXPECT_TRUE(port.errors().empty());

  // A one-line file: neither box.
  writeText(geoFile(), "10115 Berlin;13.40;52.52\r\n");
  // Showing the window reads the location file anew, so the change takes effect without making a
  // new window.
  w->show();
  processEvents();
  EXPECT_TRUE(f.PLZBox->isHidden());
  EXPECT_TRUE(f.CountryCB->isHidden());
}

TEST_F(EinstellPagesTest, TheLogicEditorsDialogsAndTheAccessMask) {
  writeText(geoFile(), "10115 Berlin;13.40;52.52\r\n20095 Hamburg;10.00;53.55\r\n");
  Logic logic;
  logic.p = &p;
  parts.logic = &logic;
  // Both locks are set before opening, and the font and presence buttons come up disabled.
  std::int32_t mask = kLockMakros | kLockTimeTables;
  parts.accessMask = &mask;
  TEinstellF& f = open();
  goTo(f.GeneralPg);
  expectSound(&f);
  EXPECT_FALSE(f.FontBtn->isEnabled());
  EXPECT_FALSE(f.AnwSimBtn->isEnabled());
  f.EMailCfgBt->click();
  EXPECT_EQ(logic.mails, 1);
  // Coordinates changed in the sun-time dialog: the place is the user's own.
  f.AstroBtn->click();
  // A changed longitude no longer fits the listed place. The box gets a third entry for the user's
  // own coordinates, after the two from the file.
  EXPECT_EQ(p.Astro.PLZ, kGeoUserDefined);
  EXPECT_EQ(f.PLZBox->count(), 3);
  EXPECT_EQ(f.PLZBox->currentText(), QStringLiteral("Benutzerdefiniert"));
  EXPECT_TRUE(f.GeoLLb->text().endsWith(QStringLiteral(" 8,25")));
  mask = 0;
  // The button is enabled by hand, because the mask was cleared after the window had set its
  // buttons.
  f.AnwSimBtn->setEnabled(true);
  f.AnwSimBtn->click();
  EXPECT_EQ(logic.presences, 1);
}

TEST_F(EinstellPagesTest, WithoutALocationFileACountryIsCopiedOnce) {
  // The file is in Latin-1, where FC is the u umlaut; the box must show it converted. The hex
  // escape ends at the r, which is no hex digit.
  writeText(p.ProgramFolder + "GEOPOSCH.DAT", "8001 Z\xFCrich;8.54;47.37\r\n3011 Bern;7.45;46.95\r\n");
  TEinstellF& f = open();
  goTo(f.GeneralPg);
  EXPECT_TRUE(f.PLZBox->isHidden());
  EXPECT_FALSE(f.CountryCB->isHidden());
  ASSERT_EQ(f.CountryCB->count(), 4);
  EXPECT_EQ(f.CountryCB->itemText(1), QString::fromUtf8("\u00d6sterreich"));
  // The empty entry adds no country letters, so GEOPOS.DAT is looked for in the program folder. It
  // is not there: the error names it and no location file is made.
  emit f.CountryCB->activated(3);  // the empty entry
  EXPECT_EQ(port.errors(),
            std::vector<std::string>{"Datei " + p.ProgramFolder + "GEOPOS.DAT nicht gefunden"});
  EXPECT_FALSE(fs::exists(geoFile()));
  port.clear();
  // Index 2 stands for GEOPOSCH.DAT. It is copied byte for byte, and the place box replaces the
  // country box without reopening the window.
  emit f.CountryCB->activated(2);
  EXPECT_TRUE(port.errors().empty());
  EXPECT_EQ(fileText(geoFile()), fileText(p.ProgramFolder + "GEOPOSCH.DAT"));
  EXPECT_FALSE(f.PLZBox->isHidden());
  EXPECT_TRUE(f.CountryCB->isHidden());
  EXPECT_EQ(f.PLZBox->itemText(0), QString::fromUtf8("8001 Z\u00fcrich"));
}

TEST_F(EinstellPagesTest, GroupsFontAndHolidays) {
  p.GroupList = {"Licht"};
  TEinstellF& f = open();
  goTo(f.GeneralPg);
  ASSERT_EQ(f.GroupLB->count(), 1);
  port.type("Heizung");
  f.NewGroupBt->click();
  // The new group is sorted in ahead of Licht and stored at once, before the page is left.
  EXPECT_EQ(p.GroupList, (std::vector<std::string>{"Heizung", "Licht"}));
  // Row 1 is Licht after the sorting, so Heizung remains.
  f.GroupLB->setCurrentRow(1);
  QTest::keyClick(f.GroupLB, Qt::Key_Delete);
  EXPECT_EQ(p.GroupList, (std::vector<std::string>{"Heizung"}));
  // With no row selected the button reports an error and leaves the list alone.
  f.GroupLB->setCurrentRow(-1);
  f.DelGroupBt->click();
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Kein Eintrag ausgew\xE4hlt"});

  chooser.fonts.push_back({"DejaVu Sans Mono", 12, 0, 0xFF});
  f.FontBtn->click();
  EXPECT_EQ(f.EditorFontLb->text(), QStringLiteral("DejaVu Sans Mono (12)"));
  EXPECT_EQ(p.Einst.AktFont, "DejaVu Sans Mono");
  EXPECT_EQ(p.Einst.AktFontColor, 0xFF);

  // The holidays window: made once, its OK stores both texts.
  p.ProjectChanged = false;
  // The handler is set before the click, because the click does not return until the modal dialog
  // has closed.
  testing::onDialog([](QDialog* d) {
    auto* h = qobject_cast<TfmPubHolis*>(d);
    ASSERT_NE(h, nullptr);
    h->boxes[0]->setChecked(true);
    h->btOK->click();
  });
  f.btPubHolis->click();
  // The first box stands for "NJ", and each stored code ends in a semicolon.
  EXPECT_EQ(p.Einst.Feiertage, "NJ;");
  EXPECT_TRUE(p.ProjectChanged);
  TfmPubHolis* first = f.pubHolis();
  // Cancel on the second pass must leave the stored holidays as they were.
  testing::onDialog([](QDialog* d) { qobject_cast<TfmPubHolis*>(d)->btCancel->click(); });
  f.btPubHolis->click();
  EXPECT_EQ(f.pubHolis(), first);
  EXPECT_EQ(p.Einst.Feiertage, "NJ;");
}

TEST_F(EinstellPagesTest, FoldersKeepTheirCaseAndAnEmptiedOneIsNotSet) {
  p.Einst.SysLibBMP = "/Bilder/";
  TEinstellF& f = open();
  goTo(f.DirectoriesPg);
  expectSound(&f);
  EXPECT_EQ(f.SysLibBMPEdt->text(), QStringLiteral("/Bilder/"));
  EXPECT_TRUE(f.PaintPathEdt->isHidden());
  chooser.folders.push_back(home_ + "/Meine Projekte");
  f.SearchDatBtn->click();
  // The field shows the folder as chosen, with its capitals and its space. Storing adds the
  // closing slash, as the check after the page change shows.
  EXPECT_EQ(f.SysLibDATEdt->text().toStdString(), home_ + "/Meine Projekte");
  f.SysLibBMPEdt->clear();
  goTo(f.ObjectsPg);
  EXPECT_EQ(p.Einst.SysLibBMP, "");
  // An empty field is stored as empty, while the folder in use falls back to BMP below the program
  // folder.
  EXPECT_EQ(p.BitmapFolder, p.ProgramFolder + "BMP");
  EXPECT_EQ(p.Einst.SysLibDAT, home_ + "/Meine Projekte/");
  f.btClose->click();
  EXPECT_TRUE(holds(initAll(), "DIRBMP="));
  EXPECT_TRUE(holds(initAll(), "DIRDAT=" + home_ + "/Meine Projekte/"));
}

TEST_F(EinstellPagesTest, SecurityPageJoinsTheAppAccessAndOpensTheUsers) {
  p.Einst.SMSCode = "SMS-1";
  TEinstellF& f = open();
  goTo(f.SecdataPg);
  expectSound(&f);
  EXPECT_EQ(f.edSMSCode->text(), QStringLiteral("SMS-1"));
  EXPECT_EQ(f.AppPasswEd->echoMode(), QLineEdit::Password);
  // A double click on the label shows the password, a second one hides it again.
  QTest::mouseDClick(f.PasswLb, Qt::LeftButton);
  EXPECT_EQ(f.AppPasswEd->echoMode(), QLineEdit::Normal);
  QTest::mouseDClick(f.PasswLb, Qt::LeftButton);
  EXPECT_EQ(f.AppPasswEd->echoMode(), QLineEdit::Password);
  f.AppUserEd->setText("anna");
  f.AppPasswEd->setText("geheim");
  f.edVPNToken->setText("tok");
  // The list offers a single server, which is vpnServers()[0].
  ASSERT_EQ(f.coVPNServer->count(), 1);
  f.coVPNServer->setCurrentIndex(0);
  goTo(f.GeneralPg);
  // User and password are joined into one string with the character 7F between them. The hex
  // escape ends at the g, which is no hex digit.
  EXPECT_EQ(p.Einst.AppUserPassw, "anna\x7Fgeheim");
  EXPECT_EQ(p.Einst.VPNToken, "tok");
  EXPECT_EQ(p.Einst.VPNServer, vpnServers()[0]);

  // A user without password: the name alone, and an empty field next time.
  goTo(f.SecdataPg);
  // Entering the page splits the joined string again.
  EXPECT_EQ(f.AppPasswEd->text(), QStringLiteral("geheim"));
  f.AppPasswEd->clear();
  goTo(f.GeneralPg);
  EXPECT_EQ(p.Einst.AppUserPassw, "anna");
  goTo(f.SecdataPg);
  EXPECT_EQ(f.AppPasswEd->text(), QString());

  QString title;
  // The handler must close the dialog, or the click below would not return.
  testing::onDialog([&title](QDialog* d) {
    title = d->windowTitle();
    d->reject();
  });
  f.UserPanorelBt->click();
  EXPECT_EQ(title, QStringLiteral("Benutzerverwaltung Panorel"));
}

TEST_F(EinstellPagesTest, PCModeFlagsStoreAtOnceAndTheButtonDeletesTheCurrentTimeTables) {
  // The project file is only named here, not written; the time tables lie in the same folder.
  p.CurrentProjectFile = p.DataFolder + "Haus.SPG";
  for (const char* tt : {"ObjTT.TCF", "PSiTT.TCF", "MacTT.TCF"}) writeText(p.DataFolder + tt, "x");
  TEinstellF& f = open();
  goTo(f.PCModeSettingsPg);
  expectSound(&f);
  // Compared with the box itself, so the check holds whatever state the box started in.
  f.DelMacTTCB->click();
  EXPECT_EQ(p.Einst.DelMacTTPC, f.DelMacTTCB->isChecked());
  f.DelPCModeTimeTabsBt->click();
  for (const char* tt : {"ObjTT.TCF", "PSiTT.TCF", "MacTT.TCF"})
    EXPECT_FALSE(fs::exists(p.DataFolder + tt)) << tt;
  f.DelPCModeTimeTabsBt->click();  // none left: nothing to see
  EXPECT_TRUE(port.shown().empty());
  writeText(p.DataFolder + "ObjTT.TCF", "x");
  // The function takes a bare file name and finds the folder itself.
  f.DeletePCModeTT("ObjTT.TCF");
  EXPECT_FALSE(fs::exists(p.DataFolder + "ObjTT.TCF"));
}

}  // namespace
}  // namespace shell
