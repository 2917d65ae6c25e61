/*
 * Turns picture references into images. A reference given as text is resolved first; the result is
 * then loaded from a file, with its format as the hint, or from the Qt resources if the name
 * exists there. A failure gives a null image, so callers test isNull().
 */
#include "pictures/PictureResources.h"

#include <QFile>

#include "platform/qt/QtText.h"

namespace pictures {

QString resourcePath(std::string_view name) {
  return QStringLiteral(":/pictures/") + platform::qt::fromCp1252(name);
}

bool hasPicture(std::string_view name) {
  // An empty name would ask for the bare ":/pictures/" folder.
  return !name.empty() && QFile::exists(resourcePath(name));
}

QImage loadPicture(const format::PictureRef& ref) {
  const char* hint = nullptr;
  switch (ref.format) {
    case format::PictureFormat::Bitmap:
      hint = "BMP";
      break;
    case format::PictureFormat::Jpeg:
      hint = "JPG";
      break;
    case format::PictureFormat::Png:
      hint = "PNG";
      break;
    case format::PictureFormat::None:
      return {};
  }
  QImage image;
  if (ref.isFile)
    image.load(platform::qt::fromCp1252(ref.path), hint);
  else if (hasPicture(ref.path))
    image.load(resourcePath(ref.path));  // our drawings are PNG whatever the kind
  return image;
}

QImage loadPicture(std::string_view reference, char kind, std::string_view baseFolder) {
  return loadPicture(format::ResolvePictureRef(reference, kind, baseFolder));
}

}  // namespace pictures
