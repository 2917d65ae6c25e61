// The three JSON scanners with their quirks.
#include <gtest/gtest.h>

#include "configurator/hardware/core/JsonScan.h"

namespace hardware {
namespace {

struct PathCase {
  const char* text;
  const char* path;
  const char* want;
};

TEST(JsonScan, PathValueTable) {
  const PathCase cases[] = {
      {R"({"a":{"b":1,"c":2}})", "a;c", "2"},
      {R"({"a":{"b":1,"c":2}})", "a", R"({"b":1,"c":2)"},  // object without its closing brace
      {R"({"a":[1,[2,3]],"b":4})", "a", "[1,[2,3]]"},      // array whole
      {R"({"a" :1})", "a", ""},                            // blank before the colon
      {R"({"a": "x y" ,"b":2})", "a", R"("x y")"},         // trimmed, quotes kept
      {R"({"a":"x,}y","b":2})", "a", R"("x,}y")"},         // "," and "}" inside a string
      {R"({"x":1,"b":{"c":5}})", "a;c", ""},               // first key missing
      // Later keys are searched after the earlier ones, not inside them.
      {R"({"a":{"b":1},"c":7})", "a;c", "7"},
      {R"({"a":1,"zz":"n"})", "b", ""},
      {R"({"s":"a\"b","t":1})", "t", "*Error in JSON-Structure"},  // no escapes: the quote ends it
      {R"({"a":"open})", "b", "*Error in JSON-Structure"},
      // An unclosed string as the value itself runs to the end of the text.
      {R"({"a":1,"b":"open})", "b", R"("open})"},
      {R"({"a":1})", "", ""},
      {"", "a", ""},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(JsonPathValue(c.text, c.path), c.want) << c.text << " / " << c.path;
}

TEST(JsonScan, ArrayItemTable) {
  struct Case {
    const char* text;
    int n;
    const char* want;
  } cases[] = {
      {"[1, 2, 3]", 3, "3"},
      {"[1, 2, 3]", 4, ""},
      {"[1, 2, 3]", 0, ""},
      {"[[1,2],[3,4]]", 2, "2]"},  // brackets do not protect a comma
      {"[[1,2],[3,4]]", 4, "4"},   // last one cut before the unpaired bracket
      {R"([{"a":1,"b":2},{"c":3}])", 1, R"({"a":1,"b":2})"},
      {R"([{"a":1,"b":2},{"c":3}])", 2, R"({"c":3})"},
      {R"(["x,y","z"])", 1, R"("x,y")"},
      {"  [ 7 ]  ", 1, "7"},
      {"[]", 1, ""},
      {"[]", 2, ""},
      {R"({"c":3}})", 1, R"({"c":3})"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonArrayItem(c.text, c.n), c.want) << c.text << " / " << c.n;
}

TEST(JsonScan, BareKeyValueTable) {
  const PathCase cases[] = {
      {R"([ADDRESS:"NEQ1:1",DIRECTION:1])", "ADDRESS", R"("NEQ1:1")"},
      {R"([ADDRESS:"NEQ1:1",DIRECTION  : 2 ,FLAGS:1])", "DIRECTION", "2"},
      {R"({A:{x:1,y:2},B:3})", "A", "{x:1,y:2"},
      {R"({A:[1,2],B:3})", "A", "[1,2]"},
      {R"({"A":1})", "A", ""},  // quoted keys are not bare keys
      {R"({A:"open})", "B", "*Error in JSON-Structure"},
      {R"({XA:1,A:2})", "A", "2"},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(JsonBareKeyValue(c.text, c.path), c.want) << c.text << " / " << c.path;
}

}  // namespace
}  // namespace hardware
