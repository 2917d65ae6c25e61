// RadioConf: editor of the BidCoS service's "bidcos.conf". No arguments.
#include "platform/qt/ProgramSetup.h"
#include "radioconf/RadioConfigF.h"

int main(int argc, char** argv) {
  platform::qt::ProgramSetup program(argc, argv, QStringLiteral("RadioConfig"),
                                     QStringLiteral("Konfiguration BidCoS-Interfaces"));
  // A second start ends here with status 0, before any window is built.
  if (!program.isFirst()) return 0;
  // Declared after program, so it is destroyed before it.
  radioconf::TRadioConfigF window(program.port());
  program.setMainWindow(&window);
  window.show();
  return program.exec();
}
