#pragma once
// Loading picture references (format/PictureRef.h) into pictures. Decoding
// is left to a Picture implementation, so the model stays free of widgets
// and image libraries.
#include <string>
#include <string_view>

#include "configurator/model/Records.h"
#include "format/PictureRef.h"

namespace model {

using format::PictureFormat;
using format::PictureRef;
using format::ResolvePictureRef;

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

bool LoadPicture(Picture* picture, char kind, std::string_view reference, int mode, Colour transparent,
                 std::string_view baseFolder, PictureFactory factory = nullptr);

}  // namespace model
