/*
 * Edits the link to the central, the gateway list and this PC's own address, on one tab each, with
 * further pages taken from parts_ when it is given. FormShow fills the fields from p_.Einst
 * whenever the window is shown; applyThermostat and ApplyConnectionFields parse them back, and
 * FormClose runs both before the registry is written, on OK as well as on closing. Several
 * handlers write into p_ at once, so closing the window does not take those changes back. For the
 * gateway panel, editMode_, editIdx_ and pairedKey_ tell whether a new or an existing entry is
 * being edited.
 */
#include "configurator/hardware/ui/THdwInterfacesF.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHostAddress>
#include <QListWidget>
#include <QMouseEvent>
#include <QNetworkInterface>
#include <QPointer>
#include <QTabWidget>

#include "configurator/hardware/core/ConnectionSettings.h"
#include "configurator/hardware/core/HardwareCodes.h"
#include "configurator/model/MachineSettings.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace hardware {

using namespace platform::qt;

namespace {

void setText(QLineEdit* e, const std::string& s) {
  e->setText(fromCp1252(s));
}

// Addresses offered as this PC's own: IPv4 only, without loopback, which other machines could not
// reach.
std::vector<std::string> systemAddresses() {
  std::vector<std::string> out;
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
      out.push_back(a.toString().toStdString());
  return out;
}

// The cursor shows the hourglass while the object lives.
struct BusyCursor {
  // Qt keeps override cursors on a stack, so each set needs one restore. Tying them to an object's
  // lifetime covers early returns and lets this nest with links_->busy.
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QLabel* wrapped(const char* name, const QString& t) {
  QLabel* l = label(name, t);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// parts and clock may be null: without parts the extra pages and the control program button are
// left out, without clock the system time is used.
THdwInterfacesF::THdwInterfacesF(model::Project& p, platform::UserPort& port, CommLib& lib,
                                 HdwWindowParts* parts, const platform::TimeSource* clock, QWidget* parent)
    : QDialog(parent),
      p_(p),
      port_(port),
      lib_(lib),
      parts_(parts),
      clock_(clock ? *clock : platform::systemTimeSource()),
      links_(std::make_unique<InterfaceLinks>(lib, p, port)),
      client_(port, clock_),
      localAddresses_(systemAddresses) {
  setObjectName(QStringLiteral("HdwInterfacesF"));
  setWindowTitle(QStringLiteral("Hardware   -   Zentrale und Gateways"));
  setSizeGripEnabled(false);

  // Message 1134 from the library's server thread: queued to this thread.
  QPointer<THdwInterfacesF> self(this);
  receiver_ = std::make_unique<platform::FunctionReceiver>(
      [self](unsigned message, std::uintptr_t, std::intptr_t lParam) {
        if (message != kRpcNotify) return;
        // The call is queued on qApp rather than on the dialog, so it may run after the dialog is
        // gone. The QPointer is therefore tested inside the queued call, on the thread that owns
        // the dialog.
        QMetaObject::invokeMethod(
            qApp,
            [self, lParam] {
              if (self) self->links_->notify(lParam);
            },
            Qt::QueuedConnection);
      });
  // Needs receiver_ to exist, as the window handle comes from it.
  links_->setWindowHandle(receiver_->handle());
  // A call to a peer that outlasts a moment shows the hourglass.
  links_->busy = [](bool on) {
    if (on)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  };

  PageControl = named(new QTabWidget(this), "PageControl");
  PageControl->setDocumentMode(true);
  CentPg = buildCentralPage();
  PageControl->addTab(CentPg, QStringLiteral("Zentrale"));
  // A page pointer may stay null; code that hides or shows its tab has to test it first.
  BidCosPg = parts_ ? parts_->bidcosPage() : nullptr;
  if (BidCosPg) PageControl->addTab(named(BidCosPg, "BidCosPg"), QStringLiteral("BidCoS"));
  InterfacePg = buildGatewayPage();
  PageControl->addTab(InterfacePg, QStringLiteral("Gateways"));
  FHZPg = parts_ ? parts_->fhzPage() : nullptr;
  if (FHZPg) PageControl->addTab(named(FHZPg, "FHZPg"), QStringLiteral("FHZ"));
  OwnIPPg = buildOwnIPPage();
  PageControl->addTab(OwnIPPg, QStringLiteral("eigene IP"));

  OKBt = button("OKBt", QStringLiteral("&OK"));
  // Set only now because the callback dereferences OKBt, which was created on the line above.
  if (parts_) parts_->windowOkEnabled = [this](bool on) { OKBt->setEnabled(on); };
  HelpBt = button("HelpBt", QStringLiteral("&Hilfe"));
  HelpBt->setVisible(false);
  BottomPn = named(new QWidget(this), "BottomPn");
  BottomPn->setLayout(row({nullptr, HelpBt, OKBt}));
  // A double click on this bar toggles the thermostat panel, see eventFilter.
  BottomPn->installEventFilter(this);
  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(6, 6, 6, 6);
  all->addWidget(PageControl, 1);
  all->addWidget(BottomPn);
  connect(OKBt, &QPushButton::clicked, this, [this] { OKBtClick(); });
  connect(HelpBt, &QPushButton::clicked, this, [this] {
    if (help_) help_("Fenster Hardware");
  });

  // FormCreate: the central types completed, the thermostat panel shown.
  kvarPn->setVisible(true);
  p_.Einst.CentTypeCount = kFormCentralTypes;
  resize(438, 404);
}

THdwInterfacesF::~THdwInterfacesF() {
  // Done in the body because members are destroyed only afterwards; here receiver_ and the
  // callbacks still exist.
  links_->destroy();
}

// An empty function hides the help button again.
void THdwInterfacesF::setHelp(std::function<void(const std::string&)> help) {
  help_ = std::move(help);
  HelpBt->setVisible(static_cast<bool>(help_));
}

// The port field starts disabled and the IPTaskREd pair hidden; double clicks caught by
// eventFilter unlock them.
QWidget* THdwInterfacesF::buildCentralPage() {
  auto* page = named(new QWidget, "CentPg");
  CentIPEd = lineEdit("CentIPEd");
  CentIPEd->installEventFilter(this);
  CentPortEd = lineEdit("CentPortEd");
  CentPortEd->setEnabled(false);
  PortCentLb = label("PortCentLb", QStringLiteral("Port der Zentrale"), CentPortEd);
  PortCentLb->installEventFilter(this);
  QStringList types;
  // The box keeps the table's order, which matters because CentIPEdExit recognises the last entry
  // by its position.
  for (const CentralType& t : CentralTypes()) types << QString::fromLatin1(t.name);
  CentTypeCB = dropDown("CentTypeCB", types);
  IPTaskREd = lineEdit("IPTaskREd");
  IPTaskRLb = label("IPTaskRLb", QStringLiteral("IP TR für Test"), IPTaskREd);
  IPTaskREd->setVisible(false);
  IPTaskRLb->setVisible(false);

  auto* top = new QGridLayout;
  top->addWidget(label("CentIPLb", QStringLiteral("IP-Adresse der Zentrale"), CentIPEd), 0, 0);
  top->addWidget(PortCentLb, 0, 1);
  top->addWidget(label("CentTypeLb", QStringLiteral("Zentralentyp"), CentTypeCB), 0, 2);
  top->addWidget(CentIPEd, 1, 0);
  top->addWidget(CentPortEd, 1, 1);
  top->addWidget(CentTypeCB, 1, 2);
  top->addWidget(IPTaskRLb, 2, 0);
  top->addWidget(IPTaskREd, 3, 0);

  edPathHistory = lineEdit("edPathHistory");
  edPathWritefile = lineEdit("edPathWritefile");
  pnFile = named(new QWidget, "pnFile");
  auto* files = new QVBoxLayout(pnFile);
  files->setContentsMargins(0, 0, 0, 0);
  files->setSpacing(2);
  files->addWidget(label("PathHistoryLb", QStringLiteral("Pfad für History und Systemlog auf der Zentrale"),
                         edPathHistory));
  files->addWidget(edPathHistory);
  files->addWidget(
      label("PathWritefileLb", QStringLiteral("Pfad für eigene Dateien auf der Zentrale"), edPathWritefile));
  files->addWidget(edPathWritefile);
  for (QLineEdit* e : {edPathHistory, edPathWritefile}) e->installEventFilter(this);

  TestCentConnectBt = button("TestCentConnectBt", QStringLiteral("&Verbindungstest Zentrale"));
  CtlTaskrunnerBt = button("CtlTaskrunnerBt", QStringLiteral("&Kontrollprogramm für Zentrale"));
  CtlTaskrunnerBt->setVisible(parts_ != nullptr);
  kvarMaxTempEd = lineEdit("kvarMaxTempEd");
  kvarMinTempEd = lineEdit("kvarMinTempEd");
  kvarManTempDurationEd = lineEdit("kvarManTempDurationEd");
  kvarPn = group("kvarPn", QStringLiteral("manuelle Einstellungen am Raumthermostat"));
  auto* kvar = new QGridLayout(kvarPn);
  kvar->setVerticalSpacing(2);
  kvar->addWidget(label("kvarMaxTempLb", QStringLiteral("maximale Temperatur"), kvarMaxTempEd), 0, 0);
  kvar->addWidget(kvarMaxTempEd, 0, 1);
  kvar->addWidget(label("kvarMinTempLb", QStringLiteral("minimale Temperatur"), kvarMinTempEd), 1, 0);
  kvar->addWidget(kvarMinTempEd, 1, 1);
  kvar->addWidget(
      label("kvarManTempDurationLb", QStringLiteral("max. Dauer manuelle Temp."), kvarManTempDurationEd), 2,
      0);
  kvar->addWidget(kvarManTempDurationEd, 2, 1);
  kvar->addWidget(label("kvarMinutesLb", QStringLiteral("Minuten")), 2, 2);
  CentPn = named(new QWidget, "CentPn");
  auto* cent = new QVBoxLayout(CentPn);
  cent->setContentsMargins(0, 0, 0, 0);
  cent->addLayout(row({TestCentConnectBt, CtlTaskrunnerBt, nullptr}));
  cent->addWidget(kvarPn);
  PCPn = parts_ ? parts_->enginePanel() : nullptr;

  auto* box = new QVBoxLayout(page);
  box->setSpacing(4);
  box->addLayout(top);
  box->addWidget(pnFile);
  box->addWidget(CentPn);
  if (PCPn) {
    // Shown by FormShow when the engine runs on this PC; hidden until then,
    // so that it does not size the window beside CentPn.
    PCPn->setVisible(false);
    box->addWidget(named(PCPn, "PCPn"));
  }
  box->addStretch(1);

  // activated fires on a user's choice only. The index set by FormShow therefore does not run
  // CentTypeCBChange, which would replace the stored address and path fields.
  connect(CentTypeCB, &QComboBox::activated, this, [this] { CentTypeCBChange(); });
  connect(CentIPEd, &QLineEdit::editingFinished, this, [this] { CentIPEdExit(); });
  connect(TestCentConnectBt, &QPushButton::clicked, this, [this] { TestCentConnectBtClick(); });
  connect(CtlTaskrunnerBt, &QPushButton::clicked, this, [this] {
    // The fields are taken over first so that the control program works with what is typed; an
    // invalid port stops it.
    if (parts_ && ApplyConnectionFields()) parts_->controlProgram();
  });
  return page;
}

// Builds the list with its buttons and, below, the edit panel EditPn, which stays hidden until
// NewBtClick or EditBtClick opens it.
QWidget* THdwInterfacesF::buildGatewayPage() {
  auto* page = named(new QWidget, "InterfacePg");
  InterfLB = named(new QListWidget, "InterfLB");
  InterfLB->setMinimumHeight(56);
  InterfLB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  NewBt = button("NewBt", QStringLiteral("&Neu"));
  EditBt = button("EditBt", QStringLiteral("&Bearbeiten"));
  DeleteBt = button("DeleteBt", QStringLiteral("&Löschen"));
  TestConnectBt = button("TestConnectBt", QStringLiteral("&Verbindung testen"));
  btEnoConfig = button("btEnoConfig", QStringLiteral("EnOcean Anlernmodus"));
  btEnoConfig->setVisible(false);
  SetInterfaceToDevsBt = button("SetInterfaceToDevsBt", QStringLiteral("Setze in Devices ohne Interface"));
  SetInterfaceToDevsBt->setVisible(false);

  InterfNameEd = lineEdit("InterfNameEd");
  InterfDescrEd = lineEdit("InterfDescrEd");
  InterfIPEd = lineEdit("InterfIPEd");
  QStringList kinds;
  for (const std::string& k : OfferedGatewayKinds()) kinds << fromCp1252(k);
  InterfTypCB = dropDown("InterfTypCB", kinds);
  InterfPortEd = lineEdit("InterfPortEd");
  // Filled by InterfTypCBChange from the kind's preset; a double click on pnGatewayCCU makes it
  // editable.
  InterfPortEd->setReadOnly(true);
  pnGatewayCCU = named(new QWidget, "pnGatewayCCU");
  auto* ccu = new QHBoxLayout(pnGatewayCCU);
  ccu->setContentsMargins(0, 0, 0, 0);
  ccu->addWidget(label("InterfPortLb", QStringLiteral("Port"), InterfPortEd));
  ccu->addWidget(InterfPortEd);
  pnGatewayCCU->installEventFilter(this);

  lbHueHints = wrapped("lbHueHints", QString());
  lbHueHints->installEventFilter(this);
  // The label is still empty here. Reserving five lines gives the wrapped hints their room when
  // they are set later.
  lbHueHints->setMinimumHeight(5 * lbHueHints->fontMetrics().lineSpacing());
  PHGetUserkey = button("PHGetUserkey", QStringLiteral("Anmelden"));
  edAPIKey = lineEdit("edAPIKey");
  edAPIKey->setEchoMode(QLineEdit::Password);
  APIOkBt = button("APIOkBt", QStringLiteral("OK"));
  APICancelBt = button("APICancelBt", QStringLiteral("Abbrechen"));
  pnAPI = named(new QWidget, "pnAPI");
  auto* api = new QHBoxLayout(pnAPI);
  api->setContentsMargins(0, 0, 0, 0);
  api->addWidget(label("APIKeyLb", QStringLiteral("Philips Hue Userkey"), edAPIKey));
  api->addWidget(edAPIKey, 1);
  api->addWidget(APIOkBt);
  api->addWidget(APICancelBt);
  pnAPI->setVisible(false);
  pnGatewayPH = named(new QWidget, "pnGatewayPH");
  auto* ph = new QVBoxLayout(pnGatewayPH);
  ph->setContentsMargins(0, 0, 0, 0);
  ph->setSpacing(2);
  ph->addWidget(lbHueHints);
  ph->addWidget(pnAPI);

  EditOkBt = button("EditOkBt", QStringLiteral("&OK"));
  EditCancelBt = button("EditCancelBt", QStringLiteral("&Abbrechen"));
  EditPn = group("EditPn");
  auto* edit = new QGridLayout(EditPn);
  edit->setVerticalSpacing(2);
  edit->addWidget(label("InterfNameLb", QStringLiteral("Name"), InterfNameEd), 0, 0);
  edit->addWidget(InterfNameEd, 0, 1);
  edit->addWidget(label("InterfTypLb", QStringLiteral("Typ"), InterfTypCB), 0, 2);
  edit->addWidget(InterfTypCB, 0, 3);
  edit->addWidget(label("InterfDescrLb", QStringLiteral("Beschreibung"), InterfDescrEd), 1, 0);
  edit->addWidget(InterfDescrEd, 1, 1, 1, 3);
  edit->addWidget(label("InterfIPLb", QStringLiteral("IP-Adresse"), InterfIPEd), 2, 0);
  edit->addWidget(InterfIPEd, 2, 1);
  edit->addWidget(pnGatewayCCU, 2, 2, 1, 2);
  // Shares its grid cell with pnGatewayCCU. That works because InterfTypCBChange hides both and
  // then shows at most one of them.
  edit->addWidget(PHGetUserkey, 2, 2, 1, 2);
  edit->addWidget(pnGatewayPH, 3, 0, 1, 3);
  edit->addLayout(column({EditOkBt, EditCancelBt, nullptr}), 3, 3);
  EditPn->setVisible(false);

  auto* box = new QVBoxLayout(page);
  box->setSpacing(4);
  box->addWidget(
      wrapped("InterfCaptionLb", QStringLiteral("Externe Zentrale und weitere Schnittstellen (z.B. CCUs)")));
  box->addWidget(wrapped("InterfNoteLb", QStringLiteral("Keine einzelnen LAN-Interfaces, diese werden in der "
                                                        "Zentrale definiert.")));
  auto* buttons = new QGridLayout;
  buttons->setVerticalSpacing(2);
  buttons->addWidget(NewBt, 0, 0);
  buttons->addWidget(EditBt, 0, 1);
  buttons->addWidget(DeleteBt, 1, 0);
  buttons->addWidget(TestConnectBt, 1, 1);
  buttons->addWidget(btEnoConfig, 2, 0, 1, 2);
  buttons->addWidget(SetInterfaceToDevsBt, 3, 0, 1, 2);
  buttons->setRowStretch(4, 1);
  box->addLayout(row({InterfLB, buttons}), 1);
  box->addWidget(EditPn);

  connect(InterfTypCB, &QComboBox::activated, this, [this] { InterfTypCBChange(); });
  connect(NewBt, &QPushButton::clicked, this, [this] { NewBtClick(); });
  connect(EditBt, &QPushButton::clicked, this, [this] { EditBtClick(); });
  connect(InterfLB, &QListWidget::itemDoubleClicked, this, [this] { EditBtClick(); });
  connect(DeleteBt, &QPushButton::clicked, this, [this] { DeleteBtClick(); });
  connect(InterfLB, &QListWidget::itemClicked, this, [this] { InterfLBClick(); });
  // itemClicked alone would miss a move by keyboard, and this signal alone a click on the row that
  // is already current.
  connect(InterfLB, &QListWidget::currentRowChanged, this, [this] { InterfLBClick(); });
  connect(TestConnectBt, &QPushButton::clicked, this, [this] { TestConnectBtClick(); });
  connect(btEnoConfig, &QPushButton::clicked, this, [this] { links_->EnoLearnMode(); });
  connect(SetInterfaceToDevsBt, &QPushButton::clicked, this, [this] { SetInterfaceToDevsBtClick(); });
  connect(EditOkBt, &QPushButton::clicked, this, [this] { EditOkBtClick(); });
  connect(EditCancelBt, &QPushButton::clicked, this, [this] { closeEditPanel(); });
  // setText does not emit editingFinished, so writing the normalised address back does not loop.
  connect(InterfIPEd, &QLineEdit::editingFinished, this,
          [this] { setText(InterfIPEd, model::NormalizeIPAddress(p_, fieldText(InterfIPEd))); });
  connect(PHGetUserkey, &QPushButton::clicked, this, [this] { PHGetUserkeyClick(); });
  connect(APIOkBt, &QPushButton::clicked, this, [this] { APIOkBtClick(); });
  connect(APICancelBt, &QPushButton::clicked, this, [this] { pnAPI->setVisible(false); });
  return page;
}

QWidget* THdwInterfacesF::buildOwnIPPage() {
  auto* page = named(new QWidget, "OwnIPPg");
  HostIPs = named(new QListWidget, "HostIPs");
  IPAddrPCLb = label("IPAddrPCLb", QStringLiteral("IP-Adresse dieses PCs"), HostIPs);
  IPAddrPCLb->installEventFilter(this);
  IPPortOwnEd = lineEdit("IPPortOwnEd");
  IPPortOwnEd->setEnabled(false);
  IPPortOwnLb = label("IPPortOwnLb", QStringLiteral("Port dieses PCs"), IPPortOwnEd);
  IPPortOwnLb->installEventFilter(this);
  NewIPAdrEd = lineEdit("NewIPAdrEd");
  NewIPBt = button("NewIPBt", QStringLiteral("Neue IP-Adresse"));
  NewIPPn = named(new QWidget, "NewIPPn");
  NewIPPn->setLayout(row({NewIPAdrEd, NewIPBt}));
  NewIPPn->layout()->setContentsMargins(0, 0, 0, 0);
  NewIPPn->setVisible(false);
  auto* box = new QVBoxLayout(page);
  box->addWidget(wrapped("OwnIPCaptionLb",
                         QStringLiteral("Netzwerk-Parameter für die Verbindung zu einer externen Zentrale")));
  box->addWidget(IPAddrPCLb);
  box->addWidget(HostIPs, 1);
  box->addWidget(NewIPPn);
  box->addLayout(row({IPPortOwnLb, IPPortOwnEd, nullptr}));
  // itemChanged also fires for check states set by code, which is why such code blocks the list's
  // signals.
  connect(HostIPs, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { HostIPsClickCheck(HostIPs->row(item)); });
  // The typed text joins the list unticked and so has no effect until the user ticks it. FormShow
  // rebuilds the list, so an address added but not ticked is gone at the next showing.
  connect(NewIPBt, &QPushButton::clicked, this, [this] {
    auto* item = new QListWidgetItem(NewIPAdrEd->text());
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const QSignalBlocker block(HostIPs);
    item->setCheckState(Qt::Unchecked);
    HostIPs->addItem(item);
    NewIPAdrEd->clear();
  });
  return page;
}

// Double clicks on labels and panels reach controls that are normally locked or hidden. The event
// is passed on to the base afterwards, so the watched widgets still handle it themselves.
bool THdwInterfacesF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == PortCentLb) CentPortEd->setEnabled(!CentPortEd->isEnabled());
    if (watched == CentIPEd) {
      // Showing the field is more than cosmetic: engineAddress passes its visibility on together
      // with its text.
      IPTaskREd->setVisible(!IPTaskREd->isVisible());
      IPTaskRLb->setVisible(IPTaskREd->isVisible());
    }
    if (watched == IPPortOwnLb) IPPortOwnEd->setEnabled(!IPPortOwnEd->isEnabled());
    if (watched == IPAddrPCLb) NewIPPn->setVisible(!NewIPPn->isVisible());
    if (watched == pnGatewayCCU) InterfPortEd->setReadOnly(!InterfPortEd->isReadOnly());
    if (watched == lbHueHints) lbHueHintsDblClick();
    // Limited to an engine on the central because kvarPn lies inside CentPn, which setEnginePlace
    // hides otherwise.
    if (watched == BottomPn && p_.Einst.TaskRInCent) kvarPn->setVisible(!kvarPn->isVisible());
  }
  if (event->type() == QEvent::FocusIn) {
    if (watched == CentIPEd) MemIP = fieldText(CentIPEd);
    // Entering one of the path fields already marks the project changed, whether or not text is
    // altered.
    if (watched == edPathHistory || watched == edPathWritefile) p_.markChanged();
  }
  return QDialog::eventFilter(watched, event);
}

std::string THdwInterfacesF::selectedType() const {
  return toCp1252(CentTypeCB->currentText());
}

// Switches between the two panels of the central page: CentPn for an engine on the central, PCPn
// for one on this PC. The BidCoS tab goes with the PC.
void THdwInterfacesF::setEnginePlace(bool onCentral) {
  CentPn->setVisible(onCentral);
  if (PCPn) PCPn->setVisible(!onCentral);
  if (onCentral) CentIPEd->setEnabled(true);
  if (BidCosPg) PageControl->setTabVisible(PageControl->indexOf(BidCosPg), !onCentral);
}

// Both fields get the same preset and lose what was typed. Nothing is stored yet; OKBtClick does
// that.
void THdwInterfacesF::setPathFields(const std::string& type) {
  const CentralType& row = CentralTypeOf(type);
  const std::string preset = CentralPathPreset(row, p_.Einst);
  setText(edPathHistory, preset);
  setText(edPathWritefile, preset);
  pnFile->setEnabled(row.pathsEnabled);
}

void THdwInterfacesF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event, such as restoring the minimised window, must not refill the fields and
  // drop what was typed.
  if (!event->spontaneous()) FormShow();
}

// The order matters in places: the type is selected first because the address field, TaskRInCent
// and the path fields are derived from it further down.
void THdwInterfacesF::FormShow() {
  model::TEinstData& e = p_.Einst;
  bool save = false;
  // 1. The stored type, else "CCU2".
  int type = CentTypeCB->findText(fromCp1252(e.CentTypeName));
  if (type < 0) type = CentTypeCB->findText(QString::fromLatin1(kDefaultCentralType));
  // findText gives -1 for no match; if the default type is missing too, the second entry is taken.
  CentTypeCB->setCurrentIndex(type < 0 ? 1 : type);
  if (parts_) parts_->formShow();
  // 3., 4. This PC's port and addresses.
  if (e.PortOwn == 0) {
    e.PortOwn = kDefaultOwnPort;
    save = true;
  }
  const std::vector<std::string> local = localAddresses_ ? localAddresses_() : std::vector<std::string>();
  {
    // Without the block each check state set below would run HostIPsClickCheck, which writes
    // IPAdrOwn and may report an error while the list is half built.
    const QSignalBlocker block(HostIPs);
    HostIPs->clear();
    bool matched = false;
    for (const std::string& a : local) {
      auto* item = new QListWidgetItem(fromCp1252(a));
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      const bool own = !model::TrimBlanks(e.IPAdrOwn).empty() && a == e.IPAdrOwn;
      item->setCheckState(own ? Qt::Checked : Qt::Unchecked);
      matched = matched || own;
      HostIPs->addItem(item);
      if (own) HostIPs->setCurrentItem(item);
    }
    // 9. An own address that is no local one, or the only local one.
    if (!matched && !model::TrimBlanks(e.IPAdrOwn).empty()) {
      auto* item = new QListWidgetItem(fromCp1252(e.IPAdrOwn));
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
      HostIPs->addItem(item);
    } else if (!matched && local.size() == 1) {
      HostIPs->item(0)->setCheckState(Qt::Checked);
      // Stored by hand, since the blocked signals keep HostIPsClickCheck from doing it.
      e.IPAdrOwn = local[0];
      save = true;
    }
  }
  // 5. - 7.
  IPPortOwnEd->setText(QString::number(e.PortOwn));
  fillGatewayBox();
  const bool fhzAlone = p_.SystemList == "FHZ;";
  if (fhzAlone) e.IPTaskR = "127.0.0.1";
  // With the engine on this PC the field shows the central typed there (the
  // engine's address is this PC's own).
  setText(CentIPEd, selectedType() == kPcTypeName && !fhzAlone && !model::TrimBlanks(e.IPCentr).empty()
                        ? e.IPCentr
                        : e.IPTaskR);
  CentPortEd->setText(QString::number(e.PortTaskR));
  // Derived afresh from the selected type, so a differing stored value is overwritten.
  e.TaskRInCent = selectedType() != kPcTypeName;
  // 8. The thermostat limits.
  setText(kvarMaxTempEd, FormatOneDecimal(e.kavaMaxTemp));
  setText(kvarMinTempEd, FormatOneDecimal(e.kavaMinTemp));
  kvarManTempDurationEd->setText(QString::number(e.kavamaxManTempDuration));
  // 10.
  setEnginePlace(e.TaskRInCent);
  // 12.
  if (save) model::WriteConnectionRegistry(p_);
  // 14. FHZ alone.
  if (p_.SystemList == "FHZ;") {
    // Has to follow setEnginePlace, which may just have made the BidCoS tab visible.
    PageControl->setTabVisible(PageControl->indexOf(InterfacePg), false);
    if (BidCosPg) PageControl->setTabVisible(PageControl->indexOf(BidCosPg), false);
  }
  // 16. The path fields.
  setText(edPathHistory, e.CentPathHistory);
  setText(edPathWritefile, e.CentPathWritefile);
  // Only the enabled state follows the type here. The stored paths are shown as they are; the
  // preset replaces them when the user picks a type.
  pnFile->setEnabled(CentralTypeOf(selectedType()).pathsEnabled);
  // 17.
  InterfTypCBChange();
  raise();
}

// Reads the three limits and reports the first bad field, from top to bottom, with the focus set
// on it. False tells the caller to keep the window open.
bool THdwInterfacesF::applyThermostat() {
  const std::optional<double> maxTemp = ParseDecimal(fieldText(kvarMaxTempEd));
  const std::optional<double> minTemp = ParseDecimal(fieldText(kvarMinTempEd));
  std::optional<int> duration = ParseInteger(fieldText(kvarManTempDurationEd));
  // A number outside 0 to kMaxManualTempMinutes is treated like unreadable text: -1 empties the
  // optional and ends in the same error.
  if (duration && (*duration < 0 || *duration > kMaxManualTempMinutes)) duration.reset();
  QLineEdit* bad = !maxTemp    ? kvarMaxTempEd
                   : !minTemp  ? kvarMinTempEd
                   : !duration ? kvarManTempDurationEd
                               : nullptr;
  if (bad) {
    PageControl->setCurrentWidget(CentPg);
    // The panel may have been hidden by a double click on the bottom bar.
    kvarPn->setVisible(true);
    bad->setFocus();
    const char* name = bad == kvarMaxTempEd   ? "maximale Temperatur"
                       : bad == kvarMinTempEd ? "minimale Temperatur"
                                              : "max. Dauer manuelle Temp.";
    port_.error(InvalidNumberText(name, bad == kvarManTempDurationEd));
    return false;
  }
  // Written only once all three have parsed, so a bad field leaves the former limits untouched as
  // a set.
  p_.Einst.kavaMaxTemp = *maxTemp;
  p_.Einst.kavaMinTemp = *minTemp;
  p_.Einst.kavamaxManTempDuration = *duration;
  return true;
}

// Checks both ports before the first write to Einst, so on false the connection data is unchanged.
// The error path brings up the page with the bad field.
bool THdwInterfacesF::ApplyConnectionFields() {
  const std::optional<int> centPort = ParseInteger(fieldText(CentPortEd));
  if (!centPort) {
    PageControl->setCurrentWidget(CentPg);
    // The port field is disabled by default; the user could not correct the value, nor could it
    // take the focus.
    CentPortEd->setEnabled(true);
    CentPortEd->setFocus();
    port_.error(kInvalidPort);
    return false;
  }
  const std::optional<int> ownPort = ParseInteger(fieldText(IPPortOwnEd));
  if (!ownPort) {
    PageControl->setCurrentWidget(OwnIPPg);
    IPPortOwnEd->setEnabled(true);
    IPPortOwnEd->setFocus();
    port_.error(kInvalidPort);
    return false;
  }
  model::TEinstData& e = p_.Einst;
  // Rebuilt from the list: no tick leaves it empty, and with several ticks the last row would win.
  e.IPAdrOwn.clear();
  for (int i = 0; i < HostIPs->count(); ++i)
    if (HostIPs->item(i)->checkState() == Qt::Checked) e.IPAdrOwn = toCp1252(HostIPs->item(i)->text());
  e.IPCentr = fieldText(CentIPEd);
  // Comes after the loop above because engineAddress reads IPAdrOwn.
  e.IPTaskR = engineAddress();
  e.PortTaskR = *centPort;
  e.PortOwn = *ownPort;
  return true;
}

// Common end of closing and OK: false means a field was refused and the window has to stay. The
// central type is stored even then.
bool THdwInterfacesF::FormClose() {
  p_.Einst.CentTypeName = selectedType();
  // An entry still open in the panel is dropped here; OKBtClick confirms it beforehand.
  if (EditPn->isVisible()) closeEditPanel();
  // The short circuit lets just one of the two report an error.
  if (!applyThermostat() || !ApplyConnectionFields()) return false;
  if (parts_) parts_->formClose();
  model::WriteConnectionRegistry(p_);
  return true;
}

void THdwInterfacesF::closeEvent(QCloseEvent* event) {
  if (FormClose())
    event->accept();
  else
    event->ignore();
}

// Escape calls reject without a close event, so the same check is needed here as in closeEvent.
void THdwInterfacesF::reject() {
  if (FormClose()) QDialog::reject();
}

void THdwInterfacesF::OKBtClick() {
  if (parts_) parts_->confirmOpenInput();
  if (EditPn->isVisible()) {
    EditOkBtClick();
    // EditOkBtClick hides the panel only when the entry was accepted. If it is still there, the
    // entry was refused and OK stops.
    if (EditPn->isVisible()) return;
  }
  // FormClose runs this check again. Doing it first keeps the paths below from being stored when a
  // limit is invalid.
  if (!applyThermostat()) return;
  // The paths are stored nowhere else in this class, so edits to them are lost when the window is
  // left without OK.
  p_.Einst.CentPathHistory = fieldText(edPathHistory);
  p_.Einst.CentPathWritefile = fieldText(edPathWritefile);
  if (!ApplyConnectionFields()) return;
  // Both checks run a second time inside FormClose, now on fields that have just passed.
  if (FormClose()) QDialog::accept();
}

// Runs on the user's choice of a type and writes it to the project at once. The address field is
// swapped too, as it shows the central's address for one kind of type and this PC's own for the
// other.
void THdwInterfacesF::CentTypeCBChange() {
  model::TEinstData& e = p_.Einst;
  p_.markChanged();
  const std::string type = selectedType();
  const bool pc = type == kPcTypeName;
  if (!pc) {
    e.TaskRInCent = true;
    // Set when a central is chosen; choosing the PC leaves the flag as it is.
    e.DeactivateBidCos = true;
  } else {
    e.TaskRInCent = false;
  }
  setPathFields(type);
  e.CentTypeName = type;
  if (parts_) parts_->centralTypeChanged(type);
  setEnginePlace(e.TaskRInCent);
  if (e.TaskRInCent) {
    setText(CentIPEd, e.SaveCentrIP);
  } else {
    // The address is saved before the next line overwrites the field. With X typed, choosing the
    // PC puts X into SaveCentrIP and shows IPAdrOwn; choosing a central afterwards shows X again.
    e.SaveCentrIP = fieldText(CentIPEd);
    setText(CentIPEd, e.IPAdrOwn);
    if (!ExecOnPCWarned) {
      // The flag is set before the message, and later switches to the PC pass without it.
      ExecOnPCWarned = true;
      port_.warning(
          "Bitte beachten Sie, dass nun keine Verbindung zur externen Zentrale mehr hergestellt wird.\r"
          "Aktivieren Sie diese Option nur, wenn Sie keine externe Zentrale haben oder f\xFCr Testzwecke.");
    }
  }
}

void THdwInterfacesF::CentIPEdExit() {
  const std::string cleaned = model::NormalizeIPAddress(p_, fieldText(CentIPEd));
  setText(CentIPEd, cleaned);
  // With the last type of the box selected the address is not remembered, so SaveCentrIP keeps its
  // earlier value for CentTypeCBChange.
  if (CentTypeCB->currentIndex() != CentTypeCB->count() - 1) p_.Einst.SaveCentrIP = cleaned;
}

// Keeps at most one address ticked. Removing a tick leaves IPAdrOwn alone for now;
// ApplyConnectionFields reads the list again later.
void THdwInterfacesF::HostIPsClickCheck(int row) {
  int checked = 0;
  for (int i = 0; i < HostIPs->count(); ++i) checked += HostIPs->item(i)->checkState() == Qt::Checked ? 1 : 0;
  if (checked > 1) {
    port_.error("Es darf nur eine IP-Adresse ausgew\xE4hlt werden !");
    int seen = 0;
    // Clearing a tick emits itemChanged, which would call this method again from inside the loop.
    const QSignalBlocker block(HostIPs);
    // The counter rises only for ticked rows: with ticks at rows 1 and 3 it reaches 2 at row 3,
    // and that one is cleared.
    for (int i = 0; i < HostIPs->count(); ++i)
      if (HostIPs->item(i)->checkState() == Qt::Checked && ++seen == 2)
        HostIPs->item(i)->setCheckState(Qt::Unchecked);
    return;
  }
  if (row >= 0 && HostIPs->item(row)->checkState() == Qt::Checked)
    p_.Einst.IPAdrOwn = toCp1252(HostIPs->item(row)->text());
}

// The choice is made by EngineAddressOf from the typed address, the optional IPTaskREd and its
// visibility, the PC type and the own address. IPAdrOwn therefore has to be current before the
// call.
std::string THdwInterfacesF::engineAddress() const {
  return EngineAddressOf(fieldText(CentIPEd), fieldText(IPTaskREd), IPTaskREd->isVisible(),
                         selectedType() == kPcTypeName, p_.Einst.IPAdrOwn);
}

void THdwInterfacesF::TestCentConnectBtClick() {
  BusyCursor busy;
  std::string serial;
  // Tests the address as typed, not the stored one, so it can be tried before it is taken over. A
  // negative result means no connection.
  if (lib_.ReadSerialNumber(0, serial, fieldText(CentIPEd), kCentralServicePort) < 0)
    port_.error(kCentralConnectError);
  else
    port_.information("Verbindung hergestellt mit Zentrale " + serial);
}

// Takes over only the two addresses, without the port checks that the control program button makes
// through ApplyConnectionFields.
void THdwInterfacesF::StartTaskrunnerWin() {
  if (!parts_) return;
  model::TEinstData& e = p_.Einst;
  e.IPCentr = fieldText(CentIPEd);
  e.IPTaskR = engineAddress();
  parts_->controlProgram();
}

// The first entry of kind FhzKindPC decides and ends the search. If its HdwAddr is empty, ComPort
// keeps its value.
void THdwInterfacesF::SetFHZComPort() {
  for (const auto& entry : p_.FhzIfList)
    if (entry.obj->IType == model::FhzKindPC) {
      if (!entry.obj->HdwAddr.empty()) p_.Einst.ComPort = entry.obj->HdwAddr;
      return;
    }
}

// The Gateways page.

void THdwInterfacesF::fillGatewayBox() {
  // Keeps currentRowChanged from running InterfLBClick while the list is being emptied and
  // refilled.
  const QSignalBlocker block(InterfLB);
  InterfLB->clear();
  // One row per entry in the same order: a row number serves elsewhere as the index into
  // HdwIfList, so the box has to be refilled after each change to that list.
  for (const auto& entry : p_.HdwIfList) InterfLB->addItem(fromCp1252(entry.text));
}

// A list can have a current row that is not selected; that counts as no choice and gives -1.
int THdwInterfacesF::selectedGateway() const {
  return InterfLB->currentItem() && InterfLB->currentItem()->isSelected() ? InterfLB->currentRow() : -1;
}

void THdwInterfacesF::InterfTypCBChange() {
  pnGatewayCCU->setVisible(false);
  pnGatewayPH->setVisible(false);
  PHGetUserkey->setVisible(false);
  const std::string kind = toCp1252(InterfTypCB->currentText());
  // A kind with a preset overwrites the port field, one without leaves it. EditBtClick has to put
  // the entry's own port back for this reason.
  if (const std::optional<std::string> preset = GatewayPortPreset(kind)) setText(InterfPortEd, *preset);
  if (kind == "CCU") pnGatewayCCU->setVisible(true);
  if (kind == "Philips Hue") {
    pnGatewayPH->setVisible(true);
    PHGetUserkey->setVisible(true);
  }
}

void THdwInterfacesF::NewBtClick() {
  InterfNameEd->clear();
  InterfDescrEd->clear();
  InterfIPEd->clear();
  // Setting the index by code does not emit activated, hence the explicit InterfTypCBChange below.
  InterfTypCB->setCurrentIndex(0);
  editMode_ = EditMode::New;
  editIdx_ = -1;
  // A key left from an earlier, cancelled entry would otherwise end up in the new one.
  pairedKey_.clear();
  lbHueHints->setText(fromCp1252(HueHint(false)));
  pnAPI->setVisible(false);
  EditPn->setVisible(true);
  InterfTypCBChange();
  InterfNameEd->setFocus();
  // The list is locked while the panel is open, so the selection cannot move away from the entry
  // being edited. closeEditPanel unlocks it.
  InterfLB->setEnabled(false);
}

void THdwInterfacesF::EditBtClick() {
  const int idx = selectedGateway();
  if (idx < 0) {
    port_.error(kNoEntrySelected);
    return;
  }
  const model::THdwInterface& gw = *p_.HdwIfList[static_cast<std::size_t>(idx)].obj;
  setText(InterfNameEd, gw.Name);
  setText(InterfDescrEd, gw.Descr);
  setText(InterfIPEd, gw.IPAdr);
  InterfPortEd->setText(QString::number(gw.IPPort));
  // GatewayKindText is told whether the box offers "TK-Box". A text the box does not hold gives
  // index -1 and an empty selection, which EditOkBtClick passes on as an empty kind.
  InterfTypCB->setCurrentIndex(
      InterfTypCB->findText(fromCp1252(GatewayKindText(gw.IType, InterfTypCB->findText("TK-Box") >= 0))));
  InterfLB->setEnabled(false);
  editMode_ = EditMode::Edit;
  editIdx_ = idx;
  pnAPI->setVisible(false);
  EditPn->setVisible(true);
  InterfNameEd->setFocus();
  // Read before InterfTypCBChange, which may replace it with the kind's preset.
  const QString port = InterfPortEd->text();
  InterfTypCBChange();
  InterfPortEd->setText(port);  // an edited entry keeps its port
  // An address of 7 or more characters selects the hint for an entry that has its key, one of 6 or
  // fewer the other.
  lbHueHints->setText(fromCp1252(HueHint(gw.HdwAddr.size() > 6)));
}

// Hands the fields to ConfirmGatewayEdit, which checks and stores them. If it refuses, the panel
// stays open for correction, and OKBtClick relies on that.
void THdwInterfacesF::EditOkBtClick() {
  InterfLB->setEnabled(true);
  const GatewayFields fields{
      fieldText(InterfNameEd), fieldText(InterfDescrEd), fieldText(InterfIPEd),
      InterfTypCB->currentIndex() < 0 ? std::string() : toCp1252(InterfTypCB->currentText()),
      fieldText(InterfPortEd)};
  const EditResult r = ConfirmGatewayEdit(p_, port_, fields, editMode_, editIdx_);
  if (r != EditResult::Done) {
    // Locks the list again, undoing the first line, because editing goes on.
    InterfLB->setEnabled(false);
    (r == EditResult::BadPort ? InterfPortEd : InterfNameEd)->setFocus();
    return;
  }
  // A new entry stands last: with three entries before, the list now holds four and row 3 is
  // selected.
  const int keep = editMode_ == EditMode::New ? static_cast<int>(p_.HdwIfList.size()) - 1 : editIdx_;
  // The key could not be stored earlier because the entry did not exist; an edited entry got it
  // directly in PHGetUserkeyClick or APIOkBtClick.
  if (editMode_ == EditMode::New && !pairedKey_.empty())
    p_.HdwIfList[static_cast<std::size_t>(keep)].obj->HdwAddr = pairedKey_;
  fillGatewayBox();
  // Signals are live again after the refill, so this also updates the EnOcean button through
  // InterfLBClick.
  InterfLB->setCurrentRow(keep);
  closeEditPanel();
}

// Serves confirming and cancelling alike. Values already written to p_ stay, and pairedKey_
// remains until NewBtClick clears it.
void THdwInterfacesF::closeEditPanel() {
  InterfLB->setEnabled(true);
  EditPn->setVisible(false);
  pnAPI->setVisible(false);
  editMode_ = EditMode::None;
}

void THdwInterfacesF::DeleteBtClick() {
  const int idx = selectedGateway();
  if (idx < 0) {
    port_.error(kNoEntrySelected);
    return;
  }
  // On false the box is left alone, which also keeps the selection.
  if (DeleteGateway(p_, port_, idx)) fillGatewayBox();
}

void THdwInterfacesF::InterfLBClick() {
  const int idx = selectedGateway();
  // The index test comes first, since -1 must not reach the list access.
  btEnoConfig->setVisible(idx >= 0 &&
                          p_.HdwIfList[static_cast<std::size_t>(idx)].obj->SysID == model::SysEnOcean);
}

void THdwInterfacesF::TestConnectBtClick() {
  if (InterfLB->count() == 0) return;
  int idx = selectedGateway();
  // A single entry needs no selection: it is picked here, while several without a choice end in
  // the error below.
  if (idx < 0 && InterfLB->count() == 1) {
    InterfLB->setCurrentRow(0);
    idx = 0;
  }
  if (idx < 0) {
    port_.error(kNoEntrySelected);
    return;
  }
  BusyCursor busy;
  TestGateway(p_, port_, lib_, client_, idx);
}

void THdwInterfacesF::SetInterfaceToDevsBtClick() {
  const int idx = selectedGateway();
  if (idx < 0) {
    port_.error(kNoEntrySelected);
    return;
  }
  SetGatewayToModulesWithout(p_, idx);
}

void THdwInterfacesF::PHGetUserkeyClick() {
  BusyCursor busy;
  const std::string key = PairHueBridge(client_, port_, fieldText(InterfIPEd));
  // No key, nothing to store: an existing key and the hint text stay as they are.
  if (key.empty()) return;
  // The key belongs to the entry in the panel: kept there until "&OK"
  // creates a new one.
  setText(edAPIKey, key);
  // An existing entry gets the key at once, so cancelling the panel does not take it back. For a
  // new entry it waits in pairedKey_.
  if (editMode_ == EditMode::Edit && editIdx_ >= 0)
    p_.HdwIfList[static_cast<std::size_t>(editIdx_)].obj->HdwAddr = key;
  else
    pairedKey_ = key;
  lbHueHints->setText(fromCp1252(HueHint(true)));
}

// Opens the key field for manual input, filled with the entry's key when one is being edited and
// empty otherwise. The empty field does not touch pairedKey_ until APIOkBtClick runs.
void THdwInterfacesF::lbHueHintsDblClick() {
  if (editMode_ == EditMode::Edit && editIdx_ >= 0)
    setText(edAPIKey, p_.HdwIfList[static_cast<std::size_t>(editIdx_)].obj->HdwAddr);
  else if (editMode_ != EditMode::Edit)
    edAPIKey->clear();
  pnAPI->setVisible(true);
}

// Takes the field as it is, so confirming an empty one erases the key. Storing follows the same
// split as in PHGetUserkeyClick.
void THdwInterfacesF::APIOkBtClick() {
  if (editMode_ == EditMode::Edit && editIdx_ >= 0)
    p_.HdwIfList[static_cast<std::size_t>(editIdx_)].obj->HdwAddr = fieldText(edAPIKey);
  else
    pairedKey_ = fieldText(edAPIKey);
  pnAPI->setVisible(false);
}

}  // namespace hardware
