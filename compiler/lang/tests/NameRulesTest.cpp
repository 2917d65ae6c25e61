// How German words and object names share the statements: a name wins
// where a value or a statement may stand, a phrase of several words wins
// over a name that is its first word.
#include <gtest/gtest.h>

#include "compiler/lang/tests/LangProject.h"

namespace compiler::lang::testing {
namespace {

TEST(NameRules, ObjectNamesAndPhrases) {
  struct Case {
    const char* what;
    std::vector<std::string> german, keywords;
  } cases[] = {
      {"object named like a clock word",
       {"wenn Monat ist gleich 5 dann", "Monat setzen auf 1", "endewenn"},
       {"$IF MONAT = 5 $THEN", "MONAT := 1", "$ENDIF"}},
      {"clock word without such an object",
       {"wenn Jahr groesser 2026 dann", "endewenn"},
       {"$IF $YEAR > 2026 $THEN", "$ENDIF"}},
      {"phrase beginning with an object name",
       {"Makro aufrufen Makro1", "Makro starten Makro"},
       {"$CALL MAKRO1", "$RUN MAKRO"}},
      {"object name before an action word", {"Makro einschalten"}, {"MAKRO $ON"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectSameBytes(c.german, c.keywords);
  }
}

}  // namespace
}  // namespace compiler::lang::testing
