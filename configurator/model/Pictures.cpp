#include "configurator/model/Pictures.h"

#include <memory>

#include "configurator/model/TextHelpers.h"

namespace model {

namespace {

PictureFormat formatOfKind(char k) {
  switch (k) {
    case 'B':
      return PictureFormat::Bitmap;
    case 'J':
      return PictureFormat::Jpeg;
    case 'P':
      return PictureFormat::Png;
    default:
      return PictureFormat::None;
  }
}

}  // namespace

PictureRef ResolvePictureRef(std::string_view reference, char kind, std::string_view baseFolder) {
  PictureRef r;
  std::string ref = TrimBlanks(reference);
  if (ref.find('.') != std::string::npos) {
    r.isFile = true;
    r.path = ref.find('/') == std::string::npos && ref.find('\\') == std::string::npos
                 ? std::string(baseFolder) + "/" + ref
                 : ref;
    std::string ext = UpperText(ref.substr(ref.rfind('.')));
    if (ext == ".BMP")
      r.format = PictureFormat::Bitmap;
    else if (ext == ".JPG")
      r.format = PictureFormat::Jpeg;
    else if (ext == ".PNG")
      r.format = PictureFormat::Png;
    return r;
  }
  if (!ref.empty() && ref[0] == 'R') ref.erase(0, 1);
  if (kind == ' ' && ref.size() > 3) kind = ref[1];
  r.path = ref;
  r.format = formatOfKind(kind);
  return r;
}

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
