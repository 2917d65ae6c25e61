#pragma once
// The system's built console programs as the updaters meet them: started
// from a program folder, recorded under the full path of their executable.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/ProcessRegistry.h"

namespace updaters::fixture {

// A built program placed in folder under its own name (a hard link, a copy
// across file systems); the placed path, which is its title when it runs.
inline std::string placeProgram(const std::string& name, const std::string& folder) {
  const std::string built = std::string(ORV_BIN_DIR) + "/" + name;
  const std::string placed = folder + name;
  std::error_code ec;
  std::filesystem::create_hard_link(built, placed, ec);
  if (ec) std::filesystem::copy_file(built, placed, std::filesystem::copy_options::overwrite_existing);
  return placed;
}

// The smallest program file an engine runs, on a port of its own choosing.
inline const char* const kSmallEngineProgram =
    "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
    "@CONFIG\r\nVER=3;Wohnung;01.02.2026 / 09:00:00;0;4.1 - 210616\r\n"
    "HDWIP=127.0.0.1;127.0.0.1;0\r\n"
    "@INIT\r\nVARCNT=1\r\nOBJCNT=1\r\nSYLSI=0\r\nSYSLOG=1\r\n"
    "@VAR=0\r\nNA=LEVEL.LEVEL\r\nOI=0\r\nVT=3\r\nSV=2\r\n"
    "@OBJECT=0\r\nNA=LEVEL\r\nIV=0\r\nOK=N\r\n@ENDOBJ\r\n@SUN\r\n@END\r\n";

// A program run in folder (its working folder), output to folder + "out.txt".
class RunningProgram {
 public:
  RunningProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::string& folder) {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~RunningProgram() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status; -1 when it still runs after limit, -2 after a signal.
  int waitExit(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < until);
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

// True once a program runs under title, within about five seconds.
inline bool waitForTitle(const std::string& title) {
  for (int i = 0; i < 250; ++i) {
    if (platform::findProcess(title)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace updaters::fixture
