#pragma once
// One running instance per window title, and the program's own local
// socket: a lock file plus a socket in the process registry folder. The
// first instance records itself in the ProcessRegistry under its title
// with the socket, on which it takes "RAISE" (a second instance asks it to
// come to the front) and "CLOSE" (another program, an updater, asks it to
// end). A second instance sends "RAISE" and must end.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace platform::qt {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& title, QObject* parent = nullptr);
  ~SingleInstance() override;

  // true when this process holds the title; false when another instance
  // does (it has then been asked to come to the front).
  bool isFirst() const { return first_; }

 signals:
  // Another instance started and asked this one to come to the front.
  void activationRequested();
  // Another program asked this one to end.
  void closeRequested();

 private:
  QString title_;
  bool first_ = false;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace platform::qt
