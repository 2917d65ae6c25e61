/*
 * Tests the windows for a new object, for copying an object, for the sun times and for the mail
 * settings. Each test fills in fields, clicks, and then checks the model behind the window, the
 * messages collected by the port and, for most windows, the saved project text or the settings
 * files. Answers to questions must be queued on the port before the click that raises them. A
 * refused input has to leave the window open and the model unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "configurator/logic/Astro1F.h"
#include "configurator/logic/CopyObjF.h"
#include "configurator/logic/EMailCfgF.h"
#include "configurator/logic/NewObjF.h"
#include "configurator/logic/RadioGroup.h"
#include "configurator/logic/core/CopyObjects.h"
#include "configurator/logic/core/SunMailSettings.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/model/MachineSettings.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/shell/controls/ClockInp.h"
#include "format/ScrambledHeader.h"
#include "platform/SettingsStore.h"

namespace logic::testing {
namespace {

using platform::qt::harness::typeInto;

class NewCopySunMail : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    project->setPrompt(&port);
  }
  // The lines of the saved project from the line start up to the next one
  // that begins with end.
  std::vector<std::string> savedBlock(const std::string& start, const std::string& end) {
    // A fixed seed, and a fixed last argument in the call below, keep the source text the same
    // from run to run.
    format::HeaderRandom random(5);
    const std::string src = model::BuildProjectSource(*project, "/data/Logik.SPG", false, random, 1781000000);
    std::vector<std::string> lines;
    bool in = false;
    std::size_t at = 0;
    while (at < src.size()) {
      // Splits at CR or LF and then skips the whole run of them, so CR LF counts as one break and
      // empty lines disappear.
      std::size_t e = src.find_first_of("\r\n", at);
      if (e == std::string::npos) e = src.size();
      const std::string line = src.substr(at, e - at);
      at = src.find_first_not_of("\r\n", e);
      if (at == std::string::npos) at = src.size();
      // The start must be the whole line, while the end is compared as a prefix.
      if (line == start) in = true;
      if (in) lines.push_back(line);
      // The size check keeps the start line from ending its own block: "@Object=*INIT" also begins
      // with the end mark "@". Without an end mark the block runs to the end of the source, and
      // without the start line the result is empty.
      if (in && lines.size() > 1 && line.rfind(end, 0) == 0) break;
    }
    return lines;
  }
  bool visible(const char* name) { return c<QWidget>(name)->isVisible(); }
  void typeTo(const char* name, const char* text) { typeInto(c<QLineEdit>(name), q(text)); }
};

TEST_F(NewCopySunMail, NewObjectFromTheWindow) {
  auto d = std::make_unique<TNewObjF>(*project, port);
  show(d);
  expectSound(d.get());
  QListWidget* types = c<QListWidget>("ObjTypBox");
  EXPECT_EQ(types->item(types->count() - 1)->text(), "Makro");
  EXPECT_EQ(label("LbHinwBez").count('\n'), 2);
  // No type, then a name in another case: the window stays open.
  typeTo("ObjNam", "Pegel");
  click("OkBtn");
  EXPECT_TRUE(d->isVisible());
  types->setCurrentItem(types->findItems("Zahl", Qt::MatchExactly).front());
  // An object Flurlicht exists already and names are compared without regard to case, so this one
  // is a duplicate.
  typeTo("ObjNam", "flurlicht");
  click("OkBtn");
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(port.errors(), (std::vector<std::string>{"Es muss ein Typ ausgew\xE4hlt werden",
                                                     model::kDuplicateObjectMessage}));
  // "init" as the name: the macro *INIT.
  typeTo("ObjNam", "init");
  typeTo("ObjDescr", "Start \"&\" Ende");
  click("OkBtn");
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(c<QLineEdit>("ObjNam")->text(), "INIT");
  EXPECT_EQ(d->AktObjName, "*INIT");
  model::TPSObj& o = Obj(*project, "*INIT");
  // The type Zahl is still selected, yet the object is a macro: the name init decides over the
  // list.
  EXPECT_EQ(o.ObjArt, 'M');
  // Each double quote becomes the character B4 and the & becomes a blank, so the quoted & turns
  // into two accents with a blank between them.
  EXPECT_EQ(o.ObjDescr, "Start \xB4 \xB4 Ende");
  EXPECT_EQ(o.ExecEvent, 4);
  const std::vector<std::string> block = savedBlock("@Object=*INIT", "@");
  EXPECT_NE(std::find(block.begin(), block.end(), "EXE=4"), block.end());
}

TEST_F(NewCopySunMail, NewObjectByDoubleClickAndPlacement) {
  auto d = std::make_unique<TNewObjF>(*project, port);
  // With a view name given, the new object gets a placement at once.
  d->Plan = "Flur";
  show(d);
  QListWidget* types = c<QListWidget>("ObjTypBox");
  QListWidgetItem* knopf = types->findItems("Knopf", Qt::MatchExactly).front();
  types->setCurrentItem(knopf);
  // A double click on a type acts like OK, including the check for an empty name.
  emit types->itemDoubleClicked(knopf);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Kein Name eingegeben"});
  typeTo("ObjNam", "Klingel");
  emit types->itemDoubleClicked(knopf);
  EXPECT_FALSE(d->isVisible());
  model::TPSObj& o = Obj(*project, "Klingel");
  EXPECT_EQ(o.ObjArt, 'B');
  ASSERT_EQ(o.Plan.size(), 1u);
  // The expected width is measured with the dialog's own font at 10 points plus 65, so the check
  // doesn't depend on which fonts are installed.
  QFont f = d->font();
  f.setPointSize(10);
  EXPECT_EQ(o.Plan[0].Width, QFontMetrics(f).horizontalAdvance("Klingel") + 65);
}

TEST_F(NewCopySunMail, CopyWindowModes) {
  for (const char* n : {"Licht_EG_1", "Licht_OG_1", "Licht_OG_2"})
    model::AddNewObject(*project, n, true, false);
  model::TPSObj& src = Obj(*project, "Licht_EG_1");
  // The statement contains the object's own name, which shows below whether a copy mode rewrites
  // names.
  src.AnwList = {"-Licht_EG_1 := an"};
  src.Top = 100;
  src.Height = 40;
  auto d = std::make_unique<TCopyObjF>(*project, port);
  int saved = 0;
  d->SaveProject = [&] { ++saved; };
  d->PCurObj = &src;
  show(d);
  expectSound(d.get());
  EXPECT_EQ(label("SourceObjectLb"), "Licht_EG_1");
  EXPECT_TRUE(visible("NewObjNameEd"));
  EXPECT_FALSE(visible("VarCharsEd"));
  EXPECT_TRUE(visible("HintSaveLb"));
  click("SaveProjBt");
  EXPECT_EQ(saved, 1);
  // A refused name keeps the window open.
  typeTo("NewObjNameEd", "licht_og_1");
  click("Button1");
  EXPECT_TRUE(d->isVisible());
  typeTo("NewObjNameEd", "Licht_EG_2");
  click("Button1");
  EXPECT_FALSE(d->isVisible());
  model::TPSObj& copy = Obj(*project, "Licht_EG_2");
  // 100 + 40 + 5: the copy is placed below the source with a gap of 5.
  EXPECT_EQ(copy.Top, 145);
  // Copying to a new object takes the statements as they are, so they still name Licht_EG_1.
  EXPECT_EQ(copy.AnwList, src.AnwList);

  // Mode 0 through the window; an empty variable part first.
  port.clear();
  show(d);
  auto* modes = c<TRadioGroup>("RadioCopyModeRG");
  platform::qt::harness::mouseClick(modes->button(0));
  platform::qt::harness::processEvents();
  EXPECT_FALSE(visible("NewObjNameEd"));
  EXPECT_TRUE(visible("VarCharsEd"));
  click("Button1");
  EXPECT_TRUE(d->isVisible());
  // EG is the part that may vary, the rest of Licht_EG_1 is fixed. Licht_OG_1 fits; Licht_OG_2 and
  // Licht_EG_2 don't, because their ending differs. Hence one object in the question.
  typeTo("VarCharsEd", "EG");
  port.answer(true);
  click("Button1");
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(port.texts(), (std::vector<std::string>{kNoVarChars,
                                                    "Die Anweisungen von 1 Objekten werden durch die des "
                                                    "Quell-Objekts ersetzt. Kopiervorgang starten?",
                                                    "Makro wurde in 1 Objekte kopiert"}));
  // In this mode the name inside the statement is rewritten for the target.
  EXPECT_EQ(Obj(*project, "Licht_OG_1").AnwList, std::vector<std::string>{"-Licht_OG_1 := an"});
  // The window keeps its mode for the next showing.
  show(d);
  EXPECT_TRUE(visible("VarCharsEd"));
  d->reject();
}

TEST_F(NewCopySunMail, SunTimesStoreCheckedCoordinates) {
  model::TAstroData& a = project->Astro;
  a.SunsetZ2 = "21:30:00";
  auto d = std::make_unique<TAstro1F>(a, port);
  show(d);
  expectSound(d.get());
  // The number is shown with a decimal comma, whatever the program's locale does with 10.5.
  EXPECT_EQ(c<QLineEdit>("GeoLangEdt")->text(), "10,5");
  EXPECT_EQ(c<shell::TClockInp>("SunsetSpaet")->Text(), "21:30:00");
  // An unset time is shown as blanks between the colons, not as midnight.
  EXPECT_EQ(c<shell::TClockInp>("SunriseFrueh")->Text(), "  :  :  ");
  auto* k = c<QSpinBox>("SunriseK");
  EXPECT_EQ(k->minimum(), -90);
  EXPECT_EQ(k->maximum(), 90);
  // A bad latitude: nothing stored, the window stays.
  typeTo("GeoBreitEdt", "95");
  k->setValue(-90);
  click("OKBtn");
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(port.errors(), std::vector<std::string>{kBadLatitude});
  // The valid value -90 wasn't stored either: the coordinates are checked before anything is
  // written to the model.
  EXPECT_EQ(a.SunriseK, 0);
  typeTo("GeoBreitEdt", "52,25");
  c<shell::TClockInp>("SunriseFrueh")->SetText("06:15:00");
  click("OKBtn");
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(d->UserGeoKo);
  EXPECT_EQ(a.SunriseK, -90);
  EXPECT_EQ(a.SunriseZ1, "06:15:00");
  // Times are saved as seconds since midnight: 06:15:00 is 6 * 3600 + 15 * 60 = 22500, and
  // 21:30:00 is 77400.
  EXPECT_EQ(savedBlock("@SUN", "@E"), (std::vector<std::string>{"@SUN", "LE=10,5", "WI=52,25", "RK=-90",
                                                                "RF=22500", "SS=77400", "@E"}));
  // Opened again and closed with OK unchanged: no user coordinates.
  d->UserGeoKo = false;
  show(d);
  click("OKBtn");
  EXPECT_FALSE(d->UserGeoKo);
  // Cancel keeps everything.
  show(d);
  typeTo("GeoLangEdt", "11");
  click("CancelBtn");
  EXPECT_DOUBLE_EQ(a.GeoLang, 10.5);
  model::SaveSettingsToRegistry(*project);
  const std::string ini = platform::settingsRoot() + "k-varenta/ASTRO.ini";
  EXPECT_TRUE(std::filesystem::exists(ini)) << ini;
  // A fresh project, so the values checked below can't be left over from the one that was saved.
  model::Project next;
  model::ReadSettingsFromRegistry(next);
  EXPECT_DOUBLE_EQ(next.Astro.GeoBreit, 52.25);
  EXPECT_EQ(next.Astro.SunriseZ1, "06:15:00");
}

TEST_F(NewCopySunMail, MailSettingsKeepPop3AndMaskThePassword) {
  model::TMailData& m = project->MailData;
  // The POP3 server and port are compared again after OK; the window must not reset them when it
  // writes the other settings back.
  m.POP3Server = "pop.example.org";
  m.POPServerPort = 995;
  // The semicolon checks that a password containing one comes through OK in one piece.
  m.Password = "Geheim;1";
  m.UserName = "haus";
  m.Authenticate = true;
  auto d = std::make_unique<TEMailCfgF>(m);
  show(d);
  expectSound(d.get());
  EXPECT_EQ(c<QSpinBox>("SMTPServerPortSE")->value(), 25);
  EXPECT_EQ(c<QComboBox>("cbSSL")->currentText(), "Keine");
  QLineEdit* passw = c<QLineEdit>("MailPasswEdt");
  EXPECT_EQ(passw->echoMode(), QLineEdit::Password);
  // A double click on the label switches between hidden and readable password; the second one
  // hides it again.
  QTest::mouseDClick(c<QLabel>("Label6"), Qt::LeftButton);
  EXPECT_EQ(passw->echoMode(), QLineEdit::Normal);
  QTest::mouseDClick(c<QLabel>("Label6"), Qt::LeftButton);
  EXPECT_EQ(passw->echoMode(), QLineEdit::Password);
  // Choosing an entry sets its usual port. TLS comes a second time at the end so that the window
  // is left on TLS, which is what OK stores below as port 587 and index 2.
  for (const auto& [entry, port_] : {std::pair{"TLS", 587}, {"SSL", 465}, {"Keine", 25}, {"TLS", 587}}) {
    EXPECT_TRUE(select("cbSSL", entry));
    EXPECT_EQ(c<QSpinBox>("SMTPServerPortSE")->value(), port_) << entry;
  }
  platform::qt::harness::mouseClick(c<QCheckBox>("AuthentCB"));
  EXPECT_FALSE(visible("UserPn"));
  typeTo("SMTPServerEdt", "smtp.example.org");
  typeTo("MyMailadressEdt", "haus@example.org");
  click("OKBtn");
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(m.POP3Server, "pop.example.org");
  EXPECT_EQ(m.POPServerPort, 995);
  EXPECT_EQ(m.SMTPServerPort, 587);
  EXPECT_EQ(m.SSLIdx, 2);
  EXPECT_FALSE(m.Authenticate);
  EXPECT_EQ(m.UserName, "haus");  // hidden but kept
  EXPECT_EQ(m.Password, "Geheim;1");
  const std::vector<std::string> block = savedBlock("@CDATB", "@CDATE");
  for (const char* line : {"SMS=smtp.example.org", "SMP=587", "SSL=2", "SMA=0", "MA=haus@example.org"})
    EXPECT_NE(std::find(block.begin(), block.end(), line), block.end()) << line;
  model::SaveSettingsToRegistry(*project);
  const std::string ini = platform::settingsRoot() + "k-varenta/EMAIL.ini";
  struct stat st {};
  ASSERT_EQ(::stat(ini.c_str(), &st), 0) << ini;
  // The settings file must be readable and writable for its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600);

  // A change closed with the close box keeps the old settings.
  show(d);
  typeTo("SMTPServerEdt", "anders.example.org");
  // The close box has to act like Cancel, so the typed server name is dropped.
  d->close();
  EXPECT_EQ(m.SMTPServer, "smtp.example.org");
}

}  // namespace
}  // namespace logic::testing
