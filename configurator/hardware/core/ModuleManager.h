#pragma once
// The module manager's logic without widgets: the right list by gateway,
// the dialog of a module, deletion with the reference check, reset marks,
// unique names and the import check box's mark.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace hardware {

// The module dialogs, one per kind.
enum class ModuleDialog {
  None,
  BinAktorFS20,    // FS20 actuators
  BinSensorFS20,   // FS20 switch sensors
  ASensorFHZ,      // FHZ sensors
  BinAktor,        // HomeMatic actuators
  BinSensorAktor,  // key and LED display
  BinSensor,       // keys and binary sensors
  MotionDet,       // motion detector
  SirenContr,      // siren and flash
  AnalogSensor,    // HomeMatic analog sensors
  WeatherModul1,   // weather station
  IOModul,         // input/output module
  CombiModul,      // combined module
  MultiIOModul,    // multi-I/O module
};

// How the dialog is prepared: ModulP set and Init(0, ModID); Init(ModulP)
// alone; or ModulP set and Init(ModulP).
enum class DialogInit { ModulPAndModID, InitModule, ModulPAndInitModule };

struct DialogChoice {
  ModuleDialog dialog = ModuleDialog::None;
  DialogInit init = DialogInit::ModulPAndModID;
  int code = 0;              // the catalogue's EditPgm (0 when not in the catalogue)
  bool fromCatalog = false;  // false: the module's stored code decided
  // A channel dialog opened from a module dialog: its channel range (-1: all).
  int MinChannel = -1, MaxChannel = -1;
};

DialogChoice DialogForEditPgm(int code);
DialogChoice DialogForStoredCode(std::string_view storedCode);
// The catalogue entry of the module's type decides, else its stored code.
DialogChoice ChooseModuleDialog(const model::Project& p, const model::TPSModul& module);

// The project's modules the right list shows: with a gateway chosen (not
// empty) those whose HdwInterf equals it exactly, else all, in list order.
std::vector<model::TPSModul*> ModulesForGateway(const model::Project& p, std::string_view gateway);

// The memo of a selected module: its type and the catalogue's description
// of that type (exact), or the module's own.
std::vector<std::string> ModuleMemoLines(const model::Project& p, const model::TPSModul& module);

// The references window: how often an object is named, and whether the
// user deletes all the same after seeing them.
class ModuleReferences {
 public:
  virtual ~ModuleReferences() = default;
  virtual int countReferences(const std::string& objectName) = 0;
  // Shows the references of the object with this caption and the button to
  // delete despite them; true when the user pressed it.
  virtual bool confirmDeleteDespite(const std::string& objectName, const std::string& caption) = 0;
};

inline constexpr const char* kModuleInUseCaption =
    "Das Modul wird verwendet und kann nicht gel\xF6scht werden";
inline constexpr const char* kNoEntrySelected = "Kein Eintrag ausgew\xE4hlt";
inline constexpr const char* kAskDeleteModule = "Soll das Modul wirklich gel\xF6scht werden?";
inline constexpr const char* kAskDeleteAll =
    "Es sollen alle Module gel\xF6scht werden, wollen Sie fortfahren?";

// The first bound device whose object is named somewhere decides.
bool CanDeleteModule(const model::TPSModul& module, ModuleReferences& refs);

// Asks, then deletes every module; one that is used goes only when the user
// confirms in the references window. Returns the number deleted (-1: the
// user said no).
int DeleteAllModules(model::Project& p, ModuleReferences& refs);

// Clears EditChanged of the devices' objects and sets Reseted.
void ResetModules(const std::vector<model::TPSModul*>& modules);

// "*" in front of the caption, or its first character removed.
std::string ToggleNoNamesMark(std::string_view caption);

void MakeUniqueObjName(const model::Project& p, std::string& name);
// The same with the test whether an object or a device has a name.
void MakeUniqueObjName(std::string& name, const std::function<bool(const std::string&)>& taken);

}  // namespace hardware
