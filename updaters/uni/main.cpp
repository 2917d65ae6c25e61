// OVUniUpdate: updates one program, driven by its command line: info-page
// path, manual download page, title of the program to end ("d": none),
// installed version.
#include <QApplication>
#include <QTimer>

#include "platform/qt/QtUserPort.h"
#include "updaters/uni/OVUniUpdateMainF.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("RarovaVUR"));
  platform::qt::QtUserPort port;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::string folder = updaters::UpdaterSettings::load().programFolder;
  updaters::uni::TOVTKUpdateMainF window(
      port, arguments, folder.empty() ? QApplication::applicationDirPath().toStdString() + "/" : folder,
      QLocale::system());
  if (window.closeAtOnce()) return 2;
  window.show();
  return app.exec();
}
