/*
 * Sorts key events for two learn dialogs; the address run carries its cell, the last foreign
 * address and an end flag from call to call, while the register run is a pure test against its
 * address.
 */
#include "configurator/hardware/core/KeyLearnRun.h"

#include "configurator/model/TextHelpers.h"

namespace hardware {

AddressLearnRun::Act AddressLearnRun::event(const EventRecord& e) {
  if (done_ || (e.key != "PRESS_SHORT" && e.key != "PRESS_LONG" && e.key != "SEQUENCE_OK")) return Act::Pass;
  if (e.address == cell_) {
    done_ = true;
    return Act::Beep;
  }
  // Kept for answer(), which works on the latest foreign address only.
  received_ = e.address;
  if (model::TrimBlanks(cell_).empty()) {
    cell_ = e.address;
    done_ = true;
    return Act::Fill;
  }
  return Act::Ask;
}

void AddressLearnRun::answer(bool yes) {
  if (!yes || received_.empty()) return;
  cell_ = received_;
  done_ = true;
}

KeyRegisterRun::Act KeyRegisterRun::event(const EventRecord& e) const {
  if (e.key == "CONFIG_PENDING") {
    // The device part alone counts here: "LEQ1:3" also accepts an event from "LEQ1:0".
    const std::size_t n = address_.find(':');
    const std::string own = n == std::string::npos ? address_ : address_.substr(0, n);
    return e.address.compare(0, own.size(), own) == 0 ? Act::ConfigPending : Act::Pass;
  }
  if ((e.key == "SEQUENCE_OK" || e.key == "PRESS_SHORT" || e.key == "PRESS_LONG" || e.key == "PRESS") &&
      e.address == address_)
    return Act::Registered;
  return Act::Pass;
}

}  // namespace hardware
