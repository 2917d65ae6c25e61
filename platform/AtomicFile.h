#pragma once
// Whole-file reads, and the whole-file rewrite through a temporary file in
// the same folder that is flushed and renamed over the old one, the folder
// flushed after the rename: a crash or power cut leaves the old or the new
// file, never a torn one.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// mode: permission bits of the new file (0600 for files holding secrets).
// false with a message in *error when the file could not be replaced; the
// old file is then untouched and no temporary file is left. Only when the
// folder cannot be flushed after the rename is the new file in place with
// false returned: it may not survive a power cut.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644,
                           std::string* error = nullptr);

// The same rewrite for a file written in parts: open() makes the temporary
// file, append() adds bytes, commit() flushes it and renames it over path.
// A writer destroyed or failed before its commit removes the temporary
// file and leaves the old one untouched.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  bool open(const std::string& path, unsigned mode = 0644, std::string* error = nullptr);
  bool append(std::string_view bytes, std::string* error = nullptr);
  bool commit(std::string* error = nullptr);
  // Removes the temporary file; the old file stays.
  void abandon();

 private:
  bool fail(std::string* error, const std::string& what);

  int fd_ = -1;
  std::size_t written_ = 0;
  std::string path_, temp_;
};

// Removes the temporary files that replaceFileAtomically left beside path
// when a write was cut off: regular files named path + ".tmp" + six letters
// or digits. The number removed.
int removeLeftoverTempFiles(const std::string& path);
// The same in folder for every target name that isTarget accepts.
int removeLeftoverTempFilesIn(const std::string& folder,
                              const std::function<bool(std::string_view name)>& isTarget);

enum class ReadStatus { Read, Missing, Failed };
// The whole content of a regular file. Missing when nothing is there;
// Failed (message in *error) for anything else that cannot be read,
// a folder in the file's place included.
ReadStatus readWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Creates every missing folder of path with the given mode. true when the
// folder exists afterwards.
bool makeFolders(const std::string& path, unsigned mode = 0700);

}  // namespace platform
