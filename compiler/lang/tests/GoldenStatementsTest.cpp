// Every statement form the logic editor writes, in German as it stands in
// the statement list, beside its keyword form. Both must compile, to the
// same bytes; the keyword form is compiled without the phrase table and
// the word pairs, so it proves what the German words stand for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/lang/tests/LangProject.h"

namespace compiler::lang::testing {
namespace {

using Lines = std::vector<std::string>;

// Marks of the statement list: menu statement, generated statement,
// section line.
std::string menu(const std::string& text) {
  // The mark is the first byte of the line, in front of any indentation: menu("  Dielenlicht
  // einschalten") gives the mark, two blanks and then the statement.
  return "\x1c" + text;
}
std::string generated(const std::string& text) {
  // Used in the table for the WENN and ENDEWENN lines that stand between two section lines. Their
  // keyword partners are ordinary $IF and $ENDIF lines, so the mark itself must not change the
  // bytes.
  return "\x17" + text;
}
std::string section(const std::string& text) {
  // Two marks, the menu one first. The keyword column has no partner for these lines, so a row
  // with sections passes only if they add nothing to the byte code.
  return "\x1c\x19" + text;
}

// One row of the table: the same program in two spellings. The two lists are compared by their
// compiled bytes and not line by line, so they may differ in length, as in the "comments" row,
// where two German lines stand against one keyword line.
struct Golden {
  // Shown in the trace when the row fails and not compared with anything; keep it distinct, or a
  // failure cannot be tied to its row.
  const char* form;
  // Also the text that covered() searches, so removing or rewording a row can make the word list
  // test fail although all remaining rows still compile alike.
  Lines german;
  // Object names stand here in capitals while the German column mixes the case, so each row also
  // relies on names being matched in any letter case. Quoted texts keep the same case in both
  // columns, as "halb" does in the "drive to" row.
  Lines keywords;
};

// Body and end of a condition block of the editor.
Lines block(const std::string& condition) {
  // The condition comes complete, from "wenn" to "dann"; only the body and the end are added. As
  // these two stay the same for each caller, a row that fails alone points to its condition. The
  // body is indented by two blanks behind the mark, which the keyword form leaves out.
  return {menu(condition), menu("  Dielenlicht einschalten"), menu("wenn-Block-Ende")};
}
// Has to stay the counterpart of block(): if the body there switches another object or switches it
// off, this line must follow, or all rows built from the pair fail. It also serves rows that type
// their block out with "endewenn", such as "is active", so both ways of ending a block are held to
// the same $ENDIF.
Lines keywordBlock(const std::string& condition) {
  return {condition, "DIELENLICHT $ON", "$ENDIF"};
}

// To add a form, give a row its German lines and the keyword lines that must yield the same bytes.
// Umlauts are written as single Latin-1 bytes, for example \xFC in "f\xFCr". A literal is split
// behind \xF6 where "ffnen" follows, because a hex escape takes in all hex digits after it and f
// is one; behind \x07 the Z of "Zeile" ends the escape by itself. Doubled blanks, as in "is open",
// are part of the input: the keyword form has single ones, so such a row also shows that extra
// blanks leave the bytes alone.
const std::vector<Golden> kGolden = {
    // Object statement dialog
    {"on", {menu("Flurlicht einschalten")}, {"FLURLICHT $ON"}},
    {"off", {menu("Flurlicht ausschalten")}, {"FLURLICHT $OFF"}},
    {"toggle", {menu("Flurlicht umschalten")}, {"FLURLICHT $NEXT"}},
    {"on for seconds",
     {menu("Flurlicht einschalten f\xFCr 45 Sekunden")},
     {"FLURLICHT $SWITCHONFOR 45 SEKUNDEN"}},
    {"on for minutes",
     {menu("Flurlicht einschalten f\xFCr 7 Minuten")},
     {"FLURLICHT $SWITCHONFOR 7 MINUTEN"}},
    {"on for a time",
     {menu("Flurlicht einschalten f\xFCr \"01:30:00\"")},
     {"FLURLICHT $SWITCHONFOR \"01:30:00\""}},
    {"on for, word list",
     {"Flurlicht einschalten f\xFCr \"00:01:00\""},
     {"FLURLICHT $SWITCHONFOR \"00:01:00\""}},
    {"equal to", {menu("Flurlicht gleich wie  Dielenlicht")}, {"FLURLICHT := DIELENLICHT"}},
    {"name with blank", {menu("Licht_Kueche einschalten")}, {"LICHT_KUECHE $ON"}},
    {"open",
     {menu("Rollo \xF6"
           "ffnen")},
     {"ROLLO $OFF"}},
    {"close", {menu("Rollo schliessen")}, {"ROLLO $MAX"}},
    {"down", {"Rollo runterfahren"}, {"ROLLO $MAX"}},
    {"up", {"Rollo rauffahren"}, {"ROLLO $OFF"}},
    {"drive to", {menu("Rollo fahren auf \"halb\"")}, {"ROLLO := \"halb\""}},
    {"unlock", {menu("Haustuer entriegeln")}, {"HAUSTUER $OFF"}},
    {"lock", {menu("Haustuer verriegeln")}, {"HAUSTUER $ON"}},
    {"open door",
     {menu("Haustuer T\xFCr\xF6"
           "ffnen")},
     {"HAUSTUER $MAX"}},
    {"text lines",
     {menu("Laufschrift setzen auf \"Zeile 1\x07Zeile 2\"")},
     {"LAUFSCHRIFT := \"Zeile 1\x07Zeile 2\""}},
    {"number", {menu("Sollwert setzen auf 21,5")}, {"SOLLWERT := 21,5"}},
    {"message number", {menu("Meldung setzen auf 2")}, {"MELDUNG := 2"}},
    {"state name", {menu("Licht2 setzen auf \"an\"")}, {"LICHT2 := \"an\""}},
    {"thermostat", {menu("Heizung setzen auf 21,0")}, {"HEIZUNG := 21,0"}},
    // An empty text field leaves the value out; the engine refuses the
    // assignment when it runs.
    {"empty text", {menu("Laufschrift setzen auf")}, {"LAUFSCHRIFT :="}},

    // Condition dialog: one term, each kind of value
    {"is on", block("wenn Flurlicht eingeschaltet dann"), keywordBlock("$IF FLURLICHT $ISONE $THEN")},
    {"is off", block("wenn Flurlicht ausgeschaltet dann"), keywordBlock("$IF FLURLICHT $ISZERO $THEN")},
    {"is open",
     block("wenn Tuer  ge\xF6"
           "ffnet  dann"),
     keywordBlock("$IF TUER $ISONE $THEN")},
    {"is closed", block("wenn Tuer  geschlossen  dann"), keywordBlock("$IF TUER $ISZERO $THEN")},
    {"is locked", block("wenn Haustuer verriegelt dann"), keywordBlock("$IF HAUSTUER $ISONE $THEN")},
    {"is unlocked", block("wenn Haustuer entriegelt dann"), keywordBlock("$IF HAUSTUER $ISZERO $THEN")},
    {"equal", block("wenn Temperatur ist gleich 20 dann"), keywordBlock("$IF TEMPERATUR = 20 $THEN")},
    {"unequal", block("wenn Temperatur ist ungleich 20 dann"), keywordBlock("$IF TEMPERATUR <> 20 $THEN")},
    {"greater", block("wenn Temperatur groesser 20,5 dann"), keywordBlock("$IF TEMPERATUR > 20,5 $THEN")},
    {"less", block("wenn Temperatur kleiner 18 dann"), keywordBlock("$IF TEMPERATUR < 18 $THEN")},
    {"at most", block("wenn Temperatur <= 18 dann"), keywordBlock("$IF TEMPERATUR <= 18 $THEN")},
    {"at least", block("wenn Temperatur >= 18 dann"), keywordBlock("$IF TEMPERATUR >= 18 $THEN")},
    {"state", block("wenn Licht2 ist gleich \"an\" dann"), keywordBlock("$IF LICHT2 = \"an\" $THEN")},
    {"other object", block("wenn Flurlicht ist gleich Dielenlicht dann"),
     keywordBlock("$IF FLURLICHT = DIELENLICHT $THEN")},
    {"weekday", block("wenn Wochentag ist \"Montag\" dann"),
     keywordBlock("$IF $DAYOFWEEK = \"Montag\" $THEN")},
    {"not weekday", block("wenn Wochentag ist nicht \"Sonntag\" dann"),
     keywordBlock("$IF $DAYOFWEEK <> \"Sonntag\" $THEN")},
    {"after sunset", block("wenn Uhrzeit groesser Sonnenuntergang dann"),
     keywordBlock("$IF $CLOCKTIME > $SUNSET $THEN")},
    {"before sunrise", block("wenn Uhrzeit kleiner Sonnenaufgang dann"),
     keywordBlock("$IF $CLOCKTIME < $SUNRISE $THEN")},
    {"clock time", block("wenn Uhrzeit ist gleich \"07:00:00\" dann"),
     keywordBlock("$IF $CLOCKTIME = \"07:00:00\" $THEN")},
    {"date", block("wenn Datum ist gleich \"24.12.2026\" dann"),
     keywordBlock("$IF $DATE = \"24.12.2026\" $THEN")},
    {"shutter state, as it stands", block("wenn Rollo ist gleich \"unten\" dann"),
     keywordBlock("$IF ROLLO = \"unten\" $THEN")},
    {"switching duration", block("wenn Schaltdauer(Flurlicht) groesser \"00:05:00\" dann"),
     keywordBlock("$IF $SWPERIOD(FLURLICHT) > \"00:05:00\" $THEN")},

    // Condition dialog: two terms
    {"and",
     block("wenn Flurlicht eingeschaltet und Tuer  ge\xF6"
           "ffnet  dann"),
     keywordBlock("$IF FLURLICHT $ISONE $AND TUER $ISONE $THEN")},
    {"or, second date", block("wenn Datum kleiner \"24.12.2026\" oder Datum groesser \"31.12.26\" dann"),
     keywordBlock("$IF $DATE < \"24.12.2026\" $OR $DATE > \"31.12.26\" $THEN")},
    {"sunset in the second term",
     block("wenn Flurlicht eingeschaltet und Uhrzeit groesser Sonnenuntergang dann"),
     keywordBlock("$IF FLURLICHT $ISONE $AND $CLOCKTIME > $SUNSET $THEN")},
    {"sunrise before the link", block("wenn Uhrzeit kleiner Sonnenaufgang oder Flurlicht ausgeschaltet dann"),
     keywordBlock("$IF $CLOCKTIME < $SUNRISE $OR FLURLICHT $ISZERO $THEN")},
    {"weekdays", block("wenn Wochentag ist \"Dienstag\" oder Wochentag ist \"Mittwoch\" dann"),
     keywordBlock("$IF $DAYOFWEEK = \"Dienstag\" $OR $DAYOFWEEK = \"Mittwoch\" $THEN")},
    {"weekend", block("wenn Wochentag ist \"Samstag\" oder Wochentag ist \"Sonntag\" dann"),
     keywordBlock("$IF $DAYOFWEEK = \"Samstag\" $OR $DAYOFWEEK = \"Sonntag\" $THEN")},
    {"thursday friday", block("wenn Wochentag ist \"Donnerstag\" oder Wochentag ist \"Freitag\" dann"),
     keywordBlock("$IF $DAYOFWEEK = \"Donnerstag\" $OR $DAYOFWEEK = \"Freitag\" $THEN")},

    // Blocks of the statement editor
    {"else",
     {menu("wenn Flurlicht eingeschaltet dann"), menu("  Dielenlicht ausschalten"), menu("sonst"),
      menu("  Dielenlicht einschalten"), menu("wenn-Block-Ende")},
     {"$IF FLURLICHT $ISONE $THEN", "DIELENLICHT $OFF", "$ELSE", "DIELENLICHT $ON", "$ENDIF"}},
    {"nested",
     {menu("wenn Flurlicht eingeschaltet dann"),
      menu("  wenn Tuer  ge\xF6"
           "ffnet  dann"),
      menu("    Dielenlicht einschalten"), menu("  wenn-Block-Ende"), menu("wenn-Block-Ende")},
     {"$IF FLURLICHT $ISONE $THEN", "$IF TUER $ISONE $THEN", "DIELENLICHT $ON", "$ENDIF", "$ENDIF"}},

    // Further statement dialogs
    {"wait seconds", {menu("warte 5 Sekunden")}, {"$WAIT 5 SEKUNDEN"}},
    {"wait minutes", {menu("warte 2 Minuten")}, {"$WAIT 2 MINUTEN"}},
    {"wait time", {menu("warte (\"00:02:30\")")}, {"$WAIT (\"00:02:30\")"}},
    {"wait hour", {menu("warte (\"01:00:00\")")}, {"$WAIT (\"01:00:00\")"}},
    {"sound",
     {menu("Wave-Datei abspielen (\"C:\\Sounds\\Gong.wav\")")},
     {"$PLAY (\"C:\\Sounds\\Gong.wav\")"}},
    {"program",
     {menu("Starte Windows-Programm (\"C:\\Programme\\Uhr.exe\")")},
     {"$STARTWIN (\"C:\\Programme\\Uhr.exe\")"}},
    {"call macro", {menu("Makro aufrufen Makro1")}, {"$CALL MAKRO1"}},
    {"start macro", {menu("Makro starten Makro1")}, {"$RUN MAKRO1"}},
    {"fetch mails", {menu("e-mails holen")}, {"$GETMAIL"}},

    // Value-range, alarm and OK-message sections with their generated lines
    {"value range",
     {section("SA;VW:20,0;BW:25,5"), generated("WENN Temperatur ZWISCHEN 20,0 UND 25,5 DANN"),
      menu("Heizung ausschalten"), generated("ENDEWENN"), section("E")},
     {"$IF TEMPERATUR $BETWEEN 20,0 $AND 25,5 $THEN", "HEIZUNG $OFF", "$ENDIF"}},
    {"value range, long values",
     {section("SA;VW:1234567,;BW:12345678"), generated("WENN Temperatur ZWISCHEN 1234567, UND 12345678 DANN"),
      menu("Heizung einschalten"), generated("ENDEWENN"), section("E")},
     {"$IF TEMPERATUR $BETWEEN 1234567, $AND 12345678 $THEN", "HEIZUNG $ON", "$ENDIF"}},
    {"alarm",
     {section("SB;AB"), generated("WENN Tuer EINGESCHALTET DANN"), menu("Flurlicht einschalten"),
      generated("ENDEWENN"), section("E")},
     {"$IF TUER $ISONE $THEN", "FLURLICHT $ON", "$ENDIF"}},
    {"ok message",
     {section("SB;AE"), generated("WENN Tuer AUSGESCHALTET DANN"), menu("Flurlicht ausschalten"),
      generated("ENDEWENN"), section("E")},
     {"$IF TUER $ISZERO $THEN", "FLURLICHT $OFF", "$ENDIF"}},

    // Words of the word list, typed as free text
    {"activate", {"aktivieren(Flurlicht)"}, {"$ACT(FLURLICHT)"}},
    {"deactivate", {"deaktivieren(Flurlicht)"}, {"$DEACT(FLURLICHT)"}},
    {"start", {"Starte(Makro1)"}, {"$RUN(MAKRO1)"}},
    {"call", {"Aufrufen(Makro1)"}, {"$CALL(MAKRO1)"}},
    {"stop-watch", {"Startuhr(Uhr)"}, {"$STARTWATCH(UHR)"}},
    {"visible", {"sichtbar(Flurlicht)"}, {"$VIS(FLURLICHT)"}},
    {"invisible", {"unsichtbar(Flurlicht)"}, {"$UNVIS(FLURLICHT)"}},
    {"leave", {"verlassen"}, {"$RETURN"}},
    {"done", {"erledigt(Flurlicht)"}, {"$DONE(FLURLICHT)"}},
    {"speech", {"Sprachausgabe(\"Guten Morgen\")"}, {"$TEXTTOSPEECH(\"Guten Morgen\")"}},
    {"display", {"Anzeigen(Display)"}, {"$UPDATEDISPLAY(DISPLAY)"}},
    {"clear display", {"L\xF6scheAnzeige(Display)"}, {"$CLEARDISPLAY(DISPLAY)"}},
    {"is active",
     {"wenn aktiviert(Flurlicht) dann", "Dielenlicht einschalten", "endewenn"},
     keywordBlock("$IF $ISACTIVE(FLURLICHT) $THEN")},
    {"switched",
     {"wenn geschaltet(Flurlicht) dann", "Dielenlicht einschalten", "endewenn"},
     keywordBlock("$IF $SWITCHED(FLURLICHT) $THEN")},
    {"stop-watch value",
     {"wenn Stoppuhr(Uhr) groesser \"00:10:00\" dann", "Dielenlicht einschalten", "endewenn"},
     keywordBlock("$IF $STOPWATCH(UHR) > \"00:10:00\" $THEN")},
    {"day",
     {"wenn Tag ist \"Samstag\" dann", "Dielenlicht einschalten", "endewenn"},
     keywordBlock("$IF $DAYOFWEEK = \"Samstag\" $THEN")},
    {"day of month",
     {"wenn Monatstag ist gleich 1 dann", "Dielenlicht einschalten", "endewenn"},
     keywordBlock("$IF $DAYOFMONTH = 1 $THEN")},
    {"hour",
     {"wenn Stunde groesser 6 dann", "Dielenlicht einschalten", "endewenn"},
     keywordBlock("$IF $HOUR > 6 $THEN")},
    {"minute",
     {"wenn Minute ist gleich 30 dann", "Dielenlicht einschalten", "endewenn"},
     keywordBlock("$IF $MINUTE = 30 $THEN")},
    {"second",
     {"wenn Sekunde kleiner 5 dann", "Dielenlicht einschalten", "endewenn"},
     keywordBlock("$IF $SECOND < 5 $THEN")},
    {"sun display", {"AnzeigeSA:=SONNENAUFGANG"}, {"ANZEIGESA:=$SUNRISE"}},

    // Free text beyond the dialogs
    {"condition over lines",
     {"wenn Flurlicht eingeschaltet",
      "und Tuer ge\xF6"
      "ffnet dann",
      "Dielenlicht einschalten", "endewenn"},
     {"$IF FLURLICHT $ISONE", "$AND TUER $ISONE $THEN", "DIELENLICHT $ON", "$ENDIF"}},
    {"verb first", {"Einschalten Flurlicht"}, {"FLURLICHT $ON"}},
    {"verb first in a typed block",
     {"wenn Flurlicht eingeschaltet dann", "  Einschalten Dielenlicht", "endewenn"},
     keywordBlock("$IF FLURLICHT $ISONE $THEN")},
    {"switching times", {"Schaltzeiten(Flurlicht)"}, {"$SETTIMETABVAL(FLURLICHT)"}},
    {"datapoint", {"Datenpunkt(Heizung, \"Soll\", 21.5)"}, {"$SETVALUE(HEIZUNG, \"Soll\", 21.5)"}},
    {"object variable",
     {"Testmakro.Zaehler setzen auf Testmakro.Zaehler + 1"},
     {"TESTMAKRO.ZAEHLER := TESTMAKRO.ZAEHLER + 1"}},
    {"comments", {"// Flurlicht einschalten", "Flurlicht ausschalten // sonst nichts"}, {"FLURLICHT $OFF"}},
    {"mail with subject and body",
     {"e-mail senden (\"a@b.de\", \"Betreff\", \"Text\")"},
     {"$SENDMAIL (\"a@b.de\", \"Betreff\", \"Text\")"}},
    {"negation",
     {"wenn nicht Flurlicht ist gleich Dielenlicht dann", "Dielenlicht einschalten", "endewenn"},
     keywordBlock("$IF $NOT FLURLICHT = DIELENLICHT $THEN")},
};

// Compares the columns with each other and not with stored bytes, so a change to the byte code
// that affects both alike goes unnoticed here. What it catches is a German word that leads to
// another statement than its keyword.
TEST(GoldenStatements, GermanAndKeywordFormsGiveTheSameBytes) {
  for (const Golden& g : kGolden) {
    // Lives for one pass of the loop, so that a failure reported inside the helper carries the
    // name of its row.
    SCOPED_TRACE(g.form);
    // The order of the arguments matters: German first, then the keyword form, which has to
    // compile without the help of the German phrases.
    expectSameBytes(g.german, g.keywords);
  }
}

// A word stands in the German column when it occurs there between
// non-letters, in any letter case.
bool covered(const std::string& word) {
  // Upper-cases ASCII and the three German umlauts in Latin-1, where small and capital letters lie
  // 32 apart: 'a' 0x61 becomes 0x41 and 0xF6 becomes 0xD6. std::toupper in the default "C" locale
  // would leave the umlauts as they are, and "\xD6" would then not match "\xF6". Other bytes, such
  // as the line marks, pass through unchanged.
  auto up = [](std::string s) {
    for (char& c : s) {
      // Where char is signed, the byte 0xF6 is a negative number and would never equal 0xF6
      // without this cast.
      const auto b = static_cast<unsigned char>(c);
      if ((b >= 'a' && b <= 'z') || b == 0xE4 || b == 0xF6 || b == 0xFC) c = static_cast<char>(b - 32);
    }
    return s;
  };
  // Expects text that went through up(): small ASCII letters would count as non-letters here. From
  // 0xC0 upwards Latin-1 holds almost only letters, so umlauts count as part of a word. Blanks,
  // quotes, brackets, digits, underscores and the line marks all end a word, so a word right
  // behind a mark is still found.
  auto letter = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || b >= 0xC0;
  };
  const std::string w = up(word);
  // Goes through the German lines alone. Quoted texts and typed comments in them count like any
  // other text, so a hit shows that the word is written in the table, not that it works as a
  // statement word.
  for (const Golden& g : kGolden) {
    for (const std::string& line : g.german) {
      const std::string l = up(line);
      // A hit inside a longer word must not end the search. "TAG" is first met inside WOCHENTAG
      // and MONTAG, where a letter stands in front, and counts only in the "day" row, where it
      // stands between blanks. Stepping by one character also finds a hit that overlaps a refused
      // one.
      for (std::size_t at = l.find(w); at != std::string::npos; at = l.find(w, at + 1)) {
        // The test for 0 comes first, since at - 1 would wrap around at the start of the line.
        // This side tells "sichtbar" from "unsichtbar" and "geschaltet" from "eingeschaltet".
        const bool before = at == 0 || !letter(l[at - 1]);
        // find() only returns places where the whole word fits, so the end of the word is at most
        // l.size(), and comparing for equality is enough to keep the index inside the line.
        const bool after = at + w.size() == l.size() || !letter(l[at + w.size()]);
        // One row is enough; where else the word occurs plays no part.
        if (before && after) return true;
      }
    }
  }
  return false;
}

// Guards the completeness of the table, while the test above checks that its rows compile alike; a
// word is proved only by both together. A new word in the list needs a row that uses it.
// "einschalten f\xFCr" is searched as one phrase with exactly one blank, as in "Flurlicht
// einschalten f\xFCr 45 Sekunden". The word "\xF6ffnen" is met by the "open" row, not by
// "T\xFCr\xF6ffnen", where a letter stands in front.
TEST(GoldenStatements, CoverTheWordListAndTheWeekdays) {
  // The editor's word list and weekday names, without their blanks and
  // brackets.
  const char* makroWords[] = {"einschalten",
                              "einschalten f\xFCr",
                              "ausschalten",
                              "umschalten",
                              "\xF6"
                              "ffnen",
                              "schliessen",
                              "runterfahren",
                              "rauffahren",
                              "aktivieren",
                              "deaktivieren",
                              "Starte",
                              "Aufrufen",
                              "Startuhr",
                              "sichtbar",
                              "unsichtbar",
                              "verlassen",
                              "erledigt",
                              "eingeschaltet",
                              "ausgeschaltet",
                              "ge\xF6"
                              "ffnet",
                              "geschlossen",
                              "wenn",
                              "dann",
                              "sonst",
                              "endewenn",
                              "aktiviert",
                              "geschaltet",
                              "Schaltdauer",
                              "Stoppuhr",
                              "Uhrzeit",
                              "Datum",
                              "Sonnenuntergang",
                              "Sonnenaufgang",
                              "Tag",
                              "Monatstag",
                              "Stunde",
                              "Minute",
                              "Sekunde",
                              "Sprachausgabe",
                              "Anzeigen",
                              "L\xF6scheAnzeige",
                              "entriegeln",
                              "verriegeln",
                              "entriegelt",
                              "verriegelt"};
  // In the table these names occur inside quotes, as values compared with the day; the quote
  // counts as a non-letter, so they are found like free words. The rows with two terms, such as
  // "weekdays" and "thursday friday", supply the days that no single-term row has.
  const char* weekdays[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
  // EXPECT and not ASSERT, so that one run names all uncovered words; the message gives the word
  // itself, as the condition alone would not show it.
  for (const char* w : makroWords) EXPECT_TRUE(covered(w)) << w;
  for (const char* w : weekdays) EXPECT_TRUE(covered(w)) << w;
}

}  // namespace
}  // namespace compiler::lang::testing
