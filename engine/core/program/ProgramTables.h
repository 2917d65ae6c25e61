#pragma once
// Everything one program file fills: the tables and the settings that the
// engine state record does not hold. Made whole by the reader and replaced
// whole at a restart.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/program/InterfaceRecord.h"
#include "engine/core/program/ObjectRecord.h"
#include "engine/core/program/VariableRecord.h"

namespace engine {

// "@INIT" values.
struct ProgramInit {
  std::int32_t variableCount = 0;
  std::int32_t objectCount = 0;
  std::int32_t timedObjectCount = 0;
  std::int32_t deviceCount = 0;
  std::int32_t moduleCount = 0;
  std::int32_t firstSingleObject = 0;  // "FIVIO="
  std::int32_t psSwitch = -1, sam = -1, lbm = -1, cem = -1, gem = -1;
  std::int32_t historyLevel = -1, heating = -1, cooling = -1, logLevel = -1;
  std::int32_t historyMode = 0;  // "HIST="
  bool loggingOn = false;        // "SYSLOG=1"
};

// "@CONFIG" and "@SUN" values beside the engine configuration.
struct ProgramSettings {
  std::string smsCode;                                  // "SMSCode="
  std::string appUpdateText;                            // "APPUP1="
  std::int32_t userCount = 0;                           // "USRCNT="
  std::vector<std::string> users;                       // "User=", at most userCount
  bool noHomeMatic = false;                             // line "NOHOMEMATIC"
  std::int32_t sunriseEarliest = 0, sunriseLatest = 0;  // "RF=", "RS="
  std::int32_t sunsetEarliest = 0, sunsetLatest = 0;    // "SF=", "SS="
  std::int32_t interfaceCount = 0;                      // "HIC="
  std::int32_t centralCount = 0;                        // interfaces with IfType below 50
  std::string fhzAddress;
  std::vector<std::string> serverSettings;  // "RPC...=" lines of the XML-RPC server
};

struct ProgramTables {
  std::string versionLine;
  bool formatVersion21 = false;
  ProgramInit init;
  ProgramSettings settings;

  std::vector<std::unique_ptr<VariableRecord>> variables;  // variableCount slots
  std::vector<std::unique_ptr<ObjectRecord>> objects;      // objectCount slots
  std::vector<TimedObjectEntry> timedObjects;              // at most timedObjectCount
  std::vector<DeviceRecord*> devices;                      // owned by their objects
  std::vector<MeterScheduleEntry> meterSchedule;           // at most 20
  std::int32_t typeCount = 0;
  std::vector<TypeRecord> types;
  std::int32_t viewCount = 0;
  std::vector<ViewRecord> views;
  std::int32_t valueKeyCount = 0;
  std::vector<ValueKeyRecord> valueKeys;
  std::vector<std::unique_ptr<InterfaceRecord>> interfaces;  // interfaceCount slots
  std::vector<TModule> modules;
  // "@PS=" and "@MAT=" lines as written; the time-table part reads them.
  std::int32_t psiCount = 0;
  std::vector<std::string> psiLines;
  std::int32_t macroTimeCount = 0;
  std::vector<std::string> macroTimeLines;
  // Built from those lines or from the time-table files.
  std::vector<PsiEntry> psiTable;
  std::vector<MacroTimeEntry> macroTimeTable;
  std::int32_t pushCapacity = 0;

  ObjectRecord* object(std::int32_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < objects.size() ? objects[i].get() : nullptr;
  }
  VariableRecord* variable(std::int32_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < variables.size() ? variables[i].get() : nullptr;
  }
  const TypeRecord* type(std::int32_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < types.size() ? &types[i] : nullptr;
  }
  InterfaceRecord* interfaceAt(std::int32_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < interfaces.size() ? interfaces[i].get() : nullptr;
  }
  // First object whose name equals name exactly; -1 when none.
  std::int32_t findObject(const std::string& name) const;
};

}  // namespace engine
