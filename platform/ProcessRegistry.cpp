#include "platform/ProcessRegistry.h"

#include <fcntl.h>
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

// A name of fixed length for any title (FNV-1a, 64 bits): a title's own
// length never reaches the limit of a file name.
std::string titleHash(const std::string& title) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : title) h = (h ^ c) * 1099511628211ull;
  char name[20];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  return name;
}

// The title inside the entry, in hex: it may hold line feeds.
std::string hexOf(const std::string& text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::string entryPath(const std::string& title) {
  return processRegistryFolder() + titleHash(title) + ".entry";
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

// Why a folder that nobody but this user may change is refused; empty when
// it passes: a real folder (no link) of this user, not writable by group
// or others.
std::string refusal(const struct stat& st) {
  if (!S_ISDIR(st.st_mode)) return "kein Ordner";
  if (st.st_uid != ::getuid()) return "gehoert einem anderen Benutzer";
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return "fuer andere beschreibbar";
  return {};
}

// Opens the folder name inside the folder parent (already checked), made
// 0700 there when missing and create is set. The folder is looked at before
// anything is made, and nothing is made inside a refused one; -1 with the
// reason in why.
int openPrivateFolder(int parent, const std::string& name, bool create, std::string& why) {
  struct stat st {};
  if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT || !create) {
      why = std::strerror(errno);
      return -1;
    }
    if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) {
      why = std::strerror(errno);
      return -1;
    }
  }
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ELOOP || errno == ENOTDIR ? "kein Ordner" : std::strerror(errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else {
    why = refusal(st);
    if (why.empty()) return fd;
  }
  ::close(fd);
  return -1;
}

// The registry's folder and the one it lies in pass openPrivateFolder,
// made where missing when create is set; a refusal is told once per
// folder on stderr.
bool trustedRegistryFolder(bool create) {
  const std::string base = runtimeBase();
  const std::size_t slash = base.rfind('/');
  const std::string above = slash == 0 ? "/" : base.substr(0, slash);
  std::string folder = base;
  std::string why;
  int fd = -1;
  const int parent = ::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) {
    why = std::strerror(errno);
  } else {
    const int baseFd = openPrivateFolder(parent, base.substr(slash + 1), create, why);
    ::close(parent);
    if (baseFd >= 0) {
      folder = base + "/orvantium";
      fd = openPrivateFolder(baseFd, "orvantium", create, why);
      ::close(baseFd);
    }
  }
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // A folder that is merely missing while looking up is no refusal.
  if (!create && why == std::strerror(ENOENT)) return false;
  static std::mutex toldLock;
  static std::string told;
  std::lock_guard lock(toldLock);
  if (told != folder) {
    told = folder;
    std::fprintf(stderr, "Prozessliste: Ordner %s wird nicht benutzt (%s)\n", folder.c_str(), why.c_str());
  }
  return false;
}

}  // namespace

std::string processRegistryFolder() {
  return runtimeBase() + "/orvantium/";
}

bool prepareProcessRegistryFolder() {
  return trustedRegistryFolder(true);
}

// A short name, as socket paths are limited to about 100 bytes.
std::string closeSocketPath(const std::string& title) {
  return processRegistryFolder() + titleHash(title) + ".sock";
}

bool registerProcess(const std::string& title, const std::string& closeSocket) {
  if (!trustedRegistryFolder(true)) return false;
  return replaceFileAtomically(entryPath(title),
                               "pid=" + std::to_string(::getpid()) + "\nsocket=" + closeSocket +
                                   "\nstarted=" + startTimeOf(::getpid()) + "\ntitle=" + hexOf(title) + "\n",
                               0600);
}

namespace {

// The entry under title's hash, else one that an earlier version wrote
// under the title in hex (a program still running from before an update);
// empty when there is none.
std::string entryFound(const std::string& title, std::string& bytes, bool& legacy) {
  legacy = false;
  std::string path = entryPath(title);
  if (readWholeFile(path, bytes) == ReadStatus::Read) return path;
  const std::string hex = hexOf(title);
  if (hex.size() > 250) return {};
  path = processRegistryFolder() + (hex.empty() ? std::string("empty") : hex);
  legacy = readWholeFile(path, bytes) == ReadStatus::Read;
  return legacy ? path : std::string();
}

}  // namespace

void unregisterProcess(const std::string& title) {
  RegisteredProcess p;
  std::string bytes;
  bool legacy = false;
  const std::string path = entryFound(title, bytes, legacy);
  if (!path.empty() && findProcess(title, &p) && p.pid == ::getpid()) ::unlink(path.c_str());
}

bool findProcess(const std::string& title, RegisteredProcess* found) {
  std::string bytes;
  bool legacy = false;
  const std::string path = entryFound(title, bytes, legacy);
  if (path.empty() || !trustedRegistryFolder(false)) return false;
  RegisteredProcess p;
  std::string started, named;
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
    else if (line.rfind("title=", 0) == 0)
      named = line.substr(6);
  }
  // Another title of the same name's hash: not this one's entry. An
  // earlier version's entry is named by its title itself.
  if (!legacy && named != hexOf(title)) return false;
  if (!alive(p.pid, started)) {
    ::unlink(path.c_str());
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
