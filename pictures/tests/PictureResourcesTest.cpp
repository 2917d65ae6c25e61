/*
 * Checks that the pictures named by the icon catalogue and the built-in types can be loaded and
 * have something drawn in them, then how loading treats files, missing names and an unknown kind.
 * The names come from the model's own tables, so an entry added there without its drawing fails
 * here. Each test first makes sure of the Qt application object.
 */
#include "pictures/PictureResources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <set>

#include "configurator/model/Fields.h"
#include "configurator/model/Project.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/testing/WidgetTesting.h"

namespace pictures {
namespace {

void expectDrawn(const std::string& reference) {
  // These references have to be found among the resources, so the base folder plays no part.
  QImage image = loadPicture(reference, ' ', "/keine/bilder");
  ASSERT_FALSE(image.isNull()) << reference;
  EXPECT_TRUE(image.width() == 32 || image.width() == 48) << reference;
  EXPECT_EQ(image.width(), image.height()) << reference;
  // Not blank: some pixels are drawn, some are left clear.
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
  // More than a twentieth of the pixels must be visible: for 32 by 32 that is at least 52 of 1024.
  EXPECT_GT(drawn, image.width() * image.height() / 20) << reference;
  EXPECT_LT(drawn, image.width() * image.height()) << reference;
}

TEST(PictureResources, EveryCatalogueIconAndStatePictureIsThere) {
  platform::qt::harness::ensureApplication();
  std::vector<model::IconEntry> icons = model::LoadIconCatalog();
  EXPECT_EQ(icons.size(), 177u);
  for (const model::IconEntry& e : icons) expectDrawn("R" + e.name);

  // Every picture of every built-in state-picture set, as the sets name them.
  model::Project p;
  p.SystemList = "HM;FHZ;";  // with the HomeMatic and FHZ sets
  model::LoadBuiltInTypes(p);
  ASSERT_GE(p.ZustInfoRecs.size(), 60u);
  std::set<std::string> statePictures;
  for (std::size_t i = 0; i < p.ZustInfoRecs.size(); ++i) {
    std::string info = model::BuildStateBitmapInfo(p, i);
    for (int n = 1; n <= model::CountSemiFields(info) + 1; ++n) {
      std::string field = model::GetSemiField(n, info);
      std::size_t key = field.find("B:");
      // "B:" counts only behind at least one other character, and the text after it is the
      // reference. The set drops repeats, so its size below is the number of different pictures.
      if (key != std::string::npos && key > 0) statePictures.insert(field.substr(key + 2));
    }
  }
  EXPECT_GT(statePictures.size(), 100u);
  for (const std::string& ref : statePictures) expectDrawn(ref);
}

TEST(PictureResources, FilesMissingNamesAndUnknownFormats) {
  platform::qt::harness::ensureApplication();
  EXPECT_TRUE(hasPicture("UP_BulbSa"));
  EXPECT_FALSE(hasPicture("UP_Fehlt"));
  EXPECT_FALSE(hasPicture(""));
  EXPECT_TRUE(loadPicture("RUP_Fehlt", ' ', "").isNull());
  EXPECT_TRUE(loadPicture("RUQ_BulbSa", ' ', "").isNull());  // kind Q: nothing to load

  QTemporaryDir dir;
  QImage red(10, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(dir.filePath("haus.png"), "PNG"));
  ASSERT_TRUE(red.save(dir.filePath("haus.gif.bmp"), "BMP"));
  std::string folder = dir.path().toStdString();
  EXPECT_EQ(loadPicture("haus.png", ' ', folder).size(), QSize(10, 6));
  // An absolute path is taken as it stands, whatever the base folder.
  EXPECT_EQ(loadPicture(folder + "/haus.png", ' ', "/anderswo").size(), QSize(10, 6));
  EXPECT_EQ(loadPicture("haus.gif.bmp", ' ', folder).size(), QSize(10, 6));
  EXPECT_TRUE(loadPicture("haus.PNG.txt", ' ', folder).isNull());
  EXPECT_TRUE(loadPicture("fehlt.png", ' ', folder).isNull());
}

}  // namespace
}  // namespace pictures
