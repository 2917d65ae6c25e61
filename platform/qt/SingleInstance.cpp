#include "platform/qt/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include "platform/ProcessRegistry.h"

namespace platform::qt {

SingleInstance::SingleInstance(const QString& title, QObject* parent) : QObject(parent) {
  const QString folder = QString::fromStdString(processRegistryFolder());
  QDir().mkpath(folder);
  const QString base = folder + QLatin1Char('/') + title;
  lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
  lock_->setStaleLockTime(0);  // stale only when its process is gone
  const QString socketPath = base + QStringLiteral(".front");
  if (!lock_->tryLock(0)) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (socket.waitForConnected(1000)) {
      socket.write("FRONT\n");
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
    }
    return;
  }
  first_ = true;
  QLocalServer::removeServer(socketPath);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(socketPath);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        if (peer->readAll().startsWith("FRONT")) emit activationRequested();
        peer->deleteLater();
      });
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
  });
}

SingleInstance::~SingleInstance() = default;

}  // namespace platform::qt
