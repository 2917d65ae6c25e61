#pragma once
// Making modules with their devices and objects: from a JSON device-type
// file, for one light of a Hue or Lightify gateway, and from the device
// definition line of a catalogue module type (by hand or for a channel of
// the central's device list).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "configurator/model/Project.h"

namespace hardware {

class ProjectIndex;

inline constexpr const char* kObjectCreationFailed = "Fehler bei Objekterstellung";
inline constexpr const char* kJsonOrDeviceCountFault =
    " - Fehler in JSON-Struktur oder Anzahl Devices falsch";
inline constexpr const char* kInputCaption = "Eingabe";
inline constexpr const char* kModuleNamePrompt = "Bezeichnung f\xFCr das Modul";
inline constexpr const char* kNameExists = "Dieser Eintrag existiert schon";
inline constexpr const char* kNoNameGiven = "Kein Name eingegeben";

// The central's answer to which value a channel reports first: identifier
// ":" type, empty when it does not answer (the hardware window asks).
class CentralValueQuery {
 public:
  virtual ~CentralValueQuery() = default;
  virtual std::string GetDeviceValueIDType(const std::string& address, const std::string& centralIP,
                                           std::uint16_t port) = 0;
};

// Device-type file names: letters, digits, ".", "_" and "-", never "..".
bool SafeDeviceFileName(std::string_view name);
// Names from peers (the central's name list, gateway lights): a module
// name loses ";", "&", '"' and "="; an object name keeps letters (with the
// umlauts and sharp s), digits and "_", every other character becomes "_".
std::string CleanModuleName(std::string_view name);
std::string CleanObjectName(std::string_view name);
// The value behind marker (for example "@" + address + "=") up to the next
// ";" in the central's name list.
std::string NameListValue(std::string_view list, std::string_view marker);
// The first device in DevList from start on with this channel address; -1.
int FindDevByAddress(const model::Project& p, int start, std::string_view address);
// The first "CBS" + five digits no module of the project uses as address;
// "*OVERFLOW" when all are taken.
std::string NewModuleAddress(const model::Project& p);

// Proposal, then proposal + "1" ... "999" until no module has the name;
// false with the "zu viele Bezeichner" message when none is free.
bool FreeModuleName(model::Project& p, const std::string& proposal, std::string& name);
// The name input, repeated until the name is new and not empty; false on
// cancel.
bool AskModuleName(model::Project& p, std::string& name);

// One per module manager window; keeps the device-type file read last and
// the definition line looked up last.
class ModuleBuilder {
 public:
  explicit ModuleBuilder(model::Project& p) : p_(p) {}

  // Mode 1: the user names the module (address empty); mode 2: import from
  // the central, address the device's. interfaceIdx into HdwIfList or -1.
  // false when the file is missing, unusable or faulty, or the user cancels.
  bool CreateModuleFromDevFile(int mode, const std::string& fileName, int interfaceIdx,
                               const std::string& address);
  // One light of a gateway (500 Hue, 600 Lightify) from its device-type text.
  // Returns the module made, or null.
  model::TPSModul* CreateGatewayLightModule(int gatewayKind, const std::string& address, int interfaceIdx,
                                            const std::string& serial, const std::string& devText,
                                            const std::string& modType, const std::string& modName);
  // A light of a Hue bridge's light list (its JSON object).
  void AddHueLight(const std::string& address, const std::string& lightJson, int interfaceIdx,
                   const std::string& devText);
  void AddLightifyLight(const std::string& address, const std::string& name, int interfaceIdx,
                        const std::string& devText, const std::string& typeText);

  // The definition line of the channel's module type applied to the
  // channel's devices (a record of the central's device list).
  void ApplyCentChannelDef(const std::string& record, const std::string& centralIP);
  // Devices and objects of a module taken from the catalogue.
  bool CreateModuleDevices(model::TPSModul& module, const model::TModuleRec& rec);

  // The central's names ("@" + address + "=" module name, "&" + channel
  // address + "=" object name, ";"-separated); empty when not read. The
  // text belongs to the import that read it (the import empties this when
  // it starts again or ends).
  std::string_view DeviceDataFromCent;
  std::uint32_t LastDevice = 0;
  std::string LastDeviceData;
  bool AutoCreateEMObjects = false, AutoCreateEMObjectsAsked = false;
  CentralValueQuery* centralQuery = nullptr;
  // While an import runs: its look-ups of the project (else the lists are
  // searched).
  ProjectIndex* index = nullptr;

 private:
  struct DeviceElement;
  int findDev(int start, std::string_view address) const;
  bool readDeviceFile(const std::string& path, std::string& text);
  bool buildDevice(DeviceElement& e);
  // Elements 1 to CntDev of the devices array; elementFault for one that
  // gives no device. The number made.
  int buildDevices(DeviceElement& e, const std::string& devices, const std::string& elementFault);
  // The definition line is applied to one device; false ends the work.
  bool applyLine(model::TDevice& d, const std::string& line, bool manual, bool& askRain);
  void deviceCodeAdditions(model::TDevice& d, bool manual, bool& askRain);
  void rainDisplayObjects(model::TDevice& d);
  void energyVariables(model::TDevice& d, int module, bool manual);
  void displayObjects(model::TDevice& d, const std::vector<std::pair<std::string, int>>& names, int devCode,
                      const std::string& startVal);

  model::Project& p_;
  std::string cachedPath_, cachedText_;
};

}  // namespace hardware
