#pragma once
// The texts that the key, switch sensor and FHZ sensor dialogs share.

namespace hardware {

inline constexpr const char* kManualAddressMsg =
    "Die Adresse sollte nur in Ausnahmef\xE4llen manuell ge\xE4ndert werden.\rUm dieses Feld \xE4ndern zu "
    "k\xF6nnen m\xFCssen Sie die Adressfelder freigeben";
inline constexpr const char* kOnlyEmptyMacroMsg =
    "Es kann nur ein Makro ausgew\xE4hlt werden, wenn keine Anweisungen vorhanden sind";
inline constexpr const char* kNoMacroMsg = "Kein Makro zur Auswahl vorhanden";
inline constexpr const char* kServerStartMsg = "Fehler beim Starten des Verbindungsservers";
inline constexpr const char* kConnectingStatus = "Verbindung zu Zentrale wird aufgebaut";

}  // namespace hardware
