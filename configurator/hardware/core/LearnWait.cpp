/*
 * Cuts the queued event text into records and hands them to a handler on each polling turn until
 * it accepts one, the user cancels or the time runs out.
 */
#include "configurator/hardware/core/LearnWait.h"

#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"

namespace hardware {

std::vector<EventRecord> ReadEventRecords(const std::string& text) {
  std::vector<EventRecord> out;
  std::string rest = text;
  // Reading stops at the first empty record, so anything behind ";;" is not read.
  for (std::string record = model::GetSepField(1, rest, ';'); !record.empty();
       record = model::GetSepField(1, rest, ';')) {
    // Drops the first and last character, the braces; a shorter record yields four empty fields.
    const std::string inner = record.size() >= 2 ? record.substr(1, record.size() - 2) : std::string();
    auto field = [&inner](int n) { return model::StripQuoteChar(model::GetSepField(n, inner, ','), '"'); };
    out.push_back({field(2), field(3), field(4), field(5)});
    rest = model::DropFirstField(rest);
  }
  return out;
}

LearnWait::Outcome LearnWait::run(const Steps& steps, int timeoutMs) {
  int turn = 0;
  Outcome outcome = Outcome::TimedOut;
  port_.waitUntil(
      [&] {
        if (++turn % 21 == 0 && steps.raise) steps.raise();
        if (!events_.empty()) {
          // Events come before the cancel test, so an accepted event wins over a cancel in the
          // same turn.
          for (const EventRecord& e : ReadEventRecords(events_.take())) {
            if (steps.handle && steps.handle(e)) {
              outcome = Outcome::Done;
              return true;
            }
          }
        }
        if (steps.cancelled && steps.cancelled()) {
          outcome = Outcome::Cancelled;
          return true;
        }
        return false;
      },
      timeoutMs, 50);
  if (!steps.settle) return outcome;
  // The pause and message handling let late events arrive first, so that clear() removes them too.
  port_.wait(250);
  port_.processMessages();
  events_.clear();
  return outcome;
}

std::string NoAddressReceivedMsg(int seconds) {
  return "Es wurde innerhalb von " + std::to_string(seconds) + " Sekunden keine Adresse empfangen.";
}

}  // namespace hardware
