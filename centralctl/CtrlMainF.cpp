/*
 * Builds the main window that controls the engine on a central and sends it program, configuration
 * and web files, either by button or as an automatic run chosen by the command line. Handlers that
 * talk to the central first copy the widgets into the form of transfer_, then call control_ or
 * transfer_, which do the work and report back through the window's host methods. The last known
 * state lives in control_->programState, and showState() turns it into colours and enabled
 * buttons. The first show defers loading the settings, and only after that does Timer2 start the
 * automatic run; closing the window saves the settings.
 */
#include "centralctl/CtrlMainF.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>

#include "centralctl/InfoF.h"
#include "centralctl/core/CentralFiles.h"
#include "centralctl/core/CtrlSettings.h"
#include "centralctl/core/ProgramFileVersion.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace centralctl {

using platform::qt::placed;
using platform::qt::placedButton;
using platform::qt::placedCheckBox;
using platform::qt::placedLabel;
using platform::qt::toCp1252;

namespace {

// Passes the length explicitly, so the text need not end at a null byte. It is the counterpart of
// text(), which hands UTF-8 back.
QString u8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// An empty folder stays empty, since adding a slash would turn "no folder" into the root. "C:/kex"
// becomes "C:/kex/", and "C:/kex/" is returned as it is.
QString withSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

// The order matters: transfer_ takes a reference to control_, the tab handler connected in
// buildControls() reads control_, and FormCreate() uses widgets and timers that buildControls()
// has made.
TCtrlMainF::TCtrlMainF(platform::UserPort& port, const std::string& commandLine,
                       const CentralEndpoints& endpoints, QWidget* parent)
    : QMainWindow(parent), port_(port), commandLine_(commandLine) {
  control_ = std::make_unique<EngineControl>(port_, endpoints);
  transfer_ = std::make_unique<CtrlTransfer>(*control_, *this);
  buildControls();
  FormCreate();
}

TCtrlMainF::~TCtrlMainF() {
  // The override cursor belongs to the application, not to this window, so without this it would
  // stay an hourglass after the window is gone.
  if (waitCursor_) QApplication::restoreOverrideCursor();
}

// Lays out all widgets at fixed pixel positions, then connects the signals and creates the timers
// without starting them. Signals are connected last, so adding the tabs does not yet run the tab
// handler. Widgets that depend on a condition (ResetTimeCtrl, Progressbar, ExecBt) are created
// hidden and shown later.
void TCtrlMainF::buildControls() {
  setObjectName(QStringLiteral("CtrlMain"));
  setWindowTitle(QStringLiteral("Task-runner Win"));
  // setWindowFlags replaces the whole set, so the title bar, system menu, minimise and close hints
  // must be listed beside the fixed-size hint.
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(platform::qt::systemFont(11));

  QMenu* file = menuBar()->addMenu(QStringLiteral("Schliessen"));
  file->setObjectName(QStringLiteral("MPEnd"));
  QAction* end = file->addAction(QStringLiteral("Schliessen"));
  connect(end, &QAction::triggered, this, &QWidget::close);
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
  help->setObjectName(QStringLiteral("Hilfe1"));
  help->addAction(QStringLiteral("Hilfetexte"))->setObjectName(QStringLiteral("Hepfile"));
  QAction* info = help->addAction(QStringLiteral("Info..."));
  info->setObjectName(QStringLiteral("Info1"));
  connect(info, &QAction::triggered, this, &TCtrlMainF::Info1Click);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);
  PageControl = placed(new QTabWidget(client), "PageControl", QRect(0, 0, 511, 322));
  PageControl->setDocumentMode(true);
  // Adds a page without a parent, as addTab takes ownership of it. The order of the calls fixes
  // the tab indexes used as bare numbers elsewhere: 0 is the state page, 2 the settings and 4 the
  // web server. A page inserted in between means changing the tab handler below and the showTab()
  // calls.
  auto page = [&](const char* name, const QString& caption) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    PageControl->addTab(w, caption);
    return w;
  };

  QWidget* ctrl = page("CtrlSheet", QStringLiteral("Steuerung/Status"));
  StatePn = placedLabel(ctrl, "StatePn", QStringLiteral("..."), QRect(16, 12, 472, 36));
  StatePn->setAlignment(Qt::AlignCenter);
  StatePn->setFrameShape(QFrame::Panel);
  StatePn->setAutoFillBackground(true);
  StatePn->setFont(platform::qt::systemFont(12, true));
  ActualBt = placedButton(ctrl, "ActualBt", QStringLiteral("Status &prüfen"), QRect(16, 60, 230, 28));
  StartEngineBt =
      placedButton(ctrl, "StartEngineBt", QStringLiteral("T&ask-runner starten"), QRect(16, 96, 230, 28));
  EndEngineBt =
      placedButton(ctrl, "EndEngineBt", QStringLiteral("&Task-runner b&eenden"), QRect(16, 132, 230, 28));
  ResetEngineBt =
      placedButton(ctrl, "ResetEngineBt", QStringLiteral("&Reset Task-runner"), QRect(258, 60, 230, 28));
  TransferAndResetExecBt =
      placedButton(ctrl, "TransferAndResetExecBt", QStringLiteral("&Aktuelle Datei übernehmen und ausführen"),
                   QRect(258, 96, 230, 28));
  ResetTimeCtrl = placedButton(ctrl, "ResetTimeCtrl", QStringLiteral("Neustart k-varenta Zeitsteuerung"),
                               QRect(258, 132, 230, 28));
  // Shown only if FormCreate() finds VARENTA.CFG or the loaded settings ask for it.
  ResetTimeCtrl->hide();
  Progressbar = placed(new QFrame(ctrl), "Progressbar", QRect(16, 190, 472, 70));
  static_cast<QFrame*>(Progressbar)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  placedLabel(Progressbar, "Label5", QStringLiteral("Warte auf Antwort von Zentrale"), QRect(12, 8, 448, 18));
  ProgBar = placed(new QProgressBar(Progressbar), "ProgBar", QRect(12, 34, 448, 22));
  // The range goes to 20, but Timer1Timer() wraps the value before it gets there: the bar only
  // signals that work goes on and measures no progress.
  ProgBar->setRange(0, 20);
  ProgBar->setTextVisible(false);
  Progressbar->hide();

  QWidget* files = page("FileSheet", QStringLiteral("Datei"));
  placedLabel(files, "Label1", QStringLiteral("Pfad für Ausführungsdatei"), QRect(16, 16, 300, 16));
  PathKEXFileEd = placed(new QLineEdit(files), "PathKEXFileEd", QRect(16, 34, 440, 22));
  SelectDirBt = placedButton(files, "SelectDirBt", QStringLiteral("..."), QRect(462, 34, 28, 22));
  placedLabel(files, "Label2", QStringLiteral("Ausführungsdatei"), QRect(16, 70, 300, 16));
  TransFileKEXEd = placed(new QLineEdit(files), "TransFileKEXEd", QRect(16, 88, 440, 22));
  TransFileBt = placedButton(files, "TransFileBt", QStringLiteral("..."), QRect(462, 88, 28, 22));
  TransferBt =
      placedButton(files, "TransferBt", QStringLiteral("&Übertragen auf Zentrale"), QRect(16, 130, 230, 28));

  QWidget* settings = page("SettingsSheet", QStringLiteral("Einstellungen"));
  placedLabel(settings, "Label3", QStringLiteral("IP der Zentrale"), QRect(16, 16, 150, 16));
  IPTaskrnEd = placed(new QLineEdit(settings), "IPTaskrnEd", QRect(16, 34, 150, 22));
  placedLabel(settings, "Label4", QStringLiteral("Port der Zentrale"), QRect(190, 16, 150, 16));
  PortTaskrnEd = placed(new QLineEdit(settings), "PortTaskrnEd", QRect(190, 34, 80, 22));
  DelObjTimeTabs = placedCheckBox(settings, "DelObjTimeTabs",
                                  QStringLiteral("Objekt-Zeittabellen der Zentrale überschreiben"),
                                  QRect(16, 70, 470, 20));
  DelPSimTimeTabs = placedCheckBox(
      settings, "DelPSimTimeTabs",
      QStringLiteral("Anwesenheitssimulationstabellen der Zentrale überschreiben"), QRect(16, 92, 470, 20));
  DelMacroTimeTabs =
      placedCheckBox(settings, "DelMacroTimeTabs",
                     QStringLiteral("Makrozeittabelle der Zentrale überschreiben"), QRect(16, 114, 470, 20));
  CrtCtlCfgFileBt = placedButton(settings, "CrtCtlCfgFileBt",
                                 QStringLiteral("&Konfigurationsdatei übertragen"), QRect(16, 146, 230, 28));
  VersionBt =
      placedButton(settings, "VersionBt", QStringLiteral("&Version abrufen"), QRect(16, 190, 150, 28));
  VersionLb = placedLabel(settings, "VersionLb", QString(), QRect(180, 196, 300, 16));
  VersionLb->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold;"));
  placedLabel(settings, "Label6", QStringLiteral("Serienummer Zentrale:"), QRect(16, 236, 150, 16));
  SerNoCentLb = placedLabel(settings, "SerNoCentLb", QString(), QRect(180, 236, 300, 16));

  QWidget* messages = page("MsgSheet", QStringLiteral("Meldungen"));
  MsgMemo = placed(new QPlainTextEdit(messages), "MsgMemo", QRect(8, 8, 490, 250));
  MsgMemo->setReadOnly(true);
  MsgMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Mouse events of a scroll area go to its viewport, so the filter has to sit there for
  // eventFilter() to see the double click.
  MsgMemo->viewport()->installEventFilter(this);
  ExecBt = placedButton(messages, "ExecBt", QStringLiteral("Execute Script"), QRect(8, 264, 120, 24));
  // Appears once a double click on the memo has unlocked it, see MsgMemoDblClick().
  ExecBt->hide();

  QWidget* web = page("WebServerPg", QStringLiteral("WebServer"));
  placedLabel(web, "Label7", QStringLiteral("Web-Server Projektdatei"), QRect(16, 16, 300, 16));
  WebServerEd = placed(new QLineEdit(web), "WebServerEd", QRect(16, 34, 440, 22));
  WebServerEd->installEventFilter(this);
  WebServBt = placedButton(web, "WebServBt", QStringLiteral("..."), QRect(462, 34, 28, 22));
  TransferWebSitesBt =
      placedButton(web, "TransferWebSitesBt", QStringLiteral("WEB-Seiten zur Zentrale übertragen"),
                   QRect(16, 70, 260, 28));
  cbAutoWebTransfer =
      placedCheckBox(web, "cbAutoWebTransfer",
                     QStringLiteral("bei jeder Übertragung der Ausführungsdatei automatisch übertragen"),
                     QRect(16, 110, 470, 20));
  WebTransferMsgLb = placedLabel(web, "WebTransferMsgLb", QStringLiteral(" "), QRect(16, 146, 470, 60));
  WebTransferMsgLb->setWordWrap(true);
  WebTransferMsgLb->setStyleSheet(QStringLiteral("color: #0000ff; font-family: Arial;"));

  QWidget* ssh = page("SSHTransfer", QStringLiteral("SSH-Übertragung"));
  auto* note = placedLabel(
      ssh, "Label8",
      QStringLiteral(
          "Die Übertragung der Ausführungsdatei über SSH ist erheblich schneller als die Übertragung "
          "über XMLRPC. Um die Übertragung über SSH zu aktivieren muss auf der Seite Sicherheit der "
          "WEB-UI in der CCU die SSH-Option aktiviert und das SSH-Kennwort eingetragen werden."),
      QRect(16, 12, 470, 70));
  note->setWordWrap(true);
  cbMethodSSH = placedCheckBox(ssh, "cbMethodSSH", QStringLiteral("Übertragung mit SSH aktivieren"),
                               QRect(16, 96, 300, 20));
  lbSSHPassw =
      placedLabel(ssh, "lbSSHPassw", QStringLiteral("Kennwort für SSH-Übertragung"), QRect(16, 130, 300, 16));
  // A label has no double-click signal, so eventFilter() catches the event and flips the echo mode
  // of the password field.
  lbSSHPassw->installEventFilter(this);
  edSSHPassw = placed(new QLineEdit(ssh), "edSSHPassw", QRect(16, 148, 200, 22));
  edSSHPassw->setEchoMode(QLineEdit::Password);
  cbShowPassw =
      placedCheckBox(ssh, "cbShowPassw", QStringLiteral("Kennwort anzeigen"), QRect(230, 150, 200, 20));

  auto* close = placedButton(client, "BitBtn1", QStringLiteral("Schließen"), QRect(411, 326, 92, 28));
  close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  connect(ActualBt, &QPushButton::clicked, this, &TCtrlMainF::ActualBtClick);
  connect(StartEngineBt, &QPushButton::clicked, this, &TCtrlMainF::StartEngineBtClick);
  connect(EndEngineBt, &QPushButton::clicked, this, &TCtrlMainF::EndEngineBtClick);
  connect(ResetEngineBt, &QPushButton::clicked, this, &TCtrlMainF::ResetEngineBtClick);
  connect(TransferAndResetExecBt, &QPushButton::clicked, this, &TCtrlMainF::TransferAndResetExecBtClick);
  connect(ResetTimeCtrl, &QPushButton::clicked, this, &TCtrlMainF::ResetTimeCtrlClick);
  connect(TransferBt, &QPushButton::clicked, this, &TCtrlMainF::TransferBtClick);
  connect(SelectDirBt, &QPushButton::clicked, this, &TCtrlMainF::SelectDirBtClick);
  connect(TransFileBt, &QPushButton::clicked, this, &TCtrlMainF::TransFileBtClick);
  connect(CrtCtlCfgFileBt, &QPushButton::clicked, this, &TCtrlMainF::CrtCtlCfgFileBtClick);
  connect(VersionBt, &QPushButton::clicked, this, &TCtrlMainF::VersionBtClick);
  connect(WebServBt, &QPushButton::clicked, this, &TCtrlMainF::WebServBtClick);
  connect(TransferWebSitesBt, &QPushButton::clicked, this, &TCtrlMainF::TransferWebSitesBtClick);
  connect(ExecBt, &QPushButton::clicked, this, &TCtrlMainF::ExecBtClick);
  // clicked, unlike toggled, is not emitted by setChecked(), so filling the boxes in
  // LoadCtrlSettings() does not bring up the notice of OverwriteBoxClick().
  for (QCheckBox* b : {DelObjTimeTabs, DelPSimTimeTabs, DelMacroTimeTabs})
    connect(b, &QCheckBox::clicked, this, &TCtrlMainF::OverwriteBoxClick);
  connect(cbShowPassw, &QCheckBox::clicked, this, &TCtrlMainF::cbShowPasswClick);
  // The signal carries only the new index, so tabBeforeLeave_ remembers the page being left. Going
  // from 2 to 0, for example, runs SettingsSheetExit() and then stores 0.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (tabBeforeLeave_ == 2 && index != 2) SettingsSheetExit();
    tabBeforeLeave_ = index;
    // With a negative state the message set by showState() is left standing; otherwise old text is
    // cleared when the page opens.
    if (index == 4 && control_->programState >= 0) WebTransferMsgLb->setText(QStringLiteral(" "));
  });

  // Runs from FormCreate() on for as long as the window lives, and drives both the progress bar
  // and the state watch.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TCtrlMainF::Timer1Timer);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  // Works as a one-shot: Timer2Timer() stops it at its first tick.
  Timer2->setInterval(100);
  connect(Timer2, &QTimer::timeout, this, &TCtrlMainF::Timer2Timer);
  TimeoutCheck = new QTimer(this);
  TimeoutCheck->setObjectName(QStringLiteral("TimeoutCheck"));
  TimeoutCheck->setInterval(1000);
  connect(TimeoutCheck, &QTimer::timeout, this, &TCtrlMainF::TimeoutCheckTimer);

  // The lowest widget, the close button, ends at 326 + 28 = 354, which leaves a margin of 5
  // pixels. The height of the menu bar is added because the central widget starts below it. A
  // widget placed lower needs a larger number here.
  setFixedSize(511, 359 + menuBar()->sizeHint().height());
}

// Sets the start values that the timers and showEvent() rely on. Nothing here contacts the
// central; that waits until the window is shown.
void TCtrlMainF::FormCreate() {
  watchState_ = false;
  firstShow = true;
  transfer_->commandLine = commandLine_;
  // The name has no folder, so the file is looked for in the current working directory.
  if (QFileInfo::exists(QStringLiteral("VARENTA.CFG"))) ResetTimeCtrl->show();
  // Mode 0 is normal use, 1 sends the connection configuration and 2 runs the command line
  // transfer. control_ holds a copy, so both must change together, as they do at the end of
  // Timer2Timer().
  mode = modeOf(commandLine_);
  control_->mode = mode;
  infoF_ = new TInfoF(this);
  Timer1->start();
  // Relies on the fixed size set in buildControls(). With 1920 pixels available from x = 0 the
  // centre is 959, that of the 511 wide window is 255, and it moves to x = 704.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// --- TransferHost

void TCtrlMainF::box(Kind kind, const std::string& text) {
  control_->say(kind, text);
}
void TCtrlMainF::log(const std::string& line) {
  MsgMemo->appendPlainText(u8(line));
}
void TCtrlMainF::showTab(int index) {
  PageControl->setCurrentIndex(index);
}
int TCtrlMainF::activeTab() const {
  return PageControl->currentIndex();
}

// Calls come in pairs around a longer action. The bar restarts at 1 before it is shown, so the end
// of an earlier run does not flash up; Timer1Timer() moves it on whenever the event loop gets to
// run.
void TCtrlMainF::busy(bool on) {
  waitCursor(on);
  if (on) {
    ProgBar->setValue(1);
    Progressbar->show();
  } else {
    Progressbar->hide();
  }
}

void TCtrlMainF::waitCursor(bool on) {
  // Qt keeps override cursors on a stack. Ignoring a repeated value keeps at most one entry from
  // this window there, so a single restore is enough even after waitCursor(true) was called twice.
  if (on == waitCursor_) return;
  waitCursor_ = on;
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// Shows control_->programState as it was last stored and asks the central nothing, so callers must
// update that field first.
void TCtrlMainF::showState() {
  const StateDisplay d = showProgramState(control_->programState);
  StartEngineBt->setEnabled(d.startEnabled);
  EndEngineBt->setEnabled(d.endEnabled);
  TransferAndResetExecBt->setEnabled(d.resetEnabled);
  WebTransferMsgLb->setText(u8(d.webTransferMessage));
  // For an unknown state the buttons and the web message have already been set, but the panel
  // keeps its former colour and caption.
  if (!d.known) return;
  const char* colour = d.colour == StateDisplay::Colour::Lime     ? "#00ff00"
                       : d.colour == StateDisplay::Colour::Yellow ? "#ffff00"
                                                                  : "#ff0000";
  StatePn->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colour)));
  StatePn->setText(u8(d.caption));
  // Paints at once instead of waiting for the event loop, as callers may go straight on to another
  // blocking step.
  repaint();
}

void TCtrlMainF::setWebMessage(const std::string& text) {
  WebTransferMsgLb->setText(u8(text));
}
void TCtrlMainF::recordCurrentExecFile(const std::string& name) {
  saveCurrentExecFile(name);
}

// Asks Timer1Timer() to poll until the state differs from control_->programState. That field is
// the baseline and must hold the old state when this is called. The call returns at once.
void TCtrlMainF::watchState() {
  watchState_ = true;
  watchTicks = 1;
}

// --- settings

std::string TCtrlMainF::text(const QLineEdit* edit) const {
  return edit->text().toStdString();
}

// Fills the widgets from the stored settings and then, except in mode 1, makes first contact with
// the central. Most values reach the form of transfer_ only with the next syncForm().
void TCtrlMainF::LoadCtrlSettings() {
  const CtrlSettings s = loadCtrlSettings();
  PathKEXFileEd->setText(u8(s.filePath));
  TransFileKEXEd->setText(u8(s.transFile));
  WebServerEd->setText(u8(s.webServerFile));
  edSSHPassw->setText(u8(s.sshPassword));
  cbAutoWebTransfer->setChecked(s.autoWebTransfer);
  DelObjTimeTabs->setChecked(s.delObjTimeTabs);
  DelPSimTimeTabs->setChecked(s.delPSimTimeTabs);
  DelMacroTimeTabs->setChecked(s.delMacroTimeTabs);
  cbMethodSSH->setChecked(s.methodSSH);
  // The local host has no widget and syncForm() does not touch it, so it goes into the form
  // directly and stays there until the settings are saved.
  transfer_->form.localHost = s.localHost;
  // Must come before the first query below, which would otherwise go to the address held before.
  control_->setCentralAddress(s.centralAddress);
  IPTaskrnEd->setText(u8(s.centralAddress));
  PortTaskrnEd->setText(QString::number(s.enginePort));
  if (s.showTimeControlReset) ResetTimeCtrl->show();
  // Mode 1 first has to send the connection configuration, so no query is made here; Timer2Timer()
  // asks for the state after the transfer has succeeded.
  if (mode == 1) return;
  startTime_ = std::chrono::steady_clock::now();
  TimeoutCheck->start();
  control_->programState = control_->QueryProgramState();
  TimeoutCheck->stop();
  // A negative state counts as no connection. Serial number and central type are read only when
  // the central has answered, which spares further calls to one that cannot be reached.
  if (control_->programState >= 0) {
    control_->serialResult = control_->ReadSerialNo(1);
    control_->serialResult = control_->ReadSerialNo(0);
    control_->connectedOnce = true;
    centralType = control_->QueryCentralType();
    control_->useSudo = centralType == 6;
  }
}

void TCtrlMainF::saveSettings() {
  // Without this the file would get the values of the last handler that synced, and later edits in
  // the fields would be lost.
  syncForm();
  saveCtrlSettings(settingsOf(transfer_->form), transfer_->form.portText);
}

// Copies the widgets into the form, since transfer_ works on the form alone. The address also goes
// to control_, so both talk to the same central. Every handler that contacts the central calls
// this first; a new one has to do the same.
void TCtrlMainF::syncForm() {
  TransferForm& f = transfer_->form;
  f.filePath = text(PathKEXFileEd);
  f.transFile = text(TransFileKEXEd);
  f.webServerFile = text(WebServerEd);
  f.ipText = text(IPTaskrnEd);
  f.portText = text(PortTaskrnEd);
  f.delObjTimeTabs = DelObjTimeTabs->isChecked();
  f.delPSimTimeTabs = DelPSimTimeTabs->isChecked();
  f.delMacroTimeTabs = DelMacroTimeTabs->isChecked();
  f.methodSSH = cbMethodSSH->isChecked();
  f.sshPassword = text(edSSHPassw);
  f.autoWebTransfer = cbAutoWebTransfer->isChecked();
  control_->setCentralAddress(f.ipText);
}

// The reverse way, for the two file fields. It is needed after RunCommandLineTransfer(), because
// the next syncForm(), at the latest the one in closeEvent(), would overwrite the form with the
// old widget texts.
void TCtrlMainF::syncFilesBack() {
  PathKEXFileEd->setText(u8(transfer_->form.filePath));
  TransFileKEXEd->setText(u8(transfer_->form.transFile));
}

// --- window events

void TCtrlMainF::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstShow) {
    // Cleared before the deferred call runs, so a second show event in the meantime cannot queue
    // another load.
    firstShow = false;
    // After the first paint; the automatic run follows the settings load.
    QTimer::singleShot(0, this, [this] {
      LoadCtrlSettings();
      showState();
      noticeShown = false;
      if (mode == 0 && control_->programState >= 0) {
        control_->programState = control_->QueryProgramState();
        showState();
      }
      // Started only now because the automatic run reads the widgets through syncForm(), and they
      // are empty until the settings are loaded.
      Timer2->start();
    });
    return;
  }
  // A later show, such as a restore from the minimised state, refreshes the state. During an
  // automatic run this is left out, as the run does its own queries.
  if (mode == 0) {
    control_->programState = control_->QueryProgramState();
    showState();
  }
}

// Also reached by the close() calls of an automatic run, so the file and folder it used are saved
// as the new settings.
void TCtrlMainF::closeEvent(QCloseEvent* event) {
  TimeoutCheck->stop();
  saveSettings();
  QMainWindow::closeEvent(event);
}

bool TCtrlMainF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == MsgMemo->viewport()) MsgMemoDblClick();
    if (watched == lbSSHPassw)
      edSSHPassw->setEchoMode(edSSHPassw->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                            : QLineEdit::Password);
  }
  if (event->type() == QEvent::FocusIn && watched == WebServerEd)
    WebTransferMsgLb->setText(QStringLiteral(" "));
  // The event is passed on rather than swallowed, so a double click in the memo still selects a
  // word and the edit field still gets its focus.
  return QMainWindow::eventFilter(watched, event);
}

// --- timers

void TCtrlMainF::Timer1Timer() {
  // While a watch is on, each tick queries the central and the progress bar is hidden. The watch
  // ends when the state changes or the count passes 30: it starts at 1 and grows by one each 500
  // ms, so 30 ticks or about 15 seconds plus the time of the queries. Either way the last answer
  // is stored before showState() reads it.
  if (watchState_) {
    const int s = control_->QueryProgramState();
    if (Progressbar->isVisible()) Progressbar->hide();
    ++watchTicks;
    if (s != control_->programState || watchTicks > 30) {
      control_->programState = s;
      watchState_ = false;
      watchTicks = 0;
      showState();
    }
    return;
  }
  if (Progressbar->isVisible()) {
    ProgBar->setValue(ProgBar->value() + 1);
    // Starts again at 1 after 17, so a full sweep takes 17 ticks or about 8.5 seconds.
    if (ProgBar->value() > 17) ProgBar->setValue(1);
  }
}

// Carries out the automatic run of modes 1 and 2 once and then falls back to normal use. Success
// shows a message, turns to the state page for a moment and closes the window; after a failure the
// window stays open for work by hand.
void TCtrlMainF::Timer2Timer() {
  // Stopped before the work starts: should a message or wait below run an event loop, a further
  // tick could otherwise begin the run a second time.
  Timer2->stop();
  if (mode == 0) return;
  syncForm();
  if (mode == 1) {
    // Any value other than 0 is a failure here, unlike SendControlConfig() in
    // CrtCtlCfgFileBtClick(), where only negative values are.
    if (transfer_->TransferConnectionConfig(1) != 0) {
      port_.message(Kind::Information,
                    toCp1252(QStringLiteral("Fehler bei der Übertragung der Konfigurationsdatei")));
    } else {
      control_->programState = control_->QueryProgramState();
      showState();
      const QString done = QStringLiteral("Verbindungskonfiguration erfolgreich beendet");
      MsgMemo->appendPlainText(done);
      port_.message(Kind::Information, toCp1252(done));
      port_.wait(1000);
      showTab(0);
      repaint();
      port_.wait(2000);
      close();
    }
  } else if (mode == 2) {
    const int r = transfer_->RunCommandLineTransfer();
    syncFilesBack();
    control_->programState = control_->QueryProgramState();
    showState();
    if (r == 0) {
      const QString done = QStringLiteral("Ausführungsdatei korrekt übertragen");
      MsgMemo->appendPlainText(done);
      port_.message(Kind::Information, toCp1252(done));
      port_.wait(1000);
      showTab(0);
      repaint();
      port_.wait(1500);
      // Closes only in state 1, the one in which ActualBtClick() also asks for the running
      // version. In any other state the window stays open, so the user can see it and act.
      if (control_->programState == 1) close();
    }
  }
  // Reached after close() as well, which hides the window but does not delete it. From here on
  // showEvent() refreshes the state again.
  mode = 0;
  control_->mode = 0;
  Progressbar->hide();
}

void TCtrlMainF::TimeoutCheckTimer() {
  TimeoutCheck->stop();
  if (std::chrono::steady_clock::now() - startTime_ <= std::chrono::milliseconds(10000)) return;
  if (port_.askYesNo(
          toCp1252(QStringLiteral("Keine Verbindung zur Zentrale. Eventuell ist die Zusatzsoftware auf "
                                  "der Zentrale nicht installiert oder nicht aktiv. Programm beenden?")))) {
    close();
  } else {
    startTime_ = std::chrono::steady_clock::now();
    TimeoutCheck->start();
  }
}

// --- handlers

void TCtrlMainF::ActualBtClick() {
  syncForm();
  waitCursor(true);
  control_->programState = control_->QueryProgramState();
  showState();
  // The normal cursor is back before the message box below can appear.
  waitCursor(false);
  if (control_->programState != 1) return;
  const std::string running = control_->QueryRunningVersion();
  const std::string local = ReadProgramFileVersion(transfer_->localProgramPath());
  // An empty answer or one beginning with "Err" is no version and is not compared. Otherwise the
  // texts must match exactly: "1.2" on the central against "1.3" in the local file gives the
  // error, and so does a local file that yields an empty version.
  if (!running.empty() && running.rfind("Err", 0) != 0 && running != local)
    box(Kind::Error,
        "Dateiprüfung fehlgeschlagen, auf der Zentrale ist nicht die im Tab Datei angegebene Version der "
        "Ausführungsdatei");
}

void TCtrlMainF::StartEngineBtClick() {
  syncForm();
  busy(true);
  transfer_->StartEngine();
  busy(false);
}

void TCtrlMainF::EndEngineBtClick() {
  syncForm();
  busy(true);
  transfer_->EndEngine();
  showState();
  busy(false);
}

void TCtrlMainF::ResetEngineBtClick() {
  syncForm();
  busy(true);
  control_->ResetEngine();
  showState();
  busy(false);
}

void TCtrlMainF::TransferAndResetExecBtClick() {
  syncForm();
  busy(true);
  transfer_->TransferAndRestart();
  busy(false);
}

void TCtrlMainF::ResetTimeCtrlClick() {
  syncForm();
  // Told before the action starts, so the user knows about the long wait in advance.
  box(Kind::Information,
      "Die Zeitsteuerung zur Heizungsregelung wird jetzt neu gestartet. Das dauert einige Minuten");
  control_->ExecTimeControlAction(999);
}

void TCtrlMainF::TransferBtClick() {
  syncForm();
  transfer_->TransferProgramFile();
}

void TCtrlMainF::SelectDirBtClick() {
  const QString dir = QFileDialog::getExistingDirectory(
      this, QStringLiteral("Verzeichnis für Auführungsdateien"), PathKEXFileEd->text());
  // A cancelled dialog returns an empty string, and the field then keeps its folder.
  if (!dir.isEmpty()) PathKEXFileEd->setText(dir);
}

void TCtrlMainF::TransFileBtClick() {
  QFileDialog dialog(this, QString(), PathKEXFileEd->text(), QStringLiteral("Ausführungsdateien (*.KEX)"));
  dialog.setDefaultSuffix(QStringLiteral("KEX"));
  dialog.selectFile(TransFileKEXEd->text());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QFileInfo chosen(dialog.selectedFiles().front());
  // The choice is split over two fields: "C:/kex/Haus.KEX" gives the folder "C:/kex/" and the file
  // "Haus.KEX".
  if (!chosen.path().isEmpty()) PathKEXFileEd->setText(withSlash(chosen.path()));
  TransFileKEXEd->setText(chosen.fileName());
}

void TCtrlMainF::CrtCtlCfgFileBtClick() {
  syncForm();
  if (IPTaskrnEd->text().isEmpty() || PortTaskrnEd->text().isEmpty()) {
    box(Kind::Error, "IP-Adresse und Port müssen angegeben werden");
    return;
  }
  waitCursor(true);
  if (transfer_->SendControlConfig() < 0)
    box(Kind::Error, "Fehler bei der Übertragung der Konfigurationsdatei");
  else
    box(Kind::Information, "Konfigurationsdatei korrekt übertragen");
  waitCursor(false);
}

void TCtrlMainF::VersionBtClick() {
  syncForm();
  // The query is the condition, so it has finished before the version text is read from control_.
  // Zero or a negative result shows dashes; the serial number below follows the same pattern.
  VersionLb->setText(control_->QueryAddOnVersion(mode) <= 0 ? QStringLiteral("---")
                                                            : u8(control_->addOnVersion));
  SerNoCentLb->setText(control_->ReadSerialNo(0) <= 0 ? QStringLiteral("---") : u8(control_->serialNumber));
}

void TCtrlMainF::WebServBtClick() {
  WebTransferMsgLb->setText(QStringLiteral(" "));
  QFileDialog dialog(this, QString(), PathKEXFileEd->text(), QStringLiteral("Ausführungsdateien (*.KWS)"));
  dialog.setDefaultSuffix(QStringLiteral("KWS"));
  dialog.selectFile(TransFileKEXEd->text());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QFileInfo chosen(dialog.selectedFiles().front());
  // A file in the program folder is stored by name only, any other with its full path. Both sides
  // get a slash, as the folder field may hold either form, and case is ignored: with "C:/Kex" in
  // the field, "c:/kex/site.KWS" becomes "site.KWS", while "D:/web/site.KWS" stays whole.
  if (withSlash(chosen.path()).compare(withSlash(PathKEXFileEd->text()), Qt::CaseInsensitive) == 0)
    WebServerEd->setText(chosen.fileName());
  else
    WebServerEd->setText(chosen.filePath());
}

void TCtrlMainF::TransferWebSitesBtClick() {
  syncForm();
  transfer_->TransferWebSites();
}

// Turns the message log into a small script console. Nothing in this class locks it again, so it
// stays editable until the program ends.
void TCtrlMainF::MsgMemoDblClick() {
  MsgMemo->setReadOnly(false);
  ExecBt->show();
}

void TCtrlMainF::ExecBtClick() {
  syncForm();
  const QString all = MsgMemo->toPlainText();
  if (all.isEmpty()) return;
  std::vector<std::string> lines;
  // The whole memo is taken, including log lines still in it. Empty lines are kept: "a", an empty
  // line and "b" give three entries.
  for (const QString& l : all.split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
  const int r = control_->ExecRemoteScript(consoleScript(lines));
  // Results of 2 and more are reported as an error, 0 and 1 as done; a negative result brings up
  // no box here.
  if (r >= 2)
    box(Kind::Error, "Error executing script");
  else if (r >= 0)
    box(Kind::Information, "Execution done");
}

// The three boxes share this handler, and the notice appears once per program run, whichever is
// clicked first. The boxes themselves are read by the next syncForm().
void TCtrlMainF::OverwriteBoxClick() {
  if (noticeShown) return;
  noticeShown = true;
  box(Kind::Information,
      "Damit die Änderungen wirksam werden muss die Konfigurationsdatei übertragen und die Taskrunner neu "
      "gestartet "
      "werden.");
}

void TCtrlMainF::cbShowPasswClick() {
  edSSHPassw->setEchoMode(cbShowPassw->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TCtrlMainF::Info1Click() {
  // The form is created once in FormCreate() as a child of this window, so it is reused here and
  // deleted along with the window.
  infoF_->show();
}

void TCtrlMainF::SettingsSheetExit() {
  // Hands over a changed address as soon as the page is left, so that queries made without a
  // syncForm(), such as those of Timer1Timer() and showEvent(), already use it.
  control_->setCentralAddress(text(IPTaskrnEd));
}

}  // namespace centralctl
