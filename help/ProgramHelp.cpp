/*
 * Ties the built-in help book to the platform's help hook and makes the window when first needed.
 */
#include "help/ProgramHelp.h"

#include "help/HelpWindow.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtText.h"

// The resource of a static library is registered by name, outside any namespace.
static void registerHelpPages() {
  Q_INIT_RESOURCE(help);
}

namespace help {

namespace {

QString helpFolder() {
  // The pages must be registered before the book reads them, so this runs while its argument is
  // evaluated.
  registerHelpPages();
  return QStringLiteral(":/help");
}

}  // namespace

ProgramHelp::ProgramHelp() : book_(helpFolder()) {}

ProgramHelp::~ProgramHelp() {
  // The handler holds this object's address.
  if (installed_) platform::qt::setHelpHandler(nullptr);
}

void ProgramHelp::install() {
  platform::qt::setHelpHandler([this](const std::string& keyword) { open(keyword); });
  installed_ = true;
}

void ProgramHelp::open(const std::string& keyword) {
  if (!available()) return;
  // Later calls reuse the window.
  if (!window_) window_ = std::make_unique<HelpWindow>(book_);
  window_->showKeyword(platform::qt::fromCp1252(keyword));
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace help
