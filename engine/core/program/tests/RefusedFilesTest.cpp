// Files that break their own counts, indexes or blocks are refused whole.
#include <gtest/gtest.h>

#include "engine/core/program/tests/ProgramText.h"

namespace engine {
namespace {

using testing::load;
using testing::oneObject;

// Checks that a damaged program file is refused as a whole, with an error that tells what is
// wrong. damagedFiles lists the cases as data: a name for the report, the lines, whether the end
// line is written, and a piece of the expected message. One test loads each case and looks for
// that piece; a second loads sound files of similar shape to show that the shape alone is not
// refused. The last two cover a file that cannot be opened and a header with nothing behind it.
struct Damaged {
  const char* name;
  std::vector<std::string> lines;
  // False leaves out the closing "@END" line, which is a damage of its own.
  bool end = true;
  // Searched for anywhere in the error, so the rest of the wording may change without breaking the
  // case.
  const char* errorPart;
};

// Each entry contradicts something the file itself declares. "CodeShort" declares 3 code bytes,
// but "B1 05 *E" brings 2 before the end mark; "CodeCut" has its 2 bytes but lacks the mark. The
// numbers in the expected text are part of the check. A new kind of refusal in the reader needs
// just one more entry here.
std::vector<Damaged> damagedFiles() {
  return {
      {"NoEndLine", oneObject({"NA=A"}), false, "@END"},
      {"VariableOutsideCount", {"@INIT", "VARCNT=1", "@VAR=1", "NA=X"}, true, "outside the variable count"},
      {"VariableTwice", {"@INIT", "VARCNT=1", "@VAR=0", "@VAR=0"}, true, "second section"},
      {"MissingVariable", {"@INIT", "VARCNT=2", "@VAR=0"}, true, "no section for variable 1"},
      {"ObjectOutsideCount", {"@INIT", "OBJCNT=1", "@OBJECT=-1"}, true, "outside the object count"},
      {"MissingObject", {"@INIT", "OBJCNT=2", "@OBJECT=0", "@ENDOBJ"}, true, "no section for object 1"},
      {"SecondCountLine", {"@INIT", "OBJCNT=1", "OBJCNT=2"}, true, "second count line"},
      {"NegativeCount", {"@INIT", "OBJCNT=-4"}, true, "negative count"},
      {"CountBeyondFile", {"@INIT", "OBJCNT=2000000000"}, true, "exceeds what the file holds"},
      {"ValueVarOutside", oneObject({"IV=1"}, 1), true, "names variable 1"},
      {"CounterVarOutside", oneObject({"IC=-1"}), true, "names variable -1"},
      {"SurplusDevice",
       {"@INIT", "OBJCNT=2", "DEVCNT=1", "@OBJECT=0", "&DEV", "@ENDOBJ", "@OBJECT=1", "&DEV", "@ENDOBJ"},
       true,
       "more device blocks"},
      {"CodeShort", oneObject({"&CODE=3", "B1 05 *E"}), true, "code ends after 2 of 3"},
      {"CodeLong", oneObject({"&CODE=1", "B1 05 *E"}), true, "more code bytes"},
      {"CodeCut", oneObject({"&CODE=2", "B1 05 "}), true, "ends before its 2 bytes"},
      {"CodeBadPair", oneObject({"&CODE=1", "G1 *E"}), true, "malformed"},
      {"PlanSurplus", oneObject({"&PL=1", "a;b", "c;d"}), true, "more lines than declared"},
      {"PlanShort", oneObject({"&PL=2", "a;b"}), true, "holds 1 of its 2"},
      {"GroupTwoLines", oneObject({"&G=1", "A;", "B;"}), true, "more lines"},
      {"GroupNoLine", oneObject({"&G=1"}), true, "without its line"},
      {"SignalSurplus", oneObject({"&SI=1", "WC=1;", "WC=2;"}), true, "more lines"},
      {"SecondCodeBlock", oneObject({"&CODE=1", "FF *E", "&CODE=1", "FF *E"}), true, "second &CODE"},
      {"TimedSurplus", oneObject({"ET=1", "ET=2"}), true, "more timed objects"},
      {"StatusVarOutside", oneObject({"SC=1", "SV=5;"}, 1), true, "state variable 5"},
      {"OwnerOutside", {"@INIT", "VARCNT=1", "@VAR=0", "OI=3"}, true, "owner object 3"},
      {"SpecialOutside", {"@INIT", "OBJCNT=0", "HILEV=0"}, true, "special object 0"},
      {"TypeSurplus", {"@TYPES=1", "A;1Z:x", "B;1Z:y"}, true, "more type lines"},
      {"ViewSurplus", {"@VIEWS=1", "V1", "V2"}, true, "more views"},
      {"ViewRowOutside",
       {"@INIT", "OBJCNT=0", "@VIEWS=1", "V1", "-ObjCnt=1", "-Obj=0;0"},
       true,
       "names object 0"},
      {"ViewRowShortOfValues", {"@VIEWS=1", "V1", "-ObjCnt=1", "-Obj=0;3;1"}, true, "value count"},
      {"ValueKeySurplus", {"@VALKEYS=1", "B;STATE;X", "F;LEVEL;Y"}, true, "more value-key"},
      {"PresenceSurplus", {"@PS=1", "127;1;2;#0", "127;1;2;#1"}, true, "presence-simulation"},
      {"ModuleSurplus", {"@INIT", "MODCNT=1", "@MOD=A", "@MOD=B"}, true, "more module sections"},
      {"ModuleMissing", {"@INIT", "MODCNT=2", "@MOD=A"}, true, "1 module sections for the module count 2"},
      {"ModuleMemberOutside",
       {"@INIT", "OBJCNT=0", "MODCNT=1", "@MOD=A", "MDC=1", "MOB=4;"},
       true,
       "names object 4"},
  };
}

TEST(RefusedFiles, EveryDamageRefusesTheWholeFile) {
  for (const Damaged& d : damagedFiles()) {
    const ProgramLoad result = load(d.lines, d.end);
    // Non-fatal checks let the loop go on after a failing case, and the name printed with each one
    // tells which entry it was.
    EXPECT_EQ(result.result, kProgramRefused) << d.name;
    // A refused file must not hand out tables that were filled before the damage was met.
    EXPECT_EQ(result.tables, nullptr) << d.name;
    EXPECT_NE(result.error.find(d.errorPart), std::string::npos) << d.name << ": " << result.error;
    // Every refusal also has to say at which line of the file it happened.
    EXPECT_NE(result.error.find("line "), std::string::npos) << d.name;
  }
}

TEST(RefusedFiles, ControlFilesOfTheTableLoad) {
  // The same shapes within their counts are read, so the refusals above
  // come from the damage and not from the shape.
  const std::vector<std::vector<std::string>> good = {
      oneObject({"ET=1", "&CODE=2", "B1 05 *E", "&PL=1", "a;b", "&G=1", "A;", "&SI=1", "WC=1;"}),
      oneObject({"IV=0", "SC=1", "SV=0;"}, 1),
      {"@INIT", "OBJCNT=2", "DEVCNT=2", "@OBJECT=0", "&DEV", "@ENDOBJ", "@OBJECT=1", "&DEV", "@ENDOBJ"},
      {"@VIEWS=1", "V1", "-ObjCnt=1", "-Obj=0;0", "@INIT", "OBJCNT=1", "@OBJECT=0", "@ENDOBJ"},
  };
  // The last of these files has its view row before the section that declares the object it names.
  // It has to load, so a row's object index can be judged only once the object count is known.
  for (const auto& lines : good) {
    const ProgramLoad result = load(lines);
    EXPECT_TRUE(result.ok()) << result.error;
  }
}

TEST(RefusedFiles, MissingFileCannotBeOpened) {
  const ProgramLoad result = readProgramFile("/nonexistent/dir/x.KEX", EngineConfig{}, 0);
  // A file that cannot be opened has a result of its own, so that a caller can tell it from one
  // that was read and refused.
  EXPECT_EQ(result.result, kProgramCannotOpen);
  EXPECT_FALSE(result.error.empty());
}

TEST(RefusedFiles, HeaderWithoutVersionLineIsRefused) {
  // The text ends after its header, so there is no version line to read. It is built by hand
  // because programText always writes one.
  const ProgramLoad result = readProgramText("@KVR317 - 5T5\r\n", EngineConfig{}, 0);
  EXPECT_EQ(result.result, kProgramRefused);
}

}  // namespace
}  // namespace engine
