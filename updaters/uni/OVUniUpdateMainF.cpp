/*
 * Shows one program's installed and offered version and, on request, downloads its package and
 * starts the installer. The constructor builds the controls and then runs FormCreate, which loads
 * the settings, fetches the info page and fills the labels, Size, UpdateLink and UpdateFile from
 * it. RunSingleUpdate later works from those fields: it makes a folder, asks the user, downloads
 * the package and its signature and hands both to startInstaller. If neither server delivers the
 * page, DownloadPn offers the manual page instead and the update button is disabled.
 */
#include "updaters/uni/OVUniUpdateMainF.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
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
#include "updaters/core/Installer.h"
#include "updaters/core/ProgramCloser.h"

namespace updaters::uni {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;
using Kind = platform::UserPort::Kind;

namespace {

using platform::qt::placed;

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  return platform::qt::placedLabel(parent, name, text, geometry);
}

// The anchor has no real target: Qt emits linkActivated and the connected slot decides what to
// open. Escaping keeps a caption containing & or < from being read as markup.
QString linkText(const QString& caption) {
  return QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped());
}

// The language abbreviation of a locale; its first two letters are those of
// the ISO 639-1 code ("DE" for German), which is all the choice looks at.
std::string languageAbbreviation(const QLocale& locale) {
  return QLocale::languageToCode(locale.language(), QLocale::ISO639Part1).toUpper().toStdString();
}

}  // namespace

// The order matters: texts_ is bound in the initialiser list because buildControls already reads
// captions from it, and buildControls must finish before FormCreate, which writes to the labels
// and may hide Panel1.
TOVTKUpdateMainF::TOVTKUpdateMainF(platform::UserPort& port, const std::vector<std::string>& arguments,
                                   const std::string& programFolder, const QLocale& locale, QWidget* parent)
    : QMainWindow(parent),
      port_(port),
      texts_(genericTexts(isGermanLanguage(languageAbbreviation(locale)))),
      PgmDir(programFolder) {
  buildControls();
  FormCreate(arguments);
}

void TOVTKUpdateMainF::buildControls() {
  setObjectName(QStringLiteral("OVUniUpdateMainF"));
  setWindowTitle(QStringLiteral("Update Velmorandi Software"));
  auto* client = new QWidget(this);
  client->setFixedSize(480, 191);
  setCentralWidget(client);

  InfoLb = label(client, "InfoLb", {}, {12, 6, 456, 40});
  InfoLb->setWordWrap(true);
  TxtCurVersionLb = label(client, "TxtCurVersionLb", {}, {150, 50, 110, 18});
  // Without this filter eventFilter would not see the mouse enter or leave the label, and
  // VersionLb would stay hidden.
  TxtCurVersionLb->installEventFilter(this);
  TxtAvailVersionLb = label(client, "TxtAvailVersionLb", {}, {264, 50, 110, 18});
  TxtSizeLb = label(client, "TxtSizeLb", {}, {378, 50, 90, 18});
  VersionLb = label(client, "VersionLb", QStringLiteral("V 1.0"), {150, 32, 100, 18});
  VersionLb->hide();

  Panel1 = placed(new QWidget(client), "Panel1", {12, 70, 456, 26});
  PgmNameLb = label(Panel1, "PgmNameLb", {}, {0, 4, 134, 18});
  ActVersLb = label(Panel1, "ActVersLb", {}, {138, 4, 110, 18});
  NewVersLb = label(Panel1, "NewVersLb", {}, {252, 4, 110, 18});
  SizeLb = label(Panel1, "SizeLb", {}, {366, 4, 90, 18});

  Gauge = placed(new QProgressBar(client), "Gauge", {12, 104, 456, 18});
  Gauge->hide();
  // Shares the progress bar's rectangle, so the success text appears where the bar was.
  MsgOKPn = label(client, "MsgOKPn", QString::fromUtf8(texts_.success), {12, 104, 456, 18});
  MsgOKPn->setAlignment(Qt::AlignCenter);
  MsgOKPn->hide();

  // Spans y 48 to 144 and so covers the version table and the progress bar, but not the buttons at
  // y 152. The filled background keeps the labels beneath from showing through.
  DownloadPn = placed(new QWidget(client), "DownloadPn", {12, 48, 456, 96});
  DownloadPn->setAutoFillBackground(true);
  NoConnectionLb =
      label(DownloadPn, "NoConnectionLb", QString::fromUtf8(texts_.noConnectionPanel), {0, 0, 456, 56});
  NoConnectionLb->setWordWrap(true);
  UpdateSeiteLb = label(DownloadPn, "UpdateSeiteLb", {}, {0, 62, 456, 18});
  connect(UpdateSeiteLb, &QLabel::linkActivated, this, &TOVTKUpdateMainF::UpdateSeiteLbClick);
  DownloadPn->hide();

  UpdateBt =
      placed(new QPushButton(QString::fromUtf8(texts_.updateButton), client), "UpdateBt", {12, 152, 150, 28});
  connect(UpdateBt, &QPushButton::clicked, this, &TOVTKUpdateMainF::UpdateBtClick);
  CloseBt =
      placed(new QPushButton(QString::fromUtf8(texts_.cancelButton), client), "CloseBt", {348, 152, 120, 28});
  connect(CloseBt, &QPushButton::clicked, this, &TOVTKUpdateMainF::CloseBtClick);

  TxtCurVersionLb->setText(QString::fromUtf8(texts_.currentVersion));
  TxtAvailVersionLb->setText(QString::fromUtf8(texts_.availableVersion));
  TxtSizeLb->setText(QString::fromUtf8(texts_.size));

  adjustSize();
  setFixedSize(sizeHint());
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Panel1 doubles as the failure flag: FormCreate hides it when fewer than two arguments came.
// isHidden, unlike a negated isVisible, stays false for a child whose window is merely not shown
// yet, so main can ask before show().
bool TOVTKUpdateMainF::closeAtOnce() const {
  return Panel1->isHidden();
}

bool TOVTKUpdateMainF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TxtCurVersionLb && event->type() == QEvent::Enter) VersionLb->show();
  if (watched == TxtCurVersionLb && event->type() == QEvent::Leave) VersionLb->hide();
  return QMainWindow::eventFilter(watched, event);
}

// Leaves the window in one of three states: Panel1 hidden for want of arguments, DownloadPn shown
// because the page could not be fetched, or the fields filled from the page. The settings come
// first because FetchInfoPage needs the server names.
void TOVTKUpdateMainF::FormCreate(const std::vector<std::string>& arguments) {
  settings_ = UpdaterSettings::load();
  if (arguments.size() < 2) {
    port_.message(Kind::Error, toCp1252(QStringLiteral("Missing parameters calling update")));
    Panel1->hide();
    return;
  }
  // An empty download folder left from an earlier run goes.
  std::error_code ec;
  const std::string old = PgmDir + "_updatetemp";
  // A folder that still holds files stays. The error_code overloads keep a failed check from
  // throwing during start-up.
  if (std::filesystem::is_directory(old, ec) && std::filesystem::is_empty(old, ec))
    std::filesystem::remove(old, ec);

  if (!FetchInfoPage(arguments[0])) {
    port_.message(Kind::Error, toCp1252(QString::fromUtf8(texts_.noConnection)));
    UpdateBt->setEnabled(false);
    UpdateSeiteLb->setText(linkText(fromCp1252(arguments[1])));
    DownloadPn->show();
    // In this state UpdateFile holds the manual page's address, not a file name, for
    // UpdateSeiteLbClick to open. The disabled button keeps RunSingleUpdate from taking it for a
    // download name.
    UpdateFile = arguments[1];
    return;
  }
  ApplicationName = arguments.size() >= 3 ? arguments[2] : "";
  if (arguments.size() >= 4) ActVersLb->setText(fromCp1252(arguments[3]));

  const GenericPage page = readGenericPage(ActInternetInfo);
  if (!page.caption.empty()) setWindowTitle(fromCp1252(page.caption));
  InfoLb->setText(fromCp1252(page.info));
  PgmNameLb->setText(fromCp1252(page.programName));
  // A root named by the page overrides the version from the command line, even with an empty text
  // when none is found.
  if (!page.regRoot.empty())
    ActVersLb->setText(fromCp1252(ReadRegistryVersion(page.regRoot, page.regKey, page.regValue)));
  NewVersLb->setText(fromCp1252(page.version));
  SizeLb->setText(fromCp1252(page.sizeText));
  Size = page.size;
  Gauge->setMaximum(Size);
  UpdateLink = page.link;
  UpdateFile = page.file;
  UpdateSeiteLb->setText(linkText(fromCp1252(UpdateLink)));
}

// The fallback server is asked only when the first request fails. The path is joined straight to
// the server name, so one of the two has to supply the slash between them.
bool TOVTKUpdateMainF::FetchInfoPage(const std::string& path) {
  return http_.get("http://" + settings_.updateServer + path, 12000, ActInternetInfo) ||
         http_.get("http://" + settings_.fallbackServer + path, 12000, ActInternetInfo);
}

std::string TOVTKUpdateMainF::ReadRegistryVersion(const std::string& root, const std::string& key,
                                                  const std::string& value) {
  // Both roots are the user's settings store; there is no machine-wide one.
  if (root != "HKEY_CU" && root != "HKEY_LM") return {};
  const platform::SettingsStore store(key);
  if (!store.valid() || !std::filesystem::exists(store.filePath())) return {};
  return store.readString(value, "");
}

void TOVTKUpdateMainF::UpdateSeiteLbClick() {
  if (!UpdateFile.empty()) platform::openDocument(UpdateFile);
}

void TOVTKUpdateMainF::UpdateBtClick() {
  RunSingleUpdate();
}

void TOVTKUpdateMainF::RunSingleUpdate() {
  TempDir = makeDownloadFolder(PgmDir);
  if (TempDir.empty()) {
    port_.message(Kind::Error, toCp1252(QString::fromUtf8(texts_.noRights)));
    return;
  }
  // With no title to look for, the question is all that happens and ending programs is left to the
  // user. Otherwise closeByTitle runs, but only after consent.
  if (ApplicationName.empty() || ApplicationName == "d") {
    if (!port_.askYesNo(toCp1252(QString::fromUtf8(texts_.endPrograms)))) return;
  } else {
    if (!port_.askYesNo(toCp1252(QString::fromUtf8(texts_.endProgramAuto)))) return;
    closeByTitle(ApplicationName);
  }
  const QString downloadError = QString::fromUtf8(texts_.downloadError);
  // The file name comes from the page and must stay inside the folder.
  if (!UpdateFile.empty() && !isPlainFileName(UpdateFile)) {
    port_.message(Kind::Error, toCp1252(downloadError));
    return;
  }
  // Package and signature lie side by side: "setup.exe" is checked against "setup.exe.sig".
  const std::string target = TempDir + "/" + UpdateFile;
  std::error_code ec;
  if (!UpdateFile.empty()) std::filesystem::remove(target, ec);
  Gauge->setMaximum(Size);
  Gauge->setValue(0);
  Gauge->show();

  if (UpdateFile.empty()) {
    std::filesystem::remove_all(TempDir, ec);
    return;
  }
  std::string reason;
  Loading = true;
  // The signature is requested only once the package has arrived, and both must succeed before the
  // installer is tried.
  const bool fetched = http_.download(
                           UpdateLink + UpdateFile, target, 12000,
                           [this](std::int64_t n) {
                             if (!Loading) return;
                             // The count is capped because more bytes may arrive than the page
                             // announced: with a maximum of 1000, n = 1200 sets 1000. Comparing in
                             // 64 bits before the cast keeps a large count from overflowing int.
                             Gauge->setValue(static_cast<int>(std::min<std::int64_t>(n, Gauge->maximum())));
                             Gauge->repaint();
                           },
                           &reason) &&
                       http_.download(UpdateLink + UpdateFile + ".sig", target + ".sig", 12000, {}, &reason);
  Loading = false;
  if (!fetched) {
    port_.message(Kind::Error, toCp1252(downloadError));
    return;
  }
  MsgOKPn->show();
  Gauge->setValue(Gauge->maximum());
  port_.wait(1000);
  // Only a true result closes the window. On false the success text is taken back, and the wording
  // of the message depends on whether a public key is configured.
  if (!startInstaller(target, target + ".sig", settings_.publicKey, &reason)) {
    MsgOKPn->hide();
    port_.message(Kind::Error, toCp1252(downloadError + QStringLiteral("\n") +
                                        QString::fromUtf8(refusedPackageText(!settings_.publicKey.empty()))));
    return;
  }
  close();
}

}  // namespace updaters::uni
