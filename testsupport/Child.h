#pragma once
// A child process for tests: started with an argument vector in a process
// group of its own, its stdout and stderr captured (or both sent to one
// file), bounded waits; the group is killed and the child reaped when the
// object ends.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

using namespace std::chrono_literals;

struct ChildOptions {
  // "NAME=value" entries that replace or add to this process's environment.
  std::vector<std::string> env;
  // The folder the child starts in; empty: this process's.
  std::string workDir;
  // When set, stdout and stderr go to this file (created or emptied)
  // instead of the pipes.
  std::string outputFile;
  // When set, the child's stdin and stdout: a connected socket for a
  // server run per connection (inetd style). stderr then goes to the pipe,
  // or is appended to outputFile when that is set.
  int stdioFd = -1;
};

class Child {
 public:
  // argv[0] is a path; a name without "/" is looked up in PATH.
  explicit Child(const std::vector<std::string>& argv, const ChildOptions& options = {});
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0 || exited_; }
  // The pid while the child runs (not yet reaped), -1 afterwards.
  pid_t pid() const { return pid_; }
  // True while the child runs; a child that has ended is reaped.
  bool running();
  // Waits for a stdout line starting with prefix and answers that line
  // (without its end); empty when none came within the wait or stdout
  // closed. Lines are taken in order: a later call looks behind the line
  // found.
  std::string waitForLine(const std::string& prefix, std::chrono::milliseconds wait = 20s);
  // Waits for the end: the exit status, 128 + the signal when a signal
  // ended it, -1 when it still runs after the wait (it keeps running).
  int wait(std::chrono::milliseconds wait = 60s);
  // Everything the child wrote so far.
  std::string out();
  std::string err();
  // Sends sig to the child alone.
  void signal(int sig);
  // SIGTERM to the group, then SIGKILL after two seconds; reaps the child.
  void terminate();
  // SIGKILL to the group at once; reaps the child.
  void kill();

 private:
  void pump(int waitMs);
  void reaped(int status);
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  std::string out_;
  std::string err_;
  std::size_t lineAt_ = 0;
};

}  // namespace testsupport
