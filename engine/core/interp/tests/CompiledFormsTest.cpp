// Every statement and function of the keyword table in each form OVCompile
// accepts (with and without parentheses, optional operands present and
// absent), compiled with the shipped language files into one program file
// and run by the interpreter: the statement after it must run and no
// "IPB" line may appear. Each form is compiled twice, followed by a marker
// assignment and as the last statement of its macro.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/interp/ProgramTest.h"
#include "engine/core/interp/RunResults.h"
#include "engine/core/interp/tests/JobsFixture.h"
#include "engine/core/interp/tests/SourceHouse.h"
#include "engine/core/program/ProgramReader.h"
#include "engine/core/tests/Spawn.h"
#include "format/KeywordTable.h"
#include "platform/Cp1252.h"

namespace engine::interp::testing {
namespace {

namespace fs = std::filesystem;

// A loopback port that is bound but never listens: every connection to it
// is refused at once, so the jobs end without waiting for a peer.
class RefusingPort {
 public:
  // The port in the zeroed address is 0, which lets the system pick a free one; getsockname then
  // reads back which it was. If either call fails, port stays 0.
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0)
      port = ntohs(a.sin_port);
  }
  // The socket stays open as long as the object lives, because closing it would let another
  // process take the port and listen there.
  ~RefusingPort() { ::close(fd_); }
  int port = 0;

 private:
  int fd_ = -1;
};

enum class After {
  Runs,  // the macro goes on behind the statement
  Ends,  // the statement ends the run by its meaning ($RETURN, words without action)
};

// One way of writing a statement, as the source lines of a macro body, with what the run is
// expected to do behind it.
struct Form {
  std::vector<std::string> lines;  // "{P}" stands for the refusing port
  After after = After::Runs;
};

// Operand texts used by the forms.
const std::string kUrl = "\"http://127.0.0.1/x\"";

// Three spellings for a statement on an object, for example "$CALL Lampe", "$CALL(Lampe)" and
// "$CALL (Lampe)"; the blank before the parenthesis is a case of its own.
std::vector<Form> objectForms(const std::string& keyword, After after = After::Runs) {
  return {{{keyword + " Lampe"}, after}, {{keyword + "(Lampe)"}, after}, {{keyword + " (Lampe)"}, after}};
}

std::vector<Form> oneOperand(const std::string& keyword, const std::string& operand) {
  return {{{keyword + " " + operand}}, {{keyword + "(" + operand + ")"}}};
}

// Each optional tail of an operand list, with and without parentheses.
std::vector<Form> operandLists(const std::string& keyword, const std::vector<std::string>& operands,
                               std::size_t required, bool parensOnly = false) {
  std::vector<Form> out;
  // Lists grow from the required operands to all of them. $GETURL with three operands and one
  // required gives lengths 1, 2 and 3, each without and with parentheses, so six forms. When
  // required equals the number of operands, only the full list is built.
  for (std::size_t n = required; n <= operands.size(); ++n) {
    std::string list;
    for (std::size_t i = 0; i < n; ++i) list += (i ? ", " : "") + operands[i];
    if (!parensOnly) out.push_back({{keyword + " " + list}});
    out.push_back({{keyword + "(" + list + ")"}});
  }
  return out;
}

std::vector<Form> statementForms() {
  std::vector<Form> f;
  auto add = [&](std::vector<Form> more) { f.insert(f.end(), more.begin(), more.end()); };
  // The assignment of 99 stands between the jump and its label, so the run has to find the label
  // further down and go on from there.
  add({{{"$GOTO Weiter", "Zaehler := 99", "Weiter:"}}});
  add({{{"$IF Zaehler = 0 $THEN", "Zaehler := 1", "$ENDIF"}}});
  // Zaehler starts at 0, so this condition is false and the $ELSE branch is taken, while the form
  // before it takes the $THEN branch.
  add({{{"$IF Zaehler = 1 $THEN", "Zaehler := 1", "$ELSE", "Zaehler := 2", "$ENDIF"}}});
  add({{{"$IF Zaehler = 0", "$THEN", "Zaehler := 1", "$ENDIF"}}});
  add(objectForms("$CALL"));
  add(objectForms("$RUN"));
  add({{{"$RETURN"}, After::Ends}});
  add(oneOperand("$WAIT", "5"));
  add(oneOperand("$WAIT", "Zaehler + 1"));
  add(oneOperand("$WAIT", "$RANDOMTIME(60)"));
  add(oneOperand("$WAIT", "(Zaehler + 1) * 2"));
  for (const char* k :
       {"$DEACT", "$ACT", "$VIS", "$UNVIS", "$DONE", "$SETTIMETABVAL", "$SENDDEVICE", "$REQUESTDEVICE",
        "$REQUESTALLDEVICES", "$STOPDEVICE", "$CANCEL", "$UPDATEDISPLAY", "$CLEARDISPLAY"})
    add(objectForms(k));
  // The expected outcome comes from the keyword table: a row marked NoAction ends the run, any
  // other lets it go on. The lookup's result is used directly as an index, so a word added here
  // must be among the statement rows.
  for (const char* k : {"$DIMUP", "$DIMDOWN", "$DIM", "$STOPDIM", "$FREE", "$GETMAIL"})
    add(objectForms(
        k, format::kKeywordTable[static_cast<std::size_t>(format::findKeyword(k, format::kStatementRows))]
                       .exec == format::Exec::NoAction
               ? After::Ends
               : After::Runs));
  add(oneOperand("$STARTWATCH", "Uhr"));
  add({{{"$SETVALUE(Heizung, \"Soll\", 21.5)"}}});
  for (const char* k : {"$PLAY", "$STARTWIN", "$TEXTTOSPEECH"}) add(oneOperand(k, "\"klang\""));
  add(oneOperand("$TEXTTOSPEECH", "\"Es ist \" + Notiz"));
  add({{{"$GROUPASSIGN(\"G\", \"licht\", 1)"}}});
  add({{{"$SETCFG(\"SETZEDT=,\")"}}});
  add(operandLists("$SENDMAIL", {"\"a@b.de\"", "\"Betreff\"", "\"Text\"", "Notiz"}, 3, true));
  add({{{"$SENDMAILEXT(\"a@b.de\", \"Betreff\", \"Text\", \"bild.jpg\")"}}});
  add(operandLists("$WRITEFILE", {"\"log.txt\"", "\"Zeile\"", "1"}, 3));
  add(oneOperand("$DELFILE", "\"weg.txt\""));
  add({{{"$CLOSEFILES"}}});
  add(oneOperand("$READVALFILE", "\"werte.txt\""));
  add(oneOperand("$EXECUTE", "\"notiz.txt\""));
  add(operandLists("$TEMPREDUCTION", {"Heizung", "2"}, 2));
  add({{{"$REFRESHROOMTS"}}, {{"$REFRESHROOMTS()"}}});
  add({{{"$SAVEALLVALUES"}}, {{"$SAVEALLVALUES()"}}});
  // As a statement $XXX ends the run; as a function with one operand it is expected to give a
  // value, see functionForms.
  add({{{"$XXX Lampe, 1"}, After::Ends}, {{"$XXX(Lampe, 1)"}, After::Ends}});
  add(operandLists("$SETHISTDIFF", {"\"Temperatur\"", "0.5"}, 2));
  add(operandLists("$GETURL", {kUrl, "{P}", "Notiz"}, 1));
  // The address with the leading star is tried only with all three operands, hence the 3.
  add(operandLists("$GETURL", {"\"*http://127.0.0.1/x\"", "{P}", "Notiz"}, 3));
  add(operandLists("$SENDSMS", {"\"0171\"", "\"Text\"", "\"Ich\"", "Notiz"}, 4, true));
  // The German words of the shipped language files write the same codes.
  add({{{"UrlAbrufen \"http://127.0.0.1/x\", {P}"}},
       {{"SystemvariableLesen \"Anwesend\""}},
       {{"SystemvariableSetzen \"Anwesend\", 1"}},
       {{"Warte 5 Sekunden"}},
       {{"warte(Zaehler + 1)"}},
       {{"Sprachausgabe(\"Es ist \" + Notiz)"}}});
  add(operandLists("$SETCCUSYSVAR", {"\"Anwesend\"", "1", "\"127.0.0.1\""}, 1));
  // Its target variable must be followed by the host inside parentheses.
  add({{{"$GETCCUSYSVAR \"Anwesend\""}},
       {{"$GETCCUSYSVAR \"Anwesend\", Zaehler"}},
       {{"$GETCCUSYSVAR \"Anwesend\", Zaehler, \"127.0.0.1\""}},
       {{"$GETCCUSYSVAR(\"Anwesend\", Zaehler, \"127.0.0.1\")"}}});
  return f;
}

// A value of each function and object test, into a variable of its kind.
std::vector<Form> functionForms() {
  std::vector<Form> f;
  // Adds a one-line form that assigns the expression and expects the run to go on. Expressions
  // expected to give no value are pushed by hand below with After::Ends.
  auto value = [&](const std::string& target, const std::string& expression) {
    f.push_back({{target + " := " + expression}});
  };
  for (const char* k : {"$CLOCKTIME", "$CLOCKREAL", "$DATE", "$DAYOFMONTH", "$MONTH", "$YEAR", "$HOUR",
                        "$MINUTE", "$SECOND", "$DAYOFWEEK", "$DAYOFYEAR", "$TIME", "$HOLIDAY"}) {
    value("Wert", k);
    // The added "+ 1" puts an operator right behind a word without operands, so a word that read
    // too much or too little of the code would spoil the rest of the expression.
    value("Wert", std::string(k) + " + 1");
  }
  for (const char* k : {"$SWPERIOD", "$TRIGGER"}) value("Wert", std::string(k) + "(Lampe)");
  // Words that give no value: the assignment fails and ends the run, as
  // any assignment without a value does.
  f.push_back({{"Wert := $FREE(Lampe)"}, After::Ends});
  f.push_back({{"Wert := $NOTUSED"}, After::Ends});
  f.push_back({{"Wert := $NOTUSED + 1"}, After::Ends});
  f.push_back({{"Wert := $GETVALUE(Heizung, \"Soll\")"}, After::Ends});
  value("Wert", "$STOPWATCH(Uhr)");
  value("Wert", "$RANDOMTIME(60)");
  value("Wert", "$DEWPOINT(20, 50)");
  // The offset in parentheses is optional, so both words are tried with and without it, and each
  // of these again with an operator behind it.
  for (const char* k : {"$SUNRISE", "$SUNSET"}) {
    value("Wert", k);
    value("Wert", std::string(k) + " + 1");
    value("Wert", std::string(k) + "(30)");
    value("Wert", std::string(k) + "(30) + 1");
  }
  value("Wert", "$COMPUTE(2 * 3)");
  for (const char* k :
       {"$SIN", "$ASIN", "$COS", "$ACOS", "$TAN", "$ATAN", "$SQRT", "$LN", "$LOG", "$ABS", "$XXX"})
    value("Wert", std::string(k) + "(0.5)");
  value("Wert", "$EXP(2, 3)");
  value("Wert", "$STRPOS(\"abc\", \"b\")");
  value("Wert", "$STRLEN(\"abc\")");
  value("Notiz", "$LEFTSTR(\"abc\", 2)");
  value("Notiz", "$RIGHTSTR(\"abc\", 2)");
  value("Notiz", "$STRCOPY(\"abcdef\", 2, 3)");
  value("Notiz", "$GETSTRPAR(\"rot;gelb\", 2, \";\")");
  value("Notiz", "$GETTEXTBETWEEN(\"a<b>c\", \"<\", \">\")");
  value("Notiz", "$UPCASE(\"abc\")");
  value("Notiz", "$LOWCASE(\"ABC\")");
  value("Notiz", "$STRREPLACE(\"abc\", \"b\", \"x\")");
  value("Notiz", "$GETSITEURL(\"x\")");
  value("Notiz", "$MAILLOG(1)");
  value("Notiz", "$OBJNAME(Lampe)");
  value("Notiz", "$OBJDESCR(Lampe)");
  // Nested calls: the inner $STRLEN gives 2, the length $LEFTSTR is to cut from the upper-cased
  // text, and a further call follows behind the plus.
  value("Notiz", "$LEFTSTR($UPCASE(\"abc\"), $STRLEN(\"ab\")) + $OBJNAME(Lampe)");
  // Each object test is used as a condition, as a negated condition and as a value in an
  // assignment.
  for (const char* k : {"$SWITCHED", "$ISACTIVE", "$LOWBAT", "$COMERROR"}) {
    f.push_back({{std::string("$IF ") + k + "(Lampe) $THEN", "Zaehler := 1", "$ENDIF"}});
    f.push_back({{std::string("$IF $NOT ") + k + "(Lampe) $THEN", "Zaehler := 1", "$ENDIF"}});
    value("Wert", std::string(k) + "(Lampe)");
  }
  for (const char* k : {"$FILEEXISTS", "$EXECWAIT"}) {
    f.push_back({{std::string("$IF ") + k + "(\"notiz.txt\") $THEN", "Zaehler := 1", "$ENDIF"}});
    value("Wert", std::string(k) + "(\"notiz.txt\")");
  }
  return f;
}

// One macro to compile and run: a form placed in one of four surroundings. The text in what names
// it in failure messages.
struct Case {
  std::string what;
  std::vector<std::string> lines;
  After after;
  bool last;  // the form is the macro's last statement, the marker stands before it
};

// The search starts over from the front after each replacement. It ends because the digits put in
// can't form a new "{P}".
std::string withPort(std::string line, int port) {
  for (std::size_t at = line.find("{P}"); at != std::string::npos; at = line.find("{P}"))
    line.replace(at, 3, std::to_string(port));
  return line;
}

// Each form yields four cases: followed by the marker, last behind the marker, before $ENDIF and
// before $ELSE. The order matters, since a case's position in the result gives both its macro's
// name and the project it is compiled in.
std::vector<Case> allCases(int port) {
  std::vector<Case> out;
  std::vector<Form> forms = statementForms();
  const std::vector<Form> functions = functionForms();
  forms.insert(forms.end(), functions.begin(), functions.end());
  for (const Form& form : forms) {
    std::vector<std::string> lines;
    std::string what;
    for (const std::string& l : form.lines) {
      lines.push_back(withPort(l, port));
      what += (what.empty() ? "" : " / ") + lines.back();
    }
    std::vector<std::string> followed = lines;
    followed.push_back("Marke := 1");
    out.push_back({what + " (followed)", followed, form.after, false});
    // Here the marker is set before the form runs, so it is expected to be 1 even when the form
    // ends the run.
    std::vector<std::string> last = {"Marke := 1"};
    last.insert(last.end(), lines.begin(), lines.end());
    out.push_back({what + " (last)", last, form.after, true});
    // Followed by the end of an IF block (E2) and by the jump of an $ELSE.
    std::vector<std::string> block = {"$IF Block = 0 $THEN"};
    block.insert(block.end(), lines.begin(), lines.end());
    block.insert(block.end(), {"$ENDIF", "Marke := 1"});
    out.push_back({what + " (before $ENDIF)", block, form.after, false});
    // Block is 0, so the first branch runs and must then jump over the $ELSE part. Zweig would
    // show a run that fell into it.
    std::vector<std::string> branch = {"$IF Block = 0 $THEN"};
    branch.insert(branch.end(), lines.begin(), lines.end());
    branch.insert(branch.end(), {"$ELSE", "Zweig := 1", "$ENDIF", "Marke := 1"});
    out.push_back({what + " (before $ELSE)", branch, form.after, false});
  }
  return out;
}

// Used both for writing the source and for finding the macro after loading, so the two can't drift
// apart.
std::string macroName(std::size_t i) {
  return "Form" + std::to_string(i);
}

// What the forms that carry the statement's ")" inside their expression
// leave: the wait span and the instruction text.
struct ValueCase {
  std::string line;
  std::int64_t waitSeconds;  // -1: no wait
  std::string instruction;   // the text pushed to the visualisations
};
// Each macro first sets Zaehler to 1, so "Zaehler + 3" waits 4 seconds and "2 * (Zaehler + 1) + 1"
// waits 5. In "$WAIT (Zaehler + 1) * 2" the parenthesis belongs to the expression: taking it for
// the statement's own would give 2 instead of 4.
const std::vector<ValueCase> kValueCases = {
    {"$WAIT 5", 5, ""},
    {"$WAIT(5)", 5, ""},
    {"$WAIT Zaehler + 3", 4, ""},
    {"$WAIT(Zaehler + 3)", 4, ""},
    {"$WAIT (Zaehler + 1) * 2", 4, ""},
    {"$WAIT((Zaehler + 1) * 2)", 4, ""},
    {"$WAIT(2 * (Zaehler + 1) + 1)", 5, ""},
    {"Warte 2 Minuten", 120, ""},
    {"warte(Zaehler + 2)", 3, ""},
    {"$TEXTTOSPEECH \"Es ist \" + Notiz", -1, "SA=Es ist kalt"},
    {"$TEXTTOSPEECH(\"Es ist \" + Notiz)", -1, "SA=Es ist kalt"},
    {"$STARTWIN(\"prog\" + \".exe\")", -1, "SW=prog.exe"},
    {"Sprachausgabe(\"Es ist \" + Notiz)", -1, "SA=Es ist kalt"},
    {"$PLAY(Notiz)", -1, "PL=kalt"},
};

// The number keeps these names apart from the plain object Wert that houseSource also defines.
std::string valueMacroName(std::size_t i) {
  return "Wert" + std::to_string(i);
}

using Macros = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Each project gets the same fixed objects, because a macro can only name objects of its own
// program file. The macros follow as objects of their own, one "*P=" entry per source line. An
// object that a new form mentions has to be added here.
std::string houseSource(const Macros& macros) {
  SourceHouse house("Formen");
  house.object("Lampe", {"OK=U", "OTI=Schalter;1Z:aus;2Z:an", "OT=Schalter", "SV=0"}, {"&GR=1", "*G=Licht"});
  house.object("Ziel", {"OK=M"}, {"*P=Zaehler := 7"});
  house.object("Marke", {"OK=N", "SV=0"});
  house.object("Zaehler", {"OK=N", "SV=0"});
  house.object("Wert", {"OK=N", "SV=0"});
  house.object("Uhr", {"OK=N", "SV=0"});
  house.object("Notiz", {"OK=S"});
  house.object("Temperatur", {"OK=N", "SV=20,5"});
  house.object("Heizung", {"OK=N", "SV=20,0", "ODC=10001"});
  house.object("Block", {"OK=N", "SV=0"});
  house.object("Zweig", {"OK=N", "SV=0"});
  for (const auto& [name, lines] : macros) {
    std::vector<std::string> body;
    for (const std::string& s : lines) body.push_back("*P=" + s);
    house.object(name, {"OK=M"}, body);
  }
  return house.text();
}

// The search moves on by one character after a hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Compiling is done once for the suite and the tests only read its results. Each test loads a
// program file afresh for every case, so no run sees values left by another.
class CompiledForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The port has to exist before the cases are built, since its number is written into their
    // source lines. It is held until the suite is torn down, so that connections made by the runs
    // are refused.
    refusing_ = new RefusingPort;
    cases_ = allCases(refusing_->port);
    // An array rather than a literal, because mkdtemp writes the final name into it.
    char tmpl[] = "/tmp/orv-forms-XXXXXX";
    // A failure leaves this function early with compiled_ still false, so SetUp then fails each
    // test of the fixture.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // A few projects of kChunk macros each, compiled side by side: every
    // case loads its own copy of the tables, so small files keep it fast.
    std::vector<Macros> projects;
    for (std::size_t i = 0; i < cases_.size(); ++i) {
      // A new project starts at cases 0, 40, 80 and so on. Case 85 lands in project 2, which is
      // what i / kChunk gives when the test looks for its file.
      if (i % kChunk == 0) projects.emplace_back();
      projects.back().push_back({macroName(i), cases_[i].lines});
    }
    projects.emplace_back();
    for (std::size_t i = 0; i < kValueCases.size(); ++i)
      projects.back().push_back({valueMacroName(i), {"Zaehler := 1", kValueCases[i].line}});
    // The value cases form one extra project behind the others. Its index is kept because it
    // depends on the number of cases.
    valueProject_ = projects.size() - 1;
    std::vector<pid_t> compiles;
    for (std::size_t k = 0; k < projects.size(); ++k) {
      fs::create_directory(projectDir(k));
      const std::string source = projectDir(k) + "/Act_File.$$$";
      // The stream is a temporary, so the source is written out and closed at the end of this
      // statement, before the compiler is started on it.
      std::ofstream(source, std::ios::binary) << houseSource(projects[k]);
      compiles.push_back(engine::testing::spawnIn(
          projectDir(k), {std::string(ORV_BIN_DIR) + "/OVCompile", source, std::string(ORV_LANG_DIR) + "/"}));
    }
    compiled_ = true;
    // All compilers are already running, and each started one is waited for even after another has
    // failed. A process that could not be started counts as a failure too. The listings of the
    // failed projects are joined in report_, which SetUp prints.
    for (std::size_t k = 0; k < compiles.size(); ++k) {
      if (compiles[k] > 0 && engine::testing::waitFor(compiles[k]) == 0) continue;
      compiled_ = false;
      std::ifstream report(projectDir(k) + "/Act_File.LST");
      std::stringstream text;
      text << report.rdbuf();
      report_ += text.str();
    }
  }
  static std::string projectDir(std::size_t k) { return dir_ + "/p" + std::to_string(k); }
  static std::string programFile(std::size_t k) { return projectDir(k) + "/Act_File.KEX"; }
  static void TearDownTestSuite() {
    fs::remove_all(dir_);
    delete refusing_;
  }

  void SetUp() override { ASSERT_TRUE(compiled_) << report_; }

  // Used for grouping the cases and for finding a case's file again; both places must divide by
  // the same number.
  static constexpr std::size_t kChunk = 40;
  static RefusingPort* refusing_;
  static std::vector<Case> cases_;
  static std::size_t valueProject_;
  static std::string dir_;
  static std::string report_;
  static bool compiled_;
};
RefusingPort* CompiledForms::refusing_ = nullptr;
std::vector<Case> CompiledForms::cases_;
std::size_t CompiledForms::valueProject_ = 0;
std::string CompiledForms::dir_;
std::string CompiledForms::report_;
bool CompiledForms::compiled_ = false;

// Every keyword of the statement and operand rows has a form above; the
// lower-case "$xxTHEN" cannot be written (statements are read upper-cased).
TEST(CompiledFormsTable, CoversEveryStatementAndFunction) {
  // Only the text of the forms is searched and nothing is compiled or run, so this test does
  // without the fixture and any port number will do.
  std::string all;
  // The blanks around each line let a keyword at its start or end match the patterns below.
  for (const Case& c : allCases(1))
    for (const std::string& l : c.lines) all += " " + l + " ";
  for (std::size_t row = format::kStatementRows.first; row <= format::kOperandRows.last; ++row) {
    const std::string keyword(format::kKeywordTable[row].keyword);
    if (keyword == "$xxTHEN") continue;
    // A keyword counts only with a blank before it and a blank, "(" or ":" behind it. "$DIMUP
    // Lampe" therefore doesn't cover $DIM, and a call nested directly behind a parenthesis doesn't
    // count either.
    const bool found = all.find(" " + keyword + " ") != std::string::npos ||
                       all.find(" " + keyword + "(") != std::string::npos ||
                       all.find(" " + keyword + ":") != std::string::npos;
    EXPECT_TRUE(found) << "row " << row << " " << keyword;
  }
}

TEST_F(CompiledForms, RunAndLetTheNextStatementRun) {
  // Replaces the opener with one that only reports success, so the forms that open a document
  // start no program on the test machine.
  const DocumentOpener previous = setDocumentOpener([](const std::string&) { return true; });
  int ran = 0;
  for (std::size_t i = 0; i < cases_.size(); ++i) {
    const Case& c = cases_[i];
    SCOPED_TRACE(c.what);
    ProgramLoad load = readProgramFile(programFile(i / kChunk), EngineConfig{}, 0);
    ASSERT_TRUE(load.ok()) << load.error;
    JobHouse h;
    h.tables = std::move(*load.tables);
    h.enableFiles();
    h.state.log.setLoggingOn(true);
    h.state.programFileName = h.dir.prefix() + "Haus.KEX";
    JobSettings settings;
    settings.smsCode = "0123456789";
    // Gateway and script port both lead to the refusing port, so the jobs fail quickly. What is
    // checked is that the macro goes on after such a failure, not what a peer answers.
    settings.smsGateway = "https://127.0.0.1:" + std::to_string(refusing_->port);
    settings.scriptPort = refusing_->port;
    h.jobs.setSettings(settings);
    h.tables.settings.smsCode = settings.smsCode;
    // A device for $SETVALUE, which ends the run for an object without one.
    ObjectRecord& heating = h.obj(h.tables.findObject("HEIZUNG"));
    heating.device = std::make_unique<DeviceRecord>();
    heating.device->address = "MEQ0012345:4";
    // The tables are searched with the upper-cased name: "Form12" is looked up as "FORM12".
    const std::int32_t macro = h.tables.findObject(platform::upperGerman(macroName(i)));
    ASSERT_GE(macro, 0);
    const std::int32_t marker = h.tables.findObject("MARKE");
    ASSERT_GE(marker, 0);

    // A macro that waits (a time span, a job) is run again once its wait
    // is over, as the periodic work would.
    // The job thread writes the macro's wait fields under the table lock.
    auto waiting = [&] {
      std::lock_guard lock(h.tablesMutex);
      return h.obj(macro).waiting != 0;
    };
    auto waitingForJob = [&] {
      std::lock_guard lock(h.tablesMutex);
      return (h.obj(macro).waitState & kWaitForJob) != 0;
    };
    int result = h.runLocked(macro);
    // Eight turns are the limit, so a macro that keeps waiting can't hang the test; it leaves the
    // loop and is reported by the waiting check below.
    for (int turn = 0; turn < 8 && result == kResultEndTurn && waiting(); ++turn) {
      // A job ends on its own thread in real time, so its release has to be awaited first. A time
      // span only needs the house's clock moved on.
      if (waitingForJob()) {
        ASSERT_TRUE(h.waitFor([&] { return h.released(macro); })) << "job not ended";
      }
      h.advance(60);
      result = h.runLocked(macro);
    }
    // Taken only after the last turn and held for the checks, since the job thread can change the
    // tables' records.
    std::lock_guard lock(h.tablesMutex);
    const std::string log = h.syslogText();
    EXPECT_EQ(countOf(log, "IPB"), 0u) << log;
    EXPECT_EQ(h.obj(macro).waiting, 0) << "still waiting";
    const ValueRecord& mark = h.valueOf(marker).value;
    // The marker may be held as an integer or as a real, so either field with a 1 counts as set.
    const bool markerSet = mark.number == 1 || mark.real == 1.0;
    if (c.after == After::Runs) {
      EXPECT_EQ(result, 1) << "the run did not end normally";
    }
    // A form that lets the run go on must leave the marker set in all four surroundings. One that
    // ends the run may leave it set only where the marker stands before the form.
    if (c.after == After::Runs || c.last)
      EXPECT_TRUE(markerSet) << "the statement after it did not run (result " << result << ")";
    else
      EXPECT_FALSE(markerSet) << "the run went on behind a statement that ends it";
    // Checked for every case, though only the $ELSE surroundings can set Zweig; in the others it
    // keeps its starting 0.
    EXPECT_EQ(h.valueOf(h.tables.findObject("ZWEIG")).value.number, 0) << "the else-branch ran";
    ++ran;
  }
  setDocumentOpener(previous);
  EXPECT_EQ(ran, static_cast<int>(cases_.size()));
}

TEST_F(CompiledForms, ExpressionsBehindAStatementsParenthesisKeepTheirValue) {
  for (std::size_t i = 0; i < kValueCases.size(); ++i) {
    const ValueCase& c = kValueCases[i];
    SCOPED_TRACE(c.line);
    ProgramLoad load = readProgramFile(programFile(valueProject_), EngineConfig{}, 0);
    ASSERT_TRUE(load.ok()) << load.error;
    House h;
    h.tables = std::move(*load.tables);
    h.enableFiles();
    // sendVisuInstruction pushes its text only while at least one visualisation is signed on; with
    // a count of 0 the list would stay empty.
    h.state.counts.signedOnVisu.store(1);
    // Set directly before the run, so that "Es ist " + Notiz gives "Es ist kalt".
    h.valueOf(h.tables.findObject("NOTIZ")).value = ValueRecord::textValue("kalt");
    const std::int32_t macro = h.tables.findObject(platform::upperGerman(valueMacroName(i)));
    ASSERT_GE(macro, 0);
    // Read before the run, so the wake time minus this moment is the span the statement computed.
    const std::int64_t now = h.interp().localNow();
    const int result = h.run(macro);
    EXPECT_EQ(countOf(h.syslogText(), "IPB"), 0u) << h.syslogText();
    if (c.waitSeconds >= 0) {
      // The macro is run for one turn only: the wait ends it, and the wake time it leaves behind
      // is compared without letting the span pass.
      EXPECT_EQ(result, kResultEndTurn);
      EXPECT_EQ(h.interp().runtimeOf(&h.obj(macro))->wakeTime - now, c.waitSeconds);
    } else {
      EXPECT_EQ(result, 1);
      // The whole list is compared, so a second or missing instruction fails as well as a wrong
      // text. The entry is the statement's prefix joined to the evaluated text, such as "SW=" and
      // "prog.exe".
      EXPECT_EQ(h.state.pushListB.takeAll(), std::vector<std::string>{c.instruction});
    }
  }
}

}  // namespace
}  // namespace engine::interp::testing
