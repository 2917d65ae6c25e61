/*
 * Keeps the module manager window between create and destroy and passes the shell's calls on to
 * it. Outside that span the forwarding methods do nothing, so callers need no check of their own.
 * Showing it goes through placeBelowMain, which may move the main window first.
 */
#include "configurator/shell/QtModuleWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace shell {

// The text is in CP1252 bytes: \xF6 is ö and \xFC is ü.
bool AskingModuleReferences::confirmDeleteDespite(const std::string& objectName, const std::string& caption) {
  return port_.askYesNo(caption + ": " + objectName + "\r\rL\xF6schen obwohl Bez\xFCge vorhanden sind?");
}

QtModuleWindows::QtModuleWindows(model::Project& project, platform::UserPort& port)
    : project_(project), refs_(port) {}

QtModuleWindows::~QtModuleWindows() = default;

// The refresh callback keeps the bare main pointer, so destroy must run before main is deleted.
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

void placeBelowMain(QWidget* main, QWidget* window) {
  // The main window moves up or left to make room.
  QRect m = main ? main->frameGeometry() : QRect();
  const QScreen* s = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  const QRect screen = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
  const QSize own = window->frameGeometry().size().expandedTo(window->minimumSize());
  if (main) {
    // QRect::bottom is the last row inside, hence the + 1. With a screen bottom of 1079, m.bottom
    // 899 and a height of 300, free is -120 and main moves up by 120, but not above the screen's
    // top.
    const int free = screen.bottom() + 1 - m.bottom() - 1 - own.height();
    if (free < 0) m.moveTop(std::max(screen.top(), m.top() + free));
    if (screen.right() + 1 - m.left() - own.width() < 0)
      m.moveLeft(std::max(screen.left(), screen.right() + 1 - own.width()));
    main->move(m.topLeft());
    // Uses m as moved above, so the window follows main's new place.
    window->move(std::max(screen.left(), m.left()), std::max(screen.top(), m.bottom() + 1 + 5));
  }
  window->show();
  window->raise();
  window->activateWindow();
}

void QtModuleWindows::showModuleWindow() {
  if (window_) placeBelowMain(main_, window_.get());
}

}  // namespace shell
