#include "configurator/shell/ShellContext.h"

#include "configurator/shell/controls/EingabeF.h"
#include "configurator/shell/core/CheckUpdate.h"
#include "platform/qt/TabKeyFlag.h"

namespace shell {

ShellContext::ShellContext(platform::UserPort& port, const std::string& programFolder,
                           platform::ServiceManager* services, FileChooser* files,
                           const platform::TimeSource* clock)
    : modules_(project_, port), hardware_(project_, port, velmlib_) {
  // TabKeyDown of the editors.
  platform::qt::installTabKeyFilter();
  project_.setPrompt(&port);
  project_.ProgramFolder = programFolder;
  ShellParts parts;
  parts.port = &port;
  parts.clock = clock ? clock : &platform::systemTimeSource();
  parts.files = files ? files : &qtFiles_;
  parts.services = services ? services : &systemServices_;
  parts.velmlib = &velmlib_;
  parts.modules = &modules_;
  parts.hardware = &hardware_;
  parts.checkUpdate = [] { return CheckUpdate(); };
  parts.progressWindowExists = [this] { return cancel_ != nullptr; };
  main_ = std::make_unique<TMainF>(project_, parts);
  qtFiles_.setWindow(main_.get());
  cancel_ = std::make_unique<TCancelF>();
  showMes_ = std::make_unique<TShowMesF>();
  TEingabeF::instance();
  msgList_ = std::make_unique<TMsgListF>(project_);
  modules_.create(main_.get());
  main_->setMessageList(msgList_.get());
  main_->setWaitWindows(cancel_.get(), showMes_.get());
  // The hardware window with the communication library.
  velmlib_.load(programFolder, port);
  hardware_.create(main_.get(), [this](const std::string& keyword) { main_->openHelp(keyword); });
}

ShellContext::~ShellContext() {
  hardware_.destroy();
  modules_.destroy();
  msgList_.reset();
  showMes_.reset();
  cancel_.reset();
  main_.reset();
}

}  // namespace shell
