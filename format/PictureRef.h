#pragma once
// Picture references of project sources and program files: a file name
// (holds ".") or a resource name with an optional "R" in front, whose
// second letter gives its kind (B bitmap, J JPEG, P PNG). Shared by the
// configuration program and the visualisation client; decoding is left to
// the programs.
#include <string>
#include <string_view>

namespace format {

enum class PictureFormat { None, Bitmap, Jpeg, Png };

struct PictureRef {
  bool isFile = false;
  std::string path;  // file path or resource name without "R"
  PictureFormat format = PictureFormat::None;
};

// Resolves a reference; kind ' ' takes the kind from the resource name
// (names longer than 3 characters). A file name without a folder lies in
// baseFolder; its extension (.BMP, .JPG, .PNG, any case) gives the format.
PictureRef ResolvePictureRef(std::string_view reference, char kind, std::string_view baseFolder);

}  // namespace format
