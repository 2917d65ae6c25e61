/*
 * Replaces files so that a reader finds either the old or the new content. The writer fills a
 * temporary file in the target's folder, since rename() cannot cross file systems; the order is
 * open(), then append() as often as needed, then commit(). A failure before the rename, or
 * destroying the writer, removes the temporary file. The functions below it clear leftover
 * temporary files, read whole files and create chains of folders.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// For failures outside a writer's own state; an empty temp means there is no file to delete.
bool fail(std::string* error, const std::string& what, const std::string& temp) {
  if (error) *error = what + ": " + std::strerror(errno);
  if (!temp.empty()) ::unlink(temp.c_str());
  return false;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
  abandon();
}

// The temporary file is dropped only after the message is built, because close() and unlink() may
// change errno. The writer then counts as not open, so later append() and commit() calls fail.
bool AtomicFileWriter::fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  abandon();
  return false;
}

// Can be called repeatedly, as both members return to their empty values. After a successful
// rename temp_ is empty, so the new file is left alone.
void AtomicFileWriter::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool AtomicFileWriter::open(const std::string& path, unsigned mode, std::string* error) {
  abandon();
  path_ = path;
  written_ = 0;
  std::string temp = path + ".tmpXXXXXX";
  // Replaces the six X in place. temp_ takes the name only once the file exists, so abandon() does
  // not delete a name that was never created.
  fd_ = ::mkstemp(temp.data());
  if (fd_ < 0) return platform::fail(error, "cannot create a temporary file beside " + path, {});
  temp_ = std::move(temp);
  // mkstemp creates the file 0600, so a secret is never readable by others
  // while it is written.
  if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) return fail(error, "cannot set the mode of " + temp_);
  return true;
}

bool AtomicFileWriter::append(std::string_view bytes, std::string* error) {
  if (fd_ < 0) {
    if (error) *error = "no file open for " + path_;
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(error, "cannot write " + temp_);
    done += static_cast<std::size_t>(n);
  }
  // The part goes to the disk while the caller makes the next one: the
  // flush of commit() then waits for less. Only a hint; commit() flushes.
  ::sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(done), SYNC_FILE_RANGE_WRITE);
  written_ += done;
  return true;
}

bool AtomicFileWriter::commit(std::string* error) {
  if (fd_ < 0) {
    if (error) *error = "no file open for " + path_;
    return false;
  }
  if (::fsync(fd_) != 0) return fail(error, "cannot flush " + temp_);
  const int fd = fd_;
  // Cleared before close(), so that abandon() does not close the same number again; by then it
  // could belong to another thread's file.
  fd_ = -1;
  if (::close(fd) != 0) return fail(error, "cannot close " + temp_);
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) return fail(error, "cannot replace " + path_);
  temp_.clear();
  // The rename is a change of the folder: only its flush makes it survive
  // a power cut. A file system that cannot flush a folder (EINVAL) keeps
  // its renames without.
  const std::size_t slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on the new content is already in place: false now means only that the rename may not
  // survive a power cut.
  if (dir < 0) return platform::fail(error, "cannot open the folder of " + path_, {});
  const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
  // Kept because close() may overwrite errno before the message is built from it.
  const int syncError = errno;
  ::close(dir);
  errno = syncError;
  if (!synced) return platform::fail(error, "cannot flush the folder of " + path_, {});
  return true;
}

bool replaceFileAtomically(const std::string& path, std::string_view bytes, unsigned mode,
                           std::string* error) {
  AtomicFileWriter file;
  return file.open(path, mode, error) && file.append(bytes, error) && file.commit(error);
}

int removeLeftoverTempFilesIn(const std::string& folder,
                              const std::function<bool(std::string_view name)>& isTarget) {
  namespace fs = std::filesystem;
  constexpr std::string_view kTemp = ".tmp";
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  int removed = 0;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() <= kTemp.size() + 6) continue;
    // For "a.ini.tmpAb12Cd", 15 characters, at is 5: "a.ini" is the target's name, followed by
    // ".tmp" and the six characters that mkstemp() chose.
    const std::size_t at = entry.size() - 6 - kTemp.size();
    if (std::string_view(entry).substr(at, kTemp.size()) != kTemp) continue;
    bool unique = true;
    for (std::size_t i = at + kTemp.size(); i < entry.size(); ++i) {
      const char c = entry[i];
      unique = unique && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    }
    if (!unique || !isTarget(std::string_view(entry).substr(0, at))) continue;
    std::error_code kind;
    // is_regular_file() follows links, so links are ruled out separately.
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

int removeLeftoverTempFiles(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string name = target.filename().string();
  if (name.empty()) return 0;
  return removeLeftoverTempFilesIn(target.has_parent_path() ? target.parent_path().string() : ".",
                                   [&](std::string_view n) { return n == name; });
}

ReadStatus readWholeFile(const std::string& path, std::string& bytes, std::string* error) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file has its own status and sets no error text, so callers can treat it as a
    // normal case.
    if (errno == ENOENT) return ReadStatus::Missing;
    fail(error, "cannot open " + path, {});
    return ReadStatus::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = path + " is not a file";
    ::close(fd);
    return ReadStatus::Failed;
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fail(error, "cannot read " + path, {});
      ::close(fd);
      return ReadStatus::Failed;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadStatus::Read;
}

bool makeFolders(const std::string& path, unsigned mode) {
  if (path.empty()) return false;
  std::string part;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    // The search starts behind a leading '/', so "/a/b" makes "/a" and then "/a/b". mkdir()
    // reports EEXIST for an ordinary file too, which is why the whole path is checked to be a
    // folder at the end.
    pos = path.find('/', pos + 1);
    part = path.substr(0, pos);
    if (part.empty() || part == "/") continue;
    if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
