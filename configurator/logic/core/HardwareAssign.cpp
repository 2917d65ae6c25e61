/*
 * Creates a device for an object, moves its settings into a dialog form and back, and picks its
 * value key. PrepareDevice makes a device that belongs to no list yet, and AttachDevice hands it
 * to the module and links it with the object. DeviceFormOf and StoreDeviceForm are counterparts
 * around the form. StoreDeviceForm does not check the channel itself, so DeviceFormError should
 * have returned an empty text before it is called.
 */
#include "configurator/logic/core/HardwareAssign.h"

#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"

namespace logic {

namespace {

// The order must match BusTypeNames, since a form's busIndex selects from both; the index
// constants below and the literal 0 and 2 in DeviceFormOf depend on it too.
constexpr int kBusCodes[] = {model::BusBidCoSRF, model::BusWired, model::BusHmIPRF, model::BusShelly,
                             kBusIPDialog};
constexpr int kShellyIndex = 3, kIPIndex = 4;

bool homeMaticBus(int code) {
  // A range test, so it depends on the numeric order of the bus constants.
  return code >= model::BusWired && code <= model::BusHmIPRF;
}

bool ipBus(int code) {
  return code == kBusIPDialog || code == model::BusIP;
}

}  // namespace

bool OffersHardwareChange(const model::TPSObj& o) {
  // An object without a device may be given one; with a device, its bus or system decides.
  if (!o.DeviceP) return true;
  const int bus = o.DeviceP->BusTyp;
  return bus == model::BusWired || bus == model::BusBidCoSRF || bus == model::BusHmIPRF ||
         o.DeviceP->SysID == model::SysShelly;
}

// Only fills the new device. The module's lists and the object stay unchanged until AttachDevice.
std::unique_ptr<model::TDevice> PrepareDevice(const model::TPSObj& obj, const model::TPSModul& m) {
  auto d = std::make_unique<model::TDevice>();
  d->DevNam = obj.ObjNam;
  d->ObjP = obj.OwnP ? obj.OwnP : const_cast<model::TPSObj*>(&obj);
  d->ModulP = m.ModulP ? m.ModulP : const_cast<model::TPSModul*>(&m);
  d->AdrTyp = 1;
  d->FormatMsg = 0;
  d->DevCode = 0;
  d->HdwTyp = 2;
  d->XMLType = 2;
  d->OrdNo = obj.OrdNo;
  d->SysID = m.SysID;
  // The module's last device serves as the model for bus and connection; in a module without
  // devices these fields keep their defaults.
  if (m.CntDev > 0 && !m.DeviceList.empty()) {
    const model::TDevice& last = *m.DeviceList.back();
    d->BusTyp = last.BusTyp;
    d->DevID = last.DevID;
    d->HdwInterf = last.HdwInterf;
    d->IPPort = last.IPPort;
  }
  return d;
}

model::TDevice& AttachDevice(model::Project& p, model::TPSObj& obj, model::TPSObj& work, model::TPSModul& m,
                             std::unique_ptr<model::TDevice> dev) {
  // The reference is taken before the pointer is moved into the list; the device itself stays at
  // its address, so it remains valid. dev must not be null.
  model::TDevice& d = *dev;
  d.OwnP = &d;
  // CntDev is kept beside DeviceList and has to change with it, as PrepareDevice and
  // RenameSingleDeviceModule read it.
  m.CntDev = static_cast<std::uint16_t>(m.CntDev + 1);
  m.DeviceList.push_back(std::move(dev));
  p.DevList.addRef(obj.ObjNam, &d);
  // Both the object and its working copy are linked, so neither is left without the device.
  obj.DeviceP = work.DeviceP = &d;
  obj.Format = work.Format = 0;
  p.reportChanged(m);
  p.reportChanged(obj);
  p.markChanged();
  return d;
}

const std::vector<std::string>& BusTypeNames() {
  static const std::vector<std::string> names{"BidCoS-RF", "Wired", "HmIP-RF", "Shelly", "IP"};
  return names;
}

const std::vector<std::string>& DataTypeNames() {
  static const std::vector<std::string> names{"standard", "bool", "integer", "float", "string"};
  return names;
}

const std::vector<std::string>& ChannelTypeNames() {
  static const std::vector<std::string> names{"Aktor", "Sensor", "Sensor + Aktor"};
  return names;
}

DeviceForm DeviceFormOf(const model::TPSModul& m, const model::TDevice& d) {
  DeviceForm f;
  f.interf = m.HdwInterf;
  f.moduleName = m.Name;
  f.moduleAddr = m.AdrS;
  f.addrLabel = d.SysID == model::SysShelly ? "Ger\xE4tename" : "Adresse:";
  // On a homeMaticBus code the address is module address and channel, so "ABC:4" shows "4"; on
  // others the whole address is shown.
  f.channel = homeMaticBus(d.BusTyp) ? model::GetSepField(2, d.AdrS, ':') : d.AdrS;
  f.valueKey = d.ValueType;
  f.dataType = d.XMLType >= 0 && d.XMLType <= 4 ? d.XMLType : 0;
  // HdwTyp 1 to 3 becomes list index 0 to 2; other values show as the last entry.
  f.channelType = d.HdwTyp <= 0 || d.HdwTyp > 3 ? 2 : d.HdwTyp - 1;
  // A device without a bus of the list starts at its module's system.
  f.busIndex = kShellyIndex;
  if (m.SysID == model::SysHomeMatic)
    f.busIndex = model::UpperText(std::string_view(m.ModTyp).substr(0, 5)) == "HMIP-" ? 2 : 0;
  if (m.SysID == model::SysIP) f.busIndex = kIPIndex;
  // A bus code found in the table overrides the guess made from the module, so this loop has to
  // follow it.
  for (int i = 0; i < 5; ++i)
    if (kBusCodes[i] == d.BusTyp) f.busIndex = i;
  if (ipBus(d.BusTyp)) f.busIndex = kIPIndex;
  return f;
}

std::string DeviceFormError(const DeviceForm& f) {
  const int index = f.busIndex >= 0 && f.busIndex < 5 ? f.busIndex : kShellyIndex;
  // Only these buses put the channel into the address, so the others need no check.
  if (!homeMaticBus(kBusCodes[index])) return {};
  const std::string channel = model::TrimBlanks(f.channel);
  // One to three digits after trimming: "4" passes, while an empty text, "4a" and "1234" are
  // refused.
  if (!channel.empty() && channel.size() <= 3 && channel.find_first_not_of("0123456789") == std::string::npos)
    return {};
  return "Ung\xFCltiger Kanal \"" + channel + "\": erwartet wird die Kanalnummer in Ziffern (z.B. 4)";
}

bool ChannelShown(int busIndex) {
  return busIndex != kShellyIndex;
}

void StoreDeviceForm(const model::TPSModul& m, model::TDevice& d, model::TPSObj* obj, const DeviceForm& f) {
  const int index = f.busIndex >= 0 && f.busIndex < 5 ? f.busIndex : kShellyIndex;
  // Two codes share the single IP entry of the list, so a device already on one of them keeps its
  // own code.
  const int bus = index == kIPIndex && ipBus(d.BusTyp) ? d.BusTyp : kBusCodes[index];
  d.AdrS = homeMaticBus(bus) ? m.AdrS + ":" + model::TrimBlanks(f.channel) : m.AdrS;
  d.ValueType = model::TrimBlanks(f.valueKey);
  d.XMLType = f.dataType;
  // Reverses the index shift of DeviceFormOf; the object's HdwTyp is kept equal to the device's.
  d.HdwTyp = f.channelType + 1;
  if (obj) obj->HdwTyp = d.HdwTyp;
  d.HdwInterf = m.HdwInterf;
  d.BusTyp = bus;
}

// MultiMode lists pairs of type and key. With "Taster=PRESS&Default=STATE", "Taster" gives PRESS
// and any other type gives STATE. The first entry of a name wins, and the list ends at an empty
// name.
ValueKey ValueKeyByType(const model::TDevice& d, std::string_view type) {
  ValueKey k;
  if (!d.MultiMode.empty()) {
    std::optional<std::string> match, fallback;
    for (int n = 1;; ++n) {
      const std::string entry = model::GetSepField(n, d.MultiMode, '&');
      const std::size_t eq = entry.find('=');
      const std::string name = entry.substr(0, eq);
      if (name.empty()) break;
      const std::string value = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
      if (name == type && !match) match = value;
      if (name == "Default" && !fallback) fallback = value;
    }
    // With neither a match nor a default the key is set but empty; it stays unset only when
    // MultiMode is empty and the module rule below does not apply.
    k.valueType = match ? *match : fallback.value_or(std::string());
    if (*k.valueType == "PRESS") {
      k.allVal = 3;
      k.special = "3";
    } else if (*k.valueType == "STATE") {
      k.allVal = 0;
      k.special = "";
    }
  }
  // Runs last, so for this module type the rule replaces a key found in MultiMode.
  if (d.ModulP && d.ModulP->ModTyp == "HM-MOD-EM-8") {
    if (type == "TuerFenster") {
      k.valueType = "STATE";
      k.special = "";
      k.allVal = 0;
    } else if (type == "Taster" || type == "Taster2") {
      k.valueType = "PRESS";
      k.special = "3";
    }
  }
  return k;
}

bool RenameSingleDeviceModule(model::Project& p, const model::TPSObj& obj) {
  if (!obj.DeviceP || !obj.DeviceP->ModulP) return false;
  model::TPSModul& m = *obj.DeviceP->ModulP;
  // With several devices the module cannot take the name of one object.
  if (m.CntDev != 1 || m.Name == obj.ObjNam) return false;
  const int own = p.ModulList.indexOf(m.Name);
  const int other = p.ModulList.indexOf(obj.ObjNam);
  // The name may already belong to another module, and two modules must not share it.
  if (other >= 0 && p.ModulList[static_cast<std::size_t>(other)].obj != &m) return false;
  m.Name = obj.ObjNam;
  if (own >= 0) {
    // The list keeps its own text for each module, which has to follow the new name for later
    // lookups by name.
    p.ModulList.setText(static_cast<std::size_t>(own), obj.ObjNam);
    p.reportChanged(model::ProjectList::Modules, static_cast<std::size_t>(own));
  }
  p.markChanged();
  return true;
}

}  // namespace logic
