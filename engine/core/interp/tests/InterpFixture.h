#pragma once
// A small house built by hand for the interpreter tests: objects with their
// value variables, extra variables, byte code written as hex text, a clock
// the test sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/interp/Interpreter.h"
#include "engine/core/tests/TempDir.h"
#include "platform/tests/FakeTimeSource.h"

namespace engine::interp::testing {

using platform::testing::utcOf;

// "B0 01 08 {3} A9 01 01 05": hex bytes; {n} is n as a little-endian int32.
std::vector<std::uint8_t> hexCode(std::string_view text);
std::string hexText(const std::vector<std::uint8_t>& bytes);

class House {
 public:
  // Monday 17 June 2024, 10:00:00 local time (UTC+2, summer time).
  explicit House(std::int64_t utc = utcOf(2024, 6, 17, 8, 0, 0));

  // An object with its value variable "NAME.NAME" of the value's type.
  std::int32_t addObject(const std::string& name, ValueRecord value, char kind = 'U');
  // A variable of no object, or an own variable of an object.
  std::int32_t addVariable(const std::string& name, ValueRecord value, std::int32_t owner = -1);
  // An integer object bound to one device, with its "HC=" word and device
  // code.
  std::int32_t addDeviceObject(const std::string& name, std::int32_t devCode, std::int32_t hc,
                               const std::string& address, const std::string& key, std::int32_t system,
                               std::int32_t bus = 2001);
  void setCode(std::int32_t object, std::string_view hex);

  // Builds the interpreter on first use; later objects are not allowed.
  Interpreter& interp();
  // Runs the object's code once as the current object.
  int run(std::int32_t object);
  // Runs hex code in a fresh macro object "M" (made on first use).
  int runCode(std::string_view hex);

  ObjectRecord& obj(std::int32_t i) { return *tables.objects.at(static_cast<std::size_t>(i)); }
  VariableRecord& var(std::int32_t i) { return *tables.variables.at(static_cast<std::size_t>(i)); }
  VariableRecord& valueOf(std::int32_t object) { return *obj(object).valueVar; }
  std::int32_t valueIndex(std::int32_t object) { return obj(object).valueVarIndex; }

  // History and log files in a temporary folder.
  void enableFiles();
  std::string historyText() const;
  std::string syslogText() const;
  void advance(std::int64_t seconds) { time.advance(seconds); }

  platform::testing::FakeTimeSource time;
  EngineState state;
  ProgramTables tables;
  engine::testing::TempDir dir;
  std::int32_t macro = -1;

 private:
  std::unique_ptr<Interpreter> interp_;
};

}  // namespace engine::interp::testing
