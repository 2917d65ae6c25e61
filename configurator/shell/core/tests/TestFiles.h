#pragma once
// Small file helpers of the shell core's tests.
#include <sys/types.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace shell::testing {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The argument vector of a running process, from /proc.
inline std::vector<std::string> argumentsOf(pid_t pid) {
  const std::string raw = readFile("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at; (at = raw.find('\0', start)) != std::string::npos; start = at + 1)
    out.push_back(raw.substr(start, at - start));
  return out;
}

}  // namespace shell::testing
