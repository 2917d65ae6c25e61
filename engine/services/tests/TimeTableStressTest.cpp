// Clients edit and read the time tables through the server methods while
// the execution thread reads the marked files again and again: every table
// read is a whole version, and once the clients stop, a last reload gives
// the last edit.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/interp/TimeTableSteps.h"
#include "engine/core/timetables/TimeTableFiles.h"
#include "engine/services/tests/ServicesFixture.h"

namespace engine::services {
namespace {

using testing::params;
namespace tt = timetables;

// Three threads share one house: one loops over reloads while it holds a Run, one sends edits and
// one reads the tables back. Round n of the editor writes the number n into several fields of each
// table, so two different numbers in one answer would mean a half-written version. The main thread
// looks into the tables directly only after all three threads are joined.
std::string text(XmlRpc::XmlRpcValue v) {
  return static_cast<std::string&>(v[0]);
}

TEST(TimeTableStress, EditsAndReloadsOnTwoThreads) {
  testing::ServicesHouse h;
  h.state.programFolder = h.dir.prefix();
  const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::list(0));
  const std::int32_t macro = h.addObject("MAKRO", ValueRecord::integer(0), 'M');
  interp::Interpreter& it = h.interp();
  std::atomic<bool> stop{false};
  std::atomic<bool> started{false};
  std::atomic<long> reloads{0};
  std::thread execution([&] {
    ExecutionAccess::Run run(h.services.access(), it);
    // Set once the Run exists, so that no client call starts before the execution thread holds it.
    started.store(true);
    while (!stop.load()) {
      // fetch_or adds these marks and leaves others that are already set in place.
      h.state.timeTableReload.fetch_or(tt::kReloadObjectTimes | tt::kReloadPsi | tt::kReloadMacroTimes);
      interp::runTimeTables(it);
      ++reloads;
      it.sleepMs(1);
    }
  });
  while (!started.load()) std::this_thread::yield();
  const auto call = [&](const std::string& method, XmlRpc::XmlRpcValue p) {
    return text(h.call(method, std::move(p)));
  };
  constexpr int kRounds = 300;
  std::thread editor([&] {
    for (int n = 1; n <= kRounds; ++n) {
      const std::string k = std::to_string(n);
      // In round 7 both entries carry 127&7, which is the pair of numbers the reader compares.
      call("comtaskrunner", params(1111, "O&LAMPE&2;1&127&" + k + "&0;0&127&" + k + "&" + k + ";"));
      call("comtaskrunner", params(1121, "1;127&" + k + "&" + k + "&LAMPE&1&0&-1;"));
      call("comtaskrunner", params(1131, "2;127&" + k + "&MAKRO;1&" + k + "&MAKRO;"));
    }
  });
  std::thread reader([&] {
    for (int n = 0; n < kRounds; ++n) {
      const std::string times = call("comtaskrunner", params(1110, std::to_string(lamp)));
      // Two entries of one edit, or the house's start (none).
      if (times != "0;" + std::to_string(lamp) + ";") {
        const std::size_t a = times.find("127&"), b = times.find(";127&");
        // A failed ASSERT returns from this lambda only, so the reader ends early and the joins
        // below still run.
        ASSERT_NE(b, std::string::npos) << times;
        // Cuts the number between 127& and the next &: in 127&42& the position a is at the 1, a +
        // 4 at the 4, and the length is 2.
        EXPECT_EQ(times.substr(a + 4, times.find('&', a + 4) - a - 4),
                  times.substr(b + 5, times.find('&', b + 5) - b - 5))
            << times;
      }
      const std::string psi = call("comtaskrunner", params(1120, ""));
      EXPECT_TRUE(psi == "0;" || psi.rfind("1;" + std::to_string(lamp) + "&127&", 0) == 0) << psi;
      const std::string macros = call("comtaskrunner", params(1130, ""));
      EXPECT_TRUE(macros == "0;" || macros.rfind("2;" + std::to_string(macro) + "&127&", 0) == 0) << macros;
    }
  });
  editor.join();
  reader.join();
  // Stopping only after both clients are joined keeps the reloads going through all their rounds.
  stop.store(true);
  execution.join();
  EXPECT_GT(reloads.load(), 0);
  interp::runTimeTables(it);
  const std::string k = std::to_string(kRounds);
  ASSERT_EQ(h.obj(lamp).timeTable.size(), 2u);
  // The second entry is checked, as the first is sent with 0 in its last field.
  EXPECT_EQ(h.obj(lamp).timeTable[1].duration, kRounds);
  ASSERT_EQ(h.tables.psiTable.size(), 1u);
  EXPECT_EQ(h.tables.psiTable[0].from, kRounds);
  ASSERT_EQ(h.tables.macroTimeTable.size(), 2u);
  EXPECT_EQ(h.tables.macroTimeTable[1].time, kRounds);
}

}  // namespace
}  // namespace engine::services
