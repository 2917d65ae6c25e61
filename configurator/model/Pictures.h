#pragma once
// Picture references: a file name (holds ".") or a resource name with an
// optional "R" in front, whose second letter gives its kind (B bitmap,
// J JPEG, P PNG). Decoding is left to a Picture implementation, so the
// model stays free of widgets and image libraries.
#include <string>
#include <string_view>

#include "configurator/model/Records.h"

namespace model {

enum class PictureFormat { None, Bitmap, Jpeg, Png };

class Picture {
 public:
  virtual ~Picture() = default;
  virtual void clear() = 0;
  virtual bool loadFile(const std::string& path, PictureFormat format) = 0;
  virtual bool loadResource(const std::string& name, PictureFormat format) = 0;
  virtual bool holdsBitmap() const = 0;
  virtual void makeTransparent(Colour colour) = 0;
};

// Creates the temporary picture of mode 'c' (code 99); nullptr when the
// program has no picture support.
using PictureFactory = Picture* (*)();

struct PictureRef {
  bool isFile = false;
  std::string path;  // file path or resource name without "R"
  PictureFormat format = PictureFormat::None;
};

// Resolves a reference; kind ' ' takes the kind from the resource name.
PictureRef ResolvePictureRef(std::string_view reference, char kind, std::string_view baseFolder);

bool LoadPicture(Picture* picture, char kind, std::string_view reference, int mode, Colour transparent,
                 std::string_view baseFolder, PictureFactory factory = nullptr);

}  // namespace model
