// Device events as a peer may send them: the method, the interface id, the
// address, the key and a typed value, each on a line of the input, through
// the method's translation and the execution thread's binding on a small
// house of HomeMatic, FHZ, Shelly and EnOcean devices.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/interp/Interpreter.h"
#include "engine/services/ClientEvents.h"
#include "engine/services/DeviceIntake.h"
#include "engine/services/ExecutionAccess.h"
#include "xmlrpc/XmlRpcException.h"

namespace {

using namespace engine;

// One row of the house. The constructor turns it into an object with a device and two variables.
struct Device {
  const char* address;
  const char* key;
  std::int32_t system;
  std::int32_t devCode;
  std::int32_t devId;
  ValueRecord start;
};

// The house that all inputs share. Tables are filled first, then the counts and run lists in the
// state, and the interpreter is created last on the finished tables.
struct Fixture {
  EngineState state;
  ProgramTables tables;
  std::unique_ptr<interp::Interpreter> it;
  services::ExecutionAccess access;
  services::Fs20Filter fs20;

  Fixture() {
    // addHeating picks devices by their position in this list, so a new row belongs at the end;
    // one put in between would move the extension records to other devices.
    const Device devices[] = {
        {"LEQ0000001:1", "PRESS", 6000, 0, 0, ValueRecord::list(0)},
        {"LEQ0000002:1", "LEVEL", 6000, 1350, 0, ValueRecord::integer(0)},
        {"LEQ0000003:1", "LEVEL", 6000, 1301, 0, ValueRecord::list(0)},
        {"LEQ0000004:1", "STATE", 6000, 0, 6350, ValueRecord::list(0)},
        {"LEQ0000005:1", "ACTUAL_TEMPERATURE", 6000, 10012, 0, ValueRecord::realValue(0)},
        {"LEQ0000006:1", "ENERGY_COUNTER", 6000, 71, 6901, ValueRecord::realValue(0)},
        {"1234", "PRESS", 2000, 0, 0, ValueRecord::list(0)},
        {"12:3456", "TEMP", 2000, 10020, 0, ValueRecord::realValue(0)},
        {"shelly1", "relay", 20000, 1309, 0, ValueRecord::list(0)},
        {"shelly2", "text", 20000, 1400, 0, ValueRecord::textValue("")},
        {"FF01:48", "F6", 14000, 0, 0, ValueRecord::list(0)},
        {"ABCA", "X", 11000, 0, 0, ValueRecord::integer(0)},
        {"LEQ0000007:2", "SET_TEMPERATURE", 6000, 10011, 0, ValueRecord::realValue(20)},
        {"77", "ENKWH", 2000, 71, 2755, ValueRecord::realValue(0)},
        {"1235", "RAIN_COUNTER", 2000, 0, 0, ValueRecord::realValue(0)},
        {"FF02", "A5", 14000, 10065, 0, ValueRecord::realValue(20)},
    };
    for (const Device& d : devices) {
      auto o = std::make_unique<ObjectRecord>();
      // The object is appended at the end of this pass, so the present size is its later position.
      o->index = static_cast<std::int32_t>(tables.objects.size());
      o->name = std::string("O") + d.address;
      o->devCode = d.devCode;
      o->maxValue = 4;
      auto v = std::make_unique<VariableRecord>();
      v->value = d.start;
      v->ownerIndex = o->index;
      // The raw pointers to the object, its variable and its device stay valid when the owning
      // unique_ptr is moved into the tables, because the pointed-to records do not move.
      v->owner = o.get();
      o->valueVar = v.get();
      o->valueVarIndex = static_cast<std::int32_t>(tables.variables.size());
      auto s = std::make_unique<VariableRecord>();
      s->value = ValueRecord::integer(0);
      s->varFlags = 6;
      s->statusKey = std::string("HUMIDITY");
      o->statusVarCount = 1;
      // The status variable is expected right behind the value variable. Each pass adds two
      // variables, so device 4 has its value at 8 and its status at 9.
      o->statusVars = {o->valueVarIndex + 1};
      o->device = std::make_unique<DeviceRecord>();
      o->device->owner = o.get();
      o->device->address = std::string(d.address);
      o->device->valueKey = std::string(d.key);
      o->device->sysId = d.system;
      o->device->devId = d.devId;
      o->device->stateTexts = {std::string("off"), std::string("on")};
      o->device->stateCount = 2;
      tables.devices.push_back(o->device.get());
      // The value variable must be appended before the status variable, or valueVarIndex and
      // statusVars would name each other's records.
      tables.variables.push_back(std::move(v));
      tables.variables.push_back(std::move(s));
      tables.objects.push_back(std::move(o));
    }
    addHeating();
    // The counts are taken after the loop has filled the tables: 16 objects and 32 variables for
    // the 16 rows.
    state.counts.objects.store(static_cast<std::int32_t>(tables.objects.size()));
    state.counts.variables.store(static_cast<std::int32_t>(tables.variables.size()));
    state.initRunLists();
    it = std::make_unique<interp::Interpreter>(state, tables);
  }

  // Extension records with links in and outside the variable table, a
  // room that forwards to a thermostat and a heating actuator.
  void addHeating() {
    // Far beyond the 32 variables and 16 objects, so following such a link without a range check
    // would leave the table.
    constexpr std::int32_t kOutside = 9999;
    auto device = [&](std::size_t i) -> DeviceRecord& { return *tables.objects[i]->device; };
    RoomClimateRecord room;
    room.p0 = 1;
    room.p1 = kOutside;
    room.p2 = 3;
    room.p6 = -1;
    // Position 5 is inside the table: the status variable of device 2, as 2 * 2 + 1 = 5.
    room.linkVarB = 5;
    device(4).extension = room;
    device(12).extension = room;
    device(15).extension = room;
    device(12).ehRecord = EhRecord{0, kOutside, 1, 2};
    tables.objects[12]->ehPresent = 1;
    SignalInfoSlot slot;
    slot.count = 3;
    slot.values[0] = 4;
    slot.values[1] = 12;
    slot.values[2] = kOutside;
    tables.objects[12]->signalInfoCount = 1;
    tables.objects[12]->signalInfos = {slot};
    ClimateDeviceRecord fht;
    fht.q = {1, 3, 5, -1, kOutside, 0, 2};
    device(7).extension = fht;
    device(7).ehRecord = EhRecord{0, -1, 0, 0};
    tables.objects[7]->ehPresent = 1;
    MeterPeriodRecordB meter;
    // Each link first gets its own position as value, which is a valid variable index; then one of
    // them is pointed outside the table.
    for (std::size_t k = 0; k < meter.w.size(); ++k) meter.w[k] = static_cast<std::int32_t>(k);
    meter.w[11] = kOutside;
    device(13).extension = meter;
    tables.objects[13]->allValue = 0.0;
    RainGaugeRecord rain;
    rain.amountPerCount = 295;
    device(14).extension = rain;
    state.config.coolingMaximum = 25.0;
  }
};

// Always returns exactly n texts. At most n - 1 line breaks split the input, so the last text
// keeps any further ones, and missing lines become empty. With n = 6, "s\nx" gives "s", "x" and
// four empty texts.
std::vector<std::string> lines(std::string_view data, std::size_t n) {
  std::vector<std::string> out;
  while (out.size() + 1 < n) {
    const std::size_t at = data.find('\n');
    if (at == std::string_view::npos) break;
    out.emplace_back(data.substr(0, at));
    data.remove_prefix(at + 1);
  }
  out.emplace_back(data);
  out.resize(n);
  return out;
}

// The first character names the type: b, i, d, s; anything else leaves the
// value without one.
XmlRpc::XmlRpcValue valueOf(const std::string& text) {
  if (text.empty()) return {};
  const std::string rest = text.substr(1);
  // The rest behind the letter is read leniently: "i12" gives 12, "ix" gives 0, and for b only
  // "b1" is true.
  switch (text[0]) {
    case 'b':
      return XmlRpc::XmlRpcValue(rest == "1");
    case 'i':
      return XmlRpc::XmlRpcValue(static_cast<int>(std::strtol(rest.c_str(), nullptr, 10)));
    case 'd':
      return XmlRpc::XmlRpcValue(std::strtod(rest.c_str(), nullptr));
    case 's':
      return XmlRpc::XmlRpcValue(rest);
    default:
      return {};
  }
}

}  // namespace

// The six fields are method, interface id, address, key, value and a second number. The fixture is
// static, so values set by one input are still there for the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture f;
  const auto field = lines(std::string_view(reinterpret_cast<const char*>(data), size), 6);
  XmlRpc::XmlRpcValue value = valueOf(field[4]);
  try {
    // An empty method line goes the same way as an unknown letter, to the general device event.
    switch (field[0].empty() ? 'e' : field[0][0]) {
      case 's':
        services::takeShellyEvent(f.state, field[2], field[3], value);
        break;
      case 'n': {
        // This method takes two plain numbers, without the type letter: "5" gives 5, while "i5"
        // gives 0.
        const std::int32_t a = static_cast<std::int32_t>(std::strtol(field[4].c_str(), nullptr, 10));
        const std::int32_t b = static_cast<std::int32_t>(std::strtol(field[5].c_str(), nullptr, 10));
        services::takeEnOceanEvent(f.state, field[1], field[2], field[3], a, b);
        break;
      }
      default:
        services::takeDeviceEvent(f.state, f.fs20, field[1], field[2], field[3], value);
    }
  } catch (const XmlRpc::XmlRpcException&) {
  }
  // Runs after a caught exception too, so events queued by this input are handled before the next
  // one begins.
  services::processEventQueue(*f.it);
  return 0;
}
