/*
 * Pins down the text, number, time and JSON helpers by pairs of input and expected result, with
 * the odd inputs next to the plain ones. The number helpers answer bad input with a fallback value
 * instead of an error. The picture test puts a recording fake behind LoadPicture, so it can check
 * which source, name and format a reference leads to without any image data.
 */
#include "configurator/model/TextHelpers.h"

#include <gtest/gtest.h>

#include "configurator/model/Pictures.h"

namespace model {
namespace {

TEST(TextHelpers, PaddingTrimmingAndCleaning) {
  EXPECT_EQ(PadLeftZero("7", 3), "007");
  EXPECT_EQ(PadLeftZero("1234", 3), "1234");
  EXPECT_EQ(PadLeftBlank("ab", 4), "  ab");
  EXPECT_EQ(TrimLeadingBlanks("   x"), "x");
  // A text of a single blank is kept, so the result does not become empty. A lone quote character
  // is kept in the same way below.
  EXPECT_EQ(TrimLeadingBlanks(" "), " ");
  EXPECT_EQ(TrimTrailingBlanks("x  "), "x");
  EXPECT_EQ(StripQuoteChar("\"abc\"", '"'), "abc");
  EXPECT_EQ(StripQuoteChar("\"", '"'), "\"");
  EXPECT_EQ(BlanksToUnderscore("Licht K\xFC"
                               "che"),
            "Licht_K\xFC"
            "che");
  // The ampersand turns into a blank, which with its two neighbours makes three, and double quotes
  // become acute accents. Outer blanks go.
  EXPECT_EQ(SanitizeText("  Tom & \"Jerry\" "), "Tom   \xB4Jerry\xB4");
  // Both positions count from 0 and the end is included: 1 to 3 gives "bcd".
  EXPECT_EQ(CopyCharRange("abcdef", 1, 3), "bcd");
  EXPECT_EQ(CopyCharRange("abcdef", 3, 1), "");
  // The result counts from the start of the text, not from the start position: 5, not 2.
  EXPECT_EQ(PCharPosFrom("abcabc", 'c', 3), 5);
  EXPECT_EQ(PCharPosFrom("abc", 'x', 0), -1);
  EXPECT_EQ(PCharPosFrom("a\xE4", '\xE4', 0), 1);
}

TEST(TextHelpers, Numbers) {
  EXPECT_EQ(StrToIntTolerant("42", 0), 42);
  EXPECT_EQ(StrToIntTolerant("-7", 0), -7);
  EXPECT_EQ(StrToIntTolerant("$FF", 0), 255);
  EXPECT_EQ(StrToIntTolerant("4x", 9), 9);
  EXPECT_EQ(StrToIntTolerant("", 9), 9);
  // Too large for an int, so the fallback is returned, as for text that is no number.
  EXPECT_EQ(StrToIntTolerant("99999999999", 3), 3);
  EXPECT_DOUBLE_EQ(StrToFloatTolerant("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloatTolerant("1,5"), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloatTolerant("abc"), 0);
  EXPECT_EQ(FloatToStrLocale(21.5), "21,5");
  EXPECT_EQ(FloatToStrLocale(3), "3");
  EXPECT_EQ(FormatTemperature(21.54), "21,5");
  // Three significant digits are kept, so 1234 becomes 1230, written with a dot for thousands and
  // a comma for decimals.
  EXPECT_EQ(FormatTemperature(1234.0), "1.230,0");
  EXPECT_EQ(TimeTextToSeconds("01:02:03"), 3723);
  EXPECT_EQ(TimeTextToSeconds("07:30"), 27000);
  EXPECT_EQ(TimeTextToSeconds("  :  :  "), 0);
  // An hour out of range gives 0, which cannot be told from midnight.
  EXPECT_EQ(TimeTextToSeconds("25:00"), 0);
}

TEST(TextHelpers, JsonFindValue) {
  const char* json = "{\"a\":{\"b\":2,\"c\":\"x,y\"},\"d\": 5 }";
  EXPECT_EQ(JsonFindValue(json, "a;b"), "2");
  // An object value runs up to its closing brace but does not include it.
  EXPECT_EQ(JsonFindValue(json, "a"), "{\"b\":2,\"c\":\"x,y\"");
  EXPECT_EQ(JsonFindValue(json, "a;c"), "\"x");  // a comma ends the value, also inside a string
  EXPECT_EQ(JsonFindValue(json, "d"), "5");
  // The colon must follow the key directly; a blank between them makes the key count as missing.
  EXPECT_EQ(JsonFindValue("{\"a\" :1}", "a"), "");
  EXPECT_EQ(JsonFindValue("{\"b\":1,\"a", "a"), "");
  EXPECT_EQ(JsonFindValue(json, "zz"), "");
}

// Records the last load, with a prefix that tells file from resource. A load set to fail still
// records its name, so an empty text afterwards shows that LoadPicture cleared the picture.
class FakePicture : public Picture {
 public:
  void clear() override { loaded.clear(); }
  bool loadFile(const std::string& path, PictureFormat f) override {
    loaded = "file:" + path;
    format = f;
    return !fail;
  }
  bool loadResource(const std::string& name, PictureFormat f) override {
    loaded = "res:" + name;
    format = f;
    return !fail;
  }
  bool holdsBitmap() const override { return format == PictureFormat::Bitmap && !loaded.empty(); }
  void makeTransparent(Colour c) override { transparent = c; }
  std::string loaded;
  PictureFormat format = PictureFormat::None;
  Colour transparent = -1;
  bool fail = false;
};

TEST(Pictures, ReferencesPickFileOrResourceAndKind) {
  FakePicture pic;
  // The leading R marks a resource and is cut off; UB then means a bitmap and UP a PNG. The bitmap
  // also gets the given colour as its transparent one.
  EXPECT_TRUE(LoadPicture(&pic, ' ', "RUB_Z_Power", 0, 0xFF0000, "/pics"));
  EXPECT_EQ(pic.loaded, "res:UB_Z_Power");
  EXPECT_EQ(pic.format, PictureFormat::Bitmap);
  EXPECT_EQ(pic.transparent, 0xFF0000);
  EXPECT_TRUE(LoadPicture(&pic, ' ', "RUP_BulbSa", 0, 0, "/pics"));
  EXPECT_EQ(pic.loaded, "res:UP_BulbSa");
  EXPECT_EQ(pic.format, PictureFormat::Png);
  EXPECT_TRUE(LoadPicture(&pic, ' ', "haus.jpg", 0, 0, "/pics"));
  EXPECT_EQ(pic.loaded, "file:/pics/haus.jpg");
  EXPECT_EQ(pic.format, PictureFormat::Jpeg);
  EXPECT_TRUE(LoadPicture(&pic, ' ', "plan.gif", 0, 0, "/pics"));  // unknown extension: stays empty
  EXPECT_EQ(pic.loaded, "");
  // A blank reference is a failure, unlike the unknown extension above, which returns true with an
  // empty picture.
  EXPECT_FALSE(LoadPicture(&pic, ' ', "   ", 0, 0, "/pics"));
  EXPECT_FALSE(LoadPicture(nullptr, ' ', "RUP_BulbSa", 0, 0, "/pics"));
  pic.fail = true;
  EXPECT_FALSE(LoadPicture(&pic, ' ', "RUP_BulbSa", 0, 0, "/pics"));
  EXPECT_EQ(pic.loaded, "");
}

}  // namespace
}  // namespace model
