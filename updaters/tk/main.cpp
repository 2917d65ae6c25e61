// OVTKUpdate: brings the installed programs of one product line to the
// release the update server offers. Argument: "source;line[;…]".
#include <QApplication>

#include "platform/qt/UserPrompt.h"
#include "platform/qt/WaitRunner.h"
#include "updaters/tk/OVTKUpdateMainF.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Update TK Software"));
  platform::qt::MessageBoxPrompt prompt;
  platform::qt::EventLoopWaitRunner waits;
  const std::string argument = argc > 1 ? argv[1] : "";
  const std::string folder = updaters::UpdaterSettings::load().programFolder;
  updaters::tk::TOVTKUpdateMainF window(
      prompt, waits, argument,
      folder.empty() ? QApplication::applicationDirPath().toStdString() + "/" : folder);
  if (window.CancelPgm) return 0;
  window.show();
  return app.exec();
}
