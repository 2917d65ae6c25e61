/*
 * Shows which versions of the product, its companion programs and its module tables are installed
 * and offered, and installs the chosen update. The constructor builds the controls, then
 * FormCreate reads the settings, the command and the installed versions, fetches the info page and
 * passes it to showOffer. UpdateBtClick ends the running programs and calls RunProductUpdate,
 * which either starts a signed installer package or replaces signed table files. These steps share
 * command_, installed_ and offer_, so their order matters. CancelPgm is set during the start when
 * there is nothing to offer or an automatic run should stay quiet.
 */
#include "updaters/tk/OVTKUpdateMainF.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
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
#include "updaters/core/ProgramCloser.h"

namespace updaters::tk {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;
using Kind = platform::UserPort::Kind;

namespace {

// Stands alone when a fetch fails; a second line from refusedPackageText follows when the
// installer is not started or a table's signature does not verify.
const QString kDownloadFailed = QStringLiteral("Fehler beim Download");
// Used both when no download folder can be made and when a verified table cannot be moved into the
// program folder.
const QString kNoRights = QStringLiteral(
    "Sie haben nicht die nötigen Rechte um in das Programmverzeichnis zu schreiben, bitte melden Sie sich "
    "als "
    "Administrator mit den nötigen Rechten an");

using platform::qt::placed;

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  return platform::qt::placedLabel(parent, name, text, geometry);
}

// Removes every space, not just those at the ends: "3.0 (210101)" becomes "3.0(210101)", which can
// stand in a request line. Tabs and other white space stay.
std::string trimAllBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

}  // namespace

TOVTKUpdateMainF::TOVTKUpdateMainF(platform::UserPort& port, const std::string& argument,
                                   const std::string& programFolder, QWidget* parent)
    : QMainWindow(parent), port_(port), PgmDir(programFolder) {
  // The controls must exist first, since FormCreate writes into them.
  buildControls();
  FormCreate(argument);
}

void TOVTKUpdateMainF::buildControls() {
  setObjectName(QStringLiteral("OVTKUpdateMainF"));
  setWindowTitle(QStringLiteral("Update"));
  auto* client = new QWidget(this);
  client->setFixedSize(545, 412);
  setCentralWidget(client);

  MsgLb = label(client, "MsgLb", {}, {16, 8, 513, 44});
  MsgLb->setWordWrap(true);
  MsgLb->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold"));

  label(client, "Label1", QStringLiteral("installierte Version"), {150, 60, 128, 18});
  label(client, "Label2", QStringLiteral("verfügbare Version"), {280, 60, 114, 18});
  label(client, "Label3", QStringLiteral("Grösse Update-Auswahl"), {396, 60, 145, 18});
  // Names and titles are indexed like installed_ and offer_.items, so their order has to follow
  // kProduct, kClient, kControl and kModules.
  static const char* const rowNames[kItemCount] = {"TK", "PN", "TRW", "MOD"};
  const QString titles[kItemCount] = {QStringLiteral("Orvantium TK"), QStringLiteral("Panorel"),
                                      QStringLiteral("TaskrunnerWin"), QStringLiteral("Modultabellen")};
  for (int i = 0; i < kItemCount; ++i) {
    const int y = 84 + i * 26;
    const std::string n = rowNames[i];
    QLabel* title =
        label(client, i == kProduct ? "OVVersionLb" : (n + "NameLb").c_str(), titles[i], {16, y, 132, 18});
    // Kept because showOffer replaces this title with the product name from the page.
    if (i == kProduct) OVVersionLb = title;
    instLb_[i] = label(client, (n + "InstLb").c_str(), {}, {150, y, 128, 18});
    availLb_[i] = label(client, (n + "AvailLb").c_str(), QStringLiteral("..."), {280, y, 114, 18});
    sizeLb_[i] = label(client, (n + "SizeLb").c_str(), QStringLiteral("..."), {396, y, 110, 18});
    // The modules row is never shown, but UpdateMODCB's check state still counts in
    // updateSpecButton, UpdateBtClick and RunProductUpdate.
    if (i == kModules)
      for (QLabel* l : {title, instLb_[i], availLb_[i], sizeLb_[i]}) l->hide();
  }
  UpdateTKCB = placed(new QCheckBox(client), "UpdateTKCB", {516, 84, 20, 18});
  UpdateMODCB = placed(new QCheckBox(client), "UpdateMODCB", {516, 162, 20, 18});
  UpdateMODCB->hide();
  // clicked fires for the user's clicks but not for setChecked, so showOffer can preset the boxes
  // without running these handlers.
  connect(UpdateTKCB, &QCheckBox::clicked, this, &TOVTKUpdateMainF::UpdateTKCBClick);
  connect(UpdateMODCB, &QCheckBox::clicked, this, &TOVTKUpdateMainF::UpdateMODCBClick);

  // Spans y 80 to 190 and is created after the four rows, so when shown it covers them.
  SpecUpdateLB = placed(new QListWidget(client), "SpecUpdateLB", {16, 80, 513, 110});
  SpecUpdateLB->hide();

  auto* hint =
      label(client, "HintLb",
            QStringLiteral("Bitte beachten Sie: die installierten Versionen werden erst richtig angezeigt "
                           "nachdem das jeweilige Programm einmal ausgeführt und beendet wurde!"),
            {16, 196, 513, 36});
  hint->setWordWrap(true);
  InfoLinkLb = label(client, "InfoLinkLb", {}, {16, 236, 513, 18});
  InfoLinkLb->setAlignment(Qt::AlignHCenter);
  InfoLinkLb->setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline"));
  connect(InfoLinkLb, &QLabel::linkActivated, this, &TOVTKUpdateMainF::InfoLinkLbClick);

  Gauge = placed(new QProgressBar(client), "Gauge", {16, 262, 513, 20});
  Gauge->hide();
  MsgOKPn =
      label(client, "MsgOKPn", QStringLiteral("Download erfolgreich abgeschlossen"), {16, 262, 513, 20});
  MsgOKPn->setAlignment(Qt::AlignCenter);
  MsgOKPn->hide();

  // Lies over the hint, the info link and the gauge when there is no connection. It fills its
  // background so that they do not show through.
  DownloadPn = placed(new QWidget(client), "DownloadPn", {16, 196, 513, 90});
  auto* noConnection =
      label(DownloadPn, "NoConnectionLb",
            QStringLiteral("Da keine Verbindung zum Internet besteht, ist ein automatischer Update "
                           "nicht möglich. Sie können einen Update auf der Downloadseite "
                           "herunterladen: "),
            {0, 0, 513, 54});
  noConnection->setWordWrap(true);
  UpdateSeiteLb = label(DownloadPn, "UpdateSeiteLb", {}, {0, 60, 513, 18});
  UpdateSeiteLb->setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline"));
  connect(UpdateSeiteLb, &QLabel::linkActivated, this, &TOVTKUpdateMainF::UpdateSeiteLbClick);
  DownloadPn->setAutoFillBackground(true);
  DownloadPn->hide();

  NoUpdateHintCB = placed(new QCheckBox(QStringLiteral("keine automatischen Updatehinweise"), client),
                          "NoUpdateHintCB", {16, 300, 300, 20});
  UpdateBt =
      placed(new QPushButton(QStringLiteral("Update starten"), client), "UpdateBt", {16, 340, 160, 30});
  connect(UpdateBt, &QPushButton::clicked, this, &TOVTKUpdateMainF::UpdateBtClick);
  SpecUpdatesBt = placed(new QPushButton(QStringLiteral("Weitere Updates"), client), "SpecUpdatesBt",
                         {192, 340, 160, 30});
  SpecUpdatesBt->hide();
  connect(SpecUpdatesBt, &QPushButton::clicked, this, &TOVTKUpdateMainF::SpecUpdatesBtClick);
  CloseBt = placed(new QPushButton(QStringLiteral("&Schließen"), client), "CloseBt", {409, 340, 120, 30});
  connect(CloseBt, &QPushButton::clicked, this, &QWidget::close);
  lbVersion = label(client, "lbVersion", QStringLiteral("Version 1.9"), {16, 384, 300, 18});

  adjustSize();
  setFixedSize(sizeHint());
  // Centres the window in the free screen area: 545 by 412 on a free 1920 by 1080 goes to 687,
  // 333. Without a primary screen the position is left alone.
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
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
  // A product without a settings file keeps an empty version and is treated below like one whose
  // REL is empty.
  if (std::filesystem::exists(product.filePath())) {
    installed_[kProduct] = product.readString("REL", "");
    CurRelease = installed_[kProduct];
    NoUpdateHint = product.readBool("NOUPDATE", false);
    NoUpdateHintCB->setChecked(NoUpdateHint);
  }
  // Without an installed version there is nothing to compare, so no request is made. Only a run
  // started by the user gets a message.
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
  // A missing table is reported and the start goes on with the version read; a bad header ends the
  // start before the info page is requested.
  if (table.status == ModuleTableVersion::Missing) {
    error(QStringLiteral("Datei %1 nicht gefunden").arg(QString::fromStdString(tablePath)));
  } else if (table.status == ModuleTableVersion::BadHeader) {
    error(QStringLiteral("Invalid file, Row 1:") + fromCp1252(table.firstLine));
    return;
  }
  for (int i = 0; i < kItemCount; ++i) instLb_[i]->setText(fromCp1252(installed_[i]));

  // Only the copy for the requests loses its blanks; installed_ keeps the text as stored for
  // display and comparison.
  CurRelease = trimAllBlanks(CurRelease);
  GlobalParams = "?CR=" + CurRelease;
  if (!FetchInfoPage()) {
    UpdateBt->setEnabled(false);
    // Letter 'E' takes the download page from the command, any other letter from the settings.
    // UpdateSeiteLbClick makes the same choice, so both must change together.
    UpdateSeiteLb->setText(
        QStringLiteral("<a href=\"#\">%1</a>")
            .arg(QString::fromStdString(command_.line.letter == 'E' ? command_.line.downloadPage
                                                                    : settings_.downloadPage)));
    DownloadPn->show();
    if (command_.automatic) CancelPgm = true;
    return;
  }
  showOffer();
}

// Fills ActInternetInfo and returns false when the request fails. An automatic run waits 4 s
// instead of 8. A blank letter is sent as an empty UC value; release 3.0(210101) with letter E
// gives "?CR=3.0(210101)&UC=E".
bool TOVTKUpdateMainF::FetchInfoPage() {
  const std::string letter =
      command_.line.letter == ' ' ? std::string() : std::string(1, command_.line.letter);
  const std::string url = "http://" + settings_.updateServer + "/updates" + command_.line.script +
                          "?CR=" + CurRelease + "&UC=" + letter;
  return http_.get(url, command_.automatic ? 4000 : 8000, ActInternetInfo);
}

// Runs only after FetchInfoPage has succeeded, as it reads the page from ActInternetInfo. Values
// the page leaves empty do not replace AppName or the product title.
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
  // The "#" target only makes the label emit linkActivated; InfoLinkLbClick opens the address kept
  // in InfoLink. The text comes from the page and is escaped so that it cannot act as markup.
  if (!offer_.infoText.empty())
    InfoLinkLb->setText(
        QStringLiteral("<a href=\"#\">%1</a>").arg(fromCp1252(offer_.infoText).toHtmlEscaped()));

  // An automatic run gives up when nothing is newer or the user has switched the hints off. The
  // controls are filled in either case.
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
  // State 'X' opens the list of further updates at once; otherwise the button opens it.
  if (offer_.state == 'X' && s.showFurther) SpecUpdateLB->show();
}

// The product update takes the modules with it: ticking it ticks and locks their box, unticking it
// clears and frees the box.
void TOVTKUpdateMainF::UpdateTKCBClick() {
  UpdateMODCB->setChecked(UpdateTKCB->isChecked());
  UpdateMODCB->setEnabled(!UpdateTKCB->isChecked());
  updateSpecButton();
}

void TOVTKUpdateMainF::UpdateMODCBClick() {
  updateSpecButton();
}

// Further updates are open only while neither box is ticked.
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

// Goes from cheap checks to lasting steps: a selection, a reachable count server, the user's
// consent, and only then the closing of programs. Each return before closeByTitle leaves the
// running programs untouched.
void TOVTKUpdateMainF::UpdateBtClick() {
  if (!UpdateTKCB->isChecked() && !UpdateMODCB->isChecked()) {
    port_.message(Kind::Warning, toCp1252(QStringLiteral("Kein Eintrag ausgewählt")));
    return;
  }
  // The reply's text is not used, but the request has to succeed. GlobalParams carries the release
  // that FormCreate stored.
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
    // These programs go by their full path as title. PgmDir is joined without a separator, so it
    // has to end with one.
    const std::string title = PgmDir + program;
    if (!closeAndWait(title, programEndLimitMs, port_)) {
      error(QStringLiteral("Das Programm %1 konnte nicht beendet werden, der Update wird abgebrochen")
                .arg(QString::fromStdString(title)));
      return;
    }
  }
  RunProductUpdate();
}

// Fetches the file and then its ".sig" beside it; a failed first download skips the second. It
// checks no signature: the callers do that through startInstaller or verifyDetachedSignature
// before the file is used.
bool TOVTKUpdateMainF::downloadSigned(const std::string& url, const std::string& path, std::string* reason) {
  Loading = true;
  const bool ok = http_.download(
                      url, path, 20000,
                      [this](std::int64_t n) {
                        if (!Loading) return;
                        // The maximum comes from sizes on the page, so a larger file just leaves
                        // the gauge full. The signature download gets no callback and thus does
                        // not set the bar back.
                        Gauge->setValue(static_cast<int>(std::min<std::int64_t>(n, Gauge->maximum())));
                        Gauge->repaint();
                      },
                      reason) &&
                  http_.download(url + ".sig", path + ".sig", 20000, {}, reason);
  Loading = false;
  return ok;
}

// Handles one of two jobs: a ticked product box leads to an installer package and ends with the
// window closing, otherwise only the tables are replaced and the window stays open.
void TOVTKUpdateMainF::RunProductUpdate() {
  TempDir = makeDownloadFolder(PgmDir);
  if (TempDir.empty()) {
    error(kNoRights);
    return;
  }
  // Clears packages left by an earlier run. Names come from the page, so only plain file names are
  // joined to the folder and removed.
  for (const std::string& name : offer_.packages)
    if (isPlainFileName(name)) std::filesystem::remove(TempDir + "/" + name + ".exe");

  // Added up in 64 bits, since three sizes can exceed an int: 3,000,000,000 is cut to
  // 2,147,483,647, the most the gauge can take.
  std::int64_t maximum = 0;
  if (UpdateTKCB->isChecked())
    maximum =
        std::int64_t{offer_.items[kProduct].size} + offer_.items[kClient].size + offer_.items[kControl].size;
  else if (UpdateMODCB->isChecked())
    maximum = offer_.items[kModules].size;
  Gauge->setMaximum(static_cast<int>(std::min<std::int64_t>(maximum, INT32_MAX)));
  Gauge->setValue(0);

  // An empty package means tables only when the product box is clear; with the box ticked it means
  // that the page offers no package, and the run ends.
  const std::string package = UpdateTKCB->isChecked() ? packageFor(offer_, command_.line.packField) : "";
  lbVersion->setText(QString::fromStdString(package));
  if (UpdateTKCB->isChecked() && package.empty()) {
    port_.message(Kind::Warning,
                  toCp1252(QStringLiteral("Das ausgewählte Update wird momentan nicht angeboten")));
    return;
  }
  Gauge->show();

  std::string reason;
  // A package name from the page must not lead out of the download folder.
  if (!package.empty() && !isPlainFileName(package)) {
    error(kDownloadFailed);
    return;
  }
  if (!package.empty()) {
    const std::string path = TempDir + "/" + package + ".exe";
    if (!downloadSigned(offer_.link + package + ".exe", path, &reason)) {
      error(kDownloadFailed);
      return;
    }
    // Gets the package, its signature file and the public key together; when it returns false the
    // window stays open with the refusal text.
    if (!startInstaller(path, path + ".sig", settings_.publicKey, &reason)) {
      error(kDownloadFailed + QStringLiteral("\n") +
            QString::fromUtf8(refusedPackageText(!settings_.publicKey.empty())));
      return;
    }
    MsgOKPn->show();
    Gauge->setValue(Gauge->maximum());
    // Passes through closeEvent, so a changed hint setting is still saved.
    close();
    return;
  }

  std::vector<std::string> tables;
  // A product with its own tables always gets its pair. Otherwise only those of the four common
  // tables that already lie in the program folder are renewed.
  if (hasOwnTables(command_.line)) {
    tables = {moduleTableName(command_.line), deviceTableName(command_.line)};
  } else {
    for (const char* name : {"MOD6000.KVR", "DEV6000.KVR", "MOD2000.KVR", "DEV2000.KVR"})
      if (std::filesystem::exists(PgmDir + name)) tables.push_back(name);
  }
  // Each table is fetched into the download folder and moved into the
  // program folder only once its signature verifies.
  for (const std::string& name : tables) {
    const std::string temp = TempDir + "/" + name;
    if (!downloadSigned(offer_.link + name, temp, &reason)) {
      error(kDownloadFailed);
      return;
    }
    std::error_code ec;
    if (!verifyDetachedSignature(temp, temp + ".sig", settings_.publicKey, &reason)) {
      error(kDownloadFailed + QStringLiteral("\n") +
            QString::fromUtf8(refusedPackageText(!settings_.publicKey.empty())));
      return;
    }
    // Replaces an existing table of the same name. With ec a failure is reported instead of
    // thrown; tables moved earlier in the loop stay in place.
    std::filesystem::rename(temp, PgmDir + name, ec);
    if (ec) {
      error(kNoRights);
      return;
    }
  }
  Gauge->setValue(Gauge->maximum());
  // The tables are done, so the box is cleared and locked against a second run.
  UpdateMODCB->setChecked(false);
  UpdateMODCB->setEnabled(false);
  Gauge->hide();
}

void TOVTKUpdateMainF::closeEvent(QCloseEvent* event) {
  // Writes only a changed setting, and only when a version was found, so closing creates no
  // settings for a product that is not installed.
  if (NoUpdateHintCB->isChecked() != NoUpdateHint && !installed_[kProduct].empty()) {
    platform::SettingsStore product(RegKey);
    product.writeBool("NOUPDATE", NoUpdateHintCB->isChecked());
    product.save();
  }
  event->accept();
}

}  // namespace updaters::tk
