/*
 * Builds the delimited text that describes modules, objects and current values to the apps. The
 * full list walks the modules with their channel objects and then the single objects; each object
 * goes through buildObjectAppData, which catches exceptions from describe and puts a short error
 * word in its place. describe writes the object's own part and appends the sub-records that
 * subRecordsOf picks for its device. The value list is independent of this and walks the variables
 * instead.
 */
#include "engine/services/AppData.h"

#include <exception>
#include <vector>

#include "engine/core/interp/AppItems.h"
#include "format/DeviceCodes.h"
#include "format/TextCodes.h"

namespace devcode = format::devcode;

namespace engine::services {

namespace {

// Each separator is three literal characters, not a control byte. In the templates below, %080
// therefore means a field separator followed by the field text 0.
constexpr char kEnd[] = "%06";
constexpr char kPart[] = "%07";
constexpr char kField[] = "%08";
constexpr std::size_t kKindTextMax = 61;
constexpr std::int32_t kCategoryMask = 0xF00;
constexpr std::int32_t kBitDateTime = 4;
constexpr int kModeExtended = 2;

// Sub-records of one device value: position in the status variables,
// letter, kind and template.
struct SubRecord {
  // Index into the object's statusVars, whose element in turn is the index of the variable.
  int position;
  const char* letter;
  const char* kind;
  std::string templ;
};

// Split at the separators this gives the five fields -50, 50, 1, 1 and -51.
const std::string kTempTemplate = "-50%0850%081%081%08-51";
const std::string kStepTemplate = "2000%086500%080;%083%08-0";

// range("100") yields the fields 0, 100, "0;", 3 and -0; only the second one varies.
std::string range(const std::string& high) {
  return "0%08" + high + "%080;%083%08-0";
}

// The sub-records of the first matching row and the status variables they
// need; none for an object that matches no row.
std::vector<SubRecord> subRecordsOf(const ObjectRecord& o, int& needs) {
  const std::int32_t dc = o.devCode;
  const DeviceRecord* dev = o.device.get();
  const std::int32_t di = dev ? dev->devId : 0;
  // The first matching test below wins, so their order matters. needs is the smallest number of
  // status variables for which the rows are reported; 0 lets an object without a match pass with
  // no rows.
  needs = 0;
  if (devcode::isRoomControlThermostat(dc)) {
    needs = 2;
    return {{0, "N", "TEMP", kTempTemplate}, {1, "N", "HUMI", "0%08100%081%081%08-53"}};
  }
  if (dc == devcode::kRadiatorThermostat || dc == devcode::kRadiatorThermostatLevel ||
      dc == devcode::kEnOceanRoomUnit || dc == devcode::kEnOceanRoomUnitSteps) {
    needs = 2;
    return {{0, "N", "TEMP", kTempTemplate}, {1, "N", "PERCOPEN", "0%08100%081%081%08-80"}};
  }
  if (dc == devcode::kBlindSlats) {
    needs = 1;
    return {{0, "N", "PERC", "0%08100%080%083%08-30"}};
  }
  if (dc == devcode::kDisplay) {
    std::vector<SubRecord> all;
    // The rows follow the number of status variables the object has, so needs stays 0.
    for (int p = 0; p < o.statusVarCount; ++p) all.push_back({p, "U", "-", "0%082%080;1;%082%08-1"});
    return all;
  }
  // This comes before the light and sound rows, so an object with this bit reports only the date
  // row even if its device code matches one of those.
  if (o.bitInfos & kBitDateTime) {
    needs = 1;
    return {{0, "S", "DATETIME", "0%080%081%081%08-5"}};
  }
  // Devices on bus type 600 get 100 as upper limit; others, and objects without a device, get 255.
  const std::string m = dev && dev->busType == 600 ? "100" : "255";
  if (dc == devcode::kWhiteDimmer) {
    needs = 2;
    // The row uses position 1, so two variables are needed although only one is reported. Position
    // 0 gets no sub-record.
    return {{1, "N", "-", range(m)}};
  }
  if (dc == devcode::kTunableWhite) {
    needs = 3;
    return {{1, "N", "-", range(m)}, {2, "N", "-", kStepTemplate}};
  }
  if (dc == devcode::kColourLight || dc == devcode::kColourLightPercent) {
    // Both codes need six variables, but the percent form has no row for position 4. It reports 1,
    // 2, 3 and 5, with 100 instead of 255 as the limit of position 2.
    needs = 6;
    std::vector<SubRecord> rows = {{1, "N", "-", "0%081%080;1;%083%08-0"},
                                   {2, "N", "-", range(dc == devcode::kColourLight ? "255" : "100")},
                                   {3, "N", "-", range("65535")}};
    if (dc == devcode::kColourLight) rows.push_back({4, "N", "-", range("65535")});
    rows.push_back({5, "N", "-", kStepTemplate});
    return rows;
  }
  if (dc == devcode::kColourLightSeven) {
    needs = 2;
    return {{1, "N", "-", range("7")}};
  }
  if (dc == devcode::kSoundPlayer) {
    needs = 2;
    return {{1, "N", "-", range("255")}};
  }
  if (dc == devcode::kFhtThermostat) {
    needs = 1;
    return {{0, "N", "TEMP", kTempTemplate}};
  }
  if (dev && o.hdwKind == 55) {
    needs = 4;
    const std::string a = "0%0880%081%081%08-55", b = "0%0840%081%081%08-55";
    return {{0, "N", "RAIN", a}, {1, "N", "RAIN", b}, {2, "N", "RAIN", a}, {3, "N", "RAIN", b}};
  }
  if (dev && (di == 2750 || di == 2755 || di == 2760 || di == 2765 || di == 2761 || di == 2766)) {
    needs = 4;
    const bool gas = di == 2761 || di == 2766;
    const char* kind = gas ? "ENGAS" : "ENKWH";
    const std::string t = gas ? "0%080%085%081%08-75" : "0%080%085%081%08-71";
    return {{0, "N", kind, t}, {1, "N", kind, t}, {2, "N", kind, t}, {3, "N", kind, t}};
  }
  return {};
}

int categoryOf(const ObjectRecord& o) {
  // Without a device code the flags decide before the kind: an 'M' object is 2, but becomes 1 as
  // soon as bit 8 of internObj or a category bit is set.
  if (o.devCode == devcode::kNone) {
    if ((o.internObj & 8) || (o.bitInfos & kCategoryMask)) return 1;
    return o.kind == 'B' || o.kind == 'M' ? 2 : 3;
  }
  if (o.devCode == devcode::kButton) return 2;
  return o.hdwTyp > 1 && devcode::isValueDevice(o.devCode) ? 1 : 3;
}

std::int32_t deviceCodeField(std::int32_t dc, int mode) {
  if (dc == devcode::kRadiatorThermostatLevel) return devcode::kRadiatorThermostat;
  // This step has to come before the mode test, so that these two codes also end as
  // kThermostatSetPoint without the extended bit. With mode 1 they give kThermostatSetPoint, with
  // mode 2 kThermostatSetTemperature.
  if (dc == devcode::kThermostatSetPointTemperature || dc == devcode::kWallThermostat)
    dc = devcode::kThermostatSetTemperature;
  if (!(mode & kModeExtended) && dc == devcode::kThermostatSetTemperature)
    return devcode::kThermostatSetPoint;
  return dc;
}

std::string describe(interp::Interpreter& it, ObjectRecord& o, int mode) {
  int category = categoryOf(o);
  std::string kindText;
  if (o.typeInfo) {
    // Text up to the first semicolon; without one, find returns npos and the whole text is taken.
    kindText = o.typeInfo->substr(0, o.typeInfo->find(';'));
    // A text that is too long is dropped, not cut, and the hardware kind number takes its place
    // further down.
    if (kindText.size() > kKindTextMax) kindText.clear();
    if (kindText == "Taster" || kindText == "Taster2") {
      // This changes the object itself and outlasts the call. The category was computed from the
      // old code, so it has to be set here as well.
      o.devCode = 1;
      category = 2;
    }
  } else {
    kindText = valueKindName(o.devCode);
  }
  if (kindText.empty()) kindText = std::to_string(o.hdwKind);
  std::string listText;
  if (o.kind == 'N')
    listText = std::to_string(o.format);
  else if (o.typeInfo)
    listText = format::CollectNumberedLines(*o.typeInfo);
  std::string groupText;
  // Each group is followed by a bar, the last one too: groups a and b give "a|b|".
  for (const std::string& g : o.groups) groupText += g + "|";
  const std::string f = kField;

  // A set category bit forces category 1 here, even over the 2 of a button.
  std::string out = kPart + o.name.value_or("") + f + o.description.value_or("") + f + groupText + f +
                    std::string(1, o.kind) + f + kindText + f + std::to_string(o.minValue) + f +
                    std::to_string(o.maxValue) + f + listText + f +
                    std::to_string((o.bitInfos & kCategoryMask) ? 1 : category) + f +
                    std::to_string(deviceCodeField(o.devCode, mode));
  if (mode & kModeExtended) out += f + (o.typeInfoB ? *o.typeInfoB : std::string(1, o.visuType)) + f;

  int needs = 0;
  const std::vector<SubRecord> rows = subRecordsOf(o, needs);
  // Sub-records are all or nothing at this point: with too few status variables only the object's
  // own part is returned.
  if (o.statusVarCount < needs) return out;
  for (const SubRecord& r : rows) {
    // The vector is checked on its own, since the count tested above is a separate field. A
    // position beyond its end skips just that row.
    if (r.position >= static_cast<int>(o.statusVars.size())) continue;
    const VariableRecord* v = it.tables.variable(o.statusVars[static_cast<std::size_t>(r.position)]);
    if (!v) continue;
    out += kPart + v->name + f + "-" + f + "-" + f + r.letter + f + r.kind + f + r.templ;
  }
  return out;
}

// The module number the apps know.
std::int32_t moduleNumber(const TModule& m) {
  std::int32_t id = m.moduleId;
  // These three numbers are replaced only under system 2000; the ones after this block are
  // replaced under any system.
  if (m.sysId == 2000) {
    if (id == 2755) id = 2750;
    if (id == 2765) id = 2760;
    if (id == 2766) id = 2761;
  }
  if (id == 6702) id = 6701;
  if (id == 6726) id = 6706;
  if (id == 6536) id = 6535;
  return id;
}

std::string singleEntry(interp::Interpreter& it, std::int32_t index, int mode) {
  const ObjectRecord* o = it.tables.object(index);
  // Together with the separator that opens the object's text, these leave three empty parts where
  // a module entry has its system, kind name and number. The object thus starts at the same part
  // in both kinds of entry.
  return (o ? o->name.value_or("") : std::string()) + kPart + kPart + kPart +
         buildObjectAppData(it, index, mode) + kEnd;
}

}  // namespace

// A code without a name gives an empty text, which describe replaces with the hardware kind
// number.
std::string valueKindName(std::int32_t code) {
  switch (code) {
    case devcode::kTemperatureSensor:
      return "TEMP";
    case devcode::kLightSensor:
      return "BRIGHT";
    case devcode::kHumiditySensor:
      return "HUMI";
    case devcode::kWindSpeed:
      return "WSPEED";
    case devcode::kRainAmount:
      return "RAIN";
    case devcode::kWindDirection:
      return "WDIR";
    case devcode::kWindRange:
      return "WRANGE";
    case devcode::kAirPressure:
      return "AIRPR";
    case devcode::kSunshineDuration:
      return "SUNDUR";
    case devcode::kFrequency:
      return "FREQ";
    case devcode::kVoltage:
      return "VOLT";
    case devcode::kCurrent:
      return "AMP";
    case devcode::kPowerW:
      return "ENW";
    case devcode::kPowerKw:
      return "ENKW";
    case devcode::kEnergyKwh:
      return "ENKWH";
    case devcode::kEnergyWh:
      return "ENWH";
    case devcode::kGas:
      return "ENGAS";
    case devcode::kValve:
      return "PERCOPEN";
    case devcode::kThermostatSetPoint:
    case devcode::kThermostatSetTemperature:
    case devcode::kThermostatSetPointTemperature:
    case devcode::kWallThermostat:
    case devcode::kRadiatorThermostat:
    case devcode::kRadiatorThermostatLevel:
    case devcode::kFhtThermostat:
    case devcode::kEnOceanRoomUnit:
    case devcode::kEnOceanRoomUnitSteps:
      return "TEMP";
    default:
      return std::string();
  }
}

// A bad index and an exception are both logged with the same message, but return "ERROR" and
// "Error". The text goes into the list like any other, so one failing object does not end the
// list.
std::string buildObjectAppData(interp::Interpreter& it, std::int32_t index, int mode) {
  const std::string failure = "Error creating App-Data for object-index " + std::to_string(index);
  ObjectRecord* o = it.tables.object(index);
  if (!o) {
    it.state.log.writeLog(1, failure);
    return "ERROR";
  }
  try {
    return describe(it, *o, mode);
  } catch (const std::exception&) {
    it.state.log.writeLog(1, failure);
    return "Error";
  }
}

std::string buildAppDataList(interp::Interpreter& it, int mode) {
  std::string out;
  for (const TModule& m : it.tables.modules) {
    std::size_t first = 0;
    // In mode 1 the first two channels of this module become entries of their own ahead of it, and
    // the module then lists its channels from the third on. Negative channel entries are skipped
    // in both loops.
    if (mode == 1 && m.moduleId == 6110) {
      for (std::size_t p = 0; p < 2 && p < m.channelObjects.size(); ++p)
        if (m.channelObjects[p] >= 0) out += singleEntry(it, m.channelObjects[p], mode);
      first = 2;
    }
    out += m.name + kPart + std::to_string(m.sysId) + kPart + m.kindName + kPart +
           std::to_string(moduleNumber(m));
    for (std::size_t p = first; p < m.channelObjects.size(); ++p)
      if (m.channelObjects[p] >= 0) out += buildObjectAppData(it, m.channelObjects[p], mode);
    out += kEnd;
  }
  // A negative start index counts as 0, so the list then covers all objects.
  for (std::int32_t i = std::max(it.tables.init.firstSingleObject, 0); i < it.objectCount(); ++i)
    out += singleEntry(it, i, mode);
  return out;
}

std::string buildAppValueList(const interp::Interpreter& it) {
  std::string out;
  for (const auto& slot : it.tables.variables) {
    const VariableRecord* v = slot.get();
    if (!v || !(v->varFlags & interp::kAppReportedFlags)) continue;
    const std::optional<std::string> value = interp::appItemValue(it, *v, false);
    if (!value) continue;
    // Such a variable is reported under its owner's object name; without an owner it keeps its own
    // name.
    const std::string name = v->usesOwnerTypeInfo && v->owner ? it.objectName(v->owner) : v->name;
    out += name + "=" + *value + kEnd;
  }
  return out;
}

}  // namespace engine::services
