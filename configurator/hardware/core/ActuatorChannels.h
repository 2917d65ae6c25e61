#pragma once
// The actuator dialogs' logic without widgets: the value lists of the
// switching times, the object-name rules, a channel's fields loaded from
// and saved to the project, the heating assignment, the roller-shutter run
// times and the module address change.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace hardware {

// Texts of the dialogs (Windows-1252).
inline constexpr const char* kInvalidObjNameMsg =
    "Der Objektname ist ung\xFCltig - Es sind nur Buchstaben (ohne Sonderzeichen), Zahlen und Leerzeichen "
    "erlaubt.\rDas erste Zeichen muss ein Buchstabe sein.";
inline constexpr const char* kModuleNameTakenMsg =
    "Der neue Modulname existiert schon und kann daher nicht verwendet werden.";
inline constexpr const char* kNoOffDurationMsg =
    "Ausschalten f\xFCr eine bestimmte Dauer wird nicht unterst\xFCtzt";
inline constexpr const char* kDeleteAllMsg =
    "Wenn Sie jetzt auf OK klicken werden alle Eintr\xE4ge gel\xF6scht.\rist das richtig?";
inline constexpr const char* kTimeCorrectedStatus =
    "Diese Eingabe entspricht keiner g\xFCltigen Zeit und wurde automatisch ver\xE4ndert";
inline constexpr const char* kObjNameCharsStatus =
    "Objektnamen k\xF6nnen aus Buchstaben (ohne landesspezifische Sonderzeichen), Zahlen und Leerzeichen "
    "bestehen";
inline constexpr const char* kObjNameLengthStatus = "maxinmale Anzahl Zeichen erreicht";
inline constexpr const char* kAddressWarning =
    "Achtung! Die Adresse darf nur in Ausnahmef\xE4lle manuell ge\xE4ndert werden! Tun Sie das nur, wenn "
    "sich "
    "die "
    "Adresse des Hardware-Moduls ge\xE4ndert hat. Bei falscher Adresse funktioniert die Kommunikation mit "
    "der "
    "Hardware nicht mehr.";
inline constexpr const char* kInterfaceWarning =
    "Achtung! Das Interface darf nur in Ausnahmef\xE4lle manuell ge\xE4ndert werden! Bei falscher Angabe "
    "funktioniert die Kommunikation mit der Hardware nicht mehr.";
inline constexpr const char* kChangeAddressQuestion =
    "Die Funktion zur Adress\xE4nderung sollte nur benutzt werden, wenn ein Modul ausgetauscht wurde. Eine "
    "fehlerhafte Adress\xE4nderung f\xFChrt dazu, dass das Modul nicht mehr funktioniert. Soll die Adresse "
    "jetzt "
    "ge\xE4ndert werden?";
inline constexpr const char* kInvalidAddressMsg = "Ung\xFCltige Adresse";
inline constexpr const char* kInvalidIPAddressMsg =
    "ung\xFCltige IP-Adresse: erlaubt sind vier Zahlen von 0 bis 255 mit Punkten (z.B. 192.168.1.20) oder "
    "ein "
    "Ger\xE4tename aus Buchstaben, Ziffern, \"-\" und \".\"";

// The names of the object's type states ("1Z:", "2Z:", ... up to the
// first missing one).
std::vector<std::string> TypeStates(const model::TPSObj& obj);
// "6,0" ... "30,0" in steps of 0,5, always with a decimal comma.
std::vector<std::string> TemperatureTexts();

struct ValueList {
  std::vector<std::string> values;
  bool valueHeading = false;  // column 0 reads "Wert"
};
// The values of the HomeMatic dialog's switching times, by ValCode (and
// device code 1300: the roller shutter's " öffnen", " schliessen" and the
// states once more).
ValueList ActuatorValues(const model::TPSObj& obj);
// The FS20 dialog's values.
ValueList Fs20ActuatorValues(const model::TPSObj& obj);

// The object-name filter: a letter first, then letters, digits, blanks and
// "_" (no national characters); what else is typed is dropped.
std::string FilterObjectName(std::string_view text);
bool IsObjectIdentifier(std::string_view text);

// The IP address of a Shelly device: empty (not known yet), four numbers
// of 0 to 255 separated by ".", or a host name of letters, digits, "-"
// and "." that is not all digits and dots, its labels not beginning or
// ending with "-"; either may carry a port (":1" to ":65535") and stand
// in a URL "http://…/" as the engine's requests take it.
bool IsDeviceHost(std::string_view text);

enum class NameCheck { Ok, Invalid, Taken };
// The name check of the channel object's field; an empty text becomes the
// stored name (right-trimmed) and passes.
NameCheck CheckObjectName(const model::Project& p, const model::TPSObj& obj, std::string& text);
// Whether another module has the name (as the module list compares).
bool ModuleNameTaken(const model::Project& p, const model::TPSModul& module, std::string_view name);
// Gives the module the name unless another module has it (the previous
// name always passes): its Name and its module-list entry, reported as
// changed. false, and nothing changed, when the name is taken.
bool RenameModuleIfFree(model::Project& p, model::TPSModul& module, const std::string& name,
                        const std::string& previous);

// The channel a dialog shows, kept inside its range (minChannel -1: all
// of the module's channels): past the module's last channel, the index
// and maxChannel become the last one and nothing is shown (false), nor
// for a negative index.
bool ClampShownChannel(const model::TPSModul& module, int minChannel, int& maxChannel, int& index);

// The thermostat's heating assignment in its device's ExtHdwInfo.
struct HeatingAssignment {
  std::string heatActor;
  int heatProf = 0;
  std::string coolActor;
  int coolProf = 0;
  static HeatingAssignment parse(std::string_view extHdwInfo);
  std::string text() const;
};
inline constexpr int kMaxHeatProfile = 7;
bool IsHeatingDevCode(int devCode);
// "" and the device objects that switch (fewer than 3 states, not
// internal, HdwTyp 1), in object-list order; stores each device object's
// state count in its maxVal first.
std::vector<std::string> HeatingActorNames(model::Project& p);

// A switching-time row: value, weekday, clock, duration.
using TimeRow = std::array<std::string, 4>;
std::vector<TimeRow> TimeRows(const model::TPSObj& obj);
// The lines of the rows whose value, weekday and clock are set.
std::vector<std::string> TimeTableLines(const std::vector<TimeRow>& rows);

// What a channel shows.
struct ChannelView {
  std::string objNam, objDescr, location, interf, address, ipAddr;
  std::vector<std::string> note;
  std::vector<TimeRow> rows;
  HeatingAssignment heating;
};
ChannelView LoadChannelView(const model::TPSModul& module, int devIdx);
// SaveChannel: the shown fields into the channel's object and device;
// a changed object name is carried into every reference, an empty one
// falls back to mrkObjNam. heating: the device's ExtHdwInfo is written.
void SaveChannelView(model::Project& p, model::TPSModul& module, int devIdx, const ChannelView& view,
                     const std::string& mrkObjNam, bool heating);

// Roller-shutter run times in the type information: "1V:B<s>" the total,
// "<n>V:B<s>" the run time from the top to state n.
struct RolloTimes {
  std::vector<std::string> states;  // state 2 on
  int total = 20;
  int firstState = 20;
};
// RolloLoad; fs20: names not cut, no "1V:"/"2V:" defaults.
RolloTimes RolloLoad(model::TPSObj& obj, bool fs20);
// The run time of state n (the total for n 1); fallback when unreadable.
int RolloTime(const model::TPSObj& obj, int n, int fallback);
// Replaces the run time of state n (a missing entry is not added).
void SetRolloTime(model::TPSObj& obj, int n, int seconds);

// "Adresse ändern": the module's AdrS and SerNo, every channel's address
// (system 6000 keeps each channel's ":" suffix, or gives ":" + index + 1);
// returns the address the field shows afterwards.
std::string ChangeModuleAddress(model::TPSModul& module, const std::string& newText,
                                const std::string& shown);

}  // namespace hardware
