#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "HostFixture.h"

// The dynamic symbol table names the 18 functions and nothing else.
TEST(ExportTable, DefinesExactlyTheEighteenExports) {
  std::string command = std::string("nm -D --defined-only ") + VELMLIB_PATH;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ASSERT_EQ(::pclose(pipe), 0) << out;

  std::vector<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string address, type, name;
    fields >> address >> type >> name;
    EXPECT_EQ(type, "T") << line;
    names.push_back(name);
  }
  std::vector<std::string> expected = host::exportNames();
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected) << out;

  // A host binds every one of them by name, and unloading removes it.
  host::LoadedLibrary lib;
  EXPECT_NE(lib->EnoGatewayConfig, nullptr);
  EXPECT_TRUE(lib.unload());
}
