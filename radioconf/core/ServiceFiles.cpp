/*
 * Loads and saves the service's configuration as whole files, leaving the text format to the
 * reader and writer. A save runs from checks to folder, save copy, new file and ids, and a failure
 * before the new file is in place ends it with the old one still there.
 */
#include "radioconf/core/ServiceFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"
#include "radioconf/core/ConfigReader.h"
#include "radioconf/core/ConfigWriter.h"

namespace radioconf {

ServicePaths ServicePaths::under(const std::string& programDataPath) {
  ServicePaths p;
  p.folder = programDataPath + "BidCoS-Service/";
  p.conf = p.folder + "bidcos.conf";
  p.save = p.conf + "_save";
  p.ids = p.folder + "ids";
  return p;
}

LoadStatus loadServiceConfig(const ServicePaths& paths, ServiceConfig& config) {
  std::string bytes;
  switch (platform::readWholeFile(paths.conf, bytes)) {
    case platform::ReadStatus::Missing:
      return LoadStatus::Missing;
    case platform::ReadStatus::Failed:
      return LoadStatus::Unreadable;
    case platform::ReadStatus::Read:
      break;
  }
  readServiceConfig(bytes, config);
  return LoadStatus::Loaded;
}

bool saveServiceConfig(const ServicePaths& paths, const ServiceConfig& config, std::string* error) {
  if (!isStorable(config)) {
    if (error) *error = "a value holds a line break";
    return false;
  }
  // The slice drops the trailing '/' that under() puts on the folder.
  if (!platform::makeFolders(paths.folder.substr(0, paths.folder.size() - 1))) {
    if (error) *error = "cannot create " + paths.folder + ": " + std::strerror(errno);
    return false;
  }
  std::string old;
  switch (platform::readWholeFile(paths.conf, old, error)) {
    case platform::ReadStatus::Failed:
      return false;
    case platform::ReadStatus::Read:
      // The copy must succeed before the configuration is replaced, or the previous settings would
      // be lost.
      if (!platform::replaceFileAtomically(paths.save, old, 0600, error)) return false;
      break;
    case platform::ReadStatus::Missing:
      break;
  }
  if (!platform::replaceFileAtomically(paths.conf, writeServiceConfig(config), 0600, error)) return false;
  createIdsIfMissing(paths);
  return true;
}

bool createIdsIfMissing(const ServicePaths& paths) {
  // O_EXCL makes the existence test and the creation one step, so a file made meanwhile by another
  // process is left alone and EEXIST counts as success.
  const int fd = ::open(paths.ids.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST;
  const std::string text = std::string(kIdsLine) + "\r\n";
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && ok;
}

}  // namespace radioconf
