#pragma once
// A user port whose inputs go through the program's input dialog with its
// input kinds (ShowInputDialog); messages, questions and waits go to the
// port it wraps.
#include "configurator/shell/controls/InputDialog.h"
#include "platform/UserPort.h"
#include "platform/qt/QtText.h"

namespace shell {

class DialogInputPort : public platform::UserPort {
 public:
  explicit DialogInputPort(platform::UserPort& port) : port_(port) {}
  void message(Kind kind, const std::string& text) override { port_.message(kind, text); }
  bool askYesNo(const std::string& text) override { return port_.askYesNo(text); }
  Answer askYesNoCancel(const std::string& text) override { return port_.askYesNoCancel(text); }
  bool input(const std::string& caption, const std::string& label, std::string& text, int kind,
             int maxLength) override {
    QString typed = platform::qt::fromCp1252(text);
    if (!ShowInputDialog(platform::qt::fromCp1252(caption), platform::qt::fromCp1252(label), typed, kind,
                         maxLength))
      return false;
    text = platform::qt::toCp1252(typed);
    return true;
  }
  void wait(int ms) override { port_.wait(ms); }
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) override {
    return port_.waitUntil(done, timeoutMs, pollMs);
  }
  void wake() override { port_.wake(); }

 private:
  platform::UserPort& port_;
};

}  // namespace shell
