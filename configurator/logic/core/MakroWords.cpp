/*
 * Produces the macro words in the form in which they go into a statement, with their blanks or
 * bracket already attached. A constant table pairs each bare word with a tag for its surroundings,
 * and on first use the tags are applied to fill one shared array in the same order. Positions in
 * that array follow the constant table, so moving an entry changes what an index yields.
 */
#include "configurator/logic/core/MakroWords.h"

namespace logic {

namespace {

// Where the blanks and the bracket go: Both turns "Datum" into " Datum ", LeadBracket turns
// "Stoppuhr" into " Stoppuhr(".
enum class Fix { Bare, Lead, Bracket, Both, LeadBracket, Trail };

// The table needs exactly kMakroWordCount entries: one too many does not compile, one too few
// leaves a null text from which no string can be built.
struct Word {
  const char* text;
  Fix fix;
};

// The bare words in table order with the characters each one carries.
constexpr Word kWords[kMakroWordCount] = {
    {"einschalten", Fix::Lead},
    {"einschalten f\xFCr \"00:01:00\"", Fix::Lead},
    {"ausschalten", Fix::Lead},
    {"umschalten", Fix::Lead},
    {"\xF6"
     "ffnen",
     Fix::Lead},
    {"schliessen", Fix::Lead},
    {"runterfahren", Fix::Lead},
    {"rauffahren", Fix::Lead},
    {"aktivieren", Fix::Bracket},
    {"deaktivieren", Fix::Bracket},
    {"Starte", Fix::Bracket},
    {"Aufrufen", Fix::Bracket},
    {"Startuhr", Fix::Bracket},
    {"sichtbar", Fix::Bracket},
    {"unsichtbar", Fix::Bracket},
    {"verlassen", Fix::Bare},
    {"erledigt", Fix::Bare},
    {"eingeschaltet", Fix::Both},
    {"ausgeschaltet", Fix::Both},
    {"ge\xF6"
     "ffnet",
     Fix::Both},
    {"geschlossen", Fix::Both},
    {"wenn", Fix::Trail},
    {"dann", Fix::Lead},
    {"sonst", Fix::Bare},
    {"endewenn", Fix::Bare},
    {"aktiviert", Fix::LeadBracket},
    {"geschaltet", Fix::LeadBracket},
    {"Schaltdauer", Fix::LeadBracket},
    {"Stoppuhr", Fix::LeadBracket},
    {"Uhrzeit", Fix::Both},
    {"Datum", Fix::Both},
    {"Sonnenuntergang", Fix::Both},
    {"Sonnenaufgang", Fix::Both},
    {"Tag", Fix::Lead},
    {"Monatstag", Fix::Lead},
    {"Stunde", Fix::Lead},
    {"Minute", Fix::Lead},
    {"Sekunde", Fix::Lead},
    {"Sprachausgabe", Fix::Bracket},
    {"Anzeigen", Fix::Bracket},
    {"L\xF6scheAnzeige", Fix::Bracket},
    {"entriegeln", Fix::Lead},
    {"verriegeln", Fix::Lead},
    {"entriegelt", Fix::Both},
    {"verriegelt", Fix::Both},
};

std::string dressed(const Word& w) {
  const std::string t = w.text;
  switch (w.fix) {
    case Fix::Bare:
      return t;
    case Fix::Lead:
      return " " + t;
    case Fix::Bracket:
      return t + "(";
    case Fix::Both:
      return " " + t + " ";
    case Fix::LeadBracket:
      return " " + t + "(";
    case Fix::Trail:
      return t + " ";
  }
  return t;
}

}  // namespace

// The array is a function-local static, so it is built once and the returned reference stays valid
// between calls.
const std::array<std::string, kMakroWordCount>& MakroWords() {
  static const std::array<std::string, kMakroWordCount> words = [] {
    std::array<std::string, kMakroWordCount> a;
    for (std::size_t i = 0; i < kMakroWordCount; ++i) a[i] = dressed(kWords[i]);
    return a;
  }();
  return words;
}

}  // namespace logic
