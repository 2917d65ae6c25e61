#pragma once
// Messages and status texts of the statement dialogs (Windows-1252).

namespace logic::msg {

inline constexpr const char* kIncomplete =
    "Diese Anweisung ist unvollst\xE4ndig und wird nicht \xFC"
    "bernommen.\r"
    "Soll das Fenster trotzdem geschlossen werden?";
inline constexpr const char* kInvalidTime =
    "Diese Eingabe entspricht keiner g\xFCltigen Zeit und wurde automatisch ver\xE4ndert";
inline constexpr const char* kMissingFile =
    "Die Datei existiert nicht, soll die Anweisung trotzdem erstellt werden?";
inline constexpr const char* kAddressWarning =
    "Die e-mail-Adresse ist wahrscheinlich nicht korrekt, bitte kontrollieren Sie diese.";
inline constexpr const char* kNoMacro = "Kein Makro zur Auswahl vorhanden";
// A typed value that would break the statement line.
inline constexpr const char* kValueChars =
    "Der Wert darf kein Anf\xFChrungszeichen (\") und kein \"//\" enthalten.";
// A typed value of a number object that is no number and no object.
inline constexpr const char* kNumberValue =
    "Bitte einen Wert eingeben: eine Zahl (z.B. 12 oder 12,5 mit Komma) oder den Namen eines Objekts.";
// A value-range limit that the section header cannot hold.
inline constexpr const char* kRangeValue =
    "Der Wert ist keine Zahl oder hat mehr als 8 Zeichen und kann nicht \xFC"
    "bernommen werden.";

// The statement editor.
inline constexpr const char* kNoEntry = "Kein Eintrag ausgew\xE4hlt";
inline constexpr const char* kEmptyListInsert =
    "Die Liste ist noch leer: neue Anweisungen \xFC"
    "ber \"Objekt schalten/steuern\", \"Anweisungen\" oder "
    "\"wenn-Bedingung\" erstellen";
inline constexpr const char* kDeleteOnly =
    "Diese Anweisung kann nicht ge\xE4ndert sondern nur gel\xF6scht werden";
inline constexpr const char* kUnbalancedDelete =
    "Ung\xFCltiges L\xF6schen unvollst\xE4ndiger wenn-Bl\xF6"
    "cke -  Operation nicht ausgef\xFChrt";
inline constexpr const char* kDeleteMany =
    "Es werden die %d markierten Anweisungen gel\xF6scht - Wollen Sie das wirklich?";
inline constexpr const char* kMaxDepth =
    "Die maximale Verschachtelungstiefe von wenn-Anweisungen wurde erreicht";
inline constexpr const char* kBlockSwap =
    "Wenn-Bl\xF6"
    "cke d\xFCrfen nicht ineinander geschoben werden - Operation nicht ausgef\xFChrt";
// A section whose end line is missing.
inline constexpr const char* kSectionEndMissing =
    "Das Ende dieses Bereichs fehlt. Der Bereich reicht bis vor die erste Zeile, die nicht zu ihm "
    "geh\xF6rt; mit OK wird das Ende erg\xE4nzt.";
// A range whose values another section already has.
inline constexpr const char* kSectionExists =
    "Es gibt schon einen Bereich mit diesen Werten. Bitte w\xE4hlen Sie andere Werte.";

}  // namespace logic::msg
