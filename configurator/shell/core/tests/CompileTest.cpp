/*
 * Checks how a compiler's report reaches the user. Single report lines go through readReportLine,
 * syntaxErrorOf and syntaxErrorMessage first, then whole runs go through CompileProject. A fixture
 * gives those runs a temporary home, a project with one object, and recorders in place of the
 * logic editor, the message list window and the message box. A test installs its compiler before
 * calling CompileProject, either a script that delivers a prepared report or the built program.
 * The outcome is then read from the recorders, from the project's SysMsgList and from the files
 * left in the data folder.
 */
#include "configurator/shell/core/CompileCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/core/CompileReport.h"
#include "configurator/shell/core/tests/TestFiles.h"
#include "platform/SettingsStore.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Programs.h"
#include "testsupport/TempHome.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

TEST(CompileReport, ErrorTextTable) {
  // In rows that have an error text, display ends with that same text. It starts with " - " so
  // that it can be appended straight to a message: "ERROR:262" becomes "Fehler 262" plus " - sonst
  // ohne ...".
  struct Case {
    std::string raw, display, errorText;
  };
  // Umlauts are single bytes written as hex escapes. Such an escape swallows following hex digits,
  // so a letter from a to f directly after one needs a split literal; "\xF6riges" works because r
  // is no hex digit.
  const Case cases[] = {
      {"SYNTAX ERROR:250; OBJECT:LICHT; ROW:3; TEXT:wenn a; EXP:",
       "SYNTAX Fehler 250; Objekt:LICHT; Zeile :3; Text:wenn a; Text: - endewenn fehlt", " - endewenn fehlt"},
      {"ERROR:261; TEXT:x; EXP:y", "Fehler 261; Text:x; Text:y - endewenn ohne zugeh\xF6riges wenn",
       " - endewenn ohne zugeh\xF6riges wenn"},
      {"ERROR:262", "Fehler 262 - sonst ohne zugeh\xF6riges wenn", " - sonst ohne zugeh\xF6riges wenn"},
      {"ERROR:265", "Fehler 265 - sonst ohne zugeh\xF6riges wenn", " - sonst ohne zugeh\xF6riges wenn"},
      {"ERROR:251", "Fehler 251 - endewenn ohne zugeh\xF6riges wenn", " - endewenn ohne zugeh\xF6riges wenn"},
      {"ERROR:266", "Fehler 266 - endewenn ohne zugeh\xF6riges wenn", " - endewenn ohne zugeh\xF6riges wenn"},
      {"ERROR:252", "Fehler 252 - dann fehlt in Wenn-Bedingung", " - dann fehlt in Wenn-Bedingung"},
      {"ERROR:263", "Fehler 263 - dann fehlt in Wenn-Bedingung", " - dann fehlt in Wenn-Bedingung"},
      {"ERROR:264", "Fehler 264 - dann fehlt in Wenn-Bedingung", " - dann fehlt in Wenn-Bedingung"},
      {"ERROR:999", "Fehler - 999 - Zuwenig Speicher", " - Zuwenig Speicher"},
      {"SYNTAX ERROR 100; OBJECT:A", "SYNTAX ERROR 100; Objekt:A - Fehlendes Hochkomma",
       " - Fehlendes Hochkomma"},
      {"ERROR 201;", "ERROR 201; - Objektname nicht gefunden", " - Objektname nicht gefunden"},
      {"ERROR:209;", "ERROR:209; - Falscher Objekttyp", " - Falscher Objekttyp"},
      {"ERROR 240;", "ERROR 240; - Unerwarteter Ausdruck", " - Unerwarteter Ausdruck"},
      {"ERROR 225;", "ERROR 225; - offene Klammer erwartet", " - offene Klammer erwartet"},
      {"ERROR 227;", "ERROR 227; - Schliessende Klammer erwartet", " - Schliessende Klammer erwartet"},
      {"ERROR 222;", "ERROR 222; - Klammer zu fehlt", " - Klammer zu fehlt"},
      {"ERROR 220;", "ERROR 220; - Fehler in Ausdruck", " - Fehler in Ausdruck"},
      {"ERROR 221;", "ERROR 221; - Fehlender Operator in Ausdruck", " - Fehlender Operator in Ausdruck"},
      {"ERROR 230;", "ERROR 230; - Konstante ist hier unzul\xE4ssig", " - Konstante ist hier unzul\xE4ssig"},
      {"ERROR 216;", "ERROR 216; - Komma erwartet", " - Komma erwartet"},
      {"ERROR 256;", "ERROR 256; - fehlerhafter Vergleichsoperator", " - fehlerhafter Vergleichsoperator"},
      // The first matching row wins; only the first "ERROR:" is replaced.
      {"ERROR:250 ERROR:252 ERROR:", "Fehler 250 ERROR:252 ERROR: - endewenn fehlt", " - endewenn fehlt"},
      // Display rows test the rewritten line, raw rows the line as read.
      {"ERROR:209; OBJECT:X", "ERROR:209; Objekt:X - Falscher Objekttyp", " - Falscher Objekttyp"},
      {"SUCCESS", "SUCCESS", ""},
      {"ERROR 201 kein Semikolon", "ERROR 201 kein Semikolon", ""},
  };
  for (const Case& c : cases) {
    const ReportLine r = readReportLine(c.raw);
    EXPECT_EQ(r.display, c.display) << c.raw;
    EXPECT_EQ(r.errorText, c.errorText) << c.raw;
  }
  // 261, 262 and 265 drop the expression of a syntax error.
  SyntaxError e;
  ASSERT_TRUE(syntaxErrorOf(readReportLine("SYNTAX ERROR:262; OBJECT:A; ROW:x; TEXT:sonst; EXP:b+1"), e));
  EXPECT_EQ(e.expression, "");
  // "x" is no number, so the row becomes -1, yet the line still counts as a syntax error.
  EXPECT_EQ(e.row, -1);
  ASSERT_TRUE(syntaxErrorOf(readReportLine("SYNTAX ERROR:240; OBJECT:A; ROW:7; TEXT:t; EXP:b+1"), e));
  EXPECT_EQ(e.expression, "b+1");
  EXPECT_EQ(e.row, 7);
  // The caller's error text lands between the row's text and "- Ausdruck: ", with no blank added
  // before that dash.
  EXPECT_EQ(syntaxErrorMessage(e, " - x"), "Syntaxfehler in Zeile: t - x- Ausdruck: b+1");
  // Number and object alone do not make a syntax error; this line lacks the leading SYNTAX.
  EXPECT_FALSE(syntaxErrorOf(readReportLine("ERROR:250; OBJECT:A"), e));

  std::string s = "abcXYdef";
  // The cut works in place and takes the marker away too. A marker that does not occur leaves the
  // string as it was.
  CutAtText("XY", s);
  EXPECT_EQ(s, "abc");
  CutAtText("Q", s);
  EXPECT_EQ(s, "abc");
}

// One request to open an object, held as copies so that a test can look at it after CompileProject
// has returned.
struct EditorCall {
  std::string object;
  TDefStart start;
};

// Takes the place of the logic editor windows. It notes the call and returns at once, so a compile
// that opens the editor runs through without a user.
class RecordingEditor : public LogicEditorWindows {
 public:
  void editObject(model::TPSObj& obj, const TDefStart& start, int, int) override {
    calls.push_back({obj.ObjNam, start});
  }
  void presenceSimulation() override {}
  std::vector<EditorCall> calls;
};

// Each test gets a new fixture and so its own folders and project. parts_ points into port_ and
// editor_, and its callbacks capture this, so they are usable only while the fixture lives. home_
// is declared first and is therefore destroyed last.
class Compile : public ::testing::Test {
 public:
  void SetUp() override {
    fs::create_directories(home_.file("pgm"));
    fs::create_directories(home_.file("data"));
    // Sleeping for the requested time makes a wait that runs events through the port use up real
    // time instead of spinning.
    port_.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // Both folders end in a slash; the compiler's argument list checked below expects the program
    // folder in that form.
    p_.ProgramFolder = home_.file("pgm") + "/";
    p_.DataFolder = home_.file("data") + "/";
    p_.CurrentProjectFile = home_.file("data/Haus.SPG");
    p_.CurrentProjectName = "Haus";
    // With false the program is built for this PC and ends in .KEP. The tests for the other target
    // set it to true and give two different addresses.
    p_.Einst.TaskRInCent = false;
    model::LoadBuiltInTypes(p_);
    p_.GroupList = {" ", ""};
    // The mixed case matters: reports name this object LICHT, and the editor must still be opened
    // for "Licht".
    licht_ = model::AddNewObject(p_, "Licht", true, false);
    parts_.port = &port_;
    parts_.logic = &editor_;
    // The list is counted and the message text is kept, so a test can tell the possible outcomes
    // apart: list, message or editor.
    parts_.showMessageList = [this] { ++listShown_; };
    parts_.showPgmMessage = [this](const std::string& t, bool, int) { messages_.push_back(t); };
  }
  // The scripted compiler as OVCompile, with this report (none: it writes
  // nothing).
  void scriptCompiler(const std::string* report) {
    const std::string to = home_.file("pgm/OVCompile");
    // Overwriting lets one test call this again to change the report between two compiles.
    fs::copy_file(testsupport::sourceFile("configurator/shell/core/tests/scripted_compiler.py"), to,
                  fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all);
    // A null pointer differs from an empty report: it also removes the report of an earlier call,
    // so that nothing is left to pass on.
    if (report)
      writeFile(home_.file("pgm/report.txt"), *report);
    else
      fs::remove(home_.file("pgm/report.txt"));
  }
  // The real compiler and its language files.
  void realCompiler() {
    // create_symlink throws when the name exists, so call this once per test and not after
    // scriptCompiler, which puts a file at pgm/OVCompile.
    for (const char* f : {"OVCompile", "CompLang1.KVR", "CompLang2.KVR", "CompLang3.KVR", "CompLangKeys.KVR"})
      fs::create_symlink(testsupport::builtProgram(f), home_.file(std::string("pgm/") + f));
  }
  std::string data(const std::string& name) { return home_.file("data/" + name); }

  testsupport::TempHome home_;
  model::Project p_;
  model::TPSObj* licht_ = nullptr;
  platform::testing::ScriptedPort port_;
  RecordingEditor editor_;
  CompileParts parts_;
  int listShown_ = 0;
  std::vector<std::string> messages_;
};

// Follows one syntax error through the whole run: the object is found by its name, ROW:3 becomes
// the start position 3, and the explanation for 250 ends up in the editor's message. Reading stops
// at the error line, so the third line of the report is missing from SysMsgList.
TEST_F(Compile, SyntaxErrorOpensTheObjectEditorAtItsRow) {
  const std::string report = "ERRORS\nSYNTAX ERROR:250; OBJECT:LICHT; ROW:3; TEXT:wenn a; EXP:\nnot read\n";
  scriptCompiler(&report);
  p_.ProjectChanged = true;
  EXPECT_FALSE(CompileProject(p_, 1, parts_));
  ASSERT_EQ(editor_.calls.size(), 1u);
  // This is the project's spelling, not the upper-case one from the report.
  EXPECT_EQ(editor_.calls[0].object, "Licht");
  EXPECT_EQ(editor_.calls[0].start.Code, 2);
  EXPECT_EQ(editor_.calls[0].start.Page, 1);
  EXPECT_EQ(editor_.calls[0].start.GPos, 3);
  // EXP is empty here, so the message has no "- Ausdruck: " part.
  EXPECT_EQ(editor_.calls[0].start.Msg, "Syntaxfehler in Zeile: wenn a - endewenn fehlt");
  EXPECT_EQ(p_.SysMsgList,
            (std::vector<std::string>{
                "ERRORS", "SYNTAX Fehler 250; Objekt:LICHT; Zeile :3; Text:wenn a; Text: - endewenn fehlt"}));
  // A failed compile must not clear the mark for unsaved changes.
  EXPECT_TRUE(p_.ProjectChanged);
  // The compiler gets two arguments: the working file Act_File.$$$ in the data folder and the
  // program folder with its slash.
  EXPECT_EQ(readFile(home_.file("pgm/args.txt")), data("Act_File.$$$") + "\n" + home_.file("pgm") + "/");
  // Although the working file is called Act_File, the report is kept under the project's name.
  EXPECT_TRUE(fs::exists(data("Haus.LST")));
  // The editor already shows the error, so the message list stays closed.
  EXPECT_EQ(listShown_, 0);
}

TEST_F(Compile, SuccessNeedsLineZeroAndTheProgramFile) {
  // SUCCESS stands in the second line here. That is no success, and the list opens so that the
  // user can read the report.
  const std::string late = "Compiler\nSUCCESS\n";
  scriptCompiler(&late);
  EXPECT_FALSE(CompileProject(p_, 1, parts_));
  EXPECT_EQ(listShown_, 1);
  EXPECT_TRUE(messages_.empty());

  // Trailing blanks do not spoil the success line, and SysMsgList keeps them.
  const std::string ok = "SUCCESS  \n";
  scriptCompiler(&ok);
  EXPECT_TRUE(CompileProject(p_, 1, parts_));
  EXPECT_EQ(messages_, std::vector<std::string>{kCompiledText});
  EXPECT_EQ(p_.CurrentProgramFile, data("Haus.KEP"));
  EXPECT_EQ(p_.SysMsgList, std::vector<std::string>{"SUCCESS  "});
}

// A HomeMatic channel the program cannot reach (no channel number, an
// actuator without a bus): the compile builds the program, but the message
// list names each such object instead of the success message.
TEST_F(Compile, BindingsThatReachNoDeviceAreNamedInsteadOfTheSuccess) {
  const std::string ok = "SUCCESS\n";
  scriptCompiler(&ok);
  auto module = std::make_unique<model::TPSModul>();
  // The module points to itself. Moving the unique_ptr into ModulList later hands over ownership
  // but leaves the module at its address, so this pointer stays valid.
  module->ModulP = module.get();
  module->SysID = model::SysHomeMatic;
  struct Channel {
    const char* object;
    const char* address;
    int hdwTyp, busTyp;
  };
  // Three of the five are reported: Stehlampe has "?" as its channel, Flurlampe has type 1 with
  // bus 0, and Wandlicht has nothing before the colon. Taster also has bus 0 but type 2 and
  // passes, as does the complete Deckenlicht.
  for (const Channel& c :
       {Channel{"Stehlampe", "LEQ1112223:?", 1, 2001}, Channel{"Flurlampe", "LEQ1112224:1", 1, 0},
        Channel{"Taster", "LEQ1112225:1", 2, 0}, Channel{"Deckenlicht", "LEQ1112226:1", 1, 2001},
        Channel{"Wandlicht", ":2", 1, 2001}}) {
    auto d = std::make_unique<model::TDevice>();
    d->AdrS = c.address;
    d->HdwTyp = c.hdwTyp;
    d->BusTyp = c.busTyp;
    d->ObjP = model::AddNewObject(p_, c.object, true, false);
    module->DeviceList.push_back(std::move(d));
  }
  p_.ModulList.add("Dimmer", std::move(module));
  // The warnings do not make the compile fail; they decide which window opens.
  EXPECT_TRUE(CompileProject(p_, 1, parts_));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(listShown_, 1);
  // The warnings follow the report's own lines, in the order of DeviceList.
  EXPECT_EQ(p_.SysMsgList, (std::vector<std::string>{"SUCCESS",
                                                     "Warnung: Objekt Stehlampe: der Adresse LEQ1112223:? "
                                                     "fehlt die Kanalnummer, das Ger\xE4t wird nicht "
                                                     "erreicht.",
                                                     "Warnung: Objekt Flurlampe: f\xFCr das Ger\xE4t "
                                                     "LEQ1112224:1 ist kein Bus der Zentrale angegeben, es "
                                                     "wird nicht erreicht.",
                                                     "Warnung: Objekt Wandlicht: der Adresse :2 fehlt die "
                                                     "Seriennummer des Moduls (\"Adresse \xE4ndern\"), das "
                                                     "Ger\xE4t wird nicht erreicht."}));
}

TEST_F(Compile, NoOldReportOrProgramFilePassesForThisCompile) {
  const std::string ok = "SUCCESS\n";
  scriptCompiler(&ok);
  ASSERT_TRUE(CompileProject(p_, 1, parts_));
  // Leftovers that look like a good result are planted under the compiler's working names. The
  // second compiler writes nothing, so accepting either file would wrongly report success.
  writeFile(data("Act_File.LST"), "SUCCESS\n");
  writeFile(data("Act_File.KEX"), "old");
  scriptCompiler(nullptr);
  EXPECT_FALSE(CompileProject(p_, 1, parts_));
  // The error gives the name the report would have had in the end, not the working name.
  EXPECT_EQ(port_.errors(), std::vector<std::string>{"Datei " + data("Haus.LST") + " nicht gefunden"});
  // The SUCCESS line of the first compile must be gone as well.
  EXPECT_TRUE(p_.SysMsgList.empty());
  EXPECT_FALSE(fs::exists(data("Haus.LST")));
}

TEST_F(Compile, NewProgramFileReplacesTheOldOneOrStaysUnderItsOwnName) {
  const std::string ok = "SUCCESS\n";
  scriptCompiler(&ok);
  writeFile(data("Haus.KEP"), "old program");
  ASSERT_TRUE(CompileProject(p_, 1, parts_));
  // "KEX" is the content that comes from the scripted compiler, so the old program was really
  // replaced.
  EXPECT_EQ(readFile(data("Haus.KEP")), "KEX");
  EXPECT_FALSE(fs::exists(data("Act_File.KEX")));

  // A folder in the program file's place: the new program stays where the
  // compiler put it, and the message names both.
  fs::remove(data("Haus.KEP"));
  // The inner folder keeps Haus.KEP from being empty, so a plain remove cannot clear it out of the
  // way.
  fs::create_directories(data("Haus.KEP/inside"));
  EXPECT_FALSE(CompileProject(p_, 1, parts_));
  EXPECT_EQ(port_.errors(), std::vector<std::string>{"Fehler beim Erstellen der Datei " + data("Haus.KEP") +
                                                     " . Daten sind in Datei " + data("Act_File.KEX")});
  EXPECT_EQ(readFile(data("Act_File.KEX")), "KEX");
  EXPECT_TRUE(fs::is_directory(data("Haus.KEP/inside")));
}

TEST_F(Compile, BaseNameReplacesOnlyARealExtension) {
  const std::string ok = "SUCCESS\n";
  scriptCompiler(&ok);
  // The target is another machine only when this flag is set and the two addresses differ; the
  // program then ends in .KEX.
  p_.Einst.TaskRInCent = true;
  p_.Einst.IPAdrOwn = "192.168.1.5";
  p_.Einst.IPTaskR = "192.168.1.9";
  // Without an extension the new one is appended, Haus to Haus.KEX, where Haus.SPG would have its
  // ending replaced.
  p_.CurrentProjectFile = data("Haus");
  ASSERT_TRUE(CompileProject(p_, 1, parts_));
  EXPECT_EQ(p_.CurrentProgramFile, data("Haus.KEX"));
  EXPECT_TRUE(fs::exists(data("Haus.LST")));
  platform::SettingsStore files("TaskrunnerWin\\FILES");
  // Just the file name is stored, without its folder.
  EXPECT_EQ(files.readString("TRANSFILE", ""), "Haus.KEX");
  // The same address as the own one still means this PC.
  p_.Einst.IPTaskR = p_.Einst.IPAdrOwn;
  ASSERT_TRUE(CompileProject(p_, 1, parts_));
  EXPECT_EQ(p_.CurrentProgramFile, data("Haus.KEP"));
}

TEST_F(Compile, HangingCompilerIsBoundedAndCancellable) {
  const std::string to = home_.file("pgm/OVCompile");
  // exec turns the shell itself into sleep, so the process that was started is the one that hangs
  // and no child outlives it.
  writeFile(to, "#!/bin/sh\nexec sleep 30\n");
  fs::permissions(to, fs::perms::owner_all);
  // Far below the 30 seconds of the sleep, so it is the limit that ends this run.
  parts_.timeoutMs = 300;
  EXPECT_FALSE(CompileProject(p_, 1, parts_));
  ASSERT_EQ(port_.errors().size(), 1u);
  EXPECT_EQ(port_.errors()[0], "Compilieren abgebrochen: der Compiler antwortet nicht.");

  int asked = 0;
  bool shown = false, hidden = false;
  // The limit is now as long as the sleep, so the quick way out is the cancel.
  parts_.timeoutMs = 30000;
  parts_.wait.show = [&](const std::string&) { shown = true; };
  // Answers yes on the fourth question, which shows that the wait asks repeatedly and not just
  // once at the start.
  parts_.wait.cancelled = [&] { return ++asked > 3; };
  parts_.wait.hide = [&] { hidden = true; };
  EXPECT_FALSE(CompileProject(p_, 1, parts_));
  // The wait display has to be taken down after a cancel too.
  EXPECT_TRUE(shown && hidden);
  // The port still holds the timeout error from the first run, hence back().
  EXPECT_EQ(port_.errors().back(), "Compilieren abgebrochen.");
}

TEST_F(Compile, WaitLimitsComeFromTheSettings) {
  // With no entry stored, the given default comes back unchanged.
  EXPECT_EQ(waitLimitMs("COMPILEWAIT", kCompilerTimeoutMs), 300000);
  platform::SettingsStore s("k-varenta\\INITALL");
  // The setting is in seconds and the result in milliseconds: "12" gives 12000. A negative entry
  // such as "-1" falls back to the default.
  s.writeString("COMPILEWAIT", "12");
  s.writeString("ASSISTWAIT", "-1");
  // waitLimitMs gets only the key and reads the store itself, so the entries must be saved first.
  ASSERT_TRUE(s.save());
  EXPECT_EQ(waitLimitMs("COMPILEWAIT", kCompilerTimeoutMs), 12000);
  EXPECT_EQ(waitLimitMs("ASSISTWAIT", 60000), 60000);
}

TEST_F(Compile, RealCompilerBuildsPcAndCentralProgramFiles) {
  realCompiler();
  licht_->AnwList = {"-wenn Licht eingeschaltet dann", "-Licht ausschalten", "-endewenn"};
  // On failure the message list is printed, since it holds what the compiler reported.
  ASSERT_TRUE(CompileProject(p_, 1, parts_)) << ::testing::PrintToString(p_.SysMsgList);
  EXPECT_TRUE(fs::exists(data("Haus.KEP")));
  EXPECT_TRUE(fs::exists(data("Haus.LST")));
  EXPECT_EQ(messages_, std::vector<std::string>{kCompiledText});

  // The same project is compiled again for another machine, which gives Haus.KEX beside the
  // Haus.KEP from before.
  p_.Einst.TaskRInCent = true;
  p_.Einst.IPAdrOwn = "192.168.1.5";
  p_.Einst.IPTaskR = "192.168.1.9";
  ASSERT_TRUE(CompileProject(p_, 2, parts_));
  EXPECT_TRUE(fs::exists(data("Haus.KEX")));
  platform::SettingsStore files("TaskrunnerWin\\FILES");
  EXPECT_EQ(files.readString("TRANSFILE", ""), "Haus.KEX");
}

TEST_F(Compile, RealCompilerErrors) {
  realCompiler();
  licht_->AnwList = {"-wenn Licht eingeschaltet dann", "-Licht ausschalten"};
  EXPECT_FALSE(CompileProject(p_, 1, parts_));
  // Exactly one of the two must happen, the list or the editor; which one is left open here.
  EXPECT_EQ(listShown_ + static_cast<int>(editor_.calls.size()), 1)
      << ::testing::PrintToString(p_.SysMsgList);
  bool found = false;
  for (const auto& l : p_.SysMsgList)
    found |= l.find("Fehler 250 Objekt:LICHT - endewenn fehlt") != std::string::npos;
  EXPECT_TRUE(found) << ::testing::PrintToString(p_.SysMsgList);

  // The first compile may have opened the editor, so the record is emptied before counting again.
  editor_.calls.clear();
  licht_->AnwList = {"-Licht ausschalten", "-Licht quaxeln"};
  EXPECT_FALSE(CompileProject(p_, 1, parts_));
  ASSERT_EQ(editor_.calls.size(), 1u) << ::testing::PrintToString(p_.SysMsgList);
  EXPECT_EQ(editor_.calls[0].object, "Licht");
  // The second statement is the faulty one, so rows count from 1.
  EXPECT_EQ(editor_.calls[0].start.GPos, 2);
  // rfind with position 0 tests for a prefix. The rest of the wording comes from the real compiler
  // and is not pinned down.
  EXPECT_EQ(editor_.calls[0].start.Msg.rfind("Syntaxfehler in Zeile: ", 0), 0u) << editor_.calls[0].start.Msg;
  EXPECT_NE(editor_.calls[0].start.Msg.find("- Ausdruck: "), std::string::npos) << editor_.calls[0].start.Msg;
}

}  // namespace
}  // namespace shell
