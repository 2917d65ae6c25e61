/*
 * Turns picture references into images and hands them to picture controls. The loaders work out a
 * format and a path or resource name, let pictures::loadPicture read it, and for bitmaps can turn
 * one key colour transparent. The control functions call a loader first and touch the control only
 * once a non-null image has come back, so a failed load leaves the old picture showing. The
 * picture folder is one static string shared by the whole process, while the loaders take their
 * folder as a parameter.
 */
#include "visual/Pictures.h"

#include <string>

#include "format/PictureRef.h"
#include "pictures/PictureResources.h"
#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"

namespace visual {

namespace {

// Strips spaces only; tabs and line ends stay. A text of nothing but spaces gives an empty string,
// which LoadPicture refuses.
std::string trimmed(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

format::PictureFormat formatOfKind(char k) {
  switch (k) {
    case 'B':
      return format::PictureFormat::Bitmap;
    case 'J':
      return format::PictureFormat::Jpeg;
    case 'P':
      return format::PictureFormat::Png;
    default:
      return format::PictureFormat::None;
  }
}

std::string& pictureFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

const std::string& PictureFolder() {
  return pictureFolder();
}
void SetPictureFolder(std::string folder) {
  pictureFolder() = std::move(folder);
}

QImage WithTransparentColour(const QImage& picture, Colour transparent) {
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  // The alpha byte is left out on both sides, so a matching pixel is cleared whatever its alpha
  // was; 0 is fully transparent black.
  const QRgb key = platform::qt::fromBgr(transparent).rgb() & 0xFFFFFF;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
  }
  return out;
}

bool LoadPicture(QImage& picture, char kind, std::string_view reference, char kindInRef, Colour transparent,
                 std::string_view baseFolder) {
  std::string ref = trimmed(reference);
  if (ref.empty()) return false;
  const bool isFile = ref.find('.') != std::string::npos;
  // Must run before the reference is resolved: "Jdoor.jpg" with kindInRef '1' becomes kind 'J' and
  // "door.jpg". A name without a dot counts as a resource and keeps its first letter.
  if (isFile && kindInRef == '1') {
    kind = ref[0];
    ref.erase(0, 1);
  }
  format::PictureRef resolved = format::ResolvePictureRef(ref, kind, baseFolder);
  // The kind letter only fills in a format that the resolver left open; a format it found wins.
  if (resolved.isFile && resolved.format == format::PictureFormat::None) resolved.format = formatOfKind(kind);
  if (!resolved.isFile && resolved.format == format::PictureFormat::None && kind == ' ')
    resolved.format = format::PictureFormat::Png;  // a blank kind loads a PNG resource
  QImage loaded = pictures::loadPicture(resolved);
  if (loaded.isNull()) return false;
  picture =
      resolved.format == format::PictureFormat::Bitmap ? WithTransparentColour(loaded, transparent) : loaded;
  return true;
}

bool LoadImagePicture(TImage* image, char kind, std::string_view reference, char kindInRef,
                      Colour transparent, std::string_view baseFolder) {
  QImage picture;
  if (!image || !LoadPicture(picture, kind, reference, kindInRef, transparent, baseFolder)) return false;
  image->Center = true;
  image->Proportional = true;
  image->Stretch = false;
  image->Transparent = true;
  image->SetPicture(picture);
  return true;
}

QImage StatePictureImage(std::string_view reference, std::string_view folder, Colour transparent,
                         bool useColour) {
  if (reference.empty()) return {};
  const std::string ref(reference);
  std::string name = ref.substr(1);
  format::PictureRef r;
  switch (ref[0]) {
    case 'R':
      r.path = name;
      // The third character of the reference is the second of the name: "RaB1" gives the name
      // "aB1" as a bitmap, "Rab1" a PNG. The size test covers shorter references.
      r.format = ref.size() > 2 && ref[2] == 'B' ? format::PictureFormat::Bitmap : format::PictureFormat::Png;
      break;
    case 'B':
    case 'J':
    case 'P':
      // "Blamp.bmp" with folder "pics" becomes "pics/lamp.bmp"; a name that already holds a '/' is
      // left alone.
      if (!folder.empty() && name.find('/') == std::string::npos) {
        std::string dir(folder);
        if (dir.back() != '/') dir += '/';
        name = dir + name;
      }
      r.isFile = true;
      r.path = name;
      r.format = formatOfKind(ref[0]);
      break;
    default:
      return {};
  }
  QImage picture = pictures::loadPicture(r);
  if (picture.isNull()) return {};
  if (r.format == format::PictureFormat::Bitmap) {
    if (!r.isFile)
      picture = WithTransparentColour(picture, clBlue);
    else if (useColour)
      picture = WithTransparentColour(picture, transparent);
  }
  return picture;
}

bool ShowStatePicture(TPSImage* element, std::string_view reference, Colour transparent, bool useColour) {
  if (!element) return false;
  // With an empty folder a file name is used as it stands.
  QImage picture = StatePictureImage(reference, {}, transparent, useColour);
  if (picture.isNull()) return false;
  element->Transparent = true;
  element->SetPicture(picture);
  if (!element->Stretch) element->resize(picture.size());
  return true;
}

}  // namespace visual
