/*
 * Decides by a lock file whether this process is the first for its title. The holder listens on a
 * local socket and turns requests into signals; a later process sends its request there and is
 * left with first_ false. The destructor unregisters only if the constructor got as far as holding
 * the lock.
 */
#include "platform/qt/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "platform/ProcessRegistry.h"

namespace platform::qt {

SingleInstance::SingleInstance(const QString& title, QObject* parent) : QObject(parent), title_(title) {
  prepareProcessRegistryFolder();
  // Titles may hold any character; the registry's socket name is short and
  // safe, and the lock sits beside it.
  const QString socketPath = QString::fromStdString(closeSocketPath(title.toStdString()));
  QString lockPath = socketPath;
  // Overwrites the last five characters, so the socket path must end in a suffix of exactly that
  // length.
  lockPath.replace(lockPath.size() - 5, 5, QStringLiteral(".lock"));
  lock_ = std::make_unique<QLockFile>(lockPath);
  lock_->setStaleLockTime(0);  // stale only when its process is gone
  if (!lock_->tryLock(0)) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (socket.waitForConnected(1000)) {
      socket.write("RAISE\n");
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
    }
    return;
  }
  first_ = true;
  // Holding the lock means no running instance serves this path, so a socket file left by a crash
  // can go; it would make listen fail.
  QLocalServer::removeServer(socketPath);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(socketPath);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        const QByteArray request = peer->readAll();
        peer->deleteLater();
        if (request.startsWith("RAISE"))
          emit activationRequested();
        else if (request.startsWith("CLOSE"))
          emit closeRequested();
      });
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
  });
  registerProcess(title.toStdString(), socketPath.toStdString());
}

SingleInstance::~SingleInstance() {
  if (first_) unregisterProcess(title_.toStdString());
}

}  // namespace platform::qt
