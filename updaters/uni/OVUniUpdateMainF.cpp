#include "updaters/uni/OVUniUpdateMainF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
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
#include "updaters/core/Installer.h"
#include "updaters/core/ProgramCloser.h"

namespace updaters::uni {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;
using Kind = platform::UserPort::Kind;

namespace {

QString linkText(const QString& caption) {
  return QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped());
}

// The language abbreviation of a locale; its first two letters are those of
// the ISO 639-1 code ("DE" for German), which is all the choice looks at.
// The C locale (no language set) speaks German, the programs' language.
std::string languageAbbreviation(const QLocale& locale) {
  if (locale.language() == QLocale::C) return "DE";
  return QLocale::languageToCode(locale.language(), QLocale::ISO639Part1).toUpper().toStdString();
}

}  // namespace

TOVUniUpdateMainF::TOVUniUpdateMainF(platform::UserPort& port, const std::vector<std::string>& arguments,
                                     const std::string& programFolder, const QLocale& locale, QWidget* parent)
    : QMainWindow(parent),
      port_(port),
      texts_(genericTexts(isGermanLanguage(languageAbbreviation(locale)))),
      PgmDir(programFolder) {
  buildControls();
  FormCreate(arguments);
  // Sized by what the page filled in (the design's size at least; an
  // explicit minimum would override the layout's), then centred.
  adjustSize();
  resize(std::max(width(), 480), std::max(height(), 191));
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TOVUniUpdateMainF::buildControls() {
  using namespace platform::qt;
  setObjectName(QStringLiteral("OVUniUpdateMainF"));
  setWindowTitle(QStringLiteral("Update Velmorandi Software"));
  auto* client = named(new QWidget(this), "ClientArea");
  setCentralWidget(client);

  InfoLb = label("InfoLb", {});
  InfoLb->setWordWrap(true);
  InfoLb->setMinimumHeight(36);
  TxtCurVersionLb = label("TxtCurVersionLb", QString::fromUtf8(texts_.currentVersion));
  TxtCurVersionLb->installEventFilter(this);
  TxtAvailVersionLb = label("TxtAvailVersionLb", QString::fromUtf8(texts_.availableVersion));
  TxtSizeLb = label("TxtSizeLb", QString::fromUtf8(texts_.size));
  VersionLb = label("VersionLb", QStringLiteral("V 1.0"));
  VersionLb->setParent(client);
  VersionLb->hide();

  // The program's row; hidden when the window closes at once.
  Panel1 = named(new QWidget, "ProgramPn");
  PgmNameLb = label("PgmNameLb", {});
  ActVersLb = label("ActVersLb", {});
  NewVersLb = label("NewVersLb", {});
  SizeLb = label("SizeLb", {});
  auto* versions = new QGridLayout;
  versions->setContentsMargins(0, 0, 0, 0);
  versions->setHorizontalSpacing(12);
  versions->addWidget(TxtCurVersionLb, 0, 1);
  versions->addWidget(TxtAvailVersionLb, 0, 2);
  versions->addWidget(TxtSizeLb, 0, 3);
  versions->addWidget(PgmNameLb, 1, 0);
  versions->addWidget(ActVersLb, 1, 1);
  versions->addWidget(NewVersLb, 1, 2);
  versions->addWidget(SizeLb, 1, 3);
  versions->setColumnMinimumWidth(0, 120);
  versions->setColumnStretch(3, 1);
  Panel1->setLayout(versions);

  Gauge = named(new QProgressBar, "Gauge");
  Gauge->hide();
  MsgOKPn = label("MsgOKPn", QString::fromUtf8(texts_.success));
  MsgOKPn->setAlignment(Qt::AlignCenter);
  MsgOKPn->hide();

  DownloadPn = named(new QWidget, "DownloadPn");
  NoConnectionLb = label("NoConnectionLb", QString::fromUtf8(texts_.noConnectionPanel));
  NoConnectionLb->setWordWrap(true);
  UpdateSeiteLb = label("UpdateSeiteLb", {});
  connect(UpdateSeiteLb, &QLabel::linkActivated, this, &TOVUniUpdateMainF::UpdateSeiteLbClick);
  auto* downloadBox = column({NoConnectionLb, UpdateSeiteLb});
  downloadBox->setContentsMargins(0, 0, 0, 0);
  DownloadPn->setLayout(downloadBox);
  DownloadPn->hide();

  UpdateBt = button("UpdateBt", QString::fromUtf8(texts_.updateButton));
  CloseBt = button("CloseBt", QString::fromUtf8(texts_.cancelButton));
  for (QPushButton* b : {UpdateBt, CloseBt}) b->setMinimumSize(150, 28);
  connect(UpdateBt, &QPushButton::clicked, this, &TOVUniUpdateMainF::UpdateBtClick);
  connect(CloseBt, &QPushButton::clicked, this, &TOVUniUpdateMainF::CloseBtClick);

  auto* all =
      column({InfoLb, Panel1, Gauge, MsgOKPn, DownloadPn, nullptr, row({UpdateBt, nullptr, CloseBt})});
  all->setContentsMargins(12, 6, 12, 10);
  client->setLayout(all);
}

bool TOVUniUpdateMainF::closeAtOnce() const {
  return Panel1->isHidden();
}

bool TOVUniUpdateMainF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TxtCurVersionLb && event->type() == QEvent::Enter) {
    VersionLb->adjustSize();
    VersionLb->move(TxtCurVersionLb->mapTo(centralWidget(), QPoint(0, -VersionLb->height())));
    VersionLb->show();
    VersionLb->raise();
  }
  if (watched == TxtCurVersionLb && event->type() == QEvent::Leave) VersionLb->hide();
  return QMainWindow::eventFilter(watched, event);
}

void TOVUniUpdateMainF::FormCreate(const std::vector<std::string>& arguments) {
  settings_ = UpdaterSettings::load();
  if (arguments.size() < 2) {
    port_.message(Kind::Error, toCp1252(QStringLiteral("Fehlende Parameter beim Aufruf des Updates")));
    Panel1->hide();
    return;
  }
  // An empty download folder left from an earlier run goes.
  std::error_code ec;
  const std::string old = PgmDir + "_updatetemp";
  if (std::filesystem::is_directory(old, ec) && std::filesystem::is_empty(old, ec))
    std::filesystem::remove(old, ec);

  // The window shows at once; the page comes under a busy bar.
  Loading = true;
  UpdateBt->setEnabled(false);
  InfoLb->setText(QString::fromUtf8(texts_.fetching));
  Gauge->setRange(0, 0);
  Gauge->show();
  QTimer::singleShot(0, this, [this, arguments] {
    loadPage(arguments);
    // Grown to what the page filled in.
    const QSize wanted = sizeHint();
    resize(std::max(width(), wanted.width()), std::max(height(), wanted.height()));
    Loading = false;
  });
}

void TOVUniUpdateMainF::loadPage(const std::vector<std::string>& arguments) {
  const bool fetched = FetchInfoPage(arguments[0]);
  Gauge->hide();
  Gauge->setRange(0, 100);
  InfoLb->clear();
  if (!fetched) {
    port_.message(Kind::Error, toCp1252(QString::fromUtf8(texts_.noConnection)));
    UpdateBt->setEnabled(false);
    UpdateSeiteLb->setText(linkText(fromCp1252(arguments[1])));
    DownloadPn->show();
    UpdateFile = arguments[1];
    return;
  }
  UpdateBt->setEnabled(true);
  ApplicationName = arguments.size() >= 3 ? arguments[2] : "";
  if (arguments.size() >= 4) ActVersLb->setText(fromCp1252(arguments[3]));

  const GenericPage page = readGenericPage(ActInternetInfo);
  if (!page.caption.empty()) setWindowTitle(fromCp1252(page.caption));
  InfoLb->setText(fromCp1252(page.info));
  PgmNameLb->setText(fromCp1252(page.programName));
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

void TOVUniUpdateMainF::closeEvent(QCloseEvent* event) {
  closing_ = true;
  http_.cancel();  // a request still waiting gives up
  QMainWindow::closeEvent(event);
}

bool TOVUniUpdateMainF::FetchInfoPage(const std::string& path) {
  return http_.get("http://" + settings_.updateServer + path, 12000, ActInternetInfo) ||
         (!closing_ && http_.get("http://" + settings_.fallbackServer + path, 12000, ActInternetInfo));
}

std::string TOVUniUpdateMainF::ReadRegistryVersion(const std::string& root, const std::string& key,
                                                   const std::string& value) {
  // Both roots are the user's settings store; there is no machine-wide one.
  if (root != "HKEY_CU" && root != "HKEY_LM") return {};
  const platform::SettingsStore store(key);
  if (!store.valid() || !std::filesystem::exists(store.filePath())) return {};
  return store.readString(value, "");
}

void TOVUniUpdateMainF::UpdateSeiteLbClick() {
  if (!UpdateFile.empty()) platform::openDocument(UpdateFile);
}

void TOVUniUpdateMainF::UpdateBtClick() {
  RunSingleUpdate();
}

void TOVUniUpdateMainF::RunSingleUpdate() {
  TempDir = makeDownloadFolder(PgmDir);
  if (TempDir.empty()) {
    port_.message(Kind::Error, toCp1252(QString::fromUtf8(texts_.noRights)));
    return;
  }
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
  const bool fetched = http_.download(
                           UpdateLink + UpdateFile, target, 12000,
                           [this](std::int64_t n) {
                             if (!Loading) return;
                             Gauge->setValue(static_cast<int>(std::min<std::int64_t>(n, Gauge->maximum())));
                             Gauge->repaint();
                           },
                           &reason) &&
                       http_.download(UpdateLink + UpdateFile + ".sig", target + ".sig", 12000, {}, &reason);
  Loading = false;
  if (!fetched) {
    Gauge->hide();
    port_.message(Kind::Error, toCp1252(downloadError));
    return;
  }
  MsgOKPn->show();
  Gauge->setValue(Gauge->maximum());
  port_.wait(1000);
  if (!startInstaller(target, target + ".sig", settings_.publicKey, &reason)) {
    MsgOKPn->hide();
    Gauge->hide();
    port_.message(Kind::Error, toCp1252(QString::fromUtf8(refusedPackageText(!settings_.publicKey.empty()))));
    return;
  }
  close();
}

}  // namespace updaters::uni
