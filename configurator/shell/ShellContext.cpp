#include "configurator/shell/ShellContext.h"

#include "configurator/shell/controls/EingabeF.h"
#include "configurator/shell/core/CheckUpdate.h"
#include "platform/qt/Help.h"
#include "platform/qt/TabKeyFlag.h"

namespace shell {

ShellContext::ShellContext(platform::UserPort& port, const std::string& programFolder,
                           platform::ServiceManager* services, FileChooser* files,
                           const platform::TimeSource* clock)
    : modules_(project_, port),
      logic_(project_, port, [this] { return main_ ? main_->shell().AccessMask : 0; }) {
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
  parts.logic = &logic_;
  parts.checkUpdate = [] { return CheckUpdate(); };
  parts.progressWindowExists = [this] { return cancel_ != nullptr; };
  main_ = std::make_unique<TMainF>(project_, parts);
  qtFiles_.setWindow(main_.get());
  logic_.setWindow(main_.get());
  // The help keywords of the windows: the help file (it has no keyword index).
  platform::qt::setHelpHandler([this](const std::string& keyword) { main_->openHelp(keyword); });
  cancel_ = std::make_unique<TCancelF>();
  showMes_ = std::make_unique<TShowMesF>();
  TEingabeF::instance();
  msgList_ = std::make_unique<TMsgListF>(project_);
  modules_.create(main_.get());
  main_->setMessageList(msgList_.get());
  main_->setWaitWindows(cancel_.get(), showMes_.get());
  // The hardware window's part: the communication library.
  velmlib_.load(programFolder, port);
}

ShellContext::~ShellContext() {
  platform::qt::setHelpHandler(nullptr);
  modules_.destroy();
  msgList_.reset();
  showMes_.reset();
  cancel_.reset();
  main_.reset();
}

}  // namespace shell
