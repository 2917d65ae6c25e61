// DrawProgramIcon <folder>: writes the programs' icon as
// <folder>/<size>/orvantium.png at each size the icon is drawn in.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

#include "platform/qt/ProgramSetup.h"

int main(int argc, char** argv) {
  // The application object has to exist before a pixmap is made. It also takes Qt's own options
  // out of argc and argv, so the check below counts only what is left.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: DrawProgramIcon <folder>\n");
    return 2;
  }
  const QIcon icon = platform::qt::programIcon();
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (const QSize& size : icon.availableSizes()) {
    // A 48 by 48 picture goes to "48/orvantium.png".
    const QString folder = QString::number(size.width());
    if (!out.mkpath(folder) ||
        !icon.pixmap(size).save(out.filePath(folder + QStringLiteral("/orvantium.png")), "PNG")) {
      std::fprintf(stderr, "DrawProgramIcon: cannot write %s\n", qPrintable(out.filePath(folder)));
      return 1;
    }
  }
  // An icon without sizes writes nothing, which counts as a failure.
  return icon.availableSizes().isEmpty() ? 1 : 0;
}
