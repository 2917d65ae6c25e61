#include "platform/ProcessRegistry.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/AtomicFile.h"

namespace platform {

namespace {

// Titles hold any characters; the entry's name is their hex form.
std::string entryName(const std::string& title) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : title) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out.empty() ? std::string("empty") : out;
}

std::string entryPath(const std::string& title) {
  return processRegistryFolder() + entryName(title);
}

// The start time of a process in clock ticks since boot (field 22 of
// /proc/<pid>/stat); empty when unknown. With the pid it names one process:
// a pid taken again by a later process has another start time.
std::string startTimeOf(pid_t pid, char* state = nullptr) {
  std::string stat;
  if (readWholeFile("/proc/" + std::to_string(pid) + "/stat", stat) != ReadStatus::Read) return {};
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return {};
  if (state) *state = stat[close + 2];
  // Fields from the third on, after the name in parentheses.
  std::size_t at = close + 2;
  for (int field = 3; field < 22; ++field) {
    at = stat.find(' ', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  const std::size_t end = stat.find(' ', at);
  return stat.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A process that has ended but is not yet reaped (a zombie) counts as gone,
// and so does a later process that took the recorded pid. An entry without
// its start time, or a process whose start time cannot be read, names no
// program of ours.
bool alive(pid_t pid, const std::string& started) {
  if (pid <= 0 || started.empty() || (::kill(pid, 0) != 0 && errno != EPERM)) return false;
  char state = '?';
  const std::string now = startTimeOf(pid, &state);
  return state != 'Z' && started == now;
}

std::string runtimeBase() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string base = runtime && *runtime == '/' ? runtime : "/tmp/orvantium-" + std::to_string(::getuid());
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

// A folder that nobody but this user can change: made 0700 where missing,
// then a real folder (no link) of this user, not writable by group or
// others. A folder below /tmp that another user made first fails here.
bool privateFolder(const std::string& path, std::string& why) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode))
    why = "kein Ordner";
  else if (st.st_uid != ::getuid())
    why = "gehoert einem anderen Benutzer";
  else if (st.st_mode & (S_IWGRP | S_IWOTH))
    why = "fuer andere beschreibbar";
  else
    return true;
  return false;
}

// The registry's folder and the one it lies in pass privateFolder; a
// refusal is told once per folder on stderr.
bool trustedRegistryFolder() {
  const std::string base = runtimeBase();
  std::string why;
  for (const std::string& folder : {base, base + "/orvantium"}) {
    if (privateFolder(folder, why)) continue;
    static std::mutex toldLock;
    static std::string told;
    std::lock_guard lock(toldLock);
    if (told != folder) {
      told = folder;
      std::fprintf(stderr, "Prozessliste: Ordner %s wird nicht benutzt (%s)\n", folder.c_str(), why.c_str());
    }
    return false;
  }
  return true;
}

}  // namespace

std::string processRegistryFolder() {
  return runtimeBase() + "/orvantium/";
}

// A short name, as socket paths are limited to about 100 bytes.
std::string closeSocketPath(const std::string& title) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : title) h = (h ^ c) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.sock", static_cast<unsigned long long>(h));
  return processRegistryFolder() + name;
}

bool registerProcess(const std::string& title, const std::string& closeSocket) {
  const std::string folder = processRegistryFolder();
  if (!makeFolders(folder.substr(0, folder.size() - 1), 0700) || !trustedRegistryFolder()) return false;
  return replaceFileAtomically(entryPath(title),
                               "pid=" + std::to_string(::getpid()) + "\nsocket=" + closeSocket +
                                   "\nstarted=" + startTimeOf(::getpid()) + "\n",
                               0600);
}

void unregisterProcess(const std::string& title) {
  RegisteredProcess p;
  if (findProcess(title, &p) && p.pid == ::getpid()) ::unlink(entryPath(title).c_str());
}

bool findProcess(const std::string& title, RegisteredProcess* found) {
  std::string bytes;
  if (readWholeFile(entryPath(title), bytes) != ReadStatus::Read || !trustedRegistryFolder()) return false;
  RegisteredProcess p;
  std::string started;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.rfind("pid=", 0) == 0)
      p.pid = static_cast<pid_t>(std::atol(line.c_str() + 4));
    else if (line.rfind("socket=", 0) == 0)
      p.closeSocket = line.substr(7);
    else if (line.rfind("started=", 0) == 0)
      started = line.substr(8);
  }
  if (!alive(p.pid, started)) {
    ::unlink(entryPath(title).c_str());
    return false;
  }
  if (found) *found = p;
  return true;
}

namespace {

bool sendRequest(const std::string& socketPath, const char* request, std::size_t size) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (socketPath.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ok = ok && ::send(fd, request, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
  ::close(fd);
  return ok;
}

}  // namespace

bool requestClose(const std::string& title) {
  RegisteredProcess p;
  if (!findProcess(title, &p)) return false;
  if (p.closeSocket.empty()) return ::kill(p.pid, SIGTERM) == 0;
  static const char request[] = "CLOSE\n";
  return sendRequest(p.closeSocket, request, sizeof request - 1);
}

bool requestRaise(const std::string& title) {
  RegisteredProcess p;
  if (!findProcess(title, &p) || p.closeSocket.empty()) return false;
  static const char request[] = "RAISE\n";
  return sendRequest(p.closeSocket, request, sizeof request - 1);
}

std::string ownExecutablePath() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  return path;
}

ConsoleRegistration::ConsoleRegistration(std::string title) : title_(std::move(title)) {
  registered_ = !title_.empty() && registerProcess(title_);
}

ConsoleRegistration::~ConsoleRegistration() {
  if (registered_) unregisterProcess(title_);
}

}  // namespace platform
