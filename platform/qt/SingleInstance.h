#pragma once
// One running instance per title: a lock file plus a local socket in the
// process registry folder. A second instance asks the first, through the
// socket, to come to the front and then ends.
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

 private:
  bool first_ = false;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace platform::qt
