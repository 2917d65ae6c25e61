#pragma once
// The shared picture resources and the loading of picture references into
// images, for every program that shows the icon catalogue or state
// pictures.
#include <QImage>
#include <QString>
#include <string_view>

#include "format/PictureRef.h"

namespace pictures {

// ":/pictures/" + the resource name.
QString resourcePath(std::string_view name);
bool hasPicture(std::string_view name);

// The picture a resolved reference names: a resource of this library or a
// file (in its format). A null image when it is missing, unreadable or of
// no known format.
QImage loadPicture(const format::PictureRef& ref);
// The same for a reference as it stands (format::ResolvePictureRef).
QImage loadPicture(std::string_view reference, char kind, std::string_view baseFolder);

}  // namespace pictures
