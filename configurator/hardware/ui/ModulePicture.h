#pragma once
// Module pictures: the picture resource of a name, drawn with pure blue as
// the transparent colour and scaled down (never up) to fit a box.
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace hardware {

// Null when the resource cannot be loaded.
QImage loadModulePicture(const QString& resName);
// Pure blue (as JPEG decodes it) becomes transparent; a picture larger than box is scaled down
// keeping its proportions.
QPixmap fitModulePicture(const QImage& image, QSize box);

}  // namespace hardware
