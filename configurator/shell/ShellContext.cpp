/*
 * Builds the program's windows in one fixed order, wires them together and takes them down again.
 * The main window comes first because the others get it, or callbacks into it, when they are made;
 * the settings window, the communication library, the hardware window and the module dialogs
 * follow. Most links are lambdas that capture this and read the member only when called, so they
 * may name windows made later in the constructor. The windows share the project, the library and
 * the parts chosen at the start.
 */
#include "configurator/shell/ShellContext.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

#include "configurator/hardware/ui/ActuatorDialogs.h"
#include "configurator/hardware/ui/BinSensorDialog.h"
#include "configurator/hardware/ui/CompositeDialogs.h"
#include "configurator/hardware/ui/IOModuleDialogs.h"
#include "configurator/hardware/ui/SensorDialogs.h"
#include "configurator/logic/RelObjF.h"
#include "configurator/shell/HelpKey.h"
#include "configurator/shell/controls/EingabeF.h"
#include "configurator/shell/core/CheckUpdate.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabKeyFlag.h"
#include "visual/designer/DefaultVisuF.h"
#include "visual/designer/LayoutF.h"

namespace shell {

namespace {

// The application's hints: while off, no tool tip shows.
class HintSwitch : public QObject {
 public:
  bool on = true;
  // Returning true ends the event's handling, so the widget never sees the tool tip request; other
  // events take the normal way.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!on && event->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// logic_ gets a lambda that tests main_, because main_ is made only in the constructor's body;
// until then the mask is 0.
ShellContext::ShellContext(platform::UserPort& port, const std::string& programFolder,
                           platform::ServiceManager* services, FileChooser* files,
                           const platform::TimeSource* clock)
    : modules_(project_, port),
      hardware_(project_, port, velmlib_),
      logic_(project_, port, [this] { return main_ ? main_->shell().AccessMask : 0; }) {
  // TabKeyDown of the editors.
  platform::qt::installTabKeyFilter();
  project_.setPrompt(&port);
  project_.ProgramFolder = programFolder;
  ShellParts parts;
  parts.port = &port;
  // A null argument selects the built-in clock, file chooser or service manager; the given ones
  // are not owned here.
  parts.clock = clock ? clock : &platform::systemTimeSource();
  parts.files = files ? files : &qtFiles_;
  parts.services = services ? services : &systemServices_;
  parts.velmlib = &velmlib_;
  parts.modules = &modules_;
  parts.hardware = &hardware_;
  parts.logic = &logic_;
  parts.checkUpdate = [] { return CheckUpdate(); };
  // Evaluated at each call: false while TMainF is being constructed, true once cancel_ has been
  // made below.
  parts.progressWindowExists = [this] { return cancel_ != nullptr; };
  main_ = std::make_unique<TMainF>(project_, parts);
  main_->setHelp(&help_);
  qtFiles_.setWindow(main_.get());
  logic_.setWindow(main_.get());
  // The help keywords of the windows: the program's help window.
  platform::qt::setHelpHandler([this](const std::string& keyword) { main_->openHelp(keyword); });
  helpKey_ = std::make_unique<HelpKey>(main_.get(),
                                       [this](const std::string& keyword) { main_->openHelp(keyword); });
  // Installed on the application, so the filter sees the events of all its windows, not just those
  // of the main window.
  qApp->installEventFilter(helpKey_.get());
  cancel_ = std::make_unique<TCancelF>();
  showMes_ = std::make_unique<TShowMesF>();
  // The program's messages go to the system messages, whose last entry the
  // status bar shows.
  showMes_->messageSink = [this](const QString& entry) {
    project_.SysMsgList.push_back(platform::qt::toCp1252(entry));
    main_->setStatusText(project_.SysMsgList.back());
  };
  TEingabeF::instance();
  msgList_ = std::make_unique<TMsgListF>(project_);
  modules_.create(main_.get());
  main_->setMessageList(msgList_.get());
  main_->setWaitWindows(cancel_.get(), showMes_.get());
  // Needs showMes_, which the designer host made inside takes by reference.
  createSettingsWindow(port, parts.files);
  // The hardware window with the communication library.
  velmlib_.load(programFolder, port);
  if (hardware::TModulAuswF* window = modules_.window())
    window->setCentral(&velmlib_, parts.services, parts.clock);
  hardware_.create(
      main_.get(), [this](const std::string& keyword) { main_->openHelp(keyword); }, parts.services,
      &main_->shell().engine);
  // Comes after hardware_.create, because it uses the hardware window's links and parts.
  registerModuleDialogs(port);
  moduleDialogs_->services = parts.services;
}

void ShellContext::registerModuleDialogs(platform::UserPort& port) {
  moduleDialogs_ = std::make_unique<hardware::ModuleDialogContext>(project_, port);
  hardware::ModuleDialogContext& ctx = *moduleDialogs_;
  ctx.accessMask = [this] { return main_->shell().AccessMask; };
  ctx.goToObj = [this](model::TPSObj& obj, int code, int page, int pos, int view, int visu) {
    main_->shell().GoToObj(obj, code, page, pos, view, visu);
  };
  ctx.cancel = cancel_.get();
  ctx.statementEditor = [this] { return &logic_.statementEditor(); };
  // Without a hardware window no linked hardware is made and ctx.hardware keeps its initial value;
  // the dialogs are registered all the same.
  if (hardware::THdwInterfacesF* window = hardware_.window()) {
    hardware::HdwPcParts* parts = hardware_.parts();
    // The links and parts belong to hardware_, so this object must not be used after
    // hardware_.destroy.
    moduleHardware_ = std::make_unique<hardware::LinkedModuleHardware>(
        velmlib_, window->links(), parts ? &parts->programs() : nullptr,
        [parts] { return parts && parts->TaskrunnerActiveOnPC; });
    ctx.hardware = moduleHardware_.get();
  }
  hardware::RegisterActuatorDialogs(hardware::ModuleDialogs::program(), ctx);
  hardware::RegisterCompositeDialogs(hardware::ModuleDialogs::program(), ctx);
  hardware::RegisterIOModuleDialogs(hardware::ModuleDialogs::program(), ctx);
  hardware::RegisterBinSensorDialog(hardware::ModuleDialogs::program(), ctx);
  hardware::RegisterSensorDialogs(hardware::ModuleDialogs::program(), ctx);
}

void ShellContext::createSettingsWindow(platform::UserPort& port, FileChooser* files) {
  inputPort_ = std::make_unique<DialogInputPort>(port);
  SettingsParts s;
  s.port = inputPort_.get();
  s.files = files;
  s.modules = &modules_;
  s.logic = &logic_;
  // The address is passed, not the value, so the settings window reads the mask as it stands at
  // that moment.
  s.accessMask = &main_->shell().AccessMask;
  // settings_ is still null here; the lambda reads it when called, after the window has been made.
  s.references = [this](const std::string& name, const std::string& caption, bool offerDelete) {
    logic::TRelObjF refs(
        project_,
        [this](model::TPSObj* obj, int code, int page, int pos, int view, int visu) {
          if (obj) main_->shell().GoToObj(*obj, code, page, pos, view, visu);
        },
        settings_.get());
    refs.AktName = name;
    refs.NoDeleteMsg = !offerDelete;
    refs.Suche();
    // An empty caption keeps the references window's own title.
    if (!caption.empty()) refs.setWindowTitle(platform::qt::fromCp1252(caption));
    refs.exec();
    // True only when AnzEintr is negative after the dialog has closed; 0 gives false.
    return refs.AnzEintr < 0;
  };
  // Receives a copy of s.references, so the designer and the settings window open the references
  // window in the same way.
  designerHost_ =
      std::make_unique<ShellDesignerHost>(main_->shell(), *showMes_, s.references,
                                          [this](const std::string& keyword) { main_->openHelp(keyword); });
  s.designer = [this](const std::string&, int index) {
    designer::OpenLayout(project_, *designerHost_, index, settings_.get());
  };
  s.typeDefinitions = [this] { logic_.typeDefinitions(settings_.get()); };
  s.newObject = [this](std::string& name) { return logic_.newObject(settings_.get(), name); };
  s.copyObject = [this](model::TPSObj& obj) {
    logic_.copyObject(settings_.get(), obj, [this] { main_->shell().SaveCurFile(); });
  };
  s.macroTimes = [this] { logic_.macroTimes(settings_.get()); };
  s.defaultLooks = [this] {
    designer::TDefaultVisuF looks(&project_, settings_.get());
    looks.Mode = 1;
    looks.VisuFormCB->show();
    looks.exec();
  };
  s.screenSize = [](int& width, int& height) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    width = r.width();
    height = r.height();
  };
  auto hints = std::make_unique<HintSwitch>();
  qApp->installEventFilter(hints.get());
  // The bare pointer stays valid after the move below, which hands over ownership but leaves the
  // object where it is. hintSwitch_ must therefore live as long as the callback is used.
  s.showHints = [switcher = hints.get()](bool on) { switcher->on = on; };
  hintSwitch_ = std::move(hints);
  s.stayOnTop = [this](bool on) {
    // Nothing to do when the flag already has this state; this also spares the window being hidden
    // and shown again.
    if (main_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    // Read before the change, because setWindowFlag hides a visible window. A window that was
    // hidden before stays hidden.
    const bool shown = main_->isVisible();
    main_->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) main_->show();
  };
  settings_ = std::make_unique<TEinstellF>(project_, s);
  settings_->openHelp = [this](const std::string& keyword) { main_->openHelp(keyword); };
  main_->setSettingsWindow(settings_.get());
}

// The order matters. The dialog registry is program-wide and would outlive the context its entries
// were registered with, so it is emptied first. The help handler goes before main_, which it
// calls. main_ is the last window reset, because callbacks of the settings and module windows lead
// into it.
ShellContext::~ShellContext() {
  hardware::ModuleDialogs::program() = {};
  hardware_.destroy();
  settings_.reset();
  platform::qt::setHelpHandler(nullptr);
  modules_.destroy();
  msgList_.reset();
  showMes_.reset();
  cancel_.reset();
  main_.reset();
}

}  // namespace shell
