/*
 * Saves the types, default looks and interface lists of one project to a scrambled file and loads
 * them into a fresh project. Other tests hand the reader plain, damaged or cut-off text and check
 * what keeps its default. The last one follows GlobalDataNotWhole from a load to the question that
 * the next save asks. Tests that touch the disk work in temporary folders, and a scripted prompt
 * records the messages and questions where they matter.
 */
#include "configurator/model/GlobalDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "format/ScrambledFile.h"
#include "platform/testing/ScriptedPort.h"

namespace model {
namespace {

// Files the entry under the text before its first semicolon, so "Ampel;1Z:rot" is found as
// "Ampel". Without a semicolon find returns npos and the whole text becomes the key. The key is
// cut from the parameter, not from the record, because the record is moved away in the same call.
void addUserType(Project& p, const std::string& s) {
  auto o = std::make_unique<TStrObj>();
  o->s = s;
  o->Art = 2;
  p.TypDefList.add(s.substr(0, s.find(';')), std::move(o));
}

TEST(GlobalDataFile, RoundTrip) {
  testing::TempDir dir;
  Project a;
  a.DataFolder = dir.path();
  LoadBuiltInTypes(a);
  addUserType(a, "Ampel;1Z:rot;1V:B0;2Z:gruen;2V:B1");
  // The second list uses the same key with a different text, so a reader that mixed up the two
  // lists would fail the comparison below.
  auto b = std::make_unique<TStrObj>();
  b->s = "Ampel;1B:RUP_LED1;2B:RUP_LED2;OZ:1";
  b->Art = 2;
  a.TypDefBList.add("Ampel", std::move(b));
  a.look(LookKind::Gauge).BarColor = 0x00FF00;
  a.look(LookKind::Slider).Stretch = true;
  a.look(LookKind::RoomThermostat).FontVal = TFontInfo{"Arial", 12, 255, 3};
  a.look(LookKind::Button).Width = 90;
  auto gw = std::make_unique<THdwInterface>();
  gw->Name = "CCU";
  gw->IType = 20;
  gw->Descr = "Zentrale";
  gw->IPAdr = "10.0.0.2";
  gw->IPPort = 2001;
  gw->SysID = 6000;
  a.HdwIfList.add("CCU", std::move(gw));
  auto fhz = std::make_unique<THdwInterface>();
  fhz->Name = "FHZ1";
  fhz->IType = 2001;
  fhz->HdwAddr = "/dev/ttyUSB0";
  fhz->SerNo = "S1";
  a.FhzIfList.add("FHZ1", std::move(fhz));
  ASSERT_TRUE(SaveGlobalDataFile(a));

  // The gateway lines hold Hue keys: the file is the user's alone, also
  // when an older file was readable by others.
  namespace fs = std::filesystem;
  // The mask keeps the nine permission bits, which must be exactly read and write for the owner.
  EXPECT_EQ(fs::status(GlobalDataFileName(a)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The mode is widened by hand before saving again. A save that set the mode only when it creates
  // the file would leave these bits in place.
  fs::permissions(GlobalDataFileName(a), fs::perms::others_read | fs::perms::group_read,
                  fs::perm_options::add);
  ASSERT_TRUE(SaveGlobalDataFile(a));
  EXPECT_EQ(fs::status(GlobalDataFileName(a)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  std::string bytes = testing::ReadFile(GlobalDataFileName(a));
  // The start of the header stays readable; the content after it does not.
  EXPECT_EQ(bytes.substr(0, 10), "@KVR317 - ");
  EXPECT_EQ(bytes.find("Ampel"), std::string::npos);  // scrambled

  Project b2;
  b2.DataFolder = dir.path();
  LoadBuiltInTypes(b2);
  LoadGlobalDataFile(b2);
  ASSERT_NE(b2.TypDefList.find("Ampel"), nullptr);
  EXPECT_EQ(b2.TypDefList.find("Ampel")->Art, 2);
  EXPECT_EQ(b2.TypDefBList.find("Ampel")->s, "Ampel;1B:RUP_LED1;2B:RUP_LED2;OZ:1");
  // Comparing the lines that the writer makes from both projects covers all the look values these
  // lines carry, without naming each one here.
  EXPECT_EQ(DefaultLookLines(b2), DefaultLookLines(a));
  // The size is asserted first because the next line reads element 0.
  ASSERT_EQ(b2.HdwIfList.size(), 1u);
  EXPECT_EQ(GatewayLine(*b2.HdwIfList[0].obj), GatewayLine(*a.HdwIfList[0].obj));
  ASSERT_EQ(b2.FhzIfList.size(), 1u);
  EXPECT_EQ(FhzLine("FHZ1", *b2.FhzIfList[0].obj), FhzLine("FHZ1", *a.FhzIfList[0].obj));
  // A button starts with width 120, so 90 can only have come from the file.
  EXPECT_EQ(b2.look(LookKind::Button).Width, 90);
}

TEST(GlobalDataFile, ReaderRulesForDamagedOrShortLines) {
  Project p;
  LoadBuiltInTypes(p);
  // The lone dot on the first line goes with plain, unscrambled text. The lines below it hold a
  // repeated type, a number out of range, empty fields, text where a number belongs and a font
  // without a size.
  std::string plain =
      ".\r\n@TypDefs\r\nTypDef=X;1Z:a\r\nTypDef=X;1Z:b\r\n@Defaults\r\nOUTPP=1;2;3;4;5;-1;300;70;-1\r\n"
      "GAUGEP=;;;\r\nBUTTP=5;x\r\nBUTTF=Arial\r\nROOMCVF=Tahoma;y\r\n";
  ReadGlobalData(p, plain);
  ASSERT_NE(p.TypDefList.find("X"), nullptr);
  EXPECT_EQ(p.TypDefList.find("X")->s, "X;1Z:a");  // the first wins
  // The 300 in the OUTPP line is not taken and the width is 220, while the 70 after it is accepted
  // as the height. An entry of -1 reads as true.
  EXPECT_EQ(p.look(LookKind::Text).Width, 220);
  EXPECT_EQ(p.look(LookKind::Text).Height, 70);
  EXPECT_TRUE(p.look(LookKind::Text).Panel.Border);
  EXPECT_TRUE(p.look(LookKind::Text).NoHeadline);
  const DefaultLook& g = p.look(LookKind::Gauge);
  EXPECT_EQ(g.Panel.Color, clBtnFace);
  EXPECT_EQ(g.Panel.BevelInnerIdx, 1);
  // Empty fields do not leave the look as it was: a gauge starts with width 220, but an empty
  // entry gives it 250.
  EXPECT_EQ(g.Width, 250);
  EXPECT_EQ(g.Height, 60);
  EXPECT_EQ(g.BarColor, clBtnFace);
  EXPECT_EQ(p.look(LookKind::Button).Width, 120);
  EXPECT_EQ(p.look(LookKind::Button).Height, 60);
  EXPECT_EQ(p.look(LookKind::Button).ButtonColor, clBtnFace);
  // A size that is missing, as here, or not a number, as the "y" after Tahoma, becomes 8, while
  // the font name is still taken.
  EXPECT_EQ(p.look(LookKind::Button).FontHead.Size, 8);
  EXPECT_EQ(p.look(LookKind::RoomThermostat).FontVal.Name, "Tahoma");
  EXPECT_EQ(p.look(LookKind::RoomThermostat).FontVal.Size, 8);
  EXPECT_TRUE(p.HdwIfList.empty());
}

TEST(GlobalDataFile, NoGatewaySectionWhenEmptyAndMissingFileChangesNothing) {
  Project p;
  // The fixed seed makes the header, and with it the bytes, the same on each run.
  format::HeaderRandom r(5);
  std::string bytes = BuildGlobalDataFile(p, r);
  format::ScrambledText t = format::readScrambledText(bytes);
  ASSERT_TRUE(t.ok);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // With no gateways the button font is the last line and no empty section follows.
  EXPECT_EQ(t.lines.back().text.rfind("BUTTF=", 0), 0u);
  testing::TempDir dir;
  p.DataFolder = dir.path();
  // The folder is still empty, so this loads a file that does not exist.
  LoadGlobalDataFile(p);
  EXPECT_TRUE(p.HdwIfList.empty());
  // The subfolder is not there and saving does not create it, so the write fails and must be
  // reported in one message.
  p.DataFolder = dir.path() + "/fehlt";
  platform::testing::ScriptedPort prompt;
  p.setPrompt(&prompt);
  EXPECT_FALSE(SaveGlobalDataFile(p));
  ASSERT_EQ(prompt.errors().size(), 1u);
  EXPECT_EQ(prompt.errors()[0].rfind("Fehler beim Schreiben der Datei ", 0), 0u);
}

// A damaged global data file is not read at all: the defaults stay, and
// loading it names the file in one message.
TEST(GlobalDataFile, DamagedFileIsNotRead) {
  Project a;
  auto gw = std::make_unique<THdwInterface>();
  gw->Name = "CCU";
  a.HdwIfList.add("CCU", std::move(gw));
  a.look(LookKind::Button).Width = 90;
  format::HeaderRandom r(9);
  const std::string whole = BuildGlobalDataFile(a, r);
  std::string noise(4096, '\0');
  // The standard fixes the sequence of this generator for a given seed, so a failing noise case
  // can be repeated.
  std::mt19937 rng(5);
  for (char& c : noise) c = static_cast<char>(rng());
  // The hardest case is the cut at a line end: each line left is whole, so only the missing rest
  // can show the damage. The last text starts like a real header but does not continue like one.
  const std::string lines[] = {"", noise, whole.substr(0, whole.size() / 2),
                               whole.substr(0, whole.rfind('\n', whole.size() / 2) + 1),
                               "@KVR317 - kein Kopf\r\n@TypDefs\r\n"};
  for (const std::string& bytes : lines) {
    testing::TempDir dir;
    Project p;
    p.DataFolder = dir.path();
    platform::testing::ScriptedPort prompt;
    p.setPrompt(&prompt);
    // The width is taken before reading. The damaged texts come in part from a project with width
    // 90, so a reader that applied lines before it found the damage would change it.
    const int width = p.look(LookKind::Button).Width;
    std::string damage;
    EXPECT_FALSE(ReadGlobalData(p, bytes, &damage)) << bytes.size();
    EXPECT_FALSE(damage.empty());
    EXPECT_TRUE(p.HdwIfList.empty());
    EXPECT_EQ(p.look(LookKind::Button).Width, width);
    testing::WriteFile(GlobalDataFileName(p), bytes);
    LoadGlobalDataFile(p);
    // One message in all: the direct read above reports only through its string, and the load adds
    // the one the user sees.
    ASSERT_EQ(prompt.errors().size(), 1u);
    // The literal is broken after \xE4 because a hex escape takes in all the hex digits that
    // follow, and "d" is one.
    EXPECT_EQ(prompt.errors()[0].rfind("Die Datei " + GlobalDataFileName(p) +
                                           " ist besch\xE4"
                                           "digt",
                                       0),
              0u);
    EXPECT_TRUE(p.HdwIfList.empty());
  }
  Project b;
  // The undamaged text is accepted, so the refusals above come from the damage and not from the
  // way the text was built.
  EXPECT_TRUE(ReadGlobalData(b, whole));
  EXPECT_EQ(b.HdwIfList.size(), 1u);
}

// A plain file is read by its lines whatever sections it lacks; a file not
// read whole (that one, or a damaged one refused) is replaced only when the
// user agrees, and then kept beside the new one.
TEST(GlobalDataFile, AFileNotReadWholeIsReplacedOnlyWhenTheUserAgrees) {
  Project written;
  format::HeaderRandom r(4);
  const std::string whole = BuildGlobalDataFile(written, r);
  // Only the gateway section is present. Its line is read, yet the project is marked as not whole,
  // since saving would write a file with more in it than was read.
  const std::string plain = ".\r\n@HIFList\r\nHIF=CCU;10;Zentrale;192.168.1.2;2001;6000;\r\n";
  // Cuts after the last line end in the first half, so no line is broken in the middle.
  const std::string cut = whole.substr(0, whole.rfind('\n', whole.size() / 2) + 1);
  for (const std::string& bytes : {plain, cut}) {
    SCOPED_TRACE(bytes == plain ? "plain, sections missing" : "scrambled, cut off");
    testing::TempDir dir;
    Project p;
    p.DataFolder = dir.path();
    platform::testing::ScriptedPort prompt;
    p.setPrompt(&prompt);
    testing::WriteFile(GlobalDataFileName(p), bytes);
    LoadGlobalDataFile(p);
    EXPECT_TRUE(p.GlobalDataNotWhole);
    EXPECT_EQ(p.HdwIfList.size(), bytes == plain ? 1u : 0u);
    if (bytes == plain) {
      EXPECT_TRUE(prompt.shown().empty());
      EXPECT_EQ(p.HdwIfList[0].obj->IPAdr, "192.168.1.2");
    }
    // The question's default ("Nein"), twice: the file stays as it is.
    for (int save = 0; save < 2; ++save) {
      EXPECT_FALSE(SaveGlobalDataFile(p));
      EXPECT_EQ(testing::ReadFile(GlobalDataFileName(p)), bytes);
      EXPECT_FALSE(std::filesystem::exists(KeptGlobalDataFileName(p)));
    }
    EXPECT_EQ(prompt.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size(), 2u);
    // This answer is used up by the third question; the two saves above had none waiting and got
    // the default.
    prompt.answer(true);
    EXPECT_TRUE(SaveGlobalDataFile(p));
    // The file kept aside holds the old bytes unchanged, so nothing the reader skipped is lost.
    EXPECT_EQ(testing::ReadFile(KeptGlobalDataFileName(p)), bytes);
    Project back;
    EXPECT_TRUE(ReadGlobalData(back, testing::ReadFile(GlobalDataFileName(p))));
    EXPECT_FALSE(back.GlobalDataNotWhole);
    EXPECT_EQ(back.HdwIfList.size(), p.HdwIfList.size());
    // Replaced once, the file is whole: the next save asks nothing.
    EXPECT_TRUE(SaveGlobalDataFile(p));
    // Two refused saves and one agreed to make three questions; the fourth save adds none.
    EXPECT_EQ(prompt.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size(), 3u);
  }
}

}  // namespace
}  // namespace model
