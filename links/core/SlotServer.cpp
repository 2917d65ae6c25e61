/*
 * Serves TCP clients in a fixed table of slots from one poll loop. open() prepares the slots, the
 * wake pipe and the listening socket; run() then accepts, reads and closes on its caller's thread
 * and calls the handler. send(), drop() and stop() may come from other threads: they do not close
 * a client socket but shut it down or write to the pipe, and the loop does the closing. The mutex
 * is not held during handler callbacks, so a callback may itself call send() or drop().
 */
#include "links/core/SlotServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/SystemClock.h"

namespace links {

namespace {

void setNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

std::string dotted(std::uint32_t hostOrder) {
  char text[INET_ADDRSTRLEN] = {};
  in_addr a{};
  a.s_addr = htonl(hostOrder);
  inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

}  // namespace

SlotServer::SlotServer()
    : lines_([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
      }) {}

SlotServer::~SlotServer() {
  closeEverything();
}

int SlotServer::open(const SlotServerOptions& options) {
  // Also cleans up after an open() that failed, since the error returns below close nothing
  // themselves.
  closeEverything();
  stop_ = false;
  options_ = options;
  {
    std::lock_guard lock(mutex_);
    slots_.assign(options.slots > 0 ? options.slots : 1, Slot{});
  }
  // One byte more than a read may fill, for the zero that readSlot() appends: blockSize 256 gives
  // 257.
  block_.assign(options.blockSize > 0 ? options.blockSize + 1 : 2, 0);
  int pipeFds[2];
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) return kSocketFailed;
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return kSocketFailed;
  int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(options.port));
  if (inet_pton(AF_INET, options.bindAddress.c_str(), &addr.sin_addr) != 1 ||
      bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    return kBindFailed;
  if (listen(listenFd_, options.backlog) != 0) return kListenFailed;
  // A connection can vanish between poll and accept; a blocking listening socket would then stall
  // the loop.
  setNonBlocking(listenFd_);
  socklen_t len = sizeof addr;
  // Reads back the real port, which the options do not tell when they ask for port 0.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  return kOk;
}

int SlotServer::run(SlotHandler& handler) {
  std::vector<pollfd> fds;
  std::vector<int> slotOf;
  int result = kOk;
  while (!stop_) {
    fds.clear();
    slotOf.clear();
    fds.push_back({wakeRead_, POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    {
      std::lock_guard lock(mutex_);
      for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        if (slots_[i].fd < 0) continue;
        fds.push_back({slots_[i].fd, POLLIN, 0});
        slotOf.push_back(i);
      }
    }
    // Lines held back are reported when their window ends, and the
    // handler's time-bound work when it is due.
    int waitMs = lines_.msUntilDue();
    const int handlerDue = handler.onTick();
    // The nearer due time wins and a negative one means none: -1 and 200 give 200, while two
    // negative values wait without limit.
    if (handlerDue >= 0 && (waitMs < 0 || handlerDue < waitMs)) waitMs = handlerDue;
    const int ready = poll(fds.data(), fds.size(), waitMs);
    // Saved at once because flush() may change errno.
    const int pollError = errno;
    lines_.flush();
    if (ready < 0) {
      if (pollError == EINTR) continue;
      std::fprintf(stderr, "Fehler: poll, fehler code: %s\n", std::strerror(pollError));
      result = kPollFailed;
      break;
    }
    if (fds[0].revents) {
      char drain[64];
      // The pipe is non-blocking, so the read fails and ends the loop once it is empty; bytes left
      // in it would make each later poll return at once.
      while (read(wakeRead_, drain, sizeof drain) > 0) {
      }
    }
    if (stop_) break;
    if (fds[1].revents & POLLIN) acceptOne(handler);
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      // Two fixed entries precede the clients in fds, so entry 2 belongs to slotOf[0].
      const int slot = slotOf[i - 2];
      if (slots_[slot].fd != fds[i].fd) continue;  // replaced during this pass
      readSlot(slot, handler);
    }
  }
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slots_[i].fd >= 0) closeSlot(i, &handler);
  return result;
}

void SlotServer::acceptOne(SlotHandler& handler) {
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  const std::uint32_t peerAddr = ntohl(peer.sin_addr.s_addr);
  const std::string address = dotted(peerAddr);
  // Checked before the take-over and the slot search, so a refused peer displaces nobody.
  if (!options_.networks.contains(peerAddr)) {
    close(fd);
    lines_.write("Verbindung abgewiesen (Netz nicht zugelassen)",
                 "Verbindung abgewiesen (Netz nicht zugelassen), IP " + address);
    return;
  }
  // The address's older connection goes first, so a device whose old
  // connection is still half-open gets its slot back even when every slot
  // is taken.
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slots_[i].fd >= 0 && slots_[i].address == address) {
      // The new socket is already open here, so its number differs from the one being closed;
      // run() relies on that to recognise a replaced slot by its fd.
      closeSlot(i, &handler);
      noteTakeover(address);
    }
  int slot = -1;
  {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
      if (slots_[i].fd < 0) {
        slot = i;
        break;
      }
    if (slot >= 0) {
      slots_[slot].fd = fd;
      slots_[slot].address = address;
      slots_[slot].dropRequested = false;
    }
  }
  if (slot < 0) {
    close(fd);
    lines_.write("Verbindung abgewiesen (alle Plaetze belegt)",
                 "Verbindung abgewiesen (alle Plaetze belegt), IP " + address);
    return;
  }
  lines_.write("Neuer Client angemeldet",
               "Neuer Client angemeldet. Index " + std::to_string(slot) + ", IP " + address);
  handler.onConnect(slot, address);
}

// Passes on at most one take-over per address in 60000 ms, counted from the last one passed on: of
// take-overs at 0, 30000 and 60000 ms, the first and third go to the log.
void SlotServer::noteTakeover(const std::string& address) {
  constexpr std::int64_t kOncePerMs = 60000;
  const std::int64_t now = platform::monotonicMilliseconds();
  // Entries this old would be logged again anyway, so erasing them loses nothing; younger ones
  // stay even beyond 256.
  if (takeoverLogged_.size() > 256)
    std::erase_if(takeoverLogged_, [&](const auto& entry) { return now - entry.second >= kOncePerMs; });
  const auto [at, fresh] = takeoverLogged_.try_emplace(address, now);
  if (!fresh) {
    if (now - at->second < kOncePerMs) return;
    at->second = now;
  }
  lines_.write("Verbindung ersetzt", "Verbindung ersetzt (neue Verbindung von derselben IP), IP " + address);
}

void SlotServer::readSlot(int slot, SlotHandler& handler) {
  const int fd = slots_[slot].fd;
  const ssize_t n = recv(fd, block_.data(), block_.size() - 1, 0);
  // Having nothing to read yet is no disconnect; a result of 0 or any other error is.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (n <= 0) {
    closeSlot(slot, &handler);
    return;
  }
  block_[n] = 0;
  handler.onData(slot, block_.data(), static_cast<int>(n));
  bool dropIt;
  {
    std::lock_guard lock(mutex_);
    // The handler may have caused the request through send() or drop() during onData(); the fd
    // comparison ties it to the connection just read.
    dropIt = slots_[slot].fd == fd && slots_[slot].dropRequested;
  }
  if (dropIt) closeSlot(slot, &handler);
}

void SlotServer::closeSlot(int slot, SlotHandler* handler) {
  int fd;
  {
    std::lock_guard lock(mutex_);
    // The slot is emptied under the lock before the close, so a send() on another thread cannot
    // write to an fd number the system has already reused.
    fd = slots_[slot].fd;
    slots_[slot] = Slot{};
  }
  if (fd >= 0) close(fd);
  if (handler) handler->onDisconnect(slot);
}

void SlotServer::stop() {
  stop_ = true;
  // The byte wakes a poll that may be waiting without limit; if the pipe is full, poll wakes
  // anyway, so the result of the write does not matter.
  if (wakeWrite_ >= 0) {
    const char b = 1;
    [[maybe_unused]] ssize_t ignored = write(wakeWrite_, &b, 1);
  }
}

bool SlotServer::send(int slot, const void* bytes, std::size_t count) {
  std::lock_guard lock(mutex_);
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || slots_[slot].fd < 0) return false;
  const char* p = static_cast<const char*>(bytes);
  std::size_t left = count;
  while (left > 0) {
    // May take only part of the bytes, so the loop goes on with the rest; when it fails, the peer
    // may already have received the beginning.
    const ssize_t n = ::send(slots_[slot].fd, p, left, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A peer that does not read is dropped rather than waited for.
      slots_[slot].dropRequested = true;
      shutdown(slots_[slot].fd, SHUT_RDWR);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void SlotServer::drop(int slot) {
  std::lock_guard lock(mutex_);
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || slots_[slot].fd < 0) return;
  slots_[slot].dropRequested = true;
  // The shutdown makes poll report the socket, and readSlot() then closes it on the server thread.
  shutdown(slots_[slot].fd, SHUT_RDWR);
}

int SlotServer::usedSlots() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Slot& s : slots_) n += s.fd >= 0;
  return n;
}

std::string SlotServer::peerAddress(int slot) const {
  std::lock_guard lock(mutex_);
  return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[slot].address : std::string();
}

void SlotServer::closeEverything() {
  {
    std::lock_guard lock(mutex_);
    for (Slot& s : slots_)
      if (s.fd >= 0) {
        close(s.fd);
        s.fd = -1;
      }
  }
  if (listenFd_ >= 0) close(listenFd_);
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
  listenFd_ = wakeRead_ = wakeWrite_ = -1;
}

}  // namespace links
