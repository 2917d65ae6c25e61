/*
 * Works out which one or two steps take a step dimmer from one list index to another and leaves
 * them in the device's work record. The codes are parsed out of the object's roomCode text, and an
 * entry without one yields 0. Objects that fail the type checks stay untouched.
 */
#include "engine/core/interp/DimmerSteps.h"

#include <string>
#include <variant>

#include "engine/core/NumberText.h"

namespace engine::interp {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::int32_t dimmerEntryCode(std::string_view text, std::int64_t n) {
  const std::string marker = std::to_string(n) + "V:B";
  for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) {
    // "1V:B" must not be read out of "11V:B".
    if (at > 0 && isDigit(text[at - 1])) continue;
    std::string_view rest = text.substr(at + marker.size());
    rest = rest.substr(0, rest.find(';'));
    return static_cast<std::int32_t>(leadingInteger(rest));
  }
  return 0;
}

void prepareDimmerSteps(ObjectRecord& o, std::int64_t oldIndex, std::int64_t newIndex) {
  if (o.devCode != kDevCodeStepDimmer || o.hdwTyp != 1 || !o.device || o.device->sysId != kSystemFs20 ||
      oldIndex == newIndex)
    return;
  auto* work = std::get_if<CommandWorkRecord>(&o.device->extension);
  if (!work) return;
  const std::string_view codes = o.roomCode ? std::string_view(*o.roomCode) : std::string_view();
  const std::int32_t toEntry = dimmerEntryCode(codes, newIndex);
  const std::int32_t firstEntry = dimmerEntryCode(codes, 1);
  *work = CommandWorkRecord{};
  // Leaving index 0 or reaching the last entry takes one step, and so does going to 0; other
  // changes need both, in this order. With maxValue 5, 2 to 4 gives one step and 2 to 3 gives two.
  if (oldIndex == 0 || newIndex == o.maxValue - 1) {
    work->stepCount = 1;
    work->stepKind[0] = kStepToEntry;
    work->stepCode[0] = toEntry;
  } else if (newIndex == 0) {
    work->stepCount = 1;
    work->stepKind[0] = kStepBackToFirst;
    work->stepCode[0] = firstEntry;
  } else {
    work->stepCount = 2;
    work->stepKind = {kStepToEntry, kStepBackToFirst};
    work->stepCode = {toEntry, firstEntry};
  }
  o.outputState = 2;
}

}  // namespace engine::interp
