#include "configurator/shell/QtModuleWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace shell {

bool AskingModuleReferences::confirmDeleteDespite(const std::string& objectName, const std::string& caption) {
  return port_.askYesNo(caption + ": " + objectName + "\r\rL\xF6schen obwohl Bez\xFCge vorhanden sind?");
}

QtModuleWindows::QtModuleWindows(model::Project& project, platform::UserPort& port)
    : project_(project), refs_(port) {}

QtModuleWindows::~QtModuleWindows() = default;

void QtModuleWindows::create(TMainF* main) {
  main_ = main;
  window_ = std::make_unique<hardware::TModulAuswF>(project_, refs_);
  window_->setObjectListRefresh([main] { main->fillObjectList(); });
}

void QtModuleWindows::InitAll() {
  if (window_) window_->InitAll();
}

void QtModuleWindows::clearModuleBox() {
  if (window_) window_->clearModuleBox();
}

void QtModuleWindows::RefreshBox() {
  if (window_) window_->RefreshBox();
}

void QtModuleWindows::closeModuleWindow() {
  if (window_) window_->hide();
}

void QtModuleWindows::showModuleWindow() {
  if (!window_) return;
  // Below the main window; the main window moves up or left to make room.
  QRect m = main_ ? main_->frameGeometry() : QRect();
  const QScreen* s = main_ && main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
  const QRect screen = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
  const QSize own = window_->frameGeometry().size().expandedTo(window_->minimumSize());
  if (main_) {
    const int free = screen.bottom() + 1 - m.bottom() - 1 - own.height();
    if (free < 0) m.moveTop(std::max(screen.top(), m.top() + free));
    if (screen.right() + 1 - m.left() - own.width() < 0)
      m.moveLeft(std::max(screen.left(), screen.right() + 1 - own.width()));
    main_->move(m.topLeft());
    window_->move(std::max(screen.left(), m.left()), std::max(screen.top(), m.bottom() + 1 + 5));
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace shell
