#pragma once
// What one event of a learn wait asks of the dialog, without widgets: the
// FS20 and EnOcean key rows of the switch sensor dialog and the address of
// an FHZ sensor. Event and cell state in, the step out; the dialog applies
// it (cell, beep, question, next row, end of the wait).
#include <optional>
#include <string>

#include "configurator/hardware/core/LearnWait.h"

namespace hardware {

inline constexpr const char* kInstTimeoutMsg =
    "Es wurde bisher keine g\xFCltige Meldung zu dem aktuellen Modul empfangen. Daher hat das "
    "FHZ2000-Interface den Konfigurationsvorgang beendet.";

struct LearnStep {
  bool match = false;    // the event concerns the run (else passed over)
  std::string cell;      // the text for the cell or field; empty: unchanged
  bool ask = false;      // ask first (question); Yes: cell and done, No: wait on
  std::string question;  //
  bool beep = false;
  bool done = false;            // the wait ends; the rest of the fetch is dropped
  bool endsAfterFetch = false;  // the wait ends once the rest of the fetch is handled
  bool nextRow = false;         // the row is filled: move on and wait for the next key
  std::string info;             // an information to show
  int keyAssignment = 0;        // 1 key pairs, 2 single keys (decided by the event)
  std::optional<int> iData;     // the device's first IData value
};

// The answer to an asking step: Yes puts the address in and ends, No
// passes the event over.
LearnStep Answered(const LearnStep& asking, bool yes);

// "Es wurde die Adresse %s empfangen, soll diese in die aktuelle Zeile
// eingesetzt werden?"
std::string AddressReceivedQuestion(const std::string& shown);

// The row of an FS20 key: oldHex is the row's stored address (six hex
// digits; empty and "000000" count as empty), lastRow whether it is the
// grid's last, autoAssign whether the key assignment waits to be decided
// ("Auto (nach Empfang)").
struct Fs20LearnCell {
  std::string oldHex;
  bool lastRow = false;
  bool autoAssign = false;
};
// "FS20" events with an integer value (field 4): the same address beeps
// and ends; an empty row is filled (FS20 notation) and the run moves on
// (ends on the last row); another address asks. "INST-TIMEOUT" shows the
// information and ends the run after the rest of its fetch. Every other
// event is passed over.
LearnStep Fs20LearnStep(const EventRecord& e, const Fs20LearnCell& cell);

// EnOcean: "F6" with a button (field 5) other than "0" fills address +
// ":" + button, "D5" fills the address; then on to the next row (or the
// end on the last one).
LearnStep EnOceanLearnStep(const EventRecord& e, bool lastRow);

// An FHZ sensor of module id moduleId whose address field reads oldText:
// HMS (2700-2749) "INSTHMS" with its type number (id - 2700), the address
// shown in decimal; ES modules 2750/2760/2761 "INST-ES-DEV" 2/1/3 (IData
// the number), EM modules 2755/2765/2766 "INST-EM-DEV" 2/1/3 (IData the
// number + 10). A matching event beeps and ends; "INST-TIMEOUT" ends with
// the information.
LearnStep FhzSensorLearnStep(const EventRecord& e, int moduleId, const std::string& oldText);

}  // namespace hardware
