#pragma once
// libVELMLIB.so with the six exports of the client checked, and the calls
// of the connection over them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "commlib/host/VelmlibHost.h"

namespace visu {

inline constexpr const char* kLibraryNotFound = "VELMLIB.DLL not found";
inline constexpr const char* kLibraryLoadError = "Error loading VELMLIB.DLL";

using VelmlibExports = commlib::host::VelmlibExports;
using commlib::host::FindVelmlib;

// The library with the six exports of the client; a missing one counts as
// a failed load (nothing of the library is then called).
class VelmlibLibrary : public commlib::host::VelmlibLibrary {
 public:
  Status load(const std::string& path) {
    return commlib::host::VelmlibLibrary::load(path, {"StartXMLServer", "StopXMLServer", "SetParentHandle",
                                                      "TaskRSetObjValue", "GetInputList", "ComTaskrunner"});
  }
};

// The engine's command channel and value input through the exports.
class EngineLink {
 public:
  explicit EngineLink(const VelmlibExports& exports) : e_(exports) {}
  const VelmlibExports& exports() const { return e_; }

  struct Answer {
    int result = -1;
    std::string text;  // the answer text when result is 1, else empty
  };
  // "comtaskrunner" with a buffer of bufferSize bytes (the request text in
  // it); an answer longer than the buffer is fetched once more with a
  // buffer of its length, and later calls of the code start with that
  // length. One caller at a time: the buffer is kept between calls.
  Answer command(int code, const std::string& request, int bufferSize, const std::string& host,
                 int port) const;
  int setObjValue(int source, int objIdx, const std::string& value, const std::string& host, int port) const;

 private:
  const VelmlibExports& e_;
  mutable std::vector<char> buffer_;
  mutable std::map<int, int> grownSize_;  // by code
};

// This machine's address as a peer at host:port sees it (the local end of
// a route to it); empty when it cannot be found.
std::string LocalAddressTowards(const std::string& host, int port);

}  // namespace visu
