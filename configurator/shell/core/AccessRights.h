#pragma once
// The access passwords: one master slot (0) and three level slots, each
// with a mask of locked areas; the access mask of the run; the prompt and
// the administration without their widgets.
#include <cstdint>
#include <string>

#include "configurator/model/Records.h"
#include "platform/UserPort.h"

namespace shell {

enum AccessBit : std::int32_t {
  kLockModulWin = 0x01,
  kLockModulCfg = 0x02,
  kLockModulSym = 0x04,
  kLockEinstWin = 0x08,
  kLockMakros = 0x10,
  kLockObjEinst = 0x20,
  kLockPrint = 0x40,
  kLockTimeTables = 0x80,
};
inline constexpr std::int32_t kAllLocked = 0x0FFFFFFF;
inline constexpr std::size_t kAccessPasswordMax = 10;

// The mask at start: the "Normal" mask when a master password is set, else 0.
std::int32_t StartAccessMask(const model::TEinstData& e);

// The prompt "Kennwort".
class PasswordPrompt {
 public:
  enum class Outcome {
    Close,              // the window closes
    AskAgain,           // first use: grow the window, empty the edit, ask again
    OpenAdministration  // open the administration, then close
  };
  // text: the edit's text, trimmed in place.
  Outcome ok(model::TEinstData& e, std::int32_t& accessMask, std::string& text, platform::UserPort& port);
  bool asking() const { return !first_.empty(); }

 private:
  std::string first_;  // mrkPW
};

// The administration "Sicherheit".
class SecurityAdmin {
 public:
  explicit SecurityAdmin(model::TEinstData& e) : e_(e) {}
  // Shows slot (0..3): its mask and whether it holds a password.
  void show(int slot);
  int slot() const { return slot_; }
  std::int32_t mask() const { return mask_; }
  void setMask(std::int32_t m) { mask_ = m; }
  bool hasPassword() const { return !e_.PW[slot_].empty(); }
  // A typed password for the shown slot (empty: none).
  void typePassword(const std::string& text) {
    typed_ = text;
    changed_ = true;
  }
  // Stores the shown slot's mask and, when typed, its password.
  void store();
  void changeSlot(int slot) {
    store();
    show(slot);
  }
  void ok(std::int32_t& accessMask, bool& projectChanged);
  void deleteAll(std::int32_t& accessMask, bool& projectChanged);

 private:
  model::TEinstData& e_;
  int slot_ = 0;
  std::int32_t mask_ = 0;
  std::string typed_;
  bool changed_ = false;
};

}  // namespace shell
