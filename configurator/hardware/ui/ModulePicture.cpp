#include "configurator/hardware/ui/ModulePicture.h"

#include <QImage>

namespace hardware {

QImage loadModulePicture(const QString& resName) {
  if (resName.isEmpty()) return {};
  return QImage(QStringLiteral(":/pictures/") + resName);
}

QPixmap fitModulePicture(const QImage& source, QSize box) {
  if (source.isNull()) return {};
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const QRgb blue = qRgb(0, 0, 255);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0x00FFFFFFu) == (blue & 0x00FFFFFFu)) line[x] = 0;
  }
  if (image.width() > box.width() || image.height() > box.height())
    image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return QPixmap::fromImage(image);
}

}  // namespace hardware
