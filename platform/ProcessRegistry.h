#pragma once
// Finding and ending the system's running programs by their window title.
// Each program records itself in $XDG_RUNTIME_DIR/orvantium/ (the runtime
// folder below /tmp when unset): one file per title with its pid and, for
// graphical programs, the local socket on which it takes a close request;
// the file's name is a hash of the title, which the entry holds itself;
// the process's start time tells it from a later one that took its pid.
// A close request to a console program is SIGTERM, which it handles like
// its ordered stop.
#include <sys/types.h>
#include <string>

namespace platform {

std::string processRegistryFolder();
// Makes the registry's folder (and the runtime folder it lies in) where
// missing, 0700. false, with one line on stderr, when either is a link, not
// a folder, another user's or writable by others: nothing is then made in
// it.
bool prepareProcessRegistryFolder();

struct RegisteredProcess {
  pid_t pid = 0;
  std::string closeSocket;  // empty for console programs
};

// Records this process under title; false when the entry cannot be written.
// The entry is removed by unregisterProcess or found stale once the pid is
// gone.
bool registerProcess(const std::string& title, const std::string& closeSocket = {});
void unregisterProcess(const std::string& title);

// The live program registered under exactly this title; false (and a stale
// entry removed) when there is none.
bool findProcess(const std::string& title, RegisteredProcess* found = nullptr);

// Asks the program registered under title to end: "CLOSE" on its socket,
// else SIGTERM. false when no such program runs or the request could not
// be delivered. Does not wait.
bool requestClose(const std::string& title);
// Asks the graphical program registered under title to come to the front
// ("RAISE" on its socket). false when none runs or it has no socket.
bool requestRaise(const std::string& title);

// The socket path a graphical program listens on for its title.
std::string closeSocketPath(const std::string& title);

// The full path of this process's executable; empty when unknown. A
// console program's title.
std::string ownExecutablePath();

// A console program's record for as long as it lives: made under its
// title (by default the full path of its executable), removed again at
// destruction. The program ends on SIGTERM through its own ordered stop.
class ConsoleRegistration {
 public:
  ConsoleRegistration() : ConsoleRegistration(ownExecutablePath()) {}
  explicit ConsoleRegistration(std::string title);
  ~ConsoleRegistration();
  ConsoleRegistration(const ConsoleRegistration&) = delete;
  ConsoleRegistration& operator=(const ConsoleRegistration&) = delete;

  const std::string& title() const { return title_; }
  bool registered() const { return registered_; }

 private:
  std::string title_;
  bool registered_ = false;
};

}  // namespace platform
