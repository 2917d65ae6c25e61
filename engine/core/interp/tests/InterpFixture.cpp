/*
 * Builds a house in memory, loads byte code into its objects and runs it through the interpreter.
 * Objects, variables and devices go into the shared tables first; the first call of interp() then
 * counts them, sets up the run lists and creates the interpreter, after which no object may be
 * added. Code arrives as hex text, which hexCode turns into bytes. Time comes from a fake clock
 * that the interpreter's sleeps move forward, so waiting costs no real time. The history and log
 * are read back from a temporary folder.
 */
#include "engine/core/interp/tests/InterpFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/interp/RunLoop.h"
#include "format/ByteCode.h"

namespace engine::interp::testing {

std::vector<std::uint8_t> hexCode(std::string_view text) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ') {
      ++i;
    } else if (c == '{') {
      const std::size_t close = text.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed {");
      // An index takes four bytes, low byte first: "{3}" becomes 03 00 00 00.
      format::bc::appendInt32(out, std::stoi(std::string(text.substr(i + 1, close - i - 1))));
      i = close + 1;
    } else {
      // A byte is exactly two digits. Text that is not hex makes std::stoi throw, so a typing
      // error ends the test and does not run as code.
      out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
      i += 2;
    }
  }
  return out;
}

std::string hexText(const std::vector<std::uint8_t>& bytes) {
  std::string s;
  // Two digits, the space and the terminating zero.
  char buf[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    s += buf;
  }
  return s;
}

House::House(std::int64_t utc) : time(utc, 3600, true), state(time) {
  state.clock.initLocalTimeOffset();
  state.clock.updateSummerTimeFlag();
  state.clock.initTick();
  tables.formatVersion21 = true;
}

std::int32_t House::addObject(const std::string& name, ValueRecord value, char kind) {
  EXPECT_FALSE(interp_) << "objects are added before the first run";
  auto o = std::make_unique<ObjectRecord>();
  o->index = static_cast<std::int32_t>(tables.objects.size());
  o->name = name;
  o->kind = kind;
  tables.objects.push_back(std::move(o));
  // The object is already in the table here, because addVariable looks up its owner by this index.
  const std::int32_t index = static_cast<std::int32_t>(tables.objects.size()) - 1;
  const std::int32_t v = addVariable(name + "." + name, std::move(value), index);
  // The pointer stays valid when the tables grow, since they hold the records through unique_ptr
  // and only those pointers move.
  obj(index).valueVar = &var(v);
  obj(index).valueVarIndex = v;
  return index;
}

std::int32_t House::addDeviceObject(const std::string& name, std::int32_t devCode, std::int32_t hc,
                                    const std::string& address, const std::string& key, std::int32_t system,
                                    std::int32_t bus) {
  const std::int32_t o = addObject(name, ValueRecord::integer(0));
  auto d = std::make_unique<DeviceRecord>();
  d->address = address;
  d->valueKey = key;
  d->sysId = system;
  d->busType = bus;
  d->owner = &obj(o);
  obj(o).hdwConfirm = hc;
  obj(o).devCode = devCode;
  // The table gets a plain pointer, taken before the move; the object owns the device.
  tables.devices.push_back(d.get());
  obj(o).device = std::move(d);
  return o;
}

std::int32_t House::addVariable(const std::string& name, ValueRecord value, std::int32_t owner) {
  auto v = std::make_unique<VariableRecord>();
  v->name = name;
  v->value = std::move(value);
  v->decimals = 2;
  v->ownerIndex = owner;
  v->owner = owner >= 0 ? &obj(owner) : nullptr;
  tables.variables.push_back(std::move(v));
  return static_cast<std::int32_t>(tables.variables.size()) - 1;
}

void House::setCode(std::int32_t object, std::string_view hex) {
  ObjectRecord& o = obj(object);
  o.code = hexCode(hex);
  // The length is taken before the 0 is added, so that byte does not count as code. No end byte is
  // added either; the hex text has to bring its own where one is wanted.
  o.codeLength = static_cast<std::int32_t>(o.code.size());
  o.code.push_back(0);
  o.programCounter = 0;
  o.waiting = 0;
}

Interpreter& House::interp() {
  if (!interp_) {
    // Must come before the counts, so that the macro is included, and before interp_ is set,
    // because addObject refuses objects after that.
    if (macro < 0) macro = addObject("M", ValueRecord::integer(0), 'M');
    state.counts.objects.store(static_cast<std::int32_t>(tables.objects.size()));
    state.counts.variables.store(static_cast<std::int32_t>(tables.variables.size()));
    state.initRunLists();
    interp_ = std::make_unique<Interpreter>(state, tables);
    // A sleep returns at once and moves the fake clock on by the time asked for.
    interp_->sleepMs = [this](std::int64_t ms) { time.setMs(time.monotonicMs() + ms); };
  }
  return *interp_;
}

int House::run(std::int32_t object) {
  return runObject(interp(), obj(object));
}

int House::runCode(std::string_view hex) {
  // Called first because it may create the macro; until then macro is -1 and setCode would throw.
  interp();
  setCode(macro, hex);
  return run(macro);
}

void House::enableFiles() {
  state.log.setLogFileNames(dir.prefix(), dir.prefix());
}

namespace {
// A file that does not exist gives an empty string, so tests can compare with "" when nothing was
// written.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

std::string House::historyText() const {
  return readAll(dir.prefix() + "history.hst");
}
std::string House::syslogText() const {
  return readAll(dir.prefix() + "syslog.txt");
}

}  // namespace engine::interp::testing
