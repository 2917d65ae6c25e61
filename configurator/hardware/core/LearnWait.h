#pragma once
// The learn wait of the module dialogs: while the progress window shows,
// the hardware window's queued events are read record by record until a
// handler says the job is done, the user cancels ("Abbruch") or the
// overall time-out passes. Waits go through the user port, so the window
// keeps handling its messages (where the events arrive).
#include <functional>
#include <string>
#include <vector>

#include "configurator/hardware/core/InterfaceLinks.h"
#include "platform/UserPort.h"

namespace hardware {

// One event of the pending event text: a record "{...}" whose ","-fields 2
// and 3 are the sender's address and the value key (an EnOcean telegram's
// kind), 4 the value and 5 the next field (an EnOcean button), double
// quotes stripped.
struct EventRecord {
  std::string address, key, value, field5;
};
std::vector<EventRecord> ReadEventRecords(const std::string& text);

class LearnWait {
 public:
  enum class Outcome { Done, Cancelled, TimedOut };
  // handle: true when the event ends the wait (the rest of its fetch is
  // dropped). cancelled: the progress window's cancel state. raise: brings
  // the progress window to the front, every 21st turn.
  struct Steps {
    std::function<bool(const EventRecord&)> handle;
    std::function<bool()> cancelled;
    std::function<void()> raise;
    // The 250 ms and the clearing afterwards; a run that goes on at once
    // with another wait keeps what arrived meanwhile.
    bool settle = true;
  };

  LearnWait(platform::UserPort& port, PendingEvents& events) : port_(port), events_(events) {}

  // Turns of 50 ms for at most timeoutMs; afterwards 250 ms more, the
  // messages handled and the pending events cleared.
  Outcome run(const Steps& steps, int timeoutMs);

 private:
  platform::UserPort& port_;
  PendingEvents& events_;
};

// "Es wurde innerhalb von 120 Sekunden keine Adresse empfangen."
std::string NoAddressReceivedMsg(int seconds);

}  // namespace hardware
