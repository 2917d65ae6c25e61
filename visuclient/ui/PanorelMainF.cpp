/*
 * Builds the main window, loads the communication library and joins the window to the object that
 * runs the connection. The constructor makes controls and menus first, then reads the settings,
 * then loads the library; link_, conn_ and pushed_ exist only when that load succeeds. From then
 * on two timers drive conn_, which calls back through the host methods to fill the list, set texts
 * and handle view windows. Notices from the library's thread are queued to the window's thread and
 * drained there. Closing stops the timers before it ends the connection and saves the settings.
 */
#include "visuclient/ui/PanorelMainF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "commlib/Velmlib.h"
#include "configurator/shell/controls/ShowMesF.h"
#include "configurator/shell/controls/core/ExtInpRule.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProcessRegistry.h"
#include "platform/SettingsStore.h"
#include "platform/SystemClock.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtText.h"
#include "visuclient/ui/CheckSignonF.h"
#include "visuclient/ui/ColorLightF.h"
#include "visuclient/ui/ConListF.h"
#include "visuclient/ui/ConnectF.h"
#include "visuclient/ui/InfoF.h"
#include "visuclient/ui/OptionsF.h"
#include "visuclient/ui/PushedRecordsWindow.h"
#include "visuclient/ui/QtVoice.h"
#include "visuclient/ui/SettingsF.h"
#include "visuclient/ui/SpeechDefF.h"
#include "visuclient/ui/ViewWindows.h"

namespace visu {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

namespace {

// Serves both as the name looked up among the running processes and as the file name in the
// program folder.
constexpr const char* kUpdater = "OVUniUpdate";
constexpr const char* kUpdateInfoPage = "/updates/UpdatePanorel.php";
constexpr const char* kDownloadPage = "http://www.velmorandi.de/download/tk-software.html";

}  // namespace

// The queued call carries its own copy of lParam, so no widget is touched from the library's
// thread. Because the window is the context object, Qt drops calls that are still queued when it
// is destroyed.
TPanorelMainF::TPanorelMainF(platform::UserPort& port, Options options, QWidget* parent)
    : QMainWindow(parent), port_(port), receiver_([this](unsigned, std::uintptr_t, std::intptr_t lParam) {
        // From the library's server thread: queued to the window's thread.
        QMetaObject::invokeMethod(
            this, [this, lParam] { emit InputListNotified(lParam); }, Qt::QueuedConnection);
      }) {
  setObjectName(QStringLiteral("PanorelMainF"));
  setWindowTitle(QStringLiteral("Panorel"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setMinimumSize(275, 180);
  // FormCreate shows, hides and enables controls and actions, so both build methods must have set
  // the member pointers before it runs.
  buildWindow();
  buildMenus();
  FormCreate(options);
}

TPanorelMainF::~TPanorelMainF() {
  // Takes the receiver's handle away from the library before receiver_ is destroyed with the other
  // members; a later notice would otherwise go to a dead receiver. link_ is null when the library
  // did not load, and then no handle was ever registered.
  if (link_) link_->exports().SetParentHandle(0, 0);
}

void TPanorelMainF::buildWindow() {
  using namespace platform::qt;
  auto* tools = named(new QToolBar, "ToolBar");
  tools->setMovable(false);
  // Takes the member pointer by reference, so each call both creates the button and stores it in
  // the window.
  auto tool = [&](QToolButton*& b, const char* name, const QString& text, const QString& hint) {
    b = named(new QToolButton, name);
    b->setText(text);
    b->setToolTip(hint);
    tools->addWidget(b);
  };
  tool(ConnectBt, "ConnectBt", QStringLiteral("Verbinden"), QStringLiteral("Verbinden"));
  tool(ConfigtBt, "ConfigtBt", QStringLiteral("Einstellungen"), QStringLiteral("Verbindungseinstellungen"));
  tool(HelpBt, "HelpBt", QStringLiteral("?"), QStringLiteral("Hilfe"));
  addToolBar(tools);

  CurConLb = label("CurConLb", QStringLiteral("..."));
  CurConLb->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  // Stays hidden unless FormCreate finds saved connections and the connection list is switched on.
  CurConLb->setVisible(false);
  ViewBox = named(new QListWidget, "ViewBox");
  ActionBt = button("ActionBt", QStringLiteral("&Anzeigen"));
  auto* central = new QWidget;
  central->setLayout(column({CurConLb, ViewBox, row({nullptr, ActionBt})}));
  setCentralWidget(central);

  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  StatusPanel = label("StatusPanel", {});
  StatusPanel->setMinimumWidth(50);
  statusBar()->addWidget(StatusPanel, 1);

  // The timers get only their intervals here. Their handlers use conn_ without a test, so
  // FormCreate starts them once conn_ exists.
  UpdateVisuTimer = named(new QTimer(this), "UpdateVisuTimer");
  UpdateVisuTimer->setInterval(kUpdateInterval);
  TestAliveTimer = named(new QTimer(this), "TestAliveTimer");
  TestAliveTimer->setInterval(kAliveInterval);

  connect(ConnectBt, &QToolButton::clicked, this, &TPanorelMainF::ConnectMpClick);
  connect(ConfigtBt, &QToolButton::clicked, this, &TPanorelMainF::ConnectionMPClick);
  connect(HelpBt, &QToolButton::clicked, this, &TPanorelMainF::HelpFileMPClick);
  connect(ActionBt, &QPushButton::clicked, this, &TPanorelMainF::ActionBtClick);
  // The signal's item argument is dropped; ActionBtClick reads the current row, which the double
  // click has just set.
  connect(ViewBox, &QListWidget::itemDoubleClicked, this, &TPanorelMainF::ActionBtClick);
}

void TPanorelMainF::buildMenus() {
  QMenu* action = menuBar()->addMenu(QStringLiteral("&Aktion"));
  action->setObjectName(QStringLiteral("ActionMenu"));
  action->addAction(QStringLiteral("&Update..."), this, &TPanorelMainF::UpdateMpClick)
      ->setObjectName(QStringLiteral("UpdateMp"));
  // Goes through closeEvent like the window's close button, so the connection is ended and the
  // settings are saved on this way too.
  action->addAction(QStringLiteral("&Beenden"), this, &QWidget::close)
      ->setObjectName(QStringLiteral("CloseMp"));
  // An action placed directly in the menu bar, without a submenu: one click already runs
  // ConnectMpClick.
  QAction* connectMp = menuBar()->addAction(QStringLiteral("&Verbindung"));
  connectMp->setObjectName(QStringLiteral("ConnectMp"));
  connect(connectMp, &QAction::triggered, this, &TPanorelMainF::ConnectMpClick);
  QMenu* config = menuBar()->addMenu(QStringLiteral("&Konfiguration"));
  config->setObjectName(QStringLiteral("ConfigMenu"));
  config->addAction(QStringLiteral("&Verbindung..."), this, &TPanorelMainF::ConnectionMPClick)
      ->setObjectName(QStringLiteral("ConnectionMP"));
  // Kept in a member because the entry is shown or hidden by ConListEnabled, at the start and
  // again after the options dialog.
  ConnectionlistMp =
      config->addAction(QStringLiteral("Verbindungs&liste..."), this, &TPanorelMainF::ConnectionlistMpClick);
  ConnectionlistMp->setObjectName(QStringLiteral("ConnectionlistMp"));
  config->addAction(QStringLiteral("&Optionen..."), this, &TPanorelMainF::OptionMPClick)
      ->setObjectName(QStringLiteral("OptionMP"));
  SettingsMP = config->addAction(QStringLiteral("&Bitmaps..."), this, &TPanorelMainF::SettingsMPClick);
  SettingsMP->setObjectName(QStringLiteral("SettingsMP"));
  config->addAction(QStringLiteral("&Sprachausgabe..."), this, &TPanorelMainF::DefTextToSpeechClick)
      ->setObjectName(QStringLiteral("DefTextToSpeech"));
  config->addAction(QStringLiteral("Programminfo..."), this, &TPanorelMainF::PgmInfoMpClick)
      ->setObjectName(QStringLiteral("PgmInfoMp"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
  help->setObjectName(QStringLiteral("HelpMenu"));
  HelpFileMP = help->addAction(QStringLiteral("&Hilfetexte"), this, &TPanorelMainF::HelpFileMPClick);
  HelpFileMP->setObjectName(QStringLiteral("HelpFileMP"));
  help->addAction(QStringLiteral("&Info..."), this, &TPanorelMainF::InfoMPClick)
      ->setObjectName(QStringLiteral("InfoMP"));
}

// The order matters: the settings come before whatever reads them, and the library comes last
// because a failed load returns early. The forms made before that point exist in either case.
void TPanorelMainF::FormCreate(const Options& options) {
  settings_.ProgramDir = options.ProgramDir;
  // The long-lived forms of the start: the connection dialogs, the about
  // box and the message window (which keeps no list here).
  infoF_ = std::make_unique<TInfoF>();
  // The window is the Qt parent and deletes this form; ViewWindows gets just the plain pointer.
  ShowMesF = new shell::TShowMesF(this);
  ShowMesF->mainWindow = this;
  // The client's input edit: modes 13 and 45 have no character rule.
  shell::setEditRuleSet(shell::EditRuleSet::Client);
  lightDialogs_ = std::make_unique<ClientLightDialogs>();
  views_ = std::make_unique<ViewWindows>(model_, settings_, ShowMesF);
  views_->Services = this;
  lightDialogs_->Dialogs = &views_->dialogs();
  // The default is a monotonic clock, so setting the system time forwards or back does not disturb
  // measured intervals.
  clock_ = options.Clock ? options.Clock
                         : PanorelConnection::Clock([] { return platform::monotonicMilliseconds(); });
  dateTime_ = options.DateTime;
  conListF_ = std::make_unique<TConListF>(connections_);
  HelpFileMP->setVisible(options.HelpAvailable);

  // Must run before the lines below: they take the menu states, the folder of the connections file
  // and the window's bounds from settings_.
  LoadSettings(settings_);
  ConnectionlistMp->setVisible(settings_.Config.ConListEnabled);
  SettingsMP->setEnabled(settings_.BitmapsEnabled());
  connections_ = LoadConnectionsFile(ClientFileFolder(settings_.Config.DirBMP) + kConnectionsFile);
  // Bounds without a positive width and height are ignored, so the window cannot be restored with
  // no area; it then keeps its default size.
  if (settings_.MainBounds && settings_.MainBounds->Width > 0 && settings_.MainBounds->Height > 0)
    setGeometry(settings_.MainBounds->Left, settings_.MainBounds->Top, settings_.MainBounds->Width,
                settings_.MainBounds->Height);

  speech_ = std::make_unique<SpeechOutput>(
      settings_.Config, settings_.Speech, port_,
      options.Voices ? options.Voices : SpeechOutput::VoiceFactory(&QtVoice::create));

  // A path given in the options wins over the search in the program folder.
  const std::string path =
      options.LibraryPath.empty() ? FindVelmlib(options.ProgramDir) : options.LibraryPath;
  // On both failures the method returns with link_, conn_, connectF_ and pushed_ null and the
  // timers stopped. The caller sees this through libraryReady().
  switch (library_.load(path)) {
    case VelmlibLibrary::Status::NotFound:
      port_.error(kLibraryNotFound);
      return;
    case VelmlibLibrary::Status::LoadFailed:
      port_.error(kLibraryLoadError);
      return;
    case VelmlibLibrary::Status::Loaded:
      break;
  }
  link_ = std::make_unique<EngineLink>(library_.exports());
  conn_ = std::make_unique<PanorelConnection>(settings_, connections_, model_, *link_, port_, *this, clock_);
  // Must be set before the test below, which uses it to choose between the list of connections and
  // a direct start.
  conn_->StartIP = options.StartIP;
  connectF_ = std::make_unique<TConnectF>(settings_.Config, conn_->SavedCentralAddress, port_);
  // Without a start address the box offers the saved connections and the button connects to the
  // chosen one. With a start address just the label appears, and the list stays empty until
  // showList fills it.
  if (!connections_.empty() && settings_.Config.ConListEnabled) {
    CurConLb->setVisible(true);
    if (conn_->StartIP.empty()) {
      conn_->ConnectMode = true;
      QStringList names;
      for (const auto& entry : connections_) names << fromCp1252(entry.first);
      ViewBox->addItems(names);
      ActionBt->setText(QStringLiteral("&Verbinden"));
    }
  }
  pushed_ = std::make_unique<PushedRecordsWindow>(*conn_, *views_, *speech_);
  // Connected before the library learns the handle, so the first notice already finds its slot.
  connect(this, &TPanorelMainF::InputListNotified, this, &TPanorelMainF::WMInputList);
  library_.exports().SetParentHandle(receiver_.handle(), VELM_WM_RPCNOTIFY);
  connect(UpdateVisuTimer, &QTimer::timeout, this, [this] { conn_->UpdateVisuTimerTimer(); });
  connect(TestAliveTimer, &QTimer::timeout, this, [this] { conn_->TestAliveTimerTimer(); });
  UpdateVisuTimer->start();
  TestAliveTimer->start();
}

// Gives no value without a library and for a result of 0 or less; a result of 1 or more returns
// the answer's text. Callers therefore cannot tell a missing library from a failed command.
std::optional<std::string> TPanorelMainF::command(int code, const std::string& request) {
  if (!link_) return std::nullopt;
  const EngineLink::Answer a =
      link_->command(code, request, kTableBuffer, settings_.Config.IPAdrCent, settings_.Config.IPPortCent);
  if (a.result <= 0) return std::nullopt;
  return a.text;
}

void TPanorelMainF::loadAllObjects() {
  // Skipped once AllLoaded is set, so repeated requests cost nothing.
  if (conn_ && !conn_->AllLoaded) conn_->LoadView(-99);
}

void TPanorelMainF::openView(const std::string& name) {
  if (conn_) conn_->ExecPgmVisuInstruction(name);
}

// Puts the window above the others by making it topmost for a moment, then takes the flag back so
// that it does not stay there. Qt hides a window when its flags change, which is why show()
// follows each change.
void TPanorelMainF::bringMainToFront() {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  show();
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  show();
  raise();
  activateWindow();
}

void TPanorelMainF::WMInputList() {
  // Both are needed: link_ to read the library's list and pushed_ to take the records.
  if (!link_ || !pushed_) return;
  DrainInputList([this](char* buffer, int size) { return link_->exports().GetInputList(buffer, size); },
                 model_, *pushed_);
}

void TPanorelMainF::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // FormShow runs from the event loop after this event has returned, not inside it. The conditions
  // are tested again there, because a second show event may have queued another call, or the
  // window may have been closed meanwhile.
  if (conn_ && conn_->FirstShow)
    QTimer::singleShot(0, this, [this] {
      if (conn_ && conn_->FirstShow && !ended_) conn_->FormShow();
    });
}

// The work is done once, on the first close with a connection object; later close events are just
// accepted. Without the library there is no conn_, and nothing is saved.
void TPanorelMainF::closeEvent(QCloseEvent* event) {
  if (!ended_ && conn_) {
    // Set before ProgramEnd, so that a setUpdateTimer call made while the connection ends cannot
    // start the timer again.
    ended_ = true;
    UpdateVisuTimer->stop();
    TestAliveTimer->stop();
    conn_->ProgramEnd();
    const QRect g = geometry();
    // Filled top first, then left, while setGeometry in FormCreate takes left first. Both use the
    // geometry without the window frame, so the window does not creep by the frame's size from
    // start to start.
    settings_.MainBounds = WindowBounds{g.top(), g.left(), g.width(), g.height()};
    SaveContext context;
    context.ConnectionCount = static_cast<int>(connections_.size());
    context.CurrentConnection = toCp1252(CurConLb->text());
    SaveSettings(settings_, context);
    port_.wait(300);
    // The form works on a definition obtained from speech_. As a child widget it would outlive
    // speech_, since members are destroyed before the base class deletes the children.
    delete speechForm_;
    speechForm_ = nullptr;
  }
  event->accept();
}

// ---- the connection's host

void TPanorelMainF::setStatus(const std::string& text) {
  // showConnectState reads conn_, so a status may arrive only after conn_ has been assigned.
  StatusPanel->setText(fromCp1252(text));
  // A status comes with every change of the connection.
  showConnectState();
}

void TPanorelMainF::beep() {
  QApplication::beep();
}

void TPanorelMainF::showList(const std::vector<std::string>& entries) {
  // Clearing also drops the current row; ActionBtClick does nothing until a row is current again.
  ViewBox->clear();
  for (const std::string& e : entries) ViewBox->addItem(fromCp1252(e));
}

void TPanorelMainF::setActionText(const std::string& text) {
  ActionBt->setText(fromCp1252(text));
}

void TPanorelMainF::setConnectHint(const std::string& hint) {
  ConnectBt->setToolTip(fromCp1252(hint));
}

void TPanorelMainF::setCurrentConnection(const std::string& name) {
  CurConLb->setText(fromCp1252(name));
}

void TPanorelMainF::setUpdateTimer(bool enabled, int intervalMs) {
  // The interval is stored even when the timer is being stopped. start() on a running timer begins
  // a new full interval.
  UpdateVisuTimer->setInterval(intervalMs);
  if (enabled && !ended_)
    UpdateVisuTimer->start();
  else
    UpdateVisuTimer->stop();
}

bool TPanorelMainF::runLogin(CheckSignon& signon) {
  TCheckSignonF dialog(signon, this);
  // Blocks until the login box closes; cancelling or closing it counts as a failed login.
  return dialog.exec() == QDialog::Accepted;
}

void TPanorelMainF::closeMainWindow() {
  // Deferred to the event loop, so the caller can return before closeEvent calls ProgramEnd on the
  // connection.
  QTimer::singleShot(0, this, &QWidget::close);
}

// ---- view windows

bool TPanorelMainF::viewWindowOpen(int index) {
  return views_->isOpen(index);
}
void TPanorelMainF::openViewWindow(int index, bool inputOK, bool fullScreen) {
  views_->open(index, inputOK, fullScreen);
}
void TPanorelMainF::raiseViewWindow(int index, bool fullScreen) {
  views_->raise(index, fullScreen);
}
void TPanorelMainF::hideViewWindow(int index) {
  views_->hide(index);
}
void TPanorelMainF::closeViewWindows() {
  views_->closeAll();
}
std::optional<ViewPlacement> TPanorelMainF::viewWindowPlacement(int index) {
  return views_->placement(index);
}
bool TPanorelMainF::dialogRunning() {
  return views_->dialogs().Running();
}

void TPanorelMainF::showObject(TPSObj& obj) {
  views_->showObject(obj);
}

// ---- handlers

void TPanorelMainF::ActionBtClick() {
  // The row number itself is handed to the connection, so the box must keep its entries in the
  // order they were added; sorting it would open the wrong entry. With no current row the value is
  // -1 and the click is ignored.
  const int selected = ViewBox->currentRow();
  if (selected < 0) return;
  conn_->ActionBtClick(selected);
  showConnectState();
}

void TPanorelMainF::ConnectMpClick() {
  conn_->ConnectMpClick();
  showConnectState();
}

// The connect button names what a click does now: its hint, and on its
// face a word that fits the tool bar.
void TPanorelMainF::showConnectState() {
  const bool connected = conn_->ActiveConnection;
  // setConnectHint writes the same tool tip, so whichever of the two runs later decides the text.
  ConnectBt->setToolTip(connected ? QStringLiteral("Verbindung beenden") : QStringLiteral("Verbinden"));
  ConnectBt->setText(connected ? QStringLiteral("Trennen") : QStringLiteral("Verbinden"));
}

void TPanorelMainF::ConnectionMPClick() {
  connectF_->exec();
}

void TPanorelMainF::ConnectionlistMpClick() {
  conListF_->exec();
}

void TPanorelMainF::OptionMPClick() {
  QStringList views;
  // Hands over the texts the box holds at this moment, which the dialog gets as its choices.
  for (int i = 0; i < ViewBox->count(); ++i) views << ViewBox->item(i)->text();
  TOptionsF dialog(
      settings_, views, [this](bool enabled) { SettingsMP->setEnabled(enabled); }, this);
  dialog.exec();
  // Read again after the dialog has closed, however it was closed. The bitmaps entry, in contrast,
  // is switched by the callback while the dialog is still open.
  ConnectionlistMp->setVisible(settings_.Config.ConListEnabled);
}

void TPanorelMainF::SettingsMPClick() {
  TSettingsF dialog(settings_.Config.DirBMP, this);
  dialog.exec();
}

// The form is created at the first call and then reused, so it keeps the definition it got first.
// It is not modal; a second click brings it to the front.
void TPanorelMainF::DefTextToSpeechClick() {
  SpeechDefinition* definition = speech_->definition();
  if (definition == nullptr) return;
  if (!speechForm_) speechForm_ = new TSpeechDefF(*definition, this);
  speechForm_->show();
  speechForm_->raise();
}

void TPanorelMainF::PgmInfoMpClick() {
  port_.information("Name des aktuellen Programms: " + conn_->PgmName + " vom " + conn_->PgmDate + ".");
}

void TPanorelMainF::HelpFileMPClick() {
  platform::qt::showHelp("html/General");
}

void TPanorelMainF::InfoMPClick() {
  infoF_->exec();
}

// Starts the updater, or brings a running one to the front. If one is registered with a socket, no
// second is started, even when the connection fails; the window may then block for up to one
// second to connect and one more to write.
void TPanorelMainF::UpdateMpClick() {
  platform::RegisteredProcess running;
  if (platform::findProcess(kUpdater, &running) && !running.closeSocket.empty()) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(running.closeSocket));
    if (socket.waitForConnected(1000)) {
      socket.write("RAISE\n");
      socket.waitForBytesWritten(1000);
    }
    return;
  }
  // ProgramDir ends with a slash, so joining is enough: "/opt/x/" gives "/opt/x/OVUniUpdate".
  const std::string program = settings_.ProgramDir + kUpdater;
  if (!QFileInfo::exists(fromCp1252(program))) {
    port_.error(std::string("Datei ") + kUpdater + " nicht gefunden");
    return;
  }
  // The stored DOWNLOADPAGE replaces the built-in page; the constant is just the default.
  const platform::SettingsStore init("Panorel\\INIT");
  platform::startDetached(program,
                          {kUpdateInfoPage, init.readString("DOWNLOADPAGE", kDownloadPage), "Panorel"});
}

}  // namespace visu
