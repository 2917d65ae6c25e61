/*
 * Checks the string helpers and the output functions behind XML-RPC. The helpers run through
 * tables of cases; the tag functions take an offset by reference, so their rows also state where
 * it must stand afterwards, which is how a caller tells a hit from a miss. The output tests share
 * a fixture that redirects the error and log sinks into vectors and puts the previous sinks and
 * verbosity back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LogSink.h"
#include "xmlrpc/XmlRpcUtil.h"

using namespace XmlRpc;

// The rows are checked in both directions, so only reversible pairs belong here. The last row
// passes explicit lengths because a plain literal would end at the zero byte: 3 bytes become 6, as
// "<" turns into four characters.
TEST(UtilEntities, EncodeAndDecode) {
  struct Case {
    std::string plain;
    std::string coded;
  } cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"<a&b>", "&lt;a&amp;b&gt;"},
      {"'x'", "&apos;x&apos;"},
      {"\"q\"", "&quot;q&quot;"},
      {"&&", "&amp;&amp;"},
      {std::string("a\0<", 3), std::string("a\0&lt;", 6)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeEntities(c.plain), c.coded);
    EXPECT_EQ(decodeEntities(c.coded), c.plain);
  }
}

// One-way cases: numeric references, unknown names, capitals and entities without a semicolon pass
// through unchanged. In "&&amp;" the first "&" is copied and the entity after it is still decoded.
TEST(UtilEntities, DecodeCopiesWhatIsNoEntity) {
  struct Case {
    std::string coded;
    std::string plain;
  } cases[] = {
      {"a&lt;b&#65;", "a<b&#65;"},
      {"&", "&"},
      {"a&", "a&"},
      {"&lt", "&lt"},
      {"&LT;", "&LT;"},
      {"&nbsp;&gt;", "&nbsp;>"},
      {"&amp;lt;", "&lt;"},  // decoded once, left to right
      {"&&amp;", "&&"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeEntities(c.coded), c.plain) << c.coded;
}

// The offset ends behind the closing tag: 6 + 3 + 7 = 16 in the first row. An empty result alone
// is ambiguous: an empty element moves the offset to 15, a missing tag leaves it. Starting at 1
// misses the first opening tag, so the second element is found and the offset becomes 28. Starts
// outside the text come back unchanged.
TEST(UtilTags, TagContent) {
  struct Case {
    std::string xml;
    int start;
    std::string result;
    int end;  // position afterwards
  } cases[] = {
      {"<name>abc</name>rest", 0, "abc", 16},
      {"xx<name></name>", 0, "", 15},
      {"<name>abc", 0, "", 0},   // no closing tag
      {"abc</name>", 0, "", 0},  // no opening tag
      {"<name>a</name><name>b</name>", 1, "b", 28},
      {"<name>a</name>", 14, "", 14},  // at the end
      {"<name>a</name>", 99, "", 99},
      {"<name>a</name>", -3, "", -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    int offset = c.start;
    EXPECT_EQ(tagContent("<name>", c.xml, offset), c.result);
    EXPECT_EQ(offset, c.end);
  }
}

// The search may pass over other text: in "ab</value>cd" the tag begins at 2 and has 8 characters,
// giving 10. From offset 1 the first tag no longer matches, so the second one ends the search at
// 16.
TEST(UtilTags, SkipPastTag) {
  struct Case {
    std::string xml;
    int start;
    bool found;
    int end;
  } cases[] = {
      {"ab</value>cd", 0, true, 10},
      {"</value></value>", 1, true, 16},
      {"ab</valu", 0, false, 0},
      {"</value>", 8, false, 8},
      {"", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    int offset = c.start;
    EXPECT_EQ(skipPastTag("</value>", c.xml, offset), c.found);
    EXPECT_EQ(offset, c.end);
  }
}

// Here only white space may stand before the tag: five such characters plus the 7 of the tag give
// 12. On a mismatch the offset goes back to the start, so skipped blanks are not consumed and the
// caller can try another tag.
TEST(UtilTags, TagFollows) {
  struct Case {
    std::string xml;
    int start;
    bool follows;
    int end;
  } cases[] = {
      {"  <value>x", 0, true, 9}, {"\t\r\n\v\f<value>", 0, true, 12},
      {"<value>", 0, true, 7},    {"<values>", 0, false, 0},  // the closing '>' differs
      {"<Value>", 0, false, 0},                               // case matters
      {"x<value>", 0, false, 0},  {"  <val", 0, false, 0},
      {"   ", 0, false, 0},       {"<value>", 7, false, 7},
      {"a<value>", 1, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    int offset = c.start;
    EXPECT_EQ(tagFollows("<value>", c.xml, offset), c.follows);
    EXPECT_EQ(offset, c.end);
  }
}

// Takes whatever tag comes next, opening or closing, after optional white space. Other text in
// front gives an empty tag and leaves the offset, even when blanks were passed first.
TEST(UtilTags, NextTag) {
  struct Case {
    std::string xml;
    int start;
    std::string tag;
    int end;
  } cases[] = {
      {" <i4>12", 0, "<i4>", 5},
      {"</value>", 0, "</value>", 8},
      {"abc<i4>", 0, "", 0},
      {"  abc", 0, "", 0},
      {"<i4", 0, "<i4", 3},  // no '>': up to the end
      {"<a><b>", 3, "<b>", 6},
      {"<a>", 3, "", 3},
      {"", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    int offset = c.start;
    EXPECT_EQ(nextTag(c.xml, offset), c.tag);
    EXPECT_EQ(offset, c.end);
  }
}

class UtilOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambdas hold this, so the sinks must be swapped back in TearDown before the fixture
    // object is destroyed. The setters return the previous sink, which is kept for that.
    oldError_ = platform::setErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
    oldLog_ = platform::setLogSink([this](std::string_view line) { logs_.emplace_back(line); });
    oldLevel_ = getVerbosity();
  }
  void TearDown() override {
    platform::setErrorSink(oldError_);
    platform::setLogSink(oldLog_);
    setVerbosity(oldLevel_);
  }
  std::vector<std::string> errors_, logs_;
  platform::LineSink oldError_, oldLog_;
  int oldLevel_ = 0;
};

// With level 2 a message of level 2 passes and one of level 3 is dropped. The level is also
// visible through platform::logLevel, and log lines do not reach the error sink.
TEST_F(UtilOutput, LogLinesPassOnlyUpToTheLevel) {
  setVerbosity(0);
  writeLog(1, "silent %d", 1);
  EXPECT_TRUE(logs_.empty());
  setVerbosity(2);
  EXPECT_EQ(platform::logLevel(), 2);
  writeLog(2, "XmlRpcSource::close: closing socket %d.", 5);
  writeLog(3, "too verbose");
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_EQ(logs_[0], "XmlRpcSource::close: closing socket 5.");
  EXPECT_TRUE(errors_.empty());
}

// Errors get through at verbosity 0. A text of 5000 characters arrives as its first 1023.
TEST_F(UtilOutput, ErrorsAlwaysReachTheHandlerAndAreCut) {
  setVerbosity(0);
  writeError("Fehler in XmlRpcDispatch::work: Fehler in select (%d).", -1);
  std::string longText(5000, 'x');
  writeError("%s", longText.c_str());
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_EQ(errors_[0], "Fehler in XmlRpcDispatch::work: Fehler in select (-1).");
  EXPECT_EQ(errors_[1], std::string(1023, 'x'));
}

TEST_F(UtilOutput, HandlersCanBeReplacedAndRestored) {
  struct Collect : XmlRpcErrorHandler {
    std::vector<std::string> seen;
    void error(const char* message) override { seen.emplace_back(message); }
  } collect;
  // While a handler is set it gets the message in place of the sink, so "one" is missing from
  // errors_. Passing nullptr brings back the default path, and must happen before collect leaves
  // the scope because only its address is handed over.
  XmlRpcErrorHandler::setErrorHandler(&collect);
  writeError("one");
  XmlRpcErrorHandler::setErrorHandler(nullptr);
  writeError("two");
  EXPECT_EQ(collect.seen, std::vector<std::string>{"one"});
  EXPECT_EQ(errors_, std::vector<std::string>{"two"});
}
