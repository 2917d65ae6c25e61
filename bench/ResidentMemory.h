#pragma once
// The resident memory of this process, from /proc/self/status.
#include <fstream>
#include <string>

namespace bench {

// VmRSS in kB; -1 when it cannot be read.
inline long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

}  // namespace bench
