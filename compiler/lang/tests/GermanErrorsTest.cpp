// A German statement with a typo, or a form the engine has no statement
// for, is refused with the report's syntax error: its row, its text and
// the token that was not expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/lang/tests/LangProject.h"

namespace compiler::lang::testing {
namespace {

struct Case {
  const char* what;
  std::vector<std::string> lines;
  int code;
  int row;
  std::string token;
};

TEST(GermanErrors, ReportRowTextAndToken) {
  const std::vector<Case> cases = {
      {"action word", {"Flurlicht einschalten", "Flurlicht einschaltn"}, -256, 2, "EINSCHALTN"},
      {"object name", {"Flurlciht einschalten"}, -101, 1, "FLURLCIHT"},
      {"time word", {"warte 5 Sekundn"}, -221, 1, "SEKUNDN"},
      {"comparison",
       {"wenn Temperatur groeser 20 dann", "Dielenlicht einschalten", "endewenn"},
       -255,
       1,
       "GROESER"},
      {"macro", {"warte 5 Sekunden", "Makro aufrufen Makro2"}, -201, 2, "MAKRO2"},
      {"then missing",
       {"wenn Flurlicht eingeschaltet dan", "Dielenlicht einschalten", "endewenn"},
       -264,
       3,
       ""},
      // The e-mail dialog writes address and text as one text; the mail
      // statement takes recipients, subject and body.
      {"one-text mail",
       {"\x1c"
        "e-mail senden (\"a@b.de,Hallo\")"},
       -216,
       1,
       ")"},
      // No statement of the engine keeps a change from being sent.
      {"do not send",
       {"\x1c"
        "NOSEND Flurlicht"},
       -101,
       1,
       "NOSEND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LangProject p(Language::German);
    const CompileResult r = p.compile(c.lines);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.bytes.empty());
    ASSERT_FALSE(r.report.empty());
    std::string line = c.lines[static_cast<std::size_t>(c.row - 1)];
    if (!line.empty() && line[0] == '\x1c') line.erase(0, 1);
    EXPECT_EQ(r.report.back(), "SYNTAX ERROR:" + std::to_string(-c.code) + "; OBJECT:TESTMAKRO; ROW:" +
                                   std::to_string(c.row) + "; TEXT:" + line + "; EXP:" + c.token);
  }
}

}  // namespace
}  // namespace compiler::lang::testing
