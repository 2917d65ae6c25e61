#pragma once
// The learn functions of the key sensor dialog as runs over the key
// events: each event (and the user's answer) in, what the dialog does out.
#include <string>

#include "configurator/hardware/core/LearnWait.h"

namespace hardware {

// "Adresse empfangen" on one address cell.
class AddressLearnRun {
 public:
  enum class Act {
    Pass,  // not a key press: wait on
    Beep,  // the cell's own address: beep, done
    Fill,  // the empty cell takes the address: beep, done
    Ask,   // another address: ask, then answer()
  };
  explicit AddressLearnRun(std::string cell) : cell_(std::move(cell)) {}

  Act event(const EventRecord& e);
  // The answer to Ask: Yes puts the address into the cell and ends the run.
  void answer(bool yes);

  bool done() const { return done_; }
  const std::string& cell() const { return cell_; }
  // The address Ask asks about.
  const std::string& received() const { return received_; }

 private:
  std::string cell_, received_;
  bool done_ = false;
};

// "Taste registrieren": the registered key's events after the request.
class KeyRegisterRun {
 public:
  enum class Act {
    Pass,
    ConfigPending,  // the device waits for its configuration key
    Registered,     // the key was pressed: done
  };
  explicit KeyRegisterRun(std::string address) : address_(std::move(address)) {}
  Act event(const EventRecord& e) const;

 private:
  std::string address_;
};

}  // namespace hardware
