/*
 * Keeps one path behind a mutex; the getter returns a copy, so no caller reads the string outside
 * the lock.
 */
#include "xmlrpc/TlsSettings.h"

#include <mutex>

namespace XmlRpc::net {
namespace {

std::mutex settingsMutex;
std::string caFile;

}  // namespace

void setExtraCaFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(settingsMutex);
  caFile = path;
}

std::string extraCaFile() {
  std::lock_guard<std::mutex> lock(settingsMutex);
  return caFile;
}

}  // namespace XmlRpc::net
