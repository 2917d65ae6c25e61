/*
 * Creates the hardware window with the parts it works on and passes the shell's calls to it. Until
 * create has run there is no window, and the calls do nothing.
 */
#include "configurator/shell/QtHardwareWindows.h"

#include "configurator/shell/core/RunOnPC.h"

namespace shell {

QtHardwareWindows::~QtHardwareWindows() = default;

void QtHardwareWindows::create(QWidget* main, std::function<void(const std::string&)> help,
                               platform::ServiceManager* services, hardware::EngineState* engine) {
  // The parts come first, because the window receives a plain pointer to them.
  parts_ = std::make_unique<hardware::HdwPcParts>(project_, port_, lib_, services, engine);
  parts_->setStartedByRun([] { return Fhz1xxxStartedByRun; });
  // The parts get a copy; only the last use below may move help away.
  parts_->setHelp(help);
  window_ = std::make_unique<hardware::THdwInterfacesF>(project_, port_, lib_, parts_.get(), nullptr, main);
  // With a parent, the widget would otherwise be embedded in the main window.
  window_->setWindowFlag(Qt::Window, true);
  window_->setHelp(std::move(help));
}

void QtHardwareWindows::SetFHZComPort() {
  if (window_) window_->SetFHZComPort();
}

void QtHardwareWindows::DisconnectInterfaces() {
  if (window_) window_->DisconnectInterfaces();
}

void QtHardwareWindows::showHardwareWindow() {
  // A missing library file: the window closes itself.
  if (!window_ || !lib_.found()) return;
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void QtHardwareWindows::probeOwnAddress() {
  if (!window_) return;
  // Showing and at once hiding runs the window's show handling without leaving it on screen.
  window_->show();
  window_->hide();
}

}  // namespace shell
