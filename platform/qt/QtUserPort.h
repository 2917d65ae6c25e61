#pragma once
// The user port of the graphical programs: modal boxes with German
// captions and buttons over the window that asks, and waits on the event
// loop (WaitRunner).
#include <QPointer>
#include <QWidget>

#include "platform/UserPort.h"
#include "platform/qt/WaitRunner.h"

namespace platform::qt {

class QtUserPort : public platform::UserPort {
 public:
  // Boxes open over the dialog running modally or the active window, and
  // over window when there is neither.
  explicit QtUserPort(QWidget* window = nullptr) : window_(window) {}
  void setWindow(QWidget* window) { window_ = window; }

  void message(Kind kind, const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  bool askYesNoDefaultNo(const std::string& text) override;
  Answer askYesNoCancel(const std::string& text) override;
  bool input(const std::string& caption, const std::string& label, std::string& text, int kind,
             int maxLength) override;
  void wait(int ms) override {
    if (!closing_) waits_.wait(ms);
  }
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 50) override;
  // Ends the innermost wait of the application's thread from any thread.
  void wake() override;
  // The program is ending (its windows have closed on a close request):
  // running waits end now, later ones return at once, and no box opens
  // (questions get their escape answer), so a sequence that was running
  // winds down instead of holding the program.
  void setClosing();
  bool closing() const { return closing_; }

 private:
  QWidget* parent() const;

  QPointer<QWidget> window_;
  EventLoopWaitRunner waits_;
  bool closing_ = false;
};

}  // namespace platform::qt
