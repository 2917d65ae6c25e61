// TaskrunnerWin: control of the engine on the central unit. Arguments: none,
// "*A1" (send the connection configuration, then close) or "&;folder;file"
// (send that program file, restart the engine, close when it runs).
#include <QApplication>

#include "centralctl/CtrlMainF.h"
#include "platform/qt/QtUserPort.h"
#include "platform/qt/SingleInstance.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TaskrunnerWin"));
  platform::qt::SingleInstance instance(QStringLiteral("TaskrunnerWin"));
  if (!instance.isFirst()) return 0;
  platform::qt::QtUserPort port;
  centralctl::TCtrlMainF window(port, argc > 1 ? argv[1] : "");
  port.setWindow(&window);
  QObject::connect(&instance, &platform::qt::SingleInstance::activationRequested, &window, [&window] {
    window.showNormal();
    window.raise();
    window.activateWindow();
  });
  window.show();
  return app.exec();
}
