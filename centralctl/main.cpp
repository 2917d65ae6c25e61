// TaskrunnerWin: control of the engine on the central unit. Arguments: none,
// "*A1" (send the connection configuration, then close) or "&;folder;file"
// (send that program file, restart the engine, close when it runs).
#include "centralctl/CtrlMainF.h"
#include "platform/qt/ProgramSetup.h"

int main(int argc, char** argv) {
  platform::qt::ProgramSetup program(argc, argv, QStringLiteral("TaskrunnerWin"),
                                     QStringLiteral("Task-runner Win"));
  if (!program.isFirst()) return 0;
  centralctl::TCtrlMainF window(program.port(), argc > 1 ? argv[1] : "");
  program.setMainWindow(&window);
  window.show();
  return program.exec();
}
