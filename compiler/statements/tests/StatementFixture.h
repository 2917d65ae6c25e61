#pragma once
// A small project for the statement compiler's tests: the test language
// files, a handful of objects with variables, numbered as the compile pass
// numbers them.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/CompilerState.h"
#include "compiler/tests/TestSupport.h"

namespace compiler::statements::testing {

inline const std::string kFixtures = std::string(ORV_SOURCE_DIR) + "/compiler/statements/tests/fixtures/";

using compiler::testing::CompileResult;

class TestProject {
 public:
  // Objects X, Y, LICHT, HEIZUNG (device class 10010), SCHALTER,
  // MAKRO (own variables ZAEHLER and NOTIZ) and K\xDCCHE; the language
  // files of the fixtures.
  TestProject();

  CompilerState state;

  // Compiles the lines as the program of the named object.
  CompileResult compile(const std::vector<std::string>& lines, const std::string& object = "MAKRO");

  std::int32_t var(const std::string& name) const;
  std::int32_t obj(const std::string& name) const;
  // Index the n-th hidden variable gets (0 = first).
  std::int32_t hidden(int n) const { return firstHidden_ + n; }

  // Expected bytes from a pattern of hex pairs and placeholders:
  // {V:NAME} variable index, {O:NAME} object index, {#n} hidden variable
  // n, {=n} the number n, each as four little-endian bytes.
  std::vector<std::uint8_t> bytes(const std::string& pattern) const;

 private:
  std::int32_t firstHidden_ = 0;
};

using compiler::testing::hex;

}  // namespace compiler::statements::testing
