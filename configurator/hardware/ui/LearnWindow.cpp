/*
 * Shows a progress window for as long as the LearnWindow lives and runs a learn wait under it. The
 * constructor picks the shared window or makes its own; run() then connects the window's cancel
 * flag and the arrival of events to the wait and blocks until there is an outcome.
 */
#include "configurator/hardware/ui/LearnWindow.h"

#include <QWidget>

#include "platform/qt/QtText.h"
#include "platform/qt/WaitRunner.h"

namespace hardware {

LearnWindow::LearnWindow(ModuleDialogContext& ctx, QWidget* dialog, const std::string& text) : ctx_(ctx) {
  if (!ctx.cancel) own_ = std::make_unique<shell::TCancelF>(dialog);
  window_ = ctx.cancel ? ctx.cancel : own_.get();
  window_->CancelState = false;
  window_->Text = platform::qt::fromCp1252(text);
  window_->show();
  // Cleared again after show(), so the wait starts uncancelled whatever showing did to the flag.
  window_->CancelState = false;
  window_->ShowNewText();
  const QRect d = dialog->frameGeometry();
  window_->move((d.left() + d.width()) / 2, (d.top() + d.height()) / 2);
}

LearnWindow::~LearnWindow() {
  if (window_) window_->close();
}

LearnWait::Outcome LearnWindow::run(PendingEvents& events, std::function<bool(const EventRecord&)> handle,
                                    bool settle) {
  LearnWait wait(ctx_.port, events);
  LearnWait::Steps steps;
  steps.settle = settle;
  steps.handle = std::move(handle);
  // The QPointer turns null when the window is destroyed, which counts as cancelled.
  steps.cancelled = [this] { return !window_ || window_->CancelState; };
  steps.raise = [this] {
    if (window_) window_->raise();
  };
  // An event ends the turn's wait, so it is read at once.
  events.added = [] { platform::qt::EventLoopWaitRunner::wakeCurrent(); };
  // The limit is passed in milliseconds: 120 seconds become 120000.
  const LearnWait::Outcome outcome = wait.run(steps, ctx_.learnTimeoutSeconds * 1000);
  events.added = nullptr;
  return outcome;
}

}  // namespace hardware
