/*
 * Copies one local file to a folder on the central by running an external copy program. Names,
 * folder and address are checked before anything is created or started; the password then goes
 * through a temporary file that is removed once the program has ended. The result is 1 or -1, with
 * the reason in error.
 */
#include "centralctl/core/SecureCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "centralctl/core/CentralFiles.h"
#include "platform/ProcessLauncher.h"

namespace centralctl {

namespace {

// Lets each check leave in one statement; error may be null when the caller wants no reason.
int fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return -1;
}

bool safeFolder(const std::string& folder) {
  if (folder.empty() || folder.front() != '/') return false;
  std::size_t start = 1;
  while (start < folder.size()) {
    std::size_t end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    // "/usr//local/" is checked as "usr" and "local"; empty parts from doubled or trailing slashes
    // are skipped.
    if (end > start && !isSafeRemoteName(folder.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

bool safeAddress(const std::string& address) {
  if (address.empty() || address.front() == '-') return false;
  // unsigned char matters, because std::isalnum is undefined for negative values.
  for (unsigned char c : address)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
  return true;
}

}  // namespace

int secureCopy(const SecureCopyTarget& t, const std::string& localPath, const std::string& remoteFolder,
               std::string* error) {
  const std::string name = std::filesystem::path(localPath).filename().string();
  if (!isSafeRemoteName(name)) return fail(error, "unsafe file name " + name);
  if (!safeFolder(remoteFolder)) return fail(error, "unsafe remote folder " + remoteFolder);
  if (!safeAddress(t.address)) return fail(error, "unsafe address " + t.address);
  if (!isSafeRemoteName(t.user)) return fail(error, "unsafe user name");

  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string pwfile = std::string(runtime && *runtime == '/' ? runtime : "/tmp") + "/orv-pw-XXXXXX";
  // mkstemp replaces the XXXXXX in place, so pwfile holds the real name from here on.
  const int fd = ::mkstemp(pwfile.data());  // mode 0600
  if (fd < 0) return fail(error, "cannot create the password file");
  const bool written =
      ::write(fd, t.password.data(), t.password.size()) == static_cast<ssize_t>(t.password.size());
  ::close(fd);
  if (!written) {
    ::unlink(pwfile.c_str());
    return fail(error, "cannot write the password file");
  }
  // Passing the file's path keeps the password itself out of the argument list.
  std::vector<std::string> args = {"-batch", "-P", std::to_string(t.port), "-pwfile", pwfile};
  if (!t.hostKey.empty()) args.insert(args.end(), {"-hostkey", t.hostKey});
  // Ends the options, so a local path beginning with "-" is not read as one.
  args.push_back("--");
  args.push_back(localPath);
  args.push_back(t.user + "@" + t.address + ":" + remoteFolder);
  std::string output;
  // The password file must exist until this returns; it is removed before the status is examined,
  // which covers every return below.
  const int status = platform::runAndWait(t.program, args, t.timeoutMs, &output);
  ::unlink(pwfile.c_str());
  if (status == 0) return 1;
  if (status == -1) return fail(error, "cannot start " + t.program);
  if (status == -2)
    return fail(error, t.program + " took longer than " + std::to_string(t.timeoutMs) + " ms");
  return fail(error, t.program + " ended with status " + std::to_string(status) + ": " + output);
}

}  // namespace centralctl
