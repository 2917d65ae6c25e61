/*
 * Supplies sample statements as data, grouped by the dialog they belong to, and contains no checks
 * of its own. A test walks the table and picks rows by dialog; mode then tells the variants of the
 * file and choice dialogs apart, and object names the project object for an object statement. In
 * the other rows these two fields stay at 0 and empty.
 */
#include "configurator/logic/core/tests/StatementTable.h"

namespace logic::testing {

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. It is const, so one test cannot alter the rows another one reads.
const std::vector<TableStatement>& StatementTable() {
  using D = Dialog;
  // The texts are exact, including doubled blanks as in "gleich wie  Keller_Licht" and "Tuer
  // geschlossen  dann", so tidying them changes the statement. The object "Keller Licht" is
  // written with an underscore inside a statement but with its blank in the object field. \x07
  // stands between the lines of a multi-line text, and umlauts are single bytes. A new row must
  // keep the order dialog, mode, object, text.
  static const std::vector<TableStatement> table = {
      {D::Wait, 0, "", "warte 5 Sekunden"},
      {D::Wait, 0, "", "warte 2 Minuten"},
      {D::Wait, 0, "", "warte (\"00:02:30\")"},
      {D::Wait, 0, "", "warte (\"01:00:00\")"},
      {D::File, 1, "", "Wave-Datei abspielen (\"/usr/share/sounds/gong.wav\")"},
      {D::File, 2, "", "Starte Windows-Programm (\"/usr/bin/true\")"},
      {D::Mail, 0, "", "e-mail senden (\"haus@example.de\", \"\", \"Zeile 1\x07Zeile 2\")"},
      {D::Mail, 0, "", "e-mail senden (\"haus@example.de\", \"\", \"\")"},
      {D::Choice, 1, "", "Makro aufrufen Morgen"},
      {D::Choice, 2, "", "Makro starten Morgen"},
      {D::Choice, 5, "", "NOSEND Flurlicht"},
      {D::ObjAction, 0, "Flurlicht", "Flurlicht einschalten"},
      {D::ObjAction, 0, "Flurlicht", "Flurlicht ausschalten"},
      {D::ObjAction, 0, "Flurlicht", "Flurlicht umschalten"},
      {D::ObjAction, 0, "Flurlicht", "Flurlicht einschalten f\xFCr 5 Sekunden"},
      {D::ObjAction, 0, "Flurlicht", "Flurlicht einschalten f\xFCr 10 Minuten"},
      {D::ObjAction, 0, "Flurlicht", "Flurlicht einschalten f\xFCr \"01:30:00\""},
      {D::ObjAction, 0, "Flurlicht", "Flurlicht gleich wie  Keller_Licht"},
      {D::ObjAction, 0, "Keller Licht", "Keller_Licht ausschalten"},
      {D::ObjAction, 0, "Markise", "Markise schliessen"},
      {D::ObjAction, 0, "Markise",
       "Markise \xF6"
       "ffnen"},
      {D::ObjAction, 0, "Markise", "Markise fahren auf \"halb offen\""},
      {D::ObjAction, 0, "Markise", "Markise gleich wie  Flurlicht"},
      {D::ObjAction, 0, "Haustuer", "Haustuer entriegeln"},
      {D::ObjAction, 0, "Haustuer", "Haustuer verriegeln"},
      {D::ObjAction, 0, "Haustuer",
       "Haustuer T\xFCr\xF6"
       "ffnen"},
      {D::ObjAction, 0, "Szene", "Szene setzen auf \"Film ab\""},
      {D::ObjAction, 0, "Laufschrift", "Laufschrift setzen auf \"Zeile 1\x07Zeile 2\""},
      {D::ObjAction, 0, "Laufschrift", "Laufschrift setzen auf"},
      {D::ObjAction, 0, "Sollwert", "Sollwert setzen auf 21,5"},
      {D::ObjAction, 0, "Dimmer", "Dimmer setzen auf 7"},
      {D::Condition, 0, "", "wenn Flurlicht eingeschaltet dann"},
      {D::Condition, 0, "", "wenn Flurlicht ist ungleich \"an\" dann"},
      {D::Condition, 0, "",
       "wenn Tuer  ge\xF6"
       "ffnet  dann"},
      {D::Condition, 0, "", "wenn Markise ist gleich \"halb offen\" dann"},
      {D::Condition, 0, "", "wenn Haustuer ist gleich \"verriegelt\" dann"},
      {D::Condition, 0, "", "wenn Szene ist gleich \"Film ab\" dann"},
      {D::Condition, 0, "", "wenn Uhrzeit groesser Sonnenuntergang dann"},
      {D::Condition, 0, "", "wenn Uhrzeit kleiner \"07:30:00\" dann"},
      {D::Condition, 0, "", "wenn Datum ist gleich \"24.12.2026\" dann"},
      {D::Condition, 0, "", "wenn Wochentag ist \"Montag\" dann"},
      {D::Condition, 0, "", "wenn Wochentag ist nicht \"Montag\" dann"},
      {D::Condition, 0, "", "wenn Schaltdauer(Flurlicht) groesser \"00:05:00\" dann"},
      {D::Condition, 0, "", "wenn Zaehler >= 5 dann"},
      {D::Condition, 0, "", "wenn Sollwert <= 21,5 dann"},
      {D::Condition, 0, "", "wenn Flurlicht eingeschaltet und Tuer  geschlossen  dann"},
      {D::Condition, 0, "", "wenn Uhrzeit groesser \"07:00:00\" oder Datum ist gleich \"24.12.26\" dann"},
  };
  return table;
}

}  // namespace logic::testing
