// OVTKUpdate: brings the installed programs of one product line to the
// release the update server offers. Argument: "source;line[;…]".
#include "platform/qt/ProgramSetup.h"
#include "updaters/tk/OVTKUpdateMainF.h"

int main(int argc, char** argv) {
  platform::qt::ProgramSetup program(argc, argv, QStringLiteral("Update TK Software"),
                                     QStringLiteral("Update"));
  if (!program.isFirst()) return 0;
  const std::string argument = argc > 1 ? argv[1] : "";
  const std::string folder = updaters::UpdaterSettings::load().programFolder;
  updaters::tk::TOVTKUpdateMainF window(
      program.port(), argument,
      folder.empty() ? QApplication::applicationDirPath().toStdString() + "/" : folder);
  if (window.CancelPgm) return 0;
  program.setMainWindow(&window);
  window.show();
  return program.exec();
}
