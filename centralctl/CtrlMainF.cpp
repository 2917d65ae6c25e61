#include "centralctl/CtrlMainF.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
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

using platform::qt::toCp1252;

namespace {

QString u8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

QString withSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

TCtrlMainF::TCtrlMainF(platform::UserPort& port, const std::string& commandLine,
                       const CentralEndpoints& endpoints, QWidget* parent)
    : QMainWindow(parent),
      port_(port),
      commandLine_(commandLine),
      enginePortFromSettings_(endpoints.enginePort.empty()) {
  control_ = std::make_unique<EngineControl>(port_, endpoints);
  transfer_ = std::make_unique<CtrlTransfer>(*control_, *this);
  presenter_ = std::make_unique<CtrlPresenter>(*control_, *transfer_, *this);
  control_->awaitCall = [this](const std::function<bool()>& done) { return awaitAnswer(done); };
  buildControls();
  FormCreate();
}

TCtrlMainF::~TCtrlMainF() {
  if (waitCursor_) QApplication::restoreOverrideCursor();
}

void TCtrlMainF::buildControls() {
  setObjectName(QStringLiteral("CtrlMain"));
  setWindowTitle(QStringLiteral("Task-runner Win"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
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

  using platform::qt::button;
  using platform::qt::checkBox;
  using platform::qt::column;
  using platform::qt::label;
  using platform::qt::labelled;
  using platform::qt::lineEdit;
  using platform::qt::named;
  using platform::qt::row;
  auto* client = named(new QWidget(this), "ClientArea");
  setCentralWidget(client);
  PageControl = named(new QTabWidget, "PageControl");
  PageControl->setDocumentMode(true);
  PageControl->setUsesScrollButtons(false);
  auto page = [&](const char* name, const QString& caption, QLayout* layout) {
    auto* w = named(new QWidget, name);
    layout->setContentsMargins(16, 12, 16, 12);
    w->setLayout(layout);
    PageControl->addTab(w, caption);
    return w;
  };
  auto wide = [](QPushButton* b) {
    b->setMinimumSize(230, 28);
    return b;
  };
  // Caption above a row holding its field (the caption's buddy).
  auto captioned = [](QLabel* caption, QWidget* field, QLayout* fieldRow) {
    caption->setBuddy(field);
    auto* box = column({caption, fieldRow});
    box->setSpacing(2);
    return box;
  };

  // Control and state.
  StatePn = label("StatePn", QStringLiteral("..."));
  StatePn->setAlignment(Qt::AlignCenter);
  StatePn->setFrameShape(QFrame::Panel);
  StatePn->setAutoFillBackground(true);
  StatePn->setMinimumHeight(36);
  StatePn->setFont(platform::qt::systemFont(12, true));
  ActualBt = wide(button("ActualBt", QStringLiteral("Status &prüfen")));
  StartEngineBt = wide(button("StartEngineBt", QStringLiteral("T&ask-runner starten")));
  EndEngineBt = wide(button("EndEngineBt", QStringLiteral("&Task-runner b&eenden")));
  ResetEngineBt = wide(button("ResetEngineBt", QStringLiteral("&Reset Task-runner")));
  TransferAndResetExecBt =
      wide(button("TransferAndResetExecBt", QStringLiteral("&Aktuelle Datei übernehmen und ausführen")));
  ResetTimeCtrl = wide(button("ResetTimeCtrl", QStringLiteral("Neustart k-varenta Zeitsteuerung")));
  ResetTimeCtrl->hide();
  auto* actions = new QGridLayout;
  actions->addWidget(ActualBt, 0, 0);
  actions->addWidget(StartEngineBt, 1, 0);
  actions->addWidget(EndEngineBt, 2, 0);
  actions->addWidget(ResetEngineBt, 0, 1);
  actions->addWidget(TransferAndResetExecBt, 1, 1);
  actions->addWidget(ResetTimeCtrl, 2, 1);
  // The busy panel: waiting for the central, with the way out.
  auto* busyPanel = named(new QFrame, "Progressbar");
  busyPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Progressbar = busyPanel;
  ProgBar = named(new QProgressBar, "ProgBar");
  ProgBar->setRange(0, 20);
  ProgBar->setTextVisible(false);
  CancelCallBt = button("CancelCallBt", QStringLiteral("Abbrechen"));
  connect(CancelCallBt, &QPushButton::clicked, this, [this] { cancelCall_ = true; });
  busyPanel->setLayout(column(
      {label("WaitLb", QStringLiteral("Warte auf Antwort von Zentrale")), row({ProgBar, CancelCallBt})}));
  Progressbar->hide();
  page("CtrlSheet", QStringLiteral("Steuerung/Status"), column({StatePn, actions, Progressbar, nullptr}));

  // The program file.
  PathKEXFileEd = lineEdit("PathKEXFileEd");
  SelectDirBt = button("SelectDirBt", QStringLiteral("..."));
  TransFileKEXEd = lineEdit("TransFileKEXEd");
  TransFileBt = button("TransFileBt", QStringLiteral("..."));
  TransferBt = wide(button("TransferBt", QStringLiteral("&Übertragen auf Zentrale")));
  page("FileSheet", QStringLiteral("Datei"),
       column({captioned(label("ExecFolderLb", QStringLiteral("Pfad für Ausführungsdatei")), PathKEXFileEd,
                         row({PathKEXFileEd, SelectDirBt})),
               captioned(label("ExecFileLb", QStringLiteral("Ausführungsdatei")), TransFileKEXEd,
                         row({TransFileKEXEd, TransFileBt})),
               row({TransferBt, nullptr}), nullptr}));

  // The connection settings.
  IPTaskrnEd = lineEdit("IPTaskrnEd");
  IPTaskrnEd->setMinimumWidth(150);
  PortTaskrnEd = lineEdit("PortTaskrnEd");
  PortTaskrnEd->setMinimumWidth(80);
  DelObjTimeTabs =
      checkBox("DelObjTimeTabs", QStringLiteral("Objekt-Zeittabellen der Zentrale überschreiben"));
  DelPSimTimeTabs = checkBox("DelPSimTimeTabs",
                             QStringLiteral("Anwesenheitssimulationstabellen der Zentrale überschreiben"));
  DelMacroTimeTabs =
      checkBox("DelMacroTimeTabs", QStringLiteral("Makrozeittabelle der Zentrale überschreiben"));
  CrtCtlCfgFileBt = wide(button("CrtCtlCfgFileBt", QStringLiteral("&Konfigurationsdatei übertragen")));
  VersionBt = button("VersionBt", QStringLiteral("&Version abrufen"));
  VersionBt->setMinimumSize(150, 28);
  VersionLb = label("VersionLb", QString());
  VersionLb->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold;"));
  SerNoCentLb = label("SerNoCentLb", QString());
  page("SettingsSheet", QStringLiteral("Einstellungen"),
       column({row({labelled(label("CentralIpLb", QStringLiteral("IP der Zentrale")), IPTaskrnEd),
                    labelled(label("CentralPortLb", QStringLiteral("Port der Zentrale")), PortTaskrnEd),
                    nullptr}),
               DelObjTimeTabs, DelPSimTimeTabs, DelMacroTimeTabs, row({CrtCtlCfgFileBt, nullptr}),
               row({VersionBt, VersionLb, nullptr}),
               row({label("CentralSerialLb", QStringLiteral("Serienummer Zentrale:")), SerNoCentLb, nullptr}),
               nullptr}));

  // The message log and its script console.
  MsgMemo = named(new QPlainTextEdit, "MsgMemo");
  MsgMemo->setReadOnly(true);
  MsgMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MsgMemo->viewport()->installEventFilter(this);
  ExecBt = button("ExecBt", QStringLiteral("Execute Script"));
  ExecBt->hide();
  auto* messages = column({MsgMemo, row({ExecBt, nullptr})});
  page("MsgSheet", QStringLiteral("Meldungen"), messages)->layout()->setContentsMargins(8, 8, 8, 8);

  // The web project.
  WebServerEd = lineEdit("WebServerEd");
  WebServerEd->installEventFilter(this);
  WebServBt = button("WebServBt", QStringLiteral("..."));
  TransferWebSitesBt = button("TransferWebSitesBt", QStringLiteral("WEB-Seiten zur Zentrale übertragen"));
  TransferWebSitesBt->setMinimumSize(260, 28);
  cbAutoWebTransfer =
      checkBox("cbAutoWebTransfer",
               QStringLiteral("bei jeder Übertragung der Ausführungsdatei automatisch übertragen"));
  WebTransferMsgLb = label("WebTransferMsgLb", QStringLiteral(" "));
  WebTransferMsgLb->setWordWrap(true);
  WebTransferMsgLb->setMinimumHeight(40);
  WebTransferMsgLb->setStyleSheet(QStringLiteral("color: #0000ff;"));
  page("WebServerPg", QStringLiteral("WebServer"),
       column({captioned(label("WebProjectLb", QStringLiteral("Web-Server Projektdatei")), WebServerEd,
                         row({WebServerEd, WebServBt})),
               row({TransferWebSitesBt, nullptr}), cbAutoWebTransfer, WebTransferMsgLb, nullptr}));

  // The SSH transfer.
  auto* note =
      label("SshNoteLb",
            QStringLiteral(
                "Die Übertragung der Ausführungsdatei über SSH ist erheblich schneller als die Übertragung "
                "über XMLRPC. Um die Übertragung über SSH zu aktivieren muss auf der Seite Sicherheit der "
                "WEB-UI in der CCU die SSH-Option aktiviert und das SSH-Kennwort eingetragen werden."));
  note->setWordWrap(true);
  cbMethodSSH = checkBox("cbMethodSSH", QStringLiteral("Übertragung mit SSH aktivieren"));
  lbSSHPassw = label("lbSSHPassw", QStringLiteral("Kennwort für SSH-Übertragung"));
  lbSSHPassw->installEventFilter(this);
  edSSHPassw = lineEdit("edSSHPassw");
  edSSHPassw->setEchoMode(QLineEdit::Password);
  edSSHPassw->setMinimumWidth(200);
  cbShowPassw = checkBox("cbShowPassw", QStringLiteral("Kennwort anzeigen"));
  page("SSHTransfer", QStringLiteral("SSH-Übertragung"),
       column({note, cbMethodSSH, captioned(lbSSHPassw, edSSHPassw, row({edSSHPassw, cbShowPassw, nullptr})),
               nullptr}));

  auto* close = button("CloseBt", QStringLiteral("Schließen"));
  close->setMinimumSize(92, 28);
  close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* all = column({PageControl, row({nullptr, close})});
  all->setContentsMargins(0, 0, 8, 6);
  client->setLayout(all);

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
  for (QCheckBox* b : {DelObjTimeTabs, DelPSimTimeTabs, DelMacroTimeTabs})
    connect(b, &QCheckBox::clicked, this, &TCtrlMainF::OverwriteBoxClick);
  connect(cbShowPassw, &QCheckBox::clicked, this, &TCtrlMainF::cbShowPasswClick);
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (tabBeforeLeave_ == 2 && index != 2) SettingsSheetExit();
    tabBeforeLeave_ = index;
    if (index == 4 && control_->programState >= 0) WebTransferMsgLb->setText(QStringLiteral(" "));
  });

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TCtrlMainF::Timer1Timer);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(100);
  connect(Timer2, &QTimer::timeout, this, &TCtrlMainF::Timer2Timer);
  TimeoutCheck = new QTimer(this);
  TimeoutCheck->setObjectName(QStringLiteral("TimeoutCheck"));
  TimeoutCheck->setInterval(1000);
  connect(TimeoutCheck, &QTimer::timeout, this, &TCtrlMainF::TimeoutCheckTimer);

  // The design's size at least; an explicit minimum would override the
  // layout's.
  adjustSize();
  resize(std::max(width(), 511), std::max(height(), 359 + menuBar()->sizeHint().height()));
}

void TCtrlMainF::FormCreate() {
  firstShow = true;
  transfer_->commandLine = commandLine_;
  if (QFileInfo::exists(QStringLiteral("VARENTA.CFG"))) ResetTimeCtrl->show();
  presenter_->setMode(modeOf(commandLine_));
  infoF_ = new TInfoF(this);
  Timer1->start();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

bool TCtrlMainF::awaitAnswer(const std::function<bool()>& done) {
  if (done()) return true;
  const bool shown = Progressbar->isVisible();
  if (!shown) {
    ProgBar->setValue(1);
    Progressbar->show();
  }
  cancelCall_ = false;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(20);
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || cancelCall_ || closing_) loop.quit();
  });
  poll.start();
  loop.exec();
  if (!shown) Progressbar->hide();
  return done();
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
  if (on == waitCursor_) return;
  waitCursor_ = on;
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void TCtrlMainF::showState() {
  const StateDisplay d = showProgramState(control_->programState);
  StartEngineBt->setEnabled(d.startEnabled);
  EndEngineBt->setEnabled(d.endEnabled);
  TransferAndResetExecBt->setEnabled(d.resetEnabled);
  WebTransferMsgLb->setText(u8(d.webTransferMessage));
  if (!d.known) return;
  const char* colour = d.colour == StateDisplay::Colour::Lime     ? "#00ff00"
                       : d.colour == StateDisplay::Colour::Yellow ? "#ffff00"
                       : d.colour == StateDisplay::Colour::Grey   ? "#c0c0c0"
                                                                  : "#ff0000";
  StatePn->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colour)));
  StatePn->setText(u8(d.caption));
  repaint();
}

void TCtrlMainF::setWebMessage(const std::string& text) {
  WebTransferMsgLb->setText(u8(text));
}
void TCtrlMainF::recordCurrentExecFile(const std::string& name) {
  saveCurrentExecFile(name);
}

void TCtrlMainF::watchState() {
  presenter_->startWatch();
}

// --- settings

std::string TCtrlMainF::text(const QLineEdit* edit) const {
  return edit->text().toStdString();
}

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
  transfer_->form.localHost = s.localHost;
  control_->setCentralAddress(s.centralAddress);
  IPTaskrnEd->setText(u8(s.centralAddress));
  PortTaskrnEd->setText(QString::number(s.enginePort));
  if (enginePortFromSettings_) control_->setEnginePort(s.enginePort > 0 ? s.enginePort : 2110);
  if (s.showTimeControlReset) ResetTimeCtrl->show();
  if (presenter_->mode() == 1) return;
  startTime_ = std::chrono::steady_clock::now();
  TimeoutCheck->start();
  presenter_->StartUp();
  TimeoutCheck->stop();
}

void TCtrlMainF::saveSettings() {
  syncForm();
  saveCtrlSettings(settingsOf(transfer_->form), transfer_->form.portText);
}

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
  if (enginePortFromSettings_) control_->setEnginePort(portFromText(f.portText));
}

void TCtrlMainF::syncFilesBack() {
  PathKEXFileEd->setText(u8(transfer_->form.filePath));
  TransFileKEXEd->setText(u8(transfer_->form.transFile));
}

// --- window events

void TCtrlMainF::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstShow) {
    firstShow = false;
    // After the first paint; the automatic run follows the settings load.
    QTimer::singleShot(0, this, [this] {
      LoadCtrlSettings();
      showState();
      noticeShown = false;
      if (presenter_->mode() == 0 && control_->programState >= 0) {
        EngineControl::Action startUp(*control_, true);
        control_->programState = control_->QueryProgramState();
        showState();
      }
      Timer2->start();
    });
    return;
  }
  if (presenter_->mode() == 0 && !control_->calling()) {
    EngineControl::Action shown(*control_, true);
    control_->programState = control_->QueryProgramState();
    showState();
  }
}

void TCtrlMainF::closeEvent(QCloseEvent* event) {
  closing_ = true;  // a waiting call gives up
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
  return QMainWindow::eventFilter(watched, event);
}

// --- timers

void TCtrlMainF::Timer1Timer() {
  if (presenter_->watching()) {
    if (control_->calling()) return;
    if (Progressbar->isVisible()) Progressbar->hide();
    presenter_->watchTick();
    return;
  }
  if (Progressbar->isVisible()) {
    ProgBar->setValue(ProgBar->value() + 1);
    if (ProgBar->value() > 17) ProgBar->setValue(1);
  }
}

void TCtrlMainF::Timer2Timer() {
  if (control_->calling()) return;
  Timer2->stop();
  if (presenter_->mode() == 0) return;
  syncForm();
  const bool wasFileRun = presenter_->mode() == 2;
  const bool done = presenter_->RunMode();
  if (wasFileRun) syncFilesBack();
  Progressbar->hide();
  if (done) close();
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
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  waitCursor(true);
  control_->programState = control_->QueryProgramState();
  showState();
  waitCursor(false);
  if (control_->programState != 1) return;
  const std::string running = control_->QueryRunningVersion();
  const std::string local = ReadProgramFileVersion(transfer_->localProgramPath());
  if (!running.empty() && running.rfind("Err", 0) != 0 && running != local)
    box(Kind::Error,
        "Dateiprüfung fehlgeschlagen, auf der Zentrale ist nicht die im Tab Datei angegebene Version der "
        "Ausführungsdatei");
}

void TCtrlMainF::StartEngineBtClick() {
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  busy(true);
  transfer_->StartEngine();
  busy(false);
}

void TCtrlMainF::EndEngineBtClick() {
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  busy(true);
  transfer_->EndEngine();
  showState();
  busy(false);
}

void TCtrlMainF::ResetEngineBtClick() {
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  busy(true);
  control_->ResetEngine();
  showState();
  busy(false);
}

void TCtrlMainF::TransferAndResetExecBtClick() {
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  busy(true);
  transfer_->TransferAndRestart();
  busy(false);
}

void TCtrlMainF::ResetTimeCtrlClick() {
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  box(Kind::Information,
      "Die Zeitsteuerung zur Heizungsregelung wird jetzt neu gestartet. Das dauert einige Minuten");
  control_->ExecTimeControlAction(999);
}

void TCtrlMainF::TransferBtClick() {
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  transfer_->TransferProgramFile();
}

void TCtrlMainF::SelectDirBtClick() {
  const QString dir = QFileDialog::getExistingDirectory(
      this, QStringLiteral("Verzeichnis für Auführungsdateien"), PathKEXFileEd->text());
  if (!dir.isEmpty()) PathKEXFileEd->setText(dir);
}

void TCtrlMainF::TransFileBtClick() {
  QFileDialog dialog(this, QString(), PathKEXFileEd->text(), QStringLiteral("Ausführungsdateien (*.KEX)"));
  dialog.setDefaultSuffix(QStringLiteral("KEX"));
  dialog.selectFile(TransFileKEXEd->text());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QFileInfo chosen(dialog.selectedFiles().front());
  if (!chosen.path().isEmpty()) PathKEXFileEd->setText(withSlash(chosen.path()));
  TransFileKEXEd->setText(chosen.fileName());
}

void TCtrlMainF::CrtCtlCfgFileBtClick() {
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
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
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  VersionLb->setText(control_->QueryAddOnVersion(presenter_->mode()) <= 0 ? QStringLiteral("---")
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
  if (withSlash(chosen.path()).compare(withSlash(PathKEXFileEd->text()), Qt::CaseInsensitive) == 0)
    WebServerEd->setText(chosen.fileName());
  else
    WebServerEd->setText(chosen.filePath());
}

void TCtrlMainF::TransferWebSitesBtClick() {
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  transfer_->TransferWebSites();
}

void TCtrlMainF::MsgMemoDblClick() {
  MsgMemo->setReadOnly(false);
  ExecBt->show();
}

void TCtrlMainF::ExecBtClick() {
  if (control_->calling()) return;
  EngineControl::Action click(*control_);
  syncForm();
  const QString all = MsgMemo->toPlainText();
  if (all.isEmpty()) return;
  std::vector<std::string> lines;
  for (const QString& l : all.split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
  const int r = control_->ExecRemoteScript(consoleScript(lines));
  if (r >= 2)
    box(Kind::Error, "Error executing script");
  else if (r >= 0)
    box(Kind::Information, "Execution done");
}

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
  infoF_->show();
}

void TCtrlMainF::SettingsSheetExit() {
  control_->setCentralAddress(text(IPTaskrnEd));
}

}  // namespace centralctl
