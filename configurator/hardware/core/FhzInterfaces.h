#pragma once
// The list of FHZ interfaces (FhzIfList) as the "FHZ" page edits it: at
// most three entries, one of them on a COM port, an FHZ 2000 first; the
// address rule of the input panel; and, when the hardware window closes,
// the FHZ interface named in the FS20 channels made to match the list.
#include <map>
#include <string>

#include "configurator/hardware/core/GatewayList.h"    // kEntryExists
#include "configurator/hardware/core/ModuleManager.h"  // kNoEntrySelected
#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace hardware {

inline constexpr std::size_t kFhzMaxInterfaces = 3;

// The input panel's kinds: IType - 2000.
enum FhzInputKind { FhzInputLan = 0, FhzInputPC = 1, FhzInputWLAN = 2 };

// The label of the address field for a kind.
const char* FhzAddressLabel(int kind);
// Leaving the address field: upper case; for a COM port "TTY..." keeps
// its (up to) eight characters after "TTY", and "COM" is put in front
// when missing.
std::string NormalizeFhzAddress(const std::string& text, int kind);
// A port the FHZ 1xxx program may be given: "COM" + digits or a path
// below /dev/ without "..".
bool ValidComPort(const std::string& port);

struct FhzInput {
  std::string name, address;
  int kind = FhzInputLan;
};

// Old name -> new name of entries renamed in this window's life.
using FhzRenames = std::map<std::string, std::string>;

// The steps of the input panel's "&OK" on FhzIfList.
class FhzListEditor {
 public:
  explicit FhzListEditor(model::Project& p) : p_(p) {}

  bool full() const { return p_.FhzIfList.size() >= kFhzMaxInterfaces; }
  // An entry other than `except` has kind 2001.
  bool pcKindTaken(int except = -1) const;

  enum class Outcome { Done, Duplicate };
  // A new entry (selected < 0) or the selected one takes the input; a name
  // another entry has already is refused (nothing changes). An empty name
  // changes nothing. Afterwards an FHZ 2000 entry is first and the
  // interfaces are counted again.
  Outcome confirm(const FhzInput& input, int selected);
  // Removes the entry; the index to select afterwards (-1: none left).
  int remove(int index);

  const FhzRenames& renames() const { return renames_; }

 private:
  void lanFirst();

  model::Project& p_;
  FhzRenames renames_;
};

// SetFHZComPort: ComPort from the first entry of kind 2001 with an address.
void SetFhzComPort(model::Project& p);
// FHZTypeExists: iType above 2000: some entry above 2000; 2000: some entry
// of kind 2000; otherwise false.
bool FhzTypeExists(const model::Project& p, int iType);

// Walks the FS20 channels (system 2000, HdwTyp 1 or 3): renamed interfaces
// carried over; a channel of an interface no longer in the list is moved to
// the first interface only when the user agrees (asked once per name);
// address prefixes follow the interface's address.
void CheckFhzInterfaceAssignment(model::Project& p, platform::UserPort& port, const FhzRenames& renames = {});

}  // namespace hardware
