#pragma once
// F1 in the program's windows: the window's own "Hilfe" button when it has
// one (its page); in the main window the help at the general page.
#include <QObject>
#include <QWidget>
#include <functional>
#include <string>

namespace shell {

class HelpKey : public QObject {
 public:
  HelpKey(const QWidget* main, std::function<void(const std::string& keyword)> openHelp)
      : main_(main), openHelp_(std::move(openHelp)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QWidget* main_;
  std::function<void(const std::string& keyword)> openHelp_;
};

}  // namespace shell
