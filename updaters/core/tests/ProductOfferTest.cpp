/*
 * Builds pages in memory, reads them with readProductOffer and checks what selectUpdates,
 * anythingNewer and packageFor make of the result. Two rules for "newer" are kept apart: the tick
 * boxes compare short version keys, while the automatic start compares whole texts. The
 * command-line test covers parseProductCommand, whose pack field number picks the package out of
 * the page. The last test writes module tables into a temporary folder and reads their version
 * back.
 */
#include "updaters/core/ProductOffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "format/ScrambledFile.h"
#include "updaters/core/ModuleTable.h"
#include "updaters/core/ProductLine.h"

using namespace updaters;
namespace fs = std::filesystem;

namespace {

// Goes through the real page reader, so the selection tests depend on the parser as well. The
// arguments are pasted in unescaped: a ";" would end the version field early and a ">" the whole
// marker.
ProductOffer offerOf(const std::string& product, const std::string& client, const std::string& control,
                     const std::string& modules, char state = 'A') {
  // The first character of MSG is the state and the rest is the message: 'A' gives "ANeu", read as
  // state 'A' with the text "Neu".
  std::string page = "<!MSG=" + std::string(1, state) + "Neu>";
  page += "<!OVTKR=" + product + ";100;100 B>";
  page += "<!OVPNR=" + client + ";10;10 B>";
  page += "<!OVTRR=" + control + ";20;20 B>";
  page += "<!OVMOD=" + modules + ";30;30 B>";
  return readProductOffer(page);
}

TEST(ProductOffer, VersionKeysDecideWhichBoxesAreTicked) {
  struct Case {
    const char* name;
    // Both arrays use the item order product, client, control program, modules; the loop below
    // passes offered[0] to offered[3] on in that order.
    std::string installed[kItemCount];
    std::string offered[kItemCount];
    bool product, modules, modulesEnabled;
  } cases[] = {
      {"product newer by its key: both, modules fixed",
       {"Version 4.2 (210112)", "1.0 (200101)", "1.0 (200101)", "V1 (200101)"},
       {"Version 4.3 (210615)", "1.0 (200101)", "1.0 (200101)", "V1 (200101)"},
       true,
       true,
       false},
      {"nothing newer",
       {"Version 4.3 (210615)", "1.0 (200101)", "1.0 (200101)", "V1 (200101)"},
       {"Version 4.3 (210615)", "1.0 (200101)", "1.0 (200101)", "V1 (200101)"},
       false,
       false,
       true},
      {"key only: a newer text with an older key ticks nothing",
       {"Version 4.2 (210615)", "1.0 (200101)", "1.0 (200101)", "V1 (200101)"},
       {"Version 9.9 (210112)", "1.0 (200101)", "1.0 (200101)", "V1 (200101)"},
       false,
       false,
       true},
      {"client newer ticks the product",
       {"Version 4.3 (210615)", "1.0 (200101)", "1.0 (200101)", "V1 (200101)"},
       {"Version 4.3 (210615)", "1.1 (200202)", "1.0 (200101)", "V1 (200101)"},
       true,
       false,
       true},
      {"control program newer ticks the product",
       {"Version 4.3 (210615)", "1.0 (200101)", "1.0 (200101)", "V1 (200101)"},
       {"Version 4.3 (210615)", "1.0 (200101)", "1.0 (200303)", "V1 (200101)"},
       true,
       false,
       true},
      {"modules newer",
       {"Version 4.3 (210615)", "1.0 (200101)", "1.0 (200101)", "V1 (200101)"},
       {"Version 4.3 (210615)", "1.0 (200101)", "1.0 (200101)", "V1 (200505)"},
       false,
       true,
       true},
      {"offered product shorter than 4 characters clears the box",
       {"", "", "", "---"},
       {"4.3", "1.1 (200202)", "", "V1 (200505)"},
       false,
       true,
       false},
      {"offered modules shorter than 4 characters clear their box",
       {"Version 4.3 (210615)", "", "", "---"},
       {"Version 4.3 (210615)", "", "", "V2"},
       false,
       false,
       true},
      {"short texts are their own key", {"1.0", "", "", ""}, {"1.1a", "", "", "V2.0"}, true, true, false},
  };
  for (const Case& c : cases) {
    const ProductOffer offer = offerOf(c.offered[0], c.offered[1], c.offered[2], c.offered[3]);
    // In the first row the keys are 210112 and 210615, so the product is ticked. The modules are
    // ticked with it although their keys are equal (200101), and their box is locked so that they
    // cannot be left out.
    const Selection s = selectUpdates(c.installed, offer);
    EXPECT_EQ(s.product, c.product) << c.name;
    EXPECT_EQ(s.modules, c.modules) << c.name;
    EXPECT_EQ(s.modulesEnabled, c.modulesEnabled) << c.name;
    // The start button is enabled in all rows, even with nothing ticked; what turns it off is
    // state X, tested further down.
    EXPECT_TRUE(s.updateEnabled) << c.name;
  }
  // The three results fit a key of six characters that begins seven before the end, or at the
  // start of a shorter text: "210615)" loses its bracket and "1234567" its 7.
  EXPECT_EQ(versionKey("Release 4.3 (210615)"), "210615");
  EXPECT_EQ(versionKey("210615"), "210615");
  EXPECT_EQ(versionKey("1234567"), "123456");
}

TEST(ProductOffer, AutomaticStartComparesWholeTexts) {
  const std::string installed[kItemCount] = {"4.3 (210615)", "1.0", "1.0", "V1"};
  EXPECT_FALSE(anythingNewer(installed, offerOf("4.3 (210615)", "1.0", "1.0", "V1")));
  // Older texts do not count as a difference: 210614 is below 210615, "0.9" below "1.0" and "V0"
  // below "V1".
  EXPECT_FALSE(anythingNewer(installed, offerOf("4.3 (210614)", "0.9", "1.0", "V0")));
  // One trailing blank makes the control program's text greater than the installed one, which is
  // enough here; the key comparison of the tick boxes plays no part.
  EXPECT_TRUE(anythingNewer(installed, offerOf("4.3 (210615)", "1.0", "1.0 ", "V1")));
  EXPECT_TRUE(anythingNewer(installed, offerOf("4.4", "1.0", "1.0", "V1")));
}

TEST(ProductOffer, StateXBlocksEverythingButShowsFurtherUpdates) {
  const std::string installed[kItemCount] = {"", "", "", ""};
  // With another state the key 999999 against an empty installed version would tick the product,
  // so the cleared boxes below come from the 'X'.
  ProductOffer offer = offerOf("9.9 (999999)", "", "", "", 'X');
  Selection s = selectUpdates(installed, offer);
  EXPECT_FALSE(s.product || s.modules || s.productEnabled || s.modulesEnabled || s.updateEnabled);
  EXPECT_FALSE(s.showFurther);
  // The list of further updates alone decides showFurther: one entry turns it on while the state
  // is still 'X'.
  offer.further.push_back({"Extra", "7", 1});
  EXPECT_TRUE(selectUpdates(installed, offer).showFurther);
}

TEST(ProductOffer, PageIsReadIntoEveryField) {
  const std::string page =
      "<html><body><!PACK=TKQuenta;TKStandard;*;;X5;TKPellina>"
      "<!APP=Orvantium TK Quenta f&uuml;r Sie><!UPDNAME=Gr&ouml;&szlig;e>"
      "<!LINK=http://127.0.0.1:8000/files/>"
      "<!MSG=AEin neues Update//steht bereit>"
      "<!OVTKR=Version 4.3 (210615);1048576;1 MB>"
      "<!OVPNR=--nicht angeboten;0;>"
      "<!OVTRR=2.0 (210101);x;2 kB>"
      "<!LIST=Extra eins;7;1000><!LIST=Extra zwei;8;zwei>"
      "<!INFOLINK=Neuigkeiten&http://example.invalid/news>"
      "<!OVMOD=no end sign";
  const ProductOffer o = readProductOffer(page);
  // PACK has six fields but the list has three: it ends at the first empty field, and "*" is kept
  // as an entry. packageFor does not stop there, as TKPellina in field 6 shows below.
  EXPECT_EQ(o.packages, (std::vector<std::string>{"TKQuenta", "TKStandard", "*"}));
  // Decoded umlauts are single Latin-1 bytes, not UTF-8. An entity outside the decoded set, such
  // as &szlig; in the next check, stays as written.
  EXPECT_EQ(o.appTitle, "Orvantium TK Quenta f\xFCr Sie");
  EXPECT_EQ(o.productName, "Gr\xF6&szlig;e");
  EXPECT_EQ(o.link, "http://127.0.0.1:8000/files/");
  EXPECT_EQ(o.state, 'A');
  // The leading 'A' has gone into the state, and "//" has become a line break.
  EXPECT_EQ(o.message, "Ein neues Update\nsteht bereit");
  EXPECT_EQ(o.items[kProduct].version, "Version 4.3 (210615)");
  EXPECT_EQ(o.items[kProduct].size, 1048576);
  EXPECT_EQ(o.items[kProduct].sizeText, "1 MB");
  EXPECT_FALSE(o.items[kClient].offered());
  // Two leading dashes mark an item as not offered; what follows them is the text to show in place
  // of a version.
  EXPECT_EQ(o.items[kClient].notOfferedText(), "nicht angeboten");
  EXPECT_EQ(o.items[kControl].size, 0);         // not an integer
  EXPECT_EQ(o.items[kModules].version, "...");  // no ">" within the limit: not set
  ASSERT_EQ(o.further.size(), 2u);
  EXPECT_EQ(o.further[1].text, "Extra zwei");
  EXPECT_EQ(o.further[1].updatePgm, "8");
  EXPECT_EQ(o.further[0].size, 1000);
  // INFOLINK is split at the "&": the text comes before it, the address after it.
  EXPECT_EQ(o.infoText, "Neuigkeiten");
  EXPECT_EQ(o.infoUrl, "http://example.invalid/news");

  // Each line takes its field of PACK; "*" and empty fields are no package.
  struct Line {
    const char* command;
    std::string package;
  } lines[] = {{"m;S", "TKQuenta"},
               {"m;A", "TKPellina"},
               {"m;E;L;s.php;7000;p", "TKStandard"},
               {"m;Q", "TKStandard"},
               {"m", "TKStandard"}};
  for (const Line& l : lines)
    EXPECT_EQ(packageFor(o, parseProductCommand(l.command).line.packField), l.package) << l.command;
  EXPECT_EQ(packageFor(readProductOffer("<!PACK=*;A>"), 1), "");
  // Fields are counted from 1 and an empty one keeps its place, so field 3 is "C" and not missing
  // or shifted.
  EXPECT_EQ(packageFor(readProductOffer("<!PACK=A;;C>"), 3), "C");
}

TEST(ProductOffer, FurtherUpdatesAreReadInShrinkingWindowsAndInfoLinkFollowsTheLast) {
  // Each entry moves the search to the 4096 characters from 16 after it, so
  // a page of 22-character entries yields those that begin within them.
  std::string page;
  // Counting from 1000 keeps the number at four digits and so each entry at exactly 22 characters;
  // the expected count below depends on that.
  for (int i = 0; i < 1000; ++i) page += "<!LIST=Eintrag " + std::to_string(1000 + i) + ";1>";
  page += "<!INFOLINK=Text&url>";
  const ProductOffer o = readProductOffer(page);
  // Entries begin at 0, 22, 44 and so on. Number 186 begins at 4092, the last start below 4096,
  // and number 187 would begin at 4114, which leaves 0 to 186, or 187 entries.
  EXPECT_EQ(o.further.size(), 187u);
  EXPECT_EQ(o.further[1].text, "Eintrag 1001");
  EXPECT_EQ(o.infoText, "");  // beyond the last window
  // An INFOLINK in front of the last LIST entry is not found, because its search begins behind
  // that entry. The same marker placed after the entry is read in the next line.
  EXPECT_EQ(readProductOffer("<!INFOLINK=Vorne&u><!LIST=Eintrag;1;2>").infoText, "");
  EXPECT_EQ(readProductOffer("<!LIST=Eintrag;1;2><!INFOLINK=Hinten&u>").infoText, "Hinten");
}

TEST(ProductLine, CommandLineSelectsTheLine) {
  struct Case {
    const char* argument;
    bool automatic;
    char letter;
    const char* label;
    const char* script;
    const char* key;
    int updatePgm;
    const char* title;
    const char* moduleTable;
  } cases[] = {
      {"a;S", true, 'S', "Orvantium TK Quenta", "/OVHMTKInfo.php",
       "Software\\Velmorandi\\OrvantiumTK\\INITALL", 3, "Orvantium TK Quenta", "MOD6000.KVR"},
      {"m;C", false, 'C', "k-varenta", "/KAVARENTA.php", "Software\\Velmorandi\\k-varenta\\INITALL", 10,
       "k-varenta", "MOD6000.KVR"},
      {"m;Xyz", false, 'X', "Orvantium Zelvane", "/Zelvane.php", "Software\\Velmorandi\\OrvantiumTK\\INITALL",
       9, "Orvantium Zelvane", "MOD6000.KVR"},
      {"m;A", false, 'A', "Orvantium TK Pellina", "/OVHMTKInfo.php",
       "Software\\Velmorandi\\OrvantiumTK\\INITALL", 1, "", "MOD6000.KVR"},
      {"x;F;Eigenes;eigen.php;7000;http://d/", false, 'F', "Eigenes", "/eigen.php",
       "Software\\Velmorandi\\OrvantiumTK\\INITALL", 99, "Eigenes", "MOD7000.KVR"},
      {"m", false, ' ', "Orvantium TK", "/OVHMTKInfo.php", "Software\\Velmorandi\\OrvantiumTK\\INITALL", 2,
       "", "MOD6000.KVR"},
  };
  // The first field decides automatic ('a') and the first letter of the second picks the line, so
  // "Xyz" counts as 'X' and a missing field as a blank. In the 'F' row the label, script and table
  // number come from the argument: "eigen.php" gains a leading slash and 7000 leads to
  // MOD7000.KVR.
  for (const Case& c : cases) {
    const ProductCommand cmd = parseProductCommand(c.argument);
    EXPECT_EQ(cmd.automatic, c.automatic) << c.argument;
    EXPECT_EQ(cmd.line.letter, c.letter) << c.argument;
    EXPECT_EQ(cmd.line.label, c.label) << c.argument;
    EXPECT_EQ(cmd.line.script, c.script) << c.argument;
    EXPECT_EQ(cmd.line.productKey, c.key) << c.argument;
    EXPECT_EQ(cmd.line.updatePgm, c.updatePgm) << c.argument;
    EXPECT_EQ(cmd.line.windowTitle, c.title) << c.argument;
    EXPECT_EQ(moduleTableName(cmd.line), c.moduleTable) << c.argument;
  }
  EXPECT_EQ(parseProductCommand("x;F;Eigenes;eigen.php;7000;http://d/").line.downloadPage, "http://d/");
}

TEST(ModuleTable, VersionComesFromTheLastVersionLine) {
  std::string pattern = fs::temp_directory_path().string() + "/orv-modtab-XXXXXX";
  // mkdtemp replaces the six X in place, so from here on pattern is the name of the folder that
  // was made.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string path = pattern + "/MOD6000.KVR";

  // This has to come before the first save, while the folder is still empty.
  EXPECT_EQ(readModuleTableVersion(path).status, ModuleTableVersion::Missing);

  format::HeaderRandom random(7);
  const unsigned char key = random.key();
  // Header and writer get the same key; the second table below reuses it with a new header.
  format::ScrambledTextWriter writer(key, random.header(key, format::kProjectFillers));
  for (const char* line : {"//V=1.0 (200101)", "HM-LC-Sw1;Schalter", "//V=2.5 (210615)", "HM-CC-TC;Regler"})
    ASSERT_TRUE(writer.addLine(line));
  ASSERT_TRUE(writer.save(path));
  ModuleTableVersion v = readModuleTableVersion(path);
  EXPECT_EQ(v.status, ModuleTableVersion::Read);
  // The data line between the two version lines and the one after them do not matter; a reader
  // that stopped at the first "//V=" would return 1.0 here.
  EXPECT_EQ(v.version, "2.5 (210615)");

  format::ScrambledTextWriter noVersion(key, random.header(key, format::kProjectFillers));
  ASSERT_TRUE(noVersion.addLine("HM-LC-Sw1;Schalter"));
  ASSERT_TRUE(noVersion.save(path));
  // A table that can be read but has no version line yields "---", the same text the selection
  // cases use for installed modules.
  EXPECT_EQ(readModuleTableVersion(path).version, "---");

  format::ScrambledTextWriter plain = format::ScrambledTextWriter::plain("Kein Kopf");
  ASSERT_TRUE(plain.save(path));
  v = readModuleTableVersion(path);
  EXPECT_EQ(v.status, ModuleTableVersion::BadHeader);
  // Without a valid header the first line is handed back unchanged, so a caller can show what the
  // file holds.
  EXPECT_EQ(v.firstLine, "Kein Kopf");
  fs::remove_all(pattern);
}

}  // namespace
