// Definition lines applied to the channels of an imported module and to the
// devices of a module taken from the catalogue.
#include <cstdio>
#include <optional>

#include "configurator/hardware/core/DefinitionLines.h"
#include "configurator/hardware/core/JsonScan.h"
#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/hardware/core/ProjectIndex.h"
#include "configurator/model/DeviceFiles.h"
#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"

namespace hardware {
namespace {

constexpr const char* kTimeTable = "Zeittabelle&4&1&0&1&";
constexpr const char* kRainQuestion =
    "Sollen die Anzeigeobjekte f\xFCr Regenmengen automatisch erstellt werden?";
constexpr const char* kEnergyQuestion =
    "Sollen die Anzeigeobjekte f\xFCr Energiemodule automatisch erstellt werden?";
constexpr const char* kFhzEnergyQuestion =
    "Sollen die Anzeigeobjekte f\xFCr dieses Energiemodul automatisch erstellt werden?";

// Adds the time table only once, so applying a definition again to the same object does not double
// it. Variables already there stay.
void addTimeTable(model::TPSObj& o) {
  if (o.SysVars.size() < 12 || o.SysVars.find("Zeittabelle") == std::string::npos)
    model::AppendSysVar(o.SysVars, kTimeTable);
}

// Assigns the entries (each "name&..." ) and lists their names in ZInfo.
void assignVariables(model::TPSObj& o, model::TDevice& d, std::initializer_list<std::string_view> entries,
                     bool closeNames = false) {
  // Variables from earlier steps are dropped here, so whatever should be kept in addition has to
  // be appended after this call.
  o.SysVars.clear();
  d.ZInfo.clear();
  for (std::string_view e : entries) {
    // Entries may be written with or without the closing ";"; it is cut off before the entry is
    // handed on. An entry must not be empty, since its last character is read.
    // "Temperatur&-2&0.0&150&51;" puts "Temperatur" into ZInfo.
    model::AppendSysVar(o.SysVars, e.substr(0, e.size() - (e.back() == ';' ? 1 : 0)));
    if (!d.ZInfo.empty()) d.ZInfo += ";";
    d.ZInfo += e.substr(0, e.find('&'));
  }
  if (closeNames) d.ZInfo += ";";
}

void appendVariable(model::TPSObj& o, model::TDevice& d, std::string_view e) {
  model::AppendSysVar(o.SysVars, e.substr(0, e.size() - (e.back() == ';' ? 1 : 0)));
  // A list that assignVariables closed with ";" gets no second separator.
  if (!d.ZInfo.empty() && d.ZInfo.back() != ';') d.ZInfo += ";";
  d.ZInfo += e.substr(0, e.find('&'));
}

void numberObject(model::TPSObj& o, const char* type, double lo, double hi) {
  o.ObjArt = 'N';
  o.ObjTyp = type;
  o.minVal = lo;
  o.maxVal = hi;
}

// The modules that go through the second half of energyVariables when made by hand.
bool isFhzEnergyModule(std::uint32_t id) {
  return id == 2750 || id == 2755 || id == 2760 || id == 2761 || id == 2765 || id == 2766;
}

std::string lastChar(const std::string& s) {
  return s.empty() ? std::string() : s.substr(s.size() - 1);
}

}  // namespace

// Makes one number object per variable, named channel + "_" + variable, and gives it a line that
// copies the variable. For channel "Z" and variable "ATag" the object is "Z_ATag" and its line
// "-Z_ATag:=Z.ATag".
void ModuleBuilder::displayObjects(model::TDevice& d, const std::vector<std::pair<std::string, int>>& names,
                                   int devCode, const std::string& startVal) {
  const std::string channel = d.ObjP->ObjNam;
  for (const auto& [var, execTime] : names) {
    std::string name = channel + "_" + var;
    // An object of this name is left as it is, so a repeated call fills in only what is absent.
    if (p_.ObjList.indexOf(name) >= 0) continue;
    model::TPSObj* o = model::AddNewObject(p_, name, false, false);
    if (!o) continue;
    o->ObjArt = 'N';
    o->ObjTyp = "Zahl";
    o->HdwKind = 0;
    o->StartVal = startVal;
    o->ExecTime = static_cast<std::uint16_t>(execTime);
    o->DevCode = devCode;
    o->AnwList.push_back("-" + name + ":=" + channel + "." + var);
  }
}

void ModuleBuilder::rainDisplayObjects(model::TDevice& d) {
  displayObjects(d, {{"ATag", 512}, {"AStunde", 512}, {"LTag", 4096}, {"LStunde", 2048}}, 55, "0.0");
}

// Completes an object according to its device code, after the definition line's fields have been
// applied. Manual tells a module taken from the catalogue from an imported one, and several codes
// get other ranges or variables depending on it. d.ObjP must be set.
void ModuleBuilder::deviceCodeAdditions(model::TDevice& d, bool manual, bool& askRain) {
  model::TPSObj& o = *d.ObjP;
  // A device without a module is judged by its own ID.
  const std::uint32_t module = d.ModulP ? d.ModulP->ModID : d.DevID;
  const bool fhz = d.ModulP && d.ModulP->SysID == model::SysFHZ;
  switch (o.DevCode) {
    case 55:
      if (manual || d.ValueType == "RAIN_COUNTER") {
        // An import sets this entry for each rain counter, the manual road only for module 2910.
        if (!manual || module == 2910) {
          d.IData = {295};
          d.IDataCount = 1;
        }
        // By hand the question always comes; on import only while the object has no lines of its
        // own, so an object already in use raises no new question.
        askRain = manual || o.AnwList.empty();
        // The variables are assigned before the user is asked, because the display objects refer
        // to them and the channel keeps them even when the answer is no.
        assignVariables(
            o, d, {"ATag&-2&0&36&55&;", "AStunde&-2&0&36&55&;", "LTag&-2&0&36&55&;", "LStunde&-2&0&36&55&;"});
        if (askRain && p_.prompt().askYesNo(kRainQuestion)) rainDisplayObjects(d);
      }
      break;
    case 201:
      o.ObjArt = 'U';
      o.ObjTyp = "Durchgangssensor";
      o.AllVal = 3;
      assignVariables(o, d, {"Zaehler&-1&0&36&99&;"});
      if (manual) appendVariable(o, d, "Geschwindigkeit&-2&0.0&36&98&;");
      break;
    case 1010:
      o.ObjArt = 'S';
      o.ObjTyp = "Zeichen";
      assignVariables(o, d,
                      {"PfeilUnten&-7&0&8&11&ARROW_DOWN;", "PfeilOben&-7&0&8&11&ARROW_UP;",
                       "Beleuchtung&-1&0&8&11&BACKLIGHT;", "Beep&-1&0&8&11&BEEP;", "Klingel&-7&0&8&11&BELL;",
                       "Rollo&-7&0&8&11&BLIND;", "Licht&-7&0&8&11&BULB;", "Uhr&-7&0&8&11&CLOCK;",
                       "T\xFCr&-7&0&8&11&DOOR;", "Telefon&-7&0&8&11&PHONE;", "Szene&-7&0&8&11&SCENE;",
                       "Schalter&-7&0&8&11&SWITCH;", "Einheit&-1&0&8&11&UNIT;", "Fenster&-7&0&8&11&WINDOW;"});
      break;
    case 1012:
      o.ObjArt = 'S';
      o.ObjTyp = "Zeichen";
      break;
    case 1200: {
      // The top level is 16 only for a module of the FHZ system made by hand, otherwise 100. A
      // value code of 40100 then becomes 40016, while codes up to 40000 stay untouched.
      const int top = manual && fhz ? 16 : 100;
      numberObject(o, "Dimmer", 0, top);
      // A dimmer's value code carries its top level (40000 + top).
      if (o.ValCode > 40000) o.ValCode = 40000 + top;
      o.AllVal = manual ? 0.01 : 0;
      addTimeTable(o);
      break;
    }
    case 1210:
      numberObject(o, "RGBW-Contr-Farbe", 0, 200);
      o.AllVal = 0;
      addTimeTable(o);
      break;
    case 1220:
      numberObject(o, "Zahl", 0, 99);
      o.AllVal = 0;
      addTimeTable(o);
      break;
    case 1301:
      // Both roads give the slats the integer type the import writes.
      assignVariables(o, d, {"Lamellen&-1&0&46&30&;"}, true);
      // The assignment above has just emptied the variables, so the time table has to follow it
      // and needs no test for an earlier entry.
      model::AppendSysVar(o.SysVars, kTimeTable);
      break;
    case 10010:
      numberObject(o, "Raumthermostat", 6, 30);
      assignVariables(o, d,
                      {"Temperatur&-2&0.0&150&51;", "Luftfeuchtigkeit&-1&0&150&53;",
                       "TCTemperatur&-2&0.0&0&51;", "Heizung&-1&1&0&2;", "Kuehlung&-1&1&0&2;"},
                      true);
      break;
    // Both codes share one set of variables; only the "Modus" entry depends on the road, and just
    // the import's entry names SET_CONTROL_MODE.
    case 10011:
    case 10012:
      numberObject(o, "Raumthermostat", 6, 30);
      assignVariables(
          o, d,
          {"Temperatur&-2&0.0&150&51;", "Luftfeuchtigkeit&-1&0&150&53;",
           manual ? "Modus&-1&1&0&2;" : "Modus&-1&1&190&2&SET_CONTROL_MODE;", "Batteriestatus&-2&0.0&150&96;",
           "TCTemperatur&-2&0.0&0&51;", "Heizung&-1&1&0&2;", "Kuehlung&-1&1&0&2;"},
          true);
      break;
    case 10014:
      numberObject(o, "Raumthermostat", 6, 30);
      assignVariables(
          o, d,
          {"Temperatur&-2&0.0&150&51;", "Luftfeuchtigkeit&-1&0&150&53;", "Modus&-1&1&190&2&CONTROL_MODE;",
           "Aktorstatus&-1&0&46&2;", "TCTemperatur&-2&0.0&0&51;", "Heizung&-1&1&0&2;", "Kuehlung&-1&1&0&2;"},
          true);
      break;
    case 10016:
    case 10017:
      numberObject(o, "Heizk\xF6perthermostat", 6, 30);
      assignVariables(o, d,
                      {"Temperatur&-2&0.0&150&51;", "VentilPos&-1&0&150&80;",
                       manual ? "Modus&-1&1&0&2;" : "Modus&-1&1&190&2&CONTROL_MODE;",
                       "Batteriestatus&-2&0.0&150&96;", "TCTemperatur&-2&0.0&0&51;"},
                      true);
      break;
    case 10020:
    case 10050:
      // On import this code gets none of the settings below and is treated like a code without a
      // case of its own. The same holds for 10060 and 10065.
      if (!manual) goto other;
      numberObject(o, "Raumthermostat", 6, 30);
      if (o.DevCode == 10020)
        assignVariables(o, d,
                        {"Temperatur&-2&0.0&150&51;", "TCTemperatur&-2&0.0&150&51;",
                         "Fenster&-1&0&144&WINDOW;", "Modus&-1&0&152&RTMODE;", "VentilPos&-1&0&144&80;",
                         "KomfTemp&-2&0&144&51;", "AbsenkTemp&-2&0&144&51;"});
      else
        assignVariables(o, d,
                        {"Temperatur&-2&0.0&150&51;", "TCTemperatur&-2&0.0&150&51;", "Modus&-1&0&152&RTMODE;",
                         "KomfTemp&-2&0&144&51;", "AbsenkTemp&-2&0&144&51;"});
      break;
    case 10060:
    case 10065:
      if (!manual) goto other;
      numberObject(o, "Heizk\xF6perthermostat", 6, 30);
      assignVariables(o, d, {"Temperatur&-2&0.0&150&51;", "TCTemperatur&-2&0.0&150&51;"});
      break;
    default:
    other:
      if (o.HdwTyp == 1) addTimeTable(o);
  }
}

// Replaces the object's variables by those of an energy module and offers the display objects for
// them. Module 6901 has its own set and question; the rest of the method serves the modules named
// by isFhzEnergyModule.
void ModuleBuilder::energyVariables(model::TDevice& d, int module, bool manual) {
  model::TPSObj& o = *d.ObjP;
  if (module == 6901) {
    // An existing "_WAktuell" object means that the display objects were made before, so there is
    // no question. On import an earlier question also suppresses it, so that a long device list
    // does not ask for each channel.
    bool ask = p_.ObjList.indexOf(o.ObjNam + "_WAktuell") < 0 && (manual || !AutoCreateEMObjectsAsked);
    // The variables are renewed in any case, whether or not the question follows.
    assignVariables(o, d, {"WAktuell&-2&0&54&71&;"});
    for (const char* e : {"ATag&-2&0&36&71&;", "LTag&-2&0&36&71&;", "LStunde&-2&0&36&71&;",
                          "StandLTag&-2&0&36&71&;", "StandLStunde&-2&0&36&71&;", "ZeitLStunde&-1&0&36&100&;"})
      appendVariable(o, d, e);
    if (!ask) return;
    bool yes = p_.prompt().askYesNo(kEnergyQuestion);
    // Only the import records that it has asked and what was answered; a module made by hand
    // leaves both flags alone.
    if (!manual) {
      AutoCreateEMObjectsAsked = true;
      AutoCreateEMObjects = yes;
    }
    if (!yes) return;
    if (manual)
      displayObjects(d, {{"WAktuell", 512}, {"ATag", 512}, {"LTag", 4096}}, 71, "0.0000");
    else
      displayObjects(d, {{"WAktuell", 256}, {"ATag", 512}, {"LTag", 4096}, {"LStunde", 2048}}, 71, "0.0000");
    return;
  }
  // The FS20/FHZ energy modules.
  bool gas = module == 2761 || module == 2766;
  // The two gas modules differ from the others only in this last number, 75 instead of 71, for the
  // variables that use the tail.
  std::string tail = gas ? "&-2&0&36&75&;" : "&-2&0&36&71&;";
  o.SysVars.clear();
  d.ZInfo.clear();
  for (const char* name : {"ATag", "AStunde", "LTag", "LStunde", "StandLTag", "StandLStunde"})
    appendVariable(o, d, name + tail);
  appendVariable(o, d, "ZeitLStunde&-1&0&36&100&;");
  // These three carry the fixed ending with 100 instead of the tail, so they are the same for
  // module 2760 and the gas module 2761.
  if (module == 2760 || module == 2761)
    for (const char* name : {"Gesamtzeit", "Gesamtimpulse", "Z\xE4hlerkonstante"})
      appendVariable(o, d, std::string(name) + "&-1&0&36&100&;");
  if (module == 2755 || module == 2765 || module == 2766)
    for (const char* name : {"Durchschnitt", "Max"}) appendVariable(o, d, name + tail);
  // Objects that already exist are skipped by displayObjects, so a yes is harmless for a channel
  // that has some of them.
  if (p_.prompt().askYesNo(kFhzEnergyQuestion))
    displayObjects(d, {{"ATag", 512}, {"AStunde", 512}, {"LTag", 4096}, {"LStunde", 2048}}, 71, "0.00000");
}

namespace {

// The definition lines name the radio bus of the classic devices; an IP
// device is served on the central's IP radio port.
void servedOnIpRadio(const model::TPSModul& m, model::TDevice& d) {
  // The type name is compared in capitals, so "HmIP-" and "HMIP-" both match. Only a bus type of
  // BusBidCoSRF is changed, so this has to run after the definition line has set the bus.
  if (m.SysID == model::SysHomeMatic && d.BusTyp == model::BusBidCoSRF &&
      model::UpperText(std::string_view(m.ModTyp).substr(0, 5)) == "HMIP-")
    d.BusTyp = model::BusHmIPRF;
}

}  // namespace

// Applies one definition line, already cut to the channel's segment, and then the additions for
// the device code. False means the fields were refused and the user has been told; the additions
// are then left out.
bool ModuleBuilder::applyLine(model::TDevice& d, const std::string& line, bool manual, bool& askRain) {
  if (!model::ApplyDeviceFields(
          p_, d, line, manual ? model::DeviceLineVariant::Manual : model::DeviceLineVariant::Import)) {
    p_.prompt().error("Error reading device data: " + d.DevNam + " Config-Data: " + line);
    return false;
  }
  if (manual && d.DevID == 2910) d.AdrS = "WS71";
  // Runs last because it replaces the object's type, range and variables for many codes,
  // overriding what the line gave.
  deviceCodeAdditions(d, manual, askRain);
  return true;
}

// Start allows going on behind an earlier hit, which is how several devices with the same address
// are walked through. The index is used when one is set, otherwise the project's list is searched.
int ModuleBuilder::findDev(int start, std::string_view address) const {
  return index ? index->findDev(start, address) : FindDevByAddress(p_, start, address);
}

// Finds the project device for a channel record by its address, picks the matching segment of its
// type's definition line and applies it. One record can serve several devices: the form of the
// line's second field decides how many passes follow and which device comes next. An address
// unknown to the project changes nothing.
void ModuleBuilder::ApplyCentChannelDef(const std::string& record, const std::string& centralIP) {
  std::string address = model::StripQuoteChar(JsonBareKeyValue(record, "ADDRESS"), '"');
  if (address.empty() || address == kJsonError) return;
  int k = findDev(0, address);
  if (k < 0) return;
  model::TDevice* first = p_.DevList[static_cast<std::size_t>(k)].obj;
  // Devices with this source mark are left entirely alone.
  if (first->CreateSource == 'J') return;
  const std::uint32_t id = first->DevID;
  const std::string tail = lastChar(address);
  // For these types only one channel carries the definition, recognised by the last character of
  // the address; records of the other channels are ignored.
  if ((id == 6003 || id == 6512) && tail != "1") return;
  if ((id == 6023 && tail != "3") || (id == 6027 && tail != "4") || (id == 6028 && tail != "2")) return;
  // The siren's passes start at its channel ending in "0"; the others are
  // reached from there.
  if (id == 6595 && tail != "0") return;
  // An address beginning with "@" counts as an input whatever the record says, and its segments
  // are numbered from 17 in the counted form.
  const bool at = address.front() == '@';
  // One pass is the default; the forms Passes and Counted replace it by the number in the line.
  // The loop also ends when advance finds no further device and returns -1.
  int count = 1;
  for (int r = 0; r < count && k >= 0; ++r) {
    model::TDevice& d = *p_.DevList[static_cast<std::size_t>(k)].obj;
    model::TPSObj* o = d.ObjP;
    // Chooses the device for the next pass. Counted goes to the next device with the same address,
    // Passes to the next entry of the device list, and the other forms end with -1.
    auto advance = [&](SpecForm form) {
      if (form == SpecForm::Counted) return findDev(k + 1, address);
      if (form != SpecForm::Passes) return -1;
      if (id != 6595) return k + 1 < static_cast<int>(p_.DevList.size()) ? k + 1 : -1;
      // With address "X:0", passes 0 and 1 of type 6595 work on the two devices at "X:0", pass 2
      // on "X:1" and pass 3 on "X:2".
      if (r == 0) return findDev(k + 1, address);
      std::string other = address;
      other.back() = r == 1 ? '1' : '2';
      return findDev(0, other);
    };
    if (o && o->EditChanged && !(d.ModulP && d.ModulP->Reseted)) {
      // The user's settings stay; the passes go on.
      std::string spec = model::GetSemiField(2, LastDevice == d.DevID ? LastDeviceData : std::string());
      k = advance(ImportSpecForm(spec));
      continue;
    }
    // A record without a readable direction gives 0, which is handled as an output below.
    int direction = model::ParseInt(JsonBareKeyValue(record, "DIRECTION")).value_or(0);
    if (at) direction = 1;
    // Clears what an earlier import or definition left, so that the line is applied to a clean
    // device.
    d.CreateSource = 'O';
    d.AdrTyp = 1;
    d.FormatMsg = 0;
    d.ExtPtr.clear();
    d.DevCode = 0;
    if (o) o->Format = 0;
    std::string line;
    // Channels of one type mostly follow one another, so the line read last is kept and the file
    // is not searched again.
    if (d.DevID == LastDevice && !LastDeviceData.empty()) {
      line = LastDeviceData;
    } else {
      line = model::FindDeviceFileLine(p_, model::DeviceFileName(d.ModulP ? d.ModulP->SysID : d.SysID),
                                       std::to_string(d.DevID));
      // The whole line is kept, not the segment cut from it further down, because the next channel
      // needs another segment of the same line.
      LastDeviceData = line;
      count = 0;
    }
    if (line.empty() || !o) return;
    std::string key = model::GetSemiField(1, line), spec = model::GetSemiField(2, line);
    SpecForm form = ImportSpecForm(spec);
    ChannelSegment seg;
    switch (form) {
      case SpecForm::All:
        break;
      case SpecForm::ByChannel: {
        int n = ChannelNumber(address);
        // A channel without a segment of its own falls back to the whole line, unlike the forms
        // Direction, Shared and Passes, which give up.
        if (n >= 0) seg = FindSegment(line, line, std::to_string(n), "x;" + std::to_string(n) + ";", true);
        if (seg.found) line = seg.line;
        break;
      }
      case SpecForm::Direction:
        // Only direction 1 selects the "I" segment; 0 and 2 both select "O".
        seg = FindSegment(line, line, direction == 1 ? "I" : "O", key + ";x;", false);
        if (!seg.found) {
          p_.prompt().error("Error reading device data: " + line);
          return;
        }
        line = seg.line;
        break;
      case SpecForm::Shared: {
        int n = ChannelNumber(address);
        if (n < 0) return;
        seg = FindSegment(line, line, std::to_string(n), key + ";x;", false);
        // A channel not listed in the line ends the work without a message, whereas a direction
        // not found is reported.
        if (!seg.found) return;
        line = seg.line;
        break;
      }
      case SpecForm::Passes: {
        // Each pass has its own field, beginning with the third, and a marker made of channel and
        // pass. With a count of 3 and address "X:1", pass 0 uses field 3 and "1#0", pass 1 field 4
        // and "1#1".
        count = SpecCount(spec);
        std::size_t colon = address.find(':');
        std::string channel = colon == std::string::npos ? std::string() : address.substr(colon + 1, 5);
        // The last pass is given the whole line instead of a single field, except for type 6512:
        // in the example above, pass 2 looks for "1#2" there.
        bool whole = r == count - 1 && id != 6512;
        std::string field = model::GetSemiField(r + 3, line);
        seg = FindSegment(line, whole ? std::string_view(line) : std::string_view(field),
                          channel + "#" + std::to_string(r), "x;" + std::to_string(r) + ";", false);
        if (!seg.found) return;
        line = seg.line;
        break;
      }
      case SpecForm::Counted: {
        count = SpecCount(spec);
        // Segments count from 1 while the passes count from 0: pass 0 takes segment 1, or 17 for
        // an "@" address.
        int n = r + 1 + (at ? 16 : 0);
        seg = FindSegment(line, line, std::to_string(n), "x;" + std::to_string(n) + ";", true);
        if (seg.found) line = seg.line;
        break;
      }
    }
    // A segment without its own detail leaves the device's present values in place.
    if (seg.found && seg.hdwDetail) {
      d.HdwDetail = seg.hdwDetail;
      d.HdwPoss = seg.hdwPoss;
    }
    LastDevice = d.DevID;
    if (line.empty()) {
      p_.prompt().error("Device not found: " + d.DevNam);
      return;
    }
    bool askRain = false;
    if (!applyLine(d, line, false, askRain)) return;
    if (d.ModulP) servedOnIpRadio(*d.ModulP, d);
    // For this type the definition line is not enough: the kind of value is asked from the
    // central. Without a query object or an answer the settings from the line remain.
    if (id == 6065 && centralQuery) {
      std::string answer = centralQuery->GetDeviceValueIDType(d.AdrS, centralIP, d.IPPort);
      if (!answer.empty()) {
        std::size_t colon = answer.find(':');
        d.ValueType = answer.substr(0, colon);
        std::string type = colon == std::string::npos ? std::string() : answer.substr(colon + 1);
        // The letter depends on the hardware type and the answered type: "A:FREQUENCY" gives 'K'
        // for hardware type 1 and 'F' otherwise, with "A" as value type.
        if (d.HdwTyp == 1)
          d.HdwDetail = type == "FREQUENCY" ? 'K' : 'O';
        else
          d.HdwDetail = type == "FREQUENCY" ? 'F' : type == "VALUE" ? 'V' : 'I';
        // Comes after value type and detail have been set, so that it works with the new values.
        model::ApplyDeviceFileDef(p_, d);
      }
    }
    // These corrections for single types follow applyLine, which could otherwise overwrite them.
    if (id == 6316) o->ObjTyp = "Zeichen";
    if (id == 6591) o->BitInfos |= 256;
    if (id == 6901) energyVariables(d, 6901, false);
    k = advance(form);
  }
}

// Makes the module's devices 1 to CntDev, each with its own object, and applies the catalogue's
// definition to them as the manual road. It stops with false at the first failure that it reports
// itself; devices added until then stay in the module and the project.
bool ModuleBuilder::CreateModuleDevices(model::TPSModul& m, const model::TModuleRec& rec) {
  std::string line;
  bool lineRead = false;
  for (int i = 1; i <= m.CntDev; ++i) {
    std::string name = m.Name;
    // A special channel of the catalogue line ("#" + channel) names the
    // channel the central serves the device on.
    std::optional<int> special;
    // An entry "A#3" in field i names the device's suffix "A" and its channel 3. Fields beyond
    // SpezDevCnt give no special channel.
    if (i <= rec.SpezDevCnt) {
      std::string part = model::GetSemiField(i, rec.ExtDevInfo);
      std::size_t hash = part.find('#');
      if (hash != std::string::npos) special = model::ParseInt(model::TrimBlanks(part.substr(hash + 1, 5)));
    }
    // A single device bears the module's name alone. Several get the catalogue's suffix or,
    // without one, a three-digit number, so the second becomes the name plus "002".
    if (m.CntDev > 1) {
      if (rec.ExtDevInfo.empty()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%3.3d", i);
        name += buf;
      } else {
        std::string part = model::GetSemiField(i, rec.ExtDevInfo);
        name += part.substr(0, part.find('#'));
      }
    }
    name = name.substr(0, name.find('{'));
    // Has to come after suffix and cut, because only the finished name can be tested for
    // uniqueness, and before the object is created under it.
    MakeUniqueObjName(p_, name);
    model::TPSObj* o = model::AddNewObject(p_, name, true, false);
    if (!o) {
      p_.prompt().error(kObjectCreationFailed);
      return false;
    }
    auto owned = std::make_unique<model::TDevice>();
    model::TDevice& d = *owned;
    d.ObjP = o;
    d.OrdNo = o->OrdNo;
    d.OwnP = &d;
    d.DevNam = d.DevBez = name;
    d.HdwInterf = m.HdwInterf;
    d.DevID = m.ModID;
    d.ModulP = &m;
    d.HdwDetail = ' ';
    d.HdwPoss.clear();
    // The module owns the device from here on, while the project's list and the object only refer
    // to it. The reference d stays valid, since moving the pointer does not move the device.
    m.DeviceList.push_back(std::move(owned));
    p_.DevList.addRef(name, &d);
    o->DeviceP = &d;
    p_.markChanged();

    // All devices of the module share its ID, so one search of the file is enough.
    if (!lineRead) {
      line = model::FindDeviceFileLine(p_, model::DeviceFileName(m.SysID), std::to_string(m.ModID));
      lineRead = true;
    }
    if (line.empty()) {
      p_.prompt().error("Error reading device ID: " + std::to_string(d.DevID));
      return false;
    }
    std::string key = model::GetSemiField(1, line), spec = model::GetSemiField(2, line);
    std::string use = line;
    int channel = i;
    if (spec != "ALL") {
      // A "V" in the second field makes the character behind it the marker for every device of the
      // module, so "V2" selects segment 2 each time. Otherwise the device's number is the marker,
      // except in module 6884 from device 9 on: 4 * 9 - 26 = 10, then 14, 18 and so on.
      std::size_t v = spec.find('V');
      std::string marker;
      if (v != std::string::npos)
        marker = v + 1 < spec.size() ? spec.substr(v + 1, 1) : std::string();
      else if (m.ModID == 6884 && i > 8)
        marker = std::to_string(4 * i - 26);
      else
        marker = std::to_string(i);
      // A numeric marker also becomes the channel number; with a letter the device's position
      // remains. A special channel from the catalogue overrides both further down.
      if (auto n = model::ParseInt(marker)) channel = *n;
      ChannelSegment seg = FindSegment(line, line, marker, key + ";x;", false);
      if (!seg.found) {
        bool lettered = v != std::string::npos || spec.find('Y') != std::string::npos;
        p_.prompt().error((lettered ? "Error reading device data: " : "Error reading Devicedata: ") + line);
        return false;
      }
      if (seg.hdwDetail) {
        d.HdwDetail = seg.hdwDetail;
        d.HdwPoss = seg.hdwPoss;
      }
      use = seg.line;
    }
    if (use.empty()) {
      p_.prompt().error("Device not found: " + d.DevNam);
      return false;
    }
    bool askRain = false;
    applyLine(d, use, true, askRain);
    // A HomeMatic channel made by hand knows its channel number and the
    // central's bus of its kind at once (the module's serial number comes
    // with "Adresse \xE4ndern" or the learn functions); an FS20 or FHT
    // channel the FHZ programs' bus 12000.
    if (special) channel = *special;
    // An address that the line or applyLine has already set is kept.
    if (m.SysID == model::SysHomeMatic && d.AdrS.empty()) d.AdrS = ":" + std::to_string(channel);
    // The bus is taken from field 14 of the chosen segment only if none is set yet. It must be
    // known before servedOnIpRadio, which changes it only when it has the classic radio value.
    if ((m.SysID == model::SysHomeMatic || m.SysID == model::SysFHZ) && d.BusTyp == 0)
      d.BusTyp = model::ParseInt(model::GetSemiField(14, use)).value_or(0);
    servedOnIpRadio(m, d);
    if (m.ModID == 6316) o->ObjTyp = "Zeichen";
    if (m.ModID == 6591) o->BitInfos |= 256;
    if (m.ModID == 6901) energyVariables(d, 6901, true);
    // Comes last because it empties the object's variables and fills them anew for the energy
    // modules.
    if (isFhzEnergyModule(m.ModID)) energyVariables(d, static_cast<int>(m.ModID), true);
  }
  return true;
}

}  // namespace hardware
