/*
 * Shows the main window and turns its buttons and menu items into calls on a Shell object, which
 * it owns and which gets this window as parts_.view for captions, enabled states and status text.
 * Clicks, timer ticks and key presses pass through guarded, so a std::exception ends in the
 * shell's AppException instead of leaving a Qt handler. The constructor builds the widgets first,
 * then the shell, then the connections, and calls formCreate last before starting the timer. Help,
 * message list, settings, cancel and message windows are optional, so their pointers are tested
 * before use.
 */
#include "configurator/shell/MainF.h"

#include <cxxabi.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <typeinfo>

#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/shell/ConfigAssistF.h"
#include "configurator/shell/InfoF.h"
#include "configurator/shell/MsgListF.h"
#include "configurator/shell/PasswordF.h"
#include "configurator/shell/ProjPasswF.h"
#include "configurator/shell/QtModuleWindows.h"
#include "configurator/shell/UpdateHintsF.h"
#include "configurator/shell/UsPrtDlgF.h"
#include "configurator/shell/UserAdminF.h"
#include "configurator/shell/core/AccessRights.h"
#include "configurator/shell/core/Transfer.h"
#include "platform/qt/Beeper.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

// Gives the bare class name of an exception for the message. typeid on the reference yields the
// dynamic type, so a runtime_error caught as std::exception is still named as such. The text up to
// the last "::" is cut off: in "std::runtime_error" it stands at index 3, so the name starts at
// index 5 and "runtime_error" is left.
std::string exceptionClassName(const std::exception& e) {
  const char* raw = typeid(e).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  // A failed demangling falls back to the raw type name. The demangled text comes from malloc and
  // is copied into the string before free; free accepts the null pointer of a failure.
  std::string name = status == 0 && demangled ? demangled : raw;
  std::free(demangled);
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {

// The tool buttons' pictures: the style's standard icons.
QStyle::StandardPixmap toolIcon(std::string_view name) {
  static const std::pair<std::string_view, QStyle::StandardPixmap> icons[] = {
      {"NewBtn", QStyle::SP_FileIcon},           {"OpenTBtn", QStyle::SP_DialogOpenButton},
      {"SaveBtn", QStyle::SP_DialogSaveButton},  {"ViewBtn", QStyle::SP_DesktopIcon},
      {"WizardBt", QStyle::SP_MediaSeekForward}, {"EndTRBt", QStyle::SP_MediaStop},
      {"RunTBtn", QStyle::SP_MediaPlay},         {"MsgListBtn", QStyle::SP_MessageBoxInformation},
      {"ModulAuswBtn", QStyle::SP_DriveHDIcon},  {"EinstellBtn", QStyle::SP_FileDialogDetailedView},
      {"HdwTBtn", QStyle::SP_DriveNetIcon},      {"Hdw2Btn", QStyle::SP_ComputerIcon},
      {"HelpTBtn", QStyle::SP_DialogHelpButton},
  };
  // Matches the object name of the button exactly. A button missing from the table gets the plain
  // file icon, the same as NewBtn, so a renamed button loses its picture without any error.
  for (const auto& [button, icon] : icons)
    if (button == name) return icon;
  return QStyle::SP_FileIcon;
}

}  // namespace

// The name serves twice, as object name and as key into the icon table. ToolBar1 must exist before
// the first call. The bar takes over the button and wraps it in an action; showing or hiding the
// button later has to go through that action, while enabling works on the button itself.
QToolButton* TMainF::toolButton(const char* name, const QString& hint) {
  auto* b = named(new QToolButton, name);
  b->setToolTip(hint);
  b->setText(hint);
  b->setIcon(style()->standardIcon(toolIcon(name)));
  b->setAutoRaise(true);
  ToolBar1->addWidget(b);
  return b;
}

QAction* TMainF::item(QMenu* menu, const char* name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

// The lambda holds its own copy of f, because the reference often points to a temporary that is
// gone once the connection is made. With this as context object, Qt drops the connection when the
// window is destroyed.
void TMainF::onClick(QToolButton* b, const std::function<void()>& f) {
  connect(b, &QToolButton::clicked, this, [this, f] { guarded(f); });
}
void TMainF::onClick(QAction* a, const std::function<void()>& f) {
  connect(a, &QAction::triggered, this, [this, f] { guarded(f); });
}
// Wraps a member function in a lambda and hands it to the overload above, so handlers given by
// pointer get the same exception handling as lambdas.
void TMainF::onClick(QToolButton* b, void (TMainF::*handler)()) {
  onClick(b, [this, handler] { (this->*handler)(); });
}
void TMainF::onClick(QAction* a, void (TMainF::*handler)()) {
  onClick(a, [this, handler] { (this->*handler)(); });
}

// The argument parts is moved into parts_ before the body starts, so the body must read parts_ and
// not the parameter, whose contents are gone by then.
TMainF::TMainF(model::Project& project, ShellParts parts, QWidget* parent)
    : QMainWindow(parent), project_(project), parts_(std::move(parts)) {
  setObjectName("MainF");
  logic::ResetChangeExecWarning();
  setWindowTitle(QString::fromLatin1(kProductTitle));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  auto* central = named(new QWidget, "ClientPn");
  ToolBar1 = named(new QToolBar, "ToolBar1");
  // The bar starts disabled, as do the project, execute and configure menus further down.
  // enableAfterStart releases the bar and ExecuteHM; ProjectHM and ConfigHM come back through
  // enableRunModeControls.
  ToolBar1->setEnabled(false);
  NewBtn = toolButton("NewBtn", QStringLiteral("Neues Projekt erstellen"));
  OpenTBtn = toolButton("OpenTBtn", QStringLiteral("Projekt öffnen"));
  SaveBtn = toolButton("SaveBtn", QStringLiteral("Projekt speichern"));
  ViewBtn = toolButton("ViewBtn", QStringLiteral("Visualisierungsfenster anzeigen"));
  WizardBt = toolButton(
      "WizardBt",
      QStringLiteral("Ausführungscode erstellen und zur Zentrale übertragen bzw. im PC-Modus starten"));
  EndTRBt = toolButton("EndTRBt", QStringLiteral("Ausführung beenden"));
  RunTBtn = toolButton("RunTBtn", QStringLiteral("Ausführungscode erstellen"));
  MsgListBtn = toolButton("MsgListBtn", QStringLiteral("Meldungen"));
  ModulAuswBtn = toolButton("ModulAuswBtn", QStringLiteral("Modulauswahl"));
  EinstellBtn = toolButton("EinstellBtn", QStringLiteral("Programmierung und Einstellungen"));
  HdwTBtn = toolButton("HdwTBtn", QStringLiteral("Hardware-Schnittstellen"));
  Hdw2Btn = toolButton("Hdw2Btn", QStringLiteral("Weitere allgemeine Hardwareschnittstellen"));
  HelpTBtn = toolButton("HelpTBtn", QStringLiteral("Hilfe aufrufen"));
  // QToolBar hides its widgets through their actions.
  for (QAction* a : ToolBar1->actions()) {
    QWidget* w = ToolBar1->widgetForAction(a);
    // EndTRBt belongs to a running engine: showEngineActive puts it in the place of WizardBt, and
    // showEngine(false) swaps them back.
    if (w == EndTRBt || w == Hdw2Btn) a->setVisible(false);
  }

  ActivePn = named(new QLabel(QStringLiteral("aktiv")), "ActivePn");
  ActivePn->setFont(systemFont(13, true));
  ActivePn->setAutoFillBackground(true);
  ActivePn->setStyleSheet(QStringLiteral("background-color: lime; padding: 2px 6px;"));
  ActivePn->hide();
  ProjNamLb = named(new QLabel(QString::fromLatin1(kRefusedProjectName)), "ProjNamLb");
  ProjNamLb->setFont(systemFont(13));
  Panel1 = named(new QFrame, "Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setMinimumWidth(120);
  Panel1->setLayout(row({nullptr, ProjNamLb, nullptr}));
  // QFrame has no signal for a double click, so eventFilter catches it and calls Panel1DblClick.
  Panel1->installEventFilter(this);
  auto* bar = row({ToolBar1, nullptr, ActivePn, Panel1});
  bar->setContentsMargins(2, 2, 2, 2);
  central->setLayout(bar);
  setCentralWidget(central);

  StatusBar = named(new QStatusBar, "StatusBar");
  StatusBar->setToolTip(QStringLiteral("yyyy"));
  StatusBar->setSizeGripEnabled(false);
  StatusPanel0 = named(new QLabel, "StatusPanel0");
  StatusPanel1 = named(new QLabel, "StatusPanel1");
  StatusPanel0->setMinimumWidth(50);
  StatusPanel1->setMinimumWidth(50);
  StatusBar->addWidget(StatusPanel0);
  StatusBar->addWidget(StatusPanel1, 1);
  StatusBar->installEventFilter(this);
  setStatusBar(StatusBar);

  QMenuBar* menu = menuBar();
  ProjectHM = named(menu->addMenu(QStringLiteral("&Projekt")), "ProjectHM");
  Neu1 = item(ProjectHM, "Neu1", QStringLiteral("&Neu..."));
  ffnen1 = item(ProjectHM, "ffnen1", QStringLiteral("Ö&ffnen..."));
  Speichern1 = item(ProjectHM, "Speichern1", QStringLiteral("&Speichern"));
  Speichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Speichernunter1 = item(ProjectHM, "Speichernunter1", QStringLiteral("Speichern &unter..."));
  QuickSaveMp = item(ProjectHM, "QuickSaveMp", QStringLiteral("Schne&llsicherung"));
  QuickSaveMp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  Drucken1 = item(ProjectHM, "Drucken1", QStringLiteral("&Drucken..."));
  Sicherheit1 = item(ProjectHM, "Sicherheit1", QStringLiteral("S&icherheit..."));
  Sicherheit1->setVisible(false);
  UpdateMp = item(ProjectHM, "UpdateMp", QStringLiteral("Upd&ate..."));
  UserMp = item(ProjectHM, "UserMp", QStringLiteral("&Benutzerverwaltung..."));
  ProjectPasswMp = item(ProjectHM, "ProjectPasswMp", QStringLiteral("&Projekt-Kennwort..."));
  EndApp = item(ProjectHM, "EndApp", QStringLiteral("B&eenden"));
  ImportMp = item(ProjectHM, "ImportMp", QStringLiteral("Importieren..."));
  ImportMp->setVisible(false);
  ExecuteHM = named(menu->addMenu(QStringLiteral("&Ausführung")), "ExecuteHM");
  Visualisierung1 = item(ExecuteHM, "Visualisierung1", QStringLiteral("&Visualisierung"));
  CompileMM = item(ExecuteHM, "CompileMM", QStringLiteral("&Compilieren"));
  WizardMp = item(ExecuteHM, "WizardMp", QStringLiteral("C&ompilieren und übertragen"));
  MessagesHM = menu->addAction(QStringLiteral("&Meldungen"));
  MessagesHM->setObjectName("MessagesHM");
  ConfigHM = named(menu->addMenu(QStringLiteral("&Konfigurieren")), "ConfigHM");
  Modulauswahl1 = item(ConfigHM, "Modulauswahl1", QStringLiteral("&Modulauswahl..."));
  Einstellungen1 = item(ConfigHM, "Einstellungen1", QStringLiteral("&Einstellungen..."));
  Anwesenheitssimulation1 =
      item(ConfigHM, "Anwesenheitssimulation1", QStringLiteral("&Anwesenheitssimulation..."));
  MenHdw = item(ConfigHM, "MenHdw", QStringLiteral("&Hardware..."));
  ConnectWizardMp = item(ConfigHM, "ConnectWizardMp", QStringLiteral("&Zentralenverbindung einrichten..."));
  Hilfe1 = named(menu->addMenu(QStringLiteral("&Hilfe")), "Hilfe1");
  HelpFileMP = item(Hilfe1, "HelpFileMP", QStringLiteral("Hilfetexte"));
  Info1 = item(Hilfe1, "Info1", QStringLiteral("&Info..."));
  mpUpdateHints = item(Hilfe1, "mpUpdateHints", QStringLiteral("Updatehinweise zu dieser Version..."));
  for (QMenu* m : {ProjectHM, ExecuteHM, ConfigHM}) m->setEnabled(false);

  // Commands of windows that other parts of the program bring stay hidden
  // until those windows are wired in.
  Einstellungen1->setVisible(false);
  if (!parts_.hardware) MenHdw->setVisible(false);
  if (!parts_.logic || !parts_.logic->offersPresenceSimulation()) Anwesenheitssimulation1->setVisible(false);
  if (!parts_.modules) Modulauswahl1->setVisible(false);
  // Hides the bar's counterparts of the menu items above. EinstellBtn matches neither exception
  // and is hidden here in every case; setSettingsWindow shows it once there is a window to open.
  for (QToolButton* b : {ModulAuswBtn, EinstellBtn, HdwTBtn}) {
    if (b == ModulAuswBtn && parts_.modules) continue;
    if (b == HdwTBtn && parts_.hardware) continue;
    for (QAction* a : ToolBar1->actions())
      if (ToolBar1->widgetForAction(a) == b) a->setVisible(false);
  }

  // The view and the callbacks go into parts_ before the shell is built from it. runParts takes
  // the address of shell_->engine and shell_ is still empty here, so it is called inside the
  // lambda, when the engine is wanted, and not now.
  parts_.view = this;
  parts_.runOnPC = [this](bool pcMode) { RunOnPC(project_, pcMode, runParts()); };
  parts_.startUpdater = [this](char source) { StartUpdater(source); };
  shell_ = std::make_unique<Shell>(project_, parts_);

  onClick(NewBtn, [this] { shell_->newProject(); });
  onClick(Neu1, [this] { shell_->newProject(); });
  onClick(OpenTBtn, [this] { shell_->openProject(); });
  onClick(ffnen1, [this] { shell_->openProject(); });
  onClick(SaveBtn, [this] { shell_->SaveCurFile(); });
  onClick(Speichern1, [this] { shell_->SaveCurFile(); });
  onClick(Speichernunter1, [this] { shell_->saveAs(); });
  onClick(QuickSaveMp, [this] { shell_->quickSave(); });
  onClick(ImportMp, [this] { shell_->importProject(); });
  onClick(ProjectPasswMp, [this] { shell_->projectPassword(); });
  onClick(Drucken1, [this] {
    TUsPrtDlgF dialog(project_, *parts_.port, parts_.files, this);
    dialog.exec();
  });
  onClick(UserMp, [this] {
    ShowUserAdmin(project_, *parts_.port, this, [this](const std::string& keyword) { openHelp(keyword); });
  });
  onClick(Sicherheit1, &TMainF::Sicherheit1Click);
  onClick(EndApp, [this] { close(); });
  onClick(MsgListBtn, &TMainF::MessagesHMClick);
  onClick(MessagesHM, &TMainF::MessagesHMClick);
  onClick(HelpTBtn, [this] { openHelp("Allgemein"); });
  onClick(HelpFileMP, [this] { openHelp("Allgemein"); });
  onClick(Info1, &TMainF::Info1Click);
  onClick(mpUpdateHints, &TMainF::mpUpdateHintsClick);
  onClick(RunTBtn, &TMainF::RunTBtnClick);
  onClick(CompileMM, &TMainF::RunTBtnClick);
  onClick(WizardBt, &TMainF::WizardBtClick);
  onClick(WizardMp, &TMainF::WizardBtClick);
  onClick(EndTRBt, &TMainF::EndTRBtClick);
  onClick(ViewBtn, &TMainF::Visualisierung1Click);
  onClick(Visualisierung1, &TMainF::Visualisierung1Click);
  onClick(UpdateMp, &TMainF::UpdateMpClick);
  onClick(ConnectWizardMp, &TMainF::ConnectWizardMpClick);
  onClick(EinstellBtn, &TMainF::Einstellungen1Click);
  onClick(Einstellungen1, &TMainF::Einstellungen1Click);
  // ModulAuswBtnClick: the module window below the main window.
  onClick(ModulAuswBtn, [this] { parts_.modules->showModuleWindow(); });
  onClick(Modulauswahl1, [this] { parts_.modules->showModuleWindow(); });
  // The hardware window may have changed where the engine runs (PC or
  // central) since the caption was last set.
  connect(ExecuteHM, &QMenu::aboutToShow, this, [this] { shell_->UpdateWizardCaption(); });
  // No null test is needed in these two handlers: both commands were hidden above when
  // parts_.hardware is missing. The module window's commands rely on the same rule.
  onClick(HdwTBtn, [this] { parts_.hardware->showHardwareWindow(); });
  onClick(MenHdw, [this] { parts_.hardware->showHardwareWindow(); });
  onClick(Anwesenheitssimulation1, [this] {
    if (parts_.logic) parts_.logic->presenceSimulation();
  });

  ATimer = named(new QTimer(this), "ATimer");
  ATimer->setInterval(kFirstInterval);
  connect(ATimer, &QTimer::timeout, this, &TMainF::ATimerTimer);

  setMinimumWidth(537);
  // formCreate comes after the widgets, the connections and ATimer, because the view's methods
  // that the shell can call use them without a test; setTimer, for one, dereferences ATimer.
  shell_->formCreate(project_.ProgramFolder);
  ATimer->start();
}

// The body runs before the members and the child widgets are destroyed, so formDestroy still finds
// the shell and a complete window behind parts_.view.
TMainF::~TMainF() {
  shell_->formDestroy();
}

// Runs f and reports a std::exception through the shell; the rest of f is skipped and the caller
// goes on normally. Qt does not support exceptions passing through its signal and event delivery,
// so new handlers should come through here too. Exceptions of types not derived from
// std::exception are not caught.
void TMainF::guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    applicationException(e);
  }
}

void TMainF::applicationException(const std::exception& e) {
  shell_->AppException(exceptionClassName(e), e.what());
}

void TMainF::ATimerTimer() {
  guarded([this] { shell_->timerTick(); });
}

// Texts from the shell are in code page 1252 and are converted at this border, here as in
// showProjectName and setWizardCaption. Passing them to Qt directly would spoil umlauts.
void TMainF::setStatusText(const std::string& text) {
  StatusPanel1->setText(fromCp1252(text));
}

void TMainF::showProjectName(const std::string& name) {
  ProjNamLb->setText(fromCp1252(name));
}

// The interval is set first and also when the timer is being switched off. On a running timer
// setInterval alone restarts the count with the new value, so start is needed just for a stopped
// one.
void TMainF::setTimer(bool enabled, int intervalMs) {
  ATimer->setInterval(intervalMs);
  if (enabled && !ATimer->isActive()) ATimer->start();
  if (!enabled) ATimer->stop();
}

// Call this after a button or ActivePn was shown or hidden. The window grows when it is too narrow
// and is not shrunk again: a content width of 610 widens a window of 537 to 610, while a content
// width of 500 leaves the minimum at 537.
void TMainF::fitToolBar() {
  // Every shown button stays on the bar (none in its overflow menu), beside
  // the engine's panel when it shows.
  ToolBar1->setMinimumWidth(ToolBar1->sizeHint().width());
  // The layout is recalculated at once; otherwise minimumSizeHint could still answer with the
  // width from before the bar's new minimum.
  centralWidget()->layout()->activate();
  const int need = std::max(537, centralWidget()->minimumSizeHint().width());
  setMinimumWidth(need);
  if (width() < need) resize(need, height());
}

void TMainF::enableAfterStart() {
  fitToolBar();
  ToolBar1->setEnabled(true);
  ExecuteHM->setEnabled(true);
  // The button has an enabled state of its own, which enableRunModeControls may have cleared.
  // Enabling the bar would not bring it back.
  RunTBtn->setEnabled(true);
}

// WizardBt and EndTRBt are left out, so the engine can still be stopped while the rest is locked.
// Switching on takes no account of the access mask: where locks apply, applyAccessMask has to run
// afterwards.
void TMainF::enableRunModeControls(bool on) {
  ConfigHM->setEnabled(on);
  ProjectHM->setEnabled(on);
  MenHdw->setEnabled(on);
  for (QToolButton* b : {RunTBtn, ModulAuswBtn, EinstellBtn, Hdw2Btn, SaveBtn, HdwTBtn}) b->setEnabled(on);
}

// The controls in the two loops are enabled first and then locked again bit by bit, so a lock on
// them that is absent from the new mask is lifted. The bits are independent: a mask of kLockPrint
// alone disables Drucken1 and nothing else. kLockEinstWin covers the hardware commands as well as
// the settings.
void TMainF::applyAccessMask(std::int32_t mask) {
  for (QToolButton* b : {ModulAuswBtn, EinstellBtn, Hdw2Btn}) b->setEnabled(true);
  for (QAction* a : {Modulauswahl1, Einstellungen1, Drucken1, Anwesenheitssimulation1}) a->setEnabled(true);
  if (mask & kLockModulWin) {
    ModulAuswBtn->setEnabled(false);
    Modulauswahl1->setEnabled(false);
  }
  if (mask & kLockEinstWin) {
    for (QToolButton* b : {EinstellBtn, HdwTBtn, Hdw2Btn}) b->setEnabled(false);
    Einstellungen1->setEnabled(false);
    MenHdw->setEnabled(false);
  }
  if (mask & kLockPrint) Drucken1->setEnabled(false);
  if (mask & kLockTimeTables) Anwesenheitssimulation1->setEnabled(false);
}

// Start and stop button share one place on the bar, so one is hidden as the other appears. The
// width is fitted last, because ActivePn needs room beside the bar.
void TMainF::showEngineActive() {
  for (QAction* a : ToolBar1->actions()) {
    QWidget* w = ToolBar1->widgetForAction(a);
    if (w == WizardBt) a->setVisible(false);
    if (w == EndTRBt) a->setVisible(true);
  }
  ActivePn->show();
  fitToolBar();
}

void TMainF::setWizardCaption(const std::string& caption) {
  WizardMp->setText(fromCp1252(caption));
}

void TMainF::showReleaseNotes() {
  if (!showReleaseNotesAfterUpdate(releaseNotes())) return;
  TUpdateHintsF notes(this);
  notes.exec();
}

void TMainF::openHelp(const std::string& keyword) {
  if (help_) help_->open(keyword);
}

void TMainF::beep() {
  platform::qt::beep(platform::qt::Beep::Error);
}

// Position and size include the window frame. The screen size is the area free for windows,
// without a task bar, and belongs to the screen the window is on, or else to the primary one; 1280
// by 1024 stands in when Qt reports none.
void TMainF::geometry(int& top, int& left, int& width, int& height, int& screenW, int& screenH) const {
  const QRect frame = frameGeometry();
  top = frame.top();
  left = frame.left();
  width = frame.width();
  height = frame.height();
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
  screenW = avail.width();
  screenH = avail.height();
}

bool TMainF::askProjectPassword(std::string& passw) {
  TProjPasswF dialog(passw, *parts_.port, this);
  return dialog.exec() == QDialog::Accepted;
}

void TMainF::placeMessageList(int top, int left, int width, int height) {
  if (!msgList_) return;
  msgList_->move(left, top);
  // A width or height of zero or less keeps the present size, so a place can be set without a
  // size. The move above also sets Qt's WA_Moved, by which messageListGeometry tells a placed
  // window from a fresh one.
  if (width > 0 && height > 0) msgList_->resize(width, height);
}

void TMainF::messageListGeometry(int& top, int& left, int& width, int& height) const {
  if (!msgList_) {
    // Without a window all four values are zero; given back to placeMessageList, such a size
    // changes nothing.
    top = left = width = height = 0;
    return;
  }
  // Not placed yet (a fresh home stores no place): below the main window,
  // which it would otherwise cover.
  const QRect m = frameGeometry();
  // QRect::bottom is the last row inside the frame, hence the 1; the 5 is a gap. A frame with top
  // 100 and height 200 ends at row 299, so the list starts at 305 and rows 300 to 304 stay free.
  top = msgList_->testAttribute(Qt::WA_Moved) ? msgList_->y() : m.bottom() + 1 + 5;
  left = msgList_->testAttribute(Qt::WA_Moved) ? msgList_->x() : m.left();
  width = msgList_->width();
  height = msgList_->height();
}

// Pass null to take the settings window away: both commands are hidden again, and the methods
// below that use settings_ then do nothing.
void TMainF::setSettingsWindow(TEinstellF* settings) {
  settings_ = settings;
  Einstellungen1->setVisible(settings != nullptr);
  for (QAction* a : ToolBar1->actions())
    if (ToolBar1->widgetForAction(a) == EinstellBtn) a->setVisible(settings != nullptr);
}

void TMainF::Einstellungen1Click() {
  if (settings_) placeBelowMain(this, settings_);
}

void TMainF::closeSettingsWindow() {
  if (settings_) settings_->close();
}

void TMainF::fillObjectList() {
  if (settings_) settings_->FillObjLb();
}

void TMainF::initSettingsWindow() {
  if (settings_) settings_->Init();
}

void TMainF::Sicherheit1Click() {
  TPasswordF prompt(project_.Einst, shell_->AccessMask, project_.ProjectChanged, *parts_.port, this);
  prompt.exec();
  // Applied however the prompt was closed, so the controls match the shell's mask after a cancel
  // too.
  applyAccessMask(shell_->AccessMask);
}

void TMainF::Panel1DblClick() {
  shell_->serviceSwitch();
  // Read after serviceSwitch, so the colour shows the state that now holds: red while
  // ScrambleProjects is false, and the normal look, an empty style sheet, while it is true.
  Panel1->setStyleSheet(project_.ScrambleProjects ? QString() : QStringLiteral("background-color: red;"));
  Panel1->update();
}

void TMainF::MessagesHMClick() {
  if (msgList_) msgList_->show();
}

void TMainF::Info1Click() {
  TInfoF info(this);
  info.exec();
}

void TMainF::mpUpdateHintsClick() {
  TUpdateHintsF notes(this);
  notes.exec();
}

// The shell hears of a key before Qt handles it, but just of keys that reach the window; those a
// focused child accepts do not arrive here.
void TMainF::keyPressEvent(QKeyEvent* event) {
  guarded([this] { shell_->keyPress(); });
  QMainWindow::keyPressEvent(event);
}

void TMainF::closeEvent(QCloseEvent* event) {
  // Starts as true so that an exception in formClose, reported by guarded, does not leave a window
  // that cannot be closed. If formClose answers false, the event is ignored and the message list
  // stays open as well.
  bool close = true;
  guarded([&] { close = shell_->formClose(); });
  if (!close) {
    event->ignore();
    return;
  }
  if (msgList_) msgList_->close();
  event->accept();
  // Nothing outlives the main window: a message still on screen (the
  // compile's, which closes itself seconds later) would keep the program
  // running without a window to end it from.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != this && top->isVisible()) top->hide();
  QCoreApplication::quit();
}

void TMainF::showEvent(QShowEvent* event) {
  shell_->UpdateWizardCaption();
  QMainWindow::showEvent(event);
}

bool TMainF::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the double click. The status bar's events below are passed on instead,
  // since the bar still has to show its tip.
  if (watched == Panel1 && event->type() == QEvent::MouseButtonDblClick) {
    guarded([this] { Panel1DblClick(); });
    return true;
  }
  // The filter runs before the status bar handles the event, so the tip already holds the current
  // text of StatusPanel0 when it appears, in place of the text set in the constructor.
  if (watched == StatusBar && (event->type() == QEvent::ToolTip || event->type() == QEvent::MouseMove))
    StatusBar->setToolTip(StatusPanel0->text());
  return QMainWindow::eventFilter(watched, event);
}

// Collects what a compile or transfer needs from this window. The lambdas test cancel_ and
// showMes_ when they are called, not here; without a cancel window nothing is shown and cancelled
// answers false, so a wait then ends by its result or the time limit.
CompileParts TMainF::compileParts() {
  CompileParts c;
  c.port = parts_.port;
  c.logic = parts_.logic;
  c.timeoutMs = waitLimitMs("COMPILEWAIT", kCompilerTimeoutMs);
  c.wait.show = [this](const std::string& text) {
    if (!cancel_) return;
    cancel_->Text = fromCp1252(text);
    // Reset before the window is shown: a cancel left from an earlier wait would otherwise end the
    // new one at once.
    cancel_->CancelState = false;
    cancel_->show();
  };
  c.wait.cancelled = [this] { return cancel_ && cancel_->CancelState; };
  c.wait.hide = [this] {
    if (cancel_) cancel_->hide();
  };
  c.showMessageList = [this] { MessagesHMClick(); };
  c.showPgmMessage = [this](const std::string& text, bool withOk, int ticks) {
    if (showMes_) showMes_->ShowPgmMessage(fromCp1252(text), withOk ? 1 : 0, ticks, true);
  };
  return c;
}

RunParts TMainF::runParts() {
  RunParts r;
  r.port = parts_.port;
  r.services = parts_.services;
  r.velmlib = parts_.velmlib;
  // Points into the shell and does not own the engine, so a RunParts must not be used after shell_
  // is gone.
  r.engine = &shell_->engine;
  r.showEngine = [this](bool active) { showEngine(active); };
  return r;
}

// The hardware part is told first, in both directions. The lower half undoes showEngineActive step
// by step; a control added there must be reset here too.
void TMainF::showEngine(bool active) {
  if (parts_.hardware) parts_.hardware->SetPCTRActive(shell_->engine.version, active);
  if (active) {
    showEngineActive();
    return;
  }
  for (QAction* a : ToolBar1->actions()) {
    QWidget* w = ToolBar1->widgetForAction(a);
    if (w == WizardBt) a->setVisible(true);
    if (w == EndTRBt) a->setVisible(false);
  }
  ActivePn->hide();
  fitToolBar();
}

void TMainF::RunTBtnClick() {
  // Keeps the bar's commands from being started again while the compile is running.
  ToolBar1->setEnabled(false);
  shell_->ReleaseOK = true;
  CompileProject(project_, 1, compileParts());
  shell_->UpdateWizardCaption();
  ToolBar1->setEnabled(true);
}

void TMainF::WizardBtClick() {
  shell_->ReleaseOK = true;
  // The qualifier is needed: inside the class the plain name means this member, which would hide
  // the free function. The transfer is handed over as a callback, so that function decides whether
  // and when RunTransfer runs. StartUpdater below is qualified for the same reason.
  shell::WizardBtClick(project_, compileParts(), runParts(), [this] { RunTransfer(); });
  shell_->UpdateWizardCaption();
}

void TMainF::EndTRBtClick() {
  StopPCTaskrunner(project_, runParts());
  shell_->UpdateWizardCaption();
}

void TMainF::RunTransfer() {
  setStatusText("Bitte warten");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  WizardBt->setEnabled(false);
  WizardMp->setEnabled(false);
  // repaint draws the disabled button immediately. An update would wait for the event loop, to
  // which this method does not return before the transfer is over.
  WizardBt->repaint();
  TransferToCentral(project_, compileParts());
  // Qt keeps override cursors on a stack, so each setOverrideCursor needs exactly one restore.
  QApplication::restoreOverrideCursor();
  WizardBt->setEnabled(true);
  WizardMp->setEnabled(true);
  setStatusText("");
}

void TMainF::Visualisierung1Click() {
  StartPanorel(project_, shell_->engine, shell_->PanorelWasCalledByMain);
}

void TMainF::StartUpdater(char source) {
  // A false result hides the menu item, whether the call came from the menu, which passes 'm', or
  // from the shell through parts_.startUpdater.
  if (!shell::StartUpdater(project_, source)) UpdateMp->setVisible(false);
}

void TMainF::UpdateMpClick() {
  StartUpdater('m');
}

void TMainF::ConnectWizardMpClick() {
  parts_.port->wait(100);
  ConnectionWizard::Parts w;
  w.port = parts_.port;
  // Without a hardware part the two callbacks are left unset, and the wizard gets no way to open
  // the hardware window or probe the address.
  if (parts_.hardware) {
    w.showHardwareWindow = [this] { parts_.hardware->showHardwareWindow(); };
    w.probeOwnAddress = [this] { parts_.hardware->probeOwnAddress(); };
  }
  // Takes just the waiting functions, so the wizard shows the same cancel window as a compile but
  // runs with its own time limit.
  w.wait = compileParts().wait;
  w.timeoutMs = waitLimitMs("ASSISTWAIT", kWizardTimeoutMs);
  TConfigAssistF wizard(project_, w, this);
  wizard.exec();
}

}  // namespace shell
