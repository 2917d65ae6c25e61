// OVUniUpdate: updates one program, driven by its command line: info-page
// path, manual download page, title of the program to end ("d": none),
// installed version.
#include "platform/qt/ProgramSetup.h"
#include "updaters/uni/OVUniUpdateMainF.h"

int main(int argc, char** argv) {
  platform::qt::ProgramSetup program(argc, argv, QStringLiteral("RarovaVUR"),
                                     QStringLiteral("Update Velmorandi Software"));
  if (!program.isFirst()) return 0;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::string folder = updaters::UpdaterSettings::load().programFolder;
  updaters::uni::TOVTKUpdateMainF window(
      program.port(), arguments,
      folder.empty() ? QApplication::applicationDirPath().toStdString() + "/" : folder, QLocale::system());
  if (window.closeAtOnce()) return 2;
  program.setMainWindow(&window);
  window.show();
  return program.exec();
}
