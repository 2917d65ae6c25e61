#pragma once
// The key sensor dialog's logic without widgets: the keys and controls by
// module id, the grid's rows and labels, which row shows which channel, a
// channel's fields into the project, the serial carried to every channel
// and the host a key is registered with.
#include <string>
#include <vector>

#include "configurator/hardware/core/LearnRun.h"
#include "configurator/hardware/core/SensorTexts.h"
#include "configurator/model/Project.h"

namespace hardware {

inline constexpr const char* kWaitAddressText =
    "Warte auf Adresse\rBitte bet\xE4tigen Sie die ausgew\xE4hlte Taste";
inline constexpr const char* kWaitKeyText =
    "Bitte bet\xE4tigen Sie die aktuelle Taste, falls angefordert vorher die Konfigurationstaste";
inline constexpr const char* kConfigPendingText =
    "Bitte bet\xE4tigen Sie die Konfigurationstaste und nach einigen Sekunden dann die aktuelle Taste";
inline constexpr const char* kKeyRegisteredMsg = "Taste erfolgreich registriert";
inline constexpr const char* kPressKeyNowMsg =
    "Dr\xFC"
    "cken Sie jetzt die ausgew\xE4hlte Taste am Ger\xE4t um die Registrierung abzuschlie\xDF"
    "en.";
inline constexpr const char* kRegisterFailedMsg = "Fehler bei Registrierung. Abbruch.";
inline constexpr const char* kDisplayRegisteredMsg =
    "Registrierung erfolgreich. W\xE4hlen Sie nun im Men\xFC \"Zentrale\" des Displaywandtasters die Aktion "
    "\"\xDC"
    "bernehmen\" aus damit die einzelnen Positionen aktiviert werden.";
inline constexpr const char* kModuleRegisteredMsg =
    "Modul erfolgreich regisriert. Wenn die Konfigurationstaste des Ger\xE4ts zum Start der Registrierung "
    "ger\xFC"
    "ckt werden musste bet\xE4tigen Sie jetzt die Konfigurationstaster um die Registrierung abzuschlie\xDF"
    "en.";
inline constexpr const char* kBidCosStartMsg = "Fehler beim Starten des BidCoS-Services";
// "Das Makro hat %d Anweisungen, ...".
std::string DeleteMacroQuestion(std::size_t count);
// The refusal of "Taste registrieren".
std::string RegisterRefusedMsg(const std::string& host, int port);
std::string ChannelRegisterFailedMsg(const std::string& address);

// Keys and controls by module id.
struct KeyLayout {
  int keys = 0;          // AktModulBtns
  int rows = -1;         // the grid's fixed row count (KombiModul), header included
  int devIdx = 0;        // AktDevIdx
  bool fromMin = false;  // AktDevIdx := MinChannel
  bool hideRegister = false, hideRecAdr = false, picture = false, hideAddressEdit = false;
  bool hideModName = false;
  bool range01 = false;  // MinChannel 0, MaxChannel 1
};
KeyLayout KeyLayoutFor(int modId, int cntDev);

// The grid's rows (header included), columns, header of column 0 and the
// labels of rows 1 on.
struct KeyGrid {
  int rows = 2;
  int columns = 3;
  std::string header;
  std::vector<std::string> labels;
};
// rows: the row count so far (the fixed one or one per device); header:
// the default header ("Schalter", "Taste" or "???").
KeyGrid KeyGridFor(int modId, int keys, int rows, int minChannel, const std::string& header);
// The grid row of channel c, and the channel of grid row r.
int KeyRowOfChannel(int modId, bool shelly, int minChannel, int c);
int KeyChannelOfRow(int modId, bool shelly, int minChannel, int row);

// What a channel shows.
struct KeyChannelView {
  std::string objNam, objDescr, location, interf;
  std::vector<std::string> note;
};
KeyChannelView LoadKeyChannel(const model::TPSModul& module, int devIdx);
// SaveChannel: the fields into the channel's object and device; a changed
// name carried into every reference (a blank one falls back to mrkObjNam).
void SaveKeyChannel(model::Project& p, model::TPSModul& module, int devIdx, const KeyChannelView& view,
                    const std::string& mrkObjNam);
// The serial of a HomeMatic address (up to the first ":").
std::string SerialOf(const std::string& address);
// old's suffix from ":" on (at most 5 characters) behind serial.
std::string WithSerial(const std::string& serial, const std::string& old);
// When the channel's serial differs from the module's, the module and
// every channel get it (a channel without ":" gets ":" and its position
// from 1); true when something changed.
bool CarrySerial(model::TPSModul& module, int devIdx);
// What the address cell stores when `typed` is entered over `old`: a serial
// typed alone over a channel that has only its number (":1") keeps the
// number, for the channel is the module's and not the user's to retype.
std::string EnteredChannelAddress(const std::string& old, const std::string& typed);

// Where "Taste registrieren" goes: the gateway of the interface box, else
// this PC while its BidCoS service is in use, else the central unit.
std::string KeyRegisterHost(const model::Project& p, const std::string& interfaceName);

}  // namespace hardware
