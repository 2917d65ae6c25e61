/*
 * Closes the descriptor and marks that with -1, so a repeated close() skips it, then deletes the
 * object if asked to.
 */
#include "xmlrpc/XmlRpcSource.h"

#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace XmlRpc {

XmlRpcSource::XmlRpcSource(int fd, bool deleteOnClose) : fd_(fd), deleteOnClose_(deleteOnClose) {}

XmlRpcSource::~XmlRpcSource() {
  deleteOnClose_ = false;
  // Named with its class, because the derived parts and their overrides are already gone here.
  XmlRpcSource::close();
}

void XmlRpcSource::close() {
  if (fd_ != -1) {
    writeLog(2, "XmlRpcSource::close: closing socket %d.", fd_);
    XmlRpcSocket::close(fd_);
    writeLog(2, "XmlRpcSource::close: done closing socket %d.", fd_);
    fd_ = -1;
  }
  if (deleteOnClose_) {
    writeLog(2, "XmlRpcSource::close: deleting this");
    deleteOnClose_ = false;
    delete this;
  }
}

}  // namespace XmlRpc
