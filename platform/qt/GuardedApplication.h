#pragma once
// The application whose event delivery hands an exception that escapes a
// handler to the program's exception handler (the design's application
// exception event) instead of ending the program.
#include <QApplication>
#include <exception>
#include <functional>

namespace platform::qt {

class GuardedApplication : public QApplication {
 public:
  using ExceptionHandler = std::function<void(const std::exception&)>;

  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  // Without a handler an exception goes on as Qt lets it.
  void setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  ExceptionHandler handler_;
};

}  // namespace platform::qt
