/*
 * Runs a table of picture references through ResolvePictureRef and compares whether each names a
 * file, its path and its picture format.
 */
#include "format/PictureRef.h"

#include <gtest/gtest.h>

namespace format {
namespace {

TEST(PictureRef, FileOrResourceAndKind) {
  struct Case {
    const char* reference;
    char kind;
    bool isFile;
    const char* path;
    PictureFormat format;
  };
  // "RUB_Z_Power" loses its leading R, and the second character of the rest, B, gives Bitmap. File
  // references take the format from the extension in either case, even when kind 'P' is given for
  // a .jpg.
  const Case cases[] = {
      {"RUB_Z_Power", ' ', false, "UB_Z_Power", PictureFormat::Bitmap},
      {"UP_BulbSa", ' ', false, "UP_BulbSa", PictureFormat::Png},
      {"  RUJ_Modul ", ' ', false, "UJ_Modul", PictureFormat::Jpeg},
      {"RUP_BulbSa", 'B', false, "UP_BulbSa", PictureFormat::Bitmap},  // a given kind wins
      {"RUX", ' ', false, "UX", PictureFormat::None},                  // too short for a kind
      {"RUQ_Name", ' ', false, "UQ_Name", PictureFormat::None},
      {"haus.jpg", ' ', true, "/pics/haus.jpg", PictureFormat::Jpeg},
      {"Plan.PNG", ' ', true, "/pics/Plan.PNG", PictureFormat::Png},
      {"/srv/a.b/Bild.Bmp", ' ', true, "/srv/a.b/Bild.Bmp", PictureFormat::Bitmap},
      {"C:\\Bilder\\x.jpg", 'P', true, "C:\\Bilder\\x.jpg", PictureFormat::Jpeg},
      {"plan.gif", ' ', true, "/pics/plan.gif", PictureFormat::None},
      {"   ", ' ', false, "", PictureFormat::None},
  };
  for (const Case& c : cases) {
    // "/pics" goes only before relative file names; paths starting with "/" or "C:\" and resource
    // names come back without it.
    PictureRef r = ResolvePictureRef(c.reference, c.kind, "/pics");
    EXPECT_EQ(r.isFile, c.isFile) << c.reference;
    EXPECT_EQ(r.path, c.path) << c.reference;
    EXPECT_EQ(r.format, c.format) << c.reference;
  }
}

}  // namespace
}  // namespace format
