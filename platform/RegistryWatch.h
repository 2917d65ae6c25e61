#pragma once
// Wakes a waiting thread when an entry of the process registry is written
// or removed (inotify on the registry folder), so that a program waiting
// for another one to start needs no poll. Changes from the moment of
// construction on are seen.
#include <string>

namespace platform {

class RegistryWatch {
 public:
  RegistryWatch();
  ~RegistryWatch();
  RegistryWatch(const RegistryWatch&) = delete;
  RegistryWatch& operator=(const RegistryWatch&) = delete;

  // False when the folder cannot be watched; wait() then only times out or
  // ends on cancel().
  bool watching() const { return watch_ >= 0; }
  // Until a change since the last wait, cancel() or timeoutMs have passed;
  // true for a change. Changes that came before the call count at once.
  bool wait(int timeoutMs);
  // Ends a running wait and every later one at once; from any thread.
  void cancel();

 private:
  int inotify_ = -1;
  int watch_ = -1;
  int cancel_ = -1;  // an eventfd
};

// Rewrites this process's entry under title (the same record), a change
// that RegistryWatch sees: a program tells the waiting ones that it is
// ready. false when the entry cannot be written.
bool renewRegistration(const std::string& title);

}  // namespace platform
