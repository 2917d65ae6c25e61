/*
 * Checks the printed project lists by drawing them on a canvas with fixed text sizes, so that
 * positions can be worked out by hand. PrintProject draws through the PrintCanvas interface, and
 * RecordingCanvas keeps each text, rule and page break in drawing order together with the font
 * then set. The fixture holds a project with one object connected to the only channel of one
 * module; a test changes the project or the choice first and then calls print(), which starts with
 * a new canvas each time. The last two tests call moduleAddress and definitionLines directly,
 * without a canvas.
 */
#include "configurator/shell/core/Printout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "configurator/model/Operations.h"

namespace shell {
namespace {

using model::TPSObj;

// Every character 10 units wide, text twice the point size high, a page of
// 1000 x 600 units unless set; it records what is drawn.
class RecordingCanvas : public PrintCanvas {
 public:
  struct Op {
    char kind;  // 't' text, 'r' rule, 'p' new page
    int x = 0, y = 0;
    std::string text;  // a rule's pen width as text
    PrintFont font;
  };
  int pageWidth() const override { return 1000; }
  int pageHeight() const override { return height; }
  // size() counts bytes, which equals characters because the printed texts are Windows-1252; the
  // expected strings therefore write umlauts as single bytes such as \xE4.
  int textWidth(const std::string& t) const override { return 10 * static_cast<int>(t.size()); }
  int textHeight(const std::string&) const override { return 2 * font_.points; }
  PrintFont font() const override { return font_; }
  void setFont(const PrintFont& f) override { font_ = f; }
  void drawText(int x, int y, const std::string& t) override { ops.push_back({'t', x, y, t, font_}); }
  void drawRule(int x1, int x2, int y, int pen) override {
    // Rules are expected to end at half the page width, whatever their start and pen.
    EXPECT_EQ(x2, 500);
    ops.push_back({'r', x1, y, std::to_string(pen), font_});
  }
  void newPage() override { ops.push_back({'p'}); }

  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const Op& o : ops)
      if (o.kind == 't') t.push_back(o.text);
    return t;
  }
  // Gives the first text drawn with exactly this wording, or nullptr. Rules are passed over
  // because they keep their pen width as text, and a rule of width 1 would otherwise be taken for
  // page number "1". The pointer goes into ops and holds only while the canvas lives and nothing
  // more is drawn.
  const Op* find(const std::string& text) const {
    for (const Op& o : ops)
      if (o.kind == 't' && o.text == text) return &o;
    return nullptr;
  }
  // The kinds in order, texts by their first character, rules by width.
  std::string shape() const {
    std::string s;
    for (const Op& o : ops) s += o.kind == 'r' ? o.text : o.kind == 'p' ? "|" : "t";
    return s;
  }
  std::vector<Op> ops;
  int height = 600;
  PrintFont font_{10, false, false};
};

class PrintoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p.CurrentProjectName = "Haus";
    choice.date = "17.12.2026";
    lampe = model::AddNewObject(p, "Lampe", true, false);
    lampe->ObjTyp = "Licht";
    lampe->ObjDescr = "Decke";
    lampe->ExecTime = 1;
    lampe->Plan = {model::TPlan{"EG", "", 0, 0, 0, 0}, model::TPlan{"OG", "", 0, 0, 0, 0}};
    auto m = std::make_unique<model::TPSModul>();
    m->Name = "Aktor";
    m->Bez = "Funk";
    m->ModTyp = "FS20 ST";
    m->SysID = 2000;
    m->ModID = 2001;
    m->ModulP = m.get();
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = "Kanal1";
    d->AdrS = "1B2C3D";
    d->HdwInterf = "FHZ";
    d->Location = "Flur";
    // Object and channel point at each other; the printout needs the link to name the connection
    // under an object and the objects under a module.
    d->ObjP = lampe;
    d->ModulP = m.get();
    lampe->DeviceP = d.get();
    m->DeviceList.push_back(std::move(d));
    // Taken before the move below, after which m is empty and the list in p owns the module and,
    // through it, the channel.
    aktor = m.get();
    p.ModulList.add("Aktor", std::move(m));
  }
  RecordingCanvas print(int height = 600) {
    RecordingCanvas c;
    c.height = height;
    PrintProject(p, choice, c);
    return c;
  }
  model::Project p;
  PrintChoice choice;
  TPSObj* lampe;
  model::TPSModul* aktor;
};

TEST_F(PrintoutTest, AnEmptySelectionPrintsTheHeaderTheTitleAndThePageNumberOnly) {
  const RecordingCanvas c = print();
  EXPECT_EQ(c.texts(), (std::vector<std::string>{"Projekt: Haus", "Datum: 17.12.2026", "Liste Objekte",
                                                 "(nur ausgew\xE4hlte Eintr\xE4ge)", "1"}));
  // Project and date, a rule of width 4, the title with its addition, another rule of width 4, and
  // the page number.
  EXPECT_EQ(c.shape(), "tt4tt4t");
  // x is ten "W" of the starting font, s the "W" of the header font (13 points).
  const RecordingCanvas::Op& title = *c.find("Liste Objekte");
  EXPECT_EQ(title.x, 100);
  EXPECT_EQ(c.ops[0].y, 52);
  EXPECT_EQ(title.font, (PrintFont{13, true, false}));
  // The title has 13 characters and ends at 100 + 130 = 230; the addition follows 20 units later,
  // at 250.
  EXPECT_EQ(c.find("(nur ausgew\xE4hlte Eintr\xE4ge)")->x, 100 + 140 + 10);
  EXPECT_EQ(c.find("1")->x, 1000 - 60);
  EXPECT_EQ(c.find("1")->y, 600 - 52);
  EXPECT_EQ(c.ops.back().font, (PrintFont{10, false, false}));

  // Without onlyMarked the addition after the title goes and a count of the modules appears. The
  // entries are still empty, so no module is printed.
  choice.onlyMarked = false;
  choice.modules = true;
  EXPECT_EQ(print().texts(), (std::vector<std::string>{"Projekt: Haus", "Datum: 17.12.2026",
                                                       "Anzahl Module: 1", "Liste Module", "1"}));
}

TEST_F(PrintoutTest, AnObjectWithItsDefinitionsHardwareRoomAndNotes) {
  // The leading "-" of a statement line is not printed: "-Lampe:=1" comes out as "Lampe:=1".
  lampe->AnwList = {"-Lampe:=1", "-Pumpe:=0"};
  lampe->ExecEvent = 1;
  lampe->Note = {"Erste Notiz"};
  choice.room = choice.notes = true;
  choice.entries = {"Lampe"};
  const RecordingCanvas c = print(2000);
  const std::vector<std::string> expected = {
      "Projekt: Haus",
      "Datum: 17.12.2026",
      "Liste Objekte",
      "(nur ausgew\xE4hlte Eintr\xE4ge)",
      "Objekt: Lampe   Decke",
      "Typ: Licht",
      "Darstellung in Ansicht: EG, OG",
      "Definitionen",
      "Ausf\xFChrung bei Empfang von Hardware",
      "nicht zeitgesteuert aktiviert",
      "l\xE4uft permanent",
      "Makro ",
      "Ausf\xFChrung bei Empfang von Hardware von Kanal1",
      "Lampe:=1",
      "Pumpe:=0",
      "Verbunden mit Anschluss Kanal1 des Moduls Aktor",
      "Raum: Flur",
      "Notizen:",
      "Erste Notiz",
      "1",
  };
  EXPECT_EQ(c.texts(), expected);
  EXPECT_EQ(c.find("Objekt: Lampe   Decke")->font, (PrintFont{11, true, false}));
  EXPECT_EQ(c.find("Definitionen")->font, (PrintFont{10, true, true}));
  EXPECT_EQ(c.find("Makro ")->font, (PrintFont{10, true, true}));
  // The heading has 11 points and is therefore 22 units high, which puts the next line directly
  // below it.
  EXPECT_EQ(c.find("Typ: Licht")->y - c.find("Objekt: Lampe   Decke")->y, 22);
  // The two texts are 48 units apart, with one definition line between them.
  EXPECT_EQ(c.find("nicht zeitgesteuert aktiviert")->y - c.find("Definitionen")->y - 24, 24);
  // Width 2 follows the type line, and the rules of width 1 set off the statements and the
  // hardware line; the last rule of width 4 stands before the page number.
  EXPECT_EQ(c.shape(), "tt4tt4tt2ttttttt1tt1t1ttt4t");
}

TEST_F(PrintoutTest, WhatTheCheckBoxesLeaveOut) {
  choice.entries = {"Lampe"};
  choice.definitions = choice.hardware = false;
  // Without statement lines, definitions and hardware the object is left out.
  EXPECT_EQ(print().texts().size(), 5u);
  choice.definitions = true;
  const std::vector<std::string> t = print().texts();
  EXPECT_EQ(std::count(t.begin(), t.end(), "Verbunden mit Anschluss Kanal1 des Moduls Aktor"), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), "Raum: Flur"), 0);
}

TEST_F(PrintoutTest, ALongStatementListBreaksOntoFurtherPagesWithTheirNumbers) {
  // Texts lie between 52 and 548. At 20 units a line, the height of 10-point text, 24 lines fit
  // there, so 60 statements need at least two breaks.
  for (int i = 0; i < 60; ++i) lampe->AnwList.push_back("-Zeile" + std::to_string(i));
  choice.entries = {"Lampe"};
  const RecordingCanvas c = print();
  std::vector<std::string> numbers;
  int pages = 0;
  for (std::size_t i = 0; i < c.ops.size(); ++i) {
    if (c.ops[i].kind != 'p') continue;
    ++pages;
    // An assertion that ends the test, since the next line reads the operation before this one.
    ASSERT_GT(i, 0u);
    EXPECT_EQ(c.ops[i - 1].text, std::to_string(pages));  // the number just before the break
    EXPECT_EQ(c.ops[i - 1].y, 548);
    ASSERT_LT(i + 1, c.ops.size());
    EXPECT_EQ(c.ops[i + 1].y, 52);  // the next page starts at 2s
  }
  EXPECT_GE(pages, 2);
  // pages counts the breaks, so the last page has the number after it.
  EXPECT_EQ(c.ops.back().text, std::to_string(pages + 1));
  for (const RecordingCanvas::Op& o : c.ops)
    if (o.kind == 't') EXPECT_LE(o.y, 600 - 52) << o.text;
}

TEST_F(PrintoutTest, ModulesPrintTheirAddressesAndTheirChannelsObjectsInDeviceMode) {
  choice.modules = true;
  choice.entries = {"Aktor"};
  // A single channel: no channel heading and no channel address.
  std::vector<std::string> t = print().texts();
  // The first four texts are project, date, title and its addition; the module starts at the
  // fifth. In the address each hex byte becomes four base-4 digits, each raised by one: 1B is 0 1
  // 2 3 and prints as 1234, 2C gives 1341 and 3D gives 1442.
  EXPECT_EQ(std::vector<std::string>(t.begin() + 4, t.begin() + 8),
            (std::vector<std::string>{"Modul : Aktor   Funk", "Typ: FS20 ST", "Schnittstelle  FHZ",
                                      "Adresse 1234 1341 - 1442"}));
  EXPECT_EQ(t[8], "Objekt: Lampe   Decke");
  EXPECT_EQ(std::count(t.begin(), t.end(), "Verbunden mit Anschluss Kanal1 des Moduls Aktor"), 0);
  EXPECT_EQ(
      std::count_if(t.begin(), t.end(), [](const std::string& s) { return s.starts_with("Taste/Kanal"); }),
      0);

  // A second channel makes the headings and channel addresses appear for both. Its address 000000
  // has only zero digits and so prints as ones.
  auto d = std::make_unique<model::TDevice>();
  d->DevNam = "Kanal2";
  d->AdrS = "000000";
  aktor->DeviceList.push_back(std::move(d));
  const RecordingCanvas c = print();
  t = c.texts();
  for (const char* line : {"Taste/Kanal  1", "Kanal1 Adresse: 1234 1341 - 1442", "Taste/Kanal  2",
                           "Kanal2 Adresse: 1111 1111 - 1111"})
    EXPECT_EQ(std::count(t.begin(), t.end(), line), 1) << line;
  EXPECT_EQ(c.find("Taste/Kanal  1")->x, 120);  // channels 20 units in
  // Under a module the object's heading is in the plain 10-point font, not the 11-point one of the
  // object list.
  EXPECT_EQ(c.find("Objekt: Lampe   Decke")->font, (PrintFont{10, false, false}));

  // Only SysID changes here, while ModID stays 2001: the channel line now shows the address as
  // stored.
  aktor->SysID = 6000;
  t = print().texts();
  EXPECT_EQ(std::count(t.begin(), t.end(), "Kanal1: 1B2C3D"), 1);
}

// The form depends on ModID alone, as SysID is never set here. Ids 2000 and 2699 give the base-4
// form, and 2700 and 2749 read the address as one hex number, so 1F is 31 and an empty one 0. For
// 2800 and 2820 each of two bytes is written in decimal: 0A1F gives 10 and 31, joined to 1031. Id
// 2900 shows the address unchanged.
TEST(ModuleAddressTest, TheAddressFormByModuleId) {
  struct Case {
    std::uint32_t id;
    const char* adrs;
    const char* shown;
  } cases[] = {
      {2000, "1B2C3D", "1234 1341 - 1442"},
      {2699, "HC:1B2C3D", "1234 1341 - 1442"},  // after the first ":"
      {2700, "1F", "31"},
      {2749, "", "0"},
      {2800, "x:0A1F", "1031"},
      {2820, "x:A1F", "1031"},  // padded to four
      {2900, "12:34", "12:34"},
  };
  for (const Case& c : cases) {
    model::TPSModul m;
    m.ModID = c.id;
    m.DeviceList.push_back(std::make_unique<model::TDevice>());
    m.DeviceList[0]->AdrS = c.adrs;
    EXPECT_EQ(moduleAddress(m), c.shown) << c.id << " " << c.adrs;
  }
}

TEST(DefinitionLinesTest, EveryFlagGivesItsLineInOrder) {
  TPSObj o;
  // Set by hand so that the result does not rest on the field's default value.
  o.ExecEvent = 0;
  EXPECT_TRUE(definitionLines(o).empty());
  o.NotActive = o.Unvisible = o.DoBeep = o.VoiceControl = o.Stretch = true;
  // The value 7 has three bits set and gives three lines, for screen input, hardware and change;
  // the object test above shows that 1 alone gives the hardware line.
  o.ExecEvent = 7;
  o.ExecTime = 0x4000;
  o.VoiceComand = "Licht an";
  // The last text is split after \xDF because a hex escape takes in every hex digit that follows,
  // and the "e" of "enanpassung" is one.
  EXPECT_EQ(definitionLines(o),
            (std::vector<std::string>{
                "Deaktiviert beim Start", "Unsichtbar beim Start", "Ausf\xFChrung bei Bildschirmeingabe",
                "Ausf\xFChrung bei Empfang von Hardware", "Ausf\xFChrung bei \xC4nderung",
                "wird t\xE4glich um 24:00:00 Uhr aktiviert", "Ton beim Umschalten",
                "In Aktionsmen\xFC aktiviert", "Text f\xFCr Aktionsmen\xFC (Sprachsteuerung): Licht an",
                "Gr\xF6\xDF"
                "enanpassung Bitmap aktiviert"}));
  // Starts from a fresh object so that no flag from above adds a line. The same ExecTime field
  // that gave a daily time for 0x4000 gives an interval for 0x0200.
  o = TPSObj{};
  o.ExecEvent = 0;
  o.ExecTime = 0x0200;
  EXPECT_EQ(definitionLines(o), (std::vector<std::string>{"wird alle 5 Minuten aktiviert"}));
}

}  // namespace
}  // namespace shell
