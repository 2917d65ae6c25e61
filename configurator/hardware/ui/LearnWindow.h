#pragma once
// The progress window of a learn wait: the shared TCancelF (or one of the
// dialog's own when the program has none) with the wait's text, placed at
// half the dialog's left + width and top + height; closed when the
// LearnWindow goes. Runs the wait with its "Abbruch" and the context's
// overall time-out.
#include <QPointer>
#include <memory>
#include <string>

#include "configurator/hardware/core/LearnWait.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/shell/controls/CancelF.h"

class QWidget;

namespace hardware {

class LearnWindow {
 public:
  LearnWindow(ModuleDialogContext& ctx, QWidget* dialog, const std::string& text);
  ~LearnWindow();
  LearnWindow(const LearnWindow&) = delete;
  LearnWindow& operator=(const LearnWindow&) = delete;

  shell::TCancelF& window() { return *window_; }
  // The wait on events (handle and settle as in LearnWait::Steps).
  LearnWait::Outcome run(PendingEvents& events, std::function<bool(const EventRecord&)> handle,
                         bool settle = true);

 private:
  ModuleDialogContext& ctx_;
  std::unique_ptr<shell::TCancelF> own_;
  QPointer<shell::TCancelF> window_;
};

}  // namespace hardware
