#include "updaters/tk/OVTKUpdateMainF.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "platform/ProcessLauncher.h"
#include "platform/SettingsStore.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"
#include "updaters/core/GenericPage.h"
#include "updaters/core/Installer.h"
#include "updaters/core/ModuleTable.h"
#include "updaters/core/ProductUpdate.h"
#include "updaters/core/ProgramCloser.h"

namespace updaters::tk {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;
using Kind = platform::UserPort::Kind;

namespace {

std::string trimAllBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

}  // namespace

TOVTKUpdateMainF::TOVTKUpdateMainF(platform::UserPort& port, const std::string& argument,
                                   const std::string& programFolder, QWidget* parent)
    : QMainWindow(parent), port_(port), PgmDir(programFolder) {
  buildControls();
  FormCreate(argument);
  // Sized by what the page filled in (the design's size at least; an
  // explicit minimum would override the layout's), then centred.
  adjustSize();
  resize(std::max(width(), 545), std::max(height(), 412));
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TOVTKUpdateMainF::buildControls() {
  using namespace platform::qt;
  setObjectName(QStringLiteral("OVTKUpdateMainF"));
  setWindowTitle(QStringLiteral("Update"));
  auto* client = named(new QWidget(this), "ClientArea");
  setCentralWidget(client);

  MsgLb = label("MsgLb", {});
  MsgLb->setWordWrap(true);
  MsgLb->setMinimumHeight(36);
  MsgLb->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold"));

  // The offer: one row per item, the versions in columns.
  auto* offer = new QGridLayout;
  offer->setHorizontalSpacing(12);
  offer->addWidget(label("InstalledHeaderLb", QStringLiteral("installierte Version")), 0, 1);
  offer->addWidget(label("OfferedHeaderLb", QStringLiteral("verfügbare Version")), 0, 2);
  offer->addWidget(label("SizeHeaderLb", QStringLiteral("Grösse Update-Auswahl")), 0, 3);
  static const char* const rowNames[kItemCount] = {"TK", "PN", "TRW", "MOD"};
  const QString titles[kItemCount] = {QStringLiteral("Orvantium TK"), QStringLiteral("Panorel"),
                                      QStringLiteral("TaskrunnerWin"), QStringLiteral("Modultabellen")};
  for (int i = 0; i < kItemCount; ++i) {
    const std::string n = rowNames[i];
    QLabel* title = label(i == kProduct ? "OVVersionLb" : (n + "NameLb").c_str(), titles[i]);
    if (i == kProduct) OVVersionLb = title;
    instLb_[i] = label((n + "InstLb").c_str(), {});
    availLb_[i] = label((n + "AvailLb").c_str(), QStringLiteral("..."));
    sizeLb_[i] = label((n + "SizeLb").c_str(), QStringLiteral("..."));
    offer->addWidget(title, i + 1, 0);
    offer->addWidget(instLb_[i], i + 1, 1);
    offer->addWidget(availLb_[i], i + 1, 2);
    offer->addWidget(sizeLb_[i], i + 1, 3);
    if (i == kModules)
      for (QLabel* l : {title, instLb_[i], availLb_[i], sizeLb_[i]}) l->hide();
  }
  UpdateTKCB = named(new QCheckBox, "UpdateTKCB");
  UpdateMODCB = named(new QCheckBox, "UpdateMODCB");
  offer->addWidget(UpdateTKCB, kProduct + 1, 4);
  offer->addWidget(UpdateMODCB, kModules + 1, 4);
  offer->setColumnStretch(3, 1);
  UpdateMODCB->hide();
  connect(UpdateTKCB, &QCheckBox::clicked, this, &TOVTKUpdateMainF::UpdateTKCBClick);
  connect(UpdateMODCB, &QCheckBox::clicked, this, &TOVTKUpdateMainF::UpdateMODCBClick);

  SpecUpdateLB = named(new QListWidget, "SpecUpdateLB");
  SpecUpdateLB->setMinimumHeight(80);
  SpecUpdateLB->hide();

  auto* hint =
      label("HintLb", QStringLiteral("Bitte beachten Sie: die installierten Versionen werden erst richtig "
                                     "angezeigt nachdem das jeweilige Programm einmal ausgeführt und "
                                     "beendet wurde!"));
  hint->setWordWrap(true);
  InfoLinkLb = label("InfoLinkLb", {});
  InfoLinkLb->setAlignment(Qt::AlignHCenter);
  InfoLinkLb->setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline"));
  connect(InfoLinkLb, &QLabel::linkActivated, this, &TOVTKUpdateMainF::InfoLinkLbClick);

  Gauge = named(new QProgressBar, "Gauge");
  Gauge->hide();
  MsgOKPn = label("MsgOKPn", QStringLiteral("Download erfolgreich abgeschlossen"));
  MsgOKPn->setAlignment(Qt::AlignCenter);
  MsgOKPn->hide();

  DownloadPn = named(new QWidget, "DownloadPn");
  auto* noConnection = label(
      "NoConnectionLb", QStringLiteral("Da keine Verbindung zum Internet besteht, ist ein automatischer "
                                       "Update nicht möglich. Sie können einen Update auf der Downloadseite "
                                       "herunterladen: "));
  noConnection->setWordWrap(true);
  UpdateSeiteLb = label("UpdateSeiteLb", {});
  UpdateSeiteLb->setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline"));
  connect(UpdateSeiteLb, &QLabel::linkActivated, this, &TOVTKUpdateMainF::UpdateSeiteLbClick);
  auto* downloadBox = column({noConnection, UpdateSeiteLb});
  downloadBox->setContentsMargins(0, 0, 0, 0);
  DownloadPn->setLayout(downloadBox);
  DownloadPn->hide();

  NoUpdateHintCB = checkBox("NoUpdateHintCB", QStringLiteral("keine automatischen Updatehinweise"));
  UpdateBt = button("UpdateBt", QStringLiteral("Update starten"));
  SpecUpdatesBt = button("SpecUpdatesBt", QStringLiteral("Weitere Updates"));
  SpecUpdatesBt->hide();
  CloseBt = button("CloseBt", QStringLiteral("&Schließen"));
  for (QPushButton* b : {UpdateBt, SpecUpdatesBt, CloseBt}) b->setMinimumSize(160, 30);
  connect(UpdateBt, &QPushButton::clicked, this, &TOVTKUpdateMainF::UpdateBtClick);
  connect(SpecUpdatesBt, &QPushButton::clicked, this, &TOVTKUpdateMainF::SpecUpdatesBtClick);
  connect(CloseBt, &QPushButton::clicked, this, &QWidget::close);
  lbVersion = label("lbVersion", QStringLiteral("Version 1.9"));

  auto* all = column({MsgLb, offer, SpecUpdateLB, hint, InfoLinkLb, Gauge, MsgOKPn, DownloadPn, nullptr,
                      NoUpdateHintCB, row({UpdateBt, SpecUpdatesBt, nullptr, CloseBt}), lbVersion});
  all->setContentsMargins(16, 8, 16, 8);
  client->setLayout(all);
}

void TOVTKUpdateMainF::error(const QString& text) {
  port_.message(Kind::Error, toCp1252(text));
}

void TOVTKUpdateMainF::FormCreate(const std::string& argument) {
  settings_ = UpdaterSettings::load();
  RegKey = "Software\\Velmorandi\\OrvantiumTK\\INITALL";
  command_ = parseProductCommand(argument);
  RegKey = command_.line.productKey;
  AppName = command_.line.windowTitle;

  const platform::SettingsStore product(RegKey);
  if (std::filesystem::exists(product.filePath())) {
    installed_[kProduct] = product.readString("REL", "");
    CurRelease = installed_[kProduct];
    NoUpdateHint = product.readBool("NOUPDATE", false);
    NoUpdateHintCB->setChecked(NoUpdateHint);
  }
  if (installed_[kProduct].empty()) {
    CancelPgm = true;
    if (!command_.automatic)
      port_.message(Kind::Information,
                    toCp1252(QStringLiteral("Momentan steht kein neues Update zur Verfügung")));
    return;
  }
  installed_[kClient] = platform::SettingsStore("Panorel\\INIT").readString("REL", "");
  installed_[kControl] = platform::SettingsStore("TaskrunnerWin\\FILES").readString("REL", "");

  const std::string tablePath = PgmDir + moduleTableName(command_.line);
  const ModuleTableVersion table = readModuleTableVersion(tablePath);
  installed_[kModules] = table.version;
  if (table.status == ModuleTableVersion::Missing) {
    error(QStringLiteral("Datei %1 nicht gefunden").arg(QString::fromStdString(tablePath)));
  } else if (table.status == ModuleTableVersion::BadHeader) {
    error(QStringLiteral("Ungültige Datei, Zeile 1: ") + fromCp1252(table.firstLine));
    return;
  }
  for (int i = 0; i < kItemCount; ++i) instLb_[i]->setText(fromCp1252(installed_[i]));

  CurRelease = trimAllBlanks(CurRelease);
  GlobalParams = "?CR=" + CurRelease;
  // An automatic start decides unseen whether to show; from the menu the
  // window shows at once and fetches the offer with a busy bar.
  if (command_.automatic) {
    loadOffer();
    return;
  }
  Loading = true;
  UpdateBt->setEnabled(false);
  MsgLb->setText(QStringLiteral("Das Update-Angebot wird abgerufen …"));
  Gauge->setRange(0, 0);
  Gauge->show();
  QTimer::singleShot(0, this, [this] {
    loadOffer();
    Gauge->hide();
    Gauge->setRange(0, 100);
    // Grown to what the offer filled in.
    const QSize wanted = sizeHint();
    resize(std::max(width(), wanted.width()), std::max(height(), wanted.height()));
    Loading = false;
  });
}

void TOVTKUpdateMainF::loadOffer() {
  if (!FetchInfoPage()) {
    MsgLb->clear();
    UpdateBt->setEnabled(false);
    UpdateSeiteLb->setText(
        QStringLiteral("<a href=\"#\">%1</a>")
            .arg(QString::fromStdString(command_.line.letter == 'E' ? command_.line.downloadPage
                                                                    : settings_.downloadPage)));
    DownloadPn->show();
    if (command_.automatic) CancelPgm = true;
    return;
  }
  UpdateBt->setEnabled(true);
  showOffer();
}

bool TOVTKUpdateMainF::FetchInfoPage() {
  const std::string letter =
      command_.line.letter == ' ' ? std::string() : std::string(1, command_.line.letter);
  const std::string url = "http://" + settings_.updateServer + "/updates" + command_.line.script +
                          "?CR=" + CurRelease + "&UC=" + letter;
  return http_.get(url, command_.automatic ? 4000 : 8000, ActInternetInfo);
}

void TOVTKUpdateMainF::showOffer() {
  offer_ = readProductOffer(ActInternetInfo);
  if (!offer_.appTitle.empty()) AppName = offer_.appTitle;
  if (!offer_.productName.empty()) OVVersionLb->setText(fromCp1252(offer_.productName));
  MsgLb->setText(fromCp1252(offer_.message));
  for (int i = 0; i < kItemCount; ++i) {
    const OfferedItem& item = offer_.items[i];
    if (!item.offered()) {
      availLb_[i]->setText(fromCp1252(item.notOfferedText()));
      sizeLb_[i]->hide();
      if (i == kProduct) UpdateTKCB->hide();
      if (i == kModules) UpdateMODCB->hide();
    } else {
      availLb_[i]->setText(fromCp1252(item.version));
      sizeLb_[i]->setText(fromCp1252(item.sizeText));
    }
  }
  for (const FurtherUpdate& f : offer_.further) SpecUpdateLB->addItem(fromCp1252(f.text));
  InfoLinkLb->clear();
  InfoLink = offer_.infoUrl;
  if (!offer_.infoText.empty())
    InfoLinkLb->setText(
        QStringLiteral("<a href=\"#\">%1</a>").arg(fromCp1252(offer_.infoText).toHtmlEscaped()));

  if (command_.automatic) {
    if (!anythingNewer(installed_, offer_) || NoUpdateHint) CancelPgm = true;
  }
  const Selection s = selectUpdates(installed_, offer_);
  UpdateTKCB->setChecked(s.product);
  UpdateTKCB->setEnabled(s.productEnabled);
  UpdateMODCB->setChecked(s.modules);
  UpdateMODCB->setEnabled(s.modulesEnabled);
  UpdateBt->setEnabled(s.updateEnabled);
  SpecUpdatesBt->setVisible(s.showFurther);
  if (offer_.state == 'X' && s.showFurther) SpecUpdateLB->show();
}

void TOVTKUpdateMainF::UpdateTKCBClick() {
  UpdateMODCB->setChecked(UpdateTKCB->isChecked());
  UpdateMODCB->setEnabled(!UpdateTKCB->isChecked());
  updateSpecButton();
}

void TOVTKUpdateMainF::UpdateMODCBClick() {
  updateSpecButton();
}

void TOVTKUpdateMainF::updateSpecButton() {
  SpecUpdatesBt->setEnabled(!UpdateTKCB->isChecked() && !UpdateMODCB->isChecked());
}

void TOVTKUpdateMainF::SpecUpdatesBtClick() {
  SpecUpdateLB->setVisible(!SpecUpdateLB->isVisible());
}

void TOVTKUpdateMainF::InfoLinkLbClick() {
  if (!InfoLink.empty()) platform::openDocument(InfoLink);
}

void TOVTKUpdateMainF::UpdateSeiteLbClick() {
  platform::openDocument(command_.line.letter == 'E' ? command_.line.downloadPage : settings_.downloadPage);
}

void TOVTKUpdateMainF::UpdateBtClick() {
  if (!UpdateTKCB->isChecked() && !UpdateMODCB->isChecked()) {
    port_.message(Kind::Warning, toCp1252(QStringLiteral("Kein Eintrag ausgewählt")));
    return;
  }
  std::string ignored, why;
  if (!http_.get("http://" + settings_.countServer + "/cgi-bin/UpdateCount.php" + GlobalParams,
                 command_.automatic ? 4000 : 8000, ignored, &why)) {
    error(QStringLiteral("Keine Verbindung zum Update-Server: ") + QString::fromStdString(why));
    return;
  }
  if (!port_.askYesNo(
          toCp1252(QStringLiteral("Alle Programme der Anwendung werden jetzt beendet. Ist das ok?"))))
    return;
  if (!AppName.empty()) closeByTitle(AppName);
  closeByTitle("Panorel");
  closeByTitle("TaskrunnerWin");
  // The engine and the interface programs must be gone before anything is
  // replaced; a program that does not end stops the update.
  for (const char* program : {"Taskrunner", "Fhz2000Link", "Fhz1xxxLink"}) {
    const std::string title = PgmDir + program;
    if (!closeAndWait(title, programEndLimitMs, port_)) {
      error(QStringLiteral("Das Programm %1 konnte nicht beendet werden, der Update wird abgebrochen")
                .arg(QString::fromStdString(title)));
      return;
    }
  }
  RunProductUpdate();
}

void TOVTKUpdateMainF::RunProductUpdate() {
  ProductUpdateRequest request;
  request.programFolder = PgmDir;
  request.publicKey = settings_.publicKey;
  request.line = command_.line;
  request.offer = offer_;
  request.product = UpdateTKCB->isChecked();
  request.modules = UpdateMODCB->isChecked();
  Gauge->setMaximum(static_cast<int>(std::min<std::int64_t>(updateSize(request), INT32_MAX)));
  Gauge->setValue(0);
  if (request.product && updatePackage(request).empty()) {
    port_.message(Kind::Warning,
                  toCp1252(QStringLiteral("Das ausgewählte Update wird momentan nicht angeboten")));
    return;
  }
  Gauge->show();
  UpdateBt->setEnabled(false);
  Loading = true;
  const ProductUpdateOutcome done = updaters::RunProductUpdate(http_, request, [this](std::int64_t n) {
    if (Loading) Gauge->setValue(static_cast<int>(std::min<std::int64_t>(n, Gauge->maximum())));
  });
  Loading = false;
  UpdateBt->setEnabled(true);
  if (!done.succeeded()) {
    // A failed update leaves no full bar behind.
    Gauge->hide();
    Gauge->setValue(0);
    if (!done.message.empty()) error(QString::fromUtf8(done.message.c_str()));
    return;
  }
  Gauge->setValue(Gauge->maximum());
  if (done.kind == ProductUpdateOutcome::PackageStarted) {
    MsgOKPn->show();
    close();
    return;
  }
  UpdateMODCB->setChecked(false);
  UpdateMODCB->setEnabled(false);
  Gauge->hide();
}

void TOVTKUpdateMainF::closeEvent(QCloseEvent* event) {
  http_.cancel();  // a request still waiting gives up
  if (NoUpdateHintCB->isChecked() != NoUpdateHint && !installed_[kProduct].empty()) {
    platform::SettingsStore product(RegKey);
    product.writeBool("NOUPDATE", NoUpdateHintCB->isChecked());
    product.save();
  }
  event->accept();
}

}  // namespace updaters::tk
