// Modules from JSON device-type files and gateway lights.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "configurator/hardware/core/JsonScan.h"
#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/hardware/core/ModuleListFile.h"
#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/model/DeviceFiles.h"
#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"
#include "format/TextLines.h"

namespace hardware {

// A name passes when it is non-empty, has no ".." and consists of ASCII letters, digits, ".", "_"
// and "-". Since no slash can get through, the path that CreateModuleFromDevFile joins stays
// directly in the Devices folder. "a.b.json" passes, "a..json" does not.
bool SafeDeviceFileName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

// Drops the characters that separate entries, fields and values in the name list and the variable
// texts: "A&B;1" becomes "AB1". A name made of nothing else comes back empty.
std::string CleanModuleName(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ';' && c != '&' && c != '"' && c != '=') out += c;
  return out;
}

// Replaces instead of dropping, so the length stays the same: "Licht 1.OG" becomes "Licht_1_OG".
// The umlauts are single bytes, so the text is expected in a one-byte character set.
std::string CleanObjectName(std::string_view name) {
  static constexpr std::string_view kUmlauts = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";
  std::string out(name);
  for (char& c : out) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                kUmlauts.find(c) != std::string_view::npos;
    if (!keep) c = '_';
  }
  return out;
}

// The value runs from the marker to the next ";" or the end of the list. Callers put a lead
// character and "=" into the marker, so "@AB1=" does not hit the entry of "@AB12=". A missing
// marker and an empty value both give an empty text.
std::string NameListValue(std::string_view list, std::string_view marker) {
  std::size_t at = list.find(marker);
  if (at == std::string_view::npos) return {};
  std::size_t from = at + marker.size();
  std::size_t end = list.find(';', from);
  return std::string(list.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

// Passing the previous result plus one as start finds the next device with the same address. A
// negative start counts as 0, and entries without an object are skipped.
int FindDevByAddress(const model::Project& p, int start, std::string_view address) {
  for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < p.DevList.size(); ++i)
    if (p.DevList[i].obj && p.DevList[i].obj->AdrS == address) return static_cast<int>(i);
  return -1;
}

// Takes the lowest free number, so gaps are filled: with CBS00001 and CBS00003 in use the result
// is CBS00002. When every number is taken the result is a text that no generated address can
// equal.
std::string NewModuleAddress(const model::Project& p) {
  for (int n = 1; n <= 99999; ++n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "CBS%05d", n);
    bool used = std::any_of(p.ModulList.begin(), p.ModulList.end(),
                            [&](const auto& e) { return e.obj && e.obj->AdrS == buf; });
    if (!used) return buf;
  }
  return "*OVERFLOW";
}

// The number is put behind the proposal itself, not behind the last try: "Lamp", "Lamp1", "Lamp2"
// up to "Lamp999". On false, name holds the last try, which is taken.
bool FreeModuleName(model::Project& p, const std::string& proposal, std::string& name) {
  name = proposal;
  for (int i = 1; p.ModulList.indexOf(name) >= 0; ++i) {
    if (i > 999) {
      p.prompt().error("Objekt kann nicht angelegt werden, zu viele Bezeichner \"" + proposal +
                       "\", bitte vergeben Sie eigene Namen");
      return false;
    }
    name = proposal + std::to_string(i);
  }
  return true;
}

// name is both the text offered and the answer. A rejected text stays in the field to be
// corrected, except a blank one, which is cleared. The loop ends with an acceptable name or when
// the user cancels.
bool AskModuleName(model::Project& p, std::string& name) {
  for (;;) {
    if (!p.prompt().input(kInputCaption, kModuleNamePrompt, name, 2, 64)) return false;
    if (model::TrimBlanks(name).empty()) {
      p.prompt().error(kNoNameGiven);
      name.clear();
    } else if (model::HoldsFieldSeparator(name)) {
      p.prompt().error(model::kSeparatorInNameMessage);
    } else if (p.ModulList.indexOf(name) >= 0) {
      p.prompt().error(kNameExists);
    } else {
      return true;
    }
  }
}

namespace {

// The width is a minimum, so n has to stay at 999 or below: the callers write the result over
// exactly three characters.
std::string threeDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3.3d", n);
  return buf;
}

// name, then name + "002" with the last three characters counting on.
std::string counted(const std::string& name, const std::function<bool(const std::string&)>& taken) {
  std::string n = name;
  // "Lamp" is followed by "Lamp002" and "Lamp003". The bound keeps the suffix at three digits,
  // which the replace from the end relies on.
  for (int i = 2; taken(n) && i <= 999; ++i) {
    if (i == 2)
      n += "002";
    else
      n.replace(n.size() - 3, 3, threeDigits(i));
  }
  return n;
}

// Values of one JSON text; a scanner fault marks the whole module faulty.
struct Json {
  std::string text;
  // Points to one flag shared by all Json values of a build, so a fault deep inside a variable
  // reaches the method that created the module.
  bool* fault;
  // The error text itself is returned as well, so a caller that goes on has to test the flag
  // before it trusts the value. Nothing here resets the flag.
  std::string raw(std::string_view path) const {
    std::string v = JsonPathValue(text, path);
    if (v == kJsonError) *fault = true;
    return v;
  }
  std::string str(std::string_view path) const { return model::StripQuoteChar(raw(path), '"'); }
  // Keeps "no number" apart from 0, which callers need for their own fallback; integer() folds
  // both into 0.
  std::optional<int> num(std::string_view path) const { return model::ParseInt(raw(path)); }
  int integer(std::string_view path) const { return num(path).value_or(0); }
  // Callers count items from 1 and take an empty result as the end of the array.
  std::string item(const std::string& array, int n) const {
    std::string v = JsonArrayItem(array, n);
    if (v == kJsonError) *fault = true;
    return v;
  }
};

// Decimals of a file are bounded: a start value has at most this many zeros.
constexpr int kMaxStartZeros = 15;

// A given start value is used as it is. Otherwise format 2 gives "0.00", format 0 gives "0", and
// format 20 gives fifteen zeros.
std::string numberStart(const std::string& given, int format) {
  if (!given.empty()) return given;
  if (format < 1) return "0";
  return "0." + std::string(static_cast<std::size_t>(std::min(format, kMaxStartZeros)), '0');
}

// 0 means the word has no code; appendVariables then writes the word itself. Without withBool that
// also happens to "bool".
int typeCodeOf(const std::string& word, bool withBool) {
  static const std::pair<const char*, int> kTypes[] = {
      {"int", -1}, {"float", -2}, {"string", -3}, {"time", -4}, {"date", -5}, {"datetime", -6}, {"bool", -7}};
  for (const auto& [w, code] : kTypes)
    if (word == w && (withBool || code != -7)) return code;
  return 0;
}

// Turns each item of the vars array into one "&"-joined entry of SysVars, until an item is missing
// or faulty. An int variable "x" with start 5 and nothing else becomes "x&-1&5&0&0&". A range is
// added as a seventh field when there is one.
void appendVariables(const Json& j, const std::string& vars, model::TPSObj& o, model::TDevice& d,
                     bool specVars, bool gateway) {
  for (int k = 1;; ++k) {
    std::string v = j.item(vars, k);
    if (v.empty() || v == kJsonError) return;
    Json var{v, j.fault};
    std::string name = var.str("name"), type = var.str("type");
    int code = typeCodeOf(type, !gateway);
    std::string vthw = var.str("vthw"), vcode = var.str("vcode"), range = var.str("range");
    // For devices "vkey" stands in for a missing "vcode"; for gateways it fills the sixth field
    // instead, where devices have "valuekey".
    if (vcode.empty() && !gateway) vcode = var.str("vkey");
    std::string entry = name + "&" + (code ? std::to_string(code) : type) + "&" + var.str("start") + "&" +
                        (vthw.empty() ? "0" : vthw) + "&" + (vcode.empty() ? "0" : vcode) + "&" +
                        var.str(gateway ? "vkey" : "valuekey");
    if (!range.empty()) entry += "&" + range;
    model::AppendSysVar(o.SysVars, entry);
    if (specVars) d.ZInfo += name + ";";
  }
}

}  // namespace

// What buildDevices and buildDevice share during one module's build. j.text is replaced for every
// device while the rest stays. mode is 0 for gateway lights; otherwise it is the mode given to
// CreateModuleFromDevFile. Both creators fill the struct by position, so a new or moved field must
// be changed there too.
struct ModuleBuilder::DeviceElement {
  Json j;
  model::TPSModul* module;
  int mode;
  std::string address;
  bool nameList, specVars, gateway;
  int busTyp;
  std::string topVars;  // gateway: the first "vars" of the whole text
};

bool ModuleBuilder::readDeviceFile(const std::string& path, std::string& text) {
  std::error_code ec;
  // The error_code form keeps a file system error from throwing. A missing file gives false
  // without a message, unlike a failed read.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::string bytes;
  if (!format::readFileBytes(path, bytes)) {
    p_.prompt().error("Fehler beim Lesen der Ger\xE4tetypdatei " + path + "! Import abgebrochen");
    return false;
  }
  if (!JoinDeviceTypeText(bytes, text)) return false;
  // Stored only after reading and joining worked, so a failure leaves the earlier pair intact.
  // CreateModuleFromDevFile compares the path alone, so a file changed on disk is not read again
  // while it is the cached one.
  cachedPath_ = path;
  cachedText_ = text;
  return true;
}

// Finds a free name, creates the object, fills a device from the JSON text, links both, and then
// sets the value range and variables, which depend on the type and format set before. False means
// the text had no object name or the object could not be created.
bool ModuleBuilder::buildDevice(DeviceElement& e) {
  const Json& j = e.j;
  model::TPSModul& m = *e.module;
  std::string adrS = e.gateway ? e.address : std::string(), adrOut;
  // Mode 2 addresses are made of module address and channel: address "ABC", channel 1 and oc 2
  // give "ABC:1" for AdrS and "ABC:2" for AdrSOutput. In mode 1 both stay empty.
  if (e.mode == 2) {
    adrS = e.address + ":" + j.str("channel");
    std::string oc = j.str("oc");
    if (!oc.empty()) adrOut = e.address + ":" + oc;
  }
  std::string base = model::TrimBlanks(j.str("object;name"));
  std::string name;
  bool fromList = false;
  if (e.gateway) {
    name = m.Name;
    // The devices of a gateway light start from the module's name, so this step is what tells
    // several of them apart.
    MakeUniqueObjName(p_, name);
  } else {
    if (base.empty()) return false;
    if (m.SysID == model::SysShelly && e.mode == 1) {
      // Shelly devices name their values alike ("Leistung", "Energie"):
      // the name the user gave the module tells whose they are.
      name = m.Name + "_" + base;
    } else if (m.SysID != model::SysHomeMatic || e.mode == 1) {
      name = base;
    } else if (!e.nameList) {
      name = "A" + e.address + base;
    } else {
      // The output address is looked up when the device has one, otherwise the input address. The
      // name from the list may hold any character and is cleaned before use.
      name = CleanObjectName(NameListValue(DeviceDataFromCent, "&" + (adrOut.empty() ? adrS : adrOut) + "="));
      fromList = true;
    }
    MakeUniqueObjName(p_, name);
    // Here the list has given no usable name. The file's own name is counted on instead, and
    // resetting fromList makes the description come from the file too.
    if (fromList && name == "Unbenannt") {
      name = counted(base, [&](const std::string& n) { return p_.ObjList.indexOf(n) >= 0; });
      fromList = false;
    }
  }
  model::TPSObj* o = model::AddNewObject(p_, name, true, true);
  if (!o) return false;
  // The device is owned here until it moves into the module's DeviceList. The move passes on the
  // pointer, not the object, so d stays valid to the end.
  auto owned = std::make_unique<model::TDevice>();
  model::TDevice& d = *owned;
  d.CreateSource = 'J';
  d.AdrTyp = 1;
  d.AdrSOutput = adrOut;
  d.FormatMsg = 0;
  d.DevCode = e.gateway ? 0 : j.integer("devcode");
  d.AdrS = adrS;
  d.OwnP = &d;
  d.ObjP = o;

  std::string objType = e.gateway ? j.str("object;type") : std::string();
  if (e.gateway) {
    o->ObjDescr = name;
  } else {
    o->ObjDescr = fromList ? name : j.str("object;descr");
    // A text that is no number falls back to the module's value and then to 0; without the key the
    // object keeps what it had.
    std::string editPgm = j.raw("object;editpgm");
    if (!editPgm.empty())
      o->EditPgm = model::ParseInt(editPgm).value_or(model::ParseInt(m.EditPgm).value_or(0));
  }
  std::string key = j.str("object;defvisu");
  if (key.empty() && !e.gateway) key = j.str("object;specvisu");
  model::SetPictureFromKey(p_, *o, key, e.gateway ? std::string() : j.str("object;typedef"));
  // Set after SetPictureFromKey, so that a type given in the file is the one that stays.
  if (!objType.empty()) o->ObjTyp = objType;

  d.OrdNo = o->OrdNo;
  d.IPAddr = m.IPAdr;
  d.IPPort = m.IPPort;
  d.DevBez = o->ObjDescr;
  d.ModulP = &m;
  d.SysID = m.SysID;
  d.DevID = m.ModID;
  d.HdwInterf = m.HdwInterf;
  d.DevNam = name;
  // Device and object start with the same value. "object;hdwtype" below changes the object's
  // alone: for gateways in any case, even to 0, for other devices only when it is not 0.
  d.HdwTyp = o->HdwTyp = j.integer("kind");
  d.BusTyp = e.busTyp;
  d.ValueType = j.str("valkey");
  if (!e.gateway) {
    d.Method = j.str("method");
    d.DevStates = j.str("states");
    o->HdwConfirm = j.integer("hdwreq");
    d.MultiMode = j.str("multimode");
    d.ValueName = j.str("valname");
    d.TypeCode = j.str("object;typedef");
    // The datapoint's value type ("XT=" of the project source).
    if (int xt = j.integer("xmltype"); xt > 0) d.XMLType = xt;
  }
  o->HdwKind = j.integer("object;hdwkind");
  // The object's own code comes first, then the device's, and when that leaves 0, the hdwkind.
  // With no "object;devcode", a device code of 0 and hdwkind 5 the result is 5.
  o->DevCode = j.num("object;devcode").value_or(d.DevCode);
  if (o->DevCode == 0) o->DevCode = o->HdwKind;
  o->ValCode = j.integer("object;valcode");
  if (e.gateway) {
    o->HdwTyp = j.integer("object;hdwtype");
    o->BitInfos = j.integer("object;bitinfos");
  } else {
    if (int t = j.integer("object;hdwtype")) o->HdwTyp = t;
    o->ExecEvent = static_cast<std::uint16_t>(j.integer("object;exe"));
    int reset = j.integer("object;reset");
    // The reset value only fills a gap; an AllVal already set is kept.
    if (reset > 0 && o->AllVal == 0) o->AllVal = reset;
  }
  // The module owns the device, while DevList and the object's DeviceP hold plain references. All
  // three must be undone together when a device goes.
  m.DeviceList.push_back(std::move(owned));
  p_.DevList.addRef(name, &d);
  o->DeviceP = &d;

  // Must come before the number branch, which takes the count of decimals for the start value from
  // Format.
  if (auto dc = j.num("object;dc")) o->Format = *dc;
  o->StartVal = "0";
  std::string kind = j.str("object;kind");
  char k = kind.empty() ? ' ' : kind[0];
  std::string range = j.raw("object;range");
  std::string low = j.item(range, 1), high = j.item(range, 2);
  // Without a readable upper bound maxVal keeps its value, whereas a missing lower bound becomes
  // 0.
  auto highValue = [&] {
    if (auto h = model::ParseFloatLocale(high)) o->maxVal = *h;
  };
  // For gateways "N" and "Z" are not numbers here: they reach the last branch, which sets ObjArt
  // but leaves the start value "0" and the bounds alone.
  bool number = e.gateway ? (k == 'I' || k == 'F') : (k == 'I' || k == 'F' || k == 'N' || k == 'Z');
  if (number) {
    o->ObjArt = 'N';
    o->StartVal = numberStart(j.str("object;startval"), o->Format);
    o->minVal = model::ParseFloatLocale(low).value_or(0);
    highValue();
  } else if (k == 'U') {
    o->ObjArt = 'U';
    o->minVal = 0;
    // A gateway without a count gets 0, and a count of 0 or 1 changes nothing. Other devices take
    // any count as it is, else the upper bound of the range, and at last 1 when there is no bound
    // and maxVal is still 0.
    std::optional<int> states = j.num("object;scount");
    if (e.gateway) {
      if (!states)
        o->maxVal = 0;
      else if (*states > 1)
        o->maxVal = *states;
    } else if (states) {
      o->maxVal = *states;
    } else {
      highValue();
      if (high.empty() && o->maxVal == 0) o->maxVal = 1;
    }
    o->StartVal = model::GetTypeStateText(p_, o->ObjTyp, 1);
  } else if (!kind.empty()) {
    o->ObjArt = k;
  }
  if (e.gateway) {
    // Assigned, not appended, so it has to precede appendVariables, which adds to the same text.
    o->SysVars = "Zeittabelle&4&1&0&1&;";
    appendVariables(j, e.topVars, *o, d, e.specVars, true);
    return true;
  }
  // Tests the object's final HdwTyp, so it must stay behind the "object;hdwtype" override.
  if (j.str("object;sendall") == "1" && (o->HdwTyp == 1 || o->HdwTyp == 3)) o->SendAssign = true;
  std::string visu = j.str("object;visutype");
  if (!visu.empty()) o->VisuType = visu[0];
  // Only fills a type that neither the picture key nor an earlier step has set.
  if (o->ObjTyp.empty()) o->ObjTyp = j.str("object;type");
  o->VUnit = j.str("object;unit");
  if (o->HdwTyp == 1) o->SysVars = "Zeittabelle&4&1&0&1&;";
  appendVariables(j, j.raw("vars"), *o, d, e.specVars, false);
  return true;
}

// Builds up to CntDev devices and returns how many were made. A device that fails without a JSON
// fault is reported and skipped; a JSON fault ends the loop silently, since the callers report it
// and remove the module.
int ModuleBuilder::buildDevices(DeviceElement& e, const std::string& devices,
                                const std::string& elementFault) {
  // A reference to the shared flag, so the loop sees a fault as soon as a nested read sets it.
  const bool& fault = *e.j.fault;
  int made = 0;
  for (int k = 1; k <= e.module->CntDev && !fault; ++k) {
    e.j.text = e.j.item(devices, k);
    if (fault) break;
    if (!e.j.text.empty() && buildDevice(e))
      ++made;
    else if (!fault)
      p_.prompt().error(elementFault);
  }
  return made;
}

namespace {

// An index outside the list, such as -1, gives nullptr; callers then leave the interface fields
// empty.
const model::THdwInterface* interfaceAt(const model::Project& p, int idx) {
  if (idx < 0 || static_cast<std::size_t>(idx) >= p.HdwIfList.size()) return nullptr;
  return p.HdwIfList[static_cast<std::size_t>(idx)].obj;
}

void fillModuleFromKeys(const Json& top, model::TPSModul& m) {
  m.ResName = top.str("hdwmodule;pict");
  m.SysID = static_cast<std::uint16_t>(top.integer("hdwmodule;sysid"));
  m.ModID = static_cast<std::uint32_t>(top.integer("hdwmodule;modid"));
  // The clamp keeps the cast from wrapping: 70000 becomes 65535 and -3 becomes 0. The value also
  // bounds the loop in buildDevices.
  m.CntDev = static_cast<std::uint16_t>(std::clamp(top.integer("hdwmodule;devcnt"), 0, 0xFFFF));
  m.AdrTyp = static_cast<std::uint8_t>(top.integer("hdwmodule;addrtype"));
  m.EditPgm = top.str("hdwmodule;editpgm");
  m.AktModus = 1;
  m.SyncInfo = 0;
  m.IPPort = 0;
}

}  // namespace

// Mode 1 proposes a name and lets the user confirm it; other modes derive one from the address.
// True does not promise a new module: an empty text ends the call early with nothing created.
bool ModuleBuilder::CreateModuleFromDevFile(int mode, const std::string& fileName, int interfaceIdx,
                                            const std::string& address) {
  if (!SafeDeviceFileName(fileName)) return false;
  std::string folder = p_.ProgramFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string path = folder + "Devices/" + fileName;
  std::string text;
  if (path == cachedPath_)
    text = cachedText_;
  else if (!readDeviceFile(path, text))
    return false;
  if (text.empty()) return true;

  bool fault = false;
  Json top{text, &fault};
  int sysId = top.integer("hdwmodule;sysid");
  bool nameList = mode == 2 && sysId == model::SysHomeMatic && !DeviceDataFromCent.empty();
  std::string name;
  if (mode == 1) {
    if (!FreeModuleName(p_, top.str("hdwmodule;name"), name) || !AskModuleName(p_, name)) return false;
  } else if (nameList) {
    // For address "ABC" the entry "@ABC=Flur;" gives "Flur". Without an entry the name is "_AABC",
    // and a name already taken is counted on.
    name = CleanModuleName(NameListValue(DeviceDataFromCent, "@" + address + "="));
    if (name.empty()) name = "_A" + address;
    name = counted(name, [&](const std::string& n) { return p_.ModulList.indexOf(n) >= 0; });
  } else {
    name = "_A" + address;
  }
  // Checked before anything enters the project, so there is nothing to undo here.
  if (fault) {
    p_.prompt().error(std::string(kObjectCreationFailed) + kJsonOrDeviceCountFault);
    return false;
  }
  auto owned = std::make_unique<model::TPSModul>();
  model::TPSModul& m = *owned;
  m.ModulP = &m;
  m.Name = name;
  m.AdrS = address;
  m.ModTyp = top.str("hdwmodule;manudescr");
  m.Bez = top.str("hdwmodule;descr");
  fillModuleFromKeys(top, m);
  if (const model::THdwInterface* hi = interfaceAt(p_, interfaceIdx)) m.HdwInterf = hi->Name;
  // The list owns the module from here on and m still refers to it. Its name is also what
  // DeleteModule needs if the build fails.
  p_.ModulList.add(name, std::move(owned));
  p_.markChanged();

  DeviceElement e{{"", &fault},
                  &m,
                  mode,
                  address,
                  nameList,
                  top.str("specvars") == "1",
                  false,
                  top.integer("hdwmodule;bustype"),
                  {}};
  int made =
      buildDevices(e, top.raw("devices"), std::string(kObjectCreationFailed) + kJsonOrDeviceCountFault);
  // A JSON fault undoes the whole module. Devices that merely failed only lower the count, so a
  // module may remain with fewer devices than the file names, even none.
  if (fault) {
    model::DeleteModule(p_, name);
    p_.prompt().error(std::string(kObjectCreationFailed) + kJsonOrDeviceCountFault);
    return false;
  }
  if (made < m.CntDev) m.CntDev = static_cast<std::uint16_t>(made);
  return true;
}

// The result belongs to ModulList; nullptr means that nothing was left behind. Unlike a module
// from a device file, a light without a single device is not kept.
model::TPSModul* ModuleBuilder::CreateGatewayLightModule(int gatewayKind, const std::string& address,
                                                         int interfaceIdx, const std::string& serial,
                                                         const std::string& devText,
                                                         const std::string& modType,
                                                         const std::string& modName) {
  std::string name = CleanModuleName(model::TrimBlanks(modName).empty() ? modType : modName);
  for (int step = 0; p_.ModulList.indexOf(name) >= 0; ++step) {
    if (step >= 999) {
      p_.prompt().error(kObjectCreationFailed);
      return nullptr;
    }
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // A taken "Lamp" first becomes "Lamp_001" and, with the step below, "Lamp_002"; "Lamp_007"
    // becomes "Lamp_008". The length test must come first, as end() - 3 needs three characters.
    if (name.size() < 3 || !std::all_of(name.end() - 3, name.end(), isDigit)) name += "_001";
    // Exactly three digits are read, so stoi can neither throw nor overflow.
    int n = std::stoi(name.substr(name.size() - 3)) + 1;
    if (n > 999) {
      p_.prompt().error(kObjectCreationFailed);
      return nullptr;
    }
    name.replace(name.size() - 3, 3, threeDigits(n));
  }
  bool fault = false;
  Json top{devText, &fault};
  const model::THdwInterface* hi = interfaceAt(p_, interfaceIdx);
  auto owned = std::make_unique<model::TPSModul>();
  model::TPSModul& m = *owned;
  m.ModulP = &m;
  m.Name = name;
  m.AdrS = address;
  // AddHueLight recognizes a known light by this number; for other gateways it stays empty.
  m.SerNo = gatewayKind == model::ITypeHue ? serial : std::string();
  m.Bez = name;
  m.ModTyp = modType;
  fillModuleFromKeys(top, m);
  if (hi) {
    m.HdwInterf = hi->Name;
    m.IPAdr = hi->IPAdr;
  }
  // Entered for the build; taken out again when no device could be made.
  p_.ModulList.add(name, std::move(owned));
  DeviceElement e{{"", &fault},   &m, 0, address, false, top.str("specvars") == "1", true, hi ? hi->IType : 0,
                  top.raw("vars")};
  int made = buildDevices(e, top.raw("devices"), kObjectCreationFailed);
  // The fault is reported here because buildDevices is silent about it; other failures were
  // reported there for the device concerned.
  if (fault || made == 0) {
    model::DeleteModule(p_, name);
    if (fault) p_.prompt().error(std::string(kObjectCreationFailed) + kJsonOrDeviceCountFault);
    return nullptr;
  }
  if (made < m.CntDev) m.CntDev = static_cast<std::uint16_t>(made);
  p_.markChanged();
  return &m;
}

// A light whose unique id is already in the project is moved to the given interface; otherwise a
// new module is made.
void ModuleBuilder::AddHueLight(const std::string& address, const std::string& lightJson, int interfaceIdx,
                                const std::string& devText) {
  std::string id = JsonPathValue(lightJson, "uniqueid");
  const model::THdwInterface* hi = interfaceAt(p_, interfaceIdx);
  // Without an id no search is made, as an empty one would match every module without a serial
  // number.
  if (!id.empty() && id != kJsonError) {
    for (auto& entry : p_.ModulList) {
      model::TPSModul* m = entry.obj;
      if (!m || m->SerNo != id) continue;
      // The light is known but there is no interface to move it to, so it stays unchanged and no
      // second module is made.
      if (!hi) return;
      m->HdwInterf = hi->Name;
      for (std::size_t i = 0; i < m->DeviceList.size() && i < m->CntDev; ++i) {
        model::TDevice& d = *m->DeviceList[i];
        if (d.AdrS.empty()) continue;
        d.HdwInterf = hi->Name;
        std::size_t colon = d.AdrS.find(':');
        // The channel behind the colon is kept: "Old:3" becomes "New:3".
        d.AdrS = hi->Name + ":" + (colon == std::string::npos ? std::string() : d.AdrS.substr(colon + 1));
      }
      p_.markChanged();
      return;
    }
  }
  // A faulty value counts as missing, so a light without a readable name is named after its type.
  auto text = [&](const char* key) {
    std::string v = JsonPathValue(lightJson, key);
    return v == kJsonError ? std::string() : model::StripQuoteChar(v, '"');
  };
  CreateGatewayLightModule(model::ITypeHue, address, interfaceIdx, id, devText, text("type"), text("name"));
}

// No serial number is passed, so there is no search for a known light: each call tries to make a
// new module.
void ModuleBuilder::AddLightifyLight(const std::string& address, const std::string& name, int interfaceIdx,
                                     const std::string& devText, const std::string& typeText) {
  CreateGatewayLightModule(model::ITypeLightify, address, interfaceIdx, std::string(), devText, typeText,
                           name);
}

}  // namespace hardware
