// Numbers on the wire use the C locale even when the process runs in a
// German locale, whose decimal separator is ",".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "xmlrpc/CStringHelpers.h"
#include "xmlrpc/XmlRpcValue.h"

using XmlRpc::XmlRpcValue;

namespace {

// Puts the whole process into a German locale for one test and back to "C" afterwards. The
// system's own locale is tried first; building one is the fallback.
class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
      // Build the locale into a private folder when the system has none.
      char pattern[] = "/tmp/orv-locale-XXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      dir_ = pattern;
      std::string command = "localedef -i de_DE -f UTF-8 " + dir_ + "/de_DE.UTF-8 >/dev/null 2>&1";
      // The exit status is not looked at; the setlocale call below decides whether the locale is
      // usable.
      std::system(command.c_str());
      // LOCPATH tells the C library where to look, so it must be set before the second setlocale.
      setenv("LOCPATH", dir_.c_str(), 1);
      ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
          << "no German locale (the package \"locales\" provides localedef and its sources)";
    }
    // Without an active decimal comma the tests would pass without proving anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    // The name is empty when the system locale was used, and then there is nothing to delete.
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

}  // namespace

TEST_F(GermanLocale, ValuesWriteAndReadDoublesWithAPoint) {
  EXPECT_EQ(XmlRpcValue(2.5).toXml(), "<value><double>2.500000</double></value>");
  EXPECT_EQ(XmlRpcValue(-0.25).toText(), "-0.250000");
  const std::string xml = "<value><double>2.5</double></value>";
  int offset = 0;
  XmlRpcValue v;
  ASSERT_TRUE(v.fromXml(xml, offset));
  EXPECT_EQ(static_cast<double>(v), 2.5);
}

TEST_F(GermanLocale, NumberHelpersUseAPoint) {
  char* text = XmlRpc::StrFromDouble(2.5, 2);
  EXPECT_STREQ(text, "2.50");
  // The returned text belongs to the caller and is released with free, before the pointer is used
  // again.
  std::free(text);
  // A precision of -1 adds no padding zeros, while 2 gave "2.50".
  text = XmlRpc::StrFromDouble(2.5, -1);
  EXPECT_STREQ(text, "2.5");
  std::free(text);
  bool ok = false;
  EXPECT_EQ(XmlRpc::StrToDouble("3.5", ok), 3.5);
  // Reading also accepts a comma as the separator.
  EXPECT_EQ(XmlRpc::StrToDouble("3,5", ok), 3.5);
}
