/*
 * Checks the conversions between dialog values and the text of single statements: durations,
 * waits, sound and program calls, mails and the statements that name one object. Each Build
 * function writes a statement line and its Parse partner reads one back, so many cases run both
 * ways. Empty input builds an empty statement. Characters that would end a quoted text or split a
 * mail line are replaced while building, which keeps the result readable for the parser.
 */
#include <gtest/gtest.h>

#include "configurator/logic/core/Durations.h"
#include "configurator/logic/core/SimpleStatements.h"
#include "configurator/model/Operations.h"

namespace logic {
namespace {

// Only whole seconds below a minute and whole minutes below an hour become words. Mixed values and
// hours stay a clock text in quotes.
TEST(Durations, WordsAndBack) {
  struct Case {
    const char* clock;
    const char* words;
  } cases[] = {
      {"00:00:05", "5 Sekunden"}, {"00:00:45", "45 Sekunden"},  {"00:02:00", "2 Minuten"},
      {"00:07:00", "7 Minuten"},  {"00:02:30", "\"00:02:30\""}, {"01:00:00", "\"01:00:00\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DurationWords(c.clock), c.words) << c.clock;
    EXPECT_EQ(ClockFromDuration(c.words), c.clock) << c.words;
  }
  EXPECT_EQ(DurationWords("00:00:00"), "");
  EXPECT_EQ(DurationWords("  :  :  "), "");
  // Blank digits count as zeros, so " 0: 1: 5" becomes 00:01:05.
  EXPECT_EQ(DurationWords(" 0: 1: 5"), "\"00:01:05\"");
  EXPECT_EQ(ClockFromDuration("(\"01:30:00\")"), "01:30:00");
  // Seconds beyond 59 carry into the minutes. The way back would give the quoted clock, not "90
  // Sekunden".
  EXPECT_EQ(ClockFromDuration("90 Sekunden"), "00:01:30");
  // Text that is no duration comes back unchanged.
  EXPECT_EQ(ClockFromDuration("irgendwas"), "irgendwas");
}

TEST(WaitStatement, BuildsAndReadsEveryForm) {
  struct Case {
    const char* clock;
    const char* statement;
  } cases[] = {
      {"00:00:05", "warte 5 Sekunden"},
      {"00:02:00", "warte 2 Minuten"},
      {"00:02:30", "warte (\"00:02:30\")"},
      {"01:00:00", "warte (\"01:00:00\")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildWait(c.clock), c.statement);
    EXPECT_EQ(ParseWait(c.statement).clock, c.clock);
  }
  EXPECT_EQ(BuildWait("00:00:00"), "");
  EXPECT_EQ(ParseWait("warte 45 Sekunden").clock, "00:00:45");
  // oldText keeps the wording after "warte", beside the clock computed from it.
  EXPECT_EQ(ParseWait("warte 45 Sekunden").oldText, "45 Sekunden");
  EXPECT_EQ(ParseWait("").clock, "");
}

TEST(FileStatement, PathsInBothModesAndQuotesMadeHarmless) {
  EXPECT_EQ(BuildFileStatement(1, "/usr/share/sounds/gong.wav"),
            "Wave-Datei abspielen (\"/usr/share/sounds/gong.wav\")");
  EXPECT_EQ(BuildFileStatement(2, "/usr/bin/xterm"), "Starte Windows-Programm (\"/usr/bin/xterm\")");
  EXPECT_EQ(ParseFileStatement(1, "Wave-Datei abspielen (\"/a b/c.wav\")"), "/a b/c.wav");
  EXPECT_EQ(ParseFileStatement(2, "Starte Windows-Programm (\"/usr/bin/xterm\")"), "/usr/bin/xterm");
  // The mode selects the expected beginning, so a sound statement read as a program call gives no
  // path.
  EXPECT_EQ(ParseFileStatement(2, "Wave-Datei abspielen (\"/x\")"), "");
  // A quote inside the path would end the text early, so it is written as the accent \xB4. The
  // expected literal is split because "b" is a hex digit and would otherwise join the escape.
  EXPECT_EQ(BuildFileStatement(1, "/a\"b.wav"),
            "Wave-Datei abspielen (\"/a\xB4"
            "b.wav\")");
}

TEST(MailStatement, WritesThreeTextsAndReadsBothForms) {
  // The fields are address, subject and lines. The lines travel as one text joined by \x07.
  MailParts m{"haus@example.de", "", {"x", "y"}};
  const std::string s = BuildMail(m);
  EXPECT_EQ(s, "e-mail senden (\"haus@example.de\", \"\", \"x\x07y\")");
  MailParts back = ParseMail(s);
  EXPECT_EQ(back.address, m.address);
  EXPECT_EQ(back.lines, m.lines);
  // The older one-text form.
  back = ParseMail("e-mail senden (\"haus@example.de,x\x07y\")");
  // The first comma separates the address from the lines.
  EXPECT_EQ(back.address, "haus@example.de");
  EXPECT_EQ(back.lines, (std::vector<std::string>{"x", "y"}));
  // Without a comma the older form holds no address: the text is a line.
  back = ParseMail("e-mail senden (\"haus@example.de\")");
  EXPECT_EQ(back.address, "");
  EXPECT_EQ(back.lines, (std::vector<std::string>{"haus@example.de"}));
  // Address alone, subject kept.
  EXPECT_EQ(BuildMail({"a@b.de", "", {}}), "e-mail senden (\"a@b.de\", \"\", \"\")");
  back = ParseMail("e-mail senden (\"a@b.de\", \"Alarm\", \"\")");
  EXPECT_EQ(back.subject, "Alarm");
  EXPECT_TRUE(back.lines.empty());
  EXPECT_EQ(BuildMail({"", "", {}}), "");
  // Typed quotes and line marks cannot end the text.
  EXPECT_EQ(BuildMail({"a\"@b.de",
                       "",
                       {"sagt \"hallo\"",
                        "a\x07"
                        "b"}}),
            "e-mail senden (\"a\xB4@b.de\", \"\", \"sagt \xB4hallo\xB4\x07"
            "a b\")");
}

TEST(MailStatement, TextAndWholeStatementStayWithinTheirLimits) {
  const std::string s = BuildMail({"a@b.de", "", {std::string(2000, 'x')}});
  EXPECT_EQ(ParseMail(s).lines.at(0).size(), kMailTextMax);
  // An address of 305 characters and a text of 900 exceed the limit of the whole statement
  // although the text alone may fit its own.
  const std::string longAddress = BuildMail({std::string(300, 'a') + "@b.de", "", {std::string(900, 'x')}});
  EXPECT_EQ(longAddress.size(), kMailStatementMax);
  // The cut is taken from the text, so the closing quote and bracket survive and the statement can
  // still be parsed.
  EXPECT_EQ(longAddress.substr(longAddress.size() - 3), "x\")");
  EXPECT_TRUE(AddressLooksWrong("haus"));
  // An @ is not enough: the part behind it needs a dot.
  EXPECT_TRUE(AddressLooksWrong("haus@de"));
  EXPECT_FALSE(AddressLooksWrong("haus@example.de"));
}

TEST(ChoiceStatement, ModesFilterBuildAndRead) {
  model::Project p;
  auto add = [&](const char* name, int hdwTyp, bool used = true, std::uint8_t intern = 0) {
    model::TPSObj* o = model::AddNewObject(p, name, false, false);
    o->HdwTyp = hdwTyp;
    o->Used = used;
    o->InternObj = intern;
  };
  add("Abend", 0);
  add("Morgen", 0);
  add("Flurlicht", 1);
  add("Melder", 2);
  add("Alt", 0, false);
  add("Intern", 0, true, 4);
  // Mode 1 leaves out the name passed in ("Abend"), the object with hardware type 1, the unused
  // one and the internal one. Mode 4 below wants hardware type 1 or 2, mode 5 only 1.
  EXPECT_EQ(ChoiceCandidates(p, 1, "Abend"), (std::vector<std::string>{"Morgen", "Melder"}));
  EXPECT_EQ(ChoiceCandidates(p, 4, ""), (std::vector<std::string>{"Flurlicht", "Melder"}));
  EXPECT_EQ(ChoiceCandidates(p, 5, ""), (std::vector<std::string>{"Flurlicht"}));
  struct Case {
    int mode;
    const char* statement;
  } cases[] = {
      {1, "Makro aufrufen Guten_Morgen"}, {2, "Makro starten Guten_Morgen"}, {5, "NOSEND Guten_Morgen"}};
  for (const Case& c : cases) {
    EXPECT_EQ(BuildChoice(c.mode, "Guten Morgen"), c.statement);
    // The blank was written as an underscore and parsing does not turn it back.
    EXPECT_EQ(ParseChoice(c.mode, c.statement), "Guten_Morgen");
  }
  // Mode 3 has no keyword in front: the statement is the name alone.
  EXPECT_EQ(BuildChoice(3, "Guten Morgen"), "Guten_Morgen");
  EXPECT_EQ(BuildChoice(1, ""), "");
  EXPECT_STREQ(ChoiceModeInfo(4).caption, "Schaltzeit des Ger\xE4tes");
}

}  // namespace
}  // namespace logic
