// $EXECWAIT: the name handed to the opener and the value of the test.
#include <gtest/gtest.h>

#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/ProgramTest.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}

// Replaces the document opener for the length of a test, so that names are recorded and no program
// is started.
class ExecWait : public ::testing::Test {
 protected:
  void SetUp() override {
    // The setter returns the opener used so far. The new one captures this, so it must not stay in
    // place after the fixture is gone.
    previous_ = setDocumentOpener([this](const std::string& name) {
      opened.push_back(name);
      return true;
    });
  }
  void TearDown() override { setDocumentOpener(std::move(previous_)); }

  // Runs the test from a1 on, with code standing behind 01 69 09.
  ValueRecord test(const std::string& hex, ValueType type, bool& ok) {
    Interpreter& it = house.interp();
    house.setCode(house.macro, hex + " FF");
    // programTest is called directly, without a program run, so the helper sets up the run state
    // itself: the code first, then the current object, then enterCode.
    it.current = &house.obj(house.macro);
    it.enterCode();
    // A test may call this helper several times; a fault left by one code must not count for the
    // next.
    it.codeFault = false;
    const ValueRecord r = programTest(it, type, ok);
    // The pointer leads into this house's object record and is taken back once the call is done.
    it.current = nullptr;
    return r;
  }

  House house;
  std::vector<std::string> opened;

 private:
  DocumentOpener previous_;
};

TEST_F(ExecWait, StartsTheNamedProgramAndTellsWhetherANameWasGiven) {
  struct Case {
    std::string text;
    ValueType type;
    std::int64_t number;  // the payload, or the text's number
    bool opens;
  };
  // The name is handed over whole, blanks and semicolon included. The result tells whether a name
  // was given: 1 or 0, and for a Text target the text "1" or "0".
  const std::vector<Case> cases = {
      {"Bericht.pdf", ValueType::None, 1, true}, {"/home/haus/a b; rm -rf x", ValueType::Integer, 1, true},
      {"licht.sh", ValueType::Text, 1, true},    {"licht.sh", ValueType::Boolean, 1, true},
      {"", ValueType::None, 0, false},           {"", ValueType::Text, 0, false},
  };
  for (const Case& c : cases) {
    opened.clear();
    const std::int32_t name = house.addVariable("#t", ValueRecord::textValue(c.text));
    bool ok = false;
    const ValueRecord r = test("01 28 01 08 " + ref(name) + " 29", c.type, ok);
    EXPECT_TRUE(ok) << c.text;
    // Without a wanted type the result is an Integer.
    const ValueType type = c.type == ValueType::None ? ValueType::Integer : c.type;
    EXPECT_EQ(r.type, type) << c.text;
    if (type == ValueType::Text)
      EXPECT_EQ(r.text, std::to_string(c.number)) << c.text;
    else
      EXPECT_EQ(r.number, c.number) << c.text;
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.text} : std::vector<std::string>{}) << c.text;
    // The counter must stand just behind the closing 29, at offset 9, so that the code after the
    // operand is read from the right place. Any index will do in the comparison, as {n} is four
    // bytes wide for each.
    EXPECT_EQ(house.obj(house.macro).programCounter,
              static_cast<std::int32_t>(hexCode("01 28 01 08 {0} 29").size()))
        << c.text;
  }
}

TEST_F(ExecWait, TheOperandReaderDispatchesTheProgramTest) {
  const std::int32_t name = house.addVariable("#t", ValueRecord::textValue("Bericht.pdf"));
  Interpreter& it = house.interp();
  // Here the code has its full form, with 01 69 09 in front, and the operand reader must find its
  // way to the program test by itself.
  house.setCode(house.macro, "01 69 09 01 28 01 08 " + ref(name) + " 29 FF");
  it.current = &house.obj(house.macro);
  it.enterCode();
  bool ok = false;
  const ValueRecord r = readOperandValue(it, ValueType::Integer, ok, nullptr);
  it.current = nullptr;
  EXPECT_TRUE(ok);
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(opened, std::vector<std::string>{"Bericht.pdf"});
}

TEST_F(ExecWait, ANameThatCannotBeReadStartsNothing) {
  bool ok = false;
  // The result is 0, as for an empty name, and the opener is not called.
  const ValueRecord r = test("01 28 01 08 {9999} 29", ValueType::None, ok);
  EXPECT_EQ(r.number, 0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(ExecWait, AnUnknownProgramTestOrCutCodeFailsTheOperand) {
  // The first code has 02 where the known test has 01; the second ends before the index of its
  // variable.
  for (const char* hex : {"02 28 01 08 {0} 29", "01 28 01 08"}) {
    // Starts as true, so that the false checked below can come from the call alone.
    bool ok = true;
    test(hex, ValueType::None, ok);
    EXPECT_FALSE(ok) << hex;
    EXPECT_TRUE(house.interp().codeFault) << hex;
  }
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace engine::interp::testing
