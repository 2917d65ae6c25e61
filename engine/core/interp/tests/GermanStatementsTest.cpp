// Statements and functions written in German, compiled by OVCompile with the
// shipped language files, loaded as the engine loads a program file and
// run: each family's table of cases checks what its statements leave.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/interp/ProgramTest.h"
#include "engine/core/interp/SavedValues.h"
#include "engine/core/interp/tests/InterpFixture.h"
#include "engine/core/interp/tests/SourceHouse.h"
#include "engine/core/program/ProgramReader.h"
#include "engine/core/tests/Spawn.h"
#include "platform/Cp1252.h"

namespace engine::interp::testing {
namespace {

namespace fs = std::filesystem;

// A macro of the compiled house, ready to run, with its house.
struct Macro {
  // A reference only: the house belongs to runFamily and has to outlive this object.
  House& h;
  // Names are looked up in upper case, "LAMPE" for the source's "Lampe", because the loaded tables
  // hold them that way.
  std::int32_t find(const std::string& name) { return h.tables.findObject(name); }
  ObjectRecord& obj(const std::string& name) { return h.obj(find(name)); }
  ValueRecord& value(const std::string& name) { return h.valueOf(find(name)).value; }
  // Searches the table by full name, object and variable joined by a dot, as in "ANZEIGE.ZEILE".
  // Table entries can be null, so each is tested before its name is read. An unknown name marks
  // the test as failed but still returns index 0, and the caller carries on with that.
  std::int32_t variable(const std::string& name) {
    for (std::size_t i = 0; i < h.tables.variables.size(); ++i)
      if (h.tables.variables[i] && h.tables.variables[i]->name == name) return static_cast<std::int32_t>(i);
    ADD_FAILURE() << "no variable " << name;
    return 0;
  }
  // Binary mode keeps "\r\n" as it was written, which the line-end checks rely on. A file that
  // cannot be opened reads as an empty text.
  std::string file(const std::string& name) {
    std::ifstream in(h.dir.prefix() + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// One row of a table: a macro in source form, the result its run must have, and a check of the
// house afterwards. The optional preparation stands last in the initializer but is called first,
// between loading and running.
struct Case {
  const char* what;
  std::vector<std::string> lines;  // the macro's statement lines, in German
  int result;                      // of its run
  std::function<void(Macro&)> check;
  std::function<void(Macro&)> prepare = nullptr;
};

using VR = ValueRecord;

// Where the loaded house already has the state a statement should produce, the preparation sets
// the opposite first, so the check sees a real change.
const std::vector<Case> kObjectFlags = {
    {"deaktivieren", {"deaktivieren(Lampe)"}, 1, [](Macro& r) { EXPECT_EQ(r.obj("LAMPE").active, 0); }},
    {"aktivieren",
     {"aktivieren(Lampe)"},
     1,
     [](Macro& r) { EXPECT_EQ(r.obj("LAMPE").active, 1); },
     [](Macro& r) { r.obj("LAMPE").active = 0; }},
    {"unsichtbar", {"unsichtbar(Lampe)"}, 1, [](Macro& r) { EXPECT_EQ(r.obj("LAMPE").hidden, 1); }},
    {"sichtbar",
     {"sichtbar(Lampe)"},
     1,
     [](Macro& r) { EXPECT_EQ(r.obj("LAMPE").hidden, 0); },
     [](Macro& r) { r.obj("LAMPE").hidden = 1; }},
    {"erledigt",
     {"erledigt(Lampe)"},
     1,
     [](Macro& r) { EXPECT_EQ(r.obj("LAMPE").valueChanged, 0); },
     [](Macro& r) { r.obj("LAMPE").valueChanged = 1; }},
};

// The group name matches regardless of case: "licht" reaches Lampe in group "Licht" and leaves
// Flur in "Keller" alone. A device code that is not a number ends the run with -514, whereas an
// unknown letter such as "X" changes nothing and still gives 1.
const std::vector<Case> kGroupAndSettings = {
    {"Gruppe in anderer Schreibweise",
     {"Gruppenwert(\"G\", \"licht\", 1)"},
     1,
     [](Macro& r) {
       EXPECT_EQ(r.value("LAMPE"), VR::list(1));
       EXPECT_EQ(r.value("FLUR"), VR::list(0));
     }},
    {"Gerätecode ohne Zahl",
     {"Gruppenwert(\"D\", \"abc\", 1)"},
     -514,
     [](Macro& r) { EXPECT_EQ(r.value("LAMPE"), VR::list(0)); }},
    {"anderes Kennzeichen",
     {"Gruppenwert(\"X\", \"licht\", 1)"},
     1,
     [](Macro& r) { EXPECT_EQ(r.value("LAMPE"), VR::list(0)); }},
    {"Dezimalkomma",
     {"Einstellung(\"SETZEDT=,\")"},
     1,
     [](Macro& r) { EXPECT_FALSE(r.h.state.run.decimalPointOn.load()); },
     [](Macro& r) { r.h.state.run.decimalPointOn.store(true); }},
    {"beenden",
     {"Einstellung(\"beenden\")", "Zaehler := 1"},
     1,
     [](Macro& r) {
       EXPECT_TRUE(r.h.state.run.endRequested.load());
       EXPECT_EQ(r.value("ZAEHLER"), VR::integer(1));  // the macro runs to its end
     }},
    {"Historienschwelle",
     {"Historienschwelle(\"Temperatur\", 0.5)"},
     1,
     [](Macro& r) {
       // The threshold is kept by the interpreter, not in the variable, and is looked up through
       // the variable it was set for.
       const HistoryDeadband& band = r.h.interp().deadbandOf(r.h.valueOf(r.find("TEMPERATUR")));
       EXPECT_TRUE(band.present);
       EXPECT_EQ(band.minChange, 0.5);
     }},
};

// A namespace variable because the checks receive nothing but a Macro. runFamily empties it before
// each case, so it holds the names from the current run alone.
std::vector<std::string> opened;  // by the document opener of the run

// The counter assignments after the program and mail statements show that the macro goes on with
// its next line once the request has been handed over.
const std::vector<Case> kMailProgramsDisplays = {
    {"ausf\xFChren",
     {"Ausf\xFChren(\"notiz.txt\")", "Zaehler := 3"},
     1,
     [](Macro& r) {
       EXPECT_EQ(opened, std::vector<std::string>{"notiz.txt"});
       EXPECT_EQ(r.value("ZAEHLER"), VR::integer(3));
     }},
    {"e-mail senden",
     {"e-mail senden (\"a@b.de\", \"Betreff\", \"Text\")", "Zaehler := 2"},
     1,
     [](Macro& r) {
       const std::vector<MailJob> jobs = r.h.state.mailQueue.takeAll();
       // Guards the index below: with no job queued, this leaves the check before jobs[0] is
       // touched.
       ASSERT_EQ(jobs.size(), 1u);
       EXPECT_EQ(jobs[0].recipients, "a@b.de");
       EXPECT_EQ(jobs[0].subject, "Betreff");
       EXPECT_EQ(jobs[0].body, "Text");
       EXPECT_EQ(r.value("ZAEHLER"), VR::integer(2));
     }},
    {"anzeigen",
     {"Anzeigen(Lampe)"},
     1,
     [](Macro& r) {
       const std::vector<CommandRecord> sent = r.h.state.commands.takeAll();
       ASSERT_EQ(sent.size(), 1u);
       EXPECT_EQ(sent[0].datapoint, "STATE");
     },
     [](Macro& r) {
       // The command for a display is built from the object's device, so the case supplies one.
       // Its value key "STATE" is what the check expects as the datapoint.
       r.obj("LAMPE").device = std::make_unique<DeviceRecord>();
       r.obj("LAMPE").device->address = "ABC123:1";
       r.obj("LAMPE").device->valueKey = "STATE";
     }},
    {"Anzeige l\xF6schen",
     {"L\xF6scheAnzeige(Anzeige)"},
     1,
     [](Macro& r) { EXPECT_EQ(r.h.var(r.variable("ANZEIGE.ZEILE")).value.number, 0); },
     [](Macro& r) {
       ObjectRecord& o = r.obj("ANZEIGE");
       o.devCode = 1010;
       o.device = std::make_unique<DeviceRecord>();
       // The group names the display's variables by index. It is filled before the assignment
       // because the device receives a copy, and later changes to the local group would not reach
       // it.
       VariableGroupRecord group;
       group.vars[0] = r.variable("ANZEIGE.ZEILE");
       o.device->extension = group;
       // Starts at 7 so that the expected 0 can only come from the clearing statement.
       r.h.var(group.vars[0]).value = VR::integer(7);
     }},
};

// The last argument of DateiSchreiben picks the line end: 1 writes "\n" and 2 writes "\r\n". Text
// is appended by default, and a "*" after the file name starts the file over, so "alt" disappears.
// The placeholder %<Temperatur> becomes the current value with a decimal comma, "20,5". Writes to
// paths outside the folder create no file, yet the macro still ends with 1.
const std::vector<Case> kFiles = {
    {"Zeile mit Platzhalter anh\xE4ngen",
     {"DateiSchreiben(\"log.txt\", \"Temp: %<Temperatur>\", 1)", "DateiSchreiben(\"log.txt\", \"Ende\", 2)"},
     1,
     [](Macro& r) { EXPECT_EQ(r.file("log.txt"), "alt\nTemp: 20,5\nEnde\r\n"); },
     [](Macro& r) { std::ofstream(r.h.dir.prefix() + "log.txt", std::ios::binary) << "alt\n"; }},
    {"Datei neu beginnen",
     {"DateiSchreiben(\"log.txt*\", \"neu\", 1)", "DateienSchliessen"},
     1,
     [](Macro& r) { EXPECT_EQ(r.file("log.txt"), "neu\n"); },
     [](Macro& r) { std::ofstream(r.h.dir.prefix() + "log.txt", std::ios::binary) << "alt\n"; }},
    {"Datei l\xF6schen",
     {"DateiL\xF6schen(\"weg.txt\")"},
     1,
     [](Macro& r) { EXPECT_FALSE(fs::exists(r.h.dir.prefix() + "weg.txt")); },
     [](Macro& r) { std::ofstream(r.h.dir.prefix() + "weg.txt") << "x"; }},
    {"au\xDF"
     "erhalb des Ordners",
     {"DateiSchreiben(\"../x.txt\", \"nein\", 1)", "DateiSchreiben(\"/tmp/orv-b19-x.txt\", \"nein\", 1)"},
     1,
     [](Macro& r) {
       // The prefix ends in a slash, so the first parent_path only removes that and the second
       // goes up a folder: "/tmp/h/" becomes "/tmp/h", then "/tmp".
       EXPECT_FALSE(fs::exists(fs::path(r.h.dir.prefix()).parent_path().parent_path() / "x.txt"));
       EXPECT_FALSE(fs::exists("/tmp/orv-b19-x.txt"));
     }},
    {"Werte lesen",
     {"WerteLesen(\"werte.txt\")"},
     1,
     [](Macro& r) {
       EXPECT_EQ(r.value("ZAEHLER"), VR::integer(12));
       // The literal is split after \xDF because the following "e" is a hexadecimal digit and
       // would otherwise be read as part of the escape.
       EXPECT_EQ(r.value("NOTIZ"), VR::textValue("Gr\xFC\xDF"
                                                 "e"));
     },
     [](Macro& r) {
       // Names may be written in mixed case here, and the quotes around a text do not become part
       // of the value.
       std::ofstream(r.h.dir.prefix() + "werte.txt", std::ios::binary)
           << "Zaehler=12\n;Notiz=nein\nNotiz=\"Gr\xFC\xDF"
              "e\"\n";
     }},
    {"Werte sichern",
     {"Zaehler := 5", "WerteSichern"},
     1,
     [](Macro& r) {
       // The save file takes its name from the program file, so Haus.KEX set in the preparation
       // leads to Haus.###. Each entry is object and variable name, here both ZAEHLER. The line
       // breaks in the search text make it match a whole line, so a value such as 55 would not
       // pass.
       const std::string saved = r.file("Haus.###");
       EXPECT_NE(saved.find("\nZAEHLER.ZAEHLER=5\n"), std::string::npos) << saved;
     },
     [](Macro& r) { r.h.state.programFileName = r.h.dir.prefix() + "Haus.KEX"; }},
    {"Datenpunkt",
     {"Datenpunkt(Heizung, \"Soll\", 21.5)"},
     1,
     [](Macro& r) {
       // The German name "Soll" is translated to the device's datapoint SET_TEMPERATURE, and the
       // address comes from the prepared device.
       const std::vector<CommandRecord> sent = r.h.state.commands.takeAll();
       ASSERT_EQ(sent.size(), 1u);
       EXPECT_EQ(sent[0].datapoint, "SET_TEMPERATURE");
       EXPECT_EQ(sent[0].address, "MEQ0012345:4");
       EXPECT_DOUBLE_EQ(sent[0].value.real, 21.5);
     },
     [](Macro& r) {
       r.obj("HEIZUNG").device = std::make_unique<DeviceRecord>();
       r.obj("HEIZUNG").device->address = "MEQ0012345:4";
     }},
};

// These are the functions FunctionsTest runs from hand-written code, reached here through their
// German names and the compiler.
const std::vector<Case> kFunctions = {
    {"Zeit und Kalender",
     {"Zaehler := Stunde + Monatstag", "Notiz := Wochentag", "Temperatur := Taupunkt(20, 50)"},
     1,
     [](Macro& r) {
       // A new house starts at 10:00 local time on Monday the 17th, so hour plus day of the month
       // is 27.
       EXPECT_EQ(r.value("ZAEHLER"), VR::integer(10 + 17));
       EXPECT_EQ(r.value("NOTIZ"), VR::textValue("Montag"));
       EXPECT_NEAR(r.value("TEMPERATUR").real, 9.26, 0.05);
     }},
    {"Texte",
     {"Notiz := TextLinks(\"ABCDEF\", 2)", "Zaehler := TextL\xE4nge(\"ABCDEF\")"},
     1,
     [](Macro& r) {
       EXPECT_EQ(r.value("NOTIZ"), VR::textValue("AB"));
       EXPECT_EQ(r.value("ZAEHLER"), VR::integer(6));
     }},
    {"Teiltext und Feld",
     {"Notiz := TextTeil(\"ABCDEF\", 2, 3) + TextFeld(\"rot;gelb\", 2)"},
     1,
     [](Macro& r) { EXPECT_EQ(r.value("NOTIZ"), VR::textValue("BCDgelb")); }},
    {"Objekttest",
     {"wenn geschaltet(Lampe) dann", "Merker einschalten", "endewenn"},
     1,
     [](Macro& r) { EXPECT_EQ(r.value("MERKER"), VR::list(1)); },
     [](Macro& r) { r.obj("LAMPE").valueChanged = 1; }},
    {"Objekttest falsch",
     {"wenn aktiviert(Lampe) dann", "Merker einschalten", "endewenn"},
     1,
     [](Macro& r) { EXPECT_EQ(r.value("MERKER"), VR::list(0)); },
     [](Macro& r) { r.obj("LAMPE").active = 0; }},
};

// The position in this list is the family number used by runFamily and in the macro names.
// Inserting a table anywhere but at the end shifts the numbers in the tests below.
const std::vector<const std::vector<Case>*> kFamilies = {&kObjectFlags, &kGroupAndSettings,
                                                         &kMailProgramsDisplays, &kFiles, &kFunctions};

// The macro of a case: "FALL<family>_<row>".
std::string macroName(std::size_t family, std::size_t row) {
  return "Fall" + std::to_string(family) + "_" + std::to_string(row);
}

// Puts the macros of all cases into one house, so a single compiler run covers every table. A
// statement that does not compile therefore affects the whole suite, not just its own row.
std::string houseSource() {
  SourceHouse house("Sprachtest");
  // A switch with two named states, off first and on second, which is why the checks compare with
  // list(0) and list(1). It starts at 0.
  const std::vector<std::string> sw = {"OK=U", "OTI=Schalter;1Z:aus;2Z:an", "OT=Schalter", "SV=0"};
  house.object("Lampe", sw, {"&GR=1", "*G=Licht"});
  house.object("Flur", sw, {"&GR=1", "*G=Keller"});
  house.object("Merker", sw);
  house.object("Temperatur", {"OK=N", "SV=20,5"});
  house.object("Zaehler", {"OK=N", "SV=0"});
  house.object("Notiz", {"OK=S"});
  house.object("Heizung", {"OK=N", "SV=20,0"});
  // The extra line declares the variable Zeile, found later as "ANZEIGE.ZEILE".
  house.object("Anzeige", {"OK=N", "SV=0"}, {"*V=Zeile;Zahl;0;-1"});
  for (std::size_t f = 0; f < kFamilies.size(); ++f)
    for (std::size_t row = 0; row < kFamilies[f]->size(); ++row) {
      std::vector<std::string> body;
      // Each statement of a macro body is written as its own line with the prefix "*P=".
      for (const std::string& s : (*kFamilies[f])[row].lines) body.push_back("*P=" + s);
      house.object(macroName(f, row), {"OK=M"}, body);
    }
  return house.text();
}

// Compiles the source once for the suite; each case then loads the resulting program file again.
// The static members carry the folder, the compiler's report and its success from the suite's
// setup to the individual tests.
class GermanStatements : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A writable array, since mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/orv-german-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const std::string source = dir_ + "/Act_File.$$$";
    // The temporary stream is closed at the end of this statement, so the complete source is on
    // disk before the compiler starts.
    std::ofstream(source, std::ios::binary) << houseSource();
    const pid_t compile = engine::testing::spawnIn(
        dir_, {std::string(ORV_BIN_DIR) + "/OVCompile", source, std::string(ORV_LANG_DIR) + "/"});
    // Both steps must succeed: the process has to start, and it has to exit with 0. The report is
    // read in either case, because a failed compilation is when its text is needed.
    compiled_ = compile > 0 && engine::testing::waitFor(compile) == 0;
    std::ifstream report(dir_ + "/Act_File.LST");
    std::stringstream text;
    text << report.rdbuf();
    report_ = text.str();
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // A failure here skips the test body, so no case tries to load a missing program file, and the
  // message shows the compiler's report.
  void SetUp() override { ASSERT_TRUE(compiled_) << report_; }

  // Each case's macro in a fresh house loaded from the program file.
  void runFamily(std::size_t family) {
    // The opener is shared beyond this object, so the previous one is kept and put back after the
    // last case. The replacement only records the name and reports success; no program is started.
    const DocumentOpener previous = setDocumentOpener([](const std::string& name) {
      opened.push_back(name);
      return true;
    });
    for (std::size_t row = 0; row < kFamilies[family]->size(); ++row) {
      const Case& c = (*kFamilies[family])[row];
      SCOPED_TRACE(c.what);
      opened.clear();
      // Reading the file again for each row gives fresh tables, so flags and values changed by one
      // case do not reach the next.
      ProgramLoad load = readProgramFile(dir_ + "/Act_File.KEX", EngineConfig{}, 0);
      ASSERT_TRUE(load.ok()) << load.error;
      House h;
      // The loaded tables replace the house's own before the macro is looked up, since its index
      // refers to these tables.
      h.tables = std::move(*load.tables);
      h.enableFiles();
      Macro r{h};
      // The source says "Fall1_0" but the tables hold "FALL1_0", so the name goes through the same
      // upper-casing, umlauts included.
      h.macro = r.find(platform::upperGerman(macroName(family, row)));
      ASSERT_GE(h.macro, 0);
      h.interp();
      // Most rows have no preparation, and calling an empty std::function would throw.
      if (c.prepare) c.prepare(r);
      // Only an expectation, so the check still runs after an unexpected result and shows what the
      // macro left behind.
      EXPECT_EQ(h.run(h.macro), c.result);
      c.check(r);
    }
    setDocumentOpener(previous);
  }

  static std::string dir_;
  static std::string report_;
  static bool compiled_;
};
std::string GermanStatements::dir_;
std::string GermanStatements::report_;
// False until the compiler has succeeded, so the tests also stop in SetUp when the suite's setup
// ends early.
bool GermanStatements::compiled_ = false;

TEST_F(GermanStatements, ObjectFlags) {
  runFamily(0);
}
TEST_F(GermanStatements, GroupAssignmentSettingsAndHistory) {
  runFamily(1);
}
TEST_F(GermanStatements, MailProgramsAndDisplays) {
  runFamily(2);
}
TEST_F(GermanStatements, FilesSavedValuesAndDatapoints) {
  runFamily(3);
}
TEST_F(GermanStatements, Functions) {
  runFamily(4);
}

}  // namespace
}  // namespace engine::interp::testing
