// Draws the module pictures of the catalogue as JPEG files: a device body
// on pure blue (the colour the module manager draws transparent).
// DrawModulePictures OUTDIR NAME...
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The name's hash modulo 4 picks the tone, so a hash of 10 takes entry 2. Different names can
// share a colour.
QColor bodyColour(const QString& name) {
  static const QColor kColours[] = {QColor(236, 236, 230), QColor(214, 222, 230), QColor(240, 232, 214),
                                    QColor(224, 236, 220)};
  return kColours[qHash(name) % 4];
}

QImage draw(const QString& name) {
  QImage image(160, 120, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 255));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 3));
  p.setBrush(bodyColour(name));
  p.drawRoundedRect(QRectF(30, 14, 100, 92), 10, 10);
  p.setBrush(QColor(90, 160, 90));
  p.drawEllipse(QPointF(112, 30), 6, 6);
  p.setPen(QPen(QColor(110, 110, 110), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(46, 40, 68, 50), 6, 6);
  // A leading MOD_ is dropped before the cut to 12 characters, so the whole width goes to the
  // telling part: MOD_ABC is labelled ABC. The file name keeps the prefix.
  QString label = name.startsWith(QStringLiteral("MOD_")) ? name.mid(4) : name;
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  p.setPen(QColor(40, 40, 40));
  p.drawText(QRectF(34, 92, 92, 14), Qt::AlignCenter, label.left(12));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing text needs the application object, because Qt's font system starts with it.
  QGuiApplication app(argc, argv);
  // OUTDIR alone is enough to pass: the loop then has no names and the result is 0.
  if (argc < 2) {
    std::fprintf(stderr, "usage: DrawModulePictures OUTDIR NAME...\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    QString name = QString::fromLocal8Bit(argv[i]);
    // The first failed write ends the run with 1; pictures written before it stay.
    if (!draw(name).save(dir + QLatin1Char('/') + name + QStringLiteral(".jpg"), "JPEG", 100)) {
      std::fprintf(stderr, "DrawModulePictures: cannot write %s\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
