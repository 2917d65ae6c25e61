#pragma once
// Loading picture references into pictures and picture controls: files
// (BMP, JPEG, PNG) and the shared picture resources, by the reference rule
// of format/PictureRef.h. A bitmap gets its fixed transparent colour.
#include <QImage>
#include <string>
#include <string_view>

#include "visual/Image.h"
#include "visual/core/Colours.h"

namespace visual {

// The folder of the configuration program's pictures: names without a
// folder are taken from it.
const std::string& PictureFolder();
void SetPictureFolder(std::string folder);

// kind ' ' takes the kind from the reference; kindInRef '1' says a file
// reference begins with its kind letter. False, and the picture unchanged,
// when the reference is empty or the picture missing or unreadable.
bool LoadPicture(QImage& picture, char kind, std::string_view reference, char kindInRef, Colour transparent,
                 std::string_view baseFolder);
// The same into a picture control: drawn centred, unstretched when it
// fits, else stretched with its proportions; transparent.
bool LoadImagePicture(TImage* image, char kind, std::string_view reference, char kindInRef,
                      Colour transparent, std::string_view baseFolder);

// The pixels of one colour made transparent.
QImage WithTransparentColour(const QImage& picture, Colour transparent);

// A state picture reference as a picture: "R" + resource name (a bitmap
// when the third character is "B", transparent in clBlue) or "B", "J",
// "P" + file name, a name without a folder taken from folder; a bitmap file
// is transparent in the given colour when useColour. Null when it cannot
// be loaded.
QImage StatePictureImage(std::string_view reference, std::string_view folder, Colour transparent,
                         bool useColour);

// The designer's state picture on a picture element: "R" + resource name
// (a bitmap when the third character is "B", transparent in clBlue), or
// "B", "J", "P" + file name; other references change nothing. The element
// takes the picture's size unless it stretches.
bool ShowStatePicture(TPSImage* element, std::string_view reference, Colour transparent, bool useColour);

}  // namespace visual
