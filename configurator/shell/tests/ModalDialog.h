#pragma once
// Acting on a modal dialog from a test: the action runs as soon as the
// dialog shows, while its caller waits in exec().
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace shell::testing {

inline void onDialog(const std::function<void(QDialog*)>& act) {
  QTimer::singleShot(20, [act] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      act(d);
    else
      onDialog(act);
  });
}

}  // namespace shell::testing
