#include "platform/qt/ProgramSetup.h"

#include <QLibraryInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace platform::qt {

QIcon programIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    // A house with a roof, and the waves of its radio links.
    QPainterPath house;
    house.moveTo(6, 30);
    house.lineTo(32, 8);
    house.lineTo(58, 30);
    house.lineTo(52, 30);
    house.lineTo(52, 58);
    house.lineTo(12, 58);
    house.lineTo(12, 30);
    house.closeSubpath();
    p.setPen(QPen(QColor(0x1a, 0x4f, 0x8b), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x3d, 0x8b, 0xd9));
    p.drawPath(house);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPoint(QPointF(32, 50));
    for (int r : {8, 15}) p.drawArc(QRectF(32 - r, 50 - r, 2 * r, 2 * r), 50 * 16, 80 * 16);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

bool loadGermanQtTexts(QTranslator& translator) {
  if (!translator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(&translator);
  return true;
}

void answerCloseRequest(QtUserPort& port, QWidget* main) {
  QApplication::closeAllWindows();
  bool gone = !main || !main->isVisible();
  if (!main)
    for (const QWidget* w : QApplication::topLevelWidgets()) gone = gone && !w->isVisible();
  if (!gone) return;
  port.setClosing();
  // The quit the last window's close posts is dropped when a loop starts
  // before it is taken, as the ended wait's sequence may start one (a call
  // awaiting its answer): quit now, so that such loops return at once.
  QCoreApplication::quit();
}

ProgramSetup::ProgramSetup(int& argc, char** argv, const QString& applicationName, const QString& title)
    : app_(std::make_unique<GuardedApplication>(argc, argv)) {
  QApplication::setApplicationName(applicationName);
  QApplication::setWindowIcon(programIcon());
  loadGermanQtTexts(qtTexts_);
  instance_ = std::make_unique<SingleInstance>(title);
  QObject::connect(instance_.get(), &SingleInstance::activationRequested, app_.get(), [this] {
    if (!main_) return;
    main_->showNormal();
    main_->raise();
    main_->activateWindow();
  });
  QObject::connect(instance_.get(), &SingleInstance::closeRequested, app_.get(),
                   [this] { answerCloseRequest(port_, main_); });
}

ProgramSetup::~ProgramSetup() {
  instance_.reset();
  QCoreApplication::removeTranslator(&qtTexts_);
}

void ProgramSetup::setMainWindow(QWidget* window) {
  main_ = window;
  port_.setWindow(window);
}

}  // namespace platform::qt
