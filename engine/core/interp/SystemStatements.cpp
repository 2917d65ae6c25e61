// B1 59, 61, 62, 81, 91, 92: engine settings, mail, program start and the
// display objects.
#include <string>

#include "engine/core/MailJob.h"
#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/ProgramTest.h"
#include "engine/core/interp/RunResults.h"
#include "engine/core/interp/StatementParams.h"
#include "engine/core/interp/Statements.h"
#include "engine/core/interp/ValueChange.h"
#include "format/ByteCode.h"
#include "format/DeviceCodes.h"
#include "platform/Cp1252.h"

namespace devcode = format::devcode;

namespace engine::interp {

namespace bc = format::bc;

namespace {

constexpr std::size_t kOptionField = 15;
constexpr std::int32_t kDisplayDevCode = devcode::kDisplay;
constexpr int kOriginDeviceStatus = 3;

// $SETCFG "KEY=VALUE". A key or value longer than its 15-character field
// selects nothing.
int setEngineOption(Interpreter& it) {
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  const auto text = readTextParam(it);
  if (!text || text->empty()) {
    skipToCloseParen(it);
    return kResultOptionText;
  }
  // Without "=" the whole text is the key and the value is empty. A second "=" ends the value, so
  // "A=B=C" gives key "A" and value "B".
  const std::size_t eq = text->find('=');
  std::string key = text->substr(0, eq);
  const std::string value = eq == std::string::npos ? std::string() : text->substr(eq + 1);
  const std::size_t eq2 = value.find('=');
  const std::string field2 = value.substr(0, eq2);
  skipToCloseParen(it);
  if (key.size() > kOptionField || field2.size() > kOptionField) return 1;
  key = platform::upperGerman(key);
  if (key == "SETZEDT") {
    // Only a value that starts with a comma turns the decimal point off; a missing value turns it
    // on.
    it.state.run.decimalPointOn.store(field2.empty() || field2[0] != ',');
  } else if (key == "BEENDEN" || key == "ENDPROGRAM") {
    // The key alone is enough, its value is not looked at. This only raises the flag; the macro
    // goes on with its next statement.
    it.state.run.endRequested.store(true);
  }
  return 1;
}

// Queues one mail job; the results below 0 name what was missing.
int queueMailJob(Interpreter& it) {
  // A failure leaves operands unread, so the code is moved past the next ")" before the result is
  // returned.
  auto fail = [&](int code) {
    skipToCloseParen(it);
    return code;
  };
  // Tested before any operand is read. The push at the end can still fail, which gives a different
  // result, kMailQueueBusy.
  if (it.state.mailQueue.size() >= kMailQueueCapacity) return fail(kMailQueueFull);
  MailJob job;
  auto recipients = readTextParam(it);
  if (!recipients) return fail(kMailNoRecipients);
  job.recipients = std::move(*recipients);
  it.skipIf(bc::kComma);
  auto subject = readTextParam(it);
  if (!subject) return fail(kMailNoSubject);
  job.subject = std::move(*subject);
  it.skipIf(bc::kComma);
  auto body = readTextParam(it);
  if (!body) return fail(kMailNoBody);
  job.body = std::move(*body);
  // The fourth parameter is optional: when it is absent or gives no text, the mail is queued
  // without attachments.
  if (it.skipIf(bc::kComma)) {
    if (auto attachments = readTextParam(it)) job.attachments.push_back(std::move(*attachments));
  }
  it.skipIf(bc::kCloseParen);
  if (it.state.mailQueue.push(std::move(job), kMailStatementWait) != PushResult::Queued)
    return kMailQueueBusy;
  return 1;
}

// $SENDMAIL, $SENDMAILEXT: a failure becomes a text for the mail-error
// object and starts its macro; the macro itself goes on.
int mailStatement(Interpreter& it) {
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  const int result = queueMailJob(it);
  if (result < 0) {
    ObjectRecord* gem = it.tables.object(it.state.special.gem.load());
    // The failure is told only when the mail-error object exists and holds a text. A result of -3
    // in the object "Report" would give "sendmail-3;Report".
    if (gem && gem->valueVar && gem->valueVar->value.type == ValueType::Text) {
      setObjectValue(
          it, *gem->valueVar,
          ValueRecord::textValue("sendmail" + std::to_string(result) + ";" + it.objectName(it.current)),
          kSourceDevice, false, kOriginDeviceStatus);
      queueMacro(it, gem->index, 1);
    }
  }
  return 1;
}

// $EXECUTE: the desktop's "open" of the named program or document.
int runProgram(Interpreter& it) {
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  const auto name = readTextParam(it);
  it.skipIf(bc::kCloseParen);
  // 0 ends the run, so a missing name stops the macro, unlike a failed mail.
  if (!name) return 0;
  openByDesktop(*name);
  return 1;
}

// Null unless the object has the display device code, a device, and a variable group as that
// device's extension. Both display statements then treat it as having no group.
const VariableGroupRecord* displayGroup(const ObjectRecord& o) {
  if (o.devCode != kDisplayDevCode || !o.device) return nullptr;
  return std::get_if<VariableGroupRecord>(&o.device->extension);
}

// A real line counts by its value, not by the bits of its number.
bool isSet(const ValueRecord& v) {
  if (v.type == ValueType::Boolean) return (v.number & 0xFF) != 0;
  if (v.type == ValueType::Real) return v.real > 0.0;
  // Only the low 32 bits count, read as signed: 0x100000000 is not set, and neither is 0xFFFFFFFF,
  // which reads as -1.
  return static_cast<std::int32_t>(v.number & 0xFFFFFFFF) > 0;
}

// Sends the object's own value first, then the status command of each group variable that is set,
// and the "SUBMIT" command last, so that it follows the values it belongs to.
int updateDisplay(Interpreter& it) {
  ObjectRecord* o = it.tables.object(readObjectIndex(it));
  if (!o) return kResultUpdateDisplayNoObject;
  if (o->valueVar) queueVariableCommand(it, *o->valueVar, 1);
  if (const VariableGroupRecord* group = displayGroup(*o)) {
    for (std::int32_t index : group->vars) {
      VariableRecord* v = it.tables.variable(index);
      if (v && isSet(v->value)) queueVariableCommand(it, *v, 0);
    }
    // Mode 2 sends a fixed datapoint and value; the first variable only supplies the owner and its
    // device address.
    if (VariableRecord* first = it.tables.variable(group->vars[0])) queueVariableCommand(it, *first, 2);
  }
  return 1;
}

// Clears the display variables in place: no change, no history, no command.
// A real variable becomes 0.0.
int clearDisplay(Interpreter& it) {
  ObjectRecord* o = it.tables.object(readObjectIndex(it));
  if (!o) return kResultClearDisplayNoObject;
  if (const VariableGroupRecord* group = displayGroup(*o)) {
    for (std::int32_t index : group->vars) {
      VariableRecord* v = it.tables.variable(index);
      if (!v) continue;
      if (v->value.type == ValueType::Boolean) {
        v->value.number = 0;
      } else {
        // Clears the low half, which is what isSet reads, and leaves the upper 32 bits:
        // 0x100000005 becomes 0x100000000.
        v->value.number &= ~std::int64_t{0xFFFFFFFF};
        if (v->value.type == ValueType::Real) v->value.real = 0.0;
      }
    }
  }
  return 1;
}

}  // namespace

const std::vector<StatementHandler>& systemHandlers() {
  // Sub-codes 61 and 62 share one handler, so both mail statements read their operands and report
  // failures alike.
  static const std::vector<StatementHandler> handlers = {
      {0x59, setEngineOption}, {0x61, mailStatement}, {0x62, mailStatement},
      {0x81, runProgram},      {0x91, updateDisplay}, {0x92, clearDisplay},
  };
  return handlers;
}

}  // namespace engine::interp
