/*
 * Questions and inputs are recorded before their reply is looked up, so a cancelled input or an
 * unscripted question still leaves its text. Both kinds of question draw on one answer queue,
 * while inputs have their own. waitUntil is built from wait steps, so both share the hooks and the
 * simulated clock.
 */
#include "platform/testing/ScriptedPort.h"

#include <algorithm>

#include "platform/Cp1252.h"

namespace platform::testing {

void ScriptedPort::message(Kind kind, const std::string& text) {
  const Shown what = kind == Kind::Error     ? Shown::Error
                     : kind == Kind::Warning ? Shown::Warning
                                             : Shown::Information;
  shown_.push_back({what, text});
}

ScriptedPort::Answer ScriptedPort::nextAnswer() {
  if (answers_.empty()) return defaultAnswer;
  const Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

bool ScriptedPort::askYesNo(const std::string& text) {
  shown_.push_back({Shown::YesNo, text});
  return nextAnswer() == Answer::Yes;
}

ScriptedPort::Answer ScriptedPort::askYesNoCancel(const std::string& text) {
  shown_.push_back({Shown::YesNoCancel, text});
  return nextAnswer();
}

bool ScriptedPort::input(const std::string&, const std::string& label, std::string& text, int,
                         int maxLength) {
  shown_.push_back({Shown::Input, label});
  if (typed_.empty()) return false;
  text = typed_.front();
  typed_.pop_front();
  // The limit counts bytes and a negative one means no limit; 0 empties the text but still counts
  // as confirmed.
  if (maxLength >= 0 && text.size() > static_cast<std::size_t>(maxLength))
    text.resize(static_cast<std::size_t>(maxLength));
  return true;
}

void ScriptedPort::wait(int ms) {
  // A negative time counts as 0, yet both hooks still run. onStep comes last so that it sees the
  // new total.
  if (runEvents) runEvents(std::max(ms, 0));
  waitedMs += std::max(ms, 0);
  if (onStep) onStep(waitedMs);
}

bool ScriptedPort::waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) {
  long long spent = 0;
  while (!done()) {
    // Checked after the condition, so a timeout of 0 still looks once and success on the last step
    // counts.
    if (spent >= timeoutMs) return false;
    // At least 1 ms a step, or a poll of 0 would never use up the timeout.
    const int step = static_cast<int>(std::min<long long>(std::max(pollMs, 1), timeoutMs - spent));
    wait(step);
    spent += step;
  }
  return true;
}

std::vector<std::string> ScriptedPort::texts() const {
  std::vector<std::string> out;
  for (const Record& r : shown_) out.push_back(r.text);
  return out;
}

std::vector<std::string> ScriptedPort::utf8Texts() const {
  std::vector<std::string> out;
  for (const Record& r : shown_) out.push_back(platform::cp1252ToUtf8(r.text));
  return out;
}

std::vector<std::string> ScriptedPort::textsOf(Shown what) const {
  std::vector<std::string> out;
  for (const Record& r : shown_)
    if (r.what == what) out.push_back(r.text);
  return out;
}

// The simulated time, the hooks and defaultAnswer stay as they are.
void ScriptedPort::clear() {
  shown_.clear();
  answers_.clear();
  typed_.clear();
}

}  // namespace platform::testing
