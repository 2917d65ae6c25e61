// Runs a fuzz target once on every file of its seed corpus and of its
// regression folder (inputs that once crashed it), in the ordinary build.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "compiler/fuzz/FuzzHouse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// ORV_FUZZ_SUITE names the target: StatementFuzzer or SourceFuzzer. The
// seeds are good input and must compile (a target that stopped reaching the
// compiler would pass every input); the regressions must merely run clean.
TEST(ORV_FUZZ_SUITE, SeedsAndRegressionsRunClean) {
  int files = 0;
  for (const char* folder : {ORV_FUZZ_CORPUS, ORV_FUZZ_REGRESSIONS}) {
    const bool seeds = std::string(folder) == ORV_FUZZ_CORPUS;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
      if (!e.is_regular_file() || e.path().filename().string().front() == '.') continue;
      SCOPED_TRACE(e.path().string());
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      const std::string bytes = s.str();
      compiler::fuzz::lastResult = -1;
      EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
      if (seeds) EXPECT_GE(compiler::fuzz::lastResult, 0) << "a seed no longer compiles";
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
