#pragma once
// The object editor's type and start value without widgets: the type list,
// the evaluation of a chosen type (kind, value code, presets, start values,
// the special field and the output choice), the start-value lock by device
// code and the special field stored on OK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

inline constexpr const char* kHardwareOnlyType =
    "Dieser Typ kann nur mit entsprechender Hardware verwendet werden.";
inline constexpr const char* kResetTimeLabel = "Reset-Zeit in Sekunden";
inline constexpr const char* kButtonActionLabel = "Visualisierungs-Aktion";
inline constexpr const char* kRunTimeLabel = "Gesamtlaufzeit der Rolllade von oben nach unten";
inline constexpr const char* kStartValueNotNumberMsg =
    "Der Startwert ist keine Zahl: bitte eine Zahl eingeben, z.B. 20 oder 20,5. Die Stellen nach dem "
    "Komma geben an, mit wie vielen Nachkommastellen der Wert angezeigt wird.";
inline constexpr const char* kResetTimeNotNumberMsg =
    "Die Reset-Zeit ist keine Zahl: bitte die Sekunden als Zahl eingeben (z.B. 3, beim Taster auch "
    "3->Einheit) "
    "oder das Feld leeren.";
inline constexpr const char* kRunTimeNotNumberMsg =
    "Die Gesamtlaufzeit ist keine ganze Zahl: bitte die Sekunden als ganze Zahl eingeben.";

// The entries of "Ausgabe" before any type removes or renames one.
const std::vector<std::string>& OutputChoices();

// The names of TypDefList and the twelve fixed types, sorted (German).
std::vector<std::string> ObjectTypeList(const model::Project& p);

// How the start value is offered.
enum class StartMode { Plain, Editable, List, Hidden };
// What the special field below the start value holds.
enum class SpecialField { None, ResetTime, ButtonAction, RunTime };

struct TypeEvaluation {
  bool refusedHardware = false;  // thermostat without its hardware: the message, lastType evaluated
  std::string type;              // AktObjTyp
  char kind = ' ';               // AktObjArt
  int valCode = 0;
  std::optional<double> minVal, maxVal;  // range presets
  std::string typInfo, typInfoB;         // AktTypInfo, AktTypInfoB
  StartMode startMode = StartMode::Editable;
  bool startEnabled = true;
  std::optional<std::string> startText;   // a preset text of the start value
  std::vector<std::string> states;        // the start-value list (kind 'U')
  int startIndex = -1;                    // the selected state
  std::vector<std::string> switchValues;  // values of the switching times
  SpecialField special = SpecialField::None;
  std::string specialLabel = kResetTimeLabel;
  std::string specialText;
  std::vector<std::string> outputs = OutputChoices();
  bool receiveEnabled = true;
  bool execOnInput = false;     // "&Ausführen bei Eingabe" checked
  bool picturesShown = true;    // state picture panel, output form, input mode
  bool userValuePanel = false;  // kind 'U'
  bool unitShown = true;
  bool timeTableShown = true;
  // The device's value key and reset time that follow the type (not in
  // the first evaluation).
  std::optional<std::string> valueType;
  std::optional<double> allVal;
};

// What the evaluation reads besides the project.
struct TypeEvaluationInput {
  const model::TPSObj* obj = nullptr;  // the object as it stands
  std::string chosen;                  // the type chosen in the list
  std::string lastType;                // the type when the list got the focus
  bool first = false;                  // the evaluation while showing
  std::string buttonAction;            // the action text a button had at opening
};

TypeEvaluation EvaluateType(const model::Project& p, const TypeEvaluationInput& in);

// Writes the evaluation into the object (ObjTyp, TypInfoB, then unless
// first CheckTypeChange against the previous type; ObjArt, TypInfo,
// ValCode and the presets). false when CheckTypeChange refused: the object
// is as it was.
bool ApplyTypeEvaluation(model::Project& p, model::TPSObj& obj, const TypeEvaluation& e, bool first);

// The type selected while showing: "Raumthermostat" for a thermostat device
// still typed "Makro", the stored type when listed, else the first field of
// TypInfo (the list then disabled) or "Makro".
struct TypeSelection {
  std::string type;
  bool listEnabled = true;
};
TypeSelection InitialTypeSelection(const model::TPSObj& obj, const std::vector<std::string>& types);

// The start value's lock at the end of showing.
struct StartLock {
  bool enabled = true;
  std::optional<std::string> text;
};
StartLock StartValueLock(const model::TPSObj& obj);

// The special field stored on OK. For a Shelly roller shutter a run time
// that is no integer is ignored.
void StoreSpecialField(model::TPSObj& obj, std::string_view field);
// What OK says of a special field that StoreSpecialField could not read (a
// reset time or a run time that is no number); empty when it reads.
std::string SpecialFieldError(const model::TPSObj& obj, std::string_view field);
// The start value of a number object must be a number ("20", "-3",
// "20,5"; "20.5" as older files have it); its decimals are the ones the
// value is shown with. The message naming what is expected, empty when
// the value is good (or the object no number).
std::string StartValueError(const model::TPSObj& obj, std::string_view text);

// The two switching-page conditions that follow the device code.
bool IsShellyShutter(const model::TPSObj& obj);
bool TypeListLockedByDevice(const model::TPSObj& obj);

}  // namespace logic
