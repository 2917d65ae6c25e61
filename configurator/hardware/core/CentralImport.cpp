/*
 * Turns the device lists of HomeMatic interfaces into modules, devices and objects of the project.
 * An import resets its state in begin(), fetches names where a gateway offers them, runs
 * ImportCentDeviceList for one or more ports and ends in finish(). Each list is cut into records:
 * one with children becomes a module with channels, by its catalogue record or else by a device
 * file, and the others go to the builder as channel definitions. names_ holds the names fetched
 * last, assumed_ gathers replaced types until finish(), and index_ is set only while a list or
 * module is being worked on.
 */
#include "configurator/hardware/core/CentralImport.h"

#include <algorithm>
#include <cstdio>

#include "configurator/hardware/core/JsonScan.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/hardware/core/ProjectIndex.h"
#include "configurator/model/Operations.h"
#include "configurator/model/SystemHelpers.h"
#include "configurator/model/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/LogSink.h"

namespace hardware {

// Each entry is a set of positions in text_, not a copy: for "@AB=Lamp;" the key is at 0 with
// length 3, mark included, and the value at 4 with length 4. The entries mean nothing once text_
// changes, so both are replaced together here.
void NameList::assign(std::string text) {
  // Swapped, so the old text's buffer goes with the parameter (a move from
  // a short text would keep it).
  text_.swap(text);
  entries_.clear();
  const std::string_view t = text_;
  // Positions are kept in 32 bits (the central's reply is at most 16 MiB);
  // a longer text finds no names.
  if (t.size() >= UINT32_MAX) return;
  for (std::size_t at = t.find_first_of("@&"); at != std::string_view::npos;
       at = t.find_first_of("@&", at + 1)) {
    std::size_t eq = t.find('=', at + 1);
    // If no "=" follows this mark, none follows a later one either, so the scan can end. A missing
    // ";" lets the last value run to the end of the text.
    if (eq == std::string_view::npos) break;
    std::size_t end = t.find(';', eq + 1);
    if (end == std::string_view::npos) end = t.size();
    entries_.push_back(Entry{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(eq - at),
                             static_cast<std::uint32_t>(eq + 1), static_cast<std::uint32_t>(end - eq - 1)});
  }
  const auto byKey = [this](const Entry& a, const Entry& b) { return keyOf(a) < keyOf(b); };
  // The stable sort keeps entries with equal keys in text order, so the erase below leaves the
  // first one: of "@A=x;@A=y" the lookup finds "x". The sort is also what allows the binary search
  // in lookup().
  std::stable_sort(entries_.begin(), entries_.end(), byKey);
  entries_.erase(std::unique(entries_.begin(), entries_.end(),
                             [this](const Entry& a, const Entry& b) { return keyOf(a) == keyOf(b); }),
                 entries_.end());
  entries_.shrink_to_fit();
}

// Finds a module name with "@" and a channel name with "&". An unknown key gives an empty string,
// which the callers take as "no name" and replace by one made from the address.
std::string NameList::lookup(char mark, std::string_view key) const {
  const auto it =
      std::lower_bound(entries_.begin(), entries_.end(), key, [&](const Entry& e, std::string_view k) {
        const std::string_view have = keyOf(e);
        if (have.empty() || have[0] != mark) return have.empty() || have[0] < mark;
        return have.substr(1) < k;
      });
  if (it == entries_.end()) return {};
  const std::string_view have = keyOf(*it);
  if (have.empty() || have[0] != mark || have.substr(1) != key) return {};
  return std::string(std::string_view(text_).substr(it->value, it->valueLength));
}

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool isHomeMaticModuleGateway(int iType) {
  return iType >= model::ITypeRFModule && iType <= 804;
}

const model::THdwInterface* interfaceAt(const model::Project& p, int idx) {
  // An index outside the list, -1 included, gives nullptr. ImportCentDeviceList uses -1 for the
  // list of the central set in the project's settings.
  if (idx < 0 || static_cast<std::size_t>(idx) >= p.HdwIfList.size()) return nullptr;
  return p.HdwIfList[static_cast<std::size_t>(idx)].obj;
}

// The text after key up to the next "," (or the record's end), quotes
// removed.
std::string valueAfter(std::string_view record, std::string_view key) {
  std::size_t at = record.find(key);
  if (at == std::string_view::npos) return {};
  std::size_t from = at + key.size();
  // The value ends at the first comma even inside quotes; quotedAfter is the one that keeps
  // commas.
  std::size_t end = record.find(',', from);
  std::string v(record.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
  v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
  return v;
}

// The part between the first two double quotes of the value after key.
std::string quotedAfter(std::string_view record, std::string_view key) {
  std::size_t at = record.find(key);
  if (at == std::string_view::npos) return {};
  std::size_t q1 = record.find('"', at + key.size());
  if (q1 == std::string_view::npos) return {};
  std::size_t q2 = record.find('"', q1 + 1);
  if (q2 == std::string_view::npos) return {};
  return std::string(record.substr(q1 + 1, q2 - q1 - 1));
}

std::string threeDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3.3d", n);
  return buf;
}

// name, then name + "002" with the last three characters counting on.
template <class Taken>
std::string counted(std::string name, Taken taken) {
  // If "Lamp" and "Lamp002" are taken, the result is "Lamp003". The first round appends three
  // characters, which the later rounds overwrite. Counting stops at 999, so the last name tried is
  // returned even if it is taken too.
  for (int i = 2; taken(name) && i <= 999; ++i) {
    if (i == 2)
      name += "002";
    else
      name.replace(name.size() - 3, 3, threeDigits(i));
  }
  return name;
}

struct SpecialChannel {
  std::string suffix, unit, channel;
};

// The first count entries of ExtDevInfo: suffix ["{" unit "}"] ["#" channel].
std::vector<SpecialChannel> specialChannels(const std::string& info, int count) {
  // "_T{C}#3" gives suffix "_T", unit "C" and channel "3". The channel is cut off first, then the
  // unit, so that only the suffix is left. An empty text with a count above 0 still gives one
  // entry with empty fields.
  std::vector<SpecialChannel> out;
  std::size_t at = 0;
  for (int i = 0; i < count && at <= info.size(); ++i) {
    std::size_t end = info.find(';', at);
    std::string e = info.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // One past the end marks the text as used up; stopping at its size would add an empty entry,
    // since the loop still accepts that position.
    at = end == std::string::npos ? info.size() + 1 : end + 1;
    SpecialChannel s;
    std::size_t hash = e.find('#');
    if (hash != std::string::npos) {
      s.channel = model::TrimBlanks(e.substr(hash + 1, 5));
      e.erase(hash);
    }
    std::size_t brace = e.find('{');
    if (brace != std::string::npos) {
      std::size_t close = e.find('}', brace);
      s.unit = e.substr(brace + 1, close == std::string::npos ? std::string::npos : close - brace - 1);
      e.erase(brace);
    }
    s.suffix = e;
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<std::string> childList(const std::string& record) {
  std::vector<std::string> out;
  std::size_t at = record.find("CHILDREN:{");
  if (at == std::string::npos) return out;
  // 10 is the length of "CHILDREN:{".
  at += 10;
  std::size_t end = record.find('}', at);
  std::string list = record.substr(at, end == std::string::npos ? std::string::npos : end - at);
  for (std::size_t from = 0; from <= list.size();) {
    std::size_t comma = list.find(',', from);
    std::string c = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    c.erase(std::remove(c.begin(), c.end(), '"'), c.end());
    c = model::TrimBlanks(c);
    // Empty parts, as in "{}" or after a trailing comma, are no children.
    if (!c.empty()) out.push_back(c);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

// The one child some module types use (the table's position from 1).
int onlyChild(std::uint32_t id, const std::string& modTyp) {
  // 0 means that all children are used. The position counts from 1, so 3 picks children[2] in
  // makeChannels.
  switch (id) {
    case 6701:
    case 6702:
      return 3;
    case 6316:
      return 4;
    case 6706:
    case 6115:
    case 6116:
    case 6117:
      return 5;
    case 6215:
      return startsWith(modTyp, "HmIP-FDT") ? 3 : 5;
    case 6606:
    case 6521:
      return 2;
    case 6660:
      return 11;
    default:
      return 0;
  }
}

std::string devicePart(const std::string& address) {
  return address.substr(0, address.find(':'));
}

std::string dropLast(const std::string& s, std::size_t n) {
  return s.size() > n ? s.substr(0, s.size() - n) : std::string();
}

// 6884 keeps channels 1 to 8 and 10, 14, ..., 38.
bool keptChannel6884(const std::string& address) {
  std::size_t colon = address.find(':');
  if (colon == std::string::npos) return false;
  auto n = model::ParseInt(address.substr(colon + 1, 2));
  if (!n) return false;
  return (*n >= 1 && *n <= 8) || (*n >= 10 && *n <= 38 && (*n - 10) % 4 == 0);
}

// A module name from the central: control characters become "X", the
// characters of the project's lines go.
std::string centralModuleName(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 32) c = 'X';
  return CleanModuleName(name);
}

}  // namespace

model::TPSModul* CentralImport::FindModuleByAddress(std::string_view address) const {
  for (const auto& e : p_.ModulList)
    if (e.obj && e.obj->AdrS == address) return e.obj;
  return nullptr;
}

// Leaves the builder without this import's names even if the import ended before finish().
CentralImport::~CentralImport() {
  builder_.DeviceDataFromCent = {};
}

// Both entry points call this first, so no names, answers or assumed types of an earlier import
// reach the new one. The question about creating EM objects may be asked again for each import.
void CentralImport::begin() {
  builder_.DeviceDataFromCent = {};
  names_.assign({});
  builder_.AutoCreateEMObjects = false;
  builder_.AutoCreateEMObjectsAsked = false;
  assumed_.clear();
}

void CentralImport::fetchNames(int idx, bool trace) {
  const model::THdwInterface* gw = interfaceAt(p_, idx);
  // When nothing is fetched here, names_ stays as it is. If it is empty, modules and channels are
  // named after their addresses.
  if (!gw || gw->IPAdr.empty() || gw->IPAdr == "127.0.0.1" || options.noNames) return;
  if (trace) platform::logLine(1, "GetCentDevBtClick - RequestCCUDevicesPost P2 IPCentr=" + gw->IPAdr);
  names_.assign(queries_.RequestCCUDevicesPost(gw->IPAdr));
  builder_.DeviceDataFromCent = names_.text();
}

void CentralImport::importGateway(int idx, bool trace) {
  const model::THdwInterface* gw = interfaceAt(p_, idx);
  if (!gw) return;
  // A module gateway serves one kind of device, so one port is enough. Other gateways are treated
  // as a central and asked for up to three lists.
  if (isHomeMaticModuleGateway(gw->IType)) {
    fetchNames(idx, trace);
    if (gw->IType == model::ITypeRFModule)
      ImportCentDeviceList(idx, 2001, false);
    else if (gw->IType == model::ITypeRS485Module)
      ImportCentDeviceList(idx, 2000, false);
    else if (gw->IType == model::ITypeHMIPModule)
      ImportCentDeviceList(idx, 2010, false);
    return;
  }
  fetchNames(idx, false);
  ImportCentDeviceList(idx, 2001, false);
  if (gw->IType < model::ITypeCentral) {
    // These two lists are asked for quietly: an error reply from a port that is not served opens
    // no box. The first list on port 2001 does report errors.
    ImportCentDeviceList(idx, 2010, true);
    ImportCentDeviceList(idx, 2000, true);
  }
}

void CentralImport::GetCentDevBtClick(int chosen, const ImportOptions& chosenOptions) {
  options = chosenOptions;
  begin();
  const model::TEinstData& e = p_.Einst;
  const bool engineOnPC = !e.TaskRInCent;
  // The list is read through the BidCoS service on this PC only when the engine runs here, so the
  // service has to be running first. If it can't be started, the import ends before anything is
  // read or changed.
  if (engineOnPC && !e.HardwareDisabled && !e.DeactivateBidCos && services &&
      model::GetServiceState(*services, kBidCosService) !=
          static_cast<int>(platform::ServiceState::Running)) {
    if (!model::StartServiceWait(*services, kBidCosService)) {
      p_.prompt().information(kBidCosStartFailed);
      return;
    }
  }
  const model::THdwInterface* gw = interfaceAt(p_, chosen);
  // With the engine on the central, or with BidCoS deactivated, the chosen entry is the source and
  // must exist. Otherwise the list comes from the PC's own service, and the chosen entry matters
  // only when it is a light gateway.
  if (!engineOnPC || e.DeactivateBidCos) {
    if (!gw) {
      p_.prompt().error(kNoEntrySelected);
      return;
    }
    if (gw->IType == model::ITypeHue || gw->IType == model::ITypeLightify) {
      if (importLights) importLights(gw->IType, chosen);
    } else {
      importGateway(chosen, true);
    }
  } else {
    ImportCentDeviceList(-1, 2001, false);
    if (gw && (gw->IType == model::ITypeHue || gw->IType == model::ITypeLightify) && importLights)
      importLights(gw->IType, chosen);
  }
  finish();
}

void CentralImport::GetAllInterfDevBtClick(const ImportOptions& chosenOptions) {
  options = chosenOptions;
  begin();
  const model::TEinstData& e = p_.Einst;
  // The PC's own list comes before the gateways. No names are fetched yet at this point, so its
  // modules are named after their addresses.
  if (!e.TaskRInCent && !e.DeactivateBidCos) ImportCentDeviceList(-1, 2001, false);
  for (std::size_t i = 0; i < p_.HdwIfList.size(); ++i) {
    const model::THdwInterface* gw = p_.HdwIfList[i].obj;
    if (!gw) continue;
    int idx = static_cast<int>(i);
    if (gw->SysID == model::SysHomeMatic)
      importGateway(idx, true);
    else if ((gw->IType == model::ITypeHue || gw->IType == model::ITypeLightify) && importLights)
      importLights(gw->IType, idx);
  }
  finish();
}

void CentralImport::finish() {
  // An import adds thousands of entries at once: the lists keep no room
  // beyond them.
  p_.ObjList.shrinkToFit();
  p_.DevList.shrinkToFit();
  p_.ModulList.shrinkToFit();
  // Tells the user once, at the end, which received types were replaced by similar catalogue
  // types. CreateModuleFromCentDevice gathers the pairs.
  if (!assumed_.empty()) {
    std::string text = kAssumedTypesIntro;
    for (const auto& [received, assumed] : assumed_) text += "\r" + received + " -> " + assumed;
    p_.prompt().information(text);
  }
  if (options.keepNameList) {
    std::string folder = p_.DataFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::string error;
    // Has to run before the names are cleared below. A failed write is only logged, since the
    // import itself is already done.
    if (!platform::replaceFileAtomically(folder + kNameListFile, names_.text() + "\n", 0644, &error))
      platform::errorLine(error);
  }
  // The names served this import only.
  builder_.DeviceDataFromCent = {};
  names_.assign({});
}

// Reads one device list and applies every record. quiet holds back only the box for an error
// reply; a list that is too long is always reported.
void CentralImport::ImportCentDeviceList(int interfaceIdx, int port, bool quiet) {
  const model::THdwInterface* gw = interfaceAt(p_, interfaceIdx);
  if (interfaceIdx >= 0 && !gw) return;
  const std::string ip = gw ? gw->IPAdr : p_.Einst.IPCentr;
  ProjectIndex index(p_);
  // The import and the builder share one set of look-ups for this list. It is a local object, so
  // the guard below resets both pointers on every way out, early returns included.
  index_ = &index;
  builder_.index = &index;
  struct Done {
    CentralImport& i;
    ~Done() { i.index_ = i.builder_.index = nullptr; }
  } done{*this};
  ListText list;
  // A result of 0 means the list fitted. A positive one is taken as the size needed, and the call
  // is repeated with 8 more: 100000 leads to a second call with 100008. A negative one ends the
  // import of this list.
  int r = lib_.DeviceList(list, kFirstListBuffer, 0, ip, port);
  bool overflow = false;
  if (r != 0) {
    // Checked before the number is used, because an error reply also comes with a result other
    // than 0.
    if (startsWith(list.view(), "ERROR")) {
      if (!quiet) p_.prompt().error(std::string(list.view().substr(0, 32)));
      return;
    }
    if (r < 0) return;
    // Widened to 64 bits so that the addition can't overflow for a result close to the int limit.
    if (static_cast<long long>(r) + 8 >= kListLimit) {
      overflow = true;
    } else {
      r = lib_.DeviceList(list, r + 8, 0, ip, port);
      overflow = r != 0;
    }
  }
  if (overflow) {
    p_.prompt().error(kMemoryOverflow);
  } else {
    builder_.LastDevice = 0;
    const std::string_view text = list.view();
    for (std::size_t at = text.find('['); at != std::string_view::npos;) {
      std::size_t end = text.find(']', at);
      std::string record = model::TrimBlanks(
          text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
      // A record without "]" runs to the end of the text and is the last one.
      at = end == std::string_view::npos ? end : text.find('[', end);
      if (record.empty()) continue;
      if (!options.importVirtual) {
        std::string adr = model::UpperText(JsonBareKeyValue(record, "ADDRESS"));
        // The value still has its quotes here, hence the quote in the comparison. Upper case makes
        // the test match any spelling of the prefix.
        if (startsWith(adr, "\"BIDCOS")) continue;
        std::size_t t = record.find(",TYPE:");
        if (t != std::string::npos && startsWith(std::string_view(record).substr(t + 6), "\"HmIP-RCV-50"))
          continue;
      }
      // A record with children describes a device, one without describes a channel. Only a result
      // of -1, a type the catalogue doesn't know, leads to the device file; a known address gives
      // 0 and needs nothing more.
      if (record.find("CHILDREN:{\"") != std::string::npos) {
        if (CreateModuleFromCentDevice(ip, interfaceIdx, port, record) == -1)
          ImportCentDeviceByDevFile(ip, interfaceIdx, port, record, "SHM");
        continue;
      }
      builder_.ApplyCentChannelDef(record, ip);
      if (valueAfter(record, ",PARENT_TYPE:") == "HM-OU-LED16" && record.size() >= 10)
        builder_.ApplyCentChannelDef(record.substr(0, 10) + "@" + record.substr(10), ip);
    }
  }
  for (auto& e : p_.ModulList) {
    model::TPSModul* m = e.obj;
    if (!m) continue;
    m->Reseted = false;
    // CntDev is the catalogue's number until here, but a record may have given fewer channels.
    // Lowering it keeps loops over CntDev inside DeviceList.
    if (m->DeviceList.size() < m->CntDev) m->CntDev = static_cast<std::uint16_t>(m->DeviceList.size());
  }
}

// Returns 1 for a new module, 0 when the address is already in the project and -1 for an unknown
// type. With -1 nothing has been added, so the caller can still try the device file.
int CentralImport::CreateModuleFromCentDevice(const std::string& ip, int interfaceIdx, int port,
                                              const std::string& record) {
  const std::string address = valueAfter(record, "[ADDRESS:");
  const model::THdwInterface* gw = interfaceAt(p_, interfaceIdx);
  if (model::TPSModul* known = FindModuleByAddress(address)) {
    // A known device only follows its gateway: module and devices get the new interface name
    // together, while names and channels stay untouched.
    if (gw && known->HdwInterf != gw->Name) {
      known->HdwInterf = gw->Name;
      for (auto& d : known->DeviceList) d->HdwInterf = gw->Name;
      p_.markChanged();
    }
    return 0;
  }
  const std::string type = quotedAfter(record, ",TYPE:");
  const model::TModuleRec* rec = FindModuleRec(p_, type);
  // Called alone: look-ups of its own.
  std::unique_ptr<ProjectIndex> own;
  if (!index_) own = std::make_unique<ProjectIndex>(p_);
  ProjectIndex* const outer = index_;
  if (own) index_ = own.get();
  // Declared after own, so it is destroyed first: index_ is put back before the temporary look-ups
  // are freed.
  struct Restore {
    ProjectIndex*& at;
    ProjectIndex* value;
    ~Restore() { at = value; }
  } restore{index_, outer};
  if (!rec || rec->ModID == 0) return -1;
  // The catalogue can answer with a record of another type name. Each received type is noted once,
  // however many devices have it.
  if (rec->ModulTyp != type &&
      std::none_of(assumed_.begin(), assumed_.end(), [&](const auto& a) { return a.first == type; }))
    assumed_.emplace_back(type, rec->ModulTyp);

  auto owned = std::make_unique<model::TPSModul>();
  model::TPSModul& m = *owned;
  m.ModulP = &m;
  m.AdrS = m.SerNo = address;
  m.IPPort = static_cast<std::uint16_t>(port);
  // The type as received is kept, not the record's; onlyChild later tests this text for id 6215.
  m.ModTyp = type;
  m.Bez = rec->ModulBez;
  m.SysID = rec->SysID;
  // CntDev has 16 bits. Without the clamp a count of -1 would turn into 65535 expected channels.
  m.CntDev = static_cast<std::uint16_t>(std::clamp(rec->CntDev, 0, 0xFFFF));
  m.ModID = rec->ModID;
  m.ResName = rec->ResName;
  m.AktModus = 1;
  m.AdrTyp = 1;
  m.SyncInfo = 0;
  if (gw) m.HdwInterf = gw->Name;

  std::string name;
  if (!names_.empty()) {
    name = centralModuleName(names_.lookup('@', address));
    if (name.empty()) name = address;
    name = counted(name, [&](const std::string& n) { return p_.ModulList.indexOf(n) >= 0; });
  } else if (address == "BidCoS-RF" || address == "BidCoS-Wir") {
    name = "_" + m.HdwInterf + "_" + address;
  } else {
    // An address starting with a digit gets a letter in front: "001A" becomes "_A001A", while
    // "XY12" becomes "_XY12".
    name = "_" + std::string(!address.empty() && address[0] >= '0' && address[0] <= '9' ? "A" : "") + address;
  }
  // Drops the first two characters and keeps at most ten: "_ABC1234" becomes "_BC1234Gruppe".
  if (m.ModID == 6521) name = "_" + (name.size() > 2 ? name.substr(2, 10) : std::string()) + "Gruppe";
  m.Name = name;
  p_.ModulList.add(name, std::move(owned));
  p_.markChanged();
  makeChannels(m, *rec, record, ip, port);
  return 1;
}

// Creates an object and its device as a pair with the same order number and pointers to each
// other. The object belongs to ObjList and the device to the module's DeviceList; DevList gets
// only a reference. index_ must be set. A taken name gives nullptr and leaves the project
// unchanged.
model::TPSObj* CentralImport::addChannel(model::TPSModul& m, const std::string& name,
                                         const std::string& address) {
  // As AddNewObject, with the import's look-ups.
  if (index_->objectTaken(name)) {
    p_.prompt().error(model::kDuplicateObjectMessage);
    return nullptr;
  }
  p_.markChanged();
  auto obj = std::make_unique<model::TPSObj>();
  obj->OwnP = obj.get();
  obj->ObjNam = model::BlanksToUnderscore(name);
  obj->ObjArt = 'U';
  obj->OrdNo = index_->nextObjOrdNo();
  model::TPSObj* o = p_.ObjList.add(name, std::move(obj));
  o->ObjDescr = name;
  auto owned = std::make_unique<model::TDevice>();
  model::TDevice& d = *owned;
  d.OwnP = &d;
  d.OrdNo = o->OrdNo;
  d.ObjP = o;
  // Such names can occur on several gateways, so the interface name is put in front to tell the
  // devices apart.
  d.DevNam = startsWith(name, "BidCoS_") ? "_" + m.HdwInterf + "_" + name : name;
  d.AdrS = address;
  d.IPPort = m.IPPort;
  d.DevBez = o->ObjDescr;
  d.ModulP = &m;
  d.DevID = m.ModID;
  d.SysID = m.SysID;
  d.HdwInterf = m.HdwInterf;
  d.ExtPtr.clear();
  m.DeviceList.push_back(std::move(owned));
  p_.DevList.addRef(name, &d);
  o->DeviceP = &d;
  return o;
}

// Makes up to CntDev channels from two sources used side by side: the children of the record and
// the special entries of the catalogue, which add suffix, unit and sometimes a channel number. The
// loop ends early when both are used up.
void CentralImport::makeChannels(model::TPSModul& m, const model::TModuleRec& rec, const std::string& record,
                                 const std::string& ip, int port) {
  const std::uint32_t id = m.ModID;
  std::vector<std::string> children = childList(record);
  if (int only = onlyChild(id, m.ModTyp)) {
    std::vector<std::string> one;
    // If the record has fewer children than the position asks for, the list becomes empty and only
    // special entries can still make channels.
    if (static_cast<std::size_t>(only) <= children.size()) one.push_back(children[only - 1]);
    children = std::move(one);
  }
  const std::vector<SpecialChannel> specials = specialChannels(rec.ExtDevInfo, rec.SpezDevCnt);
  const std::function<bool(const std::string&)> nameTaken = [this](const std::string& n) {
    return index_->nameTaken(n);
  };
  std::size_t child = 0, special = 0;
  std::string previous;
  int made = 0;
  while (made < m.CntDev) {
    std::string address;
    const SpecialChannel* used = nullptr;
    // For this id every channel is a special entry placed on the first child's device: child
    // "AB:1" with channel "5" gives "AB:5".
    if (id == 6595) {
      if (special >= specials.size() || children.empty()) break;
      used = &specials[special++];
      std::string first = children[0];
      address = first.substr(0, first.find(':') + 1) + used->channel;
    } else if (special < specials.size() && !specials[special].channel.empty()) {
      used = &specials[special++];
      address = (previous.empty() ? m.AdrS : devicePart(previous)) + ":" + used->channel;
      ++child;
    } else if (child < children.size()) {
      address = children[child++];
      // Channel 0 gets no object. It is passed over before a special entry is taken, so that the
      // entry goes to the next real channel.
      if (address.size() >= 2 && address.compare(address.size() - 2, 2, ":0") == 0) {
        previous = address;
        continue;
      }
      if (special < specials.size()) used = &specials[special++];
    } else if (special < specials.size()) {
      used = &specials[special++];
      address = previous;
    } else {
      break;
    }
    previous = address;
    // Catches channel 0 when it came from a special entry. Skipped channels don't raise made, so
    // they take no place from the CntDev channels.
    if (id != 6595 && address.size() >= 2 && address.compare(address.size() - 2, 2, ":0") == 0) continue;
    if (id == 6884 && !keptChannel6884(address)) continue;

    std::string base = address;
    // Removes the channel part: "AB:1" becomes "AB". For id 6660 three characters go, as in
    // "AB:11".
    if (id == 6701 || id == 6706 || id == 6901) base = dropLast(base, 2);
    if (id == 6660) base = dropLast(base, 3);
    // Ten characters plus "Gruppe" make 16, so the group name fits whole without its leading "_".
    if (id == 6521) base = m.Name.size() > 1 ? m.Name.substr(1, 16) : std::string();
    // A base ending in "0", such as "AB:10", gets no suffix; id 6595 gets one in any case.
    if (used && (id == 6595 || base.empty() || base.back() != '0')) base += used->suffix;
    if (id == 6320) base += "_B";

    std::string name;
    if (!names_.empty()) {
      name = CleanObjectName(names_.lookup('&', address));
      if (name.empty()) name = base;
      MakeUniqueObjName(name, nameTaken);
      // Names from the central can repeat, so a counter is added until no object has the name;
      // addChannel would refuse a taken one and end the loop.
      name = counted(name, [&](const std::string& n) { return index_->objectTaken(n); });
    } else {
      name = base;
      MakeUniqueObjName(name, nameTaken);
    }
    int meterType = -1;
    if (id == 6901) {
      std::string set = queries_.GetParamSet(address, ip, "MASTER", port);
      std::size_t at = set.find("METER_TYPE:");
      if (at != std::string::npos) {
        // 11 is the length of "METER_TYPE:". A digit is taken as it is and anything else counts as
        // 1. Without the key meterType stays -1, which is handled like 0 below, as a gas meter.
        char c = at + 11 < set.size() ? set[at + 11] : ' ';
        meterType = c >= '0' && c <= '9' ? c - '0' : 1;
      }
    }
    model::TPSObj* o = addChannel(m, name, address);
    if (!o) {
      p_.prompt().error(kObjectCreationFailed);
      break;
    }
    ++made;
    if (id == 6901) {
      // addChannel has just appended this device, so it is the last one.
      model::TDevice& d = *m.DeviceList.back();
      if (meterType > 0) {
        d.ValueType = "ENERGY_COUNTER";
        o->HdwKind = o->DevCode = 71;
        o->ValCode = 171;
        o->VUnit = "kWh";
        o->StartVal = "0.000";
      } else {
        d.ValueType = "GAS_ENERGY_COUNTER";
        d.ValueName = "cbm";
        o->HdwKind = o->DevCode = 75;
        o->ValCode = 175;
      }
    }
    // Comes after the meter settings, so the unit of a special entry, even an empty one, replaces
    // "kWh".
    if (used) o->VUnit = used->unit;
  }
  // Devices beyond the first 16 are second devices for the same keys: a CntDev of 32 adds 16 of
  // them. Each has the key's address with "@" in front, and a key device "X_B" gets the partner
  // "X_L".
  if (id == 6320 && m.CntDev > 16) {
    // Counted before the loop, because addChannel appends to the same list and the new devices
    // must not be taken for keys.
    const std::size_t keys = m.DeviceList.size();
    for (std::size_t i = 0; i < static_cast<std::size_t>(m.CntDev - 16) && i < keys; ++i) {
      const model::TDevice& key = *m.DeviceList[i];
      std::string name = dropLast(key.DevNam, 2) + "_L";
      MakeUniqueObjName(name, nameTaken);
      if (!addChannel(m, name, "@" + key.AdrS)) {
        p_.prompt().error(kObjectCreationFailed);
        break;
      }
    }
  }
}

// The way for types without a catalogue record: prefix "SHM" and type "ABC" lead to the file
// "SHM-ABC.dev", from which the builder makes the module. A record without a type or a readable
// address gives false and adds nothing.
bool CentralImport::ImportCentDeviceByDevFile(const std::string& /*ip*/, int interfaceIdx, int /*port*/,
                                              const std::string& record, const std::string& prefix) {
  const std::string type = valueAfter(record, ",TYPE:");
  if (type.empty()) return false;
  std::string address = JsonBareKeyValue(record, "ADDRESS");
  if (address == kJsonError) return false;
  address = model::StripQuoteChar(address, '"');
  return builder_.CreateModuleFromDevFile(2, prefix + "-" + type + ".dev", interfaceIdx, address);
}

}  // namespace hardware
