// B9 11, 20, F1, F2: the job statements. Each reads its operands into a
// claimed job slot and suspends the macro until the job thread is done.
#include "engine/core/interp/JobTexts.h"
#include "engine/core/interp/NetText.h"
#include "engine/core/interp/NetworkJobs.h"
#include "engine/core/interp/StatementParams.h"
#include "engine/core/interp/Statements.h"
#include "engine/core/interp/ValueChange.h"
#include "format/ByteCode.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {

constexpr int kOriginJobResult = 9;
constexpr std::int64_t kRetrySeconds = 2;

// The parsers leave the closing ")" to their caller, except where the last
// operand is a variable, whose reader takes it; `closed` tells which.
using JobParser = int (*)(Interpreter&, JobSlot&, bool& closed);

// Another operand follows: the compiler separates operands by ",", and a
// list without parentheses just ends, so the next byte may already be the
// next statement.
bool more(Interpreter& it) {
  return it.skipIf(bc::kComma) && !it.atEnd();
}

std::int32_t optionalVariable(Interpreter& it, bool& closed) {
  if (!more(it)) return -1;
  VariableRecord* v = readVariableParam(it);
  closed = it.pc() > 0 && it.peekAt(it.pc() - 1) == bc::kCloseParen;
  return v ? it.indexOf(*v) : -1;
}

int parseHttpGet(Interpreter& it, JobSlot& job, bool& closed) {
  it.skipIf(bc::kOpenParen);
  auto url = readTextParam(it);
  if (!url || url->empty()) return kResultJobNoUrl;
  job.port = 80;
  if (more(it)) {
    bool ok = false;
    const ValueRecord port = readValueParam(it, ValueType::Integer, ok);
    if (ok) job.port = static_cast<std::int32_t>(port.number);
  }
  if (job.port < 1) job.port = 80;
  job.result = optionalVariable(it, closed);
  // Encoded here, so no text of a macro can reach the request unescaped.
  job.request = encodeUrlBytes(*url);
  job.mode = kAnswerStatement;
  job.option = ' ';
  return 0;
}

int parseSendSms(Interpreter& it, JobSlot& job, bool& closed) {
  it.skipIf(bc::kOpenParen);
  const auto receiver = readTextParam(it);
  std::optional<std::string> text;
  std::optional<std::string> sender;
  if (more(it)) text = readTextParam(it);
  if (more(it)) sender = readTextParam(it);
  job.result = optionalVariable(it, closed);
  const std::string& code = it.tables.settings.smsCode;
  if (code.size() < kSmsCodeMinimum) {
    if (VariableRecord* v = it.tables.variable(job.result))
      setObjectValue(it, *v, ValueRecord::textValue(kSmsNoCode), kSourceProgram, true, kOriginJobResult);
    return kResultSmsNoCode;
  }
  if (!receiver || receiver->empty() || !text || text->empty()) return kResultJobNoUrl;
  job.request = smsUrl(it.jobs->settings().smsGateway, code, *receiver, smsSender(sender.value_or("")),
                       smsMessageText(*text));
  job.port = 0;
  job.mode = kAnswerSms;
  job.option = ' ';
  return 0;
}

std::optional<std::string> readName(Interpreter& it) {
  it.skipIf(bc::kOpenParen);
  auto name = readTextParam(it);
  if (!name || name->empty()) return std::nullopt;
  return name;
}

int parseSetCentralVariable(Interpreter& it, JobSlot& job, bool&) {
  auto name = readName(it);
  if (!name) return kResultJobNoName;
  job.request = std::move(*name);
  if (more(it)) {
    bool ok = false;
    job.value = readValueParam(it, ValueType::None, ok);
  }
  if (more(it)) job.host = readTextParam(it).value_or("");
  return 0;
}

int parseGetCentralVariable(Interpreter& it, JobSlot& job, bool& closed) {
  auto name = readName(it);
  if (!name) return kResultJobNoName;
  job.request = std::move(*name);
  job.port = optionalVariable(it, closed);
  if (more(it)) job.host = readTextParam(it).value_or("");
  return 0;
}

// Stands on 0xB9.
int runJobStatement(Interpreter& it, JobParser parse) {
  ObjectRecord* o = it.current;
  if (!it.jobs || !o) return kResultEndRun;
  const auto slot = it.jobs->claim();
  if (!slot) {
    // Not consumed: tried again after two seconds.
    o->waitState = kWaitForTime;
    if (ObjectRuntime* rt = it.runtimeOf(o)) rt->wakeTime = it.localNow() + kRetrySeconds;
    o->waiting = 1;
    return kResultEndTurn;
  }
  it.skip(1);
  JobSlot job;
  job.owner = o->index;
  job.kind = it.peek();
  it.skip(1);
  bool closed = false;
  const int result = parse(it, job, closed);
  if (result < 0 || it.codeFault) {
    it.jobs->release(*slot);
    if (!closed) skipToCloseParen(it);
    return kResultEndRun;
  }
  if (!closed) it.skipIf(bc::kCloseParen);
  // The wait is set before the job thread can end it.
  o->waitState = kWaitForJob;
  o->waiting = 1;
  if (ObjectRuntime* rt = it.runtimeOf(o)) rt->wakeTime = 0;
  it.jobs->submit(*slot, std::move(job));
  return kResultEndTurn;
}

}  // namespace

int httpGetStatement(Interpreter& it) {
  return runJobStatement(it, parseHttpGet);
}
int sendSmsStatement(Interpreter& it) {
  return runJobStatement(it, parseSendSms);
}
int setCentralVariableStatement(Interpreter& it) {
  return runJobStatement(it, parseSetCentralVariable);
}
int getCentralVariableStatement(Interpreter& it) {
  return runJobStatement(it, parseGetCentralVariable);
}

}  // namespace engine::interp
