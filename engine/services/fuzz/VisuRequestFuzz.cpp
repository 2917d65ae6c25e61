// Sign-on, sign-off and log-on texts of the command channel, and the input
// check, on a running program with one user: first byte the code and the
// caller, the rest the request.
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/core/interp/Interpreter.h"
#include "engine/services/EngineServices.h"
#include "engine/services/VisuCommands.h"

namespace {

struct Fixture {
  engine::EngineState state;
  engine::ProgramTables tables;
  engine::services::EngineServices services{state};
  engine::interp::Interpreter* it = nullptr;
  engine::services::ServiceContext ctx{state, services.access(), services.slots(), services.links(),
                                       services.serverLog()};

  Fixture() {
    tables.settings.users = {"anna;Agehe;Wohnen:1&", "bob;;"};
    auto o = std::make_unique<engine::ObjectRecord>();
    o->index = 0;
    o->plans = {"Wohnen;L;0;0;1;1"};
    tables.objects.push_back(std::move(o));
    it = new engine::interp::Interpreter(state, tables);
    // A run that stays between two turns, so the requests see its tables.
    std::thread([this] {
      engine::services::ExecutionAccess::Run run(services.access(), *it);
      for (;;) it->sleepMs(1000000);
    }).detach();
    while (!services.access().with([](engine::interp::Interpreter&) {})) std::this_thread::yield();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture f;
  if (size < 1) return 0;
  const int code = 1001 + data[0] % 3;
  const std::uint32_t caller = (data[0] & 0x80) ? 0x7F000001u : 0xC0A80105u;
  const std::string request(reinterpret_cast<const char*>(data + 1), size - 1);
  engine::services::visuCommand(f.ctx, code, request, caller);
  engine::services::visuInputCheck(f.ctx, data[0] % 9, static_cast<std::int32_t>(size % 3) - 1, caller);
  return 0;
}
