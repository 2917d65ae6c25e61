/*
 * Turns a picture reference into a path and a format from its text alone; no file is opened. A dot
 * anywhere in the trimmed text picks the file branch, where the extension sets the format and kind
 * is ignored. Without a dot, the kind letter sets it.
 */
#include "format/PictureRef.h"

#include "platform/Cp1252.h"

namespace format {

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

std::string trimBlanks(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

}  // namespace

PictureRef ResolvePictureRef(std::string_view reference, char kind, std::string_view baseFolder) {
  PictureRef r;
  std::string ref = trimBlanks(reference);
  if (ref.find('.') != std::string::npos) {
    r.isFile = true;
    r.path = ref.find('/') == std::string::npos && ref.find('\\') == std::string::npos
                 ? std::string(baseFolder) + "/" + ref
                 : ref;
    std::string ext = platform::cp1252ToUpper(ref.substr(ref.rfind('.')));
    if (ext == ".BMP")
      r.format = PictureFormat::Bitmap;
    else if (ext == ".JPG")
      r.format = PictureFormat::Jpeg;
    else if (ext == ".PNG")
      r.format = PictureFormat::Png;
    return r;
  }
  if (!ref.empty() && ref[0] == 'R') ref.erase(0, 1);
  // The "R" is gone by now, so length and index count the bare name: "RXB01" has become "XB01",
  // four characters, and ref[1] is 'B', a bitmap.
  if (kind == ' ' && ref.size() > 3) kind = ref[1];
  r.path = ref;
  r.format = formatOfKind(kind);
  return r;
}

}  // namespace format
