#pragma once
// Starting other programs: always with an argument vector, never through a
// shell, so that no name or argument can change the command.
#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// Starts program (looked up in PATH when it has no "/") with the arguments
// and returns at once. The child runs in its own session with stdin on
// /dev/null and none of this process's other descriptors; it is reaped in
// the background. False when it could not be started. workFolder (empty:
// this process's) is its working folder.
bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workFolder = {});

// As startDetached, with the child's standard output and error in
// outputFile (made anew, readable by the user alone): the pid, or -1 when it
// could not be started. The child is reaped in the background.
pid_t startDetachedTo(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workFolder, const std::string& outputFile);
// True while a child started detached has not ended.
bool stillRunning(pid_t pid);
// Asks a child started detached to end (SIGTERM, which the programs take
// as their ordered end); false when it has ended already.
bool askToEnd(pid_t pid);

// As startDetached, but not reaped: the caller waits for the pid. -1 when
// it could not be started.
pid_t startChild(const std::string& program, const std::vector<std::string>& arguments);

// The desktop's "open" action for a program or document: opener (the
// desktop's "xdg-open" unless given) started detached with the path as its
// one argument.
bool openDocument(const std::string& path, const std::string& opener = "xdg-open");

// Runs program with the arguments and waits at most timeoutMs for its end.
// Its standard output and error (the first 64 KiB) go to *output. Returns
// its exit status (0-255; 128 + n after signal n), -1 when it could not be
// started, -2 when it ran out of time (it is then killed).
int runAndWait(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs,
               std::string* output = nullptr);

}  // namespace platform
