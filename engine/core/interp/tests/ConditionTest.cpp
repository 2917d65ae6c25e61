// IF blocks: each condition decides whether the then branch sets a flag.
#include <gtest/gtest.h>

#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

// Renders an index or jump target as {n}, which hexCode turns into four bytes; the offset sums in
// runIf and in the relative-target test count on that width.
std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}

class Conditions : public ::testing::Test {
 protected:
  Conditions() {
    vars["A"] = house.addVariable("A", ValueRecord::integer(1));
    vars["B"] = house.addVariable("B", ValueRecord::integer(0));
    vars["L"] = house.addVariable("L", ValueRecord::boolean(true));
    vars["R"] = house.addVariable("R", ValueRecord::realValue(21.5));
    vars["T"] = house.addVariable("T", ValueRecord::textValue("12:30"));
    vars["U"] = house.addVariable("U", ValueRecord::textValue("1:30"));
    // As the cases on T and U show, each asterisk stands for exactly one character: 12:30 fits
    // 1*:**, but 1:30 has nothing between the 1 and the colon.
    vars["P"] = house.addVariable("P", ValueRecord::textValue("1*:**"));
    vars["MO"] = house.addVariable("MO", ValueRecord::textValue("Montag"));
    vars["SO"] = house.addVariable("SO", ValueRecord::textValue("Sonntag"));
    vars["XX"] = house.addVariable("XX", ValueRecord::textValue("Feiertag"));
    // One digit per weekday, starting with Sunday: Montag hits the second digit, 1, and Sonntag
    // the first, 0. Feiertag is no weekday and does not match.
    vars["MASK"] = house.addVariable("MASK", ValueRecord::textValue("0111110"));
    vars["AN"] = house.addVariable("AN", ValueRecord::textValue("an"));
    vars["T23"] = house.addVariable("T23", ValueRecord::time(23 * 3600));
    vars["T05"] = house.addVariable("T05", ValueRecord::time(5 * 3600));
    vars["T12"] = house.addVariable("T12", ValueRecord::time(12 * 3600));
    vars["T22"] = house.addVariable("T22", ValueRecord::time(22 * 3600));
    vars["T06"] = house.addVariable("T06", ValueRecord::time(6 * 3600));
    lamp = house.addObject("LAMPE", ValueRecord::list(1));
    // The entry numbers count from 1 but the stored index from 0, so the list value 1 set above
    // shows as Ein.
    house.obj(lamp).typeInfo = "1Z:Aus;2Z:Ein;";
    house.obj(lamp).maxValue = 2;
    // Operand kind 08 takes a variable index, so the map holds the index of the object's value,
    // not that of the object.
    vars["LAMPE"] = house.valueIndex(lamp);
    vars["EIN"] = house.addVariable("EIN", ValueRecord::textValue("Ein"));
    vars["ZU"] = house.addVariable("ZU", ValueRecord::textValue("Zu"));
    flag = house.addVariable("FLAG", ValueRecord::boolean(false));
  }
  // Replaces each <NAME> by the {index} of that variable until none is left; an unknown name makes
  // vars.at throw. A literal {9999} passes through unchanged, so a test can name a variable that
  // does not exist.
  std::string expand(std::string code) {
    for (;;) {
      const auto open = code.find('<');
      if (open == std::string::npos) return code;
      const auto close = code.find('>', open);
      code.replace(open, close - open + 1, ref(vars.at(code.substr(open + 1, close - open - 1))));
    }
  }
  // Runs "$IF cond $THEN FLAG $ON $ENDIF"; the statement result of the run.
  int runIf(const std::string& cond) {
    const std::string c = expand(cond);
    // The condition starts at offset 11, after three statement bytes and two four-byte targets;
    // the E0 behind it takes one more. For "01 08 <L>", 6 bytes, then is 11 + 6 + 1 = 18.
    const std::int32_t then = 11 + static_cast<std::int32_t>(hexCode(c).size()) + 1;
    // The then branch B0 01 08 {flag} A1 is 8 bytes long and E2 follows it, so the else target
    // lands on the closing FF.
    const std::int32_t els = then + 8 + 1;
    // Cleared before each run, because a false condition leaves the flag alone and an earlier true
    // result would still show.
    house.var(flag).value = ValueRecord::boolean(false);
    return house.runCode("B1 05 00 " + ref(then) + " " + ref(els) + " " + c + " E0 B0 01 08 " + ref(flag) +
                         " A1 E2 FF");
  }
  bool flagSet() { return house.var(flag).value.number != 0; }

  House house;
  std::map<std::string, std::int32_t> vars;
  std::int32_t lamp = -1, flag = -1;
};

TEST_F(Conditions, ComparisonsTestsAndLogic) {
  // With F0 the E4 joins the two bounds of a time range instead of two conditions. A range from 22
  // to 6 runs over midnight, so 23 and 5 o'clock lie inside and 12 lies outside.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"01 08 <A> E6 01 01 01", true},
      {"01 08 <A> E7 01 01 01", false},
      {"01 08 <A> E8 01 01 02", true},
      {"01 08 <A> EB 01 01 02", false},
      {"01 08 <A> E6 01 02 FF FF FF FF", false},
      {"01 08 <L>", true},
      {"01 08 <L> E6 01 01 00", false},
      {"E3 01 08 <L>", false},
      {"01 08 <R> EA 01 01 15", true},
      {"01 08 <R> E8 01 01 15", false},
      {"01 08 <AN> E6 01 08 <AN>", true},
      {"01 08 <T> E8 01 08 <AN>", true},  // bytes: "1" before "a"
      {"E3 01 08 <A> E6 01 01 01", false},
      {"01 08 <A> E6 01 01 01 E3", false},  // a NOT left before $THEN inverts it all
      {"01 08 <A> E6 01 01 02 E5 01 08 <B> E6 01 01 00", true},
      {"01 08 <A> E6 01 01 01 E4 01 08 <B> E6 01 01 01", false},
      {"28 01 08 <A> E6 01 01 02 29 E5 28 01 08 <B> E6 01 01 00 29", true},
      {"E3 28 01 08 <A> E6 01 01 01 E5 01 08 <B> E6 01 01 01 29 E4 01 08 <L>", false},
      {"1E 01 08 <A> 2B 01 01 01 1F E6 01 01 02", true},
      {"01 08 <T> EC 01 08 <P>", true},
      {"01 08 <U> EC 01 08 <P>", false},
      {"01 08 <MO> ED 01 08 <MASK>", true},
      {"01 08 <SO> ED 01 08 <MASK>", false},
      {"01 08 <XX> ED 01 08 <MASK>", false},
      {"01 08 <T23> F0 01 08 <T22> E4 01 08 <T06>", true},
      {"01 08 <T05> F0 01 08 <T22> E4 01 08 <T06>", true},
      {"01 08 <T12> F0 01 08 <T22> E4 01 08 <T06>", false},
      {"01 08 <T12> F0 01 08 <T06> E4 01 08 <T22>", true},
      {"01 08 <B> EE", true},
      {"01 08 <A> EF", true},
      {"01 08 <A> EE E5 01 08 <B> EE", true},
      {"01 08 <LAMPE> F1", true},
      {"01 08 <LAMPE> E6 01 08 <EIN>", true},
      {"01 08 <LAMPE> E6 01 08 <ZU>", false},
      {"01 08 <LAMPE> E7 01 08 <ZU>", true},
  };
  for (const auto& [cond, expected] : cases) {
    // The statement result is 1 for a false condition too, so the flag has to be checked
    // separately.
    EXPECT_EQ(runIf(cond), 1) << cond;
    EXPECT_EQ(flagSet(), expected) << cond;
  }
}

TEST_F(Conditions, OrStopsOnceTheResultIsTrue) {
  // The operand after the OR does not exist; it is never read.
  EXPECT_EQ(runIf("01 08 <A> E6 01 01 01 E5 01 08 {9999} E6 01 01 01"), 1);
  EXPECT_TRUE(flagSet());
  // A is 1, not 2, so the left side is false and the right operand must be read. Variable 9999 is
  // missing and the run ends with 0, which shows that the first run really skipped it.
  EXPECT_EQ(runIf("01 08 <A> E6 01 01 02 E5 01 08 {9999} E6 01 01 01"), 0);
  EXPECT_FALSE(flagSet());
}

TEST_F(Conditions, FailedOrDamagedConditionsEndTheRunAtTheElseTarget) {
  house.enableFiles();
  for (const std::string cond : {"01 10 <A> E6 01 01 01", "01 08 <A> 99 01 01 01"}) {
    EXPECT_EQ(runIf(cond), 0) << cond;
    EXPECT_FALSE(flagSet()) << cond;
  }
  // A condition that runs into the end of the code.
  house.var(flag).value = ValueRecord::boolean(false);
  EXPECT_EQ(house.runCode("B1 05 00 {30} {31} 01 08 " + ref(vars["A"]) + " E6"), 0);
  // Targets outside the code are refused.
  EXPECT_EQ(house.runCode("B1 05 00 {400} {401} 01 08 " + ref(vars["L"]) + " E0 FF"), 0);
  EXPECT_NE(house.syslogText().find("IPB - "), std::string::npos);
}

TEST_F(Conditions, RelativeTargetsOfOlderProgramFiles) {
  house.interp().absoluteTargets = false;
  // then and else are counted from the offset of the then field (3).
  const std::string c = "01 08 " + ref(vars["L"]);
  // The relative fields hold 18 - 3 = 15 and 27 - 3 = 24, and must lead to the same places as the
  // absolute targets 18 and 27.
  const std::int32_t then = 11 + 6 + 1, els = then + 9;
  house.var(flag).value = ValueRecord::boolean(false);
  EXPECT_EQ(house.runCode("B1 05 00 " + ref(then - 3) + " " + ref(els - 3) + " " + c + " E0 B0 01 08 " +
                          ref(flag) + " A1 E2 FF"),
            1);
  EXPECT_TRUE(flagSet());
}

}  // namespace
}  // namespace engine::interp::testing
