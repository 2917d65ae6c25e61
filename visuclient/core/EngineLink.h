#pragma once
// libVELMLIB.so loaded with dlopen, its six exports of the client bound
// and checked by name, and the calls of the connection over them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace visu {

inline constexpr const char* kLibraryNotFound = "VELMLIB.DLL not found";
inline constexpr const char* kLibraryLoadError = "Error loading VELMLIB.DLL";

struct VelmlibExports {
  int (*StartXMLServer)(int) = nullptr;
  void (*StopXMLServer)() = nullptr;
  std::intptr_t (*SetParentHandle)(std::intptr_t, unsigned) = nullptr;
  int (*TaskRSetObjValue)(int, int, const char*, const char*, int) = nullptr;
  int (*GetInputList)(char*, int) = nullptr;
  int (*ComTaskrunner)(char*, int, int, const char*, int) = nullptr;
};

// The library in the program folder, else in the build tree's ../lib/;
// empty when neither exists.
std::string FindVelmlib(const std::string& programDir);

class VelmlibLibrary {
 public:
  enum class Status { Loaded, NotFound, LoadFailed };
  VelmlibLibrary() = default;
  ~VelmlibLibrary();
  VelmlibLibrary(const VelmlibLibrary&) = delete;
  VelmlibLibrary& operator=(const VelmlibLibrary&) = delete;
  // Loads the file and binds the six exports; a missing export counts as
  // a failed load (nothing of the library is then called).
  Status load(const std::string& path);
  const VelmlibExports& exports() const { return exports_; }
  bool loaded() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
  VelmlibExports exports_;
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
