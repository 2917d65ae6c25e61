/*
 * Loads pictures from a temporary folder and from the built-in resources and checks transparency,
 * placement and what happens on failure. LoadPicture fills a plain image, LoadImagePicture an
 * image control, and ShowStatePicture an element whose size may follow the picture. In all three a
 * failed load returns false and leaves the earlier picture in place. The test files are written
 * first, by a helper that makes one known pattern in several formats.
 */
#include "visual/Pictures.h"

#include <gtest/gtest.h>

#include "testsupport/TempDir.h"
#include "visual/tests/ElementTesting.h"

namespace visual {
namespace {

class ElementPictures : public ::testing::Test {
 protected:
  void SetUp() override { platform::qt::harness::ensureApplication(); }
  testsupport::TempDir dir;

  // A 40 x 20 picture, blue with a red square in the middle.
  void writePicture(const std::string& name, const char* format) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 5; y < 15; ++y)
      for (int x = 15; x < 25; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    // A fatal assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file(name)), format));
  }
};

TEST_F(ElementPictures, FilesByExtensionOrKindAndBitmapTransparency) {
  writePicture("bild.bmp", "BMP");
  writePicture("foto.jpg", "JPG");
  writePicture("icon.png", "PNG");
  QImage p;
  ASSERT_TRUE(LoadPicture(p, ' ', "bild.bmp", ' ', clBlue, dir.path()));
  // The corner is blue, the colour passed as transparent; the point (20, 10) lies in the red
  // square and stays opaque.
  EXPECT_EQ(qAlpha(p.pixel(0, 0)), 0);  // the fixed transparent colour
  EXPECT_EQ(qAlpha(p.pixel(20, 10)), 255);
  ASSERT_TRUE(LoadPicture(p, ' ', "icon.png", ' ', clBlue, dir.path()));
  EXPECT_EQ(qAlpha(p.pixel(0, 0)), 255);  // only bitmaps
  EXPECT_TRUE(LoadPicture(p, ' ', "  foto.jpg ", ' ', clBlue, dir.path()));
  // A full path is used as it is, so the folder passed with it does not matter.
  EXPECT_TRUE(LoadPicture(p, ' ', dir.file("icon.png"), ' ', clBlue, "/anderswo"));
  // The kind letter in front of the file name.
  ASSERT_TRUE(LoadPicture(p, ' ', "Bbild.bmp", '1', clBlue, dir.path()));
  EXPECT_EQ(qAlpha(p.pixel(0, 0)), 0);

  QImage kept(3, 3, QImage::Format_RGB32);
  // Both images share their pixels until one is changed, so they compare equal as long as the
  // failed loads leave kept alone.
  QImage before = kept;
  EXPECT_FALSE(LoadPicture(kept, ' ', "fehlt.bmp", ' ', clBlue, dir.path()));
  EXPECT_FALSE(LoadPicture(kept, ' ', "   ", ' ', clBlue, dir.path()));
  dir.write("kaputt.png", "kein Bild");
  EXPECT_FALSE(LoadPicture(kept, ' ', "kaputt.png", ' ', clBlue, dir.path()));
  EXPECT_EQ(kept, before);
}

TEST_F(ElementPictures, ResourcesAndTheImageControl) {
  QImage p;
  EXPECT_TRUE(LoadPicture(p, ' ', "RUP_BulbSa", ' ', clBlue, ""));
  EXPECT_FALSE(LoadPicture(p, ' ', "RUP_Fehlt", ' ', clBlue, ""));
  // With the kind given as 'P' the name comes without its leading R.
  EXPECT_TRUE(LoadPicture(p, 'P', "UP_BulbSa", ' ', clBlue, ""));

  // Unstretched and centred when it fits, shrunk with its proportions when not.
  writePicture("breit.png", "PNG");
  TImage image;
  image.resize(100, 100);
  ASSERT_TRUE(LoadImagePicture(&image, ' ', "breit.png", ' ', clBlue, dir.path()));
  // Centred: (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40. At 20 x 20 the picture is halved to 20 x
  // 10 and sits (20 - 10) / 2 = 5 down, without being loaded again.
  EXPECT_EQ(image.PictureRect(), QRect(30, 40, 40, 20));
  image.resize(20, 20);
  EXPECT_EQ(image.PictureRect(), QRect(0, 5, 20, 10));
  EXPECT_FALSE(LoadImagePicture(&image, ' ', "fehlt.png", ' ', clBlue, dir.path()));
  EXPECT_EQ(image.Picture.size(), QSize(40, 20));
}

TEST_F(ElementPictures, StatePictureOnAPictureElement) {
  TPSImage element;
  element.resize(10, 10);
  EXPECT_TRUE(ShowStatePicture(&element, "RUP_BulbLe", clBlue, true));
  EXPECT_EQ(element.size(), QSize(48, 48));
  const QImage shown = element.Picture;
  // The first letter selects the kind of source, so an unknown letter fails although the resource
  // exists.
  EXPECT_FALSE(ShowStatePicture(&element, "XUP_BulbSa", clBlue, true));
  EXPECT_FALSE(ShowStatePicture(&element, "RUP_Fehlt", clBlue, true));
  EXPECT_EQ(element.Picture, shown);

  writePicture("zustand.bmp", "BMP");
  element.Stretch = true;
  element.resize(10, 10);
  ASSERT_TRUE(ShowStatePicture(&element, "B" + dir.file("zustand.bmp"), clBlue, true));
  EXPECT_EQ(element.size(), QSize(10, 10));  // a stretching element keeps its size
  EXPECT_EQ(qAlpha(element.Picture.pixel(0, 0)), 0);
  // The last argument switches transparency: with false the blue corner stays opaque.
  ASSERT_TRUE(ShowStatePicture(&element, "B" + dir.file("zustand.bmp"), clBlue, false));
  EXPECT_EQ(qAlpha(element.Picture.pixel(0, 0)), 255);
}

}  // namespace
}  // namespace visual
