/*
 * Fills a picture from a textual reference, read from a file or a program resource, and reports
 * success. A failed load leaves the picture cleared; a blank reference returns before the picture
 * is touched.
 */
#include "configurator/model/Pictures.h"

#include <memory>

#include "configurator/model/TextHelpers.h"

namespace model {

bool LoadPicture(Picture* picture, char kind, std::string_view reference, int mode, Colour transparent,
                 std::string_view baseFolder, PictureFactory factory) {
  if (TrimBlanks(reference).empty()) return false;
  std::unique_ptr<Picture> temporary;
  if (!picture) {
    if (mode != 'c' || !factory) return false;
    temporary.reset(factory());
    picture = temporary.get();
    if (!picture) return false;
  }
  picture->clear();
  PictureRef r = ResolvePictureRef(reference, kind, baseFolder);
  bool ok = true;
  if (r.format != PictureFormat::None) {
    ok = r.isFile ? picture->loadFile(r.path, r.format) : picture->loadResource(r.path, r.format);
    // Bitmap resources get the transparent colour in every mode, bitmaps from files only in mode 1
    // below. A reference that resolves to no format skips loading and still succeeds, with an
    // empty picture.
    if (ok && !r.isFile && r.format == PictureFormat::Bitmap) picture->makeTransparent(transparent);
  }
  if (!ok) {
    picture->clear();
    return false;
  }
  if (picture->holdsBitmap() && mode == 1) picture->makeTransparent(transparent);
  return true;
}

}  // namespace model
