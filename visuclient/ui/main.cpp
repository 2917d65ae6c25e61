// Panorel: the visualisation client. Argument: the central's address (with
// ":" and port) for this run only.
#include <string>

#include "help/ProgramHelp.h"
#include "platform/ProcessRegistry.h"
#include "platform/qt/ProgramSetup.h"
#include "visuclient/ui/PanorelMainF.h"

int main(int argc, char** argv) {
  // The application name differs from the title: the X client leader
  // window carries the application name, the main window the title.
  platform::qt::ProgramSetup program(argc, argv, QStringLiteral("panorel"), QStringLiteral("Panorel"));
  if (!program.isFirst()) return 0;
  help::ProgramHelp help;
  help.install();
  visu::TPanorelMainF::Options options;
  options.HelpAvailable = help.available();
  const std::string self = platform::ownExecutablePath();
  options.ProgramDir = self.substr(0, self.rfind('/') + 1);
  if (argc > 1) options.StartIP = argv[1];
  visu::TPanorelMainF window(program.port(), options);
  if (!window.libraryReady()) return 1;
  program.setMainWindow(&window);
  window.show();
  return program.exec();
}
