/*
 * Turns one event of a learn wait into a step that tells the caller what to do, without keeping
 * anything between calls. A default step means the event is passed over, so the functions return
 * {} for whatever does not fit. Steps that ask already carry the cell text and key assignment,
 * which Answered copies once the user agrees.
 */
#include "configurator/hardware/core/LearnRun.h"

#include <cctype>

#include "configurator/hardware/core/Fs20Address.h"
#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"

namespace hardware {
namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool IsHexText(const std::string& s) {
  // Eight hex digits are the most that fit the 32-bit conversion of the HMS address.
  if (s.empty() || s.size() > 8) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

LearnStep timeout() {
  LearnStep s;
  s.match = true;
  s.info = kInstTimeoutMsg;
  s.done = true;
  return s;
}

LearnStep filled(std::string cell, bool lastRow) {
  LearnStep s;
  s.match = true;
  s.cell = std::move(cell);
  s.beep = true;
  s.done = true;
  // Set together with done: this wait ends, and the caller starts another one for the next row.
  s.nextRow = !lastRow;
  return s;
}

}  // namespace

LearnStep Answered(const LearnStep& asking, bool yes) {
  if (!yes) return {};
  LearnStep s;
  s.match = true;
  s.cell = asking.cell;
  s.done = true;
  s.keyAssignment = asking.keyAssignment;
  return s;
}

std::string AddressReceivedQuestion(const std::string& shown) {
  return "Es wurde die Adresse " + shown + " empfangen, soll diese in die aktuelle Zeile eingesetzt werden?";
}

LearnStep Fs20LearnStep(const EventRecord& e, const Fs20LearnCell& cell) {
  if (e.key == "INST-TIMEOUT") {
    LearnStep s = timeout();
    s.done = false;
    s.endsAfterFetch = true;
    return s;
  }
  if (e.key != "FS20") return {};
  const std::optional<std::int32_t> value = model::ParseInt(e.value);
  // Drops the event even when no key assignment is wanted and the value would go unused.
  if (!value) return {};
  const std::string address = upper(e.address);
  const std::string old = upper(model::TrimBlanks(cell.oldHex));
  LearnStep s;
  if (address == old) {
    s.match = true;
    s.beep = true;
    s.done = true;
  } else if (!old.empty() && old != "000000") {
    s.match = true;
    // Filled before the question is answered, because Answered takes the address from here.
    s.cell = HexToFS20Display(address);
    s.ask = true;
    s.question = AddressReceivedQuestion(s.cell);
  } else {
    s = filled(HexToFS20Display(address), cell.lastRow);
  }
  // Also set on an asking step, so the assignment survives until the answer.
  if (cell.autoAssign) s.keyAssignment = *value == 18 || *value == 21 ? 2 : 1;
  return s;
}

LearnStep EnOceanLearnStep(const EventRecord& e, bool lastRow) {
  if (e.key == "F6" && !e.field5.empty() && e.field5 != "0")
    return filled(e.address + ":" + e.field5, lastRow);
  if (e.key == "D5") return filled(e.address, lastRow);
  return {};
}

LearnStep FhzSensorLearnStep(const EventRecord& e, int moduleId, const std::string& oldText) {
  if (e.key == "INST-TIMEOUT") return timeout();
  const std::optional<std::int32_t> value = model::ParseInt(e.value);
  if (!value) return {};
  LearnStep s;
  std::string address = e.address;
  if (moduleId >= 2700 && moduleId <= 2749) {
    // The type number is the id's offset: module 2703 accepts only value 3.
    if (e.key != "INSTHMS" || *value != moduleId - 2700) return {};
    if (!IsHexText(e.address)) return {};
    // Hex "1F" becomes "31"; the unsigned cast keeps a set top bit from showing as a minus sign.
    address = std::to_string(static_cast<std::uint32_t>(model::BaseStrToInt(e.address, 16)));
  } else {
    int want = 0, offset = 0;
    const char* key = nullptr;
    switch (moduleId) {
      case 2750:
        want = 2, key = "INST-ES-DEV";
        break;
      case 2760:
        want = 1, key = "INST-ES-DEV";
        break;
      case 2761:
        want = 3, key = "INST-ES-DEV";
        break;
      case 2755:
        want = 2, key = "INST-EM-DEV", offset = 10;
        break;
      case 2765:
        want = 1, key = "INST-EM-DEV", offset = 10;
        break;
      case 2766:
        want = 3, key = "INST-EM-DEV", offset = 10;
        break;
      default:
        return {};
    }
    if (e.key != key || *value != want) return {};
    // The offset keeps EM apart from ES: 2755 stores 12, 2750 stores 2.
    s.iData = static_cast<int>(*value) + offset;
  }
  s.match = true;
  // An unchanged address leaves the cell empty, which means no change, but the step still beeps
  // and ends.
  if (address != oldText) s.cell = address;
  s.beep = true;
  s.done = true;
  return s;
}

}  // namespace hardware
