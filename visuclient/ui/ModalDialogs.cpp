#include "visuclient/ui/ModalDialogs.h"

namespace visu {

int ModalDialogs::Run(QDialog& dialog) {
  const Hold hold(*this);
  open_.emplace_back(&dialog);
  const int result = dialog.exec();
  std::erase_if(open_, [&dialog](const QPointer<QDialog>& d) { return d.isNull() || d == &dialog; });
  return result;
}

void ModalDialogs::CancelAll() {
  // Innermost first: each exec() returns once control is back in its loop.
  const std::vector<QPointer<QDialog>> running = open_;
  for (auto it = running.rbegin(); it != running.rend(); ++it)
    if (!it->isNull()) (*it)->reject();
}

void ModalDialogs::AfterAll(std::function<void()> done) {
  if (depth_ == 0) {
    done();
    return;
  }
  after_.push_back(std::move(done));
}

void ModalDialogs::leave() {
  if (--depth_ > 0 || after_.empty()) return;
  QMetaObject::invokeMethod(
      &context_, [this] { flush(); }, Qt::QueuedConnection);
}

void ModalDialogs::flush() {
  // A dialog opened before this call came keeps what it may use; its end
  // queues the flush again.
  if (depth_ > 0) return;
  const std::vector<std::function<void()>> calls = std::move(after_);
  after_.clear();
  for (const auto& f : calls) f();
}

}  // namespace visu
