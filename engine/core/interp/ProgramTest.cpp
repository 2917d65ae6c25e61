/*
 * Reads the operand of the program test from the byte code, passes a non-empty name to a
 * replaceable opener and yields 1 or 0. The opener is one function-local static shared by
 * openByDesktop and setDocumentOpener, both of which reach it under openerMutex. The opener's own
 * result does not change the value.
 */
#include "engine/core/interp/ProgramTest.h"

#include <mutex>

#include "engine/core/ValueConvert.h"
#include "engine/core/interp/Evaluator.h"
#include "format/ByteCode.h"
#include "platform/ProcessLauncher.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {

std::mutex openerMutex;

DocumentOpener& opener() {
  static DocumentOpener current = [](const std::string& name) { return platform::openDocument(name); };
  return current;
}

}  // namespace

bool openByDesktop(const std::string& name) {
  // The opener is copied under the lock and called after its release, so a slow one holds up
  // nobody and one that calls setDocumentOpener does not deadlock.
  DocumentOpener open;
  {
    std::lock_guard<std::mutex> lock(openerMutex);
    open = opener();
  }
  return open && open(name);
}

DocumentOpener setDocumentOpener(DocumentOpener replacement) {
  std::lock_guard<std::mutex> lock(openerMutex);
  DocumentOpener previous = std::move(opener());
  opener() = std::move(replacement);
  return previous;
}

ValueRecord programTest(Interpreter& it, ValueType type, bool& ok) {
  const std::uint8_t a1 = it.take();
  if (a1 != 0x01) {
    it.markFault();  // no such test; its parameters cannot be stepped over
    ok = false;
    return ValueRecord{};
  }
  it.skipIf(bc::kOpenParen);
  bool read = false;
  const ValueRecord name = readValueParam(it, ValueType::Text, read);
  it.skipIf(bc::kCloseParen);
  // Checked before the start, so code that faulted while the name was read opens nothing.
  ok = !it.codeFault;
  if (!ok) return ValueRecord{};
  std::int32_t started = 0;
  if (read && name.text && !name.text->empty()) {
    // The value tells that a name was given; the program's own outcome is
    // not waited for.
    openByDesktop(*name.text);
    started = 1;
  }
  ValueRecord r = ValueRecord::integer(started);
  if (type != ValueType::None && type != ValueType::Integer) convertValue(type, r, nullptr);
  return r;
}

}  // namespace engine::interp
