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
// A value-range limit that the section header cannot hold.
inline constexpr const char* kRangeValue =
    "Der Wert ist keine Zahl oder hat mehr als 8 Zeichen und kann nicht \xFC"
    "bernommen werden.";

}  // namespace logic::msg
