#pragma once
// The copy to the central by secure copy: Debian's "pscp" with an argument
// vector, the password through "-pwfile" from a private file that is
// removed as soon as pscp has ended, and the exit status checked.
#include <string>

namespace centralctl {

struct SecureCopyTarget {
  std::string address;
  int port = 22;
  std::string user = "root";
  std::string password;
  std::string hostKey;  // "-hostkey" fingerprint when set
  std::string program = "pscp";
  int timeoutMs = 120000;
};

// 1 when pscp copied localPath into remoteFolder; -1 otherwise, with the
// reason in *error (never holding the password). The local file name and
// the remote folder must be safe names and paths.
int secureCopy(const SecureCopyTarget& target, const std::string& localPath, const std::string& remoteFolder,
               std::string* error = nullptr);

}  // namespace centralctl
