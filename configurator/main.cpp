// Orvantium: the configuration program. No arguments.
#include <filesystem>

#include "configurator/shell/ShellContext.h"
#include "platform/ProcessRegistry.h"
#include "platform/qt/ProgramSetup.h"

int main(int argc, char** argv) {
  platform::qt::ProgramSetup program(argc, argv, QStringLiteral("Orvantium"), QStringLiteral("k-varenta"));
  // A second instance ends here with 0, before any shell object or window exists.
  if (!program.isFirst()) return 0;
  std::string folder = std::filesystem::path(platform::ownExecutablePath()).parent_path().string() + "/";
  shell::ShellContext context(program.port(), folder);
  // Window and exception handler are registered before the event loop starts, so an exception the
  // program object passes on reaches the main window.
  program.setMainWindow(&context.main());
  program.setExceptionHandler(
      [&context](const std::exception& e) { context.main().applicationException(e); });
  context.main().show();
  return program.exec();
}
