/*
 * Loads a picture from the program's resources and prepares it for display by making its blue
 * background transparent before shrinking it. A null image passes through as a null pixmap.
 */
#include "configurator/hardware/ui/ModulePicture.h"

#include <QImage>

namespace hardware {

QImage loadModulePicture(const QString& resName) {
  if (resName.isEmpty()) return {};
  return QImage(QStringLiteral(":/pictures/") + resName);
}

QPixmap fitModulePicture(const QImage& source, QSize box) {
  if (source.isNull()) return {};
  // The QRgb access below needs 32 bits per pixel, with alpha.
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  // JPEG decoding gives pure blue back as (0, 0, 254) and its neighbours.
  auto isBlue = [](QRgb c) { return qRed(c) <= 2 && qGreen(c) <= 2 && qBlue(c) >= 253; };
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (isBlue(line[x])) line[x] = 0;
  }
  // Smoothing blends neighbouring pixels, so blue must be gone by now or it would tint the edges.
  // A 400x200 picture in a 200x200 box becomes 200x100.
  if (image.width() > box.width() || image.height() > box.height())
    image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return QPixmap::fromImage(image);
}

}  // namespace hardware
