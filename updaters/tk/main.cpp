// OVTKUpdate: brings the installed programs of one product line to the
// release the update server offers. Argument: "source;line[;…]".
#include <QApplication>

#include "platform/qt/QtUserPort.h"
#include "updaters/tk/OVTKUpdateMainF.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Update TK Software"));
  platform::qt::QtUserPort port;
  const std::string argument = argc > 1 ? argv[1] : "";
  const std::string folder = updaters::UpdaterSettings::load().programFolder;
  updaters::tk::TOVTKUpdateMainF window(
      port, argument, folder.empty() ? QApplication::applicationDirPath().toStdString() + "/" : folder);
  if (window.CancelPgm) return 0;
  window.show();
  return app.exec();
}
