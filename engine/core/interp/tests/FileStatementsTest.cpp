// Lines written to files, value files read, files deleted, and the saved
// values written and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/interp/SavedValues.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

namespace fs = std::filesystem;

std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}
std::string var(std::int32_t i) {
  return "01 08 " + ref(i);
}

// Binary mode keeps the line ends as they are on disk, which the checks on \n and \r\n need. A
// file that cannot be opened reads as an empty text.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
void writeFile(const std::string& path, const std::string& text) {
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before a program reads it. Old contents are replaced.
  std::ofstream(path, std::ios::binary) << text;
}

// Runs the file statements in a folder of their own. File name and line pass through the variables
// #F and #L, which the helpers set before each run.
class FileHouse : public ::testing::Test {
 protected:
  void SetUp() override {
    aussen = h.addObject("AUSSEN", ValueRecord::realValue(12.5));
    lampe = h.addObject("LAMPE", ValueRecord::integer(0));
    // The third argument makes LAMPE the owner, so a value file can reach this variable as
    // LAMPE.ZEIT.
    extra = h.addVariable("LAMPE.ZEIT", ValueRecord::integer(0), lampe);
    name = h.addVariable("#F", ValueRecord::textValue("log.txt"));
    text = h.addVariable("#L", ValueRecord::textValue("Zeile"));
    h.enableFiles();
    h.state.log.setLoggingOn(true);
    h.interp();
  }
  // $WRITEFILE(name, text, mode)
  int write(const std::string& file, const std::string& line, int mode) {
    h.var(name).value = ValueRecord::textValue(file);
    h.var(text).value = ValueRecord::textValue(line);
    // The mode becomes the second hex digit of a one-byte literal, so it has to be a single digit.
    return h.runCode("B1 71 28 " + var(name) + " 2C " + var(text) + " 2C 01 01 0" + std::to_string(mode) +
                     " 29 FF");
  }
  // For statements with a file name as their one argument: 72 deletes the file, 77 reads it as a
  // value file.
  int statement(const std::string& sub, const std::string& file) {
    h.var(name).value = ValueRecord::textValue(file);
    return h.runCode("B1 " + sub + " 28 " + var(name) + " 29 FF");
  }
  std::string at(const std::string& file) { return h.dir.prefix() + file; }

  House h;
  std::int32_t aussen = -1, lampe = -1, extra = -1, name = -1, text = -1;
};

TEST_F(FileHouse, WriteModesAppendAndTheAsteriskStartsAnew) {
  EXPECT_EQ(write("log.txt", "eins", 1), 1);
  EXPECT_EQ(write("log.txt", "zwei", 2), 1);
  EXPECT_EQ(write("log.txt", "drei", 0), 1);
  // Mode 1 ends the line with a line feed, mode 2 with carriage return and line feed, and mode 0
  // adds nothing. The file is still open here, so the written text must already have reached the
  // disk.
  EXPECT_EQ(readFile(at("log.txt")), "eins\nzwei\r\ndrei");
  // The one file stays open between the statements.
  EXPECT_EQ(h.interp().statementFile.path, at("log.txt"));
  EXPECT_TRUE(h.interp().statementFile.isOpen());
  // The asterisk is not part of the file name; it drops the old contents before the line is
  // written, even though the file is open.
  EXPECT_EQ(write("log.txt*", "neu", 1), 1);
  EXPECT_EQ(readFile(at("log.txt")), "neu\n");
  EXPECT_EQ(write("zwei.txt", "x", 1), 1);
  EXPECT_EQ(readFile(at("zwei.txt")), "x\n");
  EXPECT_EQ(h.runCode("B1 73 FF"), 1);
  EXPECT_FALSE(h.interp().statementFile.isOpen());
  // A name that cannot be read gives -9067 when writing and when reading a value file, but 0 when
  // deleting.
  EXPECT_EQ(h.runCode("B1 71 28 01 08 {9999} 29 FF"), -9067);
}

TEST_F(FileHouse, PlaceholdersTakeTheObjectsDisplayText) {
  // Names are found in either case and replaced by the display text, 12.5 as 12,50. An unknown
  // object leaves nothing behind. An unclosed or empty placeholder stays as written, and after an
  // empty one the rest of the line is left alone too.
  const std::pair<const char*, const char*> cases[] = {
      {"Temp: %<aussen>", "Temp: 12,50\n"},
      {"%<AUSSEN>/%<LAMPE>", "12,50/0\n"},
      {"weg: %<KEINS>.", "weg: .\n"},
      {"offen %<AUSSEN", "offen %<AUSSEN\n"},
      {"leer %<> %<AUSSEN>", "leer %<> %<AUSSEN>\n"},
  };
  for (const auto& [line, expected] : cases) {
    // The asterisk makes each case start with an empty file.
    EXPECT_EQ(write("p.txt*", line, 1), 1);
    EXPECT_EQ(readFile(at("p.txt")), expected) << line;
  }
}

TEST_F(FileHouse, NamesOutsideTheWriteFolderAreRefused) {
  // This name already carries the folder prefix. It is refused although it points into the write
  // folder, since names must be given relative to it.
  const std::string outside = h.dir.prefix() + "aussen.txt";
  for (const std::string& file : {outside, std::string("../aussen.txt"), std::string("a/../../x.txt")}) {
    // A refused name does not end the run: the statement gives 1 and only the log tells of it. The
    // same holds for deleting.
    EXPECT_EQ(write(file, "x", 1), 1) << file;
    EXPECT_EQ(statement("72", file), 1) << file;
  }
  EXPECT_FALSE(fs::exists(outside));
  // The literal is split after \xDF because the e that follows would otherwise be read as another
  // hex digit.
  EXPECT_NE(h.syslogText().find("IPF - Dateiname au\xDF"
                                "erhalb des Schreibordners: ../aussen.txt"),
            std::string::npos);
}

TEST_F(FileHouse, DeleteClosesTheFileItRemoves) {
  // Leaves the file open, so that the delete has to close it first.
  EXPECT_EQ(write("log.txt", "eins", 1), 1);
  EXPECT_EQ(statement("72", "log.txt"), 1);
  EXPECT_FALSE(fs::exists(at("log.txt")));
  EXPECT_FALSE(h.interp().statementFile.isOpen());
  // The next write must open a new file. With the old stream still in use the line would not
  // appear under this name.
  EXPECT_EQ(write("log.txt", "zwei", 1), 1);
  EXPECT_EQ(readFile(at("log.txt")), "zwei\n");
  EXPECT_EQ(h.runCode("B1 72 28 01 08 {9999} 29 FF"), 0);
}

TEST_F(FileHouse, ValueFileSetsObjectsAndVariables) {
  // Mixes both kinds of line end, both kinds of quotes and names in lower case with lines that set
  // nothing: a comment, one without a name, one without an equals sign, an unknown object and
  // (null).
  writeFile(at("werte.txt"),
            "; Kommentar\nAUSSEN= 21,5 "
            "\r\nlampe.zeit=\"an\"\nLAMPE='7'\n=1\nohne\nUNBEKANNT=3\nLAMPE.ZEIT=(null)\n");
  EXPECT_EQ(statement("77", "werte.txt"), 1);
  EXPECT_DOUBLE_EQ(h.valueOf(aussen).value.real, 21.5);
  EXPECT_EQ(h.valueOf(lampe).value.number, 7);
  // "an" cannot become an integer; the conversion of the store decides.
  EXPECT_EQ(statement("77", "fehlt.txt"), 1);
  // A missing file gives 1 as well, so the log entry is the one sign of it.
  EXPECT_NE(h.syslogText().find("Fehler beim \xD6"
                                "ffnen der Datei mit LESEWERTEDATEI: " +
                                at("fehlt.txt")),
            std::string::npos);
  EXPECT_EQ(h.runCode("B1 77 28 01 08 {9999} 29 FF"), -9067);
}

// A value file that cannot be read whole changes nothing; a long line is
// taken in pieces of 2045 characters, each a line of its own.
TEST_F(FileHouse, UnreadableValueFileChangesNothing) {
  // A folder under the name of the file stands for a file that exists but cannot be read.
  fs::create_directory(at("ordner.txt"));
  EXPECT_EQ(statement("77", "ordner.txt"), 1);
  EXPECT_DOUBLE_EQ(h.valueOf(aussen).value.real, 12.5);
  EXPECT_NE(h.syslogText().find("LESEWERTEDATEI: " + at("ordner.txt")), std::string::npos);

  // LAMPE=3 has 7 characters and 2038 blanks fill it up to 2045, so the first piece ends exactly
  // before AUSSEN=4, which then counts as a line although no line feed precedes it.
  writeFile(at("lang.txt"), "LAMPE=3" + std::string(2045 - 7, ' ') + "AUSSEN=4\nLAMPE.ZEIT=6");
  EXPECT_EQ(statement("77", "lang.txt"), 1);
  EXPECT_EQ(h.valueOf(lampe).value.number, 3);
  EXPECT_DOUBLE_EQ(h.valueOf(aussen).value.real, 4.0);
  EXPECT_EQ(h.var(extra).value.number, 6);  // a last line without its line feed counts
}

TEST(AssignValueLine, QuotesBlanksAndWhatIsNoAssignment) {
  House h;
  const std::int32_t t = h.addObject("TEXT", ValueRecord::textValue(""));
  h.addVariable("TEXT.B", ValueRecord::textValue(""), t);
  Interpreter& it = h.interp();
  struct Case {
    const char* line;
    int result;
    const char* value;  // of TEXT afterwards; null: unchanged
  };
  // The result tells whether the line has the form of an assignment, not whether a value was
  // stored: an unknown name gives 1 too. Quotes come off in pairs only, so "a keeps its quote. A
  // single blank before x stays, while the blanks around mitte are removed.
  const Case cases[] = {
      {"TEXT=\"an\"", 1, "an"}, {"TEXT=  mitte  ", 1, "mitte"}, {"TEXT= x", 1, " x"},
      {"TEXT=\"a", 1, "\"a"},   {"text='abc'", 1, "abc"},       {"TEXT", 0, nullptr},
      {"=TEXT", 0, nullptr},    {"TEXT=", 0, nullptr},          {"TEXT=(null)", 0, nullptr},
      {"KEINS=1", 1, nullptr},  {"TEXT.KEINS=1", 1, nullptr},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so that a line without effect can be told from one that stores a
    // value.
    h.valueOf(t).value = ValueRecord::textValue("vorher");
    EXPECT_EQ(assignValueLine(it, c.line, 1, 1), c.result) << c.line;
    EXPECT_EQ(*h.valueOf(t).value.text, c.value ? c.value : "vorher") << c.line;
  }
  EXPECT_EQ(assignValueLine(it, "text.b=neu", 1, 1), 1);
  // TEXT.B was added right after TEXT, so its variable index here is t + 1.
  EXPECT_EQ(*h.var(t + 1).value.text, "neu");
}

TEST(SavedValues, FileNameBesideTheProgram) {
  // The last three characters give way to ###, whatever they are; a name shorter than that becomes
  // ### alone.
  EXPECT_EQ(savedValuesFileName("D:\\Anlage\\Haus.KEX"), "D:\\Anlage\\Haus.###");
  EXPECT_EQ(savedValuesFileName("Act_File.KEP"), "Act_File.###");
  EXPECT_EQ(savedValuesFileName("AB"), "###");
}

TEST(SavedValues, SaveWritesTheOwnedVariablesAndLoadRestoresThemSilently) {
  House h;
  const std::int32_t lampe = h.addObject("LAMPE", ValueRecord::integer(4));
  const std::int32_t zeit = h.addVariable("LAMPE.ZEIT", ValueRecord::realValue(1.25), lampe);
  const std::int32_t knopf = h.addObject("KNOPF", ValueRecord::integer(1), 'B');
  const std::int32_t loose = h.addVariable("LOSE", ValueRecord::integer(9));
  // A Text value without any text, which is saved as (null).
  const std::int32_t text = h.addObject("NOTIZ", ValueRecord{ValueType::Text, 0, 0.0, {}});
  // With this mark the value of KNOPF is left out of the file, as is LOSE, which has no owner.
  h.valueOf(knopf).usesOwnerTypeInfo = 1;
  h.enableFiles();
  h.state.programFileName = h.dir.prefix() + "Haus.KEX";
  h.state.log.setLoggingOn(true);
  Interpreter& it = h.interp();
  saveValues(it);
  const std::string saved = readFile(h.dir.prefix() + "Haus.###");
  // The first line is the time of saving, then one line per value. An object's own value has the
  // object's name on both sides of the dot, and M is the macro object of the house.
  EXPECT_EQ(saved,
            std::to_string(it.localNow()) + "\nLAMPE.LAMPE=4\nLAMPE.ZEIT=1,25\nNOTIZ.NOTIZ=(null)\nM.M=0\n");
  (void)loose;
  (void)text;

  // Both values are cleared, so that what is checked below must come from the file.
  h.valueOf(lampe).value.number = 0;
  h.var(zeit).value.real = 0;
  h.advance(90);
  // The result is the age of the file in seconds: the clock moved on by 90 since the save.
  EXPECT_EQ(loadSavedValues(it), 90);
  EXPECT_EQ(h.valueOf(lampe).value.number, 4);
  EXPECT_DOUBLE_EQ(h.var(zeit).value.real, 1.25);
  // Silent: no history, no trigger.
  EXPECT_EQ(h.historyText(), "");
  EXPECT_EQ(h.obj(lampe).inRunList, 0);

  // A file that is cut off or cannot be read whole is refused whole: no
  // value changes and the log says so; a missing file says so too.
  for (const std::string& torn :
       {std::string("x\nLAMPE=5\nLAMPE.ZEIT=3"), std::string("1\nLAMPE=5\nLAM"), std::string()}) {
    // The first text lacks the last line feed and the second breaks off within a name; the third
    // is empty. LAMPE=5 stands complete in two of them and must still not be taken, so the file is
    // checked as a whole before any value is stored.
    writeFile(h.dir.prefix() + "Haus.###", torn);
    EXPECT_EQ(loadSavedValues(it), kSavedValuesUnreadable) << torn;
    EXPECT_EQ(h.valueOf(lampe).value.number, 4) << torn;
    EXPECT_DOUBLE_EQ(h.var(zeit).value.real, 1.25) << torn;
  }
  EXPECT_NE(h.syslogText().find("Error reading " + h.dir.prefix() + "Haus.###: incomplete, no value taken"),
            std::string::npos)
      << h.syslogText();
  // The same first line as before, but with a line feed at the end, so the file counts as complete
  // and LAMPE is set.
  writeFile(h.dir.prefix() + "Haus.###", "x\nLAMPE=5\n");
  EXPECT_EQ(loadSavedValues(it), it.localNow());  // a first line without a number is time 0
  EXPECT_EQ(h.valueOf(lampe).value.number, 5);
  fs::remove(h.dir.prefix() + "Haus.###");
  // A folder in place of the file gives the code for unreadable; once it is removed, the missing
  // file gives the other code, kSavedValuesNotOpened.
  fs::create_directory(h.dir.prefix() + "Haus.###");
  EXPECT_EQ(loadSavedValues(it), kSavedValuesUnreadable);
  EXPECT_EQ(h.valueOf(lampe).value.number, 5);
  fs::remove(h.dir.prefix() + "Haus.###");
  EXPECT_EQ(loadSavedValues(it), kSavedValuesNotOpened);
  // $SAVEALLVALUES writes the file whatever the setting says.
  EXPECT_EQ(h.runCode("B1 B4 FF"), 1);
  EXPECT_TRUE(fs::exists(h.dir.prefix() + "Haus.###"));
}

}  // namespace
}  // namespace engine::interp::testing
