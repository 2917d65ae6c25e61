#pragma once
// What every graphical program does before its main window: the
// application with its name, Qt's own texts in German (qtbase_de), the
// program icon, one instance per window title (a second start raises the
// first and ends) with the program recorded in the ProcessRegistry, and
// the user port whose boxes open over the main window.
//
//   int main(int argc, char** argv) {
//     platform::qt::ProgramSetup program(argc, argv, "RadioConfig", "Konfiguration BidCoS-Interfaces");
//     if (!program.isFirst()) return 0;
//     TRadioConfigF window(program.port());
//     program.setMainWindow(&window);
//     window.show();
//     return program.exec();
//   }
#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <memory>

#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtUserPort.h"
#include "platform/qt/SingleInstance.h"

namespace platform::qt {

// The programs' icon, drawn here.
QIcon programIcon();

// Loads Qt's German translation into the application; false when the
// translation file is not installed.
bool loadGermanQtTexts(QTranslator& translator);

// A close request: every window closes as a user would close it; once
// the main window has gone (none refused), the port winds down what was
// still running (its waits end, no further box opens) and the program's
// event loop ends.
void answerCloseRequest(QtUserPort& port, QWidget* main);

class ProgramSetup {
 public:
  ProgramSetup(int& argc, char** argv, const QString& applicationName, const QString& title);
  ~ProgramSetup();

  // false: another instance holds the title and has been asked to come to
  // the front; this one should end.
  bool isFirst() const { return instance_->isFirst(); }
  QtUserPort& port() { return port_; }
  // The window that "RAISE" brings to the front and over which boxes open;
  // "CLOSE" closes every window, as a user would.
  void setMainWindow(QWidget* window);
  // An exception escaping any event handler of the program goes here.
  void setExceptionHandler(GuardedApplication::ExceptionHandler handler) {
    app_->setExceptionHandler(std::move(handler));
  }
  int exec() { return app_->exec(); }

 private:
  std::unique_ptr<GuardedApplication> app_;
  QTranslator qtTexts_;
  std::unique_ptr<SingleInstance> instance_;
  QtUserPort port_;
  QPointer<QWidget> main_;
};

}  // namespace platform::qt
