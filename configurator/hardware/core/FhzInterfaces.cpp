/*
 * Maintains the project's list of FHZ interfaces and brings FS20 channels back in line with it.
 * FhzListEditor adds, changes and removes entries, keeps a LAN interface in front and collects
 * renames. CheckFhzInterfaceAssignment then uses those renames to correct interface names and
 * addresses in the modules, so it belongs after the editing. SetFhzComPort copies the port of the
 * first PC interface into the settings.
 */
#include "configurator/hardware/core/FhzInterfaces.h"

#include <cctype>
#include <utility>
#include <vector>

#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"

namespace hardware {

namespace {

bool sameName(const std::string& a, const std::string& b) {
  return model::UpperText(a) == model::UpperText(b);
}

// False when no character is left from that place on, so a bare "COM" is not a port.
bool allDigits(const std::string& s, std::size_t from) {
  if (from >= s.size()) return false;
  for (std::size_t i = from; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

const char* FhzAddressLabel(int kind) {
  switch (kind) {
    case FhzInputPC:
      return "COM-Port (z.B. COM9)";
    case FhzInputWLAN:
      return "IP-Adresse";
    default:
      return "Seriennummer";
  }
}

// For a PC port "9" becomes "COM9" and "com3" becomes "COM3". Device paths are kept as typed
// because their case matters; other kinds are only put in upper case.
std::string NormalizeFhzAddress(const std::string& text, int kind) {
  // A device path names the port on this system as it is typed.
  if (kind == FhzInputPC && model::TrimBlanks(text).rfind("/dev/", 0) == 0) return model::TrimBlanks(text);
  std::string s = model::UpperText(text);
  if (kind != FhzInputPC) return s;
  if (s.size() > 3 && s.rfind("TTY", 0) == 0) s = s.substr(3, 8);
  if (s.rfind("COM", 0) != 0) s = "COM" + s;
  return s;
}

// Accepts "COM" with digits, or a path below /dev/ with at least one more character, no "/.." and
// only printable ASCII without blanks.
bool ValidComPort(const std::string& port) {
  if (port.rfind("COM", 0) == 0) return allDigits(port, 3);
  if (port.rfind("/dev/", 0) != 0 || port.size() <= 5 || port.find("/..") != std::string::npos) return false;
  for (unsigned char c : port)
    if (c <= ' ' || c >= 0x7F) return false;
  return true;
}

// except is the index of the entry being edited, so that it does not count against itself; -1
// checks them all.
bool FhzListEditor::pcKindTaken(int except) const {
  for (std::size_t i = 0; i < p_.FhzIfList.size(); ++i)
    if (static_cast<int>(i) != except && p_.FhzIfList[i].obj->IType == model::FhzKindPC) return true;
  return false;
}

// A negative selected adds an entry, otherwise that entry is changed in place. A duplicate name,
// compared without regard to case, ends the call before the list is touched. An empty name stores
// nothing but still puts the list in order and returns Done.
FhzListEditor::Outcome FhzListEditor::confirm(const FhzInput& input, int selected) {
  const std::string address = model::TrimBlanks(input.address);
  SetFhzComPort(p_);
  if (!input.name.empty()) {
    for (std::size_t i = 0; i < p_.FhzIfList.size(); ++i)
      if (static_cast<int>(i) != selected && sameName(p_.FhzIfList[i].text, input.name))
        return Outcome::Duplicate;
    p_.markChanged();
    const int iType = model::FhzKindLan + input.kind;
    if (selected < 0) {
      auto entry = std::make_unique<model::THdwInterface>();
      entry->Name = input.name;
      entry->IType = iType;
      entry->HdwAddr = address;
      entry->IPPort = input.kind == FhzInputLan ? 12000 : 12001;
      entry->SysID = model::SysFHZ;
      if (input.kind == FhzInputWLAN) entry->IPAdr = address;
      p_.FhzIfList.add(input.name, std::move(entry));
    } else if (static_cast<std::size_t>(selected) < p_.FhzIfList.size()) {
      auto& entry = p_.FhzIfList[static_cast<std::size_t>(selected)];
      const std::string old = entry.obj->Name;
      if (old != input.name && !old.empty()) {
        // A chain of renames ends at the last name; a name back to its
        // start is no rename.
        for (auto& [from, to] : renames_)
          if (to == old) to = input.name;
        // Renaming A to B and then B to C leaves A and B both leading to C. Renaming C back to A
        // drops A's entry and leaves B and C leading to A.
        if (!renames_.count(old)) renames_[old] = input.name;
        for (auto it = renames_.begin(); it != renames_.end();)
          it = it->first == it->second ? renames_.erase(it) : std::next(it);
      }
      // The list text and the object's Name must change together: modules are looked up by the
      // text but get the Name written into them.
      p_.FhzIfList.setText(static_cast<std::size_t>(selected), input.name);
      entry.obj->Name = input.name;
      entry.obj->IType = iType;
      entry.obj->HdwAddr = address;
      entry.obj->IPPort = input.kind == FhzInputLan ? 12000 : 12001;
      if (input.kind == FhzInputWLAN) entry.obj->IPAdr = address;
    }
  }
  lanFirst();
  model::CountFhzInterfaces(p_);
  // The program started next gets the port of the list as it is now: the
  // first FHZ 1000/1300 entered is started on its own port.
  SetFhzComPort(p_);
  return Outcome::Done;
}

// Swaps the first LAN entry with the one in front; the others keep their places.
// CheckFhzInterfaceAssignment uses the front entry as the replacement for missing interfaces.
void FhzListEditor::lanFirst() {
  auto& list = p_.FhzIfList;
  if (list.size() < 2 || list[0].obj->IType == model::FhzKindLan) return;
  std::size_t lan = 1;
  while (lan < list.size() && list[lan].obj->IType != model::FhzKindLan) ++lan;
  if (lan == list.size()) return;
  // The list has no swap: take every entry out and put them back.
  std::vector<std::pair<std::string, std::unique_ptr<model::THdwInterface>>> entries;
  while (!list.empty()) {
    // Copied before release takes the entry, and its text with it, out of the list.
    std::string text = list[0].text;
    entries.emplace_back(std::move(text), list.release(0));
  }
  std::swap(entries[0], entries[lan]);
  for (auto& [text, obj] : entries) list.add(std::move(text), std::move(obj));
}

// Returns the index to select next: removing the last of three gives 1. -1 means the list is now
// empty or the index was invalid.
int FhzListEditor::remove(int index) {
  auto& list = p_.FhzIfList;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return -1;
  list.removeAt(static_cast<std::size_t>(index));
  p_.markChanged();
  model::CountFhzInterfaces(p_);
  if (list.empty()) return -1;
  return std::min(index, static_cast<int>(list.size()) - 1);
}

void SetFhzComPort(model::Project& p) {
  for (const auto& entry : p.FhzIfList)
    if (entry.obj->IType == model::FhzKindPC) {
      if (!entry.obj->HdwAddr.empty()) p.Einst.ComPort = entry.obj->HdwAddr;
      // The first PC entry decides, even when its address is empty; ComPort then keeps its value.
      return;
    }
}

// Tells LAN from everything above it: any type above LAN matches any other such type.
bool FhzTypeExists(const model::Project& p, int iType) {
  for (const auto& entry : p.FhzIfList) {
    if (iType > model::FhzKindLan && entry.obj->IType > model::FhzKindLan) return true;
    if (iType == model::FhzKindLan && entry.obj->IType == model::FhzKindLan) return true;
  }
  return false;
}

// For each FHZ channel of HdwTyp 1 or 3 this follows renames, fills in a missing name, asks about
// interfaces that no longer exist and renews the address part before the colon. The order matters,
// as each step works on the name left by the one before.
void CheckFhzInterfaceAssignment(model::Project& p, platform::UserPort& port, const FhzRenames& renames) {
  const auto& list = p.FhzIfList;
  if (list.empty()) return;
  const model::THdwInterface& first = *list[0].obj;
  // The user is asked once per missing name, and the answer holds for all further channels with
  // it.
  std::map<std::string, bool> moveAnswers;  // per missing name, upper case
  bool changed = false, touched = false;
  for (auto& m : p.ModulList) {
    if (m.obj->SysID != model::SysFHZ) continue;
    for (auto& channel : m.obj->DeviceList) {
      model::TDevice& d = *channel;
      if (d.HdwTyp != 1 && d.HdwTyp != 3) continue;
      if (d.HdwInterf.empty() && d.AdrS.empty()) continue;  // not assigned at all
      // A rename is followed only while the old name is gone from the list; if another entry bears
      // it now, the channel stays with that one.
      if (auto renamed = renames.find(d.HdwInterf);
          renamed != renames.end() && list.indexOf(d.HdwInterf) < 0) {
        d.HdwInterf = renamed->second;
        touched = true;
      }
      // With a single interface there is no doubt which one is meant; with more the name stays
      // empty.
      if (d.HdwInterf.empty() && !d.AdrS.empty() && list.size() < 2) {
        d.HdwInterf = first.Name;
        touched = true;
      }
      const model::THdwInterface* own = list.find(d.HdwInterf);
      if (!own) {
        const std::string key = model::UpperText(d.HdwInterf);
        auto answer = moveAnswers.find(key);
        if (answer == moveAnswers.end())
          answer =
              moveAnswers
                  .emplace(key,
                           port.askYesNo("Das Interface " + d.HdwInterf + " in Objekt " + d.DevNam +
                                         " wurde nicht gefunden, es wird in allen Objekten in denen "
                                         "es verwendet wird durch das Interface " +
                                         first.Name + " ersetzt.\rSollen die Kan\xE4le umgestellt werden?"))
                  .first;
        if (!answer->second) continue;
        const std::size_t colon = d.AdrS.find(':');
        // The part behind the colon is kept, "OLD:12" becoming the new address and ":12". Without
        // a colon the whole text is taken as that part.
        d.AdrS = first.HdwAddr + ":" + (colon == std::string::npos ? d.AdrS : d.AdrS.substr(colon + 1));
        d.HdwInterf = first.Name;
        changed = true;
        continue;
      }
      if (d.AdrS.empty()) continue;
      const std::size_t colon = d.AdrS.find(':');
      std::string fixed =
          colon == std::string::npos ? own->HdwAddr + ":" + d.AdrS : own->HdwAddr + d.AdrS.substr(colon);
      if (fixed != d.AdrS) {
        d.AdrS = std::move(fixed);
        touched = true;
      }
    }
  }
  if (changed || touched) p.markChanged();
  // Renames and address corrections are saved silently; the message is for channels moved with the
  // user's consent.
  if (!changed) return;
  port.information(
      list.size() > 1
          ? "Durch \xC4nderungen an den FHZ-Schnittstellen wurde einem oder mehreren FS20-Modulen "
            "eine andere FHZ-Schnittstelle zugeordnet."
          : "FHZ-Schnittstelleninformationen wurde in einigen Modulen automatisch angepasst.");
}

}  // namespace hardware
